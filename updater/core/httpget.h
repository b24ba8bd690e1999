#pragma once

#include "updater/core/httpaddress.h"

#include <QByteArray>
#include <QString>

namespace pelodar {

inline constexpr char kIndyUserAgent[] = "Mozilla/3.0 (compatible; Indy Library)";

// The updater's HTTP client (HTTPFiles): a GET of an "http://host[:port]/path" address with
// its user agent and accept header, blocking the caller (no window events run meanwhile).
// Returns the body of a 2xx answer; raises AppError for a connection that fails, a read that
// waits longer than the read time-out, an answer that is not a success or a body larger
// than options.maxInfoBytes.
QByteArray HttpGet(const QString &address, const NetOptions &options = {});

} // namespace pelodar
