#include "modules/characters/pages/studywidgets.h"

#include "learningdata/programfolder.h"
#include "ui/art.h"
#include "ui/widgets.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pelodar {

QFont PinyinFont(int pixelSize)
{
    QFont font(Face(QStringLiteral("Times New Roman")));
    font.setPixelSize(pixelSize);
    return font;
}

namespace {

// Walking both lists draws thousands of characters, each the first time from another part of the
// installed 26 MB collection, whose pages then stay in the program's memory; the cut face is a
// few megabytes. Registered when a study page is first built, not at start-up.
QStringList songFamilies()
{
    static const QStringList families = [] {
        const QString installed = Face(QStringLiteral("Ms song"));
        const int id = QFontDatabase::addApplicationFont(ProgramFolder() + QStringLiteral("/fonts/song.otf"));
        const QStringList own = QFontDatabase::applicationFontFamilies(id);
        return own.isEmpty() ? QStringList{installed} : QStringList{own.first(), installed};
    }();
    return families;
}

} // namespace

QFont SongFont(int pixelSize)
{
    QFont font;
    font.setFamilies(songFamilies());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Hinting snaps large strokes to the pixel grid unevenly; the outlines look cleaner.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QLineEdit *ReadOnlyField(QWidget *parent, const char *name, QRect geometry, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setReadOnly(true);
    return edit;
}

QPlainTextEdit *ReadOnlyMemo(QWidget *parent, const char *name, QRect geometry)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setGeometry(geometry);
    memo->setReadOnly(true);
    return memo;
}

CaptionLabel *FieldCaption(QWidget *parent, const char *name, QRect geometry, const QString &text)
{
    auto *label = new CaptionLabel(parent, QLatin1String(name), text);
    label->setGeometry(geometry);
    return label;
}

CaptionGroupBox *OptionGroup(QWidget *parent, const char *name, const QString &title, QRect geometry)
{
    auto *box = new CaptionGroupBox(parent, QLatin1String(name), title);
    box->setGeometry(geometry);
    return box;
}

} // namespace pelodar
