#pragma once

#include <QStringList>

namespace pelodar {

// The hint-line texts. Targets are the controls that set a hint.
enum class HintTarget {
    Background,
    Options,
    Update,
    WebSite,
    Email,
    About,
    Help,
    Initials,
    Finals,
    SpellingChart,
    Phonetics,
    PictureCards,
    Characters,
    Writing,
    Hsk,
    Exercises,
    Converter,
    Dictionary,
    ReadingCorner,
};

// The hint for a target under a language code; false leaves the hint line as it is
// (codes 0 and those outside 1..4).
bool HintFor(HintTarget target, int languageCode, QString *text);

// The Chinese hint texts in target order, as the hidden lists hold them.
QStringList SimplifiedHints();
QStringList TraditionalHints();

} // namespace pelodar
