/*
 * Supplies the windowless defaults for the message, desktop, file dialog and system seams, and the
 * global pointers that the accessors dereference. Each pointer starts at its default object, and
 * each setter puts a null argument back to that default, so every accessor always has an object to
 * return. LanguageIdForLocale turns a QLocale into the numeric identifier the default system seam
 * reports.
 */
#include "seams/seams.h"

#include <QDebug>
#include <QLocale>

namespace pelodar {
namespace {

// What a program without windows (a tool, a core test) gets: the text reaches the log.
class LoggedMessages : public MessageSeam {
public:
    void message(const QString &text, const QString &title, MessageIcon) override
    {
        qInfo().noquote() << title << text;
    }
    void error(const QString &text) override { qWarning().noquote() << text; }
    MessageAnswer ask(const QString &title, const QString &text) override
    {
        // The log records the No that is returned, since there is no one to answer here.
        qInfo().noquote() << title << text << "-> No";
        return MessageAnswer::No;
    }
};

class NoDesktop : public DesktopSeam {
public:
    // Addresses are dropped without a trace, and starting a program always reports failure.
    void openAddress(const QString &) override {}
    bool startProgram(const QString &, const QStringList &) override { return false; }
};

// Without a desktop, every dialog is closed without a file.
class NoFileDialogs : public FileDialogSeam {
public:
    QString openFileName(const FileDialogSettings &) override { return {}; }
    QString saveFileName(const FileDialogSettings &) override { return {}; }
};

class LocaleSystem : public SystemSeam {
public:
    int languageId() const override { return LanguageIdForLocale(QLocale::system()); }
    // A fixed 1024 by 768 screen is reported, whatever the real display is.
    int screenWidth() const override { return 1024; }
    int screenHeight() const override { return 768; }
};

LoggedMessages g_loggedMessages;
NoDesktop g_noDesktop;
LocaleSystem g_localeSystem;
NoFileDialogs g_noFileDialogs;
MessageSeam *g_messages = &g_loggedMessages;
DesktopSeam *g_desktop = &g_noDesktop;
SystemSeam *g_system = &g_localeSystem;
FileDialogSeam *g_fileDialogs = &g_noFileDialogs;

} // namespace

MessageSeam &Messages() { return *g_messages; }
DesktopSeam &Desktop() { return *g_desktop; }
SystemSeam &System() { return *g_system; }
FileDialogSeam &FileDialogs() { return *g_fileDialogs; }

void SetMessageSeam(MessageSeam *seam) { g_messages = seam ? seam : &g_loggedMessages; }
void SetDesktopSeam(DesktopSeam *seam) { g_desktop = seam ? seam : &g_noDesktop; }
void SetSystemSeam(SystemSeam *seam) { g_system = seam ? seam : &g_localeSystem; }
void SetFileDialogSeam(FileDialogSeam *seam) { g_fileDialogs = seam ? seam : &g_noFileDialogs; }

int LanguageIdForLocale(const QLocale &locale)
{
    if (locale.language() != QLocale::Chinese)
        return 1033;
    if (locale.script() == QLocale::TraditionalHanScript)
        return 1028;
    if (locale.script() == QLocale::SimplifiedHanScript)
        return 2052;
    // A Chinese locale with no script set falls back on its territory: Taiwan, Hong Kong and Macao
    // give 1028, and any other territory, such as mainland China or Singapore, gives 2052.
    const auto t = locale.territory();
    return (t == QLocale::Taiwan || t == QLocale::HongKong || t == QLocale::Macao) ? 1028 : 2052;
}

} // namespace pelodar
