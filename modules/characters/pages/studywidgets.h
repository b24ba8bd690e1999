#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace pelodar {

class CaptionGroupBox;
class CaptionLabel;

// The controls the two study pages share, by their form names.
QFont PinyinFont(int pixelSize);
// The Song face at an exact pixel size, drawn as antialiased outlines at any size: the program
// folder's own cut of it (see InstallProgramFaces), which holds every character of the two lists,
// with the installed face behind it for any other character, or the installed face alone.
QFont SongFont(int pixelSize);
QLineEdit *ReadOnlyField(QWidget *parent, const char *name, QRect geometry, const QString &text);
QPlainTextEdit *ReadOnlyMemo(QWidget *parent, const char *name, QRect geometry);
CaptionLabel *FieldCaption(QWidget *parent, const char *name, QRect geometry, const QString &text);
CaptionGroupBox *OptionGroup(QWidget *parent, const char *name, const QString &title, QRect geometry);

} // namespace pelodar
