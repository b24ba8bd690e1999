#include "shell/optiondialog.h"

#include "learningdata/apperror.h"
#include "learningdata/textfile.h"
#include "seams/seams.h"
#include "settings/languagecodes.h"
#include "settings/profilefile.h"
#include "ui/art.h"
#include "ui/languageloader.h"
#include "ui/layout.h"
#include "ui/widgets.h"
#include "ui/windowdrag.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>

namespace pelodar {
namespace {
const QString kLanguage = QStringLiteral("language");
} // namespace

Ttntoption::Ttntoption(LanguageHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("tntoption"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    setFixedSize(layout::kOptionDialog);

    auto *background = new ImageBox(this, QStringLiteral("TntImage2"));
    background->setGeometry(rect());
    background->setPicture(Art(QStringLiteral("option_bg"), layout::kOptionDialog));
    MakeDragHandle(background);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("TntShape1"));
    panel->setGeometry(layout::kOptionPanel);
    panel->setStyleSheet(QStringLiteral("#TntShape1 { background: rgba(255,255,255,200); border: 1px solid "
                                        "rgba(60,90,140,80); border-radius: 8px; }"));
    MakeDragHandle(panel);

    m_title = new CaptionLabel(this, QStringLiteral("option_bt"), QStringLiteral("设置"));
    m_title->setGeometry(16, 10, 200, 22);
    m_title->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 11pt;"));
    auto *maker = new CaptionLabel(this, QStringLiteral("TntLabel4"), QStringLiteral("MARBECK"));
    maker->setGeometry(layout::kOptionDialog.width() - 110, 12, 96, 18);
    maker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    maker->setEnabled(false);
    // The texts on the title bar let a press through to the bar, which drags the dialog.
    for (QWidget *text : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(maker)})
        text->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *languages = new CaptionGroupBox(this, QStringLiteral("group_option3"), QStringLiteral("界面语言"));
    languages->setGeometry(28, 52, 304, 112);
    // In code order; the reserved language is never offered.
    const struct {
        const char *name;
        const char16_t *caption;
        bool offered;
    } radios[] = {
        {"radio_option2", u"自动识别", true}, {"radio_option3", u"日语", false},
        {"radio_option4", u"简体中文", true}, {"radio_option5", u"英语", true},
        {"radio_option6", u"繁体中文", true},
    };
    auto *group = new QButtonGroup(this);
    int place = 0;
    for (const auto &r : radios) {
        auto *radio = new CaptionRadioButton(languages, QLatin1String(r.name), QString::fromUtf16(r.caption));
        group->addButton(radio);
        m_radios.append(radio);
        if (!r.offered) {
            radio->hide();
            radio->setEnabled(false);
            continue;
        }
        // Two by two, down the columns: the system's choice above Simplified Chinese, English
        // above Traditional Chinese.
        radio->setGeometry(16 + 144 * (place / 2), 34 + 38 * (place % 2), 140, 24);
        ++place;
    }
    m_radios[0]->setChecked(true);

    auto *check = new CaptionGroupBox(this, QStringLiteral("group_option2"), QStringLiteral("检测新版本"));
    check->setGeometry(28, 172, 304, 62);
    m_update =
        new CaptionCheckBox(check, QStringLiteral("chk_update"), QStringLiteral("启动时自动检测最新版本"));
    m_update->setGeometry(16, 26, 280, 24);

    auto *ok = new SpeedButton(this, QStringLiteral("button_option1"), QStringLiteral("确定"));
    ok->setGeometry(150, 256, 90, 30);
    auto *cancel = new SpeedButton(this, QStringLiteral("button_reg2"), QStringLiteral("取消"));
    cancel->setGeometry(250, 256, 90, 30);
    connect(ok, &QPushButton::clicked, this, [this] { Guarded([&] { button_option1Click(); }); });
    connect(cancel, &QPushButton::clicked, this, &Ttntoption::button_reg2Click);

    for (const char *name : {"memlang", "langbak"}) {
        auto *memo = new QPlainTextEdit(this);
        memo->setObjectName(QLatin1String(name));
        memo->hide();
        if (!m_languageText)
            m_languageText = memo;
    }
    m_titles = new QListWidget(this);
    m_titles->setObjectName(QStringLiteral("TntListBox2"));
    m_titles->addItems({QStringLiteral("设置"), QStringLiteral("設置"), QStringLiteral("Option")});
    m_titles->hide();

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    TntFormCreate();
}

void Ttntoption::TntFormCreate()
{
    try {
        m_languageText->setPlainText(LoadPlainText(QStringLiteral("language\\Simplified Chinese.ini")));

        const ProfileFile options = OptionFile();
        const int code = ParseInteger(options.ReadString(kLanguage, kLanguage, QStringLiteral("0")));
        const LanguageAction action = ActionForLanguageCode(code, System().languageId());
        const QString file = DialogLanguageFile(action);
        if (!file.isEmpty()) {
            ApplyLanguageFile(this, file);
            const int title = action == LanguageAction::SimplifiedChinese    ? 0
                              : action == LanguageAction::TraditionalChinese ? 1
                                                                             : 2;
            m_title->setText(m_titles->item(title)->text());
        }

        const int selected = ParseInteger(options.ReadString(kLanguage, kLanguage, QStringLiteral("0")));
        if (selected >= 0 && selected < m_radios.size())
            m_radios[selected]->setChecked(true);

        const int update = ParseInteger(
            options.ReadString(QStringLiteral("start"), QStringLiteral("update"), QStringLiteral("0")));
        if (update == 0)
            m_update->setChecked(false);
        else if (update == 1)
            m_update->setChecked(true);
    } catch (const AppError &) {
        Messages().message(QStringLiteral("Has an error!"));
    }
}

QString Ttntoption::selectedCode() const
{
    for (int i = 0; i < m_radios.size(); ++i) {
        if (m_radios[i]->isChecked())
            return QString::number(i);
    }
    return QStringLiteral("0");
}

void Ttntoption::button_option1Click()
{
    ProfileFile options = OptionFile();
    options.WriteString(QStringLiteral("start"), QStringLiteral("update"),
                        m_update->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    const QString code = selectedCode();
    m_host.applyLanguageCode(code.toInt());
    m_host.setLanguageCode(code);
    options.WriteString(kLanguage, kLanguage, code);
    accept();
}

void Ttntoption::button_reg2Click() { reject(); }

} // namespace pelodar
