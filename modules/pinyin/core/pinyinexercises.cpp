#include "modules/pinyin/core/pinyinexercises.h"

#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"
#include "seams/seams.h"
#include "sound/syllablespeaker.h"

#include <QFileInfo>

namespace pelodar {
namespace {

const QString kMissingFile = QStringLiteral("文件不存在，建议你重新安装一次！");
constexpr int kPinyinUnits = 15;
constexpr int kReadingsWindow = 300;
constexpr int kMaxReadings = 4;
constexpr int kWordsPerReading = 6;

bool exists(const QString &relative) { return QFileInfo(ProgramPath(relative)).isFile(); }

} // namespace

const QStringList &ContrastLists()
{
    static const QStringList names =
        u"an-an an-ang ang-an ang-ang c-ch ch-c en-en en-eng eng-en eng-eng in-in "
        u"in-ing ing-in ing-ing l-l l-n n-l n-n ong-ong s-sh sh-s z-zh zh-z"_qs.split(u' ');
    return names;
}

const QStringList &DiscriminationLists()
{
    static const QStringList names =
        u"an-ang ch-c en-eng j-zh n-l q-ch sh-s uan-uang zh-z x-sh"_qs.split(u' ');
    return names;
}

const QStringList &ReadingCharacters()
{
    static const QStringList characters =
        u"阿 背 奔 别 屏 卜 刨 参 藏 曾 差 颤 场 朝 称 重 臭 处 畜 揣 传 创 答 担 弹 当 倒 的 得 调 恶 分 缝 干 更 勾 行 好"_qs
            .split(u' ');
    return characters;
}

PinyinExercises::PinyinExercises(SyllableSpeaker &speaker) : m_speaker(speaker) {}

void PinyinExercises::clear() { m_display = ExerciseDisplay(); }

bool PinyinExercises::loadWordList(const QString &relative)
{
    if (!exists(relative)) {
        Messages().message(kMissingFile);
        return false;
    }
    m_lines = LoadLines(relative);
    showLoadedLines();
    return true;
}

void PinyinExercises::showLoadedLines()
{
    clear();
    const int m = std::min<int>(m_lines.size(), kExerciseSlots);
    for (int j = 0; j < m; ++j) {
        m_display.characters[j] = Slice(m_lines[j], 1, 2).toString();
        m_display.pinyin[j] = Slice(m_lines[j], 3, kPinyinUnits).toString();
    }
    // One image for every two words, and image 0 also for an empty list.
    for (int k = 0; k <= (m - 1) / 2; ++k)
        m_display.speakers[k] = true;
}

bool PinyinExercises::readingsChosen(int entry)
{
    const QString relative = QStringLiteral("data\\exercise\\dyz\\dyz.txt");
    if (!exists(relative)) {
        Messages().message(kMissingFile);
        return false;
    }
    m_lines = LoadLines(relative);
    clear();
    if (entry < 0 || entry >= m_lines.size())
        return true;
    const QString &line = m_lines[entry];
    // The layout allows at most four readings; a larger count would run past the last row.
    const int n = std::clamp(Slice(line, 1, 1).toString().toInt(), 0, kMaxReadings);
    for (int r = 0; r < n; ++r)
        m_display.speakers[4 * r] = true;

    QString rest = Slice(line, 2, kReadingsWindow).toString();
    for (int r = 0; r < n; ++r) {
        const qsizetype open = FindFirst(u"(", rest);
        const qsizetype close = FindFirst(u")", rest);
        m_display.pinyin[8 * r] = Slice(rest, open + 1, close - open - 1).toString();
        m_display.characters[8 * r].clear();
        rest = Slice(rest, close + 1, kReadingsWindow).toString();
        const qsizetype next = FindFirst(u"(", rest);
        QString words = Slice(rest, 1, next - 1).toString();
        rest = Slice(rest, next, kReadingsWindow).toString();
        for (int c = 1; !words.isEmpty() && c <= kWordsPerReading; ++c) {
            const qsizetype bracket = FindFirst(u"[", words);
            const qsizetype end = FindFirst(u"]", words);
            // A word without its closing bracket ends the reading instead of looping on it.
            if (bracket == 0 || end == 0)
                break;
            const int slot = c <= 3 ? 8 * r + c : 8 * r + c + 1;
            // The fourth reading's second row of words would lie below the last row of slots.
            if (slot >= kExerciseSlots)
                break;
            m_display.characters[slot] = Slice(words, 1, bracket - 1).toString();
            m_display.pinyin[slot] = Slice(words, bracket + 1, end - bracket - 1).toString();
            words = Slice(words, end + 1, words.size()).toString();
        }
    }
    return true;
}

QList<int> PinyinExercises::slotsReadBy(int k) const
{
    if (k < 0 || k >= kExerciseSpeakers)
        return {};
    if (m_exercise == Exercise::Readings && k % 4 == 0) {
        // The six words of reading k / 4, beside and under its pinyin in slot 8r.
        QList<int> words;
        for (int offset : {1, 2, 3, 5, 6, 7}) {
            if (2 * k + offset < kExerciseSlots)
                words << 2 * k + offset;
        }
        return words;
    }
    return {2 * k, 2 * k + 1};
}

QString PinyinExercises::speakerText(int k) const
{
    QStringList parts;
    for (int slot : slotsReadBy(k))
        parts << m_display.pinyin[slot];
    return parts.join(u' ');
}

int PinyinExercises::speakerForSlot(int slot) const
{
    if (slot < 0 || slot >= kExerciseSlots || m_display.pinyin[slot].isEmpty())
        return -1;
    for (int k = 0; k < kExerciseSpeakers; ++k) {
        if (m_display.speakers[k] && slotsReadBy(k).contains(slot))
            return k;
    }
    return -1;
}

void PinyinExercises::readAloud(int k)
{
    const QString text = speakerText(k);
    m_speaker.setSoundText(text);
    m_speaker.PlaySyllables(text);
}

} // namespace pelodar
