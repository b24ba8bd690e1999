#pragma once

// The store's own wrappers of SQLite statements and transactions, shared by its sources.

#include "modules/review/core/reviewstore.h"

#include <QDir>

#include <sqlite3.h>

namespace pelodar {

// The card columns in the order readMemory and bindMemory take them.
#define REVIEW_MEMORY_COLUMNS                                                                                \
    "state, due, stability, difficulty, elapsed_days, scheduled_days, reps, lapses, learning_step, "         \
    "last_review"
#define REVIEW_SET_MEMORY                                                                                    \
    "state = ?2, due = ?3, stability = ?4, difficulty = ?5, elapsed_days = ?6, scheduled_days = ?7, reps = " \
    "?8, "                                                                                                   \
    "lapses = ?9, learning_step = ?10, last_review = ?11"

inline QString QuotedPath(const QString &path) { return u'"' + QDir::toNativeSeparators(path) + u'"'; }

class ReviewStore::Statement {
public:
    Statement(ReviewStore &store, const char *sql) : m_store(store)
    {
        const int rc = sqlite3_prepare_v3(store.m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
        if (rc != SQLITE_OK)
            store.fail(rc, "prepare");
    }
    ~Statement() { sqlite3_finalize(m_stmt); }

    Statement &bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    Statement &bind(int index, int value) { return bind(index, qint64(value)); }
    Statement &bind(int index, double value)
    {
        sqlite3_bind_double(m_stmt, index, value);
        return *this;
    }
    Statement &bind(int index, const QString &value)
    {
        sqlite3_bind_text16(m_stmt, index, value.utf16(), int(value.size() * sizeof(char16_t)),
                            SQLITE_TRANSIENT);
        return *this;
    }
    // The card's ten columns from index first on.
    Statement &bindMemory(int first, const MemoryCard &m)
    {
        bind(first, int(m.state)).bind(first + 1, m.dueMs).bind(first + 2, m.stability);
        bind(first + 3, m.difficulty).bind(first + 4, m.elapsedDays).bind(first + 5, m.scheduledDays);
        bind(first + 6, m.reps).bind(first + 7, m.lapses).bind(first + 8, m.learningStep);
        return bind(first + 9, m.lastReviewMs);
    }
    // True while there is a row; the statement is reset when the rows end or on an error.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        sqlite3_reset(m_stmt);
        if (rc != SQLITE_DONE)
            m_store.fail(rc, "step");
        return false;
    }
    void run()
    {
        while (step()) {
        }
    }
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double real(int column) const { return sqlite3_column_double(m_stmt, column); }
    QString text(int column) const
    {
        const auto *data = static_cast<const char16_t *>(sqlite3_column_text16(m_stmt, column));
        return data ? QString::fromUtf16(data, sqlite3_column_bytes16(m_stmt, column) / 2) : QString();
    }

private:
    ReviewStore &m_store;
    sqlite3_stmt *m_stmt = nullptr;
};

// BEGIN IMMEDIATE takes the write lock at once, so that a busy store is found before any work.
class ReviewStore::Transaction {
public:
    explicit Transaction(ReviewStore &store) : m_store(store) { store.execute("BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        if (!m_done)
            sqlite3_exec(m_store.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        m_store.execute("COMMIT");
        m_done = true;
    }

private:
    ReviewStore &m_store;
    bool m_done = false;
};

} // namespace pelodar
