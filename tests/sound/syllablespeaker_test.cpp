// The syllable queue against the fake player: what plays, in which order, and what waits.
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/sound/soundfixtures.h"
#include "tests/support/tempfolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace pelodar {
namespace {

// Builds the string each case expects for one recorded playback. completeBaseName drops only the
// last suffix, so ".../pin2.mp3" gives "pin2". A " start-end" window is added when either bound
// differs from kUnset, and " cut" when the playback was cut short. Example: a trimmed first
// syllable reads "pin2 220-800".
QStringList described(const QList<FakeMediaPlayer::Playback> &playbacks)
{
    QStringList out;
    for (const auto &p : playbacks) {
        QString s = QFileInfo(p.path).completeBaseName();
        if (p.startPos != FakeMediaPlayer::kUnset || p.endPos != FakeMediaPlayer::kUnset)
            s += QStringLiteral(" %1-%2").arg(p.startPos).arg(p.endPos);
        if (p.cut)
            s += QStringLiteral(" cut");
        out.append(s);
    }
    return out;
}

// One scenario for the table-driven test below; name goes to SCOPED_TRACE so a failing expectation
// reports which case it came from.
struct QueueCase {
    const char *name;
    QString text;      // handed to PlaySyllables, as the callers do
    QStringList files; // recordings that exist
    // Then, in order: "end" (the playing sound ends), "other <name>" (another module opens
    // and plays a recording), "say <text>" (PlaySyllables again). Afterwards every playback
    // is left to end.
    QStringList steps;
    QStringList plays; // recording, window when trimmed, "cut" when cut short
    // Expected PendingSyllables() once every playback has ended; empty means nothing waits.
    QString pending;
    // Expected label afterwards; left empty, the check at the end of the loop expects the text
    // that was said.
    QString soundText;
};

TEST(SyllableSpeaker, SpeaksSyllableAfterSyllable)
{
    test::EnsureCoreApplication();
    // The long case works out as: "mā " starts at once, leaving 24 × 4 = 96 characters of "hǎo "
    // plus the 5 of "guāng", 101 in all. Keeping 100 drops the final g, so the last syllable heard
    // is "guān", played as guan1.
    const QString twentyFourHao = QStringLiteral("hǎo ").repeated(24);
    QStringList hao24(24, QStringLiteral("hao3"));
    const QueueCase cases[] = {
        {"first trimmed, the rest whole",
         "pín guǒ ",
         {"pin2", "guo3"},
         {},
         {"pin2 220-800", "guo3"},
         "",
         "guo3"},
        {"no space: waits for the next end of any sound",
         "pín",
         {"pin2", "yuan1"},
         {"other yuan1"},
         {"yuan1", "pin2"},
         "",
         "pin2"},
        {"no space and nothing else plays", "pín", {"pin2"}, {}, {}, "pín", "pín"},
        {"at most 100 characters wait; a cut syllable is spoken as cut",
         "mā " + twentyFourHao + "guāng",
         {"ma1", "hao3", "guan1", "guang1"},
         {},
         QStringList{"ma1 220-800"} + hao24 + QStringList{"guan1"},
         "",
         "guan1"},
        {"two spaces end the chain",
         "pín guǒ  hǎo ",
         {"pin2", "guo3", "hao3"},
         {"end", "end", "other hao3"},
         {"pin2 220-800", "guo3", "hao3"},
         "",
         "guo3"},
        {"ü: lv0 first, lü0 later", "lü lü ", {"lv0", "lü0"}, {}, {"lv0 220-800", "lü0"}, "", "lü0"},
        {"üè before è", "lüè nüè ", {"lve4", "nve4"}, {}, {"lve4 220-800", "nve4"}, "", "nve4"},
        {"a missing file in the middle stops the chain",
         "pín guǒ hǎo ",
         {"pin2", "hao3", "yuan1"},
         {"end", "other yuan1"},
         {"pin2 220-800", "yuan1"},
         "guǒ",
         "guo3"},
        {"an unconvertible syllable stops the chain",
         "pín hǎo2 guǒ ",
         {"pin2", "guo3"},
         {},
         {"pin2 220-800"},
         "hǎo2",
         ""},
        {"a missing first file leaves the rest for the next sound",
         "pín guǒ ",
         {"guo3", "yuan1"},
         {"other yuan1"},
         {"yuan1", "guo3"},
         "",
         "guo3"},
        {"an unconvertible first syllable leaves the rest",
         "ê guǒ ",
         {"guo3", "yuan1"},
         {"other yuan1"},
         {"yuan1", "guo3"},
         "",
         "guo3"},
        {"another sound cuts the first syllable, then the rest follows it",
         "pín guǒ ",
         {"pin2", "guo3", "yuan1"},
         {"other yuan1"},
         {"pin2 220-800 cut", "yuan1", "guo3"},
         "",
         "guo3"},
        {"another sound cuts the second syllable; nothing follows",
         "pín guǒ ",
         {"pin2", "guo3", "yuan1"},
         {"end", "other yuan1"},
         {"pin2 220-800", "guo3 cut", "yuan1"},
         "",
         "guo3"},
        {"a new text replaces the queue",
         "pín guǒ hǎo ",
         {"pin2", "guo3", "hao3", "ma1", "ni3"},
         {"end", "say mā nǐ "},
         {"pin2 220-800", "guo3 cut", "ma1 220-800", "ni3"},
         "",
         "ni3"},
    };
    for (const QueueCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, so recordings written for one case are not found in the next;
        // the player is handed paths under data/mp3 of the current program folder, as the last
        // check of the second test shows.
        test::TempProgramFolder folder;
        for (const QString &f : c.files)
            folder.write(QStringLiteral("data/mp3/") + f + QStringLiteral(".mp3"), "x");
        FakeMediaPlayer player;
        SyllableSpeaker speaker(player);
        // Sets the label before queuing, the order the second test also uses, so the soundText
        // expectation starts from the whole text.
        const auto say = [&](const QString &text) {
            speaker.setSoundText(text);
            speaker.PlaySyllables(text);
        };
        say(c.text);
        // Any step other than "end" or "other …" falls to the last branch, which treats it as "say
        // …" and strips those four characters.
        for (const QString &step : c.steps) {
            if (step == u"end") {
                player.endPlayback();
            } else if (step.startsWith(u"other ")) {
                // mid(6) strips "other "; the other module drives the same player, which is how
                // its sound cuts or is followed by the queued syllables.
                player.Open(SyllableFilePath(step.mid(6)));
                player.Play();
            } else {
                say(step.mid(4));
            }
            // The handler returns to the event loop, which delivers what was queued.
            player.deliverNotifications();
        }
        // Ends whatever still plays; the 200 bound stops the loop if the player never leaves
        // Playing, so a chain that keeps restarting fails the expectations instead of hanging.
        for (int i = 0; i < 200 && player.Mode() == PlayerMode::Playing; ++i)
            player.endPlayback();
        EXPECT_EQ(described(player.playbacks()), c.plays);
        EXPECT_EQ(speaker.PendingSyllables(), c.pending);
        EXPECT_EQ(speaker.soundText(), c.soundText.isEmpty() ? c.text : c.soundText);
    }
}

TEST(SyllableSpeaker, TheLabelFollowsEverySyllableAsItStarts)
{
    test::EnsureCoreApplication();
    test::TempProgramFolder folder;
    for (const char *f : {"ni3", "hao3"})
        folder.write(QStringLiteral("data/mp3/%1.mp3").arg(QLatin1String(f)), "x");
    FakeMediaPlayer player;
    SyllableSpeaker speaker(player);
    QStringList shown;
    QObject::connect(&speaker, &SyllableSpeaker::soundTextChanged,
                     [&](const QString &t) { shown.append(t); });
    // The label is set by hand first, so the first entry is the whole text; starting nǐ adds no
    // entry, and only the start of hǎo, after the first end, changes it to hao3.
    speaker.setSoundText(QStringLiteral("nǐ hǎo "));
    speaker.PlaySyllables(QStringLiteral("nǐ hǎo "));
    // The first end starts hǎo; the second ends it with nothing left to play.
    player.endPlayback();
    player.endPlayback();
    EXPECT_EQ(shown, (QStringList{"nǐ hǎo ", "hao3"}));
    // The full path goes to the player.
    EXPECT_EQ(player.playbacks().last().path, folder.path(QStringLiteral("data/mp3/hao3.mp3")));
}

} // namespace
} // namespace pelodar
