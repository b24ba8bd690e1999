// The picture cards of the generated program folder, read the way the page reads them: every
// category listed, every card line whole within the page's windows, its pinyin a reading of the
// word in the dictionary table, every syllable recorded, every picture there at its size.
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"
#include "modules/characters/core/cardstrip.h"
#include "sound/syllablespeaker.h"
#include "sound/tonemarks.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace pelodar {
namespace {

constexpr QSize kPictureSize(273, 233);
constexpr int kMinimumCards = 12;
constexpr int kMaximumCards = 24;
constexpr int kStripSlots = 8;

QStringList ContentCategories()
{
    QFile file(QStringLiteral(PELODAR_SOURCE_DIR "/content/cards/categories.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

class CardsCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR));
        s_dictionary = new QString(LoadScrambledTable(QStringLiteral("data\\zy\\dictjm.txt"), kFirstKey));
    }
    static void TearDownTestSuite() { delete s_dictionary; }
    static QString *s_dictionary;
};
QString *CardsCheck::s_dictionary = nullptr;

TEST_F(CardsCheck, CategoriesAreListedInOrderStartingWithFruit)
{
    const QStringList categories = LoadLines(QStringLiteral("data\\picture\\card_list.txt"));
    EXPECT_EQ(categories, ContentCategories());
    ASSERT_FALSE(categories.isEmpty());
    EXPECT_EQ(categories.first(), u"fruit");
    EXPECT_EQ(LoadLines(CardListPath(u"fruit"_qs)).value(0), u"苹果,Apple,píng guǒ ");
}

TEST_F(CardsCheck, EveryCardReadsWholeAndSpeaks)
{
    bool stripPages = false;
    for (const QString &category : LoadLines(QStringLiteral("data\\picture\\card_list.txt"))) {
        const QStringList cards = LoadLines(CardListPath(category));
        EXPECT_GE(cards.size(), kMinimumCards) << category.toStdString();
        EXPECT_LE(cards.size(), kMaximumCards) << category.toStdString();
        stripPages = stripPages || cards.size() > 2 * kStripSlots;
        for (const QString &line : cards) {
            const std::string where = (category + u": "_qs + line).toStdString();
            const CardTexts t = ParseCardLine(line);
            EXPECT_EQ(t.name + u',' + t.english + u',' + t.pinyin, line) << "cut by the page: " << where;
            EXPECT_FALSE(t.name.isEmpty() || t.english.isEmpty()) << where;
            EXPECT_TRUE(t.pinyin.endsWith(u' ') && !t.pinyin.endsWith(u"  ")) << where;
            const QString reading = t.pinyin.trimmed();
            EXPECT_TRUE(s_dictionary->contains(u"\r\n"_qs + t.name + u" ["_qs + reading + u"]"_qs))
                << "not a reading in the dictionary: " << where;
            // The speaker names the first syllable without the neutral-tone rule, the rest with it.
            const QStringList syllables = reading.split(u' ');
            for (qsizetype i = 0; i < syllables.size(); ++i) {
                const std::optional<QString> name = MarkedToSoundSyllable(syllables[i], i > 0);
                ASSERT_TRUE(name) << where;
                EXPECT_TRUE(QFileInfo(SyllableFilePath(*name)).isFile())
                    << "no recording " << name->toStdString() << " for " << where;
            }
        }
    }
    EXPECT_TRUE(stripPages) << "no category fills three strips";
}

TEST_F(CardsCheck, EveryCardHasItsPictureAndNoMore)
{
    for (const QString &category : LoadLines(QStringLiteral("data\\picture\\card_list.txt"))) {
        const qsizetype count = LoadLines(CardListPath(category)).size();
        for (int n = 1; n <= count; ++n) {
            const QString path = ProgramPath(CardPicturePath(category, n));
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), "jpeg") << path.toStdString();
            const QImage image = reader.read();
            ASSERT_EQ(image.size(), kPictureSize) << path.toStdString();
            // The artwork is centred on a light background.
            for (QPoint corner : {QPoint(2, 2), QPoint(270, 230)})
                EXPECT_GT(QColor(image.pixel(corner)).lightness(), 220) << path.toStdString();
        }
        // The strip takes a picture after the last card for a card.
        EXPECT_FALSE(QFileInfo::exists(ProgramPath(CardPicturePath(category, int(count) + 1))))
            << category.toStdString();
    }
}

} // namespace
} // namespace pelodar
