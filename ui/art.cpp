#include "ui/art.h"

#include <QApplication>
#include <QFont>

// Q_INIT_RESOURCE declares the registration function in the enclosing namespace, so it must be
// expanded outside namespace pelodar.
static void registerArtworkResources() { Q_INIT_RESOURCE(artwork); }

namespace pelodar {

void InitArtwork() { registerArtworkResources(); }

QPixmap Art(const QString &name, QSize fallbackSize)
{
    QPixmap pixmap(QStringLiteral(":/art/") + name + QStringLiteral(".png"));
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
    // The platform style draws a light thumb on a grey track, which reads as inverted beside
    // the pages' light lists. Without arrow buttons: the track and the wheel do their work.
    qApp->setStyleSheet(QStringLiteral(
        "QScrollBar { background: #efe9d8; border: none; margin: 0; }"
        "QScrollBar:vertical { width: 13px; }"
        "QScrollBar:horizontal { height: 13px; }"
        "QScrollBar::handle { background: #a08f62; border-radius: 4px; }"
        "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #7d6e46; }"
        "QScrollBar::handle:vertical { min-height: 28px; margin: 2px 3px; }"
        "QScrollBar::handle:horizontal { min-width: 28px; margin: 3px 2px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
}

} // namespace pelodar
