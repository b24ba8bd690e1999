#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QAbstractItemView;
class QPlainTextEdit;
class QWidget;

namespace pelodar {

// An editable memo with a vertical scroll bar, named as the form names it.
QPlainTextEdit *EditableMemo(QWidget *parent, const char *name, QRect geometry);

// A memo's text with CR LF line breaks, as the tools read and write text.
QString MemoText(const QPlainTextEdit *memo);
// Shows a text whose lines end in CR LF.
void SetMemoText(QPlainTextEdit *memo, const QString &text);
// SetMemoText when the memo is first shown: laying out a long text in a page that is built at
// start-up but not shown costs the start-up. MemoText and SetMemoText see it as set now.
void SetMemoTextWhenShown(QPlainTextEdit *memo, const QString &text);

// Calls chosen when the user makes an item current, by mouse or keyboard, and when a click
// repeats the current item, as a list's click handler runs.
void ConnectListChoice(QAbstractItemView *view, std::function<void()> chosen);

} // namespace pelodar
