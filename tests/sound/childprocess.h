#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace pelodar::test {

// A program run by the tests, started with posix_spawn. QProcess starts its children with
// vfork semantics, which ThreadSanitizer cannot follow: it aborts in the child.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;
    // Stops a child still running: SIGTERM, then SIGKILL.
    ~ChildProcess();

    // Output goes to the files given, appended to; an empty name is /dev/null for the output
    // and this process's own error output for errors. Searches PATH for the program.
    bool start(const QString &program, const QStringList &arguments, const QString &outputFile = {},
               const QString &errorFile = {});
    bool running();
    // Waits up to ms; true once the child has ended.
    bool waitForFinished(int ms);
    void terminate();
    void kill();
    // After waitForFinished: whether it ran to exit(0).
    bool succeeded() const { return m_exited && m_exitCode == 0; }
    const QString &error() const { return m_error; }

private:
    void signal(int sig);

    pid_t m_pid = 0;
    bool m_exited = false;
    int m_exitCode = -1;
    QString m_error;
};

} // namespace pelodar::test
