/*
 * Runs a test program as a child process through posix_spawnp, with its standard output, and
 * optionally its error output, sent to files opened for appending. The process is tracked by its
 * pid. running() polls waitpid without blocking and records the exit status once the child is
 * reaped. waitForFinished, signal and the destructor all go through running(), so after reaping
 * m_exited stops any further waitpid or kill on that pid.
 */
#include "tests/sound/childprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace pelodar::test {

ChildProcess::~ChildProcess()
{
    if (!running())
        return;
    // A child that is still alive gets SIGTERM and three seconds to end, then SIGKILL and three
    // more seconds. If it outlives both, the destructor returns without having reaped it.
    terminate();
    if (!waitForFinished(3000)) {
        kill();
        waitForFinished(3000);
    }
}

bool ChildProcess::start(const QString &program, const QStringList &arguments, const QString &outputFile,
                         const QString &errorFile)
{
    // Resets every field, so a reused object never reports the previous child's pid, exit or
    // error.
    m_pid = 0;
    m_exited = false;
    m_exitCode = -1;
    m_error.clear();
    // args owns the encoded bytes and argv only points into them, so args must stay alive until
    // the spawn call; argv[0] is the program itself.
    std::vector<QByteArray> args{program.toLocal8Bit()};
    for (const QString &a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is always redirected, to /dev/null when no name is given. Standard error is
    // redirected only for a non-empty name; otherwise the child inherits this process's.
    const QByteArray out = outputFile.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(outputFile);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const QByteArray err = QFile::encodeName(errorFile);
    if (!errorFile.isEmpty())
        posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself rather than setting errno, which is why
    // strerror takes rc.
    if (rc != 0) {
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(rc));
        return false;
    }
    m_pid = pid;
    return true;
}

bool ChildProcess::running()
{
    // A pid of 0 means never started or a failed start.
    if (m_pid <= 0 || m_exited)
        return false;
    int status = 0;
    const pid_t r = waitpid(m_pid, &status, WNOHANG);
    if (r == 0)
        return true;
    m_exited = true;
    // A waitpid failure (r is -1) or death by a signal leaves the exit code at -1, so succeeded()
    // is false.
    m_exitCode = r == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

bool ChildProcess::waitForFinished(int ms)
{
    const QDeadlineTimer until(ms);
    while (running()) {
        if (until.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

void ChildProcess::signal(int sig)
{
    // Because running() reaps first, no signal is sent once the child has been reaped.
    if (running())
        ::kill(m_pid, sig);
}

void ChildProcess::terminate() { signal(SIGTERM); }

void ChildProcess::kill() { signal(SIGKILL); }

} // namespace pelodar::test
