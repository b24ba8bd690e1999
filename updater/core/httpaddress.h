#pragma once

#include <QByteArray>
#include <QString>

namespace pelodar {

// How the updater's network steps reach a server. Only tests change these: the program
// always talks to port 80 and waits the full times.
struct NetOptions {
    quint16 port = 80;
    int readTimeoutMs = 5000;      // the HTTP client's read time-out
    int transferWaitMs = 60000;    // a header line or chunk of the transfer
    qint64 maxInfoBytes = 64 * 1024; // a manifest or release notes body
};

// The host of an address: spaces trimmed, a leading "http://" (any case) dropped, the text
// up to the first "/".
QString HostOfAddress(const QString &address);
// The path after the first "/", without it; the whole remaining text when there is none.
QString PathOfAddress(const QString &address);

// A request target as bytes: control characters, spaces and non-ASCII are percent-encoded,
// so no address can add a line to a request; everything else ("\" included) goes as it is.
QByteArray RequestTarget(const QString &path);

// A host fit for a request line and a connection: letters, digits, ".", "-", ":", "[", "]".
bool IsPlainHost(const QString &host);

} // namespace pelodar
