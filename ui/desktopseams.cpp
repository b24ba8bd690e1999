#include "ui/desktopseams.h"

#include "seams/seams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QUrl>

namespace pelodar {
namespace {

QWidget *activeParent() { return QApplication::activeWindow(); }

class RealMessages : public MessageSeam {
public:
    void message(const QString &text, const QString &title) override
    {
        QMessageBox box(QMessageBox::NoIcon,
                        title.isEmpty() ? QGuiApplication::applicationDisplayName() : title, text,
                        QMessageBox::Ok, activeParent());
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
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                        activeParent());
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
};

class RealDesktop : public DesktopSeam {
public:
    void openAddress(const QString &address) override { QDesktopServices::openUrl(QUrl(address)); }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

class RealSystem : public SystemSeam {
public:
    int languageId() const override { return LanguageIdForLocale(QLocale::system()); }
    int screenWidth() const override
    {
        const QScreen *s = QGuiApplication::primaryScreen();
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
    SetMessageSeam(&messages);
    SetDesktopSeam(&desktop);
    SetSystemSeam(&system);
}

} // namespace pelodar
