#pragma once

#include "seams/seams.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace pelodar {

class ImageBox;
class MediaPlayer;
class SyllableSpeaker;
struct LearningTables;

// What a module's page works with: the tables the start-up loads (filled after the pages are
// built), the one media player, the syllable queue, the click sounds, and the main window's
// standard open and save dialogs, whose settings stay from one use (and one page) to the next.
struct ModuleContext {
    LearningTables &tables;
    MediaPlayer &player;
    SyllableSpeaker &speaker;
    std::function<void(const QString &relativePath)> playClick;
    FileDialogSettings openDialog1 = {};
    FileDialogSettings saveDialog1 = {};
};

// What the start-up hands the pages before the tables load: the main window's ü, which the
// language file may have re-captioned and the sound grids write into their cells.
struct StartupTexts {
    QString umlautU = QStringLiteral("ü");
};

// One page of the page book. The page names itself and its background image, which is created
// first, so every other control lies above it. A page builds and fills its own controls; the
// main window reaches it only through these hooks, in the order the start-up and the navigation
// call them.
class ModulePage : public QWidget {
    Q_OBJECT
public:
    ModulePage(QWidget *parent, const QString &code, const QString &backgroundName, ModuleContext &context);

    const QString &code() const { return m_code; }
    ModuleContext &context() const { return m_context; }

    // The start-up's page picture, which the background shows.
    virtual void setBackground(const QPixmap &picture);
    // A panel of another module for the page to place and show; a page that has no place for
    // it leaves it hidden.
    virtual void hostPanel(const QString &name, QWidget *panel);

    // Start-up steps, in this order: controls filled before the tables load, then after.
    // An error ends the start-up there, so later hooks do not run.
    virtual void fillBeforeTables(const StartupTexts &texts) { Q_UNUSED(texts); }
    virtual void tablesLoaded() {}
    // The module's button (or its level's header) opened the page.
    virtual void opened() {}
    // The main window applied a language file; pages move what the language's widths need.
    virtual void languageApplied(bool english) { Q_UNUSED(english); }

signals:
    // The pointer is over a control of the page that gives the module's hint, as its button does.
    void hintRequested();

protected:
    ImageBox *backgroundImage() const { return m_background; }

private:
    QString m_code;
    ModuleContext &m_context;
    ImageBox *m_background;
};

} // namespace pelodar
