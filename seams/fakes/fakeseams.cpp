/*
 * The test fakes record each call in public lists and return answers the test has set up. Each
 * message box is appended to shown with its kind, and its text goes to the list for that kind.
 */
#include "seams/fakes/fakeseams.h"

#include <stdexcept>

namespace pelodar::test {

void FakeMessages::message(const QString &text, const QString &title, MessageIcon icon)
{
    shown.append({Kind::Message, title, text, icon});
    messages << text;
}

void FakeMessages::error(const QString &text)
{
    shown.append({Kind::Error, QString(), text, MessageIcon::Error});
    errors << text;
}

// Both forms of question return the same preset answer, whatever the text.
MessageAnswer FakeMessages::ask(const QString &title, const QString &text)
{
    shown.append({Kind::Question, title, text, MessageIcon::Question});
    questions << text;
    return answer;
}

MessageAnswer FakeMessages::askWithIcon(const QString &title, const QString &text, MessageIcon icon)
{
    shown.append({Kind::Question, title, text, icon});
    questions << text;
    return answer;
}

void FakeMessages::clear()
{
    shown.clear();
    messages.clear();
    errors.clear();
    questions.clear();
}

bool FakeDesktop::startProgram(const QString &program, const QStringList &arguments)
{
    started << program;
    startedArguments << arguments;
    return startSucceeds;
}

QString FakeFileDialogs::openFileName(const FileDialogSettings &settings)
{
    opened.append(settings);
    // Each dialog consumes the next scripted answer. With no answers left, it returns an empty
    // name, as if the dialog were closed without a file.
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

QString FakeFileDialogs::saveFileName(const FileDialogSettings &settings)
{
    saved.append(settings);
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

RandomSource ScriptedDraws::source()
{
    // The lambda captures this, so the ScriptedDraws must outlive every source it hands out. A
    // range is recorded only when a draw is actually returned.
    return [this](int low, int high) {
        if (m_values.isEmpty())
            throw std::logic_error("no scripted draw left");
        ranges.append({low, high});
        return m_values.takeFirst();
    };
}

} // namespace pelodar::test
