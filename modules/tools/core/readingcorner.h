#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace pelodar {

// The collections of the reading corner, in the data folder.
inline constexpr QStringView kPoemsFile = u"data\\Poems\\poems.txt";
inline constexpr QStringView kJokesFile = u"data\\xiaohua\\joke.txt";

// The title lists ship beside the files they select from, written by the same data tool, so
// their order cannot drift from the files'.
struct ReadingLists {
    QStringList idioms; // TntListBox3
    QStringList poems;  // TntListBox6, "(" + poet + ")" + title
    QStringList jokes;  // TntListBox5
};
ReadingLists LoadReadingLists();

// The texts built into the page: the first idiom story and the tongue twisters.
QString BuiltinFirstStory();
QString BuiltinTongueTwisters();

// "data\cygs\" + i + ".txt" for the idiom list's entry i (0-based).
QString IdiomStoryFile(int i);
// Poem k's number key (1-based): 001 to 009, then 10, 11, ... without leading zeros.
QString PoemKey(int k);
// What the reading box shows for poem k of the collection, and for joke j (0-based).
QString CutPoem(QStringView poems, int k);
QString CutJoke(QStringView jokes, int j);

// The two collections, read when their kind is chosen and kept until it is chosen again.
class ReadingCorner {
public:
    // A read error leaves the kept text as it was.
    void choosePoems();
    void chooseJokes();

    QString idiomStory(int i) const;
    QString poem(int k) const { return CutPoem(m_poemsText, k); }
    QString joke(int j) const { return CutJoke(m_jokesText, j); }

    const QString &poemsText() const { return m_poemsText; }
    const QString &jokesText() const { return m_jokesText; }

private:
    QString m_poemsText; // PoemsText
    QString m_jokesText; // JokesText
};

} // namespace pelodar
