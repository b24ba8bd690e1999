#include "modules/pinyin/pages/exercisepage.h"

#include "modules/pinyin/pages/pinyinwidgets.h"
#include "seams/seams.h"
#include "ui/art.h"
#include "ui/layout.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QListWidget>

#include <array>

namespace pelodar {
namespace {

const char *const kTemplates[kExerciseSpeakers] = {"Image7",  "Image8",  "Image10", "Image11", "Image12",
                                                   "Image13", "Image14", "Image15", "Image16", "Image17",
                                                   "Image18", "Image19", "Image20", "Image21"};

// Two pairs of word columns, each pair read by the speaker on its left. The columns take the
// room between the speakers; longer pinyin is set smaller to stay inside its column.
constexpr int kColumnLefts[4] = {155, 248, 372, 470};
constexpr int kColumnWidth = 92;
constexpr int kSpeakerLefts[2] = {120, 340};

QListWidget *exerciseList(QWidget *page, const char *name, const QStringList &entries)
{
    auto *list = CreateList(page, name, {12, 20, 100, 432}, QStringLiteral("Ms song"), 12);
    list->addItems(entries);
    return list;
}

} // namespace

PylxPage::PylxPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("pylx"), QStringLiteral("img9"), context),
      m_exercises(context.speaker)
{
    const struct {
        const char *name;
        const char16_t *caption;
    } buttons[] = {{"btn_lx1", u"对比练习"}, {"btn_lx2", u"辨音练习"}, {"btn_lx3", u"多音字"}};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] =
            new SpeedButton(this, QLatin1String(buttons[i].name), QString::fromUtf16(buttons[i].caption));
        m_buttons[i]->setGeometry(175 + 130 * i, 22, 110, 30);
        m_buttons[i]->setCheckable(true);
    }
    connect(m_buttons[0], &QPushButton::clicked, this, [this] { Guarded([this] { btn_lx1Click(); }); });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] { Guarded([this] { btn_lx2Click(); }); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { Guarded([this] { btn_lx3Click(); }); });

    m_contrast = exerciseList(this, "TntListBox7", ContrastLists());
    m_discrimination = exerciseList(this, "TntListBox9", DiscriminationLists());
    m_readings = exerciseList(this, "TntListBox10", ReadingCharacters());
    m_discrimination->hide();
    m_readings->hide();
    m_loaded = new QListWidget(this);
    m_loaded->setObjectName(QStringLiteral("TntListBox8"));
    m_loaded->hide();
    ConnectChoice(m_contrast, [this] { Guarded([this] { TntListBox7Click(); }); });
    ConnectChoice(m_discrimination, [this] { Guarded([this] { TntListBox9Click(); }); });
    ConnectChoice(m_readings, [this] { Guarded([this] { TntListBox10Click(); }); });

    // Hidden templates: the speaker picture and the actions the start-up's speakers take over.
    for (int k = 0; k < kExerciseSpeakers; ++k) {
        auto *image = new ImageBox(this, QLatin1String(kTemplates[k]));
        image->setPicture(Art(QStringLiteral("speaker"), layout::kSpeaker));
        image->hide();
        connect(image, &ImageBox::clicked, this, [this, k] { Guarded([this, k] { speakerImageClick(k); }); });
        m_templates.append(image);
    }
    chooseExercise(m_buttons[0], m_contrast);
}

void PylxPage::tablesLoaded()
{
    if (!m_characterLabels.isEmpty())
        return;
    QFont song(Face(QStringLiteral("Ms song")));
    song.setPointSize(16);
    QFont roman(Face(QStringLiteral("Times New Roman")));
    roman.setPointSize(14);
    for (int i = 0; i < kExerciseSlots; ++i) {
        const int r = i / 4;
        const int x = kColumnLefts[i % 4];
        auto *character = new ClickLabel(this);
        character->setGeometry(x, 56 * r + 93, kColumnWidth, 21);
        character->setFont(song);
        character->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
        character->setAlignment(Qt::AlignCenter);
        character->setTextFormat(Qt::PlainText);
        auto *pinyin = new FittedLabel(this);
        pinyin->setGeometry(x, 56 * r + 70, kColumnWidth, 28);
        pinyin->setFont(roman);
        pinyin->setStyleSheet(QStringLiteral("background: transparent;"));
        for (ClickLabel *label : std::array<ClickLabel *, 2>{character, pinyin}) {
            connect(label, &ClickLabel::clicked, this, [this, i] { Guarded([this, i] { wordClick(i); }); });
            label->show();
        }
        m_characterLabels.append(character);
        m_pinyinLabels.append(pinyin);
    }
    for (int k = 0; k < kExerciseSpeakers; ++k) {
        auto *image = new ImageBox(this);
        // Just the picture: a larger image would lie over the words beside it.
        image->setGeometry(QRect(QPoint(kSpeakerLefts[k % 2], 56 * (k / 2) + 75), layout::kSpeaker));
        image->setPicture(m_templates[0]->pixmap());
        image->setCursor(Qt::PointingHandCursor);
        image->show();
        connect(image, &ImageBox::clicked, m_templates[k], &ImageBox::clicked);
        m_speakerImages.append(image);
    }
}

void PylxPage::showDisplay()
{
    const ExerciseDisplay &display = m_exercises.display();
    for (int i = 0; i < kExerciseSlots; ++i) {
        if (i < m_characterLabels.size()) {
            m_characterLabels[i]->setText(display.characters[i]);
            m_pinyinLabels[i]->setText(display.pinyin[i]);
        }
    }
    for (int k = 0; k < kExerciseSpeakers && k < m_speakerImages.size(); ++k)
        m_speakerImages[k]->setVisible(display.speakers[k]);
    m_loaded->clear();
    m_loaded->addItems(m_exercises.lines());
    showPlayableWords();
}

void PylxPage::showPlayableWords()
{
    for (int i = 0; i < m_characterLabels.size(); ++i) {
        const bool plays = m_exercises.speakerForSlot(i) >= 0;
        for (QWidget *label : std::array<QWidget *, 2>{m_characterLabels[i], m_pinyinLabels[i]}) {
            if (plays)
                label->setCursor(Qt::PointingHandCursor);
            else
                label->unsetCursor();
        }
    }
}

void PylxPage::opened()
{
    if (!m_exercises.loadWordList(QStringLiteral("data\\exercise\\an-an.txt")))
        return;
    showDisplay();
    if (m_buttons[0]->isChecked()) {
        m_contrast->setFocus();
        const QSignalBlocker block(m_contrast);
        m_contrast->setCurrentRow(0);
    }
}

void PylxPage::chooseExercise(SpeedButton *pressed, QListWidget *list)
{
    for (SpeedButton *button : m_buttons) {
        button->setChecked(button == pressed);
        button->setStyleSheet(button == pressed ? QStringLiteral("color: red; font-weight: bold;")
                                                : QString());
    }
    for (QListWidget *each : {m_contrast, m_discrimination, m_readings})
        each->setVisible(each == list);
}

void PylxPage::btn_lx1Click()
{
    chooseExercise(m_buttons[0], m_contrast);
    m_exercises.setExercise(PinyinExercises::Exercise::Contrast);
    showPlayableWords();
}

void PylxPage::btn_lx2Click()
{
    chooseExercise(m_buttons[1], m_discrimination);
    m_exercises.setExercise(PinyinExercises::Exercise::Discrimination);
    showPlayableWords();
    m_discrimination->setFocus();
    const QSignalBlocker block(m_discrimination);
    m_discrimination->setCurrentRow(0);
}

void PylxPage::btn_lx3Click()
{
    chooseExercise(m_buttons[2], m_readings);
    m_exercises.setExercise(PinyinExercises::Exercise::Readings);
    showPlayableWords();
}

void PylxPage::TntListBox7Click()
{
    const QListWidgetItem *item = m_contrast->currentItem();
    if (item &&
        m_exercises.loadWordList(QStringLiteral("data\\exercise\\") + item->text() + QStringLiteral(".txt")))
        showDisplay();
}

void PylxPage::TntListBox9Click()
{
    const QListWidgetItem *item = m_discrimination->currentItem();
    if (item && m_exercises.loadWordList(QStringLiteral("data\\exercise\\by\\") + item->text() +
                                         QStringLiteral(".txt")))
        showDisplay();
}

void PylxPage::TntListBox10Click()
{
    if (m_readings->currentRow() >= 0 && m_exercises.readingsChosen(m_readings->currentRow()))
        showDisplay();
}

void PylxPage::speakerImageClick(int k) { m_exercises.readAloud(k); }

void PylxPage::wordClick(int slot)
{
    const int k = m_exercises.speakerForSlot(slot);
    if (k >= 0)
        speakerImageClick(k);
}

} // namespace pelodar
