#pragma once

#include "modules/review/core/reviewstore.h"
#include "seams/reviewitems.h"

#include <functional>
#include <memory>

namespace pelodar {

// The program's one way into the store: opened on first use, never at start-up. What the
// opening has to say (a damaged file set aside, a newer store read-only) reaches the user
// through the message seam once. A store found damaged in the middle of the work is set aside
// and replaced by a fresh one, and the error says so; a busy store is tried again next time.
class ReviewSession : public ReviewSeam {
public:
    explicit ReviewSession(QString path = ReviewStore::defaultPath(),
                           int busyTimeoutMs = ReviewStore::kDefaultBusyTimeoutMs);
    ~ReviewSession() override;

    bool isOpen() const { return m_store != nullptr; }
    // Opens the store if it is not open yet; throws AppError when it cannot.
    ReviewStore &store();
    // Closes the store; the next use opens it again. The program does this before it quits.
    void close();

    // Runs work on the store; a damaged store is replaced before the error goes on.
    template <class Work> auto run(Work &&work) -> decltype(work(std::declval<ReviewStore &>()))
    {
        ReviewStore &s = store();
        try {
            return work(s);
        } catch (const ReviewStoreDamaged &damaged) {
            throw AppError(replaceDamaged(damaged));
        }
    }

    int addItems(const QList<ReviewItem> &items) override;
    bool contains(const QString &kind, const QString &key) override;
    void answer(const ReviewItem &item, const QString &direction, int grade) override;

private:
    QString replaceDamaged(const ReviewStoreDamaged &damaged);

    QString m_path;
    int m_busyTimeoutMs;
    std::unique_ptr<ReviewStore> m_store;
};

} // namespace pelodar
