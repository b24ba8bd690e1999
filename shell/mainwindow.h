#pragma once

#include "learningdata/learningtables.h"
#include "settings/languagecodes.h"
#include "shell/modulecatalogue.h"
#include "shell/optiondialog.h"
#include "ui/modulepage.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QFrame;

namespace pelodar {

class CaptionLabel;
class HelpLibrary;
class ImageBox;
class MediaPlayer;
class Panel;
class SyllableSpeaker;

// What the main window plays and starts outside itself; tests hand in recorders.
class TForm1;

struct ShellServices {
    // The one media player, MediaPlayer1; it outlives the window.
    MediaPlayer *player = nullptr;
    // Plays a click sound ("data\\mp3\\sound1.wav"), fire and forget.
    std::function<void(const QString &relativePath)> playClick;
    // The version check the start-up runs when it is switched on.
    std::function<void(TForm1 &)> startupVersionCheck;
    // The program-wide help viewer state; without it help requests do nothing.
    HelpLibrary *help = nullptr;
};

// The main window: level panels, module buttons, page book, toolbar and hint line.
class TForm1 : public QWidget, public LanguageHost {
    Q_OBJECT
public:
    // Takes over a table load the program entry started earlier, so that it overlaps the splash;
    // without one the window reads the tables itself. Tests may hand in a catalogue of their own.
    explicit TForm1(ShellServices services, std::unique_ptr<TableLoader> tableLoader = nullptr,
                    const ModuleCatalogue &catalogue = ProgramCatalogue());
    ~TForm1() override;

    // Program-wide state the modules share.
    LearningTables tables;
    QString CurrentLevel = QStringLiteral("1");
    QString HoverButton = QStringLiteral("0");
    QString languageCode() const;
    // The installed version, the text of lbl_ver.
    QString installedVersion() const;
    void setLanguageCode(const QString &code) override;

    MediaPlayer &MediaPlayer1() const { return *m_services.player; }
    SyllableSpeaker &speaker() const { return *m_speaker; }

    // The language action a code stands for (0 follows the system, 1 reserved, other codes
    // outside 2..4 do nothing). Raises AppError when the language file is missing.
    void applyLanguageCode(int code) override;
    void applyLanguageAction(LanguageAction action);

    // The module's page, built on its first use; null for a code that names no module.
    ModulePage *page(const QString &code);
    QString currentPage() const;

    // Handlers, named after their component and event.
    void openLevel(int level);
    void openModule(const QString &code);
    void Img_szClick();
    void Img_sjClick();
    void Img_zyClick();
    void Img_emailClick();
    void Img_aboutClick();
    void img_helpClick();
    void helpClick(); // the F1 item: the welcome topic of the interface language's help file
    void TntImage5Click();
    void TntImage3Click();
    void toolbarMouseMove(int number);
    void toolbarMouseLeave(int number);
    void Image6MouseMove();
    void moduleMouseMove(const QString &code, bool overLabel);
    void panelMouseMove(int level);

    const ModuleCatalogue &catalogue() const { return m_catalogue; }

private:
    void buildControls();
    void buildLevel(int level);
    void buildToolbar();
    void buildHiddenHolders();
    ModulePage *pageAt(int index);
    void MainWindowCreation();
    void replaceUpdater();
    void showHint(const HintText &hint);
    void setModuleLabelColour(CaptionLabel *label, bool blue);
    void resetToolbarBitmaps();
    void openHelp(const QString &topic);

    const ModuleCatalogue &m_catalogue;
    // Reads the tables while the controls are built; handed over at their step.
    std::unique_ptr<TableLoader> m_tableLoader;
    ShellServices m_services;
    std::unique_ptr<SyllableSpeaker> m_speaker;
    std::unique_ptr<ModuleContext> m_context;
    QStackedWidget *m_notebook = nullptr;
    // One slot per catalogue row, empty until the page is built.
    QList<ModulePage *> m_pages;
    // What the window went through before a page existed, for a page built later to catch up:
    // the last language file applied, the backgrounds, and how far the start-up's page hooks got.
    QString m_languageText;
    bool m_english = false;
    QPixmap m_pageBackground;
    StartupTexts m_startupTexts;
    int m_filledBeforeTables = 0;
    int m_tablesLoaded = 0;
    QLineEdit *m_yy = nullptr;
    CaptionLabel *m_hint = nullptr;
    CaptionLabel *m_umlautU = nullptr; // pinyinv
    ImageBox *m_help = nullptr;
    QLabel *m_ver = nullptr;
    struct Level {
        ImageBox *header = nullptr;
        CaptionLabel *label = nullptr;
        Panel *panel = nullptr;
        ImageBox *arrow = nullptr;
    };
    Level m_levels[3];
    // The buttons of the modules in the level panels, and the toolbar's images, with their rows.
    struct Module {
        const ModuleEntry *entry;
        ImageBox *image = nullptr;
        CaptionLabel *label = nullptr;
    };
    QList<Module> m_modules;
    struct Tool {
        const ToolEntry *entry;
        ImageBox *image;
    };
    QList<Tool> m_tools;
};

} // namespace pelodar
