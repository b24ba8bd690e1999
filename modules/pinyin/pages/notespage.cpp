#include "modules/pinyin/pages/notespage.h"

#include "modules/pinyin/core/builtintexts.h"
#include "modules/pinyin/core/phoneticsnotes.h"
#include "modules/pinyin/pages/pinyinwidgets.h"
#include "seams/seams.h"

#include <QListWidget>

namespace pelodar {

YyzsPage::YyzsPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("yyzs"), QStringLiteral("Img3"), context)
{
    m_topics = CreateList(this, "TntListBox1", {20, 20, 160, 432}, QStringLiteral("Ms song"), 11);
    m_topics->addItems(PhoneticsTopics());
    ConnectChoice(m_topics, [this] { Guarded([this] { TntListBox1Click(); }); });

    m_text = CreateMemo(this, "TntMemo6", {192, 20, 374, 432});
    QFont text = m_text->font();
    text.setPointSize(12);
    m_text->setFont(text);
    m_text->setPlainText(PhoneticsIntroduction());
}

void YyzsPage::opened() { ModulePage::setBackground(m_picture); }

void YyzsPage::TntListBox1Click()
{
    const int n = m_topics->currentRow();
    if (n < 0)
        return;
    // Loaded first, so that a missing file leaves the shown text as it was.
    const QString text = LoadPhoneticsTopic(n);
    m_text->setPlainText(text);
}

} // namespace pelodar
