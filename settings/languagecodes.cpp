/*
 * Maps a stored language code, or the system language identifier it defers to, to a
 * LanguageAction, and maps an action to the language file name the main window or a dialog asks
 * for.
 */
#include "settings/languagecodes.h"

namespace pelodar {

LanguageAction SystemLanguageAction(int id)
{
    if (id == kTraditionalChineseId)
        return LanguageAction::TraditionalChinese;
    if (id == kSimplifiedChineseId)
        return LanguageAction::SimplifiedChinese;
    return LanguageAction::English;
}

LanguageAction ActionForLanguageCode(int code, int systemLanguageId)
{
    switch (code) {
    // Code 0 defers to the system identifier: 2052 gives SimplifiedChinese, and any unknown
    // identifier such as 1031 gives English.
    case 0: return SystemLanguageAction(systemLanguageId);
    case 1: return LanguageAction::Reserved;
    case 2: return LanguageAction::SimplifiedChinese;
    case 3: return LanguageAction::English;
    case 4: return LanguageAction::TraditionalChinese;
    default: return LanguageAction::None;
    }
}

QString MainWindowLanguageFile(LanguageAction action)
{
    switch (action) {
    case LanguageAction::English: return QStringLiteral("english");
    case LanguageAction::SimplifiedChinese: return QStringLiteral("Simplified Chinese");
    case LanguageAction::TraditionalChinese: return QStringLiteral("Traditional Chinese");
    default: return {};
    }
}

QString DialogLanguageFile(LanguageAction action)
{
    // Only English differs between the two names ("English" here, "english" for the main window);
    // the reserved action and none stay empty in both.
    return action == LanguageAction::English ? QStringLiteral("English") : MainWindowLanguageFile(action);
}

} // namespace pelodar
