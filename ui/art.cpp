/*
 * Sets up the program's look. It registers compiled-in artwork and unpacks pictures stored as a
 * 16-byte header plus LZ4-compressed pixels, maps two requested font names to installed families,
 * loads the bundled font, and installs a proxy style that draws scroll bars itself. ArtImage finds
 * a resource under :/art/ by name and passes it to UnpackPicture, and Art turns the result into a
 * pixmap, transparent at a fallback size when none is found. InitArtwork registers the resources
 * ArtImage reads, and InstallLook sets the QApplication's font and style.
 */
#include "ui/art.h"

#include "learningdata/programfolder.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QResource>
#include <QScrollBar>
#include <QStringList>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QtEndian>

#include <algorithm>
#include <lz4.h>

// Q_INIT_RESOURCE declares the registration function in the enclosing namespace, so it must be
// expanded outside namespace pelodar.
static void registerArtworkResources() { Q_INIT_RESOURCE(artwork); }

namespace pelodar {

void InitArtwork() { registerArtworkResources(); }

namespace {

// The platform style draws a light thumb on a grey track, which reads as inverted beside the
// pages' light lists: a thin bar with a dark rounded thumb on a warm track instead, without arrow
// buttons (the track and the wheel do their work). Drawn here rather than by a style sheet, whose
// style costs every scroll bar milliseconds when it is made.
class ScrollBarLook : public QProxyStyle {
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QScrollBar *>(widget))
            widget->setAttribute(Qt::WA_Hover); // the thumb darkens under the pointer
    }

    // The minimum slider length includes the margins drawn around the thumb, so the painted thumb
    // keeps kThumbMin pixels.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_ScrollBarExtent)
            return kExtent;
        if (metric == PM_ScrollBarSliderMin)
            return kThumbMin + 2 * kThumbMarginAlong;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QRect all = bar->rect;
        const bool vertical = bar->orientation == Qt::Vertical;
        const int length = vertical ? all.height() : all.width();
        int thumb = length;
        // The thumb length is the visible share of the content. For length 200, a range of 0 to
        // 300 and pageStep 100 it is 200*100/400 = 50. It is clamped to at least 32 (28 plus both
        // margins) unless the bar is shorter, and to at most the whole bar; with nothing to scroll
        // it fills the bar.
        if (bar->maximum > bar->minimum) {
            const qint64 range = qint64(bar->maximum) - bar->minimum + bar->pageStep;
            thumb = int(qint64(length) * bar->pageStep / std::max<qint64>(range, 1));
            thumb = std::clamp(thumb, std::min(length, kThumbMin + 2 * kThumbMarginAlong), length);
        }
        // The offset maps sliderPosition onto the free track length, reversed when upsideDown is
        // set.
        const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                  length - thumb, bar->upsideDown);
        const auto along = [&](int from, int size) {
            return vertical ? QRect(all.left(), all.top() + from, all.width(), size)
                            : QRect(all.left() + from, all.top(), size, all.height());
        };
        // The page areas are the track before and after the thumb, so a click on either side
        // pages. Arrow controls get an empty rect, leaving them nothing to hit.
        switch (sub) {
        case SC_ScrollBarSlider: return along(start, thumb);
        case SC_ScrollBarSubPage: return along(0, start);
        case SC_ScrollBarAddPage: return along(start + thumb, length - start - thumb);
        case SC_ScrollBarGroove: return all;
        default: // no arrow buttons
            return {};
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        painter->fillRect(bar->rect, QColor(0xef, 0xe9, 0xd8));
        // The track is painted even when there is nothing to scroll; only the thumb is skipped
        // then.
        if (bar->maximum <= bar->minimum)
            return;
        const bool vertical = bar->orientation == Qt::Vertical;
        // Insets the slider rect by 2 px along the bar and 3 px across it, so the thumb sits
        // inside the track.
        const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget)
                                .adjusted(vertical ? kThumbMarginAcross : kThumbMarginAlong,
                                          vertical ? kThumbMarginAlong : kThumbMarginAcross,
                                          vertical ? -kThumbMarginAcross : -kThumbMarginAlong,
                                          vertical ? -kThumbMarginAlong : -kThumbMarginAcross);
        const bool onThumb = bar->activeSubControls & SC_ScrollBarSlider;
        // The thumb darkens only when the pointer is over it or presses it, not elsewhere on the
        // bar.
        const bool dark = onThumb && (bar->state & (State_MouseOver | State_Sunken));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(dark ? QColor(0x7d, 0x6e, 0x46) : QColor(0xa0, 0x8f, 0x62));
        painter->drawRoundedRect(thumb, 4, 4);
        painter->restore();
    }

private:
    static constexpr int kExtent = 13;
    static constexpr int kThumbMin = 28;
    static constexpr int kThumbMarginAlong = 2;
    static constexpr int kThumbMarginAcross = 3;
};

} // namespace

QImage UnpackPicture(QByteArrayView packed)
{
    // Header layout: the tag "PXL1", then width, height and QImage format as little-endian 32-bit
    // values at offsets 4, 8 and 12; the LZ4 data follows.
    constexpr qsizetype kHeader = 16;
    constexpr quint32 kLargest = 8192;
    if (packed.size() <= kHeader || !packed.startsWith("PXL1"))
        return {};
    const quint32 width = qFromLittleEndian<quint32>(packed.data() + 4);
    const quint32 height = qFromLittleEndian<quint32>(packed.data() + 8);
    const quint32 format = qFromLittleEndian<quint32>(packed.data() + 12);
    // Zero or above-8192 sizes and any format but RGB32 or premultiplied ARGB32 are refused before
    // allocating, which bounds the buffer size.
    if (width == 0 || height == 0 || width > kLargest || height > kLargest ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied))
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), static_cast<QImage::Format>(format));
    if (image.isNull())
        return {};
    const auto rawSize = static_cast<int>(image.sizeInBytes());
    // The destination is the image's whole buffer, padding included, and LZ4_decompress_safe
    // writes no more than rawSize bytes. It returns a negative value on corrupt input, so only an
    // exact fill gives an image and anything else an empty one.
    const int unpacked = LZ4_decompress_safe(packed.data() + kHeader, reinterpret_cast<char *>(image.bits()),
                                             static_cast<int>(packed.size() - kHeader), rawSize);
    return unpacked == rawSize ? image : QImage();
}

QImage ArtImage(const QString &name)
{
    // Looks up :/art/<name>.pxl; uncompressedData undoes any compression the resource system
    // added, leaving the packed picture.
    const QResource resource(QStringLiteral(":/art/") + name + QStringLiteral(".pxl"));
    return resource.isValid() ? UnpackPicture(resource.uncompressedData()) : QImage();
}

QPixmap Art(const QString &name, QSize fallbackSize)
{
    QPixmap pixmap = QPixmap::fromImage(ArtImage(name));
    // A missing picture becomes a transparent pixmap of the fallback size so layouts keep their
    // space; with no valid fallback size the pixmap stays null.
    if (pixmap.isNull() && fallbackSize.isValid()) {
        pixmap = QPixmap(fallbackSize);
        pixmap.fill(Qt::transparent);
    }
    return pixmap;
}

QString Face(const QString &windowsName)
{
    struct Installed {
        QString song, roman;
    };
    // Families are looked up once, on the first call, and kept. Each list yields its first
    // installed candidate, or its first entry when none is installed, so there is always a name to
    // ask for.
    static const Installed installed = [] {
        const QStringList families = QFontDatabase::families();
        const auto first = [&families](std::initializer_list<QString> candidates) {
            for (const QString &candidate : candidates)
                if (families.contains(candidate, Qt::CaseInsensitive))
                    return candidate;
            return *candidates.begin();
        };
        return Installed{first({u"Noto Serif CJK SC"_qs, u"Noto Serif CJK"_qs, u"Noto Sans CJK SC"_qs}),
                         // Latin serif faces with every tone-marked vowel, capitals included.
                         first({u"Noto Serif"_qs, u"Liberation Serif"_qs, u"DejaVu Serif"_qs})};
    }();
    // Only these two names are mapped; any other name is returned unchanged.
    if (windowsName.compare(u"MS Song", Qt::CaseInsensitive) == 0)
        return installed.song;
    if (windowsName.compare(u"Times New Roman", Qt::CaseInsensitive) == 0)
        return installed.roman;
    return windowsName;
}

namespace {
QString &programSongFace()
{
    // Holds the family loaded by InstallProgramFaces; it stays empty before that call or when the
    // font does not load, since the family list is then empty.
    static QString face;
    return face;
}
} // namespace

void InstallProgramFaces()
{
    const int id = QFontDatabase::addApplicationFont(ProgramFolder() + QStringLiteral("/fonts/song.otf"));
    programSongFace() = QFontDatabase::applicationFontFamilies(id).value(0);
}

QString ProgramSongFace() { return programSongFace(); }

void LimitGlyphPictures()
{
    // A value already in the environment wins; otherwise the limit is set to 48.
    if (!qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE"))
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", "48");
}

void InstallLook()
{
    QFont ui(QStringLiteral("Noto Sans CJK SC"));
    ui.setPointSize(10);
    QApplication::setFont(ui);
    // The check keeps a second call from wrapping the style again. The proxy wraps a fresh
    // instance of the current style, made by name, and QApplication takes ownership of the new
    // style.
    if (!dynamic_cast<ScrollBarLook *>(QApplication::style()))
        QApplication::setStyle(new ScrollBarLook(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace pelodar
