#pragma once

#include "ui/modulepage.h"

#include <QStringList>

namespace pelodar {

// The module codes in page order; the index is the page index.
const QStringList &ModuleCodes();

// The page's background image name (img0, img1, Img2, …).
QString PageBackgroundName(int index);

// Whether the start-up builds the module's page rather than its first use: the page the window
// opens on, and the pages whose start-up hooks read files, so that a failure still stops the
// start-up at its step.
bool BuiltAtStartup(int index);

// Creates the page of a module: the module's own page class where the module is built,
// otherwise a plain page.
ModulePage *CreateModulePage(QWidget *parent, int index, ModuleContext &context);

} // namespace pelodar
