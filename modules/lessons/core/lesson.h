#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace pelodar {

// The dialogue lessons: a lesson's three text files read into display lines with their
// places, fonts and recordings, and what each of the page's clicks does.

inline constexpr int kLessonCount = 34;

// The entries of the lesson list, "第1课 换钱" … "第34课 十二生肖"; lesson n is entry n.
const QStringList &LessonTitles();

// Relative paths in the program folder.
QString LessonFolder(int lesson);             // "data\lesson\<n>\"
QString LessonTextFile(int lesson);           // "<n>.txt"
QString LessonNotesFile(int lesson);          // "<n>_bj.txt"
QString LessonWordsFile(int lesson);          // "<n>_sc.txt"
QString LineRecording(int lesson, int sound); // "<n>-<sound>.mp3"
QString WordRecording(int lesson, int line);  // "<n>-c<line>.mp3", line 0-based
QString TabPicture(int view);                 // "data\lesson\<view>.bmp", view 1 to 3

// Lines end at CR LF, a lone CR, a lone LF or U+2028, and only there; a break at the very end
// makes no empty line.
QStringList SplitLessonLines(QStringView text);

// A lesson file decoded (UTF-16 by its byte-order mark, else the locale's 8-bit set) and cut
// into lines; nothing when it is missing or cannot be read.
std::optional<QStringList> ReadLessonFile(const QString &relative);

enum class LessonFace { Song, Times };

// One label of the text view.
struct LessonLine {
    int number = 0; // 1-based line of the file
    QString caption;
    LessonFace face = LessonFace::Song;
    int pointSize = 12;
    bool bold = false;
    bool title = false; // lines 1 to 3: as wide as the box, centred
    int left = 0;
    int top = 0;
    int sound = -1; // the recording it plays: 0 the title, k sentence k; -1 silent
};

// A play icon of the text view. Its left is fixed for the title and follows the label's width
// for a sentence, so the page computes it with IconLeft once the label has sized itself.
struct LessonIcon {
    int sound = 0;
    int line = 0; // the label it belongs to (3 · sound + 2)
};

inline constexpr int kTitleIconLeft = 370;
inline constexpr int kTextLeft = 10;
// Tables of the run-time controls in the original layout; longer files are shown whole.
inline constexpr int kTextLineTable = 51;
inline constexpr int kWordLineTable = 31;

int LineTop(int number);
QList<LessonLine> LayOutText(const QStringList &lines);
QList<LessonIcon> TextIcons(const QList<LessonLine> &lines);
int IconLeft(const LessonLine &line, int labelWidth);
int IconTop(const LessonLine &line);

// One label of the new-words view with its icon.
struct WordLine {
    int index = 0; // 0-based line of the file
    QString caption;
    int top = 0;
    bool playsOnClick = false; // the caption starts with a digit 1 to 9
};

inline constexpr int kWordLeft = 10;
QList<WordLine> LayOutWords(const QStringList &lines);
int WordIconLeft(int labelWidth);
int WordIconTop(const WordLine &line);

// What one build of a lesson read, in the order the page builds it: the text, then the notes,
// then the new words. A file that cannot be read stops the build there.
struct LessonBuild {
    std::optional<QList<LessonLine>> text;
    std::optional<QString> notes;
    std::optional<QList<WordLine>> words;
    bool missing = false; // a file could not be read: the page shows its message
};
LessonBuild ReadLesson(int lesson);

// What a click does: mark a label red (and widen it across the box), then play a recording,
// after checking that it exists when asked to.
struct LessonClick {
    int markLine = -1;  // the text line (1-based) or the new-word line (0-based); -1 none
    bool widen = false; // the label becomes as wide as the box
    QString recording;  // relative path; empty: nothing plays
    bool checkExists = false;
};

LessonClick TextLineClick(int lesson, const LessonLine &line); // ctlLabelClick
LessonClick TextIconClick(int lesson, const LessonIcon &icon); // myImageClick
LessonClick WordLineClick(int lesson, const WordLine &line);   // scLabelClick
LessonClick WordIconClick(int lesson, const WordLine &line);   // scImageClick

// The message of a missing file: "File does not exist." under "Error", error icon, Yes and No.
void ShowFileDoesNotExist();

} // namespace pelodar
