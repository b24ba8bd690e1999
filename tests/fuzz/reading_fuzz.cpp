// Any bytes as the reading corner's files: the title lists, an idiom story, the poems and the
// jokes, read when their kind is chosen and cut into the piece the reading box shows.
#include "learningdata/textprimitives.h"
#include "modules/tools/core/readingcorner.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    // Byte 0: which file the input is; byte 1: the piece chosen.
    const int kind = fuzz::Byte(data, size, 0) % 4, piece = fuzz::Byte(data, size, 1) % 40;
    const QByteArray bytes = fuzz::Parts(data, size, 2, 1)[0];
    ReadingCorner corner;
    switch (kind) {
    case 0: {
        fuzz::Put(u"data/Poems/poems.txt"_qs, bytes);
        corner.choosePoems();
        const QString poem = corner.poem(piece);
        // A poem is cut from a fixed window after its key: never more than the window.
        if (poem.size() > 4000 || (!poem.isEmpty() && FindFirst(poem, corner.poemsText()) == 0))
            std::abort();
        break;
    }
    case 1: {
        fuzz::Put(u"data/xiaohua/joke.txt"_qs, bytes);
        corner.chooseJokes();
        const QString joke = corner.joke(piece);
        if (joke.size() > 4000 || (!joke.isEmpty() && FindFirst(joke, corner.jokesText()) == 0))
            std::abort();
        break;
    }
    case 2: {
        fuzz::Put(u"data/cygs/"_qs + QString::number(piece) + u".txt"_qs, bytes);
        if (corner.idiomStory(piece).contains(QChar(0x2028)))
            std::abort();
        break;
    }
    default: {
        for (const char16_t *list :
             {u"data/cygs/titles.txt", u"data/Poems/titles.txt", u"data/xiaohua/titles.txt"})
            fuzz::Put(QString::fromUtf16(list), bytes);
        const ReadingLists lists = LoadReadingLists();
        if (lists.idioms != lists.poems || lists.poems != lists.jokes)
            std::abort();
        break;
    }
    }
    return 0;
}
