#include "shell/splash.h"

#include "seams/seams.h"
#include "settings/profilefile.h"
#include "ui/art.h"
#include "ui/layout.h"
#include "ui/maker.h"
#include "ui/widgets.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace pelodar {
namespace {
QPointer<Tsplash> g_current;
int g_ticks = 1;
constexpr int kCloseAfterTicks = 9;
} // namespace

Tsplash::Tsplash(QWidget *parent) : QDialog(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("splash"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose, false);

    const QPixmap picture = Art(QStringLiteral("splash"), layout::kSplash);
    setFixedSize(picture.size());
    auto *image = new ImageBox(this, QStringLiteral("TntImage1"));
    image->setGeometry(rect());
    image->setStretch(true);
    image->setPicture(picture);
    connect(image, &ImageBox::clicked, this, &QDialog::close);

    auto *hotArea = new ImageBox(this, QStringLiteral("TntImage2"));
    hotArea->setGeometry(layout::kSplashHotArea);
    hotArea->setCursor(Qt::PointingHandCursor);
    connect(hotArea, &ImageBox::clicked, this, &Tsplash::TntImage2Click);

    auto *ver = new QLabel(this);
    ver->setObjectName(QStringLiteral("ver"));
    ver->hide();
    ver->setText(
        OptionFile().ReadString(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("3.0")));

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }

    g_ticks = 1;
    g_current = this;
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &Tsplash::Timer1Timer);
    m_timer->start();
}

Tsplash::~Tsplash() = default;

Tsplash *Tsplash::current() { return g_current; }
int Tsplash::tickCounter() { return g_ticks; }

void Tsplash::Timer1Timer()
{
    ++g_ticks;
    if (g_ticks > kCloseAfterTicks) {
        m_timer->stop();
        g_ticks = 1;
        if (g_current)
            g_current->close();
    }
}

void Tsplash::TntImage2Click() { Desktop().openAddress(QLatin1String(kMakerWebAddress)); }

void Tsplash::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    close();
}

} // namespace pelodar
