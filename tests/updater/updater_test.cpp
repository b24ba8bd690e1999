/*
 * Tests the updater's core against real sockets and temporary folders. It covers address
 * splitting, version order, progress text, manifest reading, the small HTTP client, the start-up
 * check, the answer-header reader, the resumable HEAD-then-ranged-GET transfer, signature checks
 * and the local close request. Network tests start a TestHttpServer on a free loopback port and
 * give its port through NetOptions, while the host in each address is still looked up and sent.
 * FakeMessages and FakeDesktop record questions, shown messages and started programs instead of
 * showing or starting them. Most cases run in table loops that name the case in the failure
 * message.
 */
#include "seams/fakes/fakeseams.h"
#include "tests/support/application.h"
#include "tests/support/tempfolder.h"
#include "tests/updater/signing.h"
#include "tests/updater/testhttpserver.h"
#include "updater/core/closerequest.h"
#include "updater/core/download.h"
#include "updater/core/httpget.h"
#include "updater/core/manifest.h"
#include "updater/core/progresstext.h"
#include "updater/core/signature.h"
#include "updater/core/versioncheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace pelodar::test {
namespace {

// Points the client at a TestHttpServer's port, with 2-second read and transfer waits that keep a
// failing test short. Cases that expect a time-out lower these further.
NetOptions local(quint16 port)
{
    NetOptions options;
    options.port = port;
    options.readTimeoutMs = 2000;
    options.transferWaitMs = 2000;
    return options;
}

// Byte i is (7i + i/251) & 0xff; for example i = 251 gives (1757 + 1) & 0xff = 0xde. The i/251
// term shifts the pattern every 251 bytes, so equal-length chunks from different offsets differ,
// and a misplaced or repeated chunk changes the file.
QByteArray content(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// ---- addresses, versions, progress text -------------------------------------------------

TEST(Address, SplitsHostAndPathWithAnySchemeCase)
{
    struct Case {
        const char *address, *host, *path;
    } cases[] = {
        {"http://update.pelodar.org/Update/3.0\\down.exe", "update.pelodar.org", "Update/3.0\\down.exe"},
        {"HTTP://update.pelodar.org/Update/3.0\\down.exe", "update.pelodar.org", "Update/3.0\\down.exe"},
        {"Http://update.pelodar.org/x", "update.pelodar.org", "x"},
        {"update.pelodar.org/Update/3.0\\down.exe", "update.pelodar.org", "Update/3.0\\down.exe"},
        {"  http://host/a/b  ", "host", "a/b"},
        {"host", "host", "host"},
        {"https://host/a", "https:", "/host/a"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HostOfAddress(QString::fromLatin1(c.address)), QString::fromLatin1(c.host)) << c.address;
        EXPECT_EQ(PathOfAddress(QString::fromLatin1(c.address)), QString::fromLatin1(c.path)) << c.address;
    }
}

TEST(Address, RequestTargetCannotAddALine)
{
    // The target keeps slashes and backslashes but percent-encodes space, CR and LF, so an address
    // cannot add a header line. IsPlainHost refuses line breaks and accepts host:port.
    EXPECT_EQ(RequestTarget(u"Update/3.0\\down.exe"_qs), QByteArray("Update/3.0\\down.exe"));
    EXPECT_EQ(RequestTarget(u"a b\r\nX: y"_qs), QByteArray("a%20b%0D%0AX:%20y"));
    EXPECT_FALSE(IsPlainHost(u"host\r\nX: y"_qs));
    EXPECT_TRUE(IsPlainHost(u"127.0.0.1:8080"_qs));
}

TEST(Version, PlainTextOrder)
{
    // Versions compare as plain text, not as numbers. "3.10" is not newer than "3.9" because '1'
    // sorts before '9', an empty candidate is never newer, and "a" beats "3.0" because letters
    // sort after digits.
    struct Case {
        const char *candidate, *installed;
        bool newer;
    } cases[] = {
        {"3.1", "3.0", true},   {"3.0", "3.0", false}, {"3.10", "3.9", false}, {"3.0", "3.1", false},
        {"3.0.1", "3.0", true}, {"", "3.0", false},    {"a", "3.0", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.candidate), QString::fromLatin1(c.installed)), c.newer)
            << c.candidate << " vs " << c.installed;
}

TEST(Progress, TextRoundsAndGroups)
{
    // Sizes are counted in K of 1024 bytes, rounded and grouped with the given separator.
    // 1234567/1024 = 1205.6 gives "1,206" and 1536/1024 = 1.5 gives "2". 300 bytes round to 0,
    // which FormatThousands writes as nothing, leaving two spaces.
    EXPECT_EQ(ProgressText(1234567, 1536, u","_qs), u"total 1,206 K,downloaded 2 K"_qs);
    EXPECT_EQ(ProgressText(1234567, 300, u","_qs), u"total 1,206 K,downloaded  K"_qs);
    EXPECT_EQ(ProgressText(1234567, 1234567, u"."_qs), u"total 1.206 K,downloaded 1.206 K"_qs);
    EXPECT_EQ(FormatThousands(1234567890.0, u","_qs), u"1,234,567,890"_qs);
    EXPECT_EQ(FormatThousands(999.5, u","_qs), u"1,000"_qs);
    EXPECT_EQ(FormatThousands(0.49, u","_qs), QString());
}

// ---- manifest ---------------------------------------------------------------------------

TEST(Manifest, ReadsWithProfileRules)
{
    // Read as a profile file: section and key names match in any case, and spaces around keys and
    // values are trimmed. Lines outside the section, such as the html tags, are ignored, a key in
    // another section is not found, and a signature that is not Base64 counts as none.
    TempProgramFolder folder;
    const QByteArray sig(64, 'x');
    struct Case {
        QByteArray text;
        const char *version;
        bool hasSignature;
    } cases[] = {
        {"[Version]\r\nlatest version=3.1\r\nsignature=" + sig.toBase64() + "\r\n", "3.1", true},
        {"<html>\r\n[version]\r\nLATEST VERSION =  3.2  \r\n</html>\r\n", "3.2", false},
        {"[Other]\r\nlatest version=9.9\r\n", "", false},
        {"[Version]\r\nlatest version=3.1\r\nsignature=***\r\n", "3.1", false},
    };
    for (const Case &c : cases) {
        folder.write(u"m.ini"_qs, c.text);
        const ManifestInfo info = ReadManifest(folder.path(u"m.ini"_qs));
        EXPECT_EQ(info.latestVersion, QString::fromLatin1(c.version)) << c.text.constData();
        EXPECT_EQ(info.signature == sig, c.hasSignature) << c.text.constData();
    }
}

TEST(Manifest, UpdateFolderIsCreatedAsUpdateAndFoundInAnyCase)
{
    {
        // A plain file called "update" does not count as the folder, so UpdateFolder creates
        // "Update" beside it and returns it with a trailing slash. An existing folder in another
        // letter case, such as "UPDATE", is used as it stands.
        TempProgramFolder folder;
        folder.write(u"update"_qs, "the program");
        EXPECT_EQ(UpdateFolder(), folder.path(u"Update/"_qs));
        EXPECT_TRUE(QFileInfo(folder.path(u"Update"_qs)).isDir());
    }
    {
        TempProgramFolder folder;
        folder.write(u"UPDATE/x"_qs, "");
        EXPECT_EQ(UpdateFolder(), folder.path(u"UPDATE/"_qs));
    }
}

// ---- the HTTP client --------------------------------------------------------------------

TEST(HttpGet, SendsTheClientsRequestAndReturnsTheBody)
{
    // The request line carries the address's path and the Host line its host part, while the
    // connection goes to the port from the options.
    TestHttpServer server([](const HttpRequest &) { return Ok("[Version]\r\nlatest version=3.1"); });
    const QByteArray body = HttpGet(u"http://127.0.0.1/update/3.0/update.htm"_qs, local(server.port()));
    EXPECT_EQ(body, QByteArray("[Version]\r\nlatest version=3.1"));
    ASSERT_EQ(server.requests().size(), 1);
    const HttpRequest r = server.requests()[0];
    EXPECT_TRUE(r.raw.startsWith("GET /update/3.0/update.htm HTTP/1.1\r\n"));
    EXPECT_EQ(r.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    EXPECT_EQ(r.header("Accept"), QByteArray("text/html, */*"));
    EXPECT_EQ(r.header("Host"), QByteArray("127.0.0.1"));
}

TEST(HttpGet, FailuresRaise)
{
    // Each reply must make HttpGet throw AppError. The cases are a non-200 status, a body one byte
    // over 64 KiB, a body cut short of its Content-Length, a server that goes silent mid-body, and
    // an answer with no status line. readTimeoutMs drops to 300 so the stall fails quickly.
    struct Case {
        const char *name;
        HttpReply reply;
    } cases[] = {
        {"not found", NotFound()},
        {"server error", {"HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n", {}}},
        {"too large", Ok(QByteArray(64 * 1024 + 1, 'a'))},
        {"truncated", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", QByteArray(100, 'a'), 10}},
        {"stalls", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", QByteArray(100, 'a'), 10, true}},
        {"no status", {"garbage\r\n\r\n", {}}},
    };
    for (const Case &c : cases) {
        TestHttpServer server([&](const HttpRequest &) { return c.reply; });
        NetOptions options = local(server.port());
        options.readTimeoutMs = 300;
        EXPECT_THROW(HttpGet(u"http://127.0.0.1/x"_qs, options), AppError) << c.name;
    }
    // Port 1 is expected to have no listener, so the connect itself fails.
    NetOptions closed = local(1);
    EXPECT_THROW(HttpGet(u"http://127.0.0.1/x"_qs, closed), AppError);
}

// By name as well as by address; a name nobody knows raises within the time-out.
TEST(HttpGet, LooksNamesUp)
{
    TestHttpServer server([](const HttpRequest &) { return Ok("by name"); });
    EXPECT_EQ(HttpGet(u"http://localhost/x"_qs, local(server.port())), QByteArray("by name"));
    NetOptions options = local(server.port());
    options.readTimeoutMs = 500;
    // Names under .invalid are reserved never to resolve, so the lookup fails, and the short
    // time-out bounds how long the test waits.
    EXPECT_THROW(HttpGet(u"http://no-such-host.invalid/x"_qs, options), AppError);
}

TEST(HttpGet, ReadsChunkedAndUnsizedBodies)
{
    // The same text must come back from a chunked body and from an HTTP/1.0 answer with no length,
    // which is read until the server closes. In the chunked body the second chunk's size line
    // carries an extension after ';' that must be ignored.
    const HttpReply replies[] = {
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
         "5\r\nhello\r\n6;x=1\r\n world\r\n0\r\n\r\n"},
        {"HTTP/1.0 200 OK\r\n\r\n", "hello world"},
    };
    for (const HttpReply &reply : replies) {
        TestHttpServer server([&](const HttpRequest &) { return reply; });
        EXPECT_EQ(HttpGet(u"127.0.0.1/x"_qs, local(server.port())), QByteArray("hello world"));
    }
}

// ---- the start-up check -----------------------------------------------------------------

TEST(StartupCheck, AsksOnlyForANewerVersion)
{
    // The check fetches <base><installed>/update.htm, saves it as Update/update.ini and asks only
    // when the offered version is newer by text order, so 3.10 over 3.9 asks nothing. Answering
    // yes starts the "update" program in the program folder.
    struct Case {
        const char *installed, *offered;
        bool asks;
    } cases[] = {{"3.0", "3.1", true}, {"3.0", "3.0", false}, {"3.9", "3.10", false}};
    for (const Case &c : cases) {
        TempProgramFolder folder;
        FakeMessages messages;
        messages.answer = MessageAnswer::Yes;
        FakeDesktop desktop;
        const QByteArray body = "[VERSION]\r\nLatest Version=" + QByteArray(c.offered);
        TestHttpServer server([&](const HttpRequest &) { return Ok(body); });
        // Records how many messages were shown when the splash callback ran, plus one, so 1 means
        // it ran before any message.
        int splashClosed = 0;
        RunStartupVersionCheck(
            QString::fromLatin1(c.installed), [&] { splashClosed = int(messages.shown.size()) + 1; },
            u"http://127.0.0.1/update/"_qs, local(server.port()));

        EXPECT_EQ(server.requests().value(0).target, "/update/" + QByteArray(c.installed) + "/update.htm");
        // The fetched text is saved with a line break added after it.
        EXPECT_EQ(folder.read(u"Update/update.ini"_qs), body + "\r\n");
        if (c.asks) {
            ASSERT_EQ(messages.questions.size(), 1);
            EXPECT_EQ(messages.questions[0],
                      u"Current version:3.0 ,Newest version:3.1.\r\nDo you update now?"_qs);
            EXPECT_EQ(splashClosed, 1) << "the splash closes before the question";
            EXPECT_EQ(desktop.started, QStringList{folder.path(u"update"_qs)});
        } else {
            EXPECT_TRUE(messages.shown.isEmpty()) << c.offered;
            EXPECT_TRUE(desktop.started.isEmpty());
        }
    }
}

TEST(StartupCheck, NoStartsNothingAndFailuresAreSilent)
{
    // With no answer set, the check asks exactly once and starts nothing.
    TempProgramFolder folder;
    FakeMessages messages;
    FakeDesktop desktop;
    {
        TestHttpServer server([](const HttpRequest &) { return Ok("[Version]\r\nlatest version=3.1\r\n"); });
        RunStartupVersionCheck(u"3.0"_qs, {}, u"http://127.0.0.1/update/"_qs, local(server.port()));
        EXPECT_EQ(messages.questions.size(), 1);
    }
    // Cleared so that the final checks on shown messages cover only the failure cases below.
    messages.clear();
    // A 404, and a body that stalls after 1 of 9 promised bytes, must end the check without any
    // message; so must the unreachable port that follows.
    for (const HttpReply &reply :
         {NotFound(), HttpReply{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n", "x", -1, true}}) {
        TestHttpServer server([&](const HttpRequest &) { return reply; });
        NetOptions options = local(server.port());
        options.readTimeoutMs = 300;
        RunStartupVersionCheck(u"3.0"_qs, {}, u"http://127.0.0.1/update/"_qs, options);
    }
    RunStartupVersionCheck(u"3.0"_qs, {}, u"http://127.0.0.1/update/"_qs, local(1));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(desktop.started.isEmpty());
}

// ---- the header reader ------------------------------------------------------------------

class BufferSource : public ByteSource {
public:
    explicit BufferSource(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    // Serves bytes from memory and ignores the time-out. At the end it returns nullopt, as a
    // closed connection would.
    std::optional<char> readByte(int) override
    {
        if (m_at >= m_bytes.size())
            return std::nullopt;
        return m_bytes[m_at++];
    }
    qsizetype m_at = 0;

private:
    QByteArray m_bytes;
};

TEST(HeaderReader, ReadsUpToTheBlankLineAndNoFurther)
{
    // The reader must stop right after the blank line, leaving the body's 'B' as the next byte. It
    // must also match header names in any case and trim the length value.
    BufferSource source(
        "HTTP/1.1 206 Partial\r\ncontent-length:  42 \r\nCONTENT-RANGE: bytes 0-41/42\r\n\r\nBODY");
    const AnswerHeader header = ReadAnswerHeader(source, 10);
    EXPECT_TRUE(header.complete);
    EXPECT_EQ(header.contentLength, 42);
    EXPECT_EQ(header.contentRange, QByteArray("bytes 0-41/42"));
    EXPECT_EQ(source.readByte(0), 'B');

    // Content-Length must be plain digits, non-negative, in range and given only once, or the
    // header is malformed; without a space after the colon the line is not taken as the length at
    // all. A head with no blank line, with LF-only line ends, or with a line longer than
    // kMaxHeaderLineBytes is incomplete.
    struct Case {
        QByteArray bytes;
        bool complete, malformed;
    } cases[] = {
        {"Content-Length: 12x\r\n\r\n", true, true},
        {"Content-Length: -1\r\n\r\n", true, true},
        {"Content-Length: 99999999999\r\n\r\n", true, true},
        {"Content-Length: 1\r\nContent-Length: 2\r\n\r\n", true, true},
        {"Content-Length:5\r\n\r\n", true, false}, // no space: not the length line
        {"HTTP/1.1 200 OK\r\n", false, false},
        {"line ends with LF only\n\n", false, false},
        {QByteArray(kMaxHeaderLineBytes + 10, 'a') + "\r\n\r\n", false, false},
    };
    for (const Case &c : cases) {
        BufferSource s(c.bytes);
        const AnswerHeader h = ReadAnswerHeader(s, 10);
        EXPECT_EQ(h.complete, c.complete) << c.bytes.left(40).constData();
        EXPECT_EQ(h.malformed, c.malformed) << c.bytes.left(40).constData();
    }
    BufferSource s("Content-Length:5\r\n\r\n");
    EXPECT_FALSE(ReadAnswerHeader(s, 10).contentLength.has_value());
    // A line that has no CR LF before the source runs out reads as empty.
    EXPECT_EQ(ReadHeaderLine(*std::make_unique<BufferSource>("abc").get(), 10), QByteArray());
    EXPECT_EQ(RangeStart("bytes 1000-4999/5000"), 1000);
    EXPECT_EQ(RangeStart("bytes */5000"), std::nullopt);
}

// ---- the transfer -----------------------------------------------------------------------

struct Transfer {
    // Bundles a temporary folder, a server that answers with ServeFile for one file, and the state
    // DownloadFile shares with the test: the cancel flag, the wait and each progress report.
    explicit Transfer(const QByteArray &file, FileAnswer answer = {})
        : server([file, answer](const HttpRequest &r) { return ServeFile(r, file, answer); })
    {
    }
    bool run(const QString &remote = u"HTTP://127.0.0.1/Update/3.0\\down.exe"_qs)
    {
        NetOptions options = local(server.port());
        options.transferWaitMs = waitMs;
        return DownloadFile(
            remote, folder.path(u"down.exe"_qs), cancel,
            [this](qint64 part, qint64 received) {
                // Reports are kept as (part, received). Once received reaches cancelAfter, cancel
                // is set, and the transfer sees it before the next chunk.
                reports.append({part, received});
                if (cancelAfter >= 0 && received >= cancelAfter)
                    cancel = true;
            },
            options);
    }
    TempProgramFolder folder;
    TestHttpServer server;
    bool cancel = false;
    qint64 cancelAfter = -1;
    int waitMs = 2000;
    QList<std::pair<qint64, qint64>> reports;
};

TEST(Transfer, SendsExactlyTheHeadAndRangedGetLines)
{
    const QByteArray file = content(10000);
    Transfer t(file);
    ASSERT_TRUE(t.run());
    EXPECT_EQ(t.folder.read(u"down.exe"_qs), file);
    const QList<HttpRequest> requests = t.server.requests();
    ASSERT_EQ(requests.size(), 2);
    // HEAD comes first to learn the size, then a GET ranged from the bytes already on disk. Both
    // are compared byte for byte, with their header lines in this exact order.
    EXPECT_EQ(requests[0].raw,
              QByteArray("HEAD /Update/3.0\\down.exe HTTP/1.1\r\n"
                         "Pragma: no-cache\r\n"
                         "Cache-Control: no-cache\r\n"
                         "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR "
                         "1.0.3705)\r\n"
                         "Host: 127.0.0.1\r\n"
                         "\r\n"));
    EXPECT_EQ(requests[1].raw,
              QByteArray("GET /Update/3.0\\down.exe HTTP/1.1\r\n"
                         "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
                         "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR "
                         "1.0.3705)\r\n"
                         "RANGE: bytes=0-\r\n"
                         "Host: 127.0.0.1\r\n"
                         "\r\n"));
    // Chunks of at most 4096 bytes, each reported with the part length.
    ASSERT_FALSE(t.reports.isEmpty());
    qint64 last = 0;
    // part is the length to fetch in this run, the whole 10000 here. received grows by at most
    // 4096 per report and must end at the full size.
    for (const auto &[part, received] : t.reports) {
        EXPECT_EQ(part, 10000);
        EXPECT_GT(received, last);
        EXPECT_LE(received - last, 4096);
        last = received;
    }
    EXPECT_EQ(last, 10000);
}

TEST(Transfer, ContinuesAfterAPartialFile)
{
    const QByteArray file = content(5000);
    Transfer t(file);
    t.folder.write(u"down.exe"_qs, file.left(1000));
    ASSERT_TRUE(t.run(u"127.0.0.1/Update/3.0\\down.exe"_qs));
    EXPECT_EQ(t.folder.read(u"down.exe"_qs), file);
    // With 1000 of 5000 bytes on disk the GET asks for "bytes=1000-". Reports count only this
    // run's part, so the last one is 4000 to fetch and 4000 received.
    EXPECT_EQ(t.server.requests().value(1).header("RANGE"), QByteArray("bytes=1000-"));
    EXPECT_EQ(t.reports.last(), std::make_pair(qint64(4000), qint64(4000)));
}

TEST(Transfer, FailsWithoutWritingMoreThanItShould)
{
    // Header lies must stop the transfer before any body byte is written: no Content-Range, a
    // range that starts 500 bytes off, or a Content-Length 10 above or below the part. A server
    // that closes or stalls after 6000 of 10000 bytes may leave at most those 6000 on disk, and
    // the stall case waits only 200 ms.
    struct Case {
        const char *name;
        FileAnswer answer;
        int waitMs;
        qint64 written; // bytes the file may hold afterwards
    } cases[] = {
        {"no Content-Range", {false}, 2000, 0},
        {"range starts elsewhere", {true, 500}, 2000, 0},
        {"GET longer than the file", {true, 0, 10}, 2000, 0},
        {"GET shorter than the file", {true, 0, -10}, 2000, 0},
        {"closes early", {true, 0, 0, 6000}, 2000, 6000},
        {"stalls", {true, 0, 0, 6000, true}, 200, 6000},
    };
    for (const Case &c : cases) {
        Transfer t(content(10000), c.answer);
        t.waitMs = c.waitMs;
        EXPECT_FALSE(t.run()) << c.name;
        EXPECT_LE(t.folder.read(u"down.exe"_qs).size(), c.written) << c.name;
        // When nothing may be written, no progress may be reported either.
        if (c.written == 0) {
            EXPECT_TRUE(t.reports.isEmpty()) << c.name;
        }
    }
}

TEST(Transfer, CancelStopsBeforeTheNextChunkAndKeepsThePart)
{
    Transfer t(content(50000));
    // Cancelling after the first chunk must leave exactly one report, and a partial file holding
    // exactly the bytes that report counted.
    t.cancelAfter = 1;
    EXPECT_FALSE(t.run());
    EXPECT_EQ(t.reports.size(), 1);
    EXPECT_EQ(t.folder.read(u"down.exe"_qs).size(), t.reports[0].second);

    Transfer before(content(100));
    // A cancel set before the call ends the transfer before any request is sent.
    before.cancel = true;
    EXPECT_FALSE(before.run());
    EXPECT_TRUE(before.server.requests().isEmpty());
}

TEST(Transfer, UnreachableHostFails)
{
    TempProgramFolder folder;
    bool cancel = false;
    // A refused port and a host name containing a space both make DownloadFile return false rather
    // than throw.
    EXPECT_FALSE(DownloadFile(u"http://127.0.0.1/x"_qs, folder.path(u"f"_qs), cancel, {}, local(1)));
    EXPECT_FALSE(DownloadFile(u"http://bad host/x"_qs, folder.path(u"f"_qs), cancel, {}, local(1)));
}

// ---- signatures -------------------------------------------------------------------------

TEST(Signature, OnlyTheReleaseKeysSignatureOfTheWholeFileHolds)
{
    TempProgramFolder folder;
    const TestKeys keys, other;
    const QByteArray file = content(20000);
    folder.write(u"down.exe"_qs, file);
    const QString path = folder.path(u"down.exe"_qs);
    const QByteArray good = keys.sign(file);
    QByteArray flipped = good;
    flipped[10] = char(flipped[10] ^ 1);

    // Only a signature of the whole file made with the key passed in verifies. Empty, 63-byte and
    // bit-flipped signatures fail, as do another key's signature, the built-in release key, a
    // missing file, and the file with one byte appended. An empty file with its own signature
    // verifies.
    EXPECT_TRUE(VerifyFileSignature(path, good, keys.publicKey));
    EXPECT_FALSE(VerifyFileSignature(path, {}, keys.publicKey));
    EXPECT_FALSE(VerifyFileSignature(path, good.left(63), keys.publicKey));
    EXPECT_FALSE(VerifyFileSignature(path, flipped, keys.publicKey));
    EXPECT_FALSE(VerifyFileSignature(path, other.sign(file), keys.publicKey));
    EXPECT_FALSE(VerifyFileSignature(path, good, ReleasePublicKey()));
    EXPECT_FALSE(VerifyFileSignature(folder.path(u"missing"_qs), good, keys.publicKey));

    folder.write(u"down.exe"_qs, file + "x");
    EXPECT_FALSE(VerifyFileSignature(path, good, keys.publicKey));

    folder.write(u"empty"_qs, {});
    EXPECT_TRUE(VerifyFileSignature(folder.path(u"empty"_qs), keys.sign({}), keys.publicKey));

    // SetReleasePublicKeyForTests replaces the built-in key, and an empty key restores it. The
    // restored key is 32 bytes long and differs from the test key.
    SetReleasePublicKeyForTests(keys.publicKey);
    EXPECT_EQ(ReleasePublicKey(), keys.publicKey);
    SetReleasePublicKeyForTests({});
    EXPECT_EQ(ReleasePublicKey().size(), 32);
    EXPECT_NE(ReleasePublicKey(), keys.publicKey);
}

// ---- the close request ------------------------------------------------------------------

TEST(CloseRequest, ReachesTheListenerAndWaitsForItsHandler)
{
    EnsureCoreApplication();
    QTemporaryDir runtime;
    // The close socket's path follows XDG_RUNTIME_DIR, pointed here at a temporary folder as
    // CloseSocketName confirms below; the variable is unset at the end.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString caption = u"PelodarTest"_qs;

    EXPECT_FALSE(RequestWindowClose(caption, 1000)) << "nobody listens yet";

    CloseListener listener(caption);
    ASSERT_TRUE(listener.isListening());
    EXPECT_TRUE(CloseSocketName(caption).startsWith(runtime.path()));
    std::atomic<int> handled{0};
    QObject::connect(&listener, &CloseListener::closeRequested, [&] { ++handled; });

    // RequestWindowClose blocks, so it runs on another thread while this thread processes the
    // listener's events. The handled count it reads after returning must already be 1, which shows
    // the reply came only after the handler ran.
    auto asked = std::async(std::launch::async, [&] {
        const bool reached = RequestWindowClose(caption, 5000);
        return std::make_pair(reached, handled.load());
    });
    while (asked.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    const auto [reached, handledWhenAnswered] = asked.get();
    EXPECT_TRUE(reached);
    EXPECT_EQ(handledWhenAnswered, 1);

    // A request may arrive in pieces; anything else is dropped unanswered, and the listener
    // goes on serving.
    const auto sendRaw = [&](const QList<QByteArray> &pieces) {
        // Sends the pieces 30 ms apart over a raw socket and returns whatever the listener writes
        // before closing. The result is empty if the connect fails or the listener answers
        // nothing.
        return std::async(std::launch::async, [&, pieces] {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(CloseSocketName(caption));
            std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
            QByteArray answer;
            if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
                for (const QByteArray &piece : pieces) {
                    send(fd, piece.constData(), size_t(piece.size()), MSG_NOSIGNAL);
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                }
                char buffer[64];
                for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;)
                    answer.append(buffer, got);
            }
            close(fd);
            return answer;
        });
    };
    // "close\n" in two pieces still counts and is answered "closed\n". Other text, or 100 bytes
    // without a newline, gets no answer and no handler call, and a whole request afterwards is
    // served again.
    const struct {
        QList<QByteArray> pieces;
        QByteArray answer;
        int handled;
    } raw[] = {{{"clo", "se\n"}, "closed\n", 2},
               {{"open\n"}, "", 2},
               {{QByteArray(100, 'x')}, "", 2},
               {{"close\n"}, "closed\n", 3}};
    for (const auto &r : raw) {
        auto answer = sendRaw(r.pieces);
        while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        EXPECT_EQ(answer.get(), r.answer) << r.pieces.join('|').left(20).constData();
        EXPECT_EQ(handled.load(), r.handled);
    }

    // A socket file left by an ended program does not keep a new one from listening.
    const QString stale = u"PelodarStale"_qs;
    // An ordinary file at the socket's path plays one left behind, and the listener must still
    // take the name.
    QFile(CloseSocketName(stale)).open(QIODevice::WriteOnly);
    CloseListener again(stale);
    EXPECT_TRUE(again.isListening());
    qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace pelodar::test
