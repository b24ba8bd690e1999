#pragma once

#include "learningdata/apperror.h"
#include "modules/review/core/fsrs.h"
#include "seams/reviewitems.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace pelodar {

// The directions each kind of item is reviewed in, in the order new cards come.
QStringList DirectionsOf(const QString &kind);

// The store is damaged (not a database, truncated, malformed): the text names the file.
class ReviewStoreDamaged : public AppError {
public:
    using AppError::AppError;
};
// Another copy of the program holds the store's write lock longer than we wait.
class ReviewStoreBusy : public AppError {
public:
    using AppError::AppError;
};

// The learner's day begins at 4 a.m. local time, so that a late evening counts with its day.
qint64 LearnerDay(qint64 ms);
// The first moment of the learner's day that holds ms.
qint64 LearnerDayStartMs(qint64 ms);

struct ReviewLimits {
    int newPerDay = 20;
    int reviewsPerDay = 200;
};

struct ReviewCard {
    qint64 id = 0;
    QString direction;
    ReviewItem item;
    MemoryCard memory;
};

struct ReviewCounts {
    int dueNow = 0;   // learning and review cards due at this moment, within today's limit
    int dueToday = 0; // all that today still holds: due later today, and the new cards left
    int newLeft = 0;  // new cards today's limit still lets in
};

struct ReviewStatistics {
    static constexpr int kDays = 30;
    std::array<int, kDays> reviewsPerDay{}; // [kDays - 1] is today
    std::array<int, kDays> dueForecast{};   // [0] is today (including what is overdue)
    int retentionAnswers = 0;               // answers to review cards in the last 30 days
    int retentionRecalled = 0;              // of those, not Again
    std::array<int, 4> cardsByState{};      // indexed by CardState
    int items = 0;
    int reviewsTotal = 0;
    std::optional<double> retention() const
    {
        return retentionAnswers ? std::optional<double>(double(retentionRecalled) / retentionAnswers)
                                : std::nullopt;
    }
};

struct ImportResult {
    int newItems = 0;
    int newReviews = 0;
    int knownReviews = 0; // already in the store, skipped
};

// One SQLite file holds the learner's items, their cards and every answer. Each change is one
// transaction, committed before the call returns. Errors are AppErrors with the text
// to show; ReviewStoreDamaged and ReviewStoreBusy say what the owner should do.
class ReviewStore {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    // Opens or creates the store. A damaged file is renamed aside and a fresh store started,
    // with notice() saying so; a store of a newer schema is opened read-only, never changed.
    // Throws ReviewStoreBusy when another copy holds it, AppError when it cannot be created.
    static std::unique_ptr<ReviewStore> open(const QString &path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    // Where the program keeps it.
    static QString defaultPath();
    // Renames a damaged store (and its journal files) aside; returns the new name of the file.
    static QString setAside(const QString &path);

    ~ReviewStore();
    ReviewStore(const ReviewStore &) = delete;
    ReviewStore &operator=(const ReviewStore &) = delete;

    const QString &path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    // What the user should be told about the opening (a damaged file set aside, a newer store
    // opened read-only); empty when nothing happened.
    const QString &notice() const { return m_notice; }

    void setParameters(const FsrsParameters &parameters);
    const FsrsScheduler &scheduler() const { return *m_scheduler; }

    // Adds the items and their cards in one transaction; an item already there keeps its cards
    // and gains only what it lacked. Returns how many items were new.
    int addItems(const QList<ReviewItem> &items, qint64 nowMs);
    bool contains(const QString &kind, const QString &key);
    std::optional<ReviewCard> card(const QString &kind, const QString &key, const QString &direction);

    // The card to ask now: learning cards that are due, then review cards due today, then new
    // cards, within the day's limits; learning cards due within 20 minutes when nothing else is.
    std::optional<ReviewCard> nextCard(qint64 nowMs, const ReviewLimits &limits);
    ReviewCounts counts(qint64 nowMs, const ReviewLimits &limits);
    // The card after each grade, for showing the intervals before the learner chooses.
    std::array<MemoryCard, 4> preview(const ReviewCard &card, qint64 nowMs) const;
    // Records the answer and the card's new schedule in one committed transaction; returns the
    // answer's id, which undo() takes.
    qint64 answer(qint64 cardId, Grade grade, qint64 nowMs);
    // Takes back an answer if it is still its card's latest; false when it is not.
    bool undo(qint64 answerId);

    ReviewStatistics statistics(qint64 nowMs);

    // Items and answers as CSV (documented in the help); the import merges them in one
    // transaction, or changes nothing and throws AppError naming the line at fault.
    void exportCsv(const QString &file);
    ImportResult importCsv(const QString &file, qint64 nowMs);
    // One line per item for other flashcard programs: front, back, reading, recording file name.
    void exportTsv(const QString &file);

    static const QStringList &csvColumns();

private:
    class Statement;
    class Transaction;
    friend class Statement;
    friend class Transaction;

    ReviewStore(QString path, sqlite3 *db);
    void prepareForUse(); // throws ReviewStoreDamaged when the file is not a store of ours
    void migrate(int from);
    [[noreturn]] void fail(int code, const char *what) const;
    Statement &statement(const char *sql);
    void execute(const char *sql);

    qint64 itemId(const QString &kind, const QString &key);
    qint64 upsertItem(const ReviewItem &item, qint64 addedMs, bool *isNew);
    MemoryCard readMemory(Statement &s, int firstColumn) const;
    ReviewCard readCard(Statement &s) const;
    int answeredToday(qint64 dayStart, CardState before);
    void requireWritable() const;
    void replay(qint64 cardId);

    QString m_path;
    sqlite3 *m_db = nullptr;
    bool m_readOnly = false;
    QString m_notice;
    std::unique_ptr<FsrsScheduler> m_scheduler;
    QHash<const char *, Statement *> m_statements;
};

} // namespace pelodar
