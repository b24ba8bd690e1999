// The writing lessons of the generated program folder, looked up as the page looks them up:
// ten lessons whose every character names a movie that the player accepts, the movie the page
// opens with, and the stroke data's licence beside the program.
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"
#include "modules/characters/core/swfplayer.h"
#include "modules/characters/core/writinglessons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace pelodar {
namespace {

TEST(StrokesCheck, EveryLessonCharacterHasAMovieThePlayerPlays)
{
    SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(PELODAR_PROGRAM_DIR));
    const QStringList lines = ReadWritingLessons();
    QDir::setCurrent(previous);
    ASSERT_EQ(lines.size(), kWritingLessonCount);

    const QString sounds = LoadScrambledTable(QStringLiteral("data\\py\\ws.txt"), kFirstKey);
    QSet<QString> named;
    for (int lesson = 0; lesson < kWritingLessonCount; ++lesson) {
        const QStringList units = LessonUnits(lines, lesson);
        EXPECT_GE(units.size(), 20);
        EXPECT_LE(units.size(), 30);
        for (const QString &c : units) {
            const QString path = AnimationPath(sounds, c, lesson);
            EXPECT_FALSE(named.contains(path)) << qPrintable(path);
            named.insert(path);
            const auto movie = LoadSwf(path);
            ASSERT_TRUE(movie) << qPrintable(c) << " " << qPrintable(path);
            EXPECT_GT(movie->frames.size(), 20);
        }
    }
    EXPECT_TRUE(LoadSwf(OpeningAnimationPath()));
    EXPECT_EQ(LessonUnits(lines, 0).join(QString()),
              u"一二三四五六七八九十百千万个上中下左右前后东西南北金木水"_qs);
    EXPECT_TRUE(QFileInfo(QStringLiteral(PELODAR_PROGRAM_DIR "/ARPHICPL.TXT")).size() > 1000);
}

} // namespace
} // namespace pelodar
