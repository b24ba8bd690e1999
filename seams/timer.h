#pragma once

#include <QTimer>

#include <functional>

namespace pelodar {

// A repeating timer that logic switches on and off. The program runs a QTimer; tests fire
// ticks by hand, so no test waits for real time.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    void setTimeout(std::function<void()> handler) { m_timeout = std::move(handler); }

protected:
    void tick()
    {
        if (m_timeout)
            m_timeout();
    }

private:
    std::function<void()> m_timeout;
};

class QtTimer : public Timer {
public:
    explicit QtTimer(int intervalMs);

    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    QTimer &timer() { return m_timer; }

private:
    QTimer m_timer;
};

} // namespace pelodar
