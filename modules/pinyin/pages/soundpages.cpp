#include "modules/pinyin/pages/soundpages.h"

#include "modules/pinyin/core/builtintexts.h"
#include "modules/pinyin/pages/pinyinwidgets.h"
#include "seams/seams.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>

namespace pelodar {
namespace {

const QString kLetterFont = QStringLiteral("Times New Roman");
const QString kCharacterFont = QStringLiteral("Ms song");

// The hidden list of example characters the form keeps beside the grid.
void addExampleList(QWidget *page, const char *name, const QList<PinyinSound> &sounds)
{
    auto *list = new QListWidget(page);
    list->setObjectName(QLatin1String(name));
    for (const PinyinSound &sound : sounds)
        list->addItem(sound.example);
    list->hide();
}

// The mouth pictures are drawn at this size; scaled down, their small print blurs.
constexpr QSize kMouthPicture{200, 170};

ImageBox *mouthPicture(QWidget *page, const char *name, QPoint topLeft)
{
    auto *picture = new ImageBox(page, QLatin1String(name));
    picture->setGeometry(QRect(topLeft, kMouthPicture));
    return picture;
}

} // namespace

SoundPanel::SoundPanel(QLabel *letters, QLabel *example, ImageBox *picture, QPlainTextEdit *explanation)
    : m_letters(letters), m_example(example), m_picture(picture), m_explanation(explanation)
{
}

void SoundPanel::showLetters(const QString &letters) { m_letters->setText(letters); }
void SoundPanel::showExample(const QString &character) { m_example->setText(character); }
void SoundPanel::showExplanation(const QString &text) { m_explanation->setPlainText(text); }
void SoundPanel::showPicture(const QImage &picture)
{
    if (picture.isNull())
        m_picture->clear();
    else
        m_picture->setPicture(QPixmap::fromImage(picture));
}

SmxxPage::SmxxPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("smxx"), QStringLiteral("img0"), context)
{
    m_grid = CreateSoundGrid(this, "TntStringGrid1", 2, {20, 20, 102, 422},
                             [this] { Guarded([this] { TntStringGrid1Click(); }); });
    QLabel *letters = CreateBigLabel(this, "TntLabel4", {140, 10, 190, 115}, kLetterFont, 72, true);
    QLabel *example = CreateBigLabel(this, "TntLabel5", {335, 10, 130, 115}, kCharacterFont, 60, false);
    ImageBox *speaker = CreateSpeakerButton(this, "Image5", {485, 44});
    connect(speaker, &ImageBox::clicked, this, [this] { Guarded([this] { Image5Click(); }); });
    ImageBox *picture = mouthPicture(this, "TntImage12", {140, 132});
    QPlainTextEdit *memo = CreateMemo(this, "TntMemo2", {350, 132, 215, 322});
    addExampleList(this, "TntListBox12", InitialSounds());
    QPlainTextEdit *table = CreateMemo(this, "TntMemo3", {});
    table->setPlainText(ExplanationTable());
    table->hide();

    m_panel = std::make_unique<SoundPanel>(letters, example, picture, memo);
    m_lesson = std::make_unique<SoundLesson>(SoundLesson::Kind::Initials, context.player, *m_panel);
    m_lesson->showStart();
}

void SmxxPage::fillBeforeTables(const StartupTexts &)
{
    FillGridColumns(m_grid, {FirstColumnInitials(), u"ch sh r z c s"_qs.split(u' ')});
}

// The initials page starts on its grid, ready for the arrow keys.
void SmxxPage::opened() { m_grid->setFocus(); }

void SmxxPage::TntStringGrid1Click()
{
    m_lesson->cellChosen(SelectedCellIndex(m_grid), SelectedCellText(m_grid));
}

void SmxxPage::Image5Click() { m_lesson->playSelected(SelectedCellIndex(m_grid)); }

YmxxPage::YmxxPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("ymxx"), QStringLiteral("img1"), context)
{
    m_grid = CreateSoundGrid(this, "TntStringGrid2", 3, {20, 20, 168, 422},
                             [this] { Guarded([this] { TntStringGrid2Click(); }); });
    QLabel *letters = CreateBigLabel(this, "lbl_ymzm", {195, 10, 190, 115}, kLetterFont, 56, true);
    QLabel *example = CreateBigLabel(this, "TntLabel7", {385, 10, 100, 115}, kCharacterFont, 60, false);
    ImageBox *speaker = CreateSpeakerButton(this, "TntImage15", {500, 44});
    connect(speaker, &ImageBox::clicked, this, [this] { Guarded([this] { TntImage15Click(); }); });
    ImageBox *picture = mouthPicture(this, "TntImage14", {196, 132});
    QPlainTextEdit *memo = CreateMemo(this, "memo_ym", {404, 132, 162, 322});
    addExampleList(this, "TntListBox13", FinalSounds());

    m_panel = std::make_unique<SoundPanel>(letters, example, picture, memo);
    m_lesson = std::make_unique<SoundLesson>(SoundLesson::Kind::Finals, context.player, *m_panel);
    m_lesson->showStart();
}

void YmxxPage::fillBeforeTables(const StartupTexts &texts)
{
    const QString &u = texts.umlautU;
    FillGridColumns(
        m_grid,
        {(u"a o e i u "_qs + u + u" ai ei ao ou an en ia ie in"_qs).split(u' '),
         (u"ua uo "_qs + u + u"e "_qs + u + u"n ang eng ong iao iou ian ing uai uei uan uen"_qs).split(u' '),
         (u + u"an iang iong uang ueng"_qs).split(u' ')});
}

void YmxxPage::TntStringGrid2Click()
{
    m_lesson->cellChosen(SelectedCellIndex(m_grid), SelectedCellText(m_grid));
}

void YmxxPage::TntImage15Click() { m_lesson->playSelected(SelectedCellIndex(m_grid)); }

} // namespace pelodar
