#pragma once

#include <QString>

#include <optional>

namespace pelodar {

inline constexpr char16_t kEnglishHelpFile[] = u"help(English).chm";
inline constexpr char16_t kChineseHelpFile[] = u"help(Chinese).chm";

// The help file of an interface language code; the system language identifier decides for
// code "0".
QString HelpFileFor(const QString &languageCode, int systemLanguageId);

// The topic the welcome page of a help file lives at.
inline constexpr char16_t kWelcomeTopic[] = u"::/welcome.htm";

// Program folder + file + topic, once both help files exist; otherwise shows which one is
// missing and gives nothing.
std::optional<QString> HelpRequestFor(const QString &languageCode, int systemLanguageId,
                                      const QString &topic);

// A request split at "::" into the help file and the topic path inside it ("/HSK.htm"); a
// request without "::" names the file's default topic (an empty topic).
struct HelpAddress {
    QString file;
    QString topic;
};
HelpAddress SplitHelpRequest(const QString &request);

} // namespace pelodar
