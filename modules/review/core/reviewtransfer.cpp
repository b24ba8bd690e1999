/*
 * Moves the store's contents to and from text files. exportCsv writes a header, every item, then
 * every answer in time order, and exportTsv writes one tab-separated line per item; both build the
 * whole text in memory and hand it to WriteWhole. importCsv reads and decodes the file, parses it
 * with ParseCsv and checks the header. It then upserts items and inserts answers row by row inside
 * one Transaction, throwing before commit at the first bad row. Cards that gained answers are
 * rebuilt by replay, which reschedules each one from all its answers in order.
 */
#include "modules/review/core/reviewstatement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QTimeZone>

namespace pelodar {
namespace {

// Far more than a lifetime of answers (a million of them is about 60 MB); anything larger is
// not an export of ours, and is refused before it is read.
constexpr qint64 kMaxImportBytes = 256LL * 1024 * 1024;
// The import accepts times up to one day after nowMs.
constexpr qint64 kDayMs = 86'400'000;
constexpr qint64 kEarliestMs = 946'684'800'000; // 2000-01-01: older answers are not ours either

// Quotes a field only when it needs it, doubling any quote inside; for example say "hi", ok
// becomes "say ""hi"", ok" with outer quotes, while plain text passes unchanged.
QString CsvField(const QString &value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(u"\""_qs, u"\"\""_qs);
    return u'"' + quoted + u'"';
}

// UTC with milliseconds, so the text ends in Z; parseTime in importCsv refuses times without a
// zone, and this form always carries one.
QString CsvTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODateWithMs);
}

// line is the file line the row starts on, 1-based; a quoted field spanning lines keeps the row at
// its first line, so error messages point where the row begins.
struct CsvRow {
    int line;
    QStringList fields;
};

// RFC 4180: fields separated by commas, quoted with '"' when they hold commas, quotes or line
// breaks; lines end with CR LF or LF.
QList<CsvRow> ParseCsv(QStringView text, QString *error, int *errorLine)
{
    // quoted means the scan is inside quotes; wasQuoted means the current field had quotes, so
    // only a comma or line end may follow it. On error it returns an empty list with error set, so
    // callers must test error rather than emptiness.
    QList<CsvRow> rows;
    CsvRow row{1, {}};
    QString field;
    int line = 1;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote is one literal quote; a single quote closes the
                // field.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quoted fields are still counted, so later rows report their
                // true file line.
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == u'"') {
            // A quote may only open a field, never appear after text or after a closed quoted
            // part.
            if (!field.isEmpty() || wasQuoted) {
                *error = QStringLiteral("a quote inside an unquoted field");
                *errorLine = line;
                return {};
            }
            quoted = wasQuoted = true;
        } else if (c == u',') {
            row.fields << field;
            field.clear();
            wasQuoted = false;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        } else if (c == u'\n') {
            row.fields << field;
            rows << row;
            field.clear();
            wasQuoted = false;
            row = CsvRow{++line, {}};
        } else {
            if (wasQuoted) {
                *error = QStringLiteral("text after a closing quote");
                *errorLine = line;
                return {};
            }
            field += c;
        }
    }
    if (quoted) {
        *error = QStringLiteral("a quoted field is not closed");
        *errorLine = row.line;
        return {};
    }
    // A last line without a final line break still becomes a row, while text ending in LF adds no
    // empty row.
    if (!field.isEmpty() || wasQuoted || !row.fields.isEmpty()) {
        row.fields << field;
        rows << row;
    }
    return rows;
}

// QSaveFile replaces the target only on commit, so a failed write leaves any existing file as it
// was.
void WriteWhole(const QString &file, const QByteArray &bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw AppError(QStringLiteral("The file %1 could not be written.").arg(QuotedPath(file)));
}

} // namespace

const QStringList &ReviewStore::csvColumns()
{
    // The import compares its first line with this list exactly, so reordering or renaming a
    // column makes earlier exports unimportable.
    static const QStringList columns{u"record"_qs,  u"kind"_qs,    u"key"_qs,     u"direction"_qs,
                                     u"text"_qs,    u"reading"_qs, u"meaning"_qs, u"recordings"_qs,
                                     u"picture"_qs, u"time"_qs,    u"grade"_qs};
    return columns;
}

void ReviewStore::exportCsv(const QString &file)
{
    QString out = csvColumns().join(u',') + QStringLiteral("\r\n");
    Statement &items =
        statement("SELECT kind, key, text, reading, meaning, recordings, picture, added FROM items "
                  "ORDER BY id");
    while (items.step()) {
        // Item rows leave direction and grade empty; the time column carries the item's added
        // time.
        out += QStringList{u"item"_qs,
                           CsvField(items.text(0)),
                           CsvField(items.text(1)),
                           QString(),
                           CsvField(items.text(2)),
                           CsvField(items.text(3)),
                           CsvField(items.text(4)),
                           CsvField(items.text(5)),
                           CsvField(items.text(6)),
                           CsvTime(items.integer(7)),
                           QString()}
                   .join(u',');
        out += QStringLiteral("\r\n");
    }
    // All items are written before any answer, so on import each answer's card already exists;
    // answers go in the same reviewed-then-id order that replay uses.
    Statement &reviews =
        statement("SELECT i.kind, i.key, c.direction, r.reviewed, r.grade FROM reviews r JOIN cards c "
                  "ON c.id = r.card JOIN items i ON i.id = c.item ORDER BY r.reviewed, r.id");
    while (reviews.step()) {
        // Answer rows name their card by kind, key and direction and leave the item's text columns
        // empty.
        out += QStringList{u"review"_qs,
                           CsvField(reviews.text(0)),
                           CsvField(reviews.text(1)),
                           CsvField(reviews.text(2)),
                           {},
                           {},
                           {},
                           {},
                           {},
                           CsvTime(reviews.integer(3)),
                           QString::number(reviews.integer(4))}
                   .join(u',');
        out += QStringLiteral("\r\n");
    }
    WriteWhole(file, out.toUtf8());
}

void ReviewStore::exportTsv(const QString &file)
{
    // Tabs and line breaks become spaces so each item stays one line of exactly four tab-separated
    // fields.
    auto clean = [](QString s) {
        for (const QChar c : {u'\t', u'\r', u'\n'})
            s.replace(c, u' ');
        return s.trimmed();
    };
    QString out;
    Statement &items = statement("SELECT text, meaning, reading, recordings FROM items ORDER BY id");
    while (items.step()) {
        QStringList names;
        // Recordings are kept as space-separated paths; only each file name goes out.
        for (const QString &recording : items.text(3).split(u' ', Qt::SkipEmptyParts))
            names << QFileInfo(recording).fileName();
        out += QStringList{clean(items.text(0)), clean(items.text(1)), clean(items.text(2)),
                           clean(names.join(u' '))}
                   .join(u'\t');
        out += u'\n';
    }
    WriteWhole(file, out.toUtf8());
}

ImportResult ReviewStore::importCsv(const QString &file, qint64 nowMs)
{
    // A read-only store is refused before the file is even opened.
    requireWritable();
    auto refuse = [&](const QString &why) {
        return AppError(QStringLiteral("The file %1 cannot be imported: %2. Nothing was imported.")
                            .arg(QuotedPath(file), why));
    };
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw refuse(QStringLiteral("it cannot be read"));
    // Checked before readAll so an oversized file is never loaded; >> 20 gives whole megabytes,
    // for example 314,572,800 bytes shows as 300.
    if (in.size() > kMaxImportBytes)
        throw refuse(QStringLiteral("it is too large for a review export (%1 MB)").arg(in.size() >> 20));
    QByteArray bytes = in.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // A NUL byte marks a binary file and is refused before decoding.
    if (bytes.contains('\0'))
        throw refuse(QStringLiteral("it is not a text file"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw refuse(QStringLiteral("it is not UTF-8 text"));

    QString error;
    int errorLine = 0;
    const QList<CsvRow> rows = ParseCsv(text, &error, &errorLine);
    if (!error.isEmpty())
        throw refuse(QStringLiteral("line %1: %2").arg(errorLine).arg(error));
    // An empty file gives no rows and fails here too.
    if (rows.isEmpty() || rows.first().fields != csvColumns())
        throw refuse(QStringLiteral("its first line must name the columns %1").arg(csvColumns().join(u',')));

    auto parseTime = [&](const QString &value, int line) {
        const QDateTime t = QDateTime::fromString(value, Qt::ISODateWithMs);
        // A time read as LocalTime had no zone in its text, and its meaning would depend on the
        // importing machine, so it is refused.
        if (!t.isValid() || t.timeSpec() == Qt::LocalTime)
            throw refuse(QStringLiteral("line %1: \"%2\" is not a time such as 2026-12-14T08:30:00.000Z")
                             .arg(line)
                             .arg(value));
        const qint64 ms = t.toMSecsSinceEpoch();
        if (ms < kEarliestMs || ms > nowMs + kDayMs)
            throw refuse(QStringLiteral("line %1: the time %2 lies in the future or before 2000")
                             .arg(line)
                             .arg(value));
        return ms;
    };

    ImportResult result;
    // Cards that got at least one new answer; only their schedules are rebuilt.
    QSet<qint64> touched;
    // Every throw below leaves before t.commit() at the end, so nothing from a bad file is
    // committed.
    Transaction t(*this);
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const CsvRow &row = rows[r];
        // A blank line parses as a single empty field and is skipped.
        if (row.fields.size() == 1 && row.fields[0].isEmpty())
            continue; // a blank line
        if (row.fields.size() != csvColumns().size())
            throw refuse(QStringLiteral("line %1 has %2 fields instead of %3")
                             .arg(row.line)
                             .arg(row.fields.size())
                             .arg(csvColumns().size()));
        const QStringList &f = row.fields;
        const QString &record = f[0];
        if (record == u"item") {
            // An empty direction list from DirectionsOf means the kind is unknown.
            if (DirectionsOf(f[1]).isEmpty() || f[2].isEmpty())
                throw refuse(QStringLiteral("line %1: an item needs a known kind and a key").arg(row.line));
            ReviewItem item{f[1], f[2], f[4], f[5], f[6], f[7].split(u' ', Qt::SkipEmptyParts), f[8]};
            bool isNew = false;
            // Items earlier in this file are already upserted within the transaction, so answers
            // below them find their cards.
            upsertItem(item, parseTime(f[9], row.line), &isNew);
            result.newItems += isNew;
        } else if (record == u"review") {
            Statement &card =
                statement("SELECT c.id FROM cards c JOIN items i ON i.id = c.item WHERE i.kind = ?1 AND "
                          "i.key = ?2 AND c.direction = ?3");
            card.bind(1, f[1]).bind(2, f[2]).bind(3, f[3]);
            const qint64 cardId = card.step() ? card.integer(0) : 0;
            card.reset();
            if (!cardId)
                throw refuse(QStringLiteral("line %1: an answer to a card of no item above or in the store")
                                 .arg(row.line));
            bool gradeOk = false;
            const int grade = f[10].toInt(&gradeOk);
            if (!gradeOk || grade < 1 || grade > 4)
                throw refuse(QStringLiteral("line %1: the grade must be 1 to 4").arg(row.line));
            Statement &insert =
                statement("INSERT OR IGNORE INTO reviews(card, reviewed, grade, " REVIEW_MEMORY_COLUMNS
                          ") VALUES(?1, ?2, ?3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
            insert.bind(1, cardId).bind(2, parseTime(f[9], row.line)).bind(3, grade).run();
            if (sqlite3_changes(m_db)) {
                ++result.newReviews;
                touched.insert(cardId);
            } else {
                ++result.knownReviews;
            }
        } else {
            throw refuse(QStringLiteral("line %1: the record must be \"item\" or \"review\"").arg(row.line));
        }
    }
    // Replayed once per card after all rows, so each schedule reflects every answer, old and
    // merged.
    for (const qint64 cardId : touched)
        replay(cardId);
    t.commit();
    return result;
}

// A card's schedule is what its answers make of it, in the order they were given: after a merge
// the card is scheduled from all of them, and each answer keeps the card as it was before it.
void ReviewStore::replay(qint64 cardId)
{
    struct Answer {
        qint64 id, at;
        int grade;
    };
    QList<Answer> answers;
    Statement &read =
        statement("SELECT id, reviewed, grade FROM reviews WHERE card = ?1 ORDER BY reviewed, id");
    read.bind(1, cardId);
    while (read.step())
        answers.append({read.integer(0), read.integer(1), int(read.integer(2))});

    Statement &added = statement("SELECT i.added FROM cards c JOIN items i ON i.id = c.item WHERE c.id = ?1");
    added.bind(1, cardId);
    MemoryCard memory;
    // Replay starts from a default MemoryCard due at the item's added time, or at 0 when the card
    // has no item row.
    memory.dueMs = added.step() ? added.integer(0) : 0;
    added.reset();

    Statement &before = statement("UPDATE reviews SET " REVIEW_SET_MEMORY " WHERE id = ?1");
    for (const Answer &a : answers) {
        // The statement is shared across answers, so it is reset before each rebinding.
        before.reset();
        // Each answer stores the memory before it; then the scheduler advances memory by that
        // answer's grade and time.
        before.bind(1, a.id).bindMemory(2, memory).run();
        memory = m_scheduler->next(memory, a.at, Grade(a.grade));
    }
    // The memory after the last answer becomes the card's schedule; a card without answers gets
    // the starting state.
    statement("UPDATE cards SET " REVIEW_SET_MEMORY " WHERE id = ?1")
        .bind(1, cardId)
        .bindMemory(2, memory)
        .run();
}

} // namespace pelodar
