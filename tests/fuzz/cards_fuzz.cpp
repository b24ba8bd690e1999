// Any bytes as a category's card list (and as its first picture), read by the picture-card
// strip as the page's controls drive it: each card shown is its list line's cut, and a card
// or picture that cannot be had raises the handler's error, nothing worse.
#include "learningdata/apperror.h"
#include "modules/characters/core/cardstrip.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    static int argc = 1;
    static char name[] = "cards_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        fuzz::Put(u"data/mp3/ping2.mp3"_qs, "ID3");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;

    // Bytes 0-3: the handlers to run, two bits each; then the list, then the picture.
    constexpr size_t kHead = 4;
    const QList<QByteArray> parts = fuzz::Parts(data, size, kHead, 2);
    fuzz::Put(u"data/picture/fruit/fruit-list.txt"_qs, parts[0]);
    if (parts[1].isEmpty())
        fuzz::Remove(u"data/picture/fruit/fruit-1.jpg"_qs);
    else
        fuzz::Put(u"data/picture/fruit/fruit-1.jpg"_qs, parts[1]);

    FakeMediaPlayer player;
    SyllableSpeaker speaker(player);
    CardStrip strip(speaker);
    const CardPageState &s = strip.state();
    // A handler that failed half way may leave texts of the card before it (the page's error
    // handling is what deals with that); the texts are held to the card again once a card
    // has been shown in full.
    bool shown = false;
    for (size_t i = 0; i < kHead * 4; ++i) {
        const int op = (fuzz::Byte(data, size, i / 4) >> (2 * (i % 4))) & 3;
        try {
            switch (i == 0 ? 4 : op) {
            case 0: strip.nextCard(); break;
            case 1: strip.previousCard(); break;
            case 2: strip.chooseThumbnail(1 + int(i) % CardPageState::kSlots); break;
            case 3: (i & 4) ? strip.stripForward() : strip.playCurrentCard(); break;
            default: strip.chooseCategory(u"fruit"_qs); break;
            }
        } catch (const AppError &) {
            shown = false;
            continue;
        }
        shown = shown || i == 0 || op <= 1;
        if (shown && s.number >= 1 && s.number <= s.cards.size()) {
            const CardTexts expected = ParseCardLine(s.cards[s.number - 1]);
            if (s.texts.name != expected.name || s.texts.english != expected.english ||
                s.texts.pinyin != expected.pinyin)
                std::abort();
        }
        if (s.texts.name.contains(u','))
            std::abort();
        player.endPlayback();
    }
    return 0;
}
