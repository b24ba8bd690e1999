#pragma once

namespace pelodar {

// Installs the real message boxes, file dialogs, desktop actions and system queries; the program calls it
// once, after the application object exists.
void InstallDesktopSeams();

} // namespace pelodar
