#pragma once

#include <QPlainTextEdit>
#include <QTableWidget>

#include <functional>

class QListWidget;

namespace pelodar {

class FittedLabel;
class ImageBox;

// A 15-row grid of sounds without headers or scroll bars. chosen runs for every selection
// by mouse or keyboard, and for a click on the cell that is already selected.
QTableWidget *CreateSoundGrid(QWidget *page, const char *name, int columns, QRect geometry,
                              std::function<void()> chosen);
// Writes the columns into the grid's cells, centred, from the top.
void FillGridColumns(QTableWidget *grid, const QList<QStringList> &columns);
// The fifteen initials of a sound grid's first column, b to zh.
QStringList FirstColumnInitials();

// Calls chosen when an item becomes current, by mouse or keyboard, and when the current item
// is clicked again; not when the view takes the focus, where Qt would make its first item
// current by itself.
void ConnectChoice(QAbstractItemView *view, std::function<void()> chosen);
// The cell index of the grid's selected cell (column × 15 + row), -1 when none.
int SelectedCellIndex(const QTableWidget *grid);
QString SelectedCellText(const QTableWidget *grid);

// A label for large letters or characters, centred, made smaller where they would not fit.
FittedLabel *CreateBigLabel(QWidget *page, const char *name, QRect geometry, const QString &family,
                            int pointSize, bool bold);
// A list in the pages' colours.
QListWidget *CreateList(QWidget *page, const char *name, QRect geometry, const QString &family,
                        int pointSize);
// A read-only memo with a vertical scroll bar.
QPlainTextEdit *CreateMemo(QWidget *page, const char *name, QRect geometry);
// The small speaker picture that plays a sound again.
ImageBox *CreateSpeakerButton(QWidget *page, const char *name, QPoint topLeft);

} // namespace pelodar
