/*
 * Tests HelpLibrary with a factory that hands out RecordingViewer objects, which log every
 * HtmlHelp call into a list the test owns. The factory's call count shows how often a viewer is
 * loaded. The logged calls show that one initialise call, with no owner and no request, comes
 * before the first topic and that the library keeps its cookie. A load that returns null raises
 * the not-installed error and is tried again on the next request.
 */
#include "help/core/helplibrary.h"
#include "learningdata/apperror.h"

#include <QList>
#include <QObject>

#include <gtest/gtest.h>

using namespace pelodar;

namespace {

// One logged HtmlHelp call, holding its arguments as they were passed.
struct Call {
    QObject *owner;
    QString request;
    int command;
    quintptr data;
};

// Records every call; the initialise command hands back a cookie as the real one does.
class RecordingViewer : public HelpViewer {
public:
    explicit RecordingViewer(QList<Call> &calls) : m_calls(calls) {}
    quintptr HtmlHelp(QObject *owner, const QString &request, int command, quintptr data) override
    {
        m_calls.append({owner, request, command, data});
        // Initialise passes the address of a quintptr in data; writing 77 there lets the test
        // check library.cookie().
        if (command == kHelpInitialize)
            *reinterpret_cast<quintptr *>(data) = 77;
        // Every call returns 5, which OpenHelpTopic is expected to hand back unchanged.
        return 5;
    }

private:
    // This refers to the test's list, which must outlive the viewer.
    QList<Call> &m_calls;
};

TEST(OpenHelpTopic, LoadsAndInitialisesOnceThenOnlyDisplays)
{
    QList<Call> calls;
    int loads = 0;
    HelpLibrary library([&]() -> std::unique_ptr<HelpViewer> {
        ++loads;
        return std::make_unique<RecordingViewer>(calls);
    });
    QObject owner;
    EXPECT_EQ(library.OpenHelpTopic(&owner, u"/p/a.chm::/HSK.htm"_qs, kHelpDisplayTopic, 0), 5u);
    EXPECT_EQ(library.OpenHelpTopic(&owner, u"/p/a.chm::/read.htm"_qs, kHelpDisplayTopic, 0), 5u);

    EXPECT_EQ(loads, 1);
    // There are three calls: one initialise, then one display per request, each carrying the
    // caller's owner and zero data.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].command, kHelpInitialize);
    EXPECT_EQ(calls[0].owner, nullptr);
    EXPECT_TRUE(calls[0].request.isEmpty());
    EXPECT_EQ(library.cookie(), 77u);
    for (int i : {1, 2}) {
        EXPECT_EQ(calls[i].command, kHelpDisplayTopic);
        EXPECT_EQ(calls[i].owner, &owner);
        EXPECT_EQ(calls[i].data, 0u);
    }
    EXPECT_EQ(calls[1].request, u"/p/a.chm::/HSK.htm"_qs);
    EXPECT_EQ(calls[2].request, u"/p/a.chm::/read.htm"_qs);
}

TEST(OpenHelpTopic, AFailedLoadRaisesAndIsTriedAgainNextTime)
{
    QList<Call> calls;
    int loads = 0;
    HelpLibrary library([&]() -> std::unique_ptr<HelpViewer> {
        // The first load returns null, as if no viewer were installed.
        if (++loads == 1)
            return nullptr;
        return std::make_unique<RecordingViewer>(calls);
    });
    try {
        library.OpenHelpTopic(nullptr, u"/p/a.chm::/HSK.htm"_qs, kHelpDisplayTopic, 0);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.text(), u"The help viewer is not installed!\r Help cannot be displayed!"_qs);
    }
    EXPECT_FALSE(library.loaded());
    // No viewer was made, so nothing was recorded.
    EXPECT_TRUE(calls.isEmpty());

    library.OpenHelpTopic(nullptr, u"/p/a.chm::/HSK.htm"_qs, kHelpDisplayTopic, 0);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(library.loaded());
    // The second attempt loads a viewer, initialises it and then displays the topic.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].command, kHelpInitialize);
}

} // namespace
