#pragma once

#include "learningdata/apperror.h"

#include <QString>
#include <QStringList>

#include <exception>

class QLocale;

namespace pelodar {

// Everything the program asks of the desktop goes through these seams, so that tests can
// record the requests instead of opening boxes, browsers or programs. The widget floor
// installs the real ones at start-up (InstallDesktopSeams); until then messages only reach
// the log and questions are answered No.

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    // A simple message box with an OK button.
    virtual void message(const QString &text, const QString &title = {},
                         MessageIcon icon = MessageIcon::None) = 0;
    // The application's standard error box.
    virtual void error(const QString &text) = 0;
    // A question with Yes/No buttons.
    virtual MessageAnswer ask(const QString &title, const QString &text) = 0;
    // A Yes/No box with another icon (an error that offers Yes and No); seams that do not
    // draw icons ask as above.
    virtual MessageAnswer askWithIcon(const QString &title, const QString &text, MessageIcon icon)
    {
        Q_UNUSED(icon);
        return ask(title, text);
    }
};

class DesktopSeam {
public:
    virtual ~DesktopSeam() = default;
    // Opens a web or mail address with the desktop's default handler; failures are silent.
    virtual void openAddress(const QString &address) = 0;
    // Starts a program, detached; false when it could not be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments = {}) = 0;
};

// The settings a standard open or save dialog keeps between uses: its initial folder and its
// filter ("*.bmp"); empty means the dialog's own default.
struct FileDialogSettings {
    QString initialFolder;
    QString filter;
};

class FileDialogSeam {
public:
    virtual ~FileDialogSeam() = default;
    // The file the user picked or named, as a full path; empty when the dialog was closed
    // without one.
    virtual QString openFileName(const FileDialogSettings &settings) = 0;
    virtual QString saveFileName(const FileDialogSettings &settings) = 0;
};

// The system's default language identifier: 1028 Traditional Chinese, 2052 Simplified
// Chinese, 1033 English (any other value counts as English).
class SystemSeam {
public:
    virtual ~SystemSeam() = default;
    virtual int languageId() const = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

MessageSeam &Messages();
DesktopSeam &Desktop();
SystemSeam &System();
FileDialogSeam &FileDialogs();

// nullptr restores what was there before any seam was installed.
void SetMessageSeam(MessageSeam *seam);
void SetDesktopSeam(DesktopSeam *seam);
void SetSystemSeam(SystemSeam *seam);
void SetFileDialogSeam(FileDialogSeam *seam);

// The language identifier a locale stands for (zh_TW, zh_HK, Hant -> 1028; zh_CN, zh_SG,
// Hans -> 2052; anything else 1033).
int LanguageIdForLocale(const QLocale &locale);

// Runs a handler at the event boundary: an error that reaches here shows its text in the
// standard error box and ends only this handler.
template <class Handler> void Guarded(Handler &&handler)
{
    try {
        handler();
    } catch (const AppError &e) {
        Messages().error(e.text());
    } catch (const std::exception &e) {
        Messages().error(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace pelodar
