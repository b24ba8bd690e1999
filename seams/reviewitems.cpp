/*
 * Keeps the one review seam the program calls through. Until another is installed, adding and
 * answering throw an AppError and every lookup reports the item absent.
 */
#include "seams/reviewitems.h"

namespace pelodar {
namespace {

class NoReview : public ReviewSeam {
public:
    int addItems(const QList<ReviewItem> &) override { throw AppError(unavailable()); }
    bool contains(const QString &, const QString &) override { return false; }
    void answer(const ReviewItem &, const QString &, int) override { throw AppError(unavailable()); }

private:
    static QString unavailable() { return QStringLiteral("Spaced review is not available here."); }
};

NoReview g_noReview;
ReviewSeam *g_review = &g_noReview;

} // namespace

ReviewSeam &Review() { return *g_review; }
// A null argument falls back to the refusing seam, so Review() always has an object to return.
void SetReviewSeam(ReviewSeam *seam) { g_review = seam ? seam : &g_noReview; }

} // namespace pelodar
