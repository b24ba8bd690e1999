/*
 * Builds the single-character study page and forwards its widget signals to a CharacterStudy,
 * which keeps the state. The page hands its three timers to the study at construction and redraws
 * through refresh whenever the study signals changed; the study also reports when automatic mode
 * stops and where the options panel now is. The layout is fixed pixel geometry derived from the
 * constants below.
 */
#include "modules/characters/pages/dzxxpage.h"

#include "modules/characters/pages/studywidgets.h"
#include "seams/seams.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace pelodar {
namespace {

// The interval given to m_timer4, in milliseconds.
constexpr int kAutomaticMs = 2000;
// The interval given to both m_timer1 and m_timer2.
constexpr int kSlideMs = 1;
// The handle strip's width; the panel's groups start 8 px to its right, at x 17.
constexpr int kHandleWidth = 9;
constexpr QSize kPanelSize{216, 450};
constexpr int kPanelTop = 10;
// The pinyin sits above it at y 48 to 91 and the step buttons below at y 356, past its bottom edge
// at 327.
constexpr QRect kCharacterBox{30, 96, 232, 232};
// Captions run from x 290 to 367 (width 372 - 290 - 4 = 78), fields from 372 to 561, and the words
// memo spans both.
constexpr int kFieldLeft = 372;
constexpr int kFieldWidth = 190;
constexpr int kCaptionLeft = 290;

// The square with dashed middle lines that writing exercises use, behind the character.
QPixmap characterGrid(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const QColor red(200, 60, 50);
    painter.setPen(QPen(red, 2));
    // The 2 px pen is centred on the rectangle's edge, so the inset of 1 keeps the whole border
    // inside the pixmap.
    painter.drawRect(QRect(QPoint(1, 1), size - QSize(2, 2)));
    painter.setPen(QPen(QColor(230, 160, 150), 1, Qt::DashLine));
    const int w = size.width(), h = size.height();
    painter.drawLine(w / 2, 2, w / 2, h - 2);
    painter.drawLine(2, h / 2, w - 2, h / 2);
    // Both diagonals as well as the middle lines; each dashed line ends 2 px in from the edges,
    // inside the border.
    painter.drawLine(2, 2, w - 2, h - 2);
    painter.drawLine(w - 2, 2, 2, h - 2);
    return pixmap;
}

// The panel's handle: a strip with arrows pointing the way the panel slides next.
QPixmap handlePicture(QSize size, bool shown)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(96, 140, 190));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const int middle = size.height() / 2;
    for (int dy : {-24, 0, 24}) {
        const int y = middle + dy;
        // Shown: tip at x 7 and base at 2, pointing right; hidden: mirrored, pointing left. On the
        // 450 px handle the three arrows centre on y 201, 225 and 249, each 10 px tall.
        const int tip = shown ? 7 : 2, base = shown ? 2 : 7;
        painter.drawPolygon(QPolygon({QPoint(tip, y), QPoint(base, y - 5), QPoint(base, y + 5)}));
    }
    return pixmap;
}

QLineEdit *field(QWidget *parent, const char *name, int top, const QString &text)
{
    return ReadOnlyField(parent, name, {kFieldLeft, top, kFieldWidth, 26}, text);
}

QLabel *contentLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Plain text, so a character or pinyin from the tables is never read as rich-text markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void caption(QWidget *parent, const char *name, int top, const QString &text)
{
    FieldCaption(parent, name, {kCaptionLeft, top, kFieldLeft - kCaptionLeft - 4, 26}, text);
}

} // namespace

// The timers are members declared before m_study, so they already exist when m_study takes them.
DzxxPage::DzxxPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("dzxx"), QStringLiteral("img4"), context), m_timer4(kAutomaticMs),
      m_timer1(kSlideMs), m_timer2(kSlideMs),
      m_study(context.tables, context.player, m_timer4, m_timer1, m_timer2)
{
    buildCharacterArea();
    buildExplanation();
    buildPanel();

    connect(m_next, &QPushButton::clicked, this, &DzxxPage::dzxx_nextClick);
    connect(m_pre, &QPushButton::clicked, this, &DzxxPage::dzxx_preClick);
    connect(backgroundImage(), &ImageBox::mouseMoved, this, &DzxxPage::img4MouseMove);
    connect(&m_study, &CharacterStudy::changed, this, &DzxxPage::refresh);
    // The exclusive group unchecks the automatic button; setChecked emits no clicked, so
    // radio_dzxx3Click does not run and stopAutomatic is not called again.
    connect(&m_study, &CharacterStudy::automaticStopped, m_manual, [this] { m_manual->setChecked(true); });
    connect(&m_study, &CharacterStudy::panelMoved, m_panel, [this](int left) {
        m_panel->move(left, kPanelTop);
        // The arrows are redrawn only at the two resting positions, not at each step of a slide.
        if (left == CharacterStudy::kPanelShown || left == CharacterStudy::kPanelHidden)
            m_handle->setPicture(handlePicture(m_handle->size(), left == CharacterStudy::kPanelShown));
    });
    // Fills the widgets from the study's state as built; showEvent refreshes again until the study
    // has stepped.
    refresh();
}

void DzxxPage::buildCharacterArea()
{
    auto *heading = new CaptionLabel(this, QStringLiteral("lbl_dzbq"), QStringLiteral("汉字"));
    heading->setGeometry(kCharacterBox.left(), 16, 200, 24);

    // The character and its pinyin are what the page shows, not captions: plain labels, which a
    // language change passes by although the language files carry entries for them.
    m_py = contentLabel(this, "lbl_py", QStringLiteral("yī"));
    m_py->setGeometry(kCharacterBox.left(), 48, kCharacterBox.width(), 44);
    m_py->setAlignment(Qt::AlignCenter);
    m_py->setFont(PinyinFont(34));

    // Created before m_hz, so the character label, a later sibling in the same box, is drawn over
    // the grid.
    auto *grid = new ImageBox(this, QStringLiteral("img_hzbg"));
    grid->setGeometry(kCharacterBox);
    grid->setPicture(characterGrid(kCharacterBox.size()));

    m_hz = contentLabel(this, "lbl_hz", QStringLiteral("一"));
    m_hz->setGeometry(kCharacterBox);
    m_hz->setAlignment(Qt::AlignCenter);
    m_hz->setFont(SongFont(200));

    m_pre = new SpeedButton(this, QStringLiteral("dzxx_pre"), QStringLiteral("上一个"));
    m_pre->setGeometry(kCharacterBox.left(), 356, 108, 32);
    m_next = new SpeedButton(this, QStringLiteral("dzxx_next"), QStringLiteral("下一个"));
    // Right-aligned under the box: right() is 261, so the button starts at 262 - 108 = 154.
    m_next->setGeometry(kCharacterBox.right() + 1 - 108, 356, 108, 32);
}

void DzxxPage::buildExplanation()
{
    auto *heading = new CaptionLabel(this, QStringLiteral("lbl_jsbq"), QStringLiteral("解释"));
    heading->setGeometry(kCaptionLeft, 16, 200, 24);

    caption(this, "dzxx_pinyin", 52, QStringLiteral("拼音"));
    m_readings = field(this, "xx_py", 52, QStringLiteral("yī"));
    m_readings->setFont(PinyinFont(17));
    caption(this, "dzxx_bushou", 88, QStringLiteral("部首"));
    m_radical = field(this, "xx_bs", 88, QStringLiteral("一"));
    caption(this, "dzxx_bihua", 124, QStringLiteral("笔画"));
    m_strokes = field(this, "xx_bh", 124, QStringLiteral("1"));
    caption(this, "dzxx_jiegou", 160, QStringLiteral("结构"));
    m_structure = field(this, "xx_jg", 160, QStringLiteral("独体"));
    caption(this, "dzxx_english", 196, QStringLiteral("英语"));
    m_english = field(this, "xx_yy", 196, QStringLiteral("一 one"));
    caption(this, "dzxx_zhuci", 232, QStringLiteral("组词"));
    // The words memo starts 30 px below its caption row and runs down to y 441.
    m_words = ReadOnlyMemo(this, "xx_zc", {kCaptionLeft, 262, kFieldLeft + kFieldWidth - kCaptionLeft, 180});
    m_words->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void DzxxPage::buildPanel()
{
    m_panel = new Panel(this, QStringLiteral("TntPanel6"));
    // Starts at the hidden position; afterwards only panelMoved moves it.
    m_panel->setGeometry(QRect(QPoint(CharacterStudy::kPanelHidden, kPanelTop), kPanelSize));
    // Needed for the Window colour set below to be painted behind the panel's children.
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, QColor(234, 241, 250));
    m_panel->setPalette(palette);

    m_handle = new ImageBox(m_panel, QStringLiteral("TntImage17"));
    m_handle->setGeometry(0, 0, kHandleWidth, kPanelSize.height());
    m_handle->setPicture(handlePicture(m_handle->size(), false));
    m_handle->setCursor(Qt::PointingHandCursor);
    connect(m_handle, &ImageBox::mouseMoved, this, &DzxxPage::TntImage17MouseMove);
    connect(m_handle, &ImageBox::clicked, this, &DzxxPage::TntImage17Click);

    const int left = kHandleWidth + 8;
    // 216 - 17 - 8 leaves 191 px for each group.
    const int width = kPanelSize.width() - left - 8;
    auto *order = OptionGroup(m_panel, "group_dzxx2", QStringLiteral("学习顺序"), {left, 12, width, 84});
    auto *inOrder =
        new CaptionRadioButton(order, QStringLiteral("radio_dzxx1"), QStringLiteral("按顺序学习"));
    inOrder->setGeometry(12, 26, width - 20, 24);
    inOrder->setChecked(true);
    auto *random = new CaptionRadioButton(order, QStringLiteral("radio_dzxx2"), QStringLiteral("随机学习"));
    random->setGeometry(12, 52, width - 20, 24);
    // Only random is connected: toggled fires when it is unchecked too, so choosing the in-order
    // button calls setRandomOrder(false).
    connect(random, &QRadioButton::toggled, this, [this](bool on) { m_study.setRandomOrder(on); });

    auto *mode = OptionGroup(m_panel, "group_dzxx3", QStringLiteral("学习方式"), {left, 106, width, 84});
    m_manual = new CaptionRadioButton(mode, QStringLiteral("radio_dzxx3"), QStringLiteral("手动"));
    m_manual->setGeometry(12, 26, width - 20, 24);
    m_manual->setChecked(true);
    auto *automatic = new CaptionRadioButton(mode, QStringLiteral("radio_dzxx4"), QStringLiteral("自动"));
    automatic->setGeometry(12, 52, width - 20, 24);
    connect(m_manual, &QRadioButton::clicked, this, &DzxxPage::radio_dzxx3Click);
    connect(automatic, &QRadioButton::clicked, this, &DzxxPage::radio_dzxx4Click);

    auto *other = OptionGroup(m_panel, "group_dzxx4", QStringLiteral("其他选项"), {left, 200, width, 84});
    m_showPinyin = new CaptionCheckBox(other, QStringLiteral("check_dzxx1"), QStringLiteral("显示拼音"));
    m_showPinyin->setGeometry(12, 26, width - 20, 24);
    m_showPinyin->setChecked(true);
    // Bound to clicked, so only a user's click changes the pinyin label's visibility.
    connect(m_showPinyin, &QCheckBox::clicked, this, &DzxxPage::check_dzxx1Click);
    auto *reading = new CaptionCheckBox(other, QStringLiteral("check_dzxx2"), QStringLiteral("自动朗读"));
    reading->setGeometry(12, 52, width - 20, 24);
    reading->setChecked(true);
    // Connected after setChecked(true), so building the page makes no setReading call.
    connect(reading, &QCheckBox::toggled, this, [this](bool on) { m_study.setReading(on); });

    auto *bookmark = OptionGroup(m_panel, "group_dzxx5", QStringLiteral("学习书签"), {left, 294, width, 74});
    // Two buttons with a 10 px gap: (191 - 34) / 2 = 78, so save covers x 12 to 89 and open 100 to
    // 177.
    const int buttonWidth = (width - 34) / 2;
    auto *save = new SpeedButton(bookmark, QStringLiteral("button_dzxx1"), QStringLiteral("保存"));
    save->setGeometry(12, 30, buttonWidth, 30);
    auto *open = new SpeedButton(bookmark, QStringLiteral("button_dzxx2"), QStringLiteral("打开"));
    open->setGeometry(22 + buttonWidth, 30, buttonWidth, 30);
    connect(save, &QPushButton::clicked, this, &DzxxPage::button_dzxx1Click);
    connect(open, &QPushButton::clicked, this, &DzxxPage::button_dzxx2Click);
}

void DzxxPage::showEvent(QShowEvent *event)
{
    ModulePage::showEvent(event);
    // The tables are loaded after the page is built; the first character's words come then.
    if (!m_study.stepped())
        refresh();
}

void DzxxPage::refresh()
{
    m_hz->setText(m_study.character());
    m_py->setText(m_study.pinyin());
    const CharacterInfo info = m_study.info();
    // Pointers to the strings let one loop fill every field; those into info stay valid because
    // info lives until the loop ends.
    for (const auto &[edit, text] : {std::pair{m_readings, &m_study.readings()},
                                     {m_radical, &info.radical},
                                     {m_strokes, &info.strokeCount},
                                     {m_structure, &info.structure},
                                     {m_english, &info.english}}) {
        edit->setText(*text);
        // Puts the cursor at the start so a text wider than the field shows its beginning.
        edit->setCursorPosition(0);
    }
    m_words->setPlainText(info.compoundWords);
    m_pre->setEnabled(m_study.previousEnabled());
    m_next->setEnabled(m_study.nextEnabled());
}

void DzxxPage::dzxx_nextClick() { m_study.stepForward(); }
void DzxxPage::dzxx_preClick() { m_study.stepBack(); }
void DzxxPage::radio_dzxx3Click() { m_study.stopAutomatic(); }
void DzxxPage::radio_dzxx4Click() { m_study.startAutomatic(); }
void DzxxPage::check_dzxx1Click() { m_py->setVisible(m_showPinyin->isChecked()); }
void DzxxPage::button_dzxx1Click()
{
    // Bookmark saving and opening run inside Guarded; stepping and the other slots here call the
    // study directly.
    Guarded([this] { m_study.saveBookmark(); });
}
void DzxxPage::button_dzxx2Click()
{
    Guarded([this] { m_study.openBookmark(); });
}
// Hovering the handle, clicking it and moving over the page are all left to the study, which
// reports the panel's position back through panelMoved.
void DzxxPage::TntImage17MouseMove() { m_study.handleHovered(); }
void DzxxPage::TntImage17Click() { m_study.handleClicked(); }
void DzxxPage::img4MouseMove() { m_study.pageHovered(); }

} // namespace pelodar
