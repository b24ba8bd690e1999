#pragma once

namespace pelodar {

// Installs the real message boxes, desktop actions and system queries; the program calls it
// once, after the application object exists.
void InstallDesktopSeams();

} // namespace pelodar
