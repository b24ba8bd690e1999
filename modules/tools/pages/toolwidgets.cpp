#include "modules/tools/pages/toolwidgets.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVariant>

namespace pelodar {
namespace {

// Qt reports a new current item on press and a click on release; a click on the item that
// was current before the press is a repeated choice and must act too. Keyboard focus alone
// makes the first item current without a choice, so a first current item counts only when
// pressed.
class RepeatedClickFilter : public QObject {
public:
    RepeatedClickFilter(QAbstractItemView *view, std::function<void()> chosen)
        : QObject(view), m_view(view), m_chosen(std::move(chosen))
    {
        view->viewport()->installEventFilter(this);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &current, const QModelIndex &previous) {
                    if (current.isValid() && !m_view->signalsBlocked() && (previous.isValid() || m_pressed))
                        m_chosen();
                });
        connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
            if (index == m_currentBeforePress)
                m_chosen();
        });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            m_currentBeforePress = m_view->currentIndex();
            m_pressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_pressed = false;
        }
        return false;
    }

private:
    QAbstractItemView *m_view;
    std::function<void()> m_chosen;
    QPersistentModelIndex m_currentBeforePress;
    bool m_pressed = false;
};

// A memo's text held until the memo is first shown, as a property of the memo; one filter
// serves every memo.
constexpr char kPendingText[] = "pelodarPendingText";

class PendingTextFilter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *memo = qobject_cast<QPlainTextEdit *>(watched))
                SetMemoText(memo, memo->property(kPendingText).toString()); // ends the wait
        return false;
    }
};

PendingTextFilter *pendingTextFilter()
{
    // Lives as long as the program: memos of any page may still wait on it.
    static auto *filter = new PendingTextFilter;
    return filter;
}

} // namespace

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
    if (const QVariant pending = memo->property(kPendingText); pending.isValid())
        return pending.toString();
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
    if (memo->property(kPendingText).isValid()) {
        memo->removeEventFilter(pendingTextFilter());
        memo->setProperty(kPendingText, QVariant());
    }
    memo->setPlainText(QString(text).replace(u"\r\n"_qs, u"\n"_qs));
}

void SetMemoTextWhenShown(QPlainTextEdit *memo, const QString &text)
{
    if (memo->isVisible()) {
        SetMemoText(memo, text);
        return;
    }
    if (!memo->property(kPendingText).isValid())
        memo->installEventFilter(pendingTextFilter());
    memo->setProperty(kPendingText, text);
}

void ConnectListChoice(QAbstractItemView *view, std::function<void()> chosen)
{
    new RepeatedClickFilter(view, std::move(chosen));
}

} // namespace pelodar
