/*
 * Builds the writing page: on the left a lesson box, its character list and an animation player;
 * on the right a drawing pad with pen size and colour, clear and save. WritingPad only paints the
 * DrawingPad's image and turns mouse events into signals; the page hands them to m_pad and
 * repaints what the pad reports changed. Changing the lesson reloads the lesson lines and its
 * characters, choosing a character sets the player's movie, and the tools set the pen or write the
 * bitmap. Every handler is connected only after all the controls exist.
 */
#include "modules/characters/pages/xxhzpage.h"

#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "modules/characters/core/writinglessons.h"
#include "modules/characters/pages/swfview.h"
#include "seams/seams.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QSpinBox>

namespace pelodar {

// The pad shows the bitmap unscaled and reports the mouse in its pixels. Qt keeps sending a
// widget the mouse while a button that went down on it is held, so a stroke ends also when
// the button comes up outside.
class WritingPad : public QWidget {
    Q_OBJECT
public:
    // Keeps a reference to the page's pad; it reads the image on every paint and never changes it.
    WritingPad(QWidget *parent, const DrawingPad &pad) : QWidget(parent), m_pad(pad)
    {
        setObjectName(QStringLiteral("image_sx"));
        setCursor(Qt::CrossCursor);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

signals:
    void mouseDown(QPoint at);
    void mouseMoved(QPoint at);
    void mouseUp();

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_pad.image());
    }
    // Widget coordinates equal the bitmap's pixels because the image is drawn unscaled at 0, 0.
    void mousePressEvent(QMouseEvent *event) override { emit mouseDown(event->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent *event) override { emit mouseMoved(event->position().toPoint()); }
    // Release carries no point; the stroke ends wherever the last move left it.
    void mouseReleaseEvent(QMouseEvent *) override { emit mouseUp(); }

private:
    const DrawingPad &m_pad;
};

namespace {

constexpr int kLeft = 8;
constexpr int kRight = 297;
constexpr QRect kLessonBox{kLeft + 60, 34, 160, 26};
// Three rows of ten, with room left for the scroll bar that Qt reserves in a wrapping list.
constexpr int kRowHeight = 28;
// Height for three rows plus the scroll bar: 3 × 28 + 22 = 106.
constexpr QRect kCharacterList{kLeft, 64, 281, 3 * kRowHeight + 22};
constexpr QRect kFlash{kLeft, 180, 281, 277};
// The pad's widget is exactly the pad's square, kSide by kSide, at the right column's edge.
constexpr QRect kPadRect{kRight, 34, DrawingPad::kSide, DrawingPad::kSide};
constexpr int kToolsTop = 326;

struct NamedColor {
    const char *name;
    QRgb rgb;
};

// The colour list's standard and extended colours, in its order.
constexpr NamedColor kColors[] = {
    {"Black", 0x000000},       {"Maroon", 0x800000},   {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},        {"Purple", 0x800080},   {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xc0c0c0},      {"Red", 0xff0000},      {"Lime", 0x00ff00},  {"Yellow", 0xffff00},
    {"Blue", 0x0000ff},        {"Fuchsia", 0xff00ff},  {"Aqua", 0x00ffff},  {"White", 0xffffff},
    {"Money Green", 0xc0dcc0}, {"Sky Blue", 0xa6caf0}, {"Cream", 0xfffbf0}, {"Medium Gray", 0xa4a0a0},
};

struct SystemColor {
    const char *name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colours, taken from the desktop's palette when the list is built.
constexpr SystemColor kSystemColors[] = {
    {"Scroll Bar", QPalette::Active, QPalette::Button},
    {"Background", QPalette::Active, QPalette::Window},
    {"Active Caption", QPalette::Active, QPalette::Highlight},
    {"Inactive Caption", QPalette::Inactive, QPalette::Highlight},
    {"Menu", QPalette::Active, QPalette::Window},
    {"Window", QPalette::Active, QPalette::Base},
    {"Window Frame", QPalette::Active, QPalette::Shadow},
    {"Menu Text", QPalette::Active, QPalette::WindowText},
    {"Window Text", QPalette::Active, QPalette::Text},
    {"Caption Text", QPalette::Active, QPalette::HighlightedText},
    {"Active Border", QPalette::Active, QPalette::Mid},
    {"Inactive Border", QPalette::Inactive, QPalette::Mid},
    {"App Workspace", QPalette::Active, QPalette::Dark},
    {"Highlight", QPalette::Active, QPalette::Highlight},
    {"Highlight Text", QPalette::Active, QPalette::HighlightedText},
    {"Button Face", QPalette::Active, QPalette::Button},
    {"Button Shadow", QPalette::Active, QPalette::Dark},
    {"Gray Text", QPalette::Disabled, QPalette::Text},
    {"Button Text", QPalette::Active, QPalette::ButtonText},
    {"Inactive Caption Text", QPalette::Inactive, QPalette::HighlightedText},
    {"Button Highlight", QPalette::Active, QPalette::Light},
    {"3D Dark Shadow", QPalette::Active, QPalette::Shadow},
    {"3D Light", QPalette::Active, QPalette::Midlight},
    {"Info Text", QPalette::Active, QPalette::ToolTipText},
    {"Info Background", QPalette::Active, QPalette::ToolTipBase},
};

QIcon swatch(const QColor &color)
{
    // A 16×12 swatch; drawRect(0, 0, 15, 11) with a 1-pixel pen outlines exactly its border.
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

QComboBox *colorBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("ColorBox1"));
    for (const NamedColor &c : kColors)
        box->addItem(swatch(QColor(c.rgb)), QLatin1String(c.name), QColor(c.rgb));
    // The palette is read once here, so later desktop palette changes do not reach the list.
    const QPalette palette = QGuiApplication::palette();
    for (const SystemColor &c : kSystemColors) {
        const QColor color = palette.color(c.group, c.role);
        box->addItem(swatch(color), QLatin1String(c.name), color);
    }
    // Index 0 is Black.
    box->setCurrentIndex(0);
    return box;
}

CaptionLabel *heading(QWidget *parent, const char *name, const char16_t *caption, int left)
{
    auto *label = new CaptionLabel(parent, QLatin1String(name), QString::fromUtf16(caption));
    // Headings sit at y 6, bold at 17 pixels, at the column's left edge.
    label->setGeometry(left, 6, 200, 24);
    QFont font = label->font();
    font.setPixelSize(17);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

XxhzPage::XxhzPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("xxhz"), QStringLiteral("img5"), context)
{
    heading(this, "lbl_ys", u"书写演示", kLeft);
    m_lessons = new QComboBox(this);
    m_lessons->setObjectName(QStringLiteral("TntComboBox1"));
    m_lessons->setGeometry(kLessonBox);
    // Lesson n is at index n − 1, the 0-based index passed to LessonUnits and AnimationPath.
    for (int i = 1; i <= kWritingLessonCount; ++i)
        m_lessons->addItem(QStringLiteral("Lesson %1").arg(i));

    m_characters = new QListWidget(this);
    m_characters->setObjectName(QStringLiteral("TntListBox4"));
    m_characters->setGeometry(kCharacterList);
    // Ten columns across the width, filled from the top of each column down.
    m_characters->setFlow(QListView::TopToBottom);
    m_characters->setWrapping(true);
    m_characters->setResizeMode(QListView::Adjust);
    // Column width (281 − 4) / 10 = 27 pixels.
    m_characters->setGridSize(QSize((kCharacterList.width() - 4) / 10, kRowHeight));
    m_characters->setUniformItemSizes(true);
    m_characters->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont listFont = m_characters->font();
    listFont.setPixelSize(20);
    m_characters->setFont(listFont);
    m_characters->setStyleSheet(
        QStringLiteral("QListWidget { background: #fffdf4; border: 1px solid #c9b98a; }"
                       "QListWidget::item:selected { background: #2f6fb0; color: white; }"));
    // The list holds these characters until a lesson change replaces them.
    for (QChar c : u"一二三四五六七八九十百千万个上中下左右前后东西南北金木水"_qs)
        m_characters->addItem(QString(c));

    m_lines = new QListWidget(this);
    m_lines->setObjectName(QStringLiteral("TntListBox11"));
    // Hidden; holds the lesson file's lines for the page.
    m_lines->hide();

    // Thin frames show where the player and the pad end on the page's light background.
    for (const QRect &area : {kFlash, kPadRect}) {
        auto *frame = new QFrame(this);
        // Made before the player and pad so they stack above it, leaving a 1-pixel border showing
        // around each.
        frame->setGeometry(area.adjusted(-1, -1, 1, 1));
        frame->setStyleSheet(QStringLiteral("background: #c9b98a;"));
    }
    m_flash = new SwfView(this, QStringLiteral("ShockwaveFlash1"));
    m_flash->setGeometry(kFlash);

    heading(this, "lbl_lx", u"书写练习", kRight);
    m_padView = new WritingPad(this, m_pad);
    m_padView->setGeometry(kPadRect);

    auto *sizeCaption = new CaptionLabel(this, QStringLiteral("label_xxhz1"), u"大小"_qs);
    sizeCaption->setGeometry(kRight, kToolsTop, 48, 26);
    m_width = new QSpinBox(this);
    m_width->setObjectName(QStringLiteral("SpinEdit1"));
    m_width->setGeometry(kRight + 50, kToolsTop, 60, 26);
    // Pen width runs from 1 to 20.
    m_width->setRange(1, 20);
    m_width->setValue(DrawingPad::kOpeningWidth);
    auto *colorCaption = new CaptionLabel(this, QStringLiteral("label_xxhz2"), u"颜色"_qs);
    colorCaption->setGeometry(kRight, kToolsTop + 36, 48, 26);
    m_colors = colorBox(this);
    m_colors->setGeometry(kRight + 50, kToolsTop + 36, 160, 26);

    auto *clear = new SpeedButton(this, QStringLiteral("button_xxhz1"), u"清除"_qs);
    clear->setGeometry(kRight, kToolsTop + 80, 100, 30);
    auto *save = new SpeedButton(this, QStringLiteral("button_xxhz2"), u"保存"_qs);
    save->setGeometry(kRight + 112, kToolsTop + 80, 100, 30);

    // The lesson change and save run inside Guarded; the other handlers are connected directly.
    connect(m_lessons, &QComboBox::currentIndexChanged, this,
            [this] { Guarded([this] { TntComboBox1Change(); }); });
    connect(m_characters, &QListWidget::currentRowChanged, this, &XxhzPage::TntListBox4Click);
    // Both signals lead to the same handler, so clicking the already-current character plays it
    // again.
    connect(m_characters, &QListWidget::itemClicked, this, &XxhzPage::TntListBox4Click);
    connect(m_padView, &WritingPad::mouseDown, this, &XxhzPage::image_sxMouseDown);
    connect(m_padView, &WritingPad::mouseMoved, this, &XxhzPage::image_sxMouseMove);
    connect(m_padView, &WritingPad::mouseUp, this, &XxhzPage::image_sxMouseUp);
    connect(m_width, &QSpinBox::valueChanged, this, &XxhzPage::SpinEdit1Change);
    connect(m_colors, &QComboBox::currentIndexChanged, this, &XxhzPage::ColorBox1Change);
    connect(clear, &QPushButton::clicked, this, &XxhzPage::button_xxhz1Click);
    connect(save, &QPushButton::clicked, this, [this] { Guarded([this] { button_xxhz2Click(); }); });
}

void XxhzPage::opened()
{
    // The controls keep what they show; the pen does not.
    m_pad.resetPen();
    // Each opening restarts the opening animation.
    m_flash->setMovie(OpeningAnimationPath());
}

void XxhzPage::TntComboBox1Change()
{
    m_characters->clear();
    m_lines->clear();
    // The lesson file is read again on every change.
    const QStringList lines = ReadWritingLessons();
    m_lines->addItems(lines);
    m_characters->addItems(LessonUnits(lines, m_lessons->currentIndex()));
}

void XxhzPage::TntListBox4Click()
{
    const QListWidgetItem *item = m_characters->currentItem();
    // No current item after the list was cleared or when it is empty: nothing changes.
    if (!item)
        return;
    m_flash->setMovie(AnimationPath(context().tables.soundSyllable, item->text(), m_lessons->currentIndex()));
}

void XxhzPage::image_sxMouseDown(QPoint at) { m_pad.press(at); }

void XxhzPage::image_sxMouseMove(QPoint at)
{
    const QRect touched = m_pad.move(at);
    // Only the changed rectangle is repainted; an empty one repaints nothing.
    if (!touched.isEmpty())
        m_padView->update(touched);
}

void XxhzPage::image_sxMouseUp() { m_pad.release(); }

void XxhzPage::SpinEdit1Change() { m_pad.setPenWidth(m_width->value()); }

void XxhzPage::ColorBox1Change() { m_pad.setPenColor(m_colors->currentData().value<QColor>()); }

void XxhzPage::button_xxhz1Click()
{
    m_pad.clear();
    // After a clear the whole pad is repainted.
    m_padView->update();
}

void XxhzPage::button_xxhz2Click()
{
    // The dialog keeps these settings for its next use, by this page or another. A system-wide
    // installation's folder is not the user's to write: drawings start in their own folder.
    const QString folder = ProgramFolderWritable() ? QStringLiteral("./") : UserDataFolder();
    // Stored in the context before the dialog opens, so the dialog starts from these settings.
    context().saveDialog1 = {folder, QStringLiteral("*.bmp")};
    const QString name = FileDialogs().saveFileName(context().saveDialog1);
    // An empty name means the dialog was cancelled; nothing is written.
    if (name.isEmpty())
        return;
    // The extension is appended to the name the dialog returns.
    m_pad.saveBitmap(name + QStringLiteral(".bmp"));
}

} // namespace pelodar

#include "xxhzpage.moc"
