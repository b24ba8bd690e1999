// The review store's writes, for the kill trial (tests/modules/review/killtrial). Not a test.
//   review_writer STORE write   opens the store, adds twenty words, then answers cards one after
//                               another, printing "answer ID" once each answer is committed,
//                               until it is killed
//   review_writer STORE check IDS
//                               opens the store as the program does, runs the integrity check and
//                               looks for every answer listed in the file IDS; prints
//                               "integrity ok|...", "notice none|...", "answers FOUND/LISTED"
#include "modules/review/core/reviewstore.h"
#include "seams/clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <cstdio>
#include <sqlite3.h>

using namespace pelodar;

namespace {

// Ten minutes pass with every answer, so that learning and review cards keep falling due.
class RacingClock : public WallClock {
public:
    explicit RacingClock(qint64 start) : m_now(start) {}
    qint64 nowMs() const override { return m_now; }
    int utcOffsetSeconds(qint64) const override { return 8 * 3600; }
    void tick() { m_now += 10 * 60'000; }

private:
    qint64 m_now;
};

qint64 LatestAnswer(const QString &path)
{
    sqlite3 *db = nullptr;
    qint64 latest = 0;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT max(reviewed) FROM reviews", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            latest = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return latest;
}

int Write(const QString &path)
{
    RacingClock clock(std::max<qint64>(LatestAnswer(path), 1'800'000'000'000) + 60'000);
    SetClock(&clock);
    auto store = ReviewStore::open(path);
    const int first = int(store->statistics(clock.nowMs()).items);
    QList<ReviewItem> words;
    for (int n = first; n < first + 20; ++n) {
        const QString word = QStringLiteral("词%1").arg(n);
        words << ReviewItem{ReviewKind::Word,       word, word, QStringLiteral("cí"),
                            QStringLiteral("word"), {},   {}};
    }
    store->addItems(words, clock.nowMs());
    const ReviewLimits limits{1'000'000, 1'000'000};
    for (int n = 0;; ++n) {
        clock.tick();
        const auto card = store->nextCard(clock.nowMs(), limits);
        if (!card)
            continue;
        const qint64 id = store->answer(card->id, Grade(n % 4 + 1), clock.nowMs());
        std::printf("answer %lld\n", static_cast<long long>(id));
        std::fflush(stdout);
    }
}

int Check(const QString &path, const QString &idsFile)
{
    auto store = ReviewStore::open(path);
    std::printf("notice %s\n", store->notice().isEmpty() ? "none" : qPrintable(store->notice()));
    store.reset();

    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    QByteArray integrity;
    while (sqlite3_step(s) == SQLITE_ROW)
        integrity += reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    std::printf("integrity %s\n", integrity.constData());

    QSet<qint64> present;
    sqlite3_prepare_v2(db, "SELECT id FROM reviews", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        present.insert(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);

    QFile ids(idsFile);
    ids.open(QIODevice::ReadOnly);
    int listed = 0, found = 0;
    for (const QByteArray &line : ids.readAll().split('\n')) {
        if (!line.startsWith("answer "))
            continue;
        ++listed;
        found += present.contains(line.mid(7).toLongLong());
    }
    std::printf("answers %d/%d\n", found, listed);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[2] == u"write")
        return Write(args[1]);
    if (args.size() == 4 && args[2] == u"check")
        return Check(args[1], args[3]);
    std::fprintf(stderr, "usage: review_writer STORE write | STORE check IDS\n");
    return 2;
}
