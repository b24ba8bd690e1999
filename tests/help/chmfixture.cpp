/*
 * Writes each source file into a work folder named after the CHM, builds an HTML Help project
 * listing those files, runs the chmcmd compiler in that folder and moves its out.chm to the
 * requested name. HtmlPage and ContentsFile build the UTF-8 bytes that the tests pass in as
 * sources. Any failed step gives an empty path.
 */
#include "tests/help/chmfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace pelodar::test {

QString CompileChm(const QString &folder, const QString &name, const ChmSources &files)
{
    const QString work = folder + u"/chm-"_qs + QFileInfo(name).completeBaseName();
    QDir().mkpath(work);
    QString project = u"[OPTIONS]\nCompiled file=out.chm\n"_qs;
    // A "toc.hhc" source becomes the project's contents file and is kept out of the [FILES] list.
    for (const auto &file : files)
        if (file.first == u"toc.hhc")
            project += u"Contents file=toc.hhc\n"_qs;
    project += u"Title=Fixture\n\n[FILES]\n"_qs;
    for (const auto &[path, bytes] : files) {
        const QString full = work + u'/' + path;
        // Nested paths such as "images/Dot.png" need their folders made before the file is
        // written.
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile out(full);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return {};
        if (path != u"toc.hhc")
            project += path + u'\n';
    }
    QFile hhp(work + u"/project.hhp"_qs);
    if (!hhp.open(QIODevice::WriteOnly))
        return {};
    hhp.write(project.toUtf8());
    hhp.close();

    QProcess chmcmd;
    chmcmd.setWorkingDirectory(work);
    chmcmd.start(QStringLiteral(PELODAR_CHMCMD), {u"project.hhp"_qs});
    // The build fails if chmcmd runs past 60 seconds, exits with a non-zero code, or prints
    // "Error:" on its standard output.
    if (!chmcmd.waitForFinished(60000) || chmcmd.exitCode() != 0 || chmcmd.readAll().contains("Error:"))
        return {};
    const QString output = folder + u'/' + name;
    // QFile::rename does not overwrite, so any earlier file at the output path is removed first.
    QFile::remove(output);
    // An empty out.chm also counts as a failed build.
    if (QFileInfo(work + u"/out.chm"_qs).size() == 0 || !QFile::rename(work + u"/out.chm"_qs, output))
        return {};
    return output;
}

QByteArray HtmlPage(const QString &title, const QString &body, const QString &head)
{
    // The arguments fill %1 with the title, %2 with the body and %3 with the extra head markup,
    // which is why %3 comes before </head>.
    return (u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
            u"<title>%1</title>%3</head><body>%2</body></html>"_qs.arg(title, body, head))
        .toUtf8();
}

QByteArray ContentsFile(const QList<QPair<QString, QString>> &entries)
{
    QString hhc = u"<html><body><ul>\n"_qs;
    for (const auto &[name, local] : entries)
        hhc += u"<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">"
               u"<param name=\"Local\" value=\"%2\"></object>\n"_qs.arg(name, local);
    return (hhc + u"</ul></body></html>\n"_qs).toUtf8();
}

} // namespace pelodar::test
