#include "modules/pinyin/pages/pinyinwidgets.h"

#include "ui/art.h"
#include "ui/layout.h"
#include "ui/widgets.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>

namespace pelodar {
namespace {

// Qt reports a new current item on press and a click on release; a click on the item that
// was current before the press is a repeated choice and must act too.
class ChoiceFilter : public QObject {
public:
    ChoiceFilter(QAbstractItemView *view, std::function<void()> chosen)
        : QObject(view), m_view(view), m_viewport(view->viewport()), m_chosen(std::move(chosen))
    {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &current) {
                    // A selection made by the program with the view's signals blocked is no choice.
                    if (current.isValid() && !m_view->signalsBlocked() && !m_takingFocus)
                        m_chosen();
                });
        connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
            if (index == m_currentBeforePress)
                m_chosen();
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::FocusIn && !m_takingFocus) {
            // A view without a current item makes its first item current when it takes the
            // focus (a page opening, the Tab key). That is no choice: the view handles the
            // focus here, with choices off, and its item is let go again.
            const bool hadCurrent = m_view->currentIndex().isValid();
            m_takingFocus = true;
            static_cast<QObject *>(m_view)->event(event);
            if (!hadCurrent && m_view->currentIndex().isValid())
                m_view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            m_takingFocus = false;
            return true;
        }
        // The viewport is compared as it was kept: the filter also sees events while the view is
        // being destroyed, when none of its functions may be called any more.
        if (watched == m_viewport && event->type() == QEvent::MouseButtonPress)
            m_currentBeforePress = m_view->currentIndex();
        return false;
    }

private:
    QAbstractItemView *m_view;
    QObject *m_viewport;
    std::function<void()> m_chosen;
    QPersistentModelIndex m_currentBeforePress;
    bool m_takingFocus = false;
};

} // namespace

QTableWidget *CreateSoundGrid(QWidget *page, const char *name, int columns, QRect geometry,
                              std::function<void()> chosen)
{
    auto *grid = new QTableWidget(15, columns, page);
    grid->setObjectName(QLatin1String(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setGeometry(geometry);
    grid->verticalHeader()->setDefaultSectionSize((geometry.height() - 2) / 15);
    grid->horizontalHeader()->setDefaultSectionSize((geometry.width() - 2) / columns);
    QFont font = grid->font();
    font.setPointSize(columns == 3 ? 12 : 13);
    font.setBold(true);
    grid->setFont(font);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: #fffdf4; gridline-color: #c9b98a; }"
                                       "QTableWidget::item:selected { background: #2f6fb0; color: white; }"));
    {
        const QSignalBlocker block(grid);
        grid->setCurrentCell(0, 0);
    }
    ConnectChoice(grid, std::move(chosen));
    return grid;
}

void FillGridColumns(QTableWidget *grid, const QList<QStringList> &columns)
{
    for (int column = 0; column < columns.size(); ++column) {
        for (int row = 0; row < columns[column].size(); ++row) {
            auto *item = new QTableWidgetItem(columns[column][row]);
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(row, column, item);
        }
    }
}

QStringList FirstColumnInitials() { return u"b p m f d t n l g k h j q x zh"_qs.split(u' '); }

void ConnectChoice(QAbstractItemView *view, std::function<void()> chosen)
{
    new ChoiceFilter(view, std::move(chosen));
}

int SelectedCellIndex(const QTableWidget *grid)
{
    if (grid->currentRow() < 0 || grid->currentColumn() < 0)
        return -1;
    return grid->currentColumn() * 15 + grid->currentRow();
}

QString SelectedCellText(const QTableWidget *grid)
{
    const QTableWidgetItem *item = grid->currentItem();
    return item ? item->text() : QString();
}

FittedLabel *CreateBigLabel(QWidget *page, const char *name, QRect geometry, const QString &family,
                            int pointSize, bool bold)
{
    auto *label = new FittedLabel(page, QLatin1String(name));
    label->setGeometry(geometry);
    QFont font(Face(family));
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("background: transparent; color: #1d3f8f;"));
    return label;
}

QListWidget *CreateList(QWidget *page, const char *name, QRect geometry, const QString &family, int pointSize)
{
    auto *list = new QListWidget(page);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(geometry);
    QFont font(Face(family));
    font.setPointSize(pointSize);
    list->setFont(font);
    list->setStyleSheet(QStringLiteral("QListWidget { background: #fffdf4; border: 1px solid #c9b98a; }"
                                       "QListWidget::item:selected { background: #2f6fb0; color: white; }"));
    return list;
}

QPlainTextEdit *CreateMemo(QWidget *page, const char *name, QRect geometry)
{
    auto *memo = new QPlainTextEdit(page);
    memo->setObjectName(QLatin1String(name));
    memo->setGeometry(geometry);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fffdf4; border: 1px solid #c9b98a; }"));
    QFont font(Face(QStringLiteral("Ms song")));
    font.setPointSize(11);
    memo->setFont(font);
    return memo;
}

ImageBox *CreateSpeakerButton(QWidget *page, const char *name, QPoint topLeft)
{
    auto *speaker = new ImageBox(page, QLatin1String(name));
    const QSize size(layout::kSpeaker.width() * 2, layout::kSpeaker.height() * 2);
    speaker->setGeometry(QRect(topLeft, size));
    speaker->setStretch(true);
    speaker->setPicture(Art(QStringLiteral("speaker"), layout::kSpeaker));
    speaker->setCursor(Qt::PointingHandCursor);
    return speaker;
}

} // namespace pelodar
