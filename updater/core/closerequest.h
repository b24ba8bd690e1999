#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace pelodar {

// Closing "the window captioned Pelodar" from the updater: the main program listens on a
// local socket named after its caption, in the user's runtime folder, that only the same
// user can reach; a request from anyone else is dropped.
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
    void accept();
    void serve(QLocalSocket *socket);

    QLocalServer *m_server;
};

// Asks the program whose window has this caption to close it and waits until it has done
// so (at most timeoutMs). False when no such program listens.
bool RequestWindowClose(const QString &caption, int timeoutMs = 30000);

} // namespace pelodar
