#pragma once

#include "help/core/chmfile.h"
#include "help/core/helplibrary.h"

#include <QPointer>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

#include <memory>

class QToolButton;
class QTreeWidget;

namespace pelodar {

// Shows the pages of one CHM; links, pictures and style sheets are served from the file.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget *parent = nullptr);

    // Shows a path inside the file ("/HSK.htm"); a path the file lacks shows a "not found" page.
    void setChm(std::shared_ptr<const ChmFile> chm);
    void showPath(const QString &path);
    QString currentPath() const;

    // Every path a page asked for that the file lacks, since the last page was shown.
    const QStringList &missing() const { return m_missing; }

    void goBack();
    void goForward();

    QVariant loadResource(int type, const QUrl &name) override;

signals:
    void historyChanged(bool canGoBack, bool canGoForward);
    void pageShown(const QString &path);

private:
    void follow(const QUrl &link);
    void load(const QString &path);

    std::shared_ptr<const ChmFile> m_chm;
    // The host names the open file, so that the same page of another file is loaded anew.
    int m_generation = 0;
    QUrl m_current;
    QStringList m_missing;
    QStringList m_history;
    qsizetype m_at = -1;
};

// The help window: contents on the left, the page on the right, back and forward above. It
// is owned by the window that asked for help and does not block it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *owner);

    // Opens a help file ("…/help(English).chm") at a topic ("/HSK.htm"; empty: the first
    // topic of its contents). False when the file cannot be read.
    bool showTopic(const QString &file, const QString &topic);

    HelpBrowser *browser() const { return m_browser; }
    QTreeWidget *contents() const { return m_contents; }
    QString file() const { return m_file; }

private:
    void fillContents();
    void pageShown(const QString &path);

    QString m_file;
    std::shared_ptr<const ChmFile> m_chm;
    QTreeWidget *m_contents;
    HelpBrowser *m_browser;
    QToolButton *m_back;
    QToolButton *m_forward;
};

// The viewer behind HelpLibrary: one help window, made on the first topic shown.
class HelpWindowViewer : public HelpViewer {
public:
    ~HelpWindowViewer() override;
    quintptr HtmlHelp(QObject *owner, const QString &request, int command, quintptr data) override;
    HelpWindow *window() const { return m_window; }

private:
    QPointer<HelpWindow> m_window;
};

std::unique_ptr<HelpViewer> LoadHelpViewer();

} // namespace pelodar
