// Any bytes as an exercise word list and as the readings file "dyz.txt", shown by the pinyin
// exercises as the page's lists choose them and read aloud by their speaker images.
#include "modules/pinyin/core/pinyinexercises.h"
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
    static char name[] = "exercise_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    (void)app;
    static test::FakeMessages messages;

    // Byte 0: the readings entry; byte 1: the speaker image; then the word list and dyz.txt.
    const QList<QByteArray> parts = fuzz::Parts(data, size, 2, 2);
    fuzz::Put(u"data/exercise/an-an.txt"_qs, parts[0]);
    fuzz::Put(u"data/exercise/dyz/dyz.txt"_qs, parts[1]);
    const int entry = fuzz::Byte(data, size, 0) % 8,
              speakerImage = fuzz::Byte(data, size, 1) % (kExerciseSpeakers + 2) - 1;

    FakeMediaPlayer player;
    SyllableSpeaker speaker(player);
    PinyinExercises exercises(speaker);
    for (auto exercise : {PinyinExercises::Exercise::Contrast, PinyinExercises::Exercise::Readings}) {
        exercises.setExercise(exercise);
        if (exercise == PinyinExercises::Exercise::Readings) {
            if (!exercises.readingsChosen(entry))
                std::abort();
        } else if (!exercises.loadWordList(u"data\\exercise\\an-an.txt"_qs)) {
            std::abort();
        }
        for (int slot = 0; slot < kExerciseSlots; ++slot) {
            const int k = exercises.speakerForSlot(slot);
            // A word is played by a visible speaker whose text holds it.
            if (k >= 0 && (!exercises.display().speakers[k] ||
                           !exercises.speakerText(k).contains(exercises.display().pinyin[slot])))
                std::abort();
        }
        exercises.readAloud(speakerImage);
        for (int n = 0; n < 64 && player.Mode() == PlayerMode::Playing; ++n)
            player.endPlayback();
    }
    return 0;
}
