#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct chmFile;

namespace pelodar {

// A compiled HTML Help file, read with chmlib. Paths inside it start with "/" (one is added
// when missing) and are looked up without regard to case.
class ChmFile {
public:
    // nullptr when the file does not exist or is no CHM.
    static std::unique_ptr<ChmFile> open(const QString &path);
    ~ChmFile();
    ChmFile(const ChmFile &) = delete;
    ChmFile &operator=(const ChmFile &) = delete;

    bool contains(const QString &path) const;
    std::optional<QByteArray> read(const QString &path) const;

private:
    explicit ChmFile(chmFile *handle) : m_handle(handle) {}
    chmFile *m_handle;
};

} // namespace pelodar
