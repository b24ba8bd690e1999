#include "modules/lessons/pages/kechengpage.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "seams/seams.h"
#include "sound/mediaplayer.h"
#include "ui/art.h"
#include "ui/layout.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace pelodar {
namespace {

constexpr QRect kLessonList{16, 12, 240, 26};
constexpr QRect kTabStrip{QPoint(16, 46), layout::kLessonTabStrip};
constexpr QRect kViews{16, 78, 551, 378};
// A picture control whose size is not set keeps the platform's default.
constexpr QSize kPictureDefault{105, 105};
constexpr int kScrollStep = 35;
const QColor kMarked(255, 0, 0);
constexpr int kContentMargin = 8;

QFont lessonFont(LessonFace face, int pointSize, bool bold)
{
    QFont font;
    font.setFamily(Face(face == LessonFace::Song ? u"MS Song"_qs : u"Times New Roman"_qs));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

QScrollArea *scrollBox(QWidget *parent, const char *name, QWidget **content)
{
    auto *box = new QScrollArea(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(kViews);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->verticalScrollBar()->setSingleStep(kScrollStep);
    box->setWidgetResizable(false);
    box->viewport()->setAutoFillBackground(true);
    QPalette p = box->viewport()->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    box->viewport()->setPalette(p);
    *content = new QWidget;
    (*content)->setObjectName(QLatin1String(name) + u"_content"_qs);
    box->setWidget(*content); // which makes the content paint its own background
    (*content)->setPalette(p);
    return box;
}

// The content grows to hold every label and every play symbol, so that the box scrolls over all
// of them. The unpainted rest of an icon's square does not count: it would only add empty room
// (and a horizontal scroll bar) beside and below the text.
void fitContent(QWidget *content, int minimumWidth)
{
    // At least the whole view, so that the white ground fills it.
    QRect all(0, 0, minimumWidth, kViews.height() - kContentMargin - 1);
    for (const QWidget *w : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const auto *icon = qobject_cast<const ImageBox *>(w);
        all = all.united(icon ? QRect(w->pos(), icon->pixmap().size()) : w->geometry());
    }
    content->resize(all.right() + 1, all.bottom() + 1 + kContentMargin);
}

} // namespace

KechengPage::KechengPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("kecheng"), QStringLiteral("img12"), context)
{
    m_lessons = new QComboBox(this);
    m_lessons->setObjectName(u"Cmb_selectlesson"_qs);
    m_lessons->setGeometry(kLessonList);
    m_lessons->setFont(lessonFont(LessonFace::Song, 12, false));
    m_lessons->addItems(LessonTitles());
    m_lessons->setMaxVisibleItems(17);
    connect(m_lessons, &QComboBox::currentIndexChanged, this,
            [this] { Guarded([this] { Cmb_selectlessonChange(); }); });

    m_tabs = new ImageBox(this, u"TntImage9"_qs);
    m_tabs->setGeometry(kTabStrip);
    m_tabs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const char *const areas[3] = {"Img_kw", "Img_bj", "Img_sc"};
    void (KechengPage::*const clicks[3])() = {&KechengPage::Img_kwClick, &KechengPage::Img_bjClick,
                                              &KechengPage::Img_scClick};
    for (int i = 0; i < 3; ++i) {
        auto *area = new ImageBox(this, QLatin1String(areas[i]));
        // Invisible click areas over the three tabs of the picture.
        const int left = kTabStrip.left() + layout::kLessonTabLefts[i];
        area->setGeometry(left, kTabStrip.top(), layout::kLessonTabLefts[i + 1] - layout::kLessonTabLefts[i],
                          kTabStrip.height());
        area->setCursor(Qt::PointingHandCursor);
        const auto click = clicks[i];
        connect(area, &ImageBox::clicked, this,
                [this, click] { Guarded([this, click] { (this->*click)(); }); });
    }

    m_text = scrollBox(this, "TntScrollBox1", &m_textContent);

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(u"Memo_bj"_qs);
    m_notes->setGeometry(kViews);
    m_notes->setFrameShape(QFrame::NoFrame);
    // Notes of a lesson run longer than the view: a scroll bar shows that there is more.
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notes->setFont(lessonFont(LessonFace::Song, 12, false));
    m_notes->hide();

    m_words = scrollBox(this, "ScrollBox_sc", &m_wordsContent);
    m_words->hide();

    m_playSymbol = new ImageBox(this, u"TntImage6"_qs);
    m_playSymbol->resize(layout::kPlaySymbol);
    m_playSymbol->setPicture(Art(u"play"_qs, layout::kPlaySymbol));
    m_playSymbol->hide();

    // The form's own tab picture: the text tab selected. A missing file leaves the strip empty
    // here; a tab click reports it.
    const QPixmap first(ProgramPath(TabPicture(1)));
    if (!first.isNull())
        m_tabs->setPicture(first);
}

void KechengPage::opened() { Cmb_selectlessonChange(); }

int KechengPage::textBoxWidth() const
{
    return m_text->width() - m_text->verticalScrollBar()->sizeHint().width();
}

void KechengPage::destroyLessonControls()
{
    for (QWidget *content : {m_textContent, m_wordsContent}) {
        const QList<QWidget *> controls = content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        qDeleteAll(controls);
        content->resize(0, 0);
    }
    m_lines.clear();
    m_icons.clear();
    m_lineLabels.clear();
    m_wordLines.clear();
    m_wordLabels.clear();
}

void KechengPage::Cmb_selectlessonChange()
{
    destroyLessonControls();
    m_lesson = m_lessons->currentIndex() + 1;
    const LessonBuild build = ReadLesson(m_lesson);
    if (build.text)
        buildText(*build.text);
    if (build.notes)
        m_notes->setPlainText(*build.notes);
    if (build.words)
        buildWords(*build.words);
    if (build.missing)
        ShowFileDoesNotExist();
}

ImageBox *KechengPage::playIcon(QWidget *parent, int left, int top)
{
    auto *icon = new ImageBox(parent);
    icon->setGeometry(QRect(QPoint(left, top), kPictureDefault));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPicture(m_playSymbol->pixmap());
    icon->setCursor(Qt::PointingHandCursor);
    icon->show();
    return icon;
}

void KechengPage::buildText(const QList<LessonLine> &lines)
{
    m_lines = lines;
    const int boxWidth = textBoxWidth();
    for (const LessonLine &line : lines) {
        auto *label = new ClickLabel(m_textContent);
        label->setFont(lessonFont(line.face, line.pointSize, line.bold));
        setTextColour(label, Qt::black);
        label->setText(line.caption);
        label->setTextFormat(Qt::PlainText);
        label->adjustSize();
        if (line.title) {
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setGeometry(0, line.top, boxWidth, label->height());
        } else {
            label->move(line.left, line.top);
        }
        if (line.sound >= 0)
            label->setCursor(Qt::PointingHandCursor);
        const int number = line.number;
        connect(label, &ClickLabel::clicked, this,
                [this, number] { Guarded([&] { ctlLabelClick(number); }); });
        label->show();
        m_lineLabels << label;
    }
    // Icons come after the labels, so they lie above them.
    m_icons = TextIcons(lines);
    for (int i = 0; i < m_icons.size(); ++i) {
        const LessonLine &line = m_lines[m_icons[i].line - 1];
        ImageBox *icon =
            playIcon(m_textContent, IconLeft(line, m_lineLabels[line.number - 1]->width()), IconTop(line));
        connect(icon, &ImageBox::clicked, this, [this, i] { Guarded([&] { myImageClick(i); }); });
    }
    fitContent(m_textContent, boxWidth);
}

void KechengPage::buildWords(const QList<WordLine> &lines)
{
    m_wordLines = lines;
    for (const WordLine &line : lines) {
        auto *label = new ClickLabel(m_wordsContent);
        label->setFont(lessonFont(LessonFace::Song, 12, false));
        setTextColour(label, Qt::black);
        label->setTextFormat(Qt::PlainText);
        label->setText(line.caption);
        label->adjustSize();
        label->move(kWordLeft, line.top);
        label->setCursor(Qt::PointingHandCursor);
        const int index = line.index;
        connect(label, &ClickLabel::clicked, this, [this, index] { Guarded([&] { scLabelClick(index); }); });
        label->show();
        m_wordLabels << label;
    }
    for (const WordLine &line : lines) {
        ImageBox *icon =
            playIcon(m_wordsContent, WordIconLeft(m_wordLabels[line.index]->width()), WordIconTop(line));
        const int index = line.index;
        connect(icon, &ImageBox::clicked, this, [this, index] { Guarded([&] { scImageClick(index); }); });
    }
    fitContent(m_wordsContent, m_words->width() - m_words->verticalScrollBar()->sizeHint().width());
}

void KechengPage::perform(const LessonClick &click, const QList<ClickLabel *> &labels, int labelOffset)
{
    const int at = click.markLine - labelOffset;
    if (click.markLine >= 0 && at >= 0 && at < labels.size()) {
        ClickLabel *label = labels[at];
        setTextColour(label, kMarked);
        if (click.widen)
            label->resize(textBoxWidth(), label->height());
    }
    if (click.recording.isEmpty())
        return;
    const QString path = ProgramPath(click.recording);
    if (click.checkExists && !QFileInfo::exists(path)) {
        ShowFileDoesNotExist();
        return;
    }
    context().player.Open(path);
    context().player.Play();
}

void KechengPage::ctlLabelClick(int line)
{
    if (line < 1 || line > m_lines.size())
        return;
    perform(TextLineClick(m_lesson, m_lines[line - 1]), m_lineLabels, 1);
}

void KechengPage::myImageClick(int icon)
{
    if (icon < 0 || icon >= m_icons.size())
        return;
    perform(TextIconClick(m_lesson, m_icons[icon]), m_lineLabels, 1);
}

void KechengPage::scLabelClick(int line)
{
    if (line < 0 || line >= m_wordLines.size())
        return;
    perform(WordLineClick(m_lesson, m_wordLines[line]), m_wordLabels, 0);
}

void KechengPage::scImageClick(int line)
{
    if (line < 0 || line >= m_wordLines.size())
        return;
    perform(WordIconClick(m_lesson, m_wordLines[line]), m_wordLabels, 0);
}

void KechengPage::showView(int view)
{
    // The picture comes first: when it cannot be read, the strip and the view stay as they were.
    const QString path = ProgramPath(TabPicture(view));
    const QPixmap picture(path);
    if (picture.isNull())
        throw AppError(QStringLiteral("Cannot open file \"%1\". The file does not exist or is not a picture.")
                           .arg(QDir::toNativeSeparators(path)));
    m_tabs->setPicture(picture);
    m_text->setVisible(view == 1);
    m_notes->setVisible(view == 2);
    m_words->setVisible(view == 3);
}

void KechengPage::Img_kwClick() { showView(1); }

void KechengPage::Img_bjClick() { showView(2); }

void KechengPage::Img_scClick() { showView(3); }

} // namespace pelodar
