/*
 * Builds the Chinese-English dictionary page: a word box with a search button, a pinyin box, a
 * one-line meaning memo and a four-column read-only table. A search, by the button or by Enter in
 * the word box, clears the table. It then fills the boxes from topEntry and the table from
 * entries, striping rows as they are added. Clicking a row copies the texts that RowClickTexts
 * derives from its cells back into the three boxes. The DictionarySearch is built on the first
 * search and reused afterwards.
 */
#include "modules/tools/pages/zdpage.h"

#include "learningdata/learningtables.h"
#include "modules/tools/pages/toolwidgets.h"
#include "seams/seams.h"
#include "ui/art.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace pelodar {
namespace {

constexpr int kLeft = 20;
// Controls span x 20 to 563. The pinyin box's width, 20 + 543 − 310 = 253, ends it at 563, level
// with the table's right edge.
constexpr int kWidth = 543;
const QColor kSilver(192, 192, 192);

// The search button shows a magnifying glass and no caption.
QIcon magnifier()
{
    // A transparent 20×20 pixmap: a 10-pixel circle at 3..13, and a round-capped handle from 12.5
    // to 17 down and to the right.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 90, 150), 2.4));
    painter.drawEllipse(QRectF(3, 3, 10, 10));
    painter.setPen(QPen(QColor(40, 90, 150), 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12.5, 12.5), QPointF(17, 17));
    return QIcon(pixmap);
}

CaptionLabel *caption(QWidget *parent, const char *name, const char16_t *text, QRect geometry)
{
    auto *label = new CaptionLabel(parent, QLatin1String(name), QString::fromUtf16(text));
    label->setGeometry(geometry);
    return label;
}

} // namespace

ZdPage::ZdPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("zd"), QStringLiteral("img11"), context)
{
    auto *title = caption(this, "TntLabel2", u"Chinese - English", {kLeft, 12, 300, 30});
    QFont titleFont = title->font();
    titleFont.setPointSize(15);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: #1c5fc8;"));

    caption(this, "dic_1", u"请输入要查询的中文字或词：", {kLeft, 50, 270, 24});
    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("chineseword"));
    m_word->setGeometry(kLeft, 76, 230, 30);
    QFont wordFont(Face(QStringLiteral("Ms Song")));
    wordFont.setPointSize(14);
    m_word->setFont(wordFont);
    auto *searchButton = new SpeedButton(this, QStringLiteral("search"));
    // The word box spans 20 to 250, so the 36-wide button starts 6 pixels to its right, at 256.
    searchButton->setGeometry(kLeft + 236, 76, 36, 30);
    searchButton->setIcon(magnifier());
    searchButton->setIconSize({20, 20});

    caption(this, "dic_2", u"拼音", {310, 50, 200, 24});
    m_pinyin = new QLineEdit(this);
    m_pinyin->setObjectName(QStringLiteral("TntEdit3"));
    m_pinyin->setGeometry(310, 76, kLeft + kWidth - 310, 30);
    QFont pinyinFont(Face(QStringLiteral("Times New Roman")));
    pinyinFont.setPointSize(13);
    m_pinyin->setFont(pinyinFont);

    caption(this, "dic_3", u"英文", {kLeft, 114, 200, 24});
    m_meaning = EditableMemo(this, "TntMemo5", {kLeft, 140, kWidth, 32});
    // The meaning box is one line of 32 pixels, with no wrapping and no scroll bar.
    m_meaning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_meaning->setLineWrapMode(QPlainTextEdit::NoWrap);

    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("TntListView1"));
    m_list->setGeometry(kLeft, 182, kWidth, 272);
    m_list->setHorizontalHeaderLabels({u"NO."_qs, u"Word"_qs, u"Pinyin"_qs, u"Meaning"_qs});
    m_list->verticalHeader()->hide();
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited, so a click only selects a whole row.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->setDefaultSectionSize(24);
    m_list->setColumnWidth(0, 44);
    m_list->setColumnWidth(1, 80);
    m_list->setColumnWidth(2, 110);
    // The fixed widths add up to 524 of 543. The last column stretches over the rest, and column 0
    // is resized to its contents after each search.
    m_list->setColumnWidth(3, 290);
    m_list->horizontalHeader()->setStretchLastSection(true);

    connect(searchButton, &QPushButton::clicked, this, &ZdPage::searchClick);
    connect(m_word, &QLineEdit::returnPressed, this, &ZdPage::chinesewordKeyPress);
    connect(m_list, &QTableWidget::cellClicked, this, &ZdPage::TntListView1Click);
}

DictionarySearch &ZdPage::search()
{
    // The index of line starts is built at the first search, not at every start of the program.
    if (!m_search)
        m_search = std::make_unique<DictionarySearch>(context().tables.dictionary);
    return *m_search;
}

void ZdPage::searchClick()
{
    const QString w = m_word->text();
    // With empty input, only an information message appears; the boxes and the table keep their
    // contents.
    if (w.isEmpty()) {
        Messages().message(QStringLiteral("Please input a Chinese word."), {}, MessageIcon::Information);
        return;
    }
    m_list->setRowCount(0);
    const DictionaryTopEntry top = search().topEntry(w);
    m_pinyin->setText(top.pinyin);
    m_pinyin->setCursorPosition(0);
    m_meaning->setPlainText(top.meaning);

    const QList<DictionaryRow> rows = search().entries(w);
    // Painting is off while rows are added and turned back on once the table is filled.
    m_list->setUpdatesEnabled(false);
    m_list->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const DictionaryRow &r = rows[row];
        const QString texts[] = {r.number, r.word, r.pinyin, r.meaning};
        for (int column = 0; column < 4; ++column)
            m_list->setItem(row, column, new QTableWidgetItem(texts[column]));
        // Striping colours only items that already exist, so it runs after all four cells of the
        // row are set.
        TntListView1CustomDrawItem(row);
    }
    m_list->resizeColumnToContents(0);
    m_list->setUpdatesEnabled(true);
}

void ZdPage::chinesewordKeyPress() { searchClick(); }

void ZdPage::TntListView1Click()
{
    const int row = m_list->currentRow();
    // With no current row (−1), or a row without items, nothing is copied.
    if (row < 0 || !m_list->item(row, 1))
        return;
    const DictionaryRow texts = RowClickTexts(m_list->item(row, 1)->text(), m_list->item(row, 2)->text(),
                                              m_list->item(row, 3)->text());
    m_word->setText(texts.word);
    m_pinyin->setText(texts.pinyin);
    m_pinyin->setCursorPosition(0);
    m_meaning->setPlainText(texts.meaning);
}

void ZdPage::TntListView1CustomDrawItem(int row)
{
    // Even rows are silver and odd rows white, so row 0 is silver and row 1 white.
    const QBrush background(row % 2 == 0 ? kSilver : QColor(Qt::white));
    for (int column = 0; column < m_list->columnCount(); ++column) {
        if (QTableWidgetItem *item = m_list->item(row, column))
            item->setBackground(background);
    }
}

} // namespace pelodar
