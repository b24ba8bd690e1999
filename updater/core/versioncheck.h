#pragma once

#include "updater/core/httpaddress.h"

#include <QString>

#include <functional>
#include <optional>

namespace pelodar {

// The update servers. The main program asks the primary server's "/update/" folder; the
// updater offers the primary and the mirror "/Update/" folders.
inline constexpr char kPrimaryUpdateBase[] = "http://update.pelodar.org/update/";
inline constexpr char kUpdaterInitialAddress[] = "http://update.pelodar.org/Update";
inline constexpr char kUpdaterPrimaryAddress[] = "http://update.pelodar.org/Update/";
inline constexpr char kUpdaterMirrorAddress[] = "http://mirror.pelodar.org/Update/";

// Fetches the manifest of the installed version, keeps its copy "update\update.ini" and
// returns its "latest version" when that is newer. Every failure gives nothing.
std::optional<QString> FetchNewerVersion(const QString &base, const QString &installed,
                                         const NetOptions &options = {});

// "Current version:3.0 ,Newest version:3.1.\r\nDo you update now?"
QString VersionQuestion(const QString &installed, const QString &newest);

// The start-up check: when the server offers a newer version, runs beforeQuestion (which
// closes the splash), asks, and on Yes starts the updater beside the program. Silent on
// every failure; never raises.
void RunStartupVersionCheck(const QString &installed, const std::function<void()> &beforeQuestion,
                            const QString &base = QLatin1String(kPrimaryUpdateBase), const NetOptions &options = {});

} // namespace pelodar
