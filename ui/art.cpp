#include "ui/art.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QProxyStyle>
#include <QResource>
#include <QScrollBar>
#include <QStyleFactory>
#include <QtEndian>

#include <lz4.h>

// Q_INIT_RESOURCE declares the registration function in the enclosing namespace, so it must be
// expanded outside namespace pelodar.
static void registerArtworkResources() { Q_INIT_RESOURCE(artwork); }

namespace pelodar {

void InitArtwork() { registerArtworkResources(); }

namespace {

// The platform style draws a light thumb on a grey track, which reads as inverted beside the
// pages' light lists. Without arrow buttons: the track and the wheel do their work.
QString scrollBarSheet()
{
    return QStringLiteral(
        "QScrollBar { background: #efe9d8; border: none; margin: 0; }"
        "QScrollBar:vertical { width: 13px; }"
        "QScrollBar:horizontal { height: 13px; }"
        "QScrollBar::handle { background: #a08f62; border-radius: 4px; }"
        "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #7d6e46; }"
        "QScrollBar::handle:vertical { min-height: 28px; margin: 2px 3px; }"
        "QScrollBar::handle:horizontal { min-width: 28px; margin: 3px 2px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
}

// Gives the sheet to each scroll bar as it is polished: on the whole application it would put
// every widget of every page through the style-sheet style, which costs the start-up.
class ScrollBarLook : public QProxyStyle {
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;

    void polish(QWidget *widget) override
    {
        if (qobject_cast<QScrollBar *>(widget) && widget->styleSheet().isEmpty()) {
            // The sheet's style polishes the scroll bar again, through this one.
            widget->setStyleSheet(scrollBarSheet());
            return;
        }
        QProxyStyle::polish(widget);
    }
};

} // namespace

QImage UnpackPicture(QByteArrayView packed)
{
    constexpr qsizetype kHeader = 16;
    constexpr quint32 kLargest = 8192;
    if (packed.size() <= kHeader || !packed.startsWith("PXL1"))
        return {};
    const quint32 width = qFromLittleEndian<quint32>(packed.data() + 4);
    const quint32 height = qFromLittleEndian<quint32>(packed.data() + 8);
    const quint32 format = qFromLittleEndian<quint32>(packed.data() + 12);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied))
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), static_cast<QImage::Format>(format));
    if (image.isNull())
        return {};
    const auto rawSize = static_cast<int>(image.sizeInBytes());
    const int unpacked = LZ4_decompress_safe(packed.data() + kHeader, reinterpret_cast<char *>(image.bits()),
                                             static_cast<int>(packed.size() - kHeader), rawSize);
    return unpacked == rawSize ? image : QImage();
}

QImage ArtImage(const QString &name)
{
    const QResource resource(QStringLiteral(":/art/") + name + QStringLiteral(".pxl"));
    return resource.isValid() ? UnpackPicture(resource.uncompressedData()) : QImage();
}

QPixmap Art(const QString &name, QSize fallbackSize)
{
    QPixmap pixmap = QPixmap::fromImage(ArtImage(name));
    if (pixmap.isNull() && fallbackSize.isValid()) {
        pixmap = QPixmap(fallbackSize);
        pixmap.fill(Qt::transparent);
    }
    return pixmap;
}

void InstallLook()
{
    const QStringList song{u"Noto Serif CJK SC"_qs, u"Noto Serif CJK"_qs, u"Noto Sans CJK SC"_qs};
    for (const char *name : {"MS Song", "Ms song", "Ms Song"})
        QFont::insertSubstitutions(QLatin1String(name), song);
    // Latin serif faces with every tone-marked vowel, capitals included.
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {u"Noto Serif"_qs, u"Liberation Serif"_qs, u"DejaVu Serif"_qs});
    QFont ui(QStringLiteral("Noto Sans CJK SC"));
    ui.setPointSize(10);
    QApplication::setFont(ui);
    if (!dynamic_cast<ScrollBarLook *>(QApplication::style()))
        QApplication::setStyle(new ScrollBarLook(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace pelodar
