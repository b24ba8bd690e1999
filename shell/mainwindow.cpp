/*
 * Builds the frameless main window: a background, three level headers each with a panel of module
 * buttons, a stack of module pages, a toolbar, a hint line and hidden holders. The constructor
 * then runs the start-up sequence, which places the window, applies the language, sets
 * backgrounds, runs the pages' hooks around the table load and replaces a delivered updater. Pages
 * are built lazily by pageAt. m_languageText, m_english, m_pageBackground and the two hook
 * counters record how far the start-up got, so a page built later catches up to the same state.
 * Hover handlers share HoverButton and the label colours to keep exactly one tool picture and one
 * module caption highlighted.
 */
#include "shell/mainwindow.h"

#include "help/core/helplibrary.h"
#include "help/core/helprequest.h"
#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "seams/seams.h"
#include "settings/profilefile.h"
#include "shell/optiondialog.h"
#include "shell/splash.h"
#include "sound/syllablespeaker.h"
#include "ui/art.h"
#include "ui/languageloader.h"
#include "ui/layout.h"
#include "ui/maker.h"
#include "ui/widgets.h"
#include "ui/windowdrag.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include <algorithm>

namespace pelodar {
namespace {

// Module caption colours. Blue marks the module under the pointer and near-black all the others;
// setModuleLabelColour chooses between the two.
const QColor kLabelBlue(0x1c, 0x5f, 0xc8);
const QColor kLabelBlack(0x22, 0x22, 0x22);

// Header tops (Image2, Image3) with level n open; each header's label lies over its bar.
struct HeaderTops {
    int image2, image3;
};
// Row n−1 holds the tops with level n open. With level 1 open, headers 2 and 3 sit low at 420 and
// 448 below panel 1. With level 2 open, header 2 rises to 96 and header 3 stays at 448. With level
// 3 open, both rise to 96 and 124. Header 1 never moves.
constexpr HeaderTops kHeaderTops[3] = {{420, 448}, {96, 448}, {96, 124}};

const char *const kHeaderImages[3] = {"Image1", "Image2", "Image3"};
const char *const kHeaderLabels[3] = {"lbl_cj", "lbl_zj", "lbl_gj"};
const char16_t *const kHeaderCaptions[3] = {u"初级", u"中级", u"高级"};
const char *const kArrows[3] = {"jiantou1", "jiantou2", "jiantou3"};
const char *const kPanels[3] = {"pan1", "pan2", "pan3"};

// Creates an invisible text holder owned by parent. The caller keeps no pointer to it, so it is
// reached only through its object name.
QPlainTextEdit *hiddenMemo(QWidget *parent, const char *name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->hide();
    return memo;
}

} // namespace

// Members are initialised in declaration order, so m_services is filled before m_speaker
// dereferences its player, which therefore must not be null. tables is declared earlier and
// already exists when the context binds a reference to it. Without a loader a fresh one is made,
// so the start-up always has one to take the tables from.
TForm1::TForm1(ShellServices services, std::unique_ptr<TableLoader> tableLoader,
               const ModuleCatalogue &catalogue)
    : m_catalogue(catalogue),
      m_tableLoader(tableLoader ? std::move(tableLoader) : std::make_unique<TableLoader>()),
      m_services(std::move(services)), m_speaker(std::make_unique<SyllableSpeaker>(*m_services.player)),
      m_context(std::make_unique<ModuleContext>(
          ModuleContext{tables, *m_services.player, *m_speaker, m_services.playClick}))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Pelodar"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    buildControls();
    MainWindowCreation();
    // The start-up has had its one chance to take the tables; nothing after it uses the loader, so
    // releasing it frees whatever it held.
    m_tableLoader.reset();
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    // Creation order is component order; the background comes first so it lies beneath all.
    auto *background = new ImageBox(this, QStringLiteral("Image6"));
    background->setGeometry(0, 0, layout::kMainWindow.width(), layout::kMainWindow.height());
    background->setPicture(Art(QStringLiteral("background"), layout::kMainWindow));
    MakeDragHandle(background);
    // A move over the bare background clears every hover: it blackens the labels, resets the tool
    // pictures and restores the welcome hint.
    connect(background, &ImageBox::mouseMoved, this, &TForm1::Image6MouseMove);

    // Levels are built 1 to 3, and each one appends its modules to m_modules in catalogue order,
    // which the hover and open handlers later scan.
    for (int level = 1; level <= 3; ++level)
        buildLevel(level);

    auto *bar = new ImageBox(this, QStringLiteral("Image4"));
    bar->setGeometry(layout::kVersionBar);
    bar->setPicture(Art(QStringLiteral("bar"), layout::kVersionBar.size()));
    auto *verCaption = new CaptionLabel(this, QStringLiteral("TntLabel10"), QStringLiteral("Ver:"));
    verCaption->setGeometry(layout::kVersionBar.left() + 12, layout::kVersionBar.top() + 3, 40, 18);
    m_ver = new QLabel(this);
    m_ver->setObjectName(QStringLiteral("lbl_ver"));
    m_ver->setGeometry(layout::kVersionBar.left() + 54, layout::kVersionBar.top() + 3, 120, 18);

    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook1"));
    m_notebook->setGeometry(layout::kNotebook);
    // One null slot per catalogue row. Only rows marked builtAtStartup are built now, before
    // MainWindowCreation, so their hooks come from the start-up loops rather than from pageAt's
    // catch-up.
    m_pages.fill(nullptr, m_catalogue.modules.size());
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_catalogue.modules[i].builtAtStartup)
            pageAt(i);
    }

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("TntShape1"));
    frame->setGeometry(layout::kHintFrame);
    frame->setStyleSheet(QStringLiteral("#TntShape1 { background: rgba(255,255,255,170); border: 1px solid "
                                        "rgba(60,90,140,90); border-radius: 6px; }"));
    m_hint = new CaptionLabel(this, QStringLiteral("lbl_hint"), QStringLiteral("Wellcome to use Pelodar"));
    m_hint->setGeometry(layout::kHintLine);

    // The toolbar and the hidden holders create m_help, m_yy and m_umlautU, which
    // MainWindowCreation uses right after the constructor calls buildControls.
    buildToolbar();
    buildHiddenHolders();
}

// Builds the page for catalogue row index on first request and returns the same page afterwards.
// The page is inserted at the number of built pages before its row, so the stack keeps catalogue
// order. For example, with rows 0 and 3 built, building row 2 inserts at position 1. The page is
// then wired to the hint line and to the panels the catalogue assigns to its code.
ModulePage *TForm1::pageAt(int index)
{
    if (ModulePage *built = m_pages[index])
        return built;
    const ModuleEntry &entry = m_catalogue.modules[index];
    ModulePage *page = entry.create(m_notebook, *m_context);
    m_pages[index] = page;
    // The book keeps page order; inserting leaves the shown page shown.
    const auto position =
        std::count_if(m_pages.begin(), m_pages.begin() + index, [](ModulePage *p) { return p; });
    m_notebook->insertWidget(int(position), page);
    if (!entry.hint.isEmpty())
        connect(page, &ModulePage::hintRequested, this, [this, &entry] { showHint(entry.hint); });
    for (const PanelEntry &panel : m_catalogue.panels) {
        if (panel.hosts.contains(entry.code))
            page->hostPanel(panel.name, panel.create(page, *m_context));
    }
    // In the start-up's order, as far as the window got before the page existed.
    if (!m_languageText.isEmpty()) {
        ApplyLanguageText(page, m_languageText);
        page->languageApplied(m_english);
    }
    if (!m_pageBackground.isNull())
        page->setBackground(m_pageBackground);
    // The counters record how many rows the start-up loops passed. With m_filledBeforeTables at 5,
    // a page for row 3 built now runs fillBeforeTables, while a page for row 5 or beyond, past a
    // failed hook, does not.
    if (index < m_filledBeforeTables)
        page->fillBeforeTables(m_startupTexts);
    if (index < m_tablesLoaded)
        page->tablesLoaded();
    return page;
}

// Headers 2 and 3 start at their tops for level 1 open (kHeaderTops[0]), which matches panel 1
// being the only panel made visible.
void TForm1::buildLevel(int level)
{
    Level &l = m_levels[level - 1];
    const int headerTop =
        level == 1 ? layout::kHeader1Top : (level == 2 ? kHeaderTops[0].image2 : kHeaderTops[0].image3);
    l.header = new ImageBox(this, QLatin1String(kHeaderImages[level - 1]));
    l.header->setGeometry(layout::kColumnLeft, headerTop, layout::kColumnWidth, layout::kHeaderHeight);
    l.header->setPicture(
        Art(QStringLiteral("level%1").arg(level), {layout::kColumnWidth, layout::kHeaderHeight}));
    l.header->setCursor(Qt::PointingHandCursor);
    l.label = new CaptionLabel(this, QLatin1String(kHeaderLabels[level - 1]),
                               QString::fromUtf16(kHeaderCaptions[level - 1]));
    // As tall as the bar and centred in it, so that descenders stay clear of its edge.
    l.label->setGeometry(layout::kHeaderLabelLeft, headerTop, layout::kColumnWidth - 50,
                         layout::kHeaderHeight);
    l.label->setCursor(Qt::PointingHandCursor);
    l.label->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    l.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(l.header, &ImageBox::clicked, this, [this, level] { Guarded([&] { openLevel(level); }); });
    connect(l.label, &CaptionLabel::clicked, this, [this, level] { Guarded([&] { openLevel(level); }); });

    const QRect panelRect = level == 1 ? layout::kPanel1 : (level == 2 ? layout::kPanel2 : layout::kPanel3);
    l.panel = new Panel(this, QLatin1String(kPanels[level - 1]));
    l.panel->setGeometry(panelRect);
    l.panel->setVisible(level == 1);
    connect(l.panel, &Panel::mouseMoved, this, [this, level] { panelMouseMove(level); });

    const QSize icon = level == 3 ? layout::kModuleIconSmall : layout::kModuleIcon;
    // Stays −1 until the level's first module in catalogue order; the arrow starts beside that
    // module.
    int firstTop = -1;
    for (const ModuleEntry &entry : m_catalogue.modules) {
        if (entry.level != level)
            continue;
        if (firstTop < 0)
            firstTop = entry.arrowTop;
        Module m{&entry};
        // The icon is centred on the arrow's middle and on the column. For example, arrowTop 100
        // with an arrow 20 high gives a centre of 110, so an icon 48 high gets top 86.
        const int centre = entry.arrowTop + layout::kArrow.height() / 2;
        m.image = new ImageBox(l.panel, entry.image);
        m.image->setGeometry((layout::kColumnWidth - icon.width()) / 2, centre - icon.height() / 2,
                             icon.width(), icon.height());
        m.image->setPicture(Art(QStringLiteral("module_") + entry.code, icon));
        m.image->setCursor(Qt::PointingHandCursor);
        m.label = new CaptionLabel(l.panel, entry.label, entry.caption);
        // The caption sits one pixel below the icon, inset 10 pixels on each side of the column.
        m.label->setGeometry(10, m.image->geometry().bottom() + 1, layout::kColumnWidth - 20,
                             layout::kModuleLabelHeight);
        m.label->setAlignment(Qt::AlignCenter);
        m.label->setCursor(Qt::PointingHandCursor);
        m.label->setMouseTracking(true);
        setModuleLabelColour(m.label, false);
        // The code is copied so that each lambda owns its string instead of going back to the
        // catalogue row.
        const QString code = entry.code;
        connect(m.image, &ImageBox::clicked, this, [this, code] { Guarded([&] { openModule(code); }); });
        connect(m.label, &CaptionLabel::clicked, this, [this, code] { Guarded([&] { openModule(code); }); });
        connect(m.image, &ImageBox::mouseMoved, this, [this, code] { moduleMouseMove(code, false); });
        // A move over the caption passes overLabel true, so entries flagged labelHighlightsAlone
        // only turn their own caption blue.
        connect(m.label, &CaptionLabel::mouseMoved, this, [this, code] { moduleMouseMove(code, true); });
        m_modules.append(m);
    }
    l.arrow = new ImageBox(l.panel, QLatin1String(kArrows[level - 1]));
    l.arrow->setGeometry(layout::kArrowLeft, firstTop, layout::kArrow.width(), layout::kArrow.height());
    l.arrow->setPicture(Art(QStringLiteral("arrow"), layout::kArrow));
}

void TForm1::buildToolbar()
{
    // Each tool has two pictures: bitmap+'1' is the plain form and bitmap+'2' the hovered one,
    // swapped by toolbarMouseMove and resetToolbarBitmaps.
    for (const ToolEntry &entry : m_catalogue.tools) {
        auto *image = new ImageBox(this, entry.name);
        image->setGeometry(entry.geometry);
        image->setPicture(Art(entry.bitmap + u'1', entry.geometry.size()));
        image->setToolTip(entry.toolTip);
        image->setCursor(Qt::PointingHandCursor);
        const int number = entry.number;
        connect(image, &ImageBox::mouseMoved, this, [this, number] { toolbarMouseMove(number); });
        // The strips between the images are too narrow to be crossed with a move reported,
        // so each image puts itself out when the pointer leaves it.
        connect(image, &ImageBox::pointerLeft, this, [this, number] { toolbarMouseLeave(number); });
        // A row with its own click handler runs it. Any other row opens the module named by its
        // opens code, and openModule ignores a code that names no module.
        connect(image, &ImageBox::clicked, this, [this, &entry] {
            Guarded([&] {
                if (entry.click)
                    entry.click(*this);
                else
                    openModule(entry.opens);
            });
        });
        m_tools.append({&entry, image});
        // The help image is kept so that MainWindowCreation can give it the help1 picture.
        if (entry.name == u"img_help")
            m_help = image;
    }

    auto *minimise = new ImageBox(this, QStringLiteral("TntImage5"));
    minimise->setGeometry(layout::kMinimise);
    minimise->setPicture(Art(QStringLiteral("minimize"), layout::kMinimise.size()));
    minimise->setToolTip(QStringLiteral("最小化"));
    minimise->setCursor(Qt::PointingHandCursor);
    connect(minimise, &ImageBox::clicked, this, &TForm1::TntImage5Click);

    auto *closer = new ImageBox(this, QStringLiteral("TntImage3"));
    closer->setGeometry(layout::kClose);
    closer->setPicture(Art(QStringLiteral("close"), layout::kClose.size()));
    closer->setToolTip(QStringLiteral("关闭"));
    closer->setCursor(Qt::PointingHandCursor);
    // Any button closes, on the press already.
    connect(closer, &ImageBox::pressed, this, [this](Qt::MouseButton) { TntImage3Click(); });
}

void TForm1::buildHiddenHolders()
{
    // The language code is kept as text here: languageCode and setLanguageCode read and write it,
    // and showHint parses it for every hint.
    m_yy = new QLineEdit(this);
    m_yy->setObjectName(QStringLiteral("yy"));
    m_yy->hide();
    hiddenMemo(this, "memlang");
    hiddenMemo(this, "langbak");
    hiddenMemo(this, "TntMemo13");
    // The current sound text of the syllable queue: content, so a plain label the language
    // files cannot empty.
    auto *soundText = new QLabel(this);
    soundText->setObjectName(QStringLiteral("TntLabel16"));
    soundText->hide();
    connect(m_speaker.get(), &SyllableSpeaker::soundTextChanged, soundText, &QLabel::setText);
    // Only the first label, pinyinv, is kept; the start-up reads its text into StartupTexts after
    // the language file has been applied.
    for (const auto &[name, text] : {std::pair{"pinyinv", u"ü"}, {"u3", u"ǚ"}, {"ue4", u"üè"}}) {
        auto *label = new CaptionLabel(this, QLatin1String(name), QString::fromUtf16(text));
        label->hide();
        if (!m_umlautU)
            m_umlautU = label;
    }

    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("TntPopupMenu1"));
    // The last language item triggers the reserved action, for which HintFor gives English texts.
    const struct {
        const char *name;
        const char *caption;
        LanguageAction action;
    } items[] = {
        {"menu_23", "english", LanguageAction::English},
        {"menu_21", "chinese(gb)", LanguageAction::SimplifiedChinese},
        {"menu_22", "chinese(big5)", LanguageAction::TraditionalChinese},
        {"menu_24", "japanese", LanguageAction::Reserved},
    };
    for (const auto &item : items) {
        QAction *action = popup->addAction(QLatin1String(item.caption));
        action->setObjectName(QLatin1String(item.name));
        const LanguageAction language = item.action;
        connect(action, &QAction::triggered, this, [this, language] { applyLanguageAction(language); });
    }
    QAction *help = popup->addAction(QStringLiteral("help"));
    help->setObjectName(QStringLiteral("help"));
    // The action is also added to the window itself, so F1 works while the menu is closed.
    help->setShortcut(Qt::Key_F1);
    addAction(help);
    connect(help, &QAction::triggered, this, [this] { Guarded([&] { helpClick(); }); });
}

// The steps run in a fixed order because later ones depend on earlier ones: the language is
// applied before StartupTexts reads a caption, the pre-table hooks run before the tables are
// taken, and the post-table hooks run after.
void TForm1::MainWindowCreation()
{
    resize(layout::kMainWindow);
    const int screenWidth = System().screenWidth();
    // A screen exactly 800 wide puts the window at the top-left corner; any other width centres
    // it. For example, a 1920-wide screen and a 1000-wide window give a left edge of 460.
    if (screenWidth == 800)
        move(0, 0);
    else
        move((screenWidth - width()) / 2, (System().screenHeight() - height()) / 2);

    // An error in a step ends the sequence there; the window is still shown.
    try {
        // m_help is null when the catalogue has no img_help row.
        if (m_help)
            m_help->setPicture(Art(QStringLiteral("help1"), m_help->size()));

        const ProfileFile options = OptionFile();
        QString code =
            options.ReadString(QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("0"));
        m_ver->setText(
            options.ReadString(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("3.0")));
        // The user's own file: one bad value takes its default rather than the rest of the start-up.
        int language = 0;
        try {
            // ParseInteger raises AppError for text that is not an integer. The inner catch
            // confines that failure to this value: the code falls back to "0" and language stays
            // 0.
            language = ParseInteger(code);
        } catch (const AppError &) {
            Messages().error(InvalidSettingMessage(options, QStringLiteral("language"),
                                                   QStringLiteral("language"), code, QStringLiteral("0")));
            code = QStringLiteral("0");
        }
        // The code is kept as text in m_yy, which the later hint and help lookups parse.
        setLanguageCode(code);

        // A missing language file raises AppError here, which ends the sequence at the outer catch
        // before the backgrounds, the hooks and the tables.
        applyLanguageCode(language);

        // The study position starts at 1 in the single-character page's own state.
        HoverButton = QStringLiteral("0");
        CurrentLevel = QStringLiteral("1");

        // The background is kept so that pageAt gives pages built later the same picture.
        m_pageBackground = Art(QStringLiteral("bj"), layout::kNotebook.size());
        for (ModulePage *page : m_pages) {
            if (page)
                page->setBackground(m_pageBackground);
        }

        // Pages fill their controls at their step: the sound grids before the tables, the
        // card lists and the exercise controls after them. A page not built yet runs its
        // hook when it is built; the count stops at a hook that fails.
        m_startupTexts = StartupTexts{m_umlautU->text()};
        for (int i = 0; i < m_pages.size(); ++i) {
            if (m_pages[i])
                m_pages[i]->fillBeforeTables(m_startupTexts);
            // The count advances after every row, built or not. If the hook in row 4 throws, the
            // count stays 4, and any page for row 4 or later built afterwards never gets
            // fillBeforeTables.
            m_filledBeforeTables = i + 1;
        }
        // The tables move into the shared tables member that m_context refers to, which is how the
        // pages reach them.
        m_tableLoader->take(tables);
        // Damaged tables leave only their own module's fields empty: say so and go on.
        if (const QString &damaged = m_tableLoader->damagedMessage(); !damaged.isEmpty())
            Messages().error(damaged);
        // Same scheme for tablesLoaded: an unbuilt row still counts, so pageAt runs the hook when
        // it builds that page.
        for (int i = 0; i < m_pages.size(); ++i) {
            if (m_pages[i])
                m_pages[i]->tablesLoaded();
            m_tablesLoaded = i + 1;
        }

        // Runs only if every step above succeeded, since it sits inside the same try.
        replaceUpdater();

        // The check runs only when the start/update key holds anything other than "0" and a check
        // was supplied.
        if (options.ReadString(QStringLiteral("start"), QStringLiteral("update"), QStringLiteral("0")) !=
                u"0" &&
            m_services.startupVersionCheck)
            m_services.startupVersionCheck(*this);
    } catch (const FileOpenError &e) {
        Messages().error(DamagedInstallationMessage(e.text()));
    } catch (const AppError &e) {
        Messages().error(e.text());
    }
}

// Copies a delivered updater, update/update, over the updater file beside the program, adds
// execute permission for its owner, then deletes the delivered copy. Without a delivered file
// nothing changes.
void TForm1::replaceUpdater()
{
    const QString delivered = ProgramPath(QStringLiteral("update/update"));
    if (!QFileInfo(delivered).isFile())
        return;
    // The program sits beside its delivery folder "Update", whose name differs in case only.
    QString installed = ProgramPath(QStringLiteral("update"));
    // When ProgramPath's result is a folder, the name is joined to ProgramFolder() directly. If
    // that too is a folder, nothing is replaced.
    if (QFileInfo(installed).isDir())
        installed = ProgramFolder() + QStringLiteral("update");
    if (QFileInfo(installed).isDir())
        return;
    // The old file goes first because QFile::copy does not overwrite an existing file. The
    // delivered file is deleted only after a successful copy.
    QFile::remove(installed);
    if (QFile::copy(delivered, installed)) {
        QFile::setPermissions(installed, QFile::permissions(delivered) | QFile::ExeOwner | QFile::ExeUser);
        QFile::remove(delivered);
    }
}

QString TForm1::languageCode() const { return m_yy->text(); }
QString TForm1::installedVersion() const { return m_ver->text(); }
void TForm1::setLanguageCode(const QString &code) { m_yy->setText(code); }

void TForm1::applyLanguageCode(int code)
{
    // The system's language id is passed so that ActionForLanguageCode can resolve code 0 to the
    // system's language.
    applyLanguageAction(ActionForLanguageCode(code, System().languageId()));
}

void TForm1::applyLanguageAction(LanguageAction action)
{
    // An action without a language file changes nothing, not even the pages.
    const QString file = MainWindowLanguageFile(action);
    if (file.isEmpty())
        return;
    // The returned text is kept so that pageAt can apply the same file to pages built later.
    m_languageText = ApplyLanguageFile(this, file);
    m_english = action == LanguageAction::English;
    for (ModulePage *page : m_pages) {
        if (page)
            page->languageApplied(m_english);
    }
}

ModulePage *TForm1::page(const QString &code)
{
    // Linear search over the catalogue; the first row with this code wins.
    for (int i = 0; i < m_catalogue.modules.size(); ++i) {
        if (m_catalogue.modules[i].code == code)
            return pageAt(i);
    }
    return nullptr;
}

QString TForm1::currentPage() const
{
    // A page stack showing nothing, or showing a widget that is not a ModulePage, yields an empty
    // code.
    auto *p = qobject_cast<ModulePage *>(m_notebook->currentWidget());
    return p ? p->code() : QString();
}

void TForm1::openLevel(int level)
{
    // CurrentLevel holds the level as text, so the comparison is on its decimal form; reopening
    // the open level does nothing, not even the click.
    if (CurrentLevel == QString::number(level))
        return;
    const HeaderTops &tops = kHeaderTops[level - 1];
    m_levels[1].header->move(layout::kColumnLeft, tops.image2);
    m_levels[2].header->move(layout::kColumnLeft, tops.image3);
    m_levels[1].label->move(m_levels[1].label->x(), tops.image2);
    m_levels[2].label->move(m_levels[2].label->x(), tops.image3);
    for (int i = 0; i < 3; ++i)
        m_levels[i].panel->setVisible(i == level - 1);
    CurrentLevel = QString::number(level);
    if (m_services.playClick)
        m_services.playClick(QStringLiteral("data\\mp3\\sound1.wav"));

    // A level opens on its first module.
    for (const Module &m : m_modules) {
        if (m.entry->level != level)
            continue;
        m_levels[level - 1].arrow->move(layout::kArrowLeft, m.entry->arrowTop);
        ModulePage *first = page(m.entry->code);
        m_notebook->setCurrentWidget(first);
        first->opened();
        return;
    }
}

void TForm1::openModule(const QString &code)
{
    const ModuleEntry *entry = m_catalogue.module(code);
    if (!entry)
        return;
    ModulePage *opened = page(code);
    m_notebook->setCurrentWidget(opened);
    // Entries with level 0 or below have no level panel, so no arrow moves.
    if (entry->level > 0)
        m_levels[entry->level - 1].arrow->move(layout::kArrowLeft, entry->arrowTop);
    if (m_services.playClick)
        m_services.playClick(QStringLiteral("data\\mp3\\sound2.wav"));
    opened->opened();
}

void TForm1::setModuleLabelColour(CaptionLabel *label, bool blue)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, blue ? kLabelBlue : kLabelBlack);
    label->setPalette(p);
}

void TForm1::showHint(const HintText &hint)
{
    bool ok = false;
    // A language code that is not an integer, or an action HintFor rejects, leaves the hint line
    // unchanged.
    const int code = languageCode().toInt(&ok);
    QString text;
    if (ok && HintFor(hint, ActionForLanguageCode(code, System().languageId()), &text))
        m_hint->setText(text);
}

// Over the caption of an entry flagged labelHighlightsAlone, only that caption turns blue, and the
// other captions and the hint stay as they are. Otherwise the hovered module's caption turns blue,
// the rest of its level turn black, and its hint is shown.
void TForm1::moduleMouseMove(const QString &code, bool overLabel)
{
    for (const Module &m : m_modules) {
        if (m.entry->code != code)
            continue;
        if (overLabel && m.entry->labelHighlightsAlone) {
            setModuleLabelColour(m.label, true);
            return;
        }
        for (const Module &other : m_modules) {
            if (other.entry->level == m.entry->level)
                setModuleLabelColour(other.label, other.entry == m.entry);
        }
        showHint(m.entry->hint);
        return;
    }
}

// A move over the panel itself, off any button, turns every caption of that level black.
void TForm1::panelMouseMove(int level)
{
    for (const Module &m : m_modules) {
        if (m.entry->level == level)
            setModuleLabelColour(m.label, false);
    }
}

// Puts every tool back to its plain '1' picture.
void TForm1::resetToolbarBitmaps()
{
    for (const Tool &t : m_tools)
        t.image->setPicture(Art(t.entry->bitmap + u'1', t.image->size()));
}

// The hint updates on every move, but pictures swap only when HoverButton shows the pointer came
// from another tool or from none. Repeated moves over the same tool reload nothing.
void TForm1::toolbarMouseMove(int number)
{
    for (const Tool &t : m_tools) {
        if (t.entry->number != number)
            continue;
        showHint(t.entry->hint);
        if (HoverButton != QString::number(number)) {
            resetToolbarBitmaps();
            t.image->setPicture(Art(t.entry->bitmap + u'2', t.image->size()));
        }
        HoverButton = QString::number(number);
    }
}

void TForm1::toolbarMouseLeave(int number)
{
    // Only the tool recorded as hovered resets. A leave arriving after the next tool's move
    // therefore does not undo that tool's hovered picture.
    if (HoverButton != QString::number(number))
        return;
    resetToolbarBitmaps();
    HoverButton = QStringLiteral("0");
}

void TForm1::Image6MouseMove()
{
    for (const Module &m : m_modules)
        setModuleLabelColour(m.label, false);
    // Toolbar pictures are reloaded only when a tool was marked hovered, not on every background
    // move.
    if (HoverButton != u"0")
        resetToolbarBitmaps();
    showHint(kWelcomeHint);
    HoverButton = QStringLiteral("0");
}

void TForm1::Img_szClick()
{
    Ttntoption dialog(*this, this);
    dialog.exec();
}

void TForm1::Img_sjClick()
{
    // Records the installed version under Ver/now in the options file before the updater starts.
    OptionFile().WriteString(QStringLiteral("Ver"), QStringLiteral("now"), m_ver->text());
    // The updater lies beside this program; a desktop launcher's working folder is usually
    // the home folder, where it would not be found.
    Desktop().startProgram(ProgramPath(QStringLiteral("update")));
}

void TForm1::Img_zyClick() { Desktop().openAddress(QLatin1String(kMakerWebAddress)); }

void TForm1::Img_emailClick() { Desktop().openAddress(u"mailto:"_qs + QLatin1String(kMakerEmail)); }

void TForm1::Img_aboutClick()
{
    // The splash class serves as the modal About dialog.
    Tsplash about(this);
    about.exec();
}

void TForm1::img_helpClick()
{
    // Uses the help topic of the module whose page is shown; with no matching module an empty
    // topic is passed on.
    const ModuleEntry *shown = m_catalogue.module(currentPage());
    openHelp(shown ? shown->helpTopic : QString());
}

// No separate "help.chm" is shipped: the welcome page of each language's file is the one
// the F1 item opens, so the two files stay the whole help.
void TForm1::helpClick() { openHelp(QString::fromUtf16(kWelcomeTopic)); }

void TForm1::openHelp(const QString &topic)
{
    const std::optional<QString> request = HelpRequestFor(languageCode(), System().languageId(), topic);
    // Nothing opens when HelpRequestFor returns no request or when no help service was supplied.
    if (request && m_services.help)
        m_services.help->OpenHelpTopic(this, *request, kHelpDisplayTopic, 0);
}

void TForm1::TntImage5Click() { showMinimized(); }

// The updater's close request also arrives here, through the connection made in main.
void TForm1::TntImage3Click() { close(); }

} // namespace pelodar
