#include "shell/mainwindow.h"

#include "help/core/helplibrary.h"
#include "help/core/helprequest.h"
#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "seams/seams.h"
#include "settings/profilefile.h"
#include "shell/optiondialog.h"
#include "shell/pagefactory.h"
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

const QColor kLabelBlue(0x1c, 0x5f, 0xc8);
const QColor kLabelBlack(0x22, 0x22, 0x22);

struct ModuleEntry {
    const char *code;
    int level;
    int arrowTop;
    const char *image;
    const char *label;
    const char16_t *caption;
    HintTarget hint;
    bool hasHint;
};

const ModuleEntry kModules[] = {
    {"smxx", 1, 21, "Img_smxx", "lbl_smxx", u"声母学习", HintTarget::Initials, true},
    {"ymxx", 1, 92, "Img_ymxx", "lbl_ymxx", u"韵母学习", HintTarget::Finals, true},
    {"pd", 1, 172, "Img_pd", "lbl_pd", u"声韵母拼读", HintTarget::SpellingChart, true},
    {"yyzs", 1, 246, "Img_yyzs", "lbl_yyzs", u"语音知识", HintTarget::Phonetics, true},
    {"ktsz", 2, 22, "Img_ktsz", "lbl_ktsz", u"看图识字", HintTarget::PictureCards, true},
    {"dzxx", 2, 94, "Img_dzxx", "lbl_dzxx", u"单字学习", HintTarget::Characters, true},
    {"xxhz", 2, 174, "Img_xxhz", "lbl_xxhz", u"学写汉字", HintTarget::Writing, true},
    {"hsk", 2, 254, "Img_hsk", "lbl_hsk", u"HSK词汇", HintTarget::Hsk, true},
    {"kecheng", 3, 18, "TntImage4", "lbl_kc", u"日常对话", HintTarget::Background, false},
    {"pylx", 3, 90, "img_pylx", "lbl_pylx", u"练习", HintTarget::Exercises, true},
    {"pyzh", 3, 146, "Img_pyzh", "lbl_pyzh", u"拼音转换", HintTarget::Converter, true},
    {"zd", 3, 202, "Img_zd", "lbl_zd", u"字典", HintTarget::Dictionary, true},
    {"kyyd", 3, 258, "Img_kyyd", "lbl_kyyd", u"课外阅读", HintTarget::ReadingCorner, true},
};

// Header tops (Image2, Image3) with level n open; each header's label lies over its bar.
struct HeaderTops {
    int image2, image3;
};
constexpr HeaderTops kHeaderTops[3] = {{420, 448}, {96, 448}, {96, 124}};

const char *const kHeaderImages[3] = {"Image1", "Image2", "Image3"};
const char *const kHeaderLabels[3] = {"lbl_cj", "lbl_zj", "lbl_gj"};
const char16_t *const kHeaderCaptions[3] = {u"初级", u"中级", u"高级"};
const char *const kArrows[3] = {"jiantou1", "jiantou2", "jiantou3"};
const char *const kPanels[3] = {"pan1", "pan2", "pan3"};

// The first module each level opens.
const char *const kFirstModule[3] = {"smxx", "ktsz", "kecheng"};

QPlainTextEdit *hiddenMemo(QWidget *parent, const char *name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->hide();
    return memo;
}

QListWidget *hiddenList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    list->hide();
    return list;
}

} // namespace

TForm1::TForm1(ShellServices services, QWidget *parent)
    : TForm1(std::move(services), std::make_unique<TableLoader>(), parent)
{
}

TForm1::TForm1(ShellServices services, std::unique_ptr<TableLoader> tableLoader, QWidget *parent)
    : QWidget(parent), m_tableLoader(std::move(tableLoader)), m_services(std::move(services)),
      m_speaker(std::make_unique<SyllableSpeaker>(*m_services.player)),
      m_context(std::make_unique<ModuleContext>(
          ModuleContext{tables, *m_services.player, *m_speaker, m_services.playClick}))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Pelodar"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    buildControls();
    MainWindowCreation();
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
    connect(background, &ImageBox::mouseMoved, this, &TForm1::Image6MouseMove);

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
    m_pages.fill(nullptr, ModuleCodes().size());
    for (int i = 0; i < m_pages.size(); ++i) {
        if (BuiltAtStartup(i))
            pageAt(i);
    }

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("TntShape1"));
    frame->setGeometry(layout::kHintFrame);
    frame->setStyleSheet(QStringLiteral("#TntShape1 { background: rgba(255,255,255,170); border: 1px solid "
                                        "rgba(60,90,140,90); border-radius: 6px; }"));
    m_hint = new CaptionLabel(this, QStringLiteral("lbl_hint"), QStringLiteral("Wellcome to use Pelodar"));
    m_hint->setGeometry(layout::kHintLine);

    buildToolbar();
    buildHiddenHolders();
}

ModulePage *TForm1::pageAt(int index)
{
    if (ModulePage *built = m_pages[index])
        return built;
    ModulePage *page = CreateModulePage(m_notebook, index, *m_context);
    m_pages[index] = page;
    // The book keeps page order; inserting leaves the shown page shown.
    const auto position =
        std::count_if(m_pages.begin(), m_pages.begin() + index, [](ModulePage *p) { return p; });
    m_notebook->insertWidget(int(position), page);
    for (const Module &m : m_modules) {
        if (m.code == page->code() && m.hasHint) {
            const HintTarget hint = m.hint;
            connect(page, &ModulePage::hintRequested, this, [this, hint] { showHint(hint); });
        }
    }
    // In the start-up's order, as far as the window got before the page existed.
    if (!m_languageText.isEmpty()) {
        ApplyLanguageText(page, m_languageText);
        page->languageApplied(m_english);
    }
    if (!m_pageBackground.isNull())
        page->background()->setPicture(m_pageBackground);
    if (index < m_filledBeforeTables)
        page->fillBeforeTables(m_startupTexts);
    if (index < m_tablesLoaded)
        page->tablesLoaded();
    return page;
}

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
    for (const ModuleEntry &entry : kModules) {
        if (entry.level != level)
            continue;
        Module m{
            QLatin1String(entry.code), level, entry.arrowTop, nullptr, nullptr, entry.hint, entry.hasHint};
        const int centre = entry.arrowTop + layout::kArrow.height() / 2;
        m.image = new ImageBox(l.panel, QLatin1String(entry.image));
        m.image->setGeometry((layout::kColumnWidth - icon.width()) / 2, centre - icon.height() / 2,
                             icon.width(), icon.height());
        m.image->setPicture(Art(QStringLiteral("module_") + m.code, icon));
        m.image->setCursor(Qt::PointingHandCursor);
        m.label = new CaptionLabel(l.panel, QLatin1String(entry.label), QString::fromUtf16(entry.caption));
        m.label->setGeometry(10, m.image->geometry().bottom() + 1, layout::kColumnWidth - 20,
                             layout::kModuleLabelHeight);
        m.label->setAlignment(Qt::AlignCenter);
        m.label->setCursor(Qt::PointingHandCursor);
        m.label->setMouseTracking(true);
        setModuleLabelColour(m.label, false);
        const QString code = m.code;
        connect(m.image, &ImageBox::clicked, this, [this, code] { Guarded([&] { openModule(code); }); });
        connect(m.label, &CaptionLabel::clicked, this, [this, code] { Guarded([&] { openModule(code); }); });
        connect(m.image, &ImageBox::mouseMoved, this, [this, code] { moduleMouseMove(code, false); });
        connect(m.label, &CaptionLabel::mouseMoved, this, [this, code] { moduleMouseMove(code, true); });
        m_modules.append(m);
    }
    l.arrow = new ImageBox(l.panel, QLatin1String(kArrows[level - 1]));
    const int firstTop = level == 1 ? 21 : (level == 2 ? 22 : 18);
    l.arrow->setGeometry(layout::kArrowLeft, firstTop, layout::kArrow.width(), layout::kArrow.height());
    l.arrow->setPicture(Art(QStringLiteral("arrow"), layout::kArrow));
}

void TForm1::buildToolbar()
{
    struct ToolEntry {
        const char *name;
        QRect rect;
        int number;
        const char *bitmap;
        HintTarget hint;
        QString tip;
        void (TForm1::*click)();
    };
    const ToolEntry tools[] = {
        {"Img_sz", layout::kToolSz, 1, "sz", HintTarget::Options, u"Option"_qs, &TForm1::Img_szClick},
        {"Img_sj", layout::kToolSj, 2, "sj", HintTarget::Update, u"Update"_qs, &TForm1::Img_sjClick},
        {"Img_zy", layout::kToolZy, 4, "zy", HintTarget::WebSite, QLatin1String(kMakerWebAddress),
         &TForm1::Img_zyClick},
        {"Img_email", layout::kToolEmail, 5, "email", HintTarget::Email,
         u"Emailto:"_qs + QLatin1String(kMakerEmail), &TForm1::Img_emailClick},
        {"Img_about", layout::kToolAbout, 6, "about", HintTarget::About, u"About"_qs,
         &TForm1::Img_aboutClick},
        {"img_help", layout::kToolHelp, 7, "help", HintTarget::Help, QString(), &TForm1::img_helpClick},
    };
    for (const ToolEntry &s : tools) {
        auto *image = new ImageBox(this, QLatin1String(s.name));
        image->setGeometry(s.rect);
        image->setPicture(Art(QLatin1String(s.bitmap) + u'1', s.rect.size()));
        image->setToolTip(s.tip);
        image->setCursor(Qt::PointingHandCursor);
        const int number = s.number;
        auto click = s.click;
        connect(image, &ImageBox::mouseMoved, this, [this, number] { toolbarMouseMove(number); });
        // The strips between the images are too narrow to be crossed with a move reported,
        // so each image puts itself out when the pointer leaves it.
        connect(image, &ImageBox::pointerLeft, this, [this, number] { toolbarMouseLeave(number); });
        connect(image, &ImageBox::clicked, this, [this, click] { Guarded([&] { (this->*click)(); }); });
        m_tools.append({image, s.number, QLatin1String(s.bitmap), s.hint});
        if (s.click == &TForm1::img_helpClick)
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
    m_yy = new QLineEdit(this);
    m_yy->setObjectName(QStringLiteral("yy"));
    m_yy->hide();
    hiddenMemo(this, "memlang");
    hiddenMemo(this, "langbak");
    hiddenList(this, "hint_ch", SimplifiedHints());
    hiddenList(this, "hint_eng", TraditionalHints());
    hiddenMemo(this, "TntMemo13");
    // The current sound text of the syllable queue: content, so a plain label the language
    // files cannot empty.
    auto *soundText = new QLabel(this);
    soundText->setObjectName(QStringLiteral("TntLabel16"));
    soundText->hide();
    connect(m_speaker.get(), &SyllableSpeaker::soundTextChanged, soundText, &QLabel::setText);
    for (const auto &[name, text] : {std::pair{"pinyinv", u"ü"}, {"u3", u"ǚ"}, {"ue4", u"üè"}}) {
        auto *label = new CaptionLabel(this, QLatin1String(name), QString::fromUtf16(text));
        label->hide();
        if (!m_umlautU)
            m_umlautU = label;
    }

    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("TntPopupMenu1"));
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
    help->setShortcut(Qt::Key_F1);
    addAction(help);
    connect(help, &QAction::triggered, this, [this] { Guarded([&] { helpClick(); }); });
}

void TForm1::MainWindowCreation()
{
    resize(layout::kMainWindow);
    const int screenWidth = System().screenWidth();
    if (screenWidth == 800)
        move(0, 0);
    else
        move((screenWidth - width()) / 2, (System().screenHeight() - height()) / 2);

    // An error in a step ends the sequence there; the window is still shown.
    try {
        m_help->setPicture(Art(QStringLiteral("help1"), layout::kToolHelp.size()));

        const ProfileFile options = OptionFile();
        QString code =
            options.ReadString(QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("0"));
        m_ver->setText(
            options.ReadString(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("3.0")));
        // The user's own file: one bad value takes its default rather than the rest of the start-up.
        int language = 0;
        try {
            language = ParseInteger(code);
        } catch (const AppError &) {
            Messages().error(InvalidSettingMessage(options, QStringLiteral("language"),
                                                   QStringLiteral("language"), code, QStringLiteral("0")));
            code = QStringLiteral("0");
        }
        setLanguageCode(code);

        applyLanguageCode(language);

        // The study position starts at 1 in the single-character page's own state.
        HoverButton = QStringLiteral("0");
        CurrentLevel = QStringLiteral("1");

        m_pageBackground = Art(QStringLiteral("bj"), layout::kNotebook.size());
        for (ModulePage *page : m_pages) {
            if (page)
                page->background()->setPicture(m_pageBackground);
        }

        // Pages fill their controls at their step: the sound grids before the tables, the
        // card lists and the exercise controls after them. A page not built yet runs its
        // hook when it is built; the count stops at a hook that fails.
        m_startupTexts = StartupTexts{m_umlautU->text()};
        for (int i = 0; i < m_pages.size(); ++i) {
            if (m_pages[i])
                m_pages[i]->fillBeforeTables(m_startupTexts);
            m_filledBeforeTables = i + 1;
        }
        m_tableLoader->take(tables);
        // Damaged tables leave only their own module's fields empty: say so and go on.
        if (const QString &damaged = m_tableLoader->damagedMessage(); !damaged.isEmpty())
            Messages().error(damaged);
        for (int i = 0; i < m_pages.size(); ++i) {
            if (m_pages[i])
                m_pages[i]->tablesLoaded();
            m_tablesLoaded = i + 1;
        }

        replaceUpdater();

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

void TForm1::replaceUpdater()
{
    const QString delivered = ProgramPath(QStringLiteral("update/update"));
    if (!QFileInfo(delivered).isFile())
        return;
    // The program sits beside its delivery folder "Update", whose name differs in case only.
    QString installed = ProgramPath(QStringLiteral("update"));
    if (QFileInfo(installed).isDir())
        installed = ProgramFolder() + QStringLiteral("update");
    if (QFileInfo(installed).isDir())
        return;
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
    applyLanguageAction(ActionForLanguageCode(code, System().languageId()));
}

void TForm1::applyLanguageAction(LanguageAction action)
{
    const QString file = MainWindowLanguageFile(action);
    if (file.isEmpty())
        return;
    m_languageText = ApplyLanguageFile(this, file);
    m_english = action == LanguageAction::English;
    for (ModulePage *page : m_pages) {
        if (page)
            page->languageApplied(m_english);
    }
}

ModulePage *TForm1::page(const QString &code)
{
    const qsizetype index = ModuleCodes().indexOf(code);
    return index < 0 ? nullptr : pageAt(int(index));
}

QString TForm1::currentPage() const
{
    auto *p = qobject_cast<ModulePage *>(m_notebook->currentWidget());
    return p ? p->code() : QString();
}

void TForm1::openLevel(int level)
{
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

    const QString first = QLatin1String(kFirstModule[level - 1]);
    for (const Module &m : m_modules) {
        if (m.code == first)
            m_levels[level - 1].arrow->move(layout::kArrowLeft, m.arrowTop);
    }
    m_notebook->setCurrentWidget(page(first));
    page(first)->opened();
}

void TForm1::openModule(const QString &code)
{
    for (const Module &m : m_modules) {
        if (m.code != code)
            continue;
        m_notebook->setCurrentWidget(page(code));
        m_levels[m.level - 1].arrow->move(layout::kArrowLeft, m.arrowTop);
        if (m_services.playClick)
            m_services.playClick(QStringLiteral("data\\mp3\\sound2.wav"));
        // The notes page shows the initials page's background.
        if (code == u"yyzs")
            page(code)->background()->setPixmap(page(QStringLiteral("smxx"))->background()->pixmap());
        else
            page(code)->opened();
        return;
    }
}

void TForm1::setModuleLabelColour(CaptionLabel *label, bool blue)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, blue ? kLabelBlue : kLabelBlack);
    label->setPalette(p);
}

void TForm1::showHint(HintTarget target)
{
    bool ok = false;
    const int code = languageCode().toInt(&ok);
    QString text;
    if (ok && HintFor(target, ActionForLanguageCode(code, System().languageId()), &text))
        m_hint->setText(text);
}

void TForm1::moduleMouseMove(const QString &code, bool overLabel)
{
    for (const Module &m : m_modules) {
        if (m.code != code)
            continue;
        if (overLabel && (m.level == 1 || code == u"pylx")) {
            setModuleLabelColour(m.label, true);
            return;
        }
        for (const Module &other : m_modules) {
            if (other.level == m.level)
                setModuleLabelColour(other.label, other.code == code);
        }
        if (m.hasHint)
            showHint(m.hint);
        return;
    }
}

void TForm1::panelMouseMove(int level)
{
    for (const Module &m : m_modules) {
        if (m.level == level)
            setModuleLabelColour(m.label, false);
    }
}

void TForm1::resetToolbarBitmaps()
{
    for (const Tool &t : m_tools)
        t.image->setPicture(Art(t.bitmap + u'1', t.image->size()));
}

void TForm1::toolbarMouseMove(int number)
{
    for (const Tool &t : m_tools) {
        if (t.number != number)
            continue;
        showHint(t.hint);
        if (HoverButton != QString::number(number)) {
            resetToolbarBitmaps();
            t.image->setPicture(Art(t.bitmap + u'2', t.image->size()));
        }
        HoverButton = QString::number(number);
    }
}

void TForm1::toolbarMouseLeave(int number)
{
    if (HoverButton != QString::number(number))
        return;
    resetToolbarBitmaps();
    HoverButton = QStringLiteral("0");
}

void TForm1::Image6MouseMove()
{
    for (const Module &m : m_modules)
        setModuleLabelColour(m.label, false);
    if (HoverButton != u"0")
        resetToolbarBitmaps();
    showHint(HintTarget::Background);
    HoverButton = QStringLiteral("0");
}

void TForm1::Img_szClick()
{
    Ttntoption dialog(*this, this);
    dialog.exec();
}

void TForm1::Img_sjClick()
{
    OptionFile().WriteString(QStringLiteral("Ver"), QStringLiteral("now"), m_ver->text());
    // The updater lies beside this program; a desktop launcher's working folder is usually
    // the home folder, where it would not be found.
    Desktop().startProgram(ProgramPath(QStringLiteral("update")));
}

void TForm1::Img_zyClick() { Desktop().openAddress(QLatin1String(kMakerWebAddress)); }

void TForm1::Img_emailClick() { Desktop().openAddress(u"mailto:"_qs + QLatin1String(kMakerEmail)); }

void TForm1::Img_aboutClick()
{
    Tsplash about(this);
    about.exec();
}

void TForm1::img_helpClick() { openHelp(HelpTopicFor(int(ModuleCodes().indexOf(currentPage())))); }

// No separate "help.chm" is shipped: the welcome page of each language's file is the one
// the F1 item opens, so the two files stay the whole help.
void TForm1::helpClick() { openHelp(QString::fromUtf16(kWelcomeTopic)); }

void TForm1::openHelp(const QString &topic)
{
    const std::optional<QString> request = HelpRequestFor(languageCode(), System().languageId(), topic);
    if (request && m_services.help)
        m_services.help->OpenHelpTopic(this, *request, kHelpDisplayTopic, 0);
}

void TForm1::TntImage5Click() { showMinimized(); }

void TForm1::TntImage3Click() { close(); }

} // namespace pelodar
