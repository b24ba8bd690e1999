#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace pelodar {

class SyllableSpeaker;

inline constexpr int kExerciseSlots = 28;
inline constexpr int kExerciseSpeakers = 14;

// What the exercise page shows: the characters and the pinyin of the 28 slots (row i div 4,
// column i mod 4) and which of the 14 speaker images are visible.
struct ExerciseDisplay {
    std::array<QString, kExerciseSlots> characters;
    std::array<QString, kExerciseSlots> pinyin;
    std::array<bool, kExerciseSpeakers> speakers{};
};

// The logic of the pinyin exercises (page pylx).
class PinyinExercises {
public:
    enum class Exercise { Contrast, Discrimination, Readings };

    explicit PinyinExercises(SyllableSpeaker &speaker);

    Exercise exercise() const { return m_exercise; }
    void setExercise(Exercise exercise) { m_exercise = exercise; }

    // Loads a word list (relative to the program folder) and shows it. A missing file shows
    // "文件不存在，建议你重新安装一次！", changes nothing and gives false.
    bool loadWordList(const QString &relative);
    // Shows the lines last loaded as words: characters 1-2 and pinyin 3-17 of each line.
    void showLoadedLines();
    // Loads data\exercise\dyz\dyz.txt and shows the readings of line entry.
    bool readingsChosen(int entry);
    // Speaker image k reads its words aloud through the syllable queue.
    void readAloud(int k);
    // The text speaker image k reads.
    QString speakerText(int k) const;
    // The visible speaker image whose text holds the word of a slot, which a click on the
    // word plays; -1 for an empty slot and for a word no visible speaker reads.
    int speakerForSlot(int slot) const;

    const ExerciseDisplay &display() const { return m_display; }
    const QStringList &lines() const { return m_lines; }

private:
    void clear();
    QList<int> slotsReadBy(int k) const;

    SyllableSpeaker &m_speaker;
    Exercise m_exercise = Exercise::Contrast;
    QStringList m_lines; // TntListBox8
    ExerciseDisplay m_display;
};

// The file names of the three lists, in list order.
const QStringList &ContrastLists();       // TntListBox7, data\exercise\<name>.txt
const QStringList &DiscriminationLists(); // TntListBox9, data\exercise\by\<name>.txt
const QStringList &ReadingCharacters();   // TntListBox10, lines of data\exercise\dyz\dyz.txt

} // namespace pelodar
