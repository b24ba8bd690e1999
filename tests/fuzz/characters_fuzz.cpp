// Any texts as the character tables and the common character list, stepped through by the
// single-character study as its buttons and timer do, in list order and at random: every
// record it shows is cut from the tables by the look-ups of the character tables.
#include "learningdata/charactertables.h"
#include "learningdata/learningtables.h"
#include "modules/characters/core/characterstudy.h"
#include "seams/fakes/fakeseams.h"
#include "sound/fakes/fakemediaplayer.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    static int argc = 1;
    static char name[] = "characters_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = [] {
        fuzz::Put(u"data/mp3/yi1.mp3"_qs, "ID3");
        return new QCoreApplication(argc, argv);
    }();
    (void)app;

    // Bytes 0-1: steps and options; 2-5: where the random draws come from; then the tables.
    constexpr size_t kHead = 6;
    const QList<QByteArray> parts = fuzz::Parts(data, size, kHead, 5);
    LearningTables tables;
    tables.commonList = fuzz::TableText(parts[0]);
    tables.pinyin = fuzz::TableText(parts[1]);
    tables.soundSyllable = fuzz::TableText(parts[2]);
    tables.characterInfo = fuzz::TableText(parts[3]);
    tables.polyphone = fuzz::TableText(parts[4]);

    const int steps = fuzz::Byte(data, size, 0) % 12, options = fuzz::Byte(data, size, 1);
    quint32 seed = 0;
    for (size_t i = 2; i < kHead; ++i)
        seed = seed * 256 + quint32(fuzz::Byte(data, size, i));
    FakeMediaPlayer player;
    test::ManualTimer timer4, timer1, timer2;
    CharacterStudy study(tables, player, timer4, timer1, timer2, [&seed](int low, int high) {
        seed = seed * 1103515245u + 12345u;
        return low + int((seed >> 8) % quint32(high - low + 1));
    });
    study.setRandomOrder(options & 1);
    study.setReading(options & 2);
    study.startAutomatic();
    for (int i = 0; i < steps; ++i) {
        if ((options >> (2 + i % 6)) & 1)
            study.stepBack();
        else
            timer4.fire();
        // What the page shows is what the look-ups give for the character at the position.
        const QString character = CharacterAt(tables.commonList, study.StudyPosition());
        if (study.character() != character ||
            study.info() != CharacterInfoOf(tables.characterInfo, character) ||
            study.pinyin() != PinyinOf(tables.pinyin, character))
            std::abort();
        player.endPlayback();
    }
    (void)SpacedPinyinOf(tables.pinyin, study.character());
    (void)SoundSyllableOf(tables.soundSyllable, study.character(), LookAhead::TenUnits);
    return 0;
}
