#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace pelodar::test {

// Compiles a CHM from the given files (path inside the file, content) into folder/name and
// gives its full path; the project lists every file and uses "toc.hhc" as its contents when
// one is given. Fails the calling test through an empty path when chmcmd does not succeed.
using ChmSources = QList<QPair<QString, QByteArray>>;
QString CompileChm(const QString &folder, const QString &name, const ChmSources &files);

// A page with a charset meta, a title, the given body and more of the head if given.
QByteArray HtmlPage(const QString &title, const QString &body, const QString &head = {});

// A contents file listing (name, local) pairs at the outer level.
QByteArray ContentsFile(const QList<QPair<QString, QString>> &entries);

} // namespace pelodar::test
