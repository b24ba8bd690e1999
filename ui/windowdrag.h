#pragma once

class QWidget;

namespace pelodar {

// A left-button press on handle moves handle's window, as a press on a title bar would.
void MakeDragHandle(QWidget *handle);

} // namespace pelodar
