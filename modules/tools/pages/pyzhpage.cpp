/*
 * Converts Chinese text from the upper memo into pinyin in the lower one, synchronously on the GUI
 * thread. The Convert and Cancel buttons share the first slot, and only one of them shows at a
 * time. While a conversion runs, the progress bar covers the mode panel and the callback passed to
 * ConvertToPinyin processes events after each unit. That lets Cancel set m_cancelled, and a
 * QPointer detects whether the page was destroyed meanwhile. Open and Save go through the
 * file-dialog and message seams, and the PinyinIndex is built once on the first conversion and
 * then kept.
 */
#include "modules/tools/pages/pyzhpage.h"

#include "learningdata/apperror.h"
#include "learningdata/learningtables.h"
#include "learningdata/textfile.h"
#include "modules/tools/pages/toolwidgets.h"
#include "seams/seams.h"
#include "ui/art.h"
#include "ui/widgets.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSaveFile>

namespace pelodar {
namespace {

constexpr QRect kSource{16, 16, 551, 176};
// The progress bar uses the same rectangle as the mode panel and is raised over it while a
// conversion runs.
constexpr QRect kModePanel{16, 202, 210, 30};
constexpr int kButtonTop = 202;
constexpr int kButtonWidth = 78;
constexpr int kFirstButtonLeft = 236;
constexpr QRect kResult{16, 272, 551, 182};
// The first mode radio sits at x 24 with Chinese captions and at x 2 with English ones;
// languageApplied switches between the two.
constexpr int kChineseLeft = 24;
constexpr int kEnglishLeft = 2;

QFont memoFont(const char *family, int points)
{
    // The default font first: regular style, default character set.
    QFont font;
    font.setFamily(Face(QLatin1String(family)));
    font.setPointSize(points);
    return font;
}

} // namespace

PyzhPage::PyzhPage(QWidget *parent, ModuleContext &context)
    : ModulePage(parent, QStringLiteral("pyzh"), QStringLiteral("img7"), context)
{
    m_source = EditableMemo(this, "TntMemo9", kSource);
    m_source->setFont(memoFont("Ms Song", 12));

    m_modes = new Panel(this, QStringLiteral("TntPanel10"));
    m_modes->setGeometry(kModePanel);
    m_pinyinOnly = new CaptionRadioButton(m_modes, QStringLiteral("radio_pyzh1"), QStringLiteral("全拼"));
    m_pinyinOnly->setGeometry(kChineseLeft, 3, 80, 24);
    m_pinyinOnly->setChecked(true);
    m_withCharacters =
        new CaptionRadioButton(m_modes, QStringLiteral("radio_pyzh2"), QStringLiteral("汉拼对照"));
    // The first radio spans 24 to 104 and the second starts where it ends.
    m_withCharacters->setGeometry(104, 3, 104, 24);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("TntProgressBar1"));
    m_progress->setGeometry(kModePanel);
    m_progress->setTextVisible(false);
    m_progress->hide();

    // slot is the button's column: x = 236 + slot·82. Slot 0 starts at 236 and slot 3 at 482,
    // ending at 560. Convert and Cancel both use slot 0.
    const struct {
        const char *name;
        const char16_t *caption;
        int slot;
        void (PyzhPage::*click)();
    } buttons[] = {
        {"button_pyzh1", u"转换", 0, &PyzhPage::button_pyzh1Click},
        {"button_pyzh5", u"取消", 0, &PyzhPage::button_pyzh5Click},
        {"button_pyzh2", u"清除", 1, &PyzhPage::button_pyzh2Click},
        {"button_pyzh3", u"打开", 2, &PyzhPage::button_pyzh3Click},
        {"button_pyzh4", u"保存", 3, &PyzhPage::button_pyzh4Click},
    };
    for (const auto &b : buttons) {
        auto *button = new SpeedButton(this, QLatin1String(b.name), QString::fromUtf16(b.caption));
        button->setGeometry(kFirstButtonLeft + b.slot * (kButtonWidth + 4), kButtonTop, kButtonWidth, 30);
        connect(button, &QPushButton::clicked, this, b.click);
        // The two buttons that swap during a conversion are picked out by their handler.
        if (b.click == &PyzhPage::button_pyzh1Click)
            m_convert = button;
        if (b.click == &PyzhPage::button_pyzh5Click)
            m_cancel = button;
    }
    m_cancel->hide();

    auto *english =
        new CaptionRadioButton(this, QStringLiteral("TntRadioButton1"), QStringLiteral("English Font"));
    english->setGeometry(kResult.left(), 242, 130, 24);
    auto *chinese =
        new CaptionRadioButton(this, QStringLiteral("TntRadioButton2"), QStringLiteral("Chinese Font"));
    chinese->setGeometry(kResult.left() + 140, 242, 130, 24);
    chinese->setChecked(true);
    connect(english, &QRadioButton::clicked, this, &PyzhPage::TntRadioButton1Click);
    connect(chinese, &QRadioButton::clicked, this, &PyzhPage::TntRadioButton2Click);

    m_result = EditableMemo(this, "TntMemo10", kResult);
    m_result->setFont(memoFont("Ms Song", 12));
}

void PyzhPage::languageApplied(bool english)
{
    // Only x changes; the radio keeps its y inside the panel.
    m_pinyinOnly->move(english ? kEnglishLeft : kChineseLeft, m_pinyinOnly->y());
}

const PinyinIndex &PyzhPage::index()
{
    // Built at the first conversion, not at every start of the program.
    if (!m_index)
        m_index = std::make_unique<PinyinIndex>(context().tables.pinyin);
    return *m_index;
}

void PyzhPage::button_pyzh1Click()
{
    m_cancel->show();
    m_convert->hide();
    m_cancelled = false;
    m_converting = true;
    m_result->clear();
    // What the box holds now is converted, whatever happens to it meanwhile.
    const QString source = MemoText(m_source);
    // The maximum is the source length in UTF-16 units, and the callback's i is set as the value.
    // A 10-unit text therefore runs the bar from 0 to 10.
    m_progress->setMaximum(int(source.size()));
    m_progress->setValue(0);
    m_progress->show();
    m_progress->raise();
    const ConversionMode mode =
        m_withCharacters->isChecked() ? ConversionMode::CharactersWithPinyin : ConversionMode::PinyinOnly;

    // processEvents can run code that deletes this page; the QPointer then reads null.
    QPointer<PyzhPage> alive(this);
    bool completed = true;
    // Returning false from the callback stops the conversion. Whatever result ConvertToPinyin then
    // returns is still put in the result box.
    const QString result = ConvertToPinyin(source, mode, index(), [&](qsizetype i) {
        if (m_cancelled) {
            completed = false;
            return false;
        }
        // One round of the window's events per unit keeps Cancel, repainting and moving alive.
        QCoreApplication::processEvents();
        if (!alive)
            return false;
        m_progress->setValue(int(i));
        return true;
    });
    // If the page was destroyed, none of its members may be touched.
    if (!alive)
        return;
    m_converting = false;
    m_progress->hide();
    SetMemoText(m_result, result);
    // After a cancel, button_pyzh5Click has already swapped the buttons back, so only a completed
    // run swaps them here.
    if (completed) {
        m_cancel->hide();
        m_convert->show();
    }
}

void PyzhPage::button_pyzh5Click()
{
    // The running conversion's callback reads this flag at its next unit and stops.
    m_cancelled = true;
    m_convert->show();
    m_cancel->hide();
}

void PyzhPage::button_pyzh2Click()
{
    m_source->clear();
    m_result->clear();
}

void PyzhPage::button_pyzh3Click()
{
    const QString name = FileDialogs().openFileName(context().openDialog1);
    // An empty name means the dialog was closed without a file, and the source box is left as it
    // was.
    if (name.isEmpty())
        return;
    QString text;
    try {
        FileStream file(name);
        text = NormaliseLineBreaks(LoadTextFile(file));
    } catch (const AppError &) {
        Messages().message(QStringLiteral("Can not open ") + name + QStringLiteral(" file!"));
        return;
    }
    SetMemoText(m_source, text);
}

void PyzhPage::button_pyzh4Click()
{
    const QString name = FileDialogs().saveFileName(context().saveDialog1);
    if (name.isEmpty())
        return;
    // Written whole or not at all: an existing file is replaced only by a complete one.
    QSaveFile file(name);
    // MemoText gives CR LF line breaks, so the saved text has them too.
    const QByteArray bytes = EncodeAnsi(MemoText(m_result));
    // If any of open, write or commit fails, a message is shown. The target file is replaced only
    // when commit succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Messages().message(QStringLiteral("Can not save ") + name + QStringLiteral(" file!"));
}

// The two font radios change only the result memo, never the source.
void PyzhPage::TntRadioButton1Click() { m_result->setFont(memoFont("Times New Roman", 14)); }

void PyzhPage::TntRadioButton2Click() { m_result->setFont(memoFont("Ms Song", 12)); }

} // namespace pelodar
