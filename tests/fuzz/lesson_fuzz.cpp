// Any bytes as a lesson file: decoding, the line-break rule and the layout of both views.
#include "learningdata/textfile.h"
#include "modules/lessons/core/lesson.h"

#include <cstdint>
#include <cstdlib>

// The whole input is one lesson file. LoadTextFile decodes it and SplitLessonLines cuts it into
// lines, and no line may keep a CR, an LF or U+2028.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    MemoryStream stream(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QStringList lines = SplitLessonLines(LoadTextFile(stream));
    for (const QString &line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n') || line.contains(QChar(0x2028)))
            std::abort();
    }
    // Cutting the lines joined again gives the same lines (a final empty line is no line).
    if (!lines.isEmpty() && !lines.last().isEmpty() && SplitLessonLines(lines.join(u"\r\n"_qs)) != lines)
        std::abort();

    // LayOutText gives one laid-out line per text line, so the sizes must match.
    const QList<LessonLine> text = LayOutText(lines);
    if (text.size() != lines.size())
        std::abort();
    for (qsizetype i = 1; i < text.size(); ++i) {
        const int step = text[i].top - text[i - 1].top;
        if (step != (i % 3 == 0 ? 32 : 25))
            std::abort();
    }
    const QList<LessonIcon> icons = TextIcons(text);
    if (icons.size() != (lines.size() >= 2 ? (lines.size() - 2) / 3 + 1 : 0))
        std::abort();
    for (const LessonIcon &icon : icons) {
        if (icon.line != 3 * icon.sound + 2 || text[icon.line - 1].sound != icon.sound)
            std::abort();
    }

    const QList<WordLine> words = LayOutWords(lines);
    for (const WordLine &word : words) {
        // A non-empty word caption has no space or control character (code 0x20 or below) at
        // either end.
        if (!word.caption.isEmpty() &&
            (word.caption.front().unicode() <= 0x20 || word.caption.back().unicode() <= 0x20))
            std::abort();
        // The click's recording is empty exactly when the word line does not play on click.
        const LessonClick click = WordLineClick(3, word);
        if (click.recording.isEmpty() == word.playsOnClick)
            std::abort();
    }
    return 0;
}
