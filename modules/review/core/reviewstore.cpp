/*
 * Keeps items, one card per direction of each item, and a log of every answer in one SQLite file.
 * open creates or opens that file, sets a damaged one aside once and starts again on an empty
 * file. prepareForUse checks the application id, switches to read-only for a newer schema, or else
 * turns on WAL and migrates. Statements are prepared once, cached by their SQL text and reset on
 * every fetch. addItems, answer and undo refuse a read-only store and run inside BEGIN IMMEDIATE
 * transactions. fail turns every SQLite error into ReviewStoreBusy, ReviewStoreDamaged or
 * AppError.
 */
#include "modules/review/core/reviewstore.h"

#include "learningdata/programfolder.h"
#include "modules/review/core/reviewstatement.h"
#include "seams/clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <sqlite3.h>

namespace pelodar {
namespace {

constexpr qint64 kDayMs = 86'400'000;
// A learner day begins at 04:00 local time, so an answer at 01:00 still counts toward the evening
// before.
constexpr qint64 kDayStartOffsetMs = 4 * 3'600'000;
// nextCard shows cards in states 1 and 3 due within the next 20 minutes, but only when nothing
// else is waiting.
constexpr qint64 kLearnAheadMs = 20 * 60'000;
// "PLDR": marks the file as ours, so that another program's database is not taken for a store.
constexpr int kApplicationId = 0x504c4452;

// Rounds toward minus infinity for a positive b. For example, FloorDiv(-1, 86400000) gives -((1 +
// 86399999) / 86400000) = -1, where plain division would give 0.
qint64 FloorDiv(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Each entry brings the schema from the version before it to its own; a file of any earlier
// version is brought forward step by step, in one transaction.
const char *const kMigrations[] = {
    // 1: items, their cards and every answer with the card as it was before, for undo and replay.
    R"(CREATE TABLE items(
         id INTEGER PRIMARY KEY,
         kind TEXT NOT NULL,
         key TEXT NOT NULL,
         text TEXT NOT NULL DEFAULT '',
         reading TEXT NOT NULL DEFAULT '',
         meaning TEXT NOT NULL DEFAULT '',
         recordings TEXT NOT NULL DEFAULT '',
         picture TEXT NOT NULL DEFAULT '',
         added INTEGER NOT NULL,
         UNIQUE(kind, key));
       CREATE TABLE cards(
         id INTEGER PRIMARY KEY,
         item INTEGER NOT NULL REFERENCES items(id),
         direction TEXT NOT NULL,
         state INTEGER NOT NULL DEFAULT 0,
         due INTEGER NOT NULL DEFAULT 0,
         stability REAL NOT NULL DEFAULT 0,
         difficulty REAL NOT NULL DEFAULT 0,
         elapsed_days INTEGER NOT NULL DEFAULT 0,
         scheduled_days INTEGER NOT NULL DEFAULT 0,
         reps INTEGER NOT NULL DEFAULT 0,
         lapses INTEGER NOT NULL DEFAULT 0,
         learning_step INTEGER NOT NULL DEFAULT 0,
         last_review INTEGER NOT NULL DEFAULT 0,
         UNIQUE(item, direction));
       CREATE INDEX cards_by_due ON cards(state, due, item);
       CREATE TABLE reviews(
         id INTEGER PRIMARY KEY,
         card INTEGER NOT NULL REFERENCES cards(id),
         reviewed INTEGER NOT NULL,
         grade INTEGER NOT NULL,
         state INTEGER NOT NULL,
         due INTEGER NOT NULL,
         stability REAL NOT NULL,
         difficulty REAL NOT NULL,
         elapsed_days INTEGER NOT NULL,
         scheduled_days INTEGER NOT NULL,
         reps INTEGER NOT NULL,
         lapses INTEGER NOT NULL,
         learning_step INTEGER NOT NULL,
         last_review INTEGER NOT NULL,
         UNIQUE(card, reviewed));
       CREATE INDEX reviews_by_time ON reviews(reviewed);)",
};
// Adding a migration without raising kSchemaVersion, or the reverse, stops the build.
static_assert(std::size(kMigrations) == ReviewStore::kSchemaVersion);

#define CARD_SELECT                                                                                          \
    "SELECT c.id, c.direction, i.kind, i.key, i.text, i.reading, i.meaning, i.recordings, i.picture, "       \
    "c.state, "                                                                                              \
    "c.due, c.stability, c.difficulty, c.elapsed_days, c.scheduled_days, c.reps, c.lapses, "                 \
    "c.learning_step, "                                                                                      \
    "c.last_review FROM cards c JOIN items i ON i.id = c.item "

} // namespace

// An unknown kind gets an empty list, and upsertItem rejects such an item.
QStringList DirectionsOf(const QString &kind)
{
    if (kind == ReviewKind::Character)
        return {ReviewDirection::Reading, ReviewDirection::Listening, ReviewDirection::Writing};
    if (kind == ReviewKind::Word)
        return {ReviewDirection::Meaning, ReviewDirection::Listening};
    if (kind == ReviewKind::Picture)
        return {ReviewDirection::Picture};
    return {};
}

qint64 LearnerDay(qint64 ms)
{
    // The time is shifted to local time with the clock's offset, moved back four hours and
    // floor-divided by a day. With an offset of +2 h, 03:00 local becomes 03:00 minus 4 h, which
    // is 23:00 of the previous local day, so the learner day is the day before.
    return FloorDiv(ms + qint64(Clock().utcOffsetSeconds(ms)) * 1000 - kDayStartOffsetMs, kDayMs);
}

qint64 LearnerDayStartMs(qint64 ms)
{
    // Inverts LearnerDay, giving the UTC milliseconds of 04:00 local time on that learner day. It
    // uses the offset in force at ms itself.
    return LearnerDay(ms) * kDayMs + kDayStartOffsetMs - qint64(Clock().utcOffsetSeconds(ms)) * 1000;
}

// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------

ReviewStore::ReviewStore(QString path, sqlite3 *db) : m_path(std::move(path)), m_db(db)
{
    // Installs default parameters, so m_scheduler is set from construction on.
    setParameters(FsrsParameters{});
}

ReviewStore::~ReviewStore()
{
    // Cached statements are finalized first, because sqlite3_close_v2 keeps the connection alive
    // until all its statements are finalized.
    qDeleteAll(m_statements);
    m_statements.clear();
    sqlite3_close_v2(m_db);
}

QString ReviewStore::defaultPath() { return UserDataPath(QStringLiteral("review.sqlite")); }

void ReviewStore::setParameters(const FsrsParameters &parameters)
{
    // Hands the scheduler LearnerDay as its day function.
    m_scheduler = std::make_unique<FsrsScheduler>(parameters, LearnerDay);
}

void ReviewStore::fail(int code, const char *what) const
{
    // Extended result codes carry their primary code in the low byte, so SQLITE_BUSY_SNAPSHOT is
    // treated as SQLITE_BUSY.
    const int primary = code & 0xff;
    const QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
    // ReviewStoreBusy is not caught by ReviewSession::run, so the store stays open and the next
    // call simply tries again.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw ReviewStoreBusy(QStringLiteral("The review store %1 is in use by another copy of Pelodar. "
                                             "Close the other copy, or try again in a moment.")
                                  .arg(QuotedPath(m_path)));
    // A store of a newer version is never moved or rewritten, whatever it holds.
    if ((primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) && !m_readOnly)
        throw ReviewStoreDamaged(
            QStringLiteral("The review store %1 is damaged (%2).").arg(QuotedPath(m_path), detail));
    if (primary == SQLITE_FULL)
        throw AppError(QStringLiteral("The disk holding the review store %1 is full: the last change was not "
                                      "saved.")
                           .arg(QuotedPath(m_path)));
    // Any other error names the stage that failed, such as prepare, step, exec or open, with
    // SQLite's message.
    throw AppError(QStringLiteral("The review store %1 could not be used (%2: %3).")
                       .arg(QuotedPath(m_path), QString::fromLatin1(what), detail));
}

ReviewStore::Statement &ReviewStore::statement(const char *sql)
{
    // The lookup inserts an empty entry on first use. If preparing throws, that entry is removed
    // so the cache holds no null statements.
    Statement *&s = m_statements[sql];
    if (!s) {
        try {
            s = new Statement(*this, sql);
        } catch (...) {
            m_statements.remove(sql);
            throw;
        }
    }
    // Every fetch resets the statement and clears its bindings, so a caller starts unbound and any
    // rows an earlier caller left unread are dropped.
    s->reset();
    return *s;
}

void ReviewStore::execute(const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    // The message from exec is freed unread; fail reads sqlite3_errmsg from the connection
    // instead.
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        fail(rc, "exec");
}

QString ReviewStore::setAside(const QString &path)
{
    // The stamp has one-second resolution. If a file of that name already exists, -2, -3 and so on
    // are appended until a free name is found.
    const QString stamp = QDateTime::fromMSecsSinceEpoch(Clock().nowMs()).toString(u"yyyyMMdd-hhmmss");
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
    // An AppError rather than ReviewStoreDamaged is thrown here, so open does not retry and the
    // damaged file is left in place.
    if (!QFile::rename(path, aside))
        throw AppError(
            QStringLiteral("The review store %1 is damaged and could not be renamed aside; it was left "
                           "as it is and review is not available.")
                .arg(QuotedPath(path)));
    // Its journal belongs to it: a fresh store must not find and apply it.
    for (const char *suffix : {"-wal", "-shm"}) {
        // A journal that cannot be renamed is ignored here; only the main file's rename is
        // checked.
        const QString journal = path + QLatin1String(suffix);
        if (QFileInfo::exists(journal))
            QFile::rename(journal, aside + QLatin1String(suffix));
    }
    return aside;
}

std::unique_ptr<ReviewStore> ReviewStore::open(const QString &path, int busyTimeoutMs)
{
    // Creates the folder if needed; a failure here surfaces as the open error below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString notice;
    // Runs at most twice: a damaged file is set aside once and an empty one is opened, and damage
    // on the second attempt is rethrown.
    for (int attempt = 0;; ++attempt) {
        sqlite3 *db = nullptr;
        const int rc =
            sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // A failed open may still hand back a handle; it is read for the message and closed,
            // and without a handle the message comes from the result code.
            const QString detail = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            sqlite3_close_v2(db);
            throw AppError(QStringLiteral("The review store %1 could not be opened (%2).")
                               .arg(QuotedPath(path), detail));
        }
        // Another connection's lock is waited on for up to busyTimeoutMs before SQLITE_BUSY
        // reaches fail.
        sqlite3_busy_timeout(db, busyTimeoutMs);
        std::unique_ptr<ReviewStore> store(new ReviewStore(path, db));
        try {
            store->prepareForUse();
            // A notice from a set-aside file is stored only once the new store has been prepared.
            if (!notice.isEmpty())
                store->m_notice = notice;
            return store;
        } catch (const ReviewStoreDamaged &damaged) {
            // The connection is closed before setAside renames the file under it.
            store.reset();
            if (attempt > 0)
                throw;
            const QString aside = setAside(path);
            notice = damaged.text() +
                     QStringLiteral(" It was renamed to %1 and a new, empty review store was started.")
                         .arg(QuotedPath(aside));
        }
    }
}

void ReviewStore::prepareForUse()
{
    auto pragma = [this](const char *sql) {
        Statement s(*this, sql);
        const qint64 value = s.step() ? s.integer(0) : 0;
        s.reset();
        return value;
    };
    const int version = int(pragma("PRAGMA user_version"));
    const int applicationId = int(pragma("PRAGMA application_id"));
    const qint64 tables = pragma("SELECT count(*) FROM sqlite_master");
    // Only an empty file counts as fresh: version 0 and no tables. Any other file without this
    // program's id is treated as damaged, so it is set aside rather than written over.
    const bool fresh = version == 0 && tables == 0;
    if (!fresh && applicationId != kApplicationId)
        throw ReviewStoreDamaged(
            QStringLiteral("The review store %1 is not a review store of Pelodar.").arg(QuotedPath(m_path)));

    // m_readOnly is set before reopening, so a corrupt or non-database error from here on is
    // reported by fail as a plain AppError, never as damage that would rename the file.
    if (version > kSchemaVersion) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        m_readOnly = true;
        const int rc = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK)
            fail(rc, "open");
        m_notice =
            QStringLiteral("The review store %1 was written by a newer version of Pelodar. It is opened "
                           "read-only: your reviews can be seen and exported, but not changed, until you "
                           "use that newer version again.")
                .arg(QuotedPath(m_path));
    } else {
        {
            Statement wal(*this, "PRAGMA journal_mode=WAL");
            wal.run();
        }
        // A committed answer survives the program's crash or kill at once; a power cut may take
        // the last few back, never the file's consistency. Waiting for the disk on every answer
        // (FULL) cost 8 ms an answer on the shared development machine, against 0.1 ms.
        execute("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON");
        // A file at the current version is not migrated; only older ones are.
        if (version < kSchemaVersion)
            migrate(version);
    }
    // Reading each table's last page finds most truncated and overwritten files here, not in
    // the middle of a review.
    for (const char *sql :
         {"SELECT max(id) FROM items", "SELECT max(id) FROM cards", "SELECT max(id) FROM reviews",
          "SELECT max(due) FROM cards", "SELECT max(reviewed) FROM reviews"})
        Statement(*this, sql).run();
}

void ReviewStore::migrate(int from)
{
    // Every step runs in one transaction, so a failing migration rolls back and leaves the file at
    // its old version.
    Transaction t(*this);
    if (from == 0)
        execute(QByteArray("PRAGMA application_id=" + QByteArray::number(kApplicationId)).constData());
    // Migrating from 0 with kSchemaVersion 1 runs only kMigrations[0].
    for (int version = from + 1; version <= kSchemaVersion; ++version)
        execute(kMigrations[version - 1]);
    execute(QByteArray("PRAGMA user_version=" + QByteArray::number(kSchemaVersion)).constData());
    t.commit();
}

void ReviewStore::requireWritable() const
{
    if (m_readOnly)
        throw AppError(
            QStringLiteral("The review store %1 belongs to a newer version of Pelodar and is read-only "
                           "here.")
                .arg(QuotedPath(m_path)));
}

// ---------------------------------------------------------------------------------------------

qint64 ReviewStore::itemId(const QString &kind, const QString &key)
{
    // 0 means no such item; ids assigned by the inserts here start at 1.
    Statement &s = statement("SELECT id FROM items WHERE kind = ?1 AND key = ?2");
    s.bind(1, kind).bind(2, key);
    const qint64 id = s.step() ? s.integer(0) : 0;
    s.reset();
    return id;
}

qint64 ReviewStore::upsertItem(const ReviewItem &item, qint64 addedMs, bool *isNew)
{
    if (DirectionsOf(item.kind).isEmpty())
        throw AppError(QStringLiteral("Unknown kind of review item: \"%1\".").arg(item.kind));
    // A key of only spaces is rejected, but a key that passes is stored untrimmed.
    if (item.key.trimmed().isEmpty())
        throw AppError(QStringLiteral("A review item needs a key."));
    // Recording names are stored space-separated and readCard splits them on spaces again, so each
    // name must hold no space.
    const QString recordings = item.recordings.join(u' ');
    qint64 id = itemId(item.kind, item.key);
    *isNew = id == 0;
    if (id) {
        // For an existing item only fields that are still empty are filled: a stored meaning is
        // kept even when the new item brings another one.
        Statement &s =
            statement("UPDATE items SET text = iif(text = '', ?2, text), reading = iif(reading = '', ?3, "
                      "reading), meaning = iif(meaning = '', ?4, meaning), recordings = iif(recordings = "
                      "'', ?5, recordings), picture = iif(picture = '', ?6, picture) WHERE id = ?1");
        s.bind(1, id).bind(2, item.text).bind(3, item.reading).bind(4, item.meaning).bind(5, recordings);
        s.bind(6, item.picture).run();
    } else {
        Statement &s =
            statement("INSERT INTO items(kind, key, text, reading, meaning, recordings, picture, added) "
                      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        s.bind(1, item.kind).bind(2, item.key).bind(3, item.text).bind(4, item.reading).bind(5, item.meaning);
        s.bind(6, recordings).bind(7, item.picture).bind(8, addedMs).run();
        id = sqlite3_last_insert_rowid(m_db);
    }
    // New cards wait in the order their items came; their due time is only that order.
    Statement &card = statement("INSERT OR IGNORE INTO cards(item, direction, due) VALUES(?1, ?2, ?3)");
    // INSERT OR IGNORE with UNIQUE(item, direction) adds only the missing cards. Re-adding an item
    // leaves its cards' memory untouched, while a direction new to its kind gets a card.
    for (const QString &direction : DirectionsOf(item.kind)) {
        card.reset();
        card.bind(1, id).bind(2, direction).bind(3, addedMs).run();
    }
    return id;
}

int ReviewStore::addItems(const QList<ReviewItem> &items, qint64 nowMs)
{
    // All items go in one transaction: one invalid item throws, and the items before it are rolled
    // back too.
    requireWritable();
    Transaction t(*this);
    int added = 0;
    for (const ReviewItem &item : items) {
        bool isNew = false;
        upsertItem(item, nowMs, &isNew);
        // Only newly inserted items are counted, so an item listed twice counts once.
        added += isNew;
    }
    t.commit();
    return added;
}

bool ReviewStore::contains(const QString &kind, const QString &key) { return itemId(kind, key) != 0; }

// Reads ten columns from index c on, in the order of REVIEW_MEMORY_COLUMNS.
MemoryCard ReviewStore::readMemory(Statement &s, int c) const
{
    MemoryCard m;
    m.state = CardState(s.integer(c));
    m.dueMs = s.integer(c + 1);
    m.stability = s.real(c + 2);
    m.difficulty = s.real(c + 3);
    m.elapsedDays = int(s.integer(c + 4));
    m.scheduledDays = int(s.integer(c + 5));
    m.reps = int(s.integer(c + 6));
    m.lapses = int(s.integer(c + 7));
    m.learningStep = int(s.integer(c + 8));
    m.lastReviewMs = s.integer(c + 9);
    return m;
}

// Expects CARD_SELECT's order: card id and direction, item fields at columns 2 to 8, and memory
// from column 9.
ReviewCard ReviewStore::readCard(Statement &s) const
{
    ReviewCard card;
    card.id = s.integer(0);
    card.direction = s.text(1);
    card.item.kind = s.text(2);
    card.item.key = s.text(3);
    card.item.text = s.text(4);
    card.item.reading = s.text(5);
    card.item.meaning = s.text(6);
    card.item.recordings = s.text(7).split(u' ', Qt::SkipEmptyParts);
    card.item.picture = s.text(8);
    card.memory = readMemory(s, 9);
    return card;
}

std::optional<ReviewCard> ReviewStore::card(const QString &kind, const QString &key, const QString &direction)
{
    Statement &s = statement(CARD_SELECT "WHERE i.kind = ?1 AND i.key = ?2 AND c.direction = ?3");
    s.bind(1, kind).bind(2, key).bind(3, direction);
    std::optional<ReviewCard> found;
    if (s.step())
        found = readCard(s);
    s.reset();
    return found;
}

// The log keeps each card's state from before the answer. Counting by state New therefore counts
// new cards first answered since dayStart.
int ReviewStore::answeredToday(qint64 dayStart, CardState before)
{
    Statement &s = statement("SELECT count(*) FROM reviews WHERE reviewed >= ?1 AND state = ?2");
    s.bind(1, dayStart).bind(2, int(before));
    const int n = s.step() ? int(s.integer(0)) : 0;
    s.reset();
    return n;
}

// A new card waits while another card of its item was answered today or is due today, so
// that one direction does not give away the next: at most one new card of an item a day.
#define HELD_BACK_ITEMS                                                                                      \
    "SELECT c2.item FROM reviews r JOIN cards c2 ON c2.id = r.card WHERE r.reviewed >= ?1 UNION SELECT "     \
    "item "                                                                                                  \
    "FROM cards WHERE state IN (1, 2, 3) AND due < ?2"

// Picks in a fixed order: cards in states 1 and 3 due now, then review cards due before the day
// ends while the review limit allows, then the oldest eligible new card while the new limit
// allows, and last, cards in states 1 and 3 due within 20 minutes. Each step takes the earliest
// due card, and the result is empty when none qualifies.
std::optional<ReviewCard> ReviewStore::nextCard(qint64 nowMs, const ReviewLimits &limits)
{
    const qint64 dayStart = LearnerDayStartMs(nowMs);
    const qint64 dayEnd = dayStart + kDayMs;
    std::optional<ReviewCard> found;
    auto first = [&](Statement &s) {
        if (s.step())
            found = readCard(s);
        s.reset();
        return found.has_value();
    };
    if (first(statement(CARD_SELECT "WHERE c.state IN (1, 3) AND c.due <= ?1 ORDER BY c.due LIMIT 1")
                  .bind(1, nowMs)))
        return found;
    // Review cards due at any time before the day ends are shown now, not only those already due.
    if (answeredToday(dayStart, CardState::Review) < limits.reviewsPerDay &&
        first(
            statement(CARD_SELECT "WHERE c.state = 2 AND c.due < ?1 ORDER BY c.due LIMIT 1").bind(1, dayEnd)))
        return found;
    // A new card's due time is the time its item was added, so ordering by due then id hands out
    // new cards in the order they arrived.
    if (answeredToday(dayStart, CardState::New) < limits.newPerDay &&
        first(statement(CARD_SELECT "WHERE c.state = 0 AND c.item NOT IN (" HELD_BACK_ITEMS ") "
                                    "ORDER BY c.due, c.id LIMIT 1")
                  .bind(1, dayStart)
                  .bind(2, dayEnd)))
        return found;
    first(statement(CARD_SELECT "WHERE c.state IN (1, 3) AND c.due <= ?1 ORDER BY c.due LIMIT 1")
              .bind(1, nowMs + kLearnAheadMs));
    return found;
}

ReviewCounts ReviewStore::counts(qint64 nowMs, const ReviewLimits &limits)
{
    const qint64 dayStart = LearnerDayStartMs(nowMs);
    const qint64 dayEnd = dayStart + kDayMs;
    // Binds values to parameters 1, 2, 3 and so on, in the order given.
    auto count = [this](const char *sql, std::initializer_list<qint64> values) {
        Statement &s = statement(sql);
        int index = 0;
        for (const qint64 value : values)
            s.bind(++index, value);
        const int n = s.step() ? int(s.integer(0)) : 0;
        s.reset();
        return n;
    };
    const char *learning = "SELECT count(*) FROM cards WHERE state IN (1, 3) AND due <= ?1";
    const char *reviews = "SELECT count(*) FROM cards WHERE state = 2 AND due <= ?1";
    // max(0, ...) keeps the counts at zero or above when a limit is lowered below the answers
    // already given today.
    const int reviewsLeft = std::max(0, limits.reviewsPerDay - answeredToday(dayStart, CardState::Review));
    const int newLeftByLimit = std::max(0, limits.newPerDay - answeredToday(dayStart, CardState::New));
    // Only as many as the limit lets in are counted: a large store has thousands waiting.
    const int newWaiting =
        count("SELECT count(*) FROM (SELECT DISTINCT item FROM cards WHERE state = 0 AND item "
              "NOT IN (" HELD_BACK_ITEMS ") LIMIT ?3)",
              {dayStart, dayEnd, newLeftByLimit});

    ReviewCounts counts;
    counts.newLeft = std::min(newLeftByLimit, newWaiting);
    // Review cards are capped by the limit left. With 100 reviews a day, 95 answered and 12 due,
    // this adds 5.
    counts.dueNow = count(learning, {nowMs}) + std::min(reviewsLeft, count(reviews, {nowMs}));
    // dayEnd - 1 is passed because the queries compare with <=, so this counts everything due
    // before dayEnd.
    counts.dueToday =
        count(learning, {dayEnd - 1}) + std::min(reviewsLeft, count(reviews, {dayEnd - 1})) + counts.newLeft;
    return counts;
}

// Shows the memory each grade would give, at index grade - 1, without writing anything.
std::array<MemoryCard, 4> ReviewStore::preview(const ReviewCard &card, qint64 nowMs) const
{
    std::array<MemoryCard, 4> after;
    for (int g = 1; g <= 4; ++g)
        after[g - 1] = m_scheduler->next(card.memory, nowMs, Grade(g));
    return after;
}

// Reads the card and the time of its latest answer, computes the new memory, logs the old memory
// and updates the card, all in one transaction. The log row's id is returned for undo.
qint64 ReviewStore::answer(qint64 cardId, Grade grade, qint64 nowMs)
{
    requireWritable();
    Transaction t(*this);
    Statement &read =
        statement("SELECT " REVIEW_MEMORY_COLUMNS ", (SELECT max(reviewed) FROM reviews WHERE card = ?1) "
                  "FROM cards WHERE id = ?1");
    read.bind(1, cardId);
    if (!read.step())
        throw AppError(QStringLiteral("This card is no longer in the review store."));
    const MemoryCard before = readMemory(read, 0);
    // max(reviewed) with no answers reads as 0, which counts as no earlier answer.
    const qint64 lastAnswer = read.integer(10);
    read.reset();
    // Two answers to one card are never at the same moment, even when the clock was set back.
    const qint64 at = std::max(nowMs, lastAnswer ? lastAnswer + 1 : nowMs);
    const MemoryCard after = m_scheduler->next(before, at, grade);

    Statement &log = statement("INSERT INTO reviews(card, reviewed, grade, " REVIEW_MEMORY_COLUMNS
                               ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    log.bind(1, cardId).bind(2, at).bind(3, int(grade)).bindMemory(4, before).run();
    const qint64 answerId = sqlite3_last_insert_rowid(m_db);

    statement("UPDATE cards SET " REVIEW_SET_MEMORY " WHERE id = ?1")
        .bind(1, cardId)
        .bindMemory(2, after)
        .run();
    t.commit();
    return answerId;
}

// Only a card's latest answer can be undone: it restores the memory logged with it and deletes the
// log row. It returns false when the answer is gone or a later one exists, and the transaction is
// then rolled back unchanged.
bool ReviewStore::undo(qint64 answerId)
{
    requireWritable();
    Transaction t(*this);
    Statement &read =
        statement("SELECT card, reviewed, " REVIEW_MEMORY_COLUMNS " FROM reviews WHERE id = ?1");
    read.bind(1, answerId);
    if (!read.step())
        return false;
    const qint64 cardId = read.integer(0);
    const qint64 reviewed = read.integer(1);
    const MemoryCard before = readMemory(read, 2);
    read.reset();
    Statement &later = statement("SELECT 1 FROM reviews WHERE card = ?1 AND reviewed > ?2 LIMIT 1");
    later.bind(1, cardId).bind(2, reviewed);
    const bool superseded = later.step();
    later.reset();
    if (superseded)
        return false;
    statement("UPDATE cards SET " REVIEW_SET_MEMORY " WHERE id = ?1")
        .bind(1, cardId)
        .bindMemory(2, before)
        .run();
    statement("DELETE FROM reviews WHERE id = ?1").bind(1, answerId).run();
    t.commit();
    return true;
}

ReviewStatistics ReviewStore::statistics(qint64 nowMs)
{
    ReviewStatistics stats;
    const qint64 today = LearnerDay(nowMs);
    const qint64 todayStart = LearnerDayStartMs(nowMs);
    // The window covers kDays learner days, the last of them today, so reviewsPerDay[0] is the
    // oldest day.
    const qint64 firstDay = today - (ReviewStatistics::kDays - 1);

    Statement &recent = statement("SELECT reviewed, grade, state FROM reviews WHERE reviewed >= ?1");
    recent.bind(1, todayStart - (ReviewStatistics::kDays - 1) * kDayMs - kDayMs);
    while (recent.step()) {
        const qint64 day = LearnerDay(recent.integer(0));
        if (day < firstDay || day > today)
            continue;
        ++stats.reviewsPerDay[day - firstDay];
        if (recent.integer(2) == int(CardState::Review)) {
            ++stats.retentionAnswers;
            // Among answers to cards in state 2 before the answer, any grade above Again counts as
            // recalled.
            stats.retentionRecalled += recent.integer(1) > int(Grade::Again);
        }
    }

    Statement &due = statement("SELECT due FROM cards WHERE state != 0 AND due < ?1");
    due.bind(1, todayStart + ReviewStatistics::kDays * kDayMs + kDayMs);
    while (due.step()) {
        // Cards already overdue count on today, at index 0.
        const qint64 day = std::max<qint64>(LearnerDay(due.integer(0)), today) - today;
        if (day < ReviewStatistics::kDays)
            ++stats.dueForecast[day];
    }

    Statement &states = statement("SELECT state, count(*) FROM cards GROUP BY state");
    while (states.step()) {
        const qint64 state = states.integer(0);
        // States outside 0 to 3 are skipped rather than written past the array.
        if (state >= 0 && state < 4)
            stats.cardsByState[state] = int(states.integer(1));
    }
    Statement &items = statement("SELECT (SELECT count(*) FROM items), (SELECT count(*) FROM reviews)");
    if (items.step()) {
        stats.items = int(items.integer(0));
        stats.reviewsTotal = int(items.integer(1));
    }
    items.reset();
    return stats;
}

// Import and export live in reviewtransfer.cpp.

} // namespace pelodar
