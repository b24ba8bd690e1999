#pragma once

#include <QString>

#include <exception>
#include <string>

namespace pelodar {

// Every error the user may see: its text is exactly what the error box shows.
class AppError : public std::exception {
public:
    explicit AppError(QString text) : m_text(std::move(text)), m_utf8(m_text.toStdString()) {}

    const QString &text() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_text;
    std::string m_utf8;
};

// A file that could not be opened for reading; the text names its path.
class FileOpenError : public AppError {
public:
    FileOpenError(QString text, QString path) : AppError(std::move(text)), m_path(std::move(path)) {}
    const QString &path() const noexcept { return m_path; }

private:
    QString m_path;
};

// A file that the program ships is missing, unreadable or damaged: the error's own text and
// how to repair the installation.
inline QString DamagedInstallationMessage(const QString &error)
{
    return error + QStringLiteral("\n\nThe installation of Pelodar is damaged: a file it needs is missing or "
                                  "unreadable. Install Pelodar again to repair it. In a source folder, "
                                  "build it again (cmake --build build) and, for an installed copy, "
                                  "install it again (cmake --install build).");
}

} // namespace pelodar
