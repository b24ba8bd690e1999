/*
 * Small factories for the fonts and read-only controls the study pages share: each control gets
 * its form name as object name, a fixed geometry and the given parent as owner.
 */
#include "modules/characters/pages/studywidgets.h"

#include "ui/art.h"
#include "ui/widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace pelodar {

QFont PinyinFont(int pixelSize)
{
    // The family goes through Face and is set in pixels, not points.
    QFont font(Face(QStringLiteral("Times New Roman")));
    font.setPixelSize(pixelSize);
    return font;
}

QFont SongFont(int pixelSize)
{
    QFont font;
    // The program's own cut of the face first; the installed face for any other character.
    const QString installed = Face(QStringLiteral("Ms song"));
    const QString own = ProgramSongFace();
    // With an empty ProgramSongFace the list is just the installed face; otherwise Qt looks in the
    // program's cut first and falls back for missing characters.
    font.setFamilies(own.isEmpty() ? QStringList{installed} : QStringList{own, installed});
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
    // Read-only: the text can be selected but not edited.
    edit->setReadOnly(true);
    return edit;
}

QPlainTextEdit *ReadOnlyMemo(QWidget *parent, const char *name, QRect geometry)
{
    // The memo starts empty; callers fill it later.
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
