#pragma once

#include "shell/mainwindow.h"

namespace pelodar {

// The real sound and desktop services of the running program.
ShellServices CreateShellServices();

} // namespace pelodar
