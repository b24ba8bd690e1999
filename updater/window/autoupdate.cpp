/*
 * Builds and drives the updater's fixed-size window of two pages. The first page picks a server,
 * whose address fills a read-only field. The Next button checks the network and fetches the
 * manifest and release notes into the update and program folders. It then downloads the installer
 * to update\down.exe, showing progress on the second page, and checks it against the signature
 * kept from the manifest; only then does finish ask the main window to close and start the
 * installer. The shared m_cancel flag, set by the Cancel button and by closing the window, stops a
 * download in progress.
 */
#include "updater/window/autoupdate.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "seams/seams.h"
#include "settings/languagecodes.h"
#include "settings/profilefile.h"
#include "ui/languageloader.h"
#include "ui/widgets.h"
#include "updater/core/closerequest.h"
#include "updater/core/download.h"
#include "updater/core/httpget.h"
#include "updater/core/manifest.h"
#include "updater/core/progresstext.h"
#include "updater/core/signature.h"
#include "updater/core/versioncheck.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QNetworkInformation>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSettings>
#include <QStackedWidget>

namespace pelodar {
namespace {

// The glyph checkMark shows beside a finished step.
constexpr char16_t kCheck[] = u"\u2714";
constexpr char kMainCaption[] = "Pelodar";

QLabel *checkMark(QWidget *parent, const char *name, int x, int y)
{
    // Created hidden; the steps show each mark as they complete, and backToFirstPage hides the
    // first two again.
    auto *mark = new QLabel(QString::fromUtf16(kCheck), parent);
    mark->setObjectName(QLatin1String(name));
    mark->setStyleSheet(QStringLiteral("color: #1a9a2a; font-weight: bold;"));
    mark->setGeometry(x, y, 20, 20);
    mark->hide();
    return mark;
}

QLabel *plainLabel(QWidget *parent, const char *name, int x, int y)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Only placed and not sized: the version texts are set later, and adjustSize then fits each
    // label.
    label->move(x, y);
    return label;
}

} // namespace

TAutoUpdate::TAutoUpdate(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AutoUpdate"));
    setWindowTitle(QStringLiteral("AutoUpdate"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(480, 400);
    // Centred on the screen: with a 1920-wide screen the left edge is (1920 - 480) / 2 = 720.
    move((System().screenWidth() - width()) / 2, (System().screenHeight() - height()) / 2);
    buildControls();
    TntFormCreate();
}

TAutoUpdate::~TAutoUpdate() = default;

void TAutoUpdate::buildControls()
{
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook_step"));
    m_notebook->setGeometry(0, 0, 480, 340);

    auto *first = new QWidget;
    first->setObjectName(QStringLiteral("Default"));
    auto *chooseLabel = new CaptionLabel(first, QStringLiteral("lbl_update2"), QStringLiteral("选择升级服务器："));
    chooseLabel->setGeometry(24, 24, 300, 20);
    m_servers = new QListWidget(first);
    m_servers->setObjectName(QStringLiteral("ListBox_servers"));
    m_servers->setGeometry(24, 50, 432, 150);
    // Row order matters: ListBox_serversClick maps row 0 to the primary address and row 1 to the
    // mirror.
    m_servers->addItem(u"1."_qs + QLatin1String(kUpdaterPrimaryAddress));
    m_servers->addItem(u"2."_qs + QLatin1String(kUpdaterMirrorAddress));
    auto *addressLabel = new CaptionLabel(first, QStringLiteral("lbl_update3"), QStringLiteral("服务器地址："));
    addressLabel->setGeometry(24, 222, 110, 20);
    m_url = new QLineEdit(first);
    m_url->setObjectName(QStringLiteral("Edt_url"));
    m_url->setReadOnly(true);
    m_url->setGeometry(136, 218, 320, 26);
    // The initial address has no trailing slash; FetchUpdateInfo adds one before building any
    // address.
    m_url->setText(QLatin1String(kUpdaterInitialAddress));
    m_notebook->addWidget(first);

    auto *next = new QWidget;
    next->setObjectName(QStringLiteral("nextpage"));
    const char *const stepNames[3] = {"lbl_bz1", "lbl_bz2", "lbl_bz3"};
    const char16_t *const stepTexts[3] = {u"1.登录升级网站查找升级版本", u"2.开始下载升级文件", u"3.开始安装升级文件"};
    const char *const rightNames[3] = {"right1", "right2", "right3"};
    for (int i = 0; i < 3; ++i) {
        // The steps start disabled and are enabled one by one as the update advances: fetch, then
        // download, then install.
        m_step[i] = new CaptionLabel(next, QLatin1String(stepNames[i]), QString::fromUtf16(stepTexts[i]));
        m_step[i]->setGeometry(24, 16 + 26 * i, 260, 20);
        m_step[i]->setEnabled(false);
        m_right[i] = checkMark(next, rightNames[i], 290, 16 + 26 * i);
    }
    m_ver1 = new CaptionLabel(next, QStringLiteral("lbl_ver1"), QStringLiteral("当前版本："));
    m_ver1->move(24, 100);
    // The version labels sit at x 0 for now; TntFormCreate lines them up once the language texts
    // are known.
    m_oldver = plainLabel(next, "oldver", 0, 100);
    m_ver2 = new CaptionLabel(next, QStringLiteral("lbl_ver2"), QStringLiteral("最新版本："));
    m_ver2->move(0, 100);
    m_newver = plainLabel(next, "newver", 0, 100);
    for (QWidget *w : {static_cast<QWidget *>(m_ver1), static_cast<QWidget *>(m_oldver),
                       static_cast<QWidget *>(m_ver2), static_cast<QWidget *>(m_newver)})
        w->hide();

    auto *frame = new QFrame(next);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setGeometry(24, 128, 432, 140);
    frame->setStyleSheet(QStringLiteral("#Shape1 { border: 1px dotted #808080; }"));
    m_memo = new QPlainTextEdit(frame);
    m_memo->setObjectName(QStringLiteral("TntMemo1"));
    m_memo->setReadOnly(true);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setGeometry(4, 4, 424, 132);

    m_progress = new CaptionLabel(next, QStringLiteral("lbl_update4"), QStringLiteral("升级文件下载进度："));
    m_progress->setGeometry(24, 278, 432, 20);
    m_gauge = new QProgressBar(next);
    m_gauge->setObjectName(QStringLiteral("Gauge_process"));
    m_gauge->setGeometry(24, 302, 432, 20);
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_notebook->addWidget(next);

    m_next = new SpeedButton(this, QStringLiteral("btn_next"), QStringLiteral("自动升级"));
    m_next->setGeometry(264, 356, 94, 28);
    m_cancelButton = new SpeedButton(this, QStringLiteral("btn_update3"), QStringLiteral("取消"));
    m_cancelButton->setGeometry(366, 356, 90, 28);
    auto *maker = new CaptionLabel(this, QStringLiteral("TntLabel4"), QStringLiteral("MARBECK"));
    maker->setGeometry(24, 362, 120, 20);
    maker->setEnabled(false);

    connect(m_servers, &QListWidget::itemClicked, this, [this] { ListBox_serversClick(); });
    // Guarded wraps the Next handler only; the other two handlers run directly.
    connect(m_next, &QPushButton::clicked, this, [this] { Guarded([this] { btn_nextClick(); }); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { btn_update3Click(); });
}

void TAutoUpdate::TntFormCreate()
{
    const ProfileFile options = OptionFile();
    // The installed version comes from the option file's Ver and now entry, with 3.0 when it is
    // absent.
    m_installed = options.ReadString(QStringLiteral("Ver"), QStringLiteral("now"), QStringLiteral("3.0"));
    m_oldver->setText(m_installed);
    m_oldver->adjustSize();

    m_cancel = false;
    m_notebook->setCurrentIndex(0);
    // Selecting the entry does not run the click handler: Edt_url keeps its first address.
    m_servers->setCurrentRow(0);

    const QString code =
        options.ReadString(QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("0"));
    bool numeric = false;
    // A code that is not a number gives no language action, so no language file is applied.
    const int value = code.trimmed().toInt(&numeric);
    const LanguageAction action =
        numeric ? ActionForLanguageCode(value, System().languageId()) : LanguageAction::None;
    const QString file = DialogLanguageFile(action);
    if (!file.isEmpty()) {
        try {
            // A broken language file is reported, but the window still opens.
            ApplyLanguageFile(this, file);
        } catch (const AppError &e) {
            Messages().error(e.text());
        }
    }

    // The version labels follow the language's texts.
    m_ver1->adjustSize();
    m_ver2->adjustSize();
    m_newver->adjustSize();
    // Each label goes after the previous one's width. If lbl_ver1 sits at x 24 and is 70 wide,
    // oldver goes to 99, and an oldver 30 wide puts lbl_ver2 at 99 + 30 + 25 = 154.
    m_oldver->move(m_ver1->x() + m_ver1->width() + 5, m_ver1->y());
    m_ver2->move(m_oldver->x() + m_oldver->width() + 25, m_ver1->y());
    m_newver->move(m_ver2->x() + m_ver2->width() + 5, m_ver1->y());

    // Where the installers find the program: the user's settings stand in for the registry.
    QSettings registry(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Pelodar"),
                       QStringLiteral("Pelodar"));
    registry.setValue(QStringLiteral("ml"), ProgramFolder());
    registry.sync();
}

bool TAutoUpdate::IsConnected() const
{
    // A check set through setConnectionCheck wins over the system's answer.
    if (m_isConnected)
        return m_isConnected();
    // Without a backend that reports reachability, or with reachability unknown, the answer is
    // yes, so a system that cannot tell never blocks the update.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    const auto *info = QNetworkInformation::instance();
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void TAutoUpdate::ListBox_serversClick()
{
    // Any other row, such as -1 with nothing selected, leaves the field empty.
    m_url->clear();
    const int row = m_servers->currentRow();
    if (row == 0)
        m_url->setText(QLatin1String(kUpdaterPrimaryAddress));
    else if (row == 1)
        m_url->setText(QLatin1String(kUpdaterMirrorAddress));
}

void TAutoUpdate::btn_update3Click()
{
    // On the first page Cancel closes the window. On the second it only sets the flag and returns
    // to the first page, and the running download sees the flag.
    if (m_notebook->currentIndex() == 0) {
        close();
        return;
    }
    m_cancel = true;
    m_notebook->setCurrentIndex(0);
}

void TAutoUpdate::closeEvent(QCloseEvent *event)
{
    // A transfer running under the window's event processing must not go on (and start an
    // installer) after the window has gone.
    m_cancel = true;
    // The close is always accepted; the flag is enough for btn_nextClick to stop once DownloadFile
    // returns.
    event->accept();
}

void TAutoUpdate::backToFirstPage()
{
    m_next->setEnabled(true);
    m_notebook->setCurrentIndex(0);
    m_step[0]->setEnabled(false);
    m_step[1]->setEnabled(false);
    m_right[0]->hide();
    m_right[1]->hide();
    // Clearing the flag lets the next click start a fresh download.
    m_cancel = false;
}

void TAutoUpdate::btn_nextClick()
{
    if (!IsConnected()) {
        Messages().message(QString::fromUtf16(u"在线升级需要先连接上网，请检查网络是否畅通!"),
                           QString::fromUtf16(u"提示"), MessageIcon::Information);
        return;
    }
    m_step[0]->setEnabled(true);
    m_notebook->setCurrentIndex(1);
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    // Lets the second page show before the fetch starts.
    QCoreApplication::processEvents();

    if (!FetchUpdateInfo())
        return;

    m_gauge->setValue(0);
    m_next->setEnabled(false);
    m_cancelButton->setEnabled(true);

    // A base of ".../Update/" and version 3.0 give ".../Update/3.0\down.exe".
    const QString remote = m_url->text() + m_installed + QStringLiteral("\\down.exe");
    const QString local = UpdateFolder() + QStringLiteral("down.exe");
    // Every update downloads from the beginning.
    if (QFile::exists(local))
        QFile::remove(local);

    // DownloadFile reads m_cancel during the transfer; progressReport pumps events, which is how
    // Cancel and a close reach the flag while it runs.
    const bool done = DownloadFile(
        remote, local, m_cancel, [this](qint64 part, qint64 received) { progressReport(part, received); }, m_net);
    m_next->setEnabled(false);
    if (done)
        m_right[1]->show();

    if (m_cancel) {
        // A hidden window means it was closed during the download, so nothing more is shown.
        if (!isVisible())
            return;
        backToFirstPage();
        return;
    }
    if (!done) {
        Messages().message(QStringLiteral("Download update file failed."), QStringLiteral("error"),
                           MessageIcon::Error);
        backToFirstPage();
        return;
    }
    // m_signature was kept by FetchUpdateInfo; a file that fails the check is removed so it is not
    // left in the update folder.
    if (!VerifyFileSignature(local, m_signature)) {
        QFile::remove(local);
        Messages().message(QStringLiteral("The downloaded update file is not signed by the maker. ") +
                               QStringLiteral("It has been deleted and nothing was installed."),
                           QStringLiteral("error"), MessageIcon::Error);
        backToFirstPage();
        return;
    }
    finish();
}

void TAutoUpdate::finish()
{
    const QString installer = UpdateFolder() + QStringLiteral("down.exe");
    m_step[2]->setEnabled(true);
    m_step[2]->repaint();
    // Asks the window captioned kMainCaption to close before the message box appears and the
    // installer starts.
    RequestWindowClose(QLatin1String(kMainCaption));
    m_right[2]->show();
    Messages().message(QStringLiteral("Update file download finished. ") + QStringLiteral("\r\n") +
                           QStringLiteral("Click OK to start the newest version."),
                       QStringLiteral("Update"), MessageIcon::Information);
    // Adds execute rights for the owner so the downloaded file can be started.
    QFile::setPermissions(installer, QFile::permissions(installer) | QFile::ExeOwner | QFile::ExeUser);
    Desktop().startProgram(installer);
    m_gauge->hide();
    close();
}

bool TAutoUpdate::FetchUpdateInfo()
{
    try {
        // Ensures a trailing slash, so ".../Update" becomes ".../Update/" before the version is
        // appended; the field shows the change.
        if (!m_url->text().endsWith(u'/'))
            m_url->setText(m_url->text() + u'/');
        const QString base = m_url->text();
        const QString copy = UpdateFolder() + QStringLiteral("update.ini");
        WriteBodyCopy(copy, HttpGet(ManifestAddress(base, m_installed), m_net));
        const QString notes = m_installed + QStringLiteral(".txt");
        // The release notes are named after the installed version: for 3.0 they are fetched from
        // base + "3.0\3.0.txt" and saved as 3.0.txt in the program folder.
        WriteBodyCopy(ProgramFolder() + notes, HttpGet(base + m_installed + u'\\' + notes, m_net));
        m_memo->setPlainText(LoadPlainText(notes));
    } catch (const std::exception &) {
        Messages().message(QStringLiteral("Download update info file failed."), QStringLiteral("error"),
                           MessageIcon::Error);
        m_notebook->setCurrentIndex(0);
        return false;
    }

    const QString copy = UpdateFolder() + QStringLiteral("update.ini");
    const ManifestInfo manifest = ReadManifest(copy);
    // The signature is needed after the section has left the file.
    m_signature = manifest.signature;
    m_newver->setText(manifest.latestVersion);
    m_newver->adjustSize();
    for (QWidget *w : {static_cast<QWidget *>(m_ver1), static_cast<QWidget *>(m_ver2),
                       static_cast<QWidget *>(m_oldver), static_cast<QWidget *>(m_newver)})
        w->show();
    m_right[0]->show();

    // Only a newer version goes on to the download; otherwise the user is told and the window
    // closes.
    if (IsNewerVersion(manifest.latestVersion, m_installed)) {
        m_step[1]->setEnabled(true);
        try {
            ProfileFile(copy).EraseSection(QStringLiteral("Version"));
        } catch (const AppError &) {
            // The copy only serves this run; a read-only copy changes nothing here.
        }
        return true;
    }
    Messages().message(QStringLiteral("You are using a newest version."), QStringLiteral("Update"),
                       MessageIcon::Information);
    close();
    return false;
}

void TAutoUpdate::progressReport(qint64 partLength, qint64 received)
{
    m_progress->setText(ProgressText(partLength, received, QLocale().groupSeparator()));
    // The gauge's range follows the part length given with each call, so the bar's value is the
    // count of bytes received.
    m_gauge->setMaximum(int(partLength));
    m_gauge->setValue(int(received));
    m_notebook->repaint();
    // Processing events here keeps the window responsive and lets Cancel or a close set m_cancel
    // during the download.
    QCoreApplication::processEvents();
}

} // namespace pelodar
