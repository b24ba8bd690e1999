/*
 * Gives the program's seams concrete Qt forms: modal message boxes and file dialogs, opening an
 * address, starting another program, and reading the system language and the primary screen's
 * size. Each dialog is parented to whichever window is active when it opens and runs modally
 * through exec, so the caller gets the answer back directly. InstallDesktopSeams makes one static
 * object of each kind and hands its address to the matching setter, so the rest of the program
 * reaches the desktop only through the seams.
 */
#include "ui/desktopseams.h"

#include "seams/seams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QUrl>

namespace pelodar {
namespace {

// Null when no window of the application is active; the dialogs then open without a parent.
QWidget *activeParent() { return QApplication::activeWindow(); }

// MessageIcon::None, and any value the switch does not list, gives a box with no icon.
QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

class RealFileDialogs : public FileDialogSeam {
public:
    QString openFileName(const FileDialogSettings &settings) override
    {
        // The dialog's own caption is left empty; a cancelled dialog gives an empty string.
        return QFileDialog::getOpenFileName(activeParent(), {}, settings.initialFolder, settings.filter);
    }
    QString saveFileName(const FileDialogSettings &settings) override
    {
        return QFileDialog::getSaveFileName(activeParent(), {}, settings.initialFolder, settings.filter);
    }
};

class RealMessages : public MessageSeam {
public:
    void message(const QString &text, const QString &title, MessageIcon icon) override
    {
        // An empty title falls back to the application's display name, the caption error() always
        // uses.
        QMessageBox box(boxIcon(icon), title.isEmpty() ? QGuiApplication::applicationDisplayName() : title,
                        text, QMessageBox::Ok, activeParent());
        box.exec();
    }
    void error(const QString &text) override
    {
        QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, activeParent());
        box.exec();
    }
    MessageAnswer ask(const QString &title, const QString &text) override
    {
        return askWithIcon(title, text, MessageIcon::Question);
    }
    MessageAnswer askWithIcon(const QString &title, const QString &text, MessageIcon icon) override
    {
        QMessageBox box(boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, activeParent());
        // Any way of closing the box other than Yes, such as Escape or the close button, counts as
        // No.
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
};

class RealDesktop : public DesktopSeam {
public:
    void openAddress(const QString &address) override { QDesktopServices::openUrl(QUrl(address)); }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        // The program runs apart from this process; false when it could not be started.
        return QProcess::startDetached(program, arguments);
    }
};

class RealSystem : public SystemSeam {
public:
    int languageId() const override { return LanguageIdForLocale(QLocale::system()); }
    int screenWidth() const override
    {
        const QScreen *s = QGuiApplication::primaryScreen();
        // With no primary screen, the size reported is 1024 by 768.
        return s ? s->geometry().width() : 1024;
    }
    int screenHeight() const override
    {
        const QScreen *s = QGuiApplication::primaryScreen();
        return s ? s->geometry().height() : 768;
    }
};

} // namespace

void InstallDesktopSeams()
{
    // They live as long as the program.
    static RealMessages messages;
    static RealDesktop desktop;
    static RealSystem system;
    static RealFileDialogs fileDialogs;
    // The seams keep these addresses, which is why the objects are static; a second call installs
    // the same four objects again.
    SetMessageSeam(&messages);
    SetFileDialogSeam(&fileDialogs);
    SetDesktopSeam(&desktop);
    SetSystemSeam(&system);
}

} // namespace pelodar
