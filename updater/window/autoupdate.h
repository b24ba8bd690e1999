#pragma once

#include "updater/core/httpaddress.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;

namespace pelodar {

class CaptionLabel;
class SpeedButton;

// The updater's one window: choose a server, read the manifest and release notes, download
// the installer, close the main program and start the installer once its signature holds.
class TAutoUpdate : public QWidget {
    Q_OBJECT
public:
    explicit TAutoUpdate(QWidget *parent = nullptr);
    ~TAutoUpdate() override;

    // Whether the computer is online; the default asks the system and assumes yes when it
    // cannot tell.
    void setConnectionCheck(std::function<bool()> check) { m_isConnected = std::move(check); }
    // Tests point the window's network steps at a local server.
    void setNetOptionsForTests(const NetOptions &options) { m_net = options; }

    // Handlers, named after their component and event.
    void ListBox_serversClick();
    void btn_nextClick();
    void btn_update3Click();

    bool cancelFlag() const { return m_cancel; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void TntFormCreate();
    bool FetchUpdateInfo();
    bool IsConnected() const;
    void progressReport(qint64 partLength, qint64 received);
    void backToFirstPage();
    void finish();

    NetOptions m_net;
    std::function<bool()> m_isConnected;
    bool m_cancel = false;
    QString m_installed;
    QByteArray m_signature;

    QStackedWidget *m_notebook = nullptr;
    QListWidget *m_servers = nullptr;
    QLineEdit *m_url = nullptr;
    CaptionLabel *m_step[3] = {};
    QLabel *m_right[3] = {};
    CaptionLabel *m_ver1 = nullptr;
    CaptionLabel *m_ver2 = nullptr;
    QLabel *m_oldver = nullptr;
    QLabel *m_newver = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    CaptionLabel *m_progress = nullptr;
    QProgressBar *m_gauge = nullptr;
    SpeedButton *m_next = nullptr;
    SpeedButton *m_cancelButton = nullptr;
};

} // namespace pelodar
