/*
 * Builds the picture-card page at fixed coordinates and keeps its widgets in step with the
 * CardStrip's CardPageState. Each user action goes through run, which marks the page as started,
 * hands the action to the strip and then redraws every widget from the state in refresh; the
 * widgets never change the state themselves. tablesLoaded fills the category box with its signals
 * blocked and seeds the state directly. The first showing asks the strip for its first card only
 * if no action has run before it. The hidden card list mirrors the state's card names.
 */
#include "modules/characters/pages/ktszpage.h"

#include "learningdata/textfile.h"
#include "seams/seams.h"
#include "ui/art.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QListWidget>

namespace pelodar {
namespace {

// The large picture's rectangle; the text column starts to its right at kTextLeft.
constexpr QRect kPicture{22, 58, 273, 233};
constexpr int kTextLeft = 316;
// Value labels start 82 pixels right of the captions, and captionLabel derives its width from that
// gap.
constexpr int kValueLeft = 398;
constexpr int kValueWidth = 170;
constexpr QSize kThumbnail{57, 49};
constexpr int kStripTop = 344;
// The frame's left edge for slots 1 to 8; each thumbnail sits 2 pixels inside its frame.
constexpr int kFrameLefts[CardPageState::kSlots] = {52, 112, 171, 230, 292, 350, 411, 471};
// The frame is the thumbnail plus this border on each side: 57 + 2 × 2 = 61 wide, 49 + 4 = 53
// high.
constexpr int kFrameBorder = 2;

// Sizes are set in pixels, not points, so the text keeps to the fixed geometry below.
QFont pixelFont(const QString &family, int pixelSize)
{
    QFont font(Face(family));
    font.setPixelSize(pixelSize);
    return font;
}

QLabel *valueLabel(QWidget *parent, const char *name, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(kValueLeft, top, kValueWidth, 26);
    // Plain text, so card text containing markup characters is shown as written, not parsed as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(pixelFont(QStringLiteral("Times New Roman"), 18));
    return label;
}

CaptionLabel *captionLabel(QWidget *parent, const char *name, const char16_t *caption, QPoint at)
{
    auto *label = new CaptionLabel(parent, QLatin1String(name), QString::fromUtf16(caption));
    // Caption width worked: 398 − 316 − 6 = 76 pixels, leaving 6 pixels before the value labels;
    // the category caption at x 22 gets the same width.
    label->setGeometry(at.x(), at.y(), kValueLeft - kTextLeft - 6, 26);
    // Keeps the caption's own family and forces only the 15-pixel size.
    label->setFont(pixelFont(label->font().family(), 15));
    return label;
}

} // namespace

KtszPage::KtszPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("ktsz"), QStringLiteral("Img10"), context), m_strip(context.speaker)
{
    captionLabel(this, "ktsz_lb", u"类别", {22, 17});
    m_categories = new QComboBox(this);
    m_categories->setObjectName(QStringLiteral("cmb_lb"));
    m_categories->setGeometry(96, 16, 160, 28);
    // The card list is never shown; refresh keeps it equal to the state's card names.
    m_cards = new QListWidget(this);
    m_cards->setObjectName(QStringLiteral("lst_js"));
    m_cards->hide();

    m_picture = new ImageBox(this, QStringLiteral("img_tp"));
    m_picture->setGeometry(kPicture);
    m_picture->setAlignment(Qt::AlignCenter);

    m_name = new ClickLabel(this, QStringLiteral("lbl_tpmc"));
    m_name->setGeometry(kTextLeft, 62, 200, 60);
    m_name->setFont(pixelFont(QStringLiteral("Ms song"), 40));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setCursor(Qt::PointingHandCursor);
    m_name->setMouseTracking(true);
    // Kept as a local because only its click is wired below.
    auto *speakerImage = new ImageBox(this, QStringLiteral("TntImage8"));
    speakerImage->setGeometry(528, 76, 32, 32);
    speakerImage->setPicture(Art(QStringLiteral("speaker"), speakerImage->size()));
    speakerImage->setStretch(true);
    speakerImage->setCursor(Qt::PointingHandCursor);

    captionLabel(this, "ktsz_xh", u"序号", {kTextLeft, 140});
    m_number = valueLabel(this, "lbl_js", 140);
    captionLabel(this, "ktsz_english", u"英语", {kTextLeft, 176});
    m_english = valueLabel(this, "lbl_english", 176);
    captionLabel(this, "ktsz_py", u"拼音", {kTextLeft, 212});
    m_pinyin = valueLabel(this, "lbl_pinyin", 212);

    m_pre = new SpeedButton(this, QStringLiteral("btn_ktsz_pre"), u"上一个"_qs);
    m_pre->setGeometry(kTextLeft, 260, 116, 30);
    m_next = new SpeedButton(this, QStringLiteral("btn_ktsz_next"), u"下一个"_qs);
    m_next->setGeometry(kTextLeft + 128, 260, 116, 30);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("sap_wk"));
    // Placed 2 pixels above and left of slot 1's thumbnail so the border surrounds it; refresh
    // only ever moves it sideways.
    m_frame->setGeometry(kFrameLefts[0], kStripTop - kFrameBorder, kThumbnail.width() + 2 * kFrameBorder,
                         kThumbnail.height() + 2 * kFrameBorder);
    m_frame->setStyleSheet(QStringLiteral("#sap_wk { border: 2px solid #d03a2c; background: transparent; }"));
    m_frame->hide();
    // Slots are numbered 1 to 8 and the arrays are 0-based, hence slot − 1 throughout.
    for (int slot = 1; slot <= CardPageState::kSlots; ++slot) {
        const int left = kFrameLefts[slot - 1] + kFrameBorder;
        auto *thumbnail = new ImageBox(this, QStringLiteral("img_small%1").arg(slot));
        thumbnail->setGeometry(QRect(QPoint(left, kStripTop), kThumbnail));
        thumbnail->setStretch(true);
        thumbnail->setCursor(Qt::PointingHandCursor);
        // The slot is captured by value so each thumbnail reports its own number.
        connect(thumbnail, &ImageBox::clicked, this, [this, slot] { img_smallClick(slot); });
        m_thumbnails[slot - 1] = thumbnail;
        auto *number = new QLabel(QString::number(slot), this);
        number->setObjectName(QStringLiteral("lbl_small%1").arg(slot));
        // The number sits 4 pixels below its thumbnail: 344 + 49 + 4 = 397.
        number->setGeometry(left, kStripTop + kThumbnail.height() + 4, kThumbnail.width(), 18);
        number->setAlignment(Qt::AlignCenter);
        m_slotNumbers[slot - 1] = number;
    }
    // Raised after the thumbnails are made so it draws over them; passing mouse events through
    // lets a click on the framed thumbnail still reach it.
    m_frame->raise();
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_smallPre = new SpeedButton(this, QStringLiteral("btn_small_pre"), u"<<"_qs);
    m_smallPre->setGeometry(12, kStripTop + 10, 36, 30);
    m_smallNext = new SpeedButton(this, QStringLiteral("btn_small_next"), u">>"_qs);
    // Right of slot 8's frame: 471 + 57 + 4 + 4 = 536.
    m_smallNext->setGeometry(kFrameLefts[7] + kThumbnail.width() + 2 * kFrameBorder + 4, kStripTop + 10, 36,
                             30);

    // Connected after the box exists but before any items are added; tablesLoaded and refresh
    // block it while they set the box, so only user changes and opened() reach the strip.
    connect(m_categories, &QComboBox::currentIndexChanged, this, &KtszPage::cmb_lbChange);
    connect(m_next, &QPushButton::clicked, this, &KtszPage::btn_ktsz_nextClick);
    connect(m_pre, &QPushButton::clicked, this, &KtszPage::btn_ktsz_preClick);
    connect(m_smallNext, &QPushButton::clicked, this, &KtszPage::btn_small_nextClick);
    connect(m_smallPre, &QPushButton::clicked, this, &KtszPage::btn_small_preClick);
    connect(speakerImage, &ImageBox::clicked, this, &KtszPage::TntImage8Click);
    connect(m_name, &ClickLabel::clicked, this, &KtszPage::lbl_tpmcClick);
    // The name label gives the module's hint, as the module's button does.
    connect(m_name, &ClickLabel::mouseMoved, this, &ModulePage::hintRequested);
    // Shows the strip's initial state before any table is loaded.
    refresh();
}

void KtszPage::opened()
{
    // Changing the position opens that category; on it already, the page stays as it is.
    if (m_categories->count() > 0)
        m_categories->setCurrentIndex(0);
}

void KtszPage::tablesLoaded()
{
    const QStringList categories = LoadLines(QStringLiteral("data\\picture\\card_list.txt"));
    {
        // Without the blocker, filling the box would run cmb_lbChange, which would set m_started
        // and stop showEvent from asking for the first card.
        const QSignalBlocker block(m_categories);
        m_categories->clear();
        m_categories->addItems(categories);
        // With no categories nothing is selected, so currentText and the seeded category are
        // empty.
        m_categories->setCurrentIndex(categories.isEmpty() ? -1 : 0);
    }
    // The first look shows fruit's cards whichever category the list starts with.
    CardPageState &s = m_strip.state();
    // Set on the state directly rather than through a strip method, so m_started stays false.
    s.category = m_categories->currentText();
    s.cards = LoadLines(QStringLiteral("data\\picture\\fruit\\fruit-list.txt"));
    refresh();
}

// Every handler shows what it left, even when it stopped on an error.
template <class Handler> void KtszPage::run(Handler &&handler)
{
    // Set before the handler, so a later first showing does not replace what this action chose.
    m_started = true;
    Guarded(handler);
    // Runs after Guarded returns, so the widgets match the state after every action.
    refresh();
}

void KtszPage::cmb_lbChange()
{
    // The strip gets the category's text, not its index.
    run([this] { m_strip.chooseCategory(m_categories->currentText()); });
}

void KtszPage::btn_ktsz_nextClick()
{
    run([this] { m_strip.nextCard(); });
}

void KtszPage::btn_ktsz_preClick()
{
    run([this] { m_strip.previousCard(); });
}

void KtszPage::img_smallClick(int slot)
{
    // slot is 1 to 8, as bound in the constructor's loop.
    run([this, slot] { m_strip.chooseThumbnail(slot); });
}

void KtszPage::btn_small_nextClick()
{
    run([this] { m_strip.stripForward(); });
}

void KtszPage::btn_small_preClick()
{
    run([this] { m_strip.stripBack(); });
}

void KtszPage::TntImage8Click()
{
    run([this] { m_strip.playCurrentCard(); });
}

// The name label does what the module's button does. Only this page shows the label, so the
// page and the level's arrow are already the module's: what is left is the click sound and
// the module's extra step.
void KtszPage::lbl_tpmcClick()
{
    // The sound is skipped when the context has no playClick set.
    if (context().playClick)
        context().playClick(QStringLiteral("data\\mp3\\sound2.wav"));
    opened();
}

void KtszPage::showEvent(QShowEvent *event)
{
    // The base class handles the event first; the strip is asked only on a first showing with no
    // earlier action.
    ModulePage::showEvent(event);
    if (!m_started)
        run([this] { m_strip.showFirstCard(); });
}

void KtszPage::refresh()
{
    const CardPageState &s = m_strip.state();
    // The list is rebuilt only when its names differ, not on every refresh.
    QStringList listed;
    for (int row = 0; row < m_cards->count(); ++row)
        listed.append(m_cards->item(row)->text());
    if (listed != s.cards) {
        m_cards->clear();
        m_cards->addItems(s.cards);
    }
    // A category that could not be opened leaves the box on the category still shown.
    if (m_categories->currentText() != s.category) {
        // findText gives −1 for a category not in the box, and the box is then left as it is.
        const int shown = m_categories->findText(s.category);
        if (shown >= 0) {
            // Blocked so this synchronising change does not re-enter cmb_lbChange and
            // chooseCategory.
            const QSignalBlocker block(m_categories);
            m_categories->setCurrentIndex(shown);
        }
    }
    m_picture->setPicture(QPixmap::fromImage(s.picture));
    m_name->setText(s.texts.name);
    // The number is shown as given, zero included.
    m_number->setText(QString::number(s.number));
    m_english->setText(s.texts.english);
    m_pinyin->setText(s.texts.pinyin);
    for (int slot = 1; slot <= CardPageState::kSlots; ++slot) {
        m_thumbnails[slot - 1]->setPicture(QPixmap::fromImage(s.thumbnails[slot - 1]));
        // Each slot shows the number the state computes for it, not the slot's position.
        m_slotNumbers[slot - 1]->setText(QString::number(s.slotNumber(slot)));
        // An empty slot after the last card keeps its number, greyed.
        m_slotNumbers[slot - 1]->setStyleSheet(s.thumbnailFiles[slot - 1].isEmpty() ? u"color: #b4b4b4;"_qs
                                                                                    : QString());
    }
    // frameSlot 0 hides the frame; 1 to 8 moves it to that slot's left edge, e.g. frameSlot 3 puts
    // it at x 171, keeping its y.
    m_frame->setVisible(s.frameSlot > 0);
    if (s.frameSlot > 0)
        m_frame->move(kFrameLefts[s.frameSlot - 1], m_frame->y());
    // Each button's enabled flag comes straight from the state.
    m_pre->setEnabled(s.preEnabled);
    m_next->setEnabled(s.nextEnabled);
    m_smallPre->setEnabled(s.smallPreEnabled);
    m_smallNext->setEnabled(s.smallNextEnabled);
}

} // namespace pelodar
