#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace pelodar {

// Closing "the window captioned Pelodar" from the updater: the main program listens on a
// local socket named after its caption, in the user's runtime folder, that only the same
// user can reach; a request from anyone else is dropped. On the system's own sockets, so that
// starting the main program loads no network library.
QString CloseSocketName(const QString &caption);

class CloseListener : public QObject {
    Q_OBJECT
public:
    explicit CloseListener(const QString &caption, QObject *parent = nullptr);
    ~CloseListener() override;

    bool isListening() const;

signals:
    // Emitted once per request; the answer goes back only after every receiver returned.
    void closeRequested();

private:
    struct Connection;
    void accept();
    void serve(Connection *connection);
    void drop(Connection *connection);

    int m_socket = -1;
    QString m_path;
    QSocketNotifier *m_notifier = nullptr;
    QList<Connection *> m_connections;
};

// Asks the program whose window has this caption to close it and waits until it has done
// so (at most timeoutMs). False when no such program listens.
bool RequestWindowClose(const QString &caption, int timeoutMs = 30000);

} // namespace pelodar
