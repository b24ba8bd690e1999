#pragma once

#include "learningdata/apperror.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelodar {

// Something the learner can put into spaced review. Pages describe what they show; the review
// module makes the cards. An item is known by its kind and key: adding it again changes nothing
// but fills in what the first addition left empty.
struct ReviewItem {
    QString kind;           // ReviewKind::Character, Word or Picture
    QString key;            // the character, the word, or "category/Chinese name"
    QString text;           // the Chinese text
    QString reading;        // pinyin with tone marks, syllables separated by spaces
    QString meaning;        // English
    QStringList recordings; // program-folder files that say it, relative ("data/mp3/hao3.mp3")
    QString picture;        // program-folder picture of a picture card

    bool operator==(const ReviewItem &) const = default;
};

namespace ReviewKind {
inline const QString Character = QStringLiteral("character");
inline const QString Word = QStringLiteral("word");
inline const QString Picture = QStringLiteral("picture");
} // namespace ReviewKind

// The directions a card can be asked in; each kind has its own (DirectionsOf in the review core).
namespace ReviewDirection {
inline const QString Reading = QStringLiteral("reading");     // character -> reading and meaning
inline const QString Listening = QStringLiteral("listening"); // recording -> character or word
inline const QString Writing = QStringLiteral("writing");     // meaning -> character
inline const QString Meaning = QStringLiteral("meaning");     // word -> meaning and reading
inline const QString Picture = QStringLiteral("picture");     // picture -> word
} // namespace ReviewDirection

// What another module asks of review. The program installs the real one, which opens the
// store on first use; until then (and in tools) adding is refused with an AppError.
class ReviewSeam {
public:
    virtual ~ReviewSeam() = default;
    // Adds the items in one go; returns how many were new. Throws AppError with the text to show.
    virtual int addItems(const QList<ReviewItem> &items) = 0;
    // Whether the item is in review; false while the store has not been opened, which adding
    // or the review page does, never the start-up.
    virtual bool contains(const QString &kind, const QString &key) = 0;
    // An answer given elsewhere than on the review page (a writing quiz): grade 1 Again, 2 Hard,
    // 3 Good, 4 Easy, for the card of that item and direction; the item is added first when the
    // store lacks it. Throws AppError with the text to show.
    virtual void answer(const ReviewItem &item, const QString &direction, int grade) = 0;
};

ReviewSeam &Review();
// nullptr restores the refusing one.
void SetReviewSeam(ReviewSeam *seam);

} // namespace pelodar
