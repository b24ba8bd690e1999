/*
 * Connects the QTimer's timeout to tick, so each firing runs the handler given to setTimeout.
 */
#include "seams/timer.h"

namespace pelodar {

QtTimer::QtTimer(int intervalMs)
{
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

} // namespace pelodar
