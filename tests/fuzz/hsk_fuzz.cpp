// Any text as the HSK word table, stepped through by the HSK study as its buttons and its
// automatic mode do, each word read syllable by syllable through the syllable queue: every
// record shown is HskRecord's cut of the table (a blank one only its number), and the queue runs dry once the
// player has ended each syllable it started.
#include "learningdata/apperror.h"
#include "learningdata/learningtables.h"
#include "modules/characters/core/hskstudy.h"
#include "seams/fakes/fakeseams.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    static int argc = 1;
    static char name[] = "hsk_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = [] {
        for (const char *syllable : {"xue2", "xi2", "ai4", "ren2", "ba1", "ba4", "de0", "bu4"})
            fuzz::Put(u"data/mp3/"_qs + QLatin1String(syllable) + u".mp3"_qs, "ID3");
        return new QCoreApplication(argc, argv);
    }();
    (void)app;

    // Byte 0: steps and options; bytes 1-2: a record number looked up directly.
    const int steps = fuzz::Byte(data, size, 0) % 8, options = fuzz::Byte(data, size, 0) >> 3;
    const int number = fuzz::Byte(data, size, 1) * 256 + fuzz::Byte(data, size, 2) - 64;
    LearningTables tables;
    tables.hskWords = fuzz::TableText(fuzz::Parts(data, size, 3, 1)[0]);
    (void)HskRecord(tables.hskWords, number);

    FakeMediaPlayer player;
    SyllableSpeaker speaker(player);
    test::ManualTimer timer5;
    quint32 draw = quint32(number);
    HskStudy study(tables, player, speaker, timer5, [&draw](int low, int high) {
        draw = draw * 7 + 3;
        return low + int(draw % quint32(high - low + 1));
    });
    study.setRandomOrder(options & 1);
    study.setReading(options & 2);
    study.startAutomatic();
    for (int i = 0; i < steps; ++i) {
        try {
            if ((options >> 2) & (1 << (i % 3)))
                study.stepBack();
            else
                timer5.fire();
        } catch (const AppError &) {
            // A first syllable without a recording is the player's error for the back button.
        }
        // A blank or missing record shows its number and nothing of the word before it.
        HskWord expected = HskRecord(tables.hskWords, study.HskNumber());
        if (HskWordMissing(expected))
            expected = HskWord{QString::number(study.HskNumber()), {}, {}, {}, {}};
        if (study.shown() != expected)
            std::abort();
        // Each syllable plays to its end; the queue holds at most a word's worth of them.
        for (int n = 0; n < 64 && player.Mode() == PlayerMode::Playing; ++n)
            player.endPlayback();
        if (player.Mode() == PlayerMode::Playing)
            std::abort();
    }
    return 0;
}
