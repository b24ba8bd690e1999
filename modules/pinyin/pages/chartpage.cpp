#include "modules/pinyin/pages/chartpage.h"

#include "modules/pinyin/core/builtintexts.h"
#include "modules/pinyin/pages/pinyinwidgets.h"
#include "seams/seams.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace pelodar {

PdPage::PdPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("pd"), QStringLiteral("Img2"), context),
      m_chart(std::make_unique<SpellingChart>(context.player))
{
    m_grid = CreateSoundGrid(this, "TntStringGrid3", 2, {20, 20, 102, 422},
                             [this] { Guarded([this] { TntStringGrid3Click(); }); });
    m_syllables = CreateList(this, "TntListBox2", {140, 20, 110, 422}, QStringLiteral("Times New Roman"), 14);
    m_syllables->addItems(m_chart->syllablesOf(QStringLiteral("b")));
    ConnectChoice(m_syllables, [this] { Guarded([this] { TntListBox2Click(); }); });

    m_letters =
        CreateBigLabel(this, "TntLabel20", {262, 40, 305, 130}, QStringLiteral("Times New Roman"), 72, true);
    m_example = CreateBigLabel(this, "lbl_pddz", {262, 200, 305, 200}, QStringLiteral("Ms song"), 110, false);
    m_letters->setText(QStringLiteral("ba"));
    m_example->setText(QStringLiteral("巴"));

    auto *rows = CreateMemo(this, "TntMemo12", {});
    rows->setPlainText(ChartRows());
    rows->hide();
    auto *table = new QLineEdit(this);
    table->setObjectName(QStringLiteral("TntEdit2"));
    table->setText(SyllableTable());
    table->hide();
}

void PdPage::fillBeforeTables(const StartupTexts &)
{
    FillGridColumns(m_grid, {FirstColumnInitials(), u"ch sh r z c s a o e y"_qs.split(u' ')});
}

void PdPage::tablesLoaded()
{
    const QSignalBlocker block(m_syllables);
    m_syllables->setCurrentRow(0);
}

void PdPage::TntStringGrid3Click()
{
    const QString letter = SelectedCellText(m_grid);
    if (letter.isEmpty())
        return;
    const QSignalBlocker block(m_syllables);
    m_syllables->clear();
    m_syllables->addItems(m_chart->syllablesOf(letter));
    m_syllables->setCurrentRow(-1);
}

void PdPage::TntListBox2Click()
{
    const QListWidgetItem *item = m_syllables->currentItem();
    if (!item)
        return;
    m_letters->setText(item->text());
    const SpellingChart::Shown shown = m_chart->syllableChosen(item->text());
    if (shown.hasEntry)
        m_example->setText(shown.example);
}

} // namespace pelodar
