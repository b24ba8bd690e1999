/*
 * Builds the HSK word page: the word in a large read-only box, four caption and value rows each
 * with a checkbox that shows or hides it, and option groups whose signals drive an HskStudy. The
 * study's changed signal runs refresh, which copies the shown word into the widgets and brings the
 * mode buttons back in line with the study. languageApplied moves the value boxes between the
 * Chinese and English layouts.
 */
#include "modules/characters/pages/hskpage.h"

#include "modules/characters/pages/studywidgets.h"
#include "seams/seams.h"
#include "ui/widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pelodar {
namespace {

// The interval given to m_timer5, in milliseconds.
constexpr int kAutomaticMs = 2000;
// The value boxes as the Chinese interface places them; the language actions move them.
constexpr int kValueLeft = 60;
constexpr int kValueWidth = 245;
// The English layout keeps almost the same right edge: 128 + 176 = 304 against 60 + 245 = 305.
constexpr int kEnglishValueLeft = 128;
constexpr int kEnglishValueWidth = 176;
constexpr int kCaptionLeft = 16;
constexpr int kOptionsLeft = 324;
constexpr int kOptionsWidth = 242;

CaptionLabel *caption(QWidget *parent, const char *name, int top, const QString &text)
{
    // Captions are 108 px wide, ending at x 123 just left of the English value boxes at 128; the
    // Chinese boxes at 60 overlap that width.
    return FieldCaption(parent, name, {kCaptionLeft, top, 124 - kCaptionLeft, 26}, text);
}

QLineEdit *field(QWidget *parent, const char *name, int top, const QString &text)
{
    return ReadOnlyField(parent, name, {kValueLeft, top, kValueWidth, 26}, text);
}

CaptionGroupBox *group(QWidget *parent, const char *name, const QString &title, int top, int height)
{
    return OptionGroup(parent, name, title, {kOptionsLeft, top, kOptionsWidth, height});
}

template <class Button>
Button *option(QWidget *group, const char *name, const QString &text, int top, bool on)
{
    auto *button = new Button(group, QLatin1String(name), text);
    button->setGeometry(14, top, kOptionsWidth - 24, 24);
    // Checked before the caller connects anything, so building emits nothing into the study.
    button->setChecked(on);
    return button;
}

} // namespace

HskPage::HskPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("hsk"), QStringLiteral("img6"), context), m_timer5(kAutomaticMs),
      m_study(context.tables, context.player, context.speaker, m_timer5)
{
    buildWord();
    buildOptions();
    connect(&m_study, &HskStudy::changed, this, &HskPage::refresh);
    connect(m_next, &QPushButton::clicked, this, &HskPage::hsk_nextClick);
    connect(m_pre, &QPushButton::clicked, this, &HskPage::hsk_preClick);
    refresh();
}

void HskPage::buildWord()
{
    m_word = new QTextEdit(this);
    m_word->setObjectName(QStringLiteral("hsk_nr"));
    // Spans from the captions' left edge to the Chinese value boxes' right edge: 60 + 245 - 16 =
    // 289 px wide.
    m_word->setGeometry(kCaptionLeft, 20, kValueLeft + kValueWidth - kCaptionLeft, 110);
    m_word->setReadOnly(true);
    m_word->document()->setDocumentMargin(12);
    m_word->setFont(SongFont(53));
    // No scroll bars: the word must fit in the 110 px box at size 53 within the 12 px margin.
    m_word->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_word->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_shows[0].caption = caption(this, "label_hsk1", 150, QStringLiteral("序号"));
    m_number = field(this, "hsk_xh", 150, QStringLiteral("1"));
    m_shows[1].caption = caption(this, "label_hsk2", 190, QStringLiteral("拼音"));
    m_pinyin = field(this, "hsk_py", 190, QStringLiteral("xué xí"));
    m_pinyin->setFont(PinyinFont(17));
    m_shows[2].caption = caption(this, "label_hsk3", 230, QStringLiteral("词性"));
    m_partOfSpeech = field(this, "hsk_cx", 230, {});
    m_shows[3].caption = caption(this, "label_hsk4", 270, QStringLiteral("英文"));
    m_english = ReadOnlyMemo(this, "hsk_english", {kValueLeft, 270, kValueWidth, 100});
    // Each m_shows entry pairs a row's caption and value; index 0 to 3 matches check_hsk2 to
    // check_hsk5, whose boxes buildOptions adds.
    m_shows[0].value = m_number;
    m_shows[1].value = m_pinyin;
    m_shows[2].value = m_partOfSpeech;
    m_shows[3].value = m_english;

    m_pre = new SpeedButton(this, QStringLiteral("hsk_pre"), QStringLiteral("上一个"));
    m_pre->setGeometry(kValueLeft, 396, 110, 32);
    m_next = new SpeedButton(this, QStringLiteral("hsk_next"), QStringLiteral("下一个"));
    // Right-aligned: 60 + 245 - 110 = 195.
    m_next->setGeometry(kValueLeft + kValueWidth - 110, 396, 110, 32);
}

void HskPage::buildOptions()
{
    auto *order = group(this, "group_hsk1", QStringLiteral("学习顺序"), 20, 84);
    auto *inOrder = option<CaptionRadioButton>(order, "radio_hsk1", QStringLiteral("顺序显示"), 26, true);
    auto *random = option<CaptionRadioButton>(order, "radio_hsk2", QStringLiteral("随机显示"), 52, false);
    connect(inOrder, &QRadioButton::clicked, this, &HskPage::radio_hsk1Click);
    // Clicking the in-order button unchecks random, whose toggled(false) calls
    // setRandomOrder(false); its own clicked calls restartInOrder, also when it was already
    // checked.
    connect(random, &QRadioButton::toggled, this, [this](bool on) { m_study.setRandomOrder(on); });

    auto *sound = group(this, "group_hsk2", QStringLiteral("朗读"), 114, 58);
    auto *reading = option<CaptionCheckBox>(sound, "check_hsk1", QStringLiteral("自动朗读"), 26, true);
    connect(reading, &QCheckBox::toggled, this, [this](bool on) { m_study.setReading(on); });

    auto *mode = group(this, "group_hsk3", QStringLiteral("学习方式"), 182, 84);
    auto *manual = option<CaptionRadioButton>(mode, "radio_hsk3", QStringLiteral("手动"), 26, true);
    auto *automatic = option<CaptionRadioButton>(mode, "radio_hsk4", QStringLiteral("自动"), 52, false);
    // Kept so refresh can put the mode buttons back when automatic mode stops.
    m_manual = manual;
    m_automatic = automatic;
    connect(manual, &QRadioButton::clicked, this, &HskPage::radio_hsk3Click);
    connect(automatic, &QRadioButton::clicked, this, &HskPage::radio_hsk4Click);

    auto *show = group(this, "group_hsk4", QStringLiteral("显示"), 276, 136);
    const struct {
        const char *name;
        const char16_t *text;
        void (HskPage::*handler)();
    } boxes[] = {{"check_hsk2", u"序号", &HskPage::check_hsk2Click},
                 {"check_hsk3", u"拼音", &HskPage::check_hsk3Click},
                 {"check_hsk4", u"词性", &HskPage::check_hsk4Click},
                 {"check_hsk5", u"英文", &HskPage::check_hsk5Click}};
    int top = 26;
    // Rows at y 26, 52, 78 and 104; the last ends at 128, inside the 136 px group.
    for (int i = 0; i < 4; ++i, top += 26) {
        m_shows[i].box =
            option<CaptionCheckBox>(show, boxes[i].name, QString::fromUtf16(boxes[i].text), top, true);
        connect(m_shows[i].box, &QCheckBox::clicked, this, boxes[i].handler);
    }
}

void HskPage::refresh()
{
    const HskWord &word = m_study.shown();
    m_word->setPlainText(word.word);
    // setAlignment acts on the paragraph at the cursor, so it has to follow setPlainText, which
    // replaces the document.
    m_word->setAlignment(Qt::AlignHCenter);
    m_number->setText(word.number);
    m_pinyin->setText(word.pinyin);
    m_partOfSpeech->setText(word.partOfSpeech);
    m_partOfSpeech->setCursorPosition(0);
    m_english->setPlainText(word.english);
    m_pre->setEnabled(m_study.previousEnabled());
    m_next->setEnabled(m_study.nextEnabled());
    // Automatic mode stops on a word it cannot show.
    if (!m_study.automatic() && m_automatic->isChecked())
        m_manual->setChecked(true);
}

void HskPage::languageApplied(bool english)
{
    // Only left and width change; each box keeps its row and height.
    for (QWidget *box : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_pinyin),
                         static_cast<QWidget *>(m_partOfSpeech), static_cast<QWidget *>(m_english)})
        box->setGeometry(english ? kEnglishValueLeft : kValueLeft, box->y(),
                         english ? kEnglishValueWidth : kValueWidth, box->height());
}

void HskPage::hsk_nextClick()
{
    // Stepping runs inside Guarded here, unlike on the single-character page.
    Guarded([this] { m_study.stepForward(); });
}
void HskPage::hsk_preClick()
{
    Guarded([this] { m_study.stepBack(); });
}
void HskPage::radio_hsk1Click() { m_study.restartInOrder(); }
void HskPage::radio_hsk3Click() { m_study.stopAutomatic(); }
void HskPage::radio_hsk4Click() { m_study.startAutomatic(); }

void HskPage::check_hsk2Click() { applyShown(0); }
void HskPage::check_hsk3Click() { applyShown(1); }
void HskPage::check_hsk4Click() { applyShown(2); }
void HskPage::check_hsk5Click() { applyShown(3); }

void HskPage::applyShown(int field)
{
    // A row's caption and value follow its checkbox together; field is 0 to 3 as in m_shows.
    const bool on = m_shows[field].box->isChecked();
    m_shows[field].caption->setVisible(on);
    m_shows[field].value->setVisible(on);
}

} // namespace pelodar
