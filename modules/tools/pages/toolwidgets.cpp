#include "modules/tools/pages/toolwidgets.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace pelodar {

QPlainTextEdit *EditableMemo(QWidget *parent, const char *name, QRect geometry)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setGeometry(geometry);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return memo;
}

QString MemoText(const QPlainTextEdit *memo)
{
    // The raw text keeps every unit as typed (plain text would turn no-break spaces into
    // spaces); its paragraph and line separators are the memo's line breaks.
    QString text = memo->document()->toRawText();
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (const QChar c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            out.append(u"\r\n");
        else
            out.append(c);
    }
    return out;
}

void SetMemoText(QPlainTextEdit *memo, const QString &text)
{
    memo->setPlainText(QString(text).replace(u"\r\n"_qs, u"\n"_qs));
}

} // namespace pelodar
