/*
 * Opens the review store on the first call to store() and shows any notice from that opening
 * through the message seam. Each operation goes through run(). When the store reports damage,
 * run() has replaceDamaged close it, rename its file aside and open a fresh store, then rethrows
 * as AppError. answer checks the grade and adds a missing item before recording.
 */
#include "modules/review/core/reviewsession.h"

#include "seams/clock.h"
#include "seams/seams.h"

namespace pelodar {

ReviewSession::ReviewSession(QString path, int busyTimeoutMs)
    : m_path(std::move(path)), m_busyTimeoutMs(busyTimeoutMs)
{
}

ReviewSession::~ReviewSession() = default;

ReviewStore &ReviewSession::store()
{
    // If open throws, m_store stays empty, so the next call tries to open the store again.
    if (!m_store) {
        m_store = ReviewStore::open(m_path, m_busyTimeoutMs);
        if (!m_store->notice().isEmpty())
            Messages().message(m_store->notice(), QStringLiteral("Pelodar"), MessageIcon::Warning);
    }
    return *m_store;
}

void ReviewSession::close() { m_store.reset(); }

QString ReviewSession::replaceDamaged(const ReviewStoreDamaged &damaged)
{
    // The connection is closed before its file is renamed. If renaming or reopening throws,
    // m_store stays empty and the next use opens the path anew.
    m_store.reset();
    try {
        const QString aside = ReviewStore::setAside(m_path);
        m_store = ReviewStore::open(m_path, m_busyTimeoutMs);
        return damaged.text() +
               QStringLiteral(
                   " It was renamed to \"%1\" and a new, empty review store was started; the last change "
                   "was not saved.")
                   .arg(aside);
    } catch (const AppError &e) {
        return damaged.text() + u' ' + e.text();
    }
}

int ReviewSession::addItems(const QList<ReviewItem> &items)
{
    return run([&](ReviewStore &s) { return s.addItems(items, Clock().nowMs()); });
}

bool ReviewSession::contains(const QString &kind, const QString &key)
{
    // With no store open, this answers false instead of opening one.
    return m_store && run([&](ReviewStore &s) { return s.contains(kind, key); });
}

void ReviewSession::answer(const ReviewItem &item, const QString &direction, int grade)
{
    if (grade < 1 || grade > 4)
        throw AppError(QStringLiteral("A review answer is graded 1 to 4, not %1.").arg(grade));
    run([&](ReviewStore &s) {
        const qint64 now = Clock().nowMs();
        auto card = s.card(item.kind, item.key, direction);
        // An item answered before it was added gets its item and cards in a transaction of their
        // own, committed before the answer's.
        if (!card) {
            s.addItems({item}, now);
            card = s.card(item.kind, item.key, direction);
        }
        if (!card)
            throw AppError(QStringLiteral("A %1 has no \"%2\" card.").arg(item.kind, direction));
        s.answer(card->id, Grade(grade), now);
    });
}

} // namespace pelodar
