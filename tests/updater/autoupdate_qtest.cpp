/*
 * Drives the update window end to end against a local HTTP server. Fixture serves a manifest,
 * release notes and an installer signed with freshly generated keys, while fake message, desktop
 * and system objects record what the window shows and starts. Each test builds a window, presses
 * its buttons, and then checks the requests in order, the files written into the temporary program
 * folder, the messages, the programs started and the page shown. RunningPelodar answers the close
 * request from a second thread.
 */
#include "seams/fakes/fakeseams.h"
#include "tests/support/tempfolder.h"
#include "tests/updater/signing.h"
#include "tests/updater/testhttpserver.h"
#include "ui/widgets.h"
#include "updater/core/closerequest.h"
#include "updater/core/signature.h"
#include "updater/window/autoupdate.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace pelodar;
using namespace pelodar::test;

namespace {

// The success message compared by several tests; the "\r\n" is part of the text.
const QString kFinished = u"Update file download finished. \r\nClick OK to start the newest version."_qs;

// The program side of the close request, on its own thread: the updater blocks its own
// thread while it waits for the answer.
class RunningPelodar {
public:
    // Spins until the listener exists on its thread, so a close request sent right after
    // construction cannot be missed.
    explicit RunningPelodar(std::function<void()> onClose)
    {
        std::atomic<bool> ready{false};
        m_thread = std::thread([&, onClose] {
            QEventLoop loop;
            CloseListener listener(u"Pelodar"_qs);
            QObject::connect(&listener, &CloseListener::closeRequested, [&, onClose] {
                // Counted and handled on the listener thread, while the test reads the count from
                // its own thread, hence the atomic.
                ++handled;
                onClose();
            });
            ready = true;
            while (!m_stop) {
                // Events for the listener are only delivered on its own thread, so this loop polls
                // them, with short waits so m_stop is seen soon after the destructor sets it.
                loop.processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(2);
            }
        });
        while (!ready)
            QThread::msleep(1);
    }
    ~RunningPelodar()
    {
        // Stops the poll loop and joins, so the listener is destroyed on the thread that made it.
        m_stop = true;
        m_thread.join();
    }
    std::atomic<int> handled{0};

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

struct Fixture {
    // The default installer is 200000 bytes; keys and file are declared before signature, so
    // keys.sign(file) sees both built, and server is declared last, so answer never runs before
    // the other members exist.
    explicit Fixture(QByteArray installer = QByteArray(200000, 'i'))
        : file(std::move(installer)), signature(keys.sign(file)),
          server([this](const HttpRequest &r) { return answer(r); })
    {
        // The window checks signatures against this key until the destructor clears it.
        SetReleasePublicKeyForTests(keys.publicKey);
        // Version 3.0 here sets the "3.0" in every request path; the manifest's [Other] section
        // must survive in the saved copy while [Version] is removed.
        folder.write(u"option.ini"_qs, "[Ver]\r\nnow=3.0\r\n[language]\r\nlanguage=1\r\n");
        manifest = "<html>\r\n[Version]\r\nlatest version=3.1\r\nsignature=" + signature.toBase64() +
                   "\r\n[Other]\r\nkept=1\r\n</html>";
    }
    ~Fixture() { SetReleasePublicKeyForTests({}); }

    // Routes by exact target; the notes and installer targets contain a backslash, as the window
    // requests them. A manifest 404s when manifestOk is false, and the installer comes from served
    // when a test has set a changed copy.
    HttpReply answer(const HttpRequest &r)
    {
        if (r.target == "/Update/3.0/update.htm")
            return manifestOk ? Ok(manifest) : NotFound();
        if (r.target == "/Update/3.0\\3.0.txt")
            return Ok(notes);
        if (r.target == "/Update/3.0\\down.exe")
            return ServeFile(r, served.isNull() ? file : served, fileAnswer);
        return NotFound();
    }

    // Points the window at this server's port with 2-second timeouts so failed steps end quickly;
    // connected decides the connection check.
    std::unique_ptr<TAutoUpdate> window()
    {
        auto w = std::make_unique<TAutoUpdate>();
        NetOptions options;
        options.port = server.port();
        options.readTimeoutMs = 2000;
        options.transferWaitMs = 2000;
        w->setNetOptionsForTests(options);
        w->setConnectionCheck([this] { return connected; });
        w->findChild<QLineEdit *>(u"Edt_url"_qs)->setText(u"http://127.0.0.1/Update"_qs);
        w->show();
        return w;
    }

    // Each request as "METHOD target", in arrival order.
    QList<QByteArray> targets() const
    {
        QList<QByteArray> list;
        for (const HttpRequest &r : server.requests())
            list << r.method + ' ' + r.target;
        return list;
    }

    TempProgramFolder folder;
    FakeMessages messages;
    FakeDesktop desktop;
    FakeSystem system;
    TestKeys keys;
    QByteArray file, signature, manifest, served;
    QByteArray notes = "Version 3.1\r\nFaster start.";
    bool manifestOk = true;
    bool connected = true;
    FileAnswer fileAnswer;
    TestHttpServer server;
};

int page(TAutoUpdate &w) { return w.findChild<QStackedWidget *>(u"Notebook_step"_qs)->currentIndex(); }
QWidget *child(TAutoUpdate &w, const char *name) { return w.findChild<QWidget *>(QLatin1String(name)); }
QString text(TAutoUpdate &w, const char *name) { return qobject_cast<QLabel *>(child(w, name))->text(); }

} // namespace

class AutoUpdateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Settings are written under a temporary folder for the whole run.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }

    void startShowsTheFirstPageAndRecordsTheFolder()
    {
        Fixture f;
        // Overwrites the fixture's option.ini: version 3.5 and language 3, whose UTF-16 file gives
        // three captions.
        f.folder.write(u"option.ini"_qs, "[Ver]\r\nnow=3.5\r\n[language]\r\nlanguage=3\r\n");
        f.folder.write(
            u"language/english.ini"_qs,
            Utf16Le(u"lbl_ver1.Caption =Current version, quite long:\r\nbtn_next.Caption =Update now\r\n"
                    u"lbl_bz1.Caption =1. Look for a new version\r\n"_qs));
        TAutoUpdate w;
        QCOMPARE(w.windowTitle(), u"AutoUpdate"_qs);
        QCOMPARE(w.geometry().center(), QRect(0, 0, f.system.width, f.system.height).center());
        QCOMPARE(page(w), 0);
        QCOMPARE(text(w, "oldver"), u"3.5"_qs);
        QCOMPARE(CaptionOf(child(w, "btn_next")), u"Update now"_qs);
        QCOMPARE(CaptionOf(child(w, "lbl_bz1")), u"1. Look for a new version"_qs);
        // lbl_bz2 has no line in the language file, so it keeps its built-in caption.
        QCOMPARE(CaptionOf(child(w, "lbl_bz2")), u"2.开始下载升级文件"_qs);
        QCOMPARE(CaptionOf(child(w, "TntLabel4")), u"MARBECK"_qs);
        QVERIFY(f.messages.errors.isEmpty());
        // The version labels follow the texts the language gave.
        QWidget *ver1 = child(w, "lbl_ver1"), *oldver = child(w, "oldver"), *ver2 = child(w, "lbl_ver2");
        // The labels are chained left to right with gaps of 5, 25 and 5 pixels, so longer captions
        // push the next label along.
        QCOMPARE(oldver->x(), ver1->x() + ver1->width() + 5);
        QCOMPARE(ver2->x(), oldver->x() + oldver->width() + 25);
        QCOMPARE(child(w, "newver")->x(), ver2->x() + ver2->width() + 5);

        auto *url = w.findChild<QLineEdit *>(u"Edt_url"_qs);
        auto *servers = w.findChild<QListWidget *>(u"ListBox_servers"_qs);
        QCOMPARE(url->text(), u"http://update.pelodar.org/Update"_qs);
        QCOMPARE(servers->count(), 2);
        QCOMPARE(servers->currentRow(), 0);
        servers->setCurrentRow(1);
        w.ListBox_serversClick();
        // Picking a server sets its URL with a trailing slash, unlike the initial text.
        QCOMPARE(url->text(), u"http://mirror.pelodar.org/Update/"_qs);
        servers->setCurrentRow(0);
        w.ListBox_serversClick();
        QCOMPARE(url->text(), u"http://update.pelodar.org/Update/"_qs);

        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, u"Pelodar"_qs, u"Pelodar"_qs);
        // path(QString()) is the folder with a trailing "/", the value expected under "ml".
        QCOMPARE(settings.value(u"ml"_qs).toString(), f.folder.path(QString()));
    }

    void fullUpdateClosesPelodarAndStartsTheSignedInstaller()
    {
        Fixture f;
        // An older file is already present; the Range header of "bytes=0-" shows the download
        // restarts from the first byte and the file ends equal to the served one.
        f.folder.write(u"Update/down.exe"_qs, "an old attempt");
        bool messageBeforeClose = true;
        RunningPelodar pelodar([&] { messageBeforeClose = !f.messages.shown.isEmpty(); });
        auto w = f.window();
        w->btn_nextClick();

        QCOMPARE(f.targets(), (QList<QByteArray>{"GET /Update/3.0/update.htm", "GET /Update/3.0\\3.0.txt",
                                                 "HEAD /Update/3.0\\down.exe", "GET /Update/3.0\\down.exe"}));
        QCOMPARE(f.server.requests().last().header("RANGE"), QByteArray("bytes=0-"));
        QCOMPARE(f.folder.read(u"Update/down.exe"_qs), f.file);
        // The notes are saved with "\r\n" appended and shown with line feeds only.
        QCOMPARE(f.folder.read(u"3.0.txt"_qs), f.notes + "\r\n");
        QCOMPARE(w->findChild<QPlainTextEdit *>(u"TntMemo1"_qs)->toPlainText(),
                 u"Version 3.1\nFaster start.\n"_qs);
        // The section is gone from the copy; the rest of the body stays.
        QCOMPARE(f.folder.read(u"Update/update.ini"_qs),
                 QByteArray("<html>\r\n[Other]\r\nkept=1\r\n</html>\r\n"));
        QCOMPARE(text(*w, "newver"), u"3.1"_qs);
        for (const char *name : {"right1", "right2", "right3", "lbl_ver1", "oldver", "newver"})
            QVERIFY2(child(*w, name)->isVisibleTo(w.get()), name);
        QVERIFY(child(*w, "lbl_bz3")->isEnabled());
        QVERIFY(text(*w, "lbl_update4").startsWith(u"total "_qs));
        QVERIFY(text(*w, "lbl_update4").endsWith(u" K"_qs));

        QCOMPARE(pelodar.handled.load(), 1);
        // The close handler stores whether a message was already shown; false means Pelodar was
        // asked to close before the success message appeared.
        QVERIFY(!messageBeforeClose);
        QCOMPARE(f.messages.messages, QStringList{kFinished});
        QCOMPARE(f.messages.shown[0].title, u"Update"_qs);
        QCOMPARE(f.messages.shown[0].icon, MessageIcon::Information);
        QCOMPARE(f.desktop.started, QStringList{f.folder.path(u"Update/down.exe"_qs)});
        QVERIFY(QFileInfo(f.folder.path(u"Update/down.exe"_qs)).isExecutable());
        QVERIFY(!w->isVisible());
    }

    void withoutPelodarTheInstallerStillStarts()
    {
        Fixture f;
        auto w = f.window();
        w->btn_nextClick();
        QCOMPARE(f.messages.messages, QStringList{kFinished});
        QCOMPARE(f.desktop.started, QStringList{f.folder.path(u"Update/down.exe"_qs)});
    }

    void anUnsignedInstallerIsDeletedAndNotStarted_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("missing") << u"missing"_qs;
        QTest::newRow("not base64") << u"garbled"_qs;
        QTest::newRow("other key") << u"other"_qs;
        QTest::newRow("changed file") << u"changed"_qs;
    }
    void anUnsignedInstallerIsDeletedAndNotStarted()
    {
        QFETCH(QString, how);
        Fixture f;
        // The manifest line each row replaces. "!!" makes the first two characters invalid base64;
        // "other" signs with a new pair whose public key is not installed; "changed" serves bytes
        // that differ at offset 100 from those signed.
        const QByteArray line = "signature=" + f.signature.toBase64();
        if (how == u"missing")
            f.manifest.replace(line, "");
        else if (how == u"garbled")
            f.manifest.replace(line, "signature=!!" + f.signature.toBase64().mid(2));
        else if (how == u"other")
            f.manifest.replace(line, "signature=" + TestKeys().sign(f.file).toBase64());
        else
            f.served = QByteArray(f.file).replace(100, 1, "X");
        RunningPelodar pelodar([] {});
        auto w = f.window();
        w->btn_nextClick();

        // A rejected installer is deleted, close is never requested, one error message names the
        // signature, and the window is back on page 0 with Next enabled.
        QVERIFY(f.desktop.started.isEmpty());
        QVERIFY(!QFile::exists(f.folder.path(u"Update/down.exe"_qs)));
        QCOMPARE(pelodar.handled.load(), 0);
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].icon, MessageIcon::Error);
        QVERIFY(f.messages.shown[0].text.contains(u"not signed"_qs));
        QCOMPARE(page(*w), 0);
        QVERIFY(child(*w, "btn_next")->isEnabled());
    }

    void aFailedTransferSaysSoAndStartsNothing()
    {
        Fixture f;
        // The server then answers the download without a Content-Range header, which the window
        // reports as a failed transfer.
        f.fileAnswer.contentRange = false;
        auto w = f.window();
        w->btn_nextClick();
        QCOMPARE(f.messages.messages, QStringList{u"Download update file failed."_qs});
        QVERIFY(f.desktop.started.isEmpty());
        QVERIFY(!child(*w, "right2")->isVisibleTo(w.get()));
        QCOMPARE(page(*w), 0);
        QVERIFY(w->isVisible());
    }

    void cancelOnTheFirstPageEndsTheProgram()
    {
        Fixture f;
        auto w = f.window();
        w->btn_update3Click();
        QVERIFY(!w->isVisible());
        QVERIFY(f.server.requests().isEmpty());
    }

    void cancelDuringTheTransferReturnsToTheFirstPage()
    {
        // 400000 bytes so the transfer spans several progress updates and can be cancelled in the
        // middle.
        Fixture f(QByteArray(400000, 'i'));
        auto w = f.window();
        auto *gauge = w->findChild<QProgressBar *>(u"Gauge_process"_qs);
        bool cancelled = false;
        connect(gauge, &QProgressBar::valueChanged, w.get(), [&](int value) {
            // Clicks Cancel once, at the first positive progress value; the click goes through the
            // button's signal as a user's would.
            if (value > 0 && !cancelled) {
                cancelled = true;
                QTest::mouseClick(qobject_cast<QPushButton *>(child(*w, "btn_update3")), Qt::LeftButton);
            }
        });
        w->btn_nextClick();
        QVERIFY(cancelled);
        QCOMPARE(page(*w), 0);
        QVERIFY(child(*w, "btn_next")->isEnabled());
        QVERIFY(!child(*w, "lbl_bz1")->isEnabled());
        QVERIFY(!child(*w, "lbl_bz2")->isEnabled());
        QVERIFY(!child(*w, "right1")->isVisibleTo(w.get()));
        // Cancel leaves the flag cleared and the partial file in place: larger than zero and
        // smaller than the full 400000 bytes.
        QVERIFY(!w->cancelFlag());
        QVERIFY(w->isVisible());
        QVERIFY(f.desktop.started.isEmpty());
        QVERIFY(f.messages.shown.isEmpty());
        const qint64 kept = QFileInfo(f.folder.path(u"Update/down.exe"_qs)).size();
        QVERIFY(kept > 0 && kept < 400000);
    }

    void offlineShowsTheMessageOnly()
    {
        Fixture f;
        // The connection check fails, so the window shows only its offline message and never
        // contacts the server.
        f.connected = false;
        auto w = f.window();
        w->btn_nextClick();
        QCOMPARE(f.messages.messages, QStringList{u"在线升级需要先连接上网，请检查网络是否畅通!"_qs});
        QCOMPARE(f.messages.shown[0].title, u"提示"_qs);
        QVERIFY(f.server.requests().isEmpty());
        QCOMPARE(page(*w), 0);
    }

    void manifestStepOutcomes_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("open");
        QTest::newRow("no manifest") << false << QByteArray("3.1") << u"Download update info file failed."_qs
                                     << true;
        QTest::newRow("same version")
            << true << QByteArray("3.0") << u"You are using a newest version."_qs << false;
        // "3.0." is newer than "3.0" when compared as text, so this row expects the full download;
        // with no manifest the window stays open on page 0, and with the same version it closes.
        QTest::newRow("newer by text") << true << QByteArray("3.0.") << QString() << true;
    }
    void manifestStepOutcomes()
    {
        QFETCH(bool, found);
        QFETCH(QByteArray, version);
        QFETCH(QString, message);
        QFETCH(bool, open);
        Fixture f;
        f.manifestOk = found;
        f.manifest.replace("latest version=3.1", "latest version=" + version);
        if (message.isEmpty()) {
            // "3.0." is newer than "3.0" as text: the download goes on.
            auto w = f.window();
            w->btn_nextClick();
            QCOMPARE(f.messages.messages, QStringList{kFinished});
            return;
        }
        auto w = f.window();
        w->btn_nextClick();
        QCOMPARE(f.messages.messages, QStringList{message});
        QCOMPARE(w->isVisible(), open);
        if (open)
            QCOMPARE(page(*w), 0);
        QVERIFY(f.desktop.started.isEmpty());
        QVERIFY(!QFile::exists(f.folder.path(u"Update/down.exe"_qs)));
    }

private:
    // Live as long as the test object, so settings and the runtime directory stay in temporary
    // folders across all tests.
    QTemporaryDir m_settings, m_runtime;
};

QTEST_MAIN(AutoUpdateTest)
#include "autoupdate_qtest.moc"
