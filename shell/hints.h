#pragma once

#include "settings/languagecodes.h"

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

// The hint for a target in a language: the action of the main window's language code, so
// that code 0 gives the hints of the system's language. None (codes outside 0..4) gives
// false, which leaves the hint line as it is.
bool HintFor(HintTarget target, LanguageAction language, QString *text);

// The Chinese hint texts in target order, as the hidden lists hold them.
QStringList SimplifiedHints();
QStringList TraditionalHints();

} // namespace pelodar
