/*
 * Implements the five captioned widget kinds, a label that reports clicks and pointer moves, a
 * label that shrinks its font to fit, a picture box and a panel that reports moves, plus the
 * helpers the language loader uses to recognise and set captions. Constructors name a widget only
 * when given a non-empty name, so unnamed widgets keep an empty name and the loader skips them.
 * IsCaptionedKind and SetCaption test the same five classes, so an object passes one exactly when
 * it passes the other; CaptionOf reads any button, label or group box.
 */
#include "ui/widgets.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace pelodar {
namespace {
void name(QWidget *w, const QString &n)
{
    if (!n.isEmpty())
        w->setObjectName(n);
}
} // namespace

SpeedButton::SpeedButton(QWidget *parent, const QString &n, const QString &caption)
    : QPushButton(caption, parent)
{
    name(this, n);
    setFlat(false);
    setCursor(Qt::PointingHandCursor);
    // A click on the button does not take keyboard focus from another control.
    setFocusPolicy(Qt::NoFocus);
}

ClickLabel::ClickLabel(QWidget *parent, const QString &n) : QLabel(parent) { name(this, n); }

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a click, but every press is still reported with its button.
    m_pressed = event->button() == Qt::LeftButton;
    emit pressed(event->button());
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs the left press recorded above and a left release inside the label; pressing,
    // then releasing outside gives none.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved();
    event->accept();
}

void ClickLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    emit pointerLeft();
}

CaptionLabel::CaptionLabel(QWidget *parent, const QString &n, const QString &caption) : ClickLabel(parent, n)
{
    // Captions come from language files: never interpret them as markup.
    setTextFormat(Qt::PlainText);
    setText(caption);
}

CaptionCheckBox::CaptionCheckBox(QWidget *parent, const QString &n, const QString &caption)
    : QCheckBox(caption, parent)
{
    name(this, n);
}

CaptionRadioButton::CaptionRadioButton(QWidget *parent, const QString &n, const QString &caption)
    : QRadioButton(caption, parent)
{
    name(this, n);
}

CaptionGroupBox::CaptionGroupBox(QWidget *parent, const QString &n, const QString &caption)
    : QGroupBox(caption, parent)
{
    name(this, n);
}

FittedLabel::FittedLabel(QWidget *parent, const QString &n) : ClickLabel(parent, n)
{
    // The label paints its own text in paintEvent, so QLabel's drawing is never used.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

QFont FittedLabel::fittedFont() const
{
    constexpr int kSmallest = 6;
    const QFont own = this->font();
    // Only the width loses kSideMargin on each side; the full height stays available.
    const QRect room = contentsRect().adjusted(kSideMargin, 0, -kSideMargin, 0);
    const QString shown = text();
    const auto fits = [&](const QFont &font) {
        const QFontMetrics metrics(font);
        return metrics.height() <= room.height() && metrics.horizontalAdvance(shown) <= room.width();
    };
    if (fits(own))
        return own;
    // QFontInfo gives the pixel size actually resolved, even for a font set in points.
    const int full = QFontInfo(own).pixelSize();
    // A font at six pixels or below comes back unchanged even though it does not fit.
    if (full <= kSmallest)
        return own;
    const auto at = [&own](int size) {
        QFont font = own;
        font.setPixelSize(size);
        return font;
    };
    // Every size tried loads a font engine, so start near the answer (text grows about in
    // proportion to the size) instead of one pixel at a time from the top; then the largest
    // smaller size that fits, or the smallest there is.
    const QFontMetrics metrics(own);
    const double scale = std::min(double(room.width()) / std::max(1, metrics.horizontalAdvance(shown)),
                                  double(room.height()) / std::max(1, metrics.height()));
    // For a 20-pixel font whose text is 300 wide in a 150-wide room with height to spare, the
    // scale is 0.5 and the search starts at 10, kept between 6 and 19; the loops below then climb
    // while the next size fits and fall while this one does not.
    int size = std::clamp(int(full * scale), kSmallest, full - 1);
    while (size < full - 1 && fits(at(size + 1)))
        ++size;
    // Stops at six pixels whether or not that fits.
    while (size > kSmallest && !fits(at(size)))
        --size;
    return at(size);
}

QPointF FittedLabel::textOrigin() const
{
    const QRectF room = contentsRect();
    const QFontMetricsF full(font()), fitted(fittedFont());
    // On the baseline the label's own font would have, so that a text set smaller stays in line
    // with its neighbours; lower or higher only as far as the room needs.
    const qreal wanted = room.top() + (room.height() - full.height()) / 2 + full.ascent();
    // The fitted text's ascent may not rise above the room's top nor its descent fall below the
    // bottom; when both cannot hold, the bottom wins. For a room from 0 to 20 and a 30-high font
    // of ascent 24, wanted is 19; a fitted font of ascent 12 and descent 3 gives max(19, 12) = 19,
    // then min(19, 17) = 17.
    const qreal baseline =
        std::min(std::max(wanted, room.top() + fitted.ascent()), room.bottom() - fitted.descent());
    const qreal width = fitted.horizontalAdvance(text());
    // Left and right are swapped for a right-to-left layout, so the test below sees the side
    // actually used.
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment());
    const qreal left = horizontal & Qt::AlignHCenter ? room.left() + (room.width() - width) / 2
                       : horizontal & Qt::AlignRight ? room.right() - width
                                                     : room.left();
    return {left, baseline};
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The fitted font is worked out on each paint, and again inside textOrigin.
    painter.setFont(fittedFont());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textOrigin(), text());
}

ImageBox::ImageBox(QWidget *parent, const QString &n) : ClickLabel(parent, n)
{
    // The picture is anchored at the top-left instead of QLabel's default vertical centre.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without tracking, Qt reports moves only while a button is held, so mouseMoved would not fire
    // on hover.
    setMouseTracking(true);
}

Panel::Panel(QWidget *parent, const QString &n) : QWidget(parent)
{
    name(this, n);
    // Tracking lets the panel report moves with no button held.
    setMouseTracking(true);
}

void Panel::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    emit mouseMoved();
}

bool IsCaptionedKind(const QObject *o)
{
    return qobject_cast<const SpeedButton *>(o) || qobject_cast<const CaptionLabel *>(o) ||
           qobject_cast<const CaptionCheckBox *>(o) || qobject_cast<const CaptionRadioButton *>(o) ||
           qobject_cast<const CaptionGroupBox *>(o);
}

bool SetCaption(QObject *o, const QString &caption)
{
    if (auto *b = qobject_cast<SpeedButton *>(o))
        b->setText(caption);
    else if (auto *l = qobject_cast<CaptionLabel *>(o))
        l->setText(caption);
    else if (auto *c = qobject_cast<CaptionCheckBox *>(o))
        c->setText(caption);
    else if (auto *r = qobject_cast<CaptionRadioButton *>(o))
        r->setText(caption);
    else if (auto *g = qobject_cast<CaptionGroupBox *>(o))
        g->setTitle(caption);
    else
        return false;
    return true;
}

QString CaptionOf(const QObject *o)
{
    // This reaches further than the five captioned kinds: any button, any label and any group box
    // give their text, other objects an empty string.
    if (auto *b = qobject_cast<const QAbstractButton *>(o))
        return b->text();
    if (auto *l = qobject_cast<const QLabel *>(o))
        return l->text();
    if (auto *g = qobject_cast<const QGroupBox *>(o))
        return g->title();
    return {};
}

} // namespace pelodar
