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

void InstallFonts()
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
}

} // namespace pelodar
