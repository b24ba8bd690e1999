#pragma once

#include "seams/clock.h"
#include "seams/random.h"
#include "seams/seams.h"
#include "seams/timer.h"

#include <QList>
#include <QStringList>

#include <utility>

namespace pelodar::test {

// Each fake seam is installed while it lives and records what was asked of it.

class FakeMessages : public MessageSeam {
public:
    enum class Kind { Message, Error, Question };
    struct Shown {
        Kind kind;
        QString title;
        QString text;
        MessageIcon icon = MessageIcon::None;
    };

    FakeMessages() { SetMessageSeam(this); }
    ~FakeMessages() override { SetMessageSeam(nullptr); }
    FakeMessages(const FakeMessages &) = delete;
    FakeMessages &operator=(const FakeMessages &) = delete;

    void message(const QString &text, const QString &title, MessageIcon icon) override;
    void error(const QString &text) override;
    MessageAnswer ask(const QString &title, const QString &text) override;
    MessageAnswer askWithIcon(const QString &title, const QString &text, MessageIcon icon) override;

    void clear();

    QList<Shown> shown; // every box, in order
    QStringList messages, errors, questions;
    MessageAnswer answer = MessageAnswer::No;
};

class FakeDesktop : public DesktopSeam {
public:
    FakeDesktop() { SetDesktopSeam(this); }
    ~FakeDesktop() override { SetDesktopSeam(nullptr); }
    FakeDesktop(const FakeDesktop &) = delete;
    FakeDesktop &operator=(const FakeDesktop &) = delete;

    void openAddress(const QString &address) override { opened << address; }
    bool startProgram(const QString &program, const QStringList &arguments) override;

    QStringList opened, started;
    QList<QStringList> startedArguments;
    bool startSucceeds = true;
};

// Answers each dialog with the next scripted file name (empty: closed without a file) and
// keeps the settings each was opened with.
class FakeFileDialogs : public FileDialogSeam {
public:
    FakeFileDialogs() { SetFileDialogSeam(this); }
    ~FakeFileDialogs() override { SetFileDialogSeam(nullptr); }
    FakeFileDialogs(const FakeFileDialogs &) = delete;
    FakeFileDialogs &operator=(const FakeFileDialogs &) = delete;

    QString openFileName(const FileDialogSettings &settings) override;
    QString saveFileName(const FileDialogSettings &settings) override;

    QStringList answers;
    QList<FileDialogSettings> opened, saved;
};

class FakeSystem : public SystemSeam {
public:
    FakeSystem() { SetSystemSeam(this); }
    ~FakeSystem() override { SetSystemSeam(nullptr); }
    FakeSystem(const FakeSystem &) = delete;
    FakeSystem &operator=(const FakeSystem &) = delete;

    int languageId() const override { return id; }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }

    int id = 1033;
    int width = 1024;
    int height = 768;
};

// A timer whose ticks the test delivers; a tick of a stopped timer does nothing.
class ManualTimer : public Timer {
public:
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void fire()
    {
        if (m_active)
            tick();
    }

private:
    bool m_active = false;
};

// A wall clock that stands still until the test moves it, in a fixed time zone.
class FakeClock : public WallClock {
public:
    explicit FakeClock(qint64 nowMs = 0, int utcOffsetSeconds = 0) : m_now(nowMs), m_offset(utcOffsetSeconds)
    {
        SetClock(this);
    }
    ~FakeClock() override { SetClock(nullptr); }
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    qint64 nowMs() const override { return m_now; }
    int utcOffsetSeconds(qint64) const override { return m_offset; }
    void set(qint64 nowMs) { m_now = nowMs; }
    void advanceMs(qint64 ms) { m_now += ms; }
    void advanceDays(int days) { m_now += qint64(days) * 86'400'000; }

private:
    qint64 m_now;
    int m_offset;
};

// Hands out the scripted draws in order and keeps the ranges asked for; running out of
// draws is a fault of the test and throws std::logic_error.
class ScriptedDraws {
public:
    explicit ScriptedDraws(QList<int> values = {}) : m_values(std::move(values)) {}
    RandomSource source();
    void add(int value) { m_values.append(value); }

    QList<std::pair<int, int>> ranges;

private:
    QList<int> m_values;
};

} // namespace pelodar::test
