#pragma once

#include <QString>

namespace pelodar {

// What a language code asks of the main window.
enum class LanguageAction { English, SimplifiedChinese, TraditionalChinese, Reserved, None };

inline constexpr int kTraditionalChineseId = 1028;
inline constexpr int kSimplifiedChineseId = 2052;

// 1028 Traditional Chinese, 2052 Simplified Chinese, anything else English.
LanguageAction SystemLanguageAction(int systemLanguageId);

// A LanguageCode value: 0 follows the system, 1 is reserved, 2/3/4 Simplified Chinese,
// English, Traditional Chinese; any other value does nothing.
LanguageAction ActionForLanguageCode(int code, int systemLanguageId);

// The language file the main window asks for ("english", "Simplified Chinese", …); empty
// for the reserved action and none.
QString MainWindowLanguageFile(LanguageAction action);

// The file name the options dialog and the updater ask for ("English" with a capital E).
QString DialogLanguageFile(LanguageAction action);

} // namespace pelodar
