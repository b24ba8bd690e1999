/*
 * Tests for the seams between the program and its environment. The seams map a locale to a
 * language id, catch errors at an event boundary and show them in the error box, and let a fake
 * stand in for the message boxes while it exists. FakeMessages records what is shown and answers
 * questions as it is told.
 */
#include "seams/fakes/fakeseams.h"
#include "seams/seams.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>

namespace pelodar {
namespace {

// Traditional regions and the Hant script give 1028, and Simplified regions and the Hans script
// give 2052. The script decides when it disagrees with the region, as in zh_Hant_SG and
// zh_Hans_HK. Any other language gives 1033.
TEST(Seams, SystemLanguageFromLocale)
{
    const struct {
        const char *locale;
        int id;
    } cases[] = {
        {"zh_TW", 1028}, {"zh_HK", 1028},      {"zh_Hant_SG", 1028}, {"zh_CN", 2052},
        {"zh_SG", 2052}, {"zh_Hans_HK", 2052}, {"en_US", 1033},      {"ja_JP", 1033},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageIdForLocale(QLocale(QLatin1String(c.locale))), c.id) << c.locale;
}

// Guarded catches both AppError and std::exception and passes their text to the error box. Only
// the throwing handler stops, so the third call still sets after.
TEST(Seams, AnErrorAtTheEventBoundaryReachesTheErrorBoxAndEndsOnlyItsHandler)
{
    test::FakeMessages messages;
    bool after = false;
    Guarded([&] {
        throw AppError(u"File not found."_qs);
        after = true;
    });
    Guarded([] { throw std::runtime_error("out of range"); });
    Guarded([&] { after = true; });
    EXPECT_EQ(messages.errors, (QStringList{u"File not found."_qs, u"out of range"_qs}));
    EXPECT_TRUE(after);
}

// Creating the fake installs it as Messages(), and destroying it brings back the previous seam.
TEST(Seams, AFakeIsInstalledWhileItLives)
{
    MessageSeam *before = &Messages();
    {
        test::FakeMessages messages;
        messages.answer = MessageAnswer::Yes;
        EXPECT_EQ(Messages().ask(u"Title"_qs, u"Sure?"_qs), MessageAnswer::Yes);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].title, u"Title"_qs);
    }
    EXPECT_EQ(&Messages(), before);
    // Without a desktop, nothing is asked of the user and a question is answered No.
    EXPECT_EQ(Messages().ask(u"Title"_qs, u"Sure?"_qs), MessageAnswer::No);
}

} // namespace
} // namespace pelodar
