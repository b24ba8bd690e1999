/*
 * Builds the reading page. Four checkable buttons are made with the page and choose idiom stories,
 * poems, jokes or tongue twisters. The three title lists and two text boxes are made by
 * makeReadingControls, on the first show or on the first handler call if that comes sooner. Titles
 * from tablesLoaded wait in m_lists until the lists exist, and fillLists copies them in at
 * whichever of the two steps comes second. Each handler first makes sure the controls exist, then
 * pressButton marks its button and showList shows one list. Choosing a title asks m_reading for
 * the text and puts it in the reading box.
 */
#include "modules/tools/pages/kyydpage.h"

#include "modules/tools/pages/toolwidgets.h"
#include "seams/seams.h"
#include "ui/art.h"
#include "ui/widgets.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace pelodar {
namespace {

constexpr int kButtonLeft = 16;
constexpr int kButtonWidth = 130;
// All three lists share this rectangle, so showList can show only one at a time. kLists runs from
// x 16 to 196 and kReading from 204 to 567, and kTwisters spans both (16 to 567).
constexpr QRect kLists{16, 56, 180, 398};
constexpr QRect kReading{204, 56, 363, 398};
constexpr QRect kTwisters{16, 56, 551, 398};

QFont songFont()
{
    QFont font;
    font.setFamily(Face(QStringLiteral("MS Song")));
    font.setPointSize(12);
    return font;
}

QListWidget *titleList(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(kLists);
    return list;
}

} // namespace

KyydPage::KyydPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("kyyd"), QStringLiteral("img8"), context)
{
    // The array order is the index that pressButton takes, so entry 0 is the button that starts
    // pressed.
    const struct {
        const char *name;
        const char16_t *caption;
        void (KyydPage::*click)();
    } buttons[] = {
        {"button_kwyd1", u"成语故事", &KyydPage::button_kwyd1Click},
        {"button_kwyd2", u"古诗欣赏", &KyydPage::button_kwyd2Click},
        {"button_kwyd3", u"笑话", &KyydPage::button_kwyd3Click},
        {"button_kwyd4", u"绕口令", &KyydPage::button_kwyd4Click},
    };
    for (int i = 0; i < 4; ++i) {
        auto *button =
            new SpeedButton(this, QLatin1String(buttons[i].name), QString::fromUtf16(buttons[i].caption));
        // Each button is 130 wide with a gap of 10 after it, so button i starts at 16 + 140·i.
        // Button 3 starts at 436 and ends at 566.
        button->setGeometry(kButtonLeft + i * (kButtonWidth + 10), 14, kButtonWidth, 32);
        button->setCheckable(true);
        // The member pointer is copied into the lambda because the buttons array is gone once the
        // constructor returns.
        const auto click = buttons[i].click;
        connect(button, &QPushButton::clicked, this, [this, button, click] {
            // The handler decides which button is down: a failed read leaves the old one down.
            button->setChecked(!button->isChecked());
            Guarded([this, click] { (this->*click)(); });
        });
        m_buttons[i] = button;
    }
    // The idioms button starts pressed, which matches the idioms list being the one that is
    // visible first.
    pressButton(0);
}

void KyydPage::showEvent(QShowEvent *event)
{
    // The guard in makeReadingControls makes every show after the first do nothing here.
    makeReadingControls();
    ModulePage::showEvent(event);
}

void KyydPage::makeReadingControls()
{
    // All five controls are made together, so m_idioms alone tells whether they exist.
    if (m_idioms)
        return;
    // The lists and reading boxes are made when the page first shows: the page is built at
    // start-up for its title lists' step, and these controls were a tenth of the start-up's
    // window building. The buttons, which the language captions, are made with the page.
    m_idioms = titleList(this, "TntListBox3");
    m_poems = titleList(this, "TntListBox6");
    m_jokes = titleList(this, "TntListBox5");
    m_poems->hide();
    m_jokes->hide();
    ConnectListChoice(m_idioms, [this] { Guarded([this] { TntListBox3Click(); }); });
    ConnectListChoice(m_poems, [this] { Guarded([this] { TntListBox6Click(); }); });
    ConnectListChoice(m_jokes, [this] { Guarded([this] { TntListBox5Click(); }); });
    // The lists are filled now only if tablesLoaded has already run; otherwise fillLists returns
    // and tablesLoaded fills them later.
    fillLists();

    m_text = EditableMemo(this, "kwyd", kReading);
    m_text->setFont(songFont());
    SetMemoTextWhenShown(m_text, BuiltinFirstStory());

    m_twisters = EditableMemo(this, "mem_rkl", kTwisters);
    m_twisters->setFont(songFont());
    SetMemoTextWhenShown(m_twisters, BuiltinTongueTwisters());
    m_twisters->hide();

    // Made on a page already showing, they show as the buttons say.
    m_idioms->show();
    m_text->show();
}

void KyydPage::fillLists()
{
    // The list widgets and the loaded titles must both exist. Emptying m_lists afterwards makes
    // any later call return here.
    if (!m_idioms || !m_lists)
        return;
    m_idioms->addItems(m_lists->idioms);
    m_poems->addItems(m_lists->poems);
    m_jokes->addItems(m_lists->jokes);
    m_lists.reset();
}

void KyydPage::tablesLoaded()
{
    m_lists = LoadReadingLists();
    fillLists();
}

// Only the button at index is checked, and its caption turns red. The others take the page's
// window text colour.
void KyydPage::pressButton(int index)
{
    for (int i = 0; i < 4; ++i) {
        m_buttons[i]->setChecked(i == index);
        QPalette colours = m_buttons[i]->palette();
        colours.setColor(QPalette::ButtonText,
                         i == index ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        m_buttons[i]->setPalette(colours);
    }
}

void KyydPage::showList(QListWidget *list)
{
    // A list other than the three given here hides them all.
    for (QListWidget *each : {m_idioms, m_poems, m_jokes})
        each->setVisible(each == list);
}

void KyydPage::button_kwyd1Click()
{
    makeReadingControls();
    pressButton(0);
    showList(m_idioms);
    m_twisters->hide();
}

void KyydPage::button_kwyd2Click()
{
    makeReadingControls();
    // The read comes first: when it fails, the page stays as it was.
    m_reading.choosePoems();
    pressButton(1);
    m_twisters->hide();
    showList(m_poems);
}

void KyydPage::button_kwyd3Click()
{
    makeReadingControls();
    pressButton(2);
    m_twisters->hide();
    showList(m_jokes);
    m_reading.chooseJokes();
}

void KyydPage::button_kwyd4Click()
{
    makeReadingControls();
    pressButton(3);
    // The twisters box covers both the list and the reading box. Raising it puts it on top, and
    // the list underneath keeps whatever state it had.
    m_twisters->show();
    m_twisters->raise();
}

void KyydPage::TntListBox3Click()
{
    makeReadingControls();
    // idiomStory and joke take the 0-based row, while poem takes the row plus one. The first poem
    // title, at row 0, asks for poem(1).
    SetMemoText(m_text, m_reading.idiomStory(m_idioms->currentRow()));
}

void KyydPage::TntListBox6Click()
{
    makeReadingControls();
    SetMemoText(m_text, m_reading.poem(m_poems->currentRow() + 1));
}

void KyydPage::TntListBox5Click()
{
    makeReadingControls();
    SetMemoText(m_text, m_reading.joke(m_jokes->currentRow()));
}

} // namespace pelodar
