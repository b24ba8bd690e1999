#include "help/viewer/helpwindow.h"

#include "help/core/helpcontents.h"
#include "help/core/helprequest.h"
#include "learningdata/apperror.h"
#include "seams/seams.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QStringDecoder>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelodar {

namespace {

const QString kScheme = u"chm"_qs;

QUrl InsideUrl(int generation, const QString &path)
{
    QUrl url;
    url.setScheme(kScheme);
    url.setHost(u"file%1"_qs.arg(generation));
    url.setPath(path.startsWith(u'/') ? path : u'/' + path);
    return url;
}

QString NotFoundPage(const QString &path)
{
    return u"<html><head><title>Topic not found</title></head><body><h2>Topic not found</h2>"
           u"<p>This help file has no page <b>%1</b>.</p><p>帮助文件中没有页面 <b>%1</b>。</p></body></html>"_qs
               .arg(path.toHtmlEscaped());
}

} // namespace

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(u"HelpBrowser"_qs);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
}

void HelpBrowser::setChm(std::shared_ptr<const ChmFile> chm)
{
    m_chm = std::move(chm);
    ++m_generation;
    m_history.clear();
    m_at = -1;
    emit historyChanged(false, false);
}

void HelpBrowser::showPath(const QString &path)
{
    m_history.resize(m_at + 1);
    m_history << path;
    m_at = m_history.size() - 1;
    load(path);
}

void HelpBrowser::goBack()
{
    if (m_at > 0)
        load(m_history[--m_at]);
}

void HelpBrowser::goForward()
{
    if (m_at + 1 < m_history.size())
        load(m_history[++m_at]);
}

void HelpBrowser::load(const QString &path)
{
    m_missing.clear();
    m_current = InsideUrl(m_generation, path);
    setSource(m_current);
    emit historyChanged(m_at > 0, m_at + 1 < m_history.size());
    emit pageShown(m_current.path());
}

QString HelpBrowser::currentPath() const { return m_current.path(); }

void HelpBrowser::follow(const QUrl &link)
{
    const QUrl target = m_current.resolved(link);
    if (target.scheme() == kScheme) {
        if (target.path().compare(m_current.path(), Qt::CaseInsensitive) != 0)
            showPath(target.path());
        if (target.hasFragment())
            scrollToAnchor(target.fragment());
    } else {
        Desktop().openAddress(target.toString());
    }
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = name.isRelative() ? m_current.resolved(name) : name;
    if (url.scheme() != kScheme)
        return QTextBrowser::loadResource(type, url);
    const QString path = url.path();
    const std::optional<QByteArray> bytes = m_chm ? m_chm->read(path) : std::nullopt;
    if (!bytes) {
        m_missing << path;
        return type == QTextDocument::HtmlResource ? QVariant(NotFoundPage(path)) : QVariant();
    }
    if (type == QTextDocument::HtmlResource) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(*bytes);
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        return QString(decoder(*bytes));
    }
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(*bytes);
    return *bytes;
}

HelpWindow::HelpWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(u"HelpWindow"_qs);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(900, 640);

    m_back = new QToolButton(this);
    m_back->setObjectName(u"helpBack"_qs);
    m_back->setArrowType(Qt::LeftArrow);
    m_back->setToolTip(u"Back"_qs);
    m_forward = new QToolButton(this);
    m_forward->setObjectName(u"helpForward"_qs);
    m_forward->setArrowType(Qt::RightArrow);
    m_forward->setToolTip(u"Forward"_qs);

    m_contents = new QTreeWidget(this);
    m_contents->setObjectName(u"helpContents"_qs);
    m_contents->header()->hide();
    m_browser = new HelpBrowser(this);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setSizes({220, 680});

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto *column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(splitter, 1);

    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &HelpBrowser::goBack);
    connect(m_forward, &QToolButton::clicked, m_browser, &HelpBrowser::goForward);
    connect(m_browser, &HelpBrowser::historyChanged, this, [this](bool back, bool forward) {
        m_back->setEnabled(back);
        m_forward->setEnabled(forward);
    });
    connect(m_browser, &HelpBrowser::pageShown, this, &HelpWindow::pageShown);
    connect(m_contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const QString local = item->data(0, Qt::UserRole).toString();
        if (!local.isEmpty())
            m_browser->showPath(local);
    });
}

bool HelpWindow::showTopic(const QString &file, const QString &topic)
{
    if (!m_chm || file != m_file) {
        std::shared_ptr<const ChmFile> chm = ChmFile::open(file);
        if (!chm)
            return false;
        m_chm = std::move(chm);
        m_file = file;
        m_browser->setChm(m_chm);
        fillContents();
    }
    QString path = topic;
    if (path.isEmpty() || path == u"/") {
        for (QTreeWidgetItemIterator it(m_contents); *it && path.isEmpty(); ++it)
            path = (*it)->data(0, Qt::UserRole).toString();
    }
    m_browser->showPath(path);
    return true;
}

void HelpWindow::fillContents()
{
    m_contents->clear();
    const std::optional<QByteArray> hhc = m_chm->read(QString::fromUtf16(kContentsPath));
    if (!hhc)
        return;
    QStringDecoder decoder = QStringDecoder::decoderForHtml(*hhc);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    QList<QTreeWidgetItem *> parents;
    for (const ContentsEntry &entry : ParseContents(decoder(*hhc))) {
        const int depth = qMin<int>(entry.depth, parents.size());
        parents.resize(depth);
        auto *item =
            parents.isEmpty() ? new QTreeWidgetItem(m_contents) : new QTreeWidgetItem(parents.last());
        item->setText(0, entry.name);
        if (!entry.local.isEmpty())
            item->setData(0, Qt::UserRole, entry.local.startsWith(u'/') ? entry.local : u'/' + entry.local);
        parents << item;
    }
    m_contents->expandAll();
}

void HelpWindow::pageShown(const QString &current)
{
    setWindowTitle(m_browser->documentTitle());
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString().compare(current, Qt::CaseInsensitive) == 0) {
            m_contents->setCurrentItem(*it);
            return;
        }
    }
    m_contents->setCurrentItem(nullptr);
}

HelpWindowViewer::~HelpWindowViewer() { delete m_window.data(); }

quintptr HelpWindowViewer::HtmlHelp(QObject *owner, const QString &request, int command, quintptr data)
{
    if (command == kHelpInitialize) {
        if (data)
            *reinterpret_cast<quintptr *>(data) = 1;
        return 0;
    }
    if (command != kHelpDisplayTopic)
        return 0;
    const HelpAddress address = SplitHelpRequest(request);
    if (!m_window)
        m_window = new HelpWindow(qobject_cast<QWidget *>(owner));
    if (!m_window->showTopic(address.file, address.topic))
        throw AppError(u"Cannot read the help file: "_qs + address.file);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return reinterpret_cast<quintptr>(m_window.data());
}

std::unique_ptr<HelpViewer> LoadHelpViewer() { return std::make_unique<HelpWindowViewer>(); }

} // namespace pelodar
