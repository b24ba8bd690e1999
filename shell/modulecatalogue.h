#pragma once

#include "settings/languagecodes.h"
#include "ui/modulepage.h"

#include <QList>
#include <QRect>
#include <QString>

namespace pelodar {

class TForm1;

// A text of the hint line in each interface language. The reserved language shows the English
// text unless the hint has one of its own for it. A hint without an English text is none: the
// control leaves the hint line as it is.
struct HintText {
    const char16_t *english = nullptr;
    const char16_t *simplified = nullptr;
    const char16_t *traditional = nullptr;
    const char16_t *reserved = nullptr;

    bool isEmpty() const { return !english; }
};

// The hint in a language, the action of the main window's language code, so that code 0 gives
// the hint of the system's language. False, leaving the hint line as it is, for no language
// (codes outside 0..4) and for a hint that is none.
bool HintFor(const HintText &hint, LanguageAction language, QString *text);

// What the background shows in the hint line.
extern const HintText kWelcomeHint;

using PageFactory = ModulePage *(*)(QWidget *parent, ModuleContext &context);

template <class Page> ModulePage *MakePage(QWidget *parent, ModuleContext &context)
{
    return new Page(parent, context);
}

// A module: its page, and the button in a level panel that opens it. Rows are in page order,
// which is also the order of the buttons within a level.
struct ModuleEntry {
    QString code; // the page's name; the button's picture is the artwork's "module_<code>"
    // The level panel with the button (1 to 3); 0 for a page without a button, which a toolbar
    // entry opens.
    int level = 0;
    int arrowTop = 0; // the level's arrow while the module is open
    QString image;    // the button's picture
    QString label;    // the button's caption, and its text before a language file sets one
    QString caption;
    HintText hint; // what the button, and on levels 2 and 3 its label, shows in the hint line
    // The label turns blue on its own when the pointer is over it, and gives no hint.
    bool labelHighlightsAlone = false;
    QString helpTopic; // "::/HSK.htm"
    // Built at start-up rather than on its first use: the page the window opens on, and pages
    // whose start-up hooks read files, so that a failure still stops the start-up at its step.
    bool builtAtStartup = false;
    PageFactory create = nullptr;
};

// An image of the toolbar along the bottom, left to right. A click runs the window's handler,
// or opens a module page.
struct ToolEntry {
    QString name;
    QRect geometry;
    int number = 0; // its HoverButton value
    QString bitmap; // the artwork's bitmap + "1" normal, + "2" highlighted
    HintText hint;
    QString toolTip;
    void (*click)(TForm1 &window) = nullptr;
    QString opens; // a module code, instead of click
};

using PanelFactory = QWidget *(*)(QWidget *parent, ModuleContext &context);

// A panel of one module that pages of other modules show (hostPanel), made with each host page.
struct PanelEntry {
    QString name;
    QStringList hosts; // module codes
    PanelFactory create = nullptr;
};

// Every module in page order, the toolbar, and the panels pages host.
struct ModuleCatalogue {
    QList<ModuleEntry> modules;
    QList<ToolEntry> tools;
    QList<PanelEntry> panels;

    // The module's row, or null for a code that names none.
    const ModuleEntry *module(const QString &code) const;
};

const ModuleCatalogue &ProgramCatalogue();

} // namespace pelodar
