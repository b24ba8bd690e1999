#include "learningdata/learningtables.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"

#include <bit>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelodar {

void LoadLearningTables(LearningTables &t)
{
    t.pinyin = LoadScrambledTable(QStringLiteral("data\\py\\py.txt"), kFirstKey);
    t.soundSyllable = LoadScrambledTable(QStringLiteral("data\\py\\ws.txt"), kFirstKey);
    t.characterInfo = LoadScrambledTable(QStringLiteral("data\\py\\hzjm.txt"), kFirstKey);
    t.hskWords = LoadScrambledTable(QStringLiteral("data\\hsk\\cs.txt"), kSecondKey);
    t.commonList = LoadPlainText(QStringLiteral("data\\xxnr\\3500.txt"));
    t.polyphone = LoadScrambledTable(QStringLiteral("data\\py\\dyjm.txt"), kFirstKey);
    t.dictionary = LoadScrambledTable(QStringLiteral("data\\zy\\dictjm.txt"), kFirstKey);
}

namespace {

// The first unit from i on that is neither in U+0020..U+D7FF nor a tab, CR or LF, or n. Most
// of a table is, line ends included, so it is searched eight units at a time where the
// processor allows.
qsizetype firstUnusualUnit(const char16_t *d, qsizetype i, qsizetype n)
{
#if defined(__SSE2__)
    // Unsigned c - 0x20 < 0xD7E0, as a signed compare with the sign bits flipped.
    const __m128i offset = _mm_set1_epi16(0x20);
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const __m128i limit = _mm_set1_epi16(short(0xD7E0 ^ 0x8000));
    const __m128i tab = _mm_set1_epi16(u'\t');
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        const __m128i shifted = _mm_xor_si128(_mm_sub_epi16(units, offset), flip);
        const __m128i spacing =
            _mm_or_si128(_mm_cmpeq_epi16(units, tab),
                         _mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, lf)));
        const int usual = _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi16(shifted, limit), spacing));
        if (usual != 0xFFFF)
            return i + std::countr_one(unsigned(usual)) / 2;
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = d[i];
        if ((c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || c >= 0xD800)
            return i;
    }
    return n;
}

} // namespace

bool LooksLikeText(QStringView text)
{
    const qsizetype n = text.size();
    const char16_t *d = text.utf16();
    for (qsizetype i = firstUnusualUnit(d, 0, n); i < n; i = firstUnusualUnit(d, i + 1, n)) {
        const char16_t c = d[i];
        if (c < 0x20) {
            return false;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (c >= 0xDC00 || i + 1 == n || d[i + 1] < 0xDC00 || d[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (c == 0xFFFD || c == 0xFFFE || c == 0xFFFF) {
            return false;
        }
    }
    return true;
}

QString DamagedTablesMessage(const LearningTables &t)
{
    const std::pair<const QString *, const char *> tables[] = {
        {&t.pinyin, "data\\py\\py.txt"},          {&t.soundSyllable, "data\\py\\ws.txt"},
        {&t.characterInfo, "data\\py\\hzjm.txt"}, {&t.hskWords, "data\\hsk\\cs.txt"},
        {&t.commonList, "data\\xxnr\\3500.txt"},  {&t.polyphone, "data\\py\\dyjm.txt"},
        {&t.dictionary, "data\\zy\\dictjm.txt"},
    };
    QStringList damaged;
    for (const auto &[text, relative] : tables) {
        if (!LooksLikeText(*text))
            damaged << u"\""_qs + ProgramPath(QLatin1String(relative)) + u'"';
    }
    if (damaged.isEmpty())
        return {};
    return DamagedInstallationMessage(
        QStringLiteral("These tables do not read as text: %1.").arg(damaged.join(u", ")));
}

TableLoader::TableLoader()
    : m_worker([this] {
          try {
              LoadLearningTables(m_loaded);
              m_damaged = DamagedTablesMessage(m_loaded);
          } catch (...) {
              m_error = std::current_exception();
          }
      })
{
}

TableLoader::~TableLoader()
{
    if (m_worker.joinable())
        m_worker.join();
}

void TableLoader::take(LearningTables &tables)
{
    if (m_worker.joinable())
        m_worker.join();
    tables = std::move(m_loaded);
    m_loaded = {};
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
}

} // namespace pelodar
