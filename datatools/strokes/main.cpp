// Writes the writing lessons' data: data/swf/xxhz.txt and the stroke-order movie of every
// lesson character, from content/writing/xxhz.txt and the npm stroke data.
//   makestrokes STROKE_DATA_FOLDER LESSONS_FILE PROGRAM_FOLDER
// The program folder must already hold the sound-syllable table (data/py/ws.txt), which
// names the movies as the program will look them up.
#include "datatools/strokes/strokeanimation.h"
#include "learningdata/charactertables.h"
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <stdexcept>

using namespace pelodar;

namespace {

constexpr int kLessons = 10;
constexpr int kMinCharacters = 20;
constexpr int kMaxCharacters = 30;
// What the page shows before a lesson is chosen; the file's first line must agree.
const QString kFirstLesson = u"一二三四五六七八九十百千万个上中下左右前后东西南北金木水"_qs;

[[noreturn]] void fail(const QString &text) { throw std::runtime_error(text.toStdString()); }

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(u"cannot read "_qs + path);
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(u"cannot write "_qs + path);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("usage: makestrokes STROKE_DATA_FOLDER LESSONS_FILE PROGRAM_FOLDER\n", stderr);
        return 2;
    }
    const QString strokeData = QString::fromLocal8Bit(argv[1]);
    const QString lessonsFile = QString::fromLocal8Bit(argv[2]);
    const QString program = QString::fromLocal8Bit(argv[3]);
    try {
        QStringList lessons = QString::fromUtf8(readFile(lessonsFile)).split(u'\n');
        while (!lessons.isEmpty() && lessons.last().trimmed().isEmpty())
            lessons.removeLast();
        for (QString &line : lessons)
            line = line.trimmed();
        if (lessons.size() != kLessons)
            fail(u"%1: %2 lessons, not %3"_qs.arg(lessonsFile).arg(lessons.size()).arg(kLessons));
        if (lessons.first() != kFirstLesson)
            fail(u"lesson 1 differs from the characters the page shows first"_qs);

        SetProgramFolder(program);
        const QString soundTable = LoadScrambledTable(u"data\\py\\ws.txt"_qs, kFirstKey);

        const QString out = QDir(program).filePath(u"data/swf"_qs);
        QDir().mkpath(out);
        double previousMean = 0;
        QSet<QString> written;
        int total = 0;
        qint64 bytes = 0;
        QString zhongInLessonTwo;
        for (int lesson = 0; lesson < kLessons; ++lesson) {
            const QString &line = lessons[lesson];
            if (line.size() < kMinCharacters || line.size() > kMaxCharacters)
                fail(u"lesson %1 has %2 characters, not %3 to %4"_qs.arg(lesson + 1)
                         .arg(line.size())
                         .arg(kMinCharacters)
                         .arg(kMaxCharacters));
            QHash<QString, QChar> syllables;
            int strokeSum = 0;
            for (QChar c : line) {
                if (c.isSpace() || c.isSurrogate())
                    fail(u"lesson %1: %2 is no single character"_qs.arg(lesson + 1).arg(c));
                // The program's own look-up, with its ten-unit window, names the movie.
                const QString syllable = SoundSyllableOf(soundTable, QString(c), LookAhead::TenUnits);
                if (syllable.isEmpty())
                    fail(u"lesson %1: %2 has no sound syllable"_qs.arg(lesson + 1).arg(c));
                if (syllables.contains(syllable))
                    fail(u"lesson %1: %2 and %3 are both %4, so one movie would replace the other"_qs
                             .arg(lesson + 1)
                             .arg(syllables[syllable])
                             .arg(c)
                             .arg(syllable));
                syllables.insert(syllable, c);
                const QString source = QDir(strokeData).filePath(QString(c) + u".json"_qs);
                if (!QFile::exists(source))
                    fail(u"lesson %1: no stroke data for %2"_qs.arg(lesson + 1).arg(c));
                const strokes::CharacterStrokes strokes = strokes::ParseStrokeData(readFile(source));
                strokeSum += int(strokes.outlines.size());
                const QByteArray movie = strokes::MakeStrokeMovie(strokes);
                const QString name = syllable + u'_' + QString::number(lesson) + u".swf"_qs;
                writeFile(QDir(out).filePath(name), movie);
                written.insert(name);
                bytes += movie.size();
                ++total;
                if (lesson == 1 && syllable == u"zhong1")
                    zhongInLessonTwo = c;
            }
            const double mean = double(strokeSum) / line.size();
            if (mean <= previousMean)
                fail(u"lesson %1 has %2 strokes per character on average, no more than lesson %3"_qs
                         .arg(lesson + 1)
                         .arg(mean, 0, 'f', 2)
                         .arg(lesson));
            previousMean = mean;
        }
        // The page opens with zhong1_1.swf; unless lesson 2 has a zhong1 character, that is 中.
        if (zhongInLessonTwo.isEmpty()) {
            const auto strokes = strokes::ParseStrokeData(readFile(QDir(strokeData).filePath(u"中.json"_qs)));
            writeFile(QDir(out).filePath(u"zhong1_1.swf"_qs), strokes::MakeStrokeMovie(strokes));
        }

        // The lesson file as the program reads it: UTF-16 LE with a mark, CR LF.
        QByteArray text("\xff\xfe", 2);
        for (const QString &line : lessons) {
            const QString withBreak = line + u"\r\n"_qs;
            text.append(reinterpret_cast<const char *>(withBreak.utf16()), withBreak.size() * 2);
        }
        writeFile(QDir(out).filePath(u"xxhz.txt"_qs), text);
        std::printf("strokes: %d movies, %lld bytes on average\n", total, bytes / std::max(1, total));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "makestrokes: %s\n", e.what());
        return 1;
    }
    return 0;
}
