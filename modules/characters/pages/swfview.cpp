#include "modules/characters/pages/swfview.h"

#include <QPainter>

#include <cmath>

namespace pelodar {

SwfView::SwfView(QWidget *parent, const QString &name)
    : QWidget(parent), m_makeTimer([](int intervalMs) { return std::make_unique<QtTimer>(intervalMs); })
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SwfView::setMovie(const QString &path)
{
    m_path = path;
    m_timer.reset();
    m_player.setMovie(LoadSwf(path));
    m_picture = QImage();
    if (const SwfMovie *movie = m_player.movie()) {
        m_timer = m_makeTimer(std::max(1, int(std::lround(1000.0 / movie->frameRate))));
        m_timer->setTimeout([this] { nextFrame(); });
        m_timer->start();
    }
    update();
}

void SwfView::nextFrame()
{
    m_player.advance();
    m_picture = QImage();
    update();
}

void SwfView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_player.movie()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    if (m_picture.size() != size())
        m_picture = m_player.render(size());
    painter.drawImage(0, 0, m_picture);
}

} // namespace pelodar
