#include "modules/tools/core/readingcorner.h"

#include "learningdata/apperror.h"
#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"

#include <QFile>

namespace pelodar {
namespace {

// The fixed windows and skips of the cut: each collection's text after a key is taken from a
// fixed distance past the key's start, whatever the key's length.
constexpr qsizetype kWindow = 4000;
constexpr qsizetype kPoemSkip = 4;
constexpr qsizetype kJokeSkip = 5;

QString builtin(const QString &name)
{
    QFile file(QStringLiteral(":/reading/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Missing built-in text ") + name);
    return NormaliseLineBreaks(QString::fromUtf8(file.readAll()));
}

QString cutBefore(QStringView window, qsizetype next)
{
    // The unit before the next key is dropped; no next key (0) empties the box.
    return Slice(window, 1, next - 2).toString();
}

} // namespace

ReadingLists LoadReadingLists()
{
    return {LoadLines(QStringLiteral("data\\cygs\\titles.txt")),
            LoadLines(QStringLiteral("data\\Poems\\titles.txt")),
            LoadLines(QStringLiteral("data\\xiaohua\\titles.txt"))};
}

QString BuiltinFirstStory() { return builtin(QStringLiteral("cygs/0.txt")); }

QString BuiltinTongueTwisters() { return builtin(QStringLiteral("twisters.txt")); }

QString IdiomStoryFile(int i)
{
    return QStringLiteral("data\\cygs\\") + QString::number(i) + QStringLiteral(".txt");
}

QString PoemKey(int k) { return k < 10 ? QStringLiteral("00") + QString::number(k) : QString::number(k); }

QString CutPoem(QStringView poems, int k)
{
    const qsizetype a = FindFirst(PoemKey(k), poems);
    const QStringView w = Slice(poems, a + kPoemSkip, kWindow);
    return cutBefore(w, FindFirst(PoemKey(k + 1), w));
}

QString CutJoke(QStringView jokes, int j)
{
    const qsizetype a = FindFirst(QStringLiteral("[") + QString::number(j) + QStringLiteral("]"), jokes);
    const QStringView w = Slice(jokes, a + kJokeSkip, kWindow);
    return cutBefore(w, FindFirst(u"[", w));
}

void ReadingCorner::choosePoems() { m_poemsText = LoadPlainText(kPoemsFile.toString()); }

void ReadingCorner::chooseJokes() { m_jokesText = LoadPlainText(kJokesFile.toString()); }

QString ReadingCorner::idiomStory(int i) const { return LoadPlainText(IdiomStoryFile(i)); }

} // namespace pelodar
