#pragma once

#include <QRect>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace pelodar {

// An editable memo with a vertical scroll bar, named as the form names it.
QPlainTextEdit *EditableMemo(QWidget *parent, const char *name, QRect geometry);

// A memo's text with CR LF line breaks, as the tools read and write text.
QString MemoText(const QPlainTextEdit *memo);
// Shows a text whose lines end in CR LF.
void SetMemoText(QPlainTextEdit *memo, const QString &text);

} // namespace pelodar
