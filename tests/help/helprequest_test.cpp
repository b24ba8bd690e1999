/*
 * Tests how a help request is formed. HelpFileFor picks the English or Chinese help file from the
 * language code, and uses the system language id only when the code is "0". HelpRequestFor needs
 * both files in the program folder; it reports the first missing one through the message fake and
 * otherwise joins the folder, the file and the topic. SplitHelpRequest cuts a request back into
 * file and topic. TempProgramFolder provides the program folder that each case writes into.
 */
#include "help/core/helprequest.h"
#include "learningdata/programfolder.h"
#include "seams/fakes/fakeseams.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace pelodar;
using namespace pelodar::test;

namespace {

TEST(HelpFile, FollowsTheLanguageCodeAndForCodeZeroTheSystemLanguage)
{
    // With code "0", ids 1028 and 2052 give the Chinese file and 1033 and 1041 the English one.
    // Codes "1", "3", "5" and "" give English whatever the system language; "2" and "4" give
    // Chinese.
    const struct {
        const char *code;
        int systemId;
        const char16_t *file;
    } cases[] = {
        {"0", 1028, kChineseHelpFile}, {"0", 2052, kChineseHelpFile}, {"0", 1033, kEnglishHelpFile},
        {"0", 1041, kEnglishHelpFile}, {"1", 2052, kEnglishHelpFile}, {"2", 1033, kChineseHelpFile},
        {"3", 2052, kEnglishHelpFile}, {"4", 1033, kChineseHelpFile}, {"5", 2052, kEnglishHelpFile},
        {"", 2052, kEnglishHelpFile},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HelpFileFor(QLatin1String(c.code), c.systemId), QString::fromUtf16(c.file))
            << c.code << " " << c.systemId;
}

TEST(HelpRequest, NeedsBothFilesAndNamesTheFirstMissingOne)
{
    // The English file is checked first, so when both files are missing the English one is named.
    const struct {
        bool english, chinese;
        const char *message;
    } cases[] = {
        {false, true, "Has not found the help file: help(English).chm."},
        {true, false, "Has not found the help file: help(Chinese).chm."},
        {false, false, "Has not found the help file: help(English).chm."},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh folder and message fake, so files and messages do not carry over
        // from one case to the next.
        TempProgramFolder folder;
        FakeMessages messages;
        if (c.english)
            folder.write(u"help(English).chm"_qs, "x");
        if (c.chinese)
            folder.write(u"help(Chinese).chm"_qs, "x");
        // The English interface asks for the English file, yet a missing Chinese file stops it.
        EXPECT_FALSE(HelpRequestFor(u"3"_qs, 1033, u"::/HSK.htm"_qs).has_value());
        // A failed request shows exactly one message.
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.messages[0], QLatin1String(c.message));
    }
}

TEST(HelpRequest, IsTheProgramFolderTheFileAndTheTopic)
{
    TempProgramFolder folder;
    FakeMessages messages;
    folder.write(u"help(English).chm"_qs, "x");
    folder.write(u"help(Chinese).chm"_qs, "x");
    // Codes "3" and "1" choose the English file even on a Chinese system, and "2" chooses Chinese
    // on an English one. The topic follows the file name unchanged.
    EXPECT_EQ(HelpRequestFor(u"3"_qs, 2052, u"::/HSK.htm"_qs),
              ProgramFolder() + u"help(English).chm::/HSK.htm"_qs);
    EXPECT_EQ(HelpRequestFor(u"1"_qs, 2052, u"::/Exercise.htm"_qs),
              ProgramFolder() + u"help(English).chm::/Exercise.htm"_qs);
    EXPECT_EQ(HelpRequestFor(u"2"_qs, 1033, u"::/Dictionary.htm"_qs),
              ProgramFolder() + u"help(Chinese).chm::/Dictionary.htm"_qs);
    // A request that succeeds shows no message.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(HelpRequest, SplitsAtTheFirstDoubleColon)
{
    // Only the first "::" splits, so "/b::c.htm" stays whole as the topic. A request with no "::"
    // is all file and has an empty topic.
    const struct {
        const char *request, *file, *topic;
    } cases[] = {
        {"/p/help(English).chm::/HSK.htm", "/p/help(English).chm", "/HSK.htm"},
        {"/p/help.chm", "/p/help.chm", ""},
        {"/p/a.chm::/b::c.htm", "/p/a.chm", "/b::c.htm"},
    };
    for (const auto &c : cases) {
        const HelpAddress address = SplitHelpRequest(QString::fromUtf8(c.request));
        EXPECT_EQ(address.file, QString::fromUtf8(c.file));
        EXPECT_EQ(address.topic, QString::fromUtf8(c.topic));
    }
}

} // namespace
