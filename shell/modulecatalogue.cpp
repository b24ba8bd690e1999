#include "shell/modulecatalogue.h"

#include "modules/characters/pages/dzxxpage.h"
#include "modules/characters/pages/hskpage.h"
#include "modules/characters/pages/ktszpage.h"
#include "modules/characters/pages/xxhzpage.h"
#include "modules/lessons/pages/kechengpage.h"
#include "modules/pinyin/pages/chartpage.h"
#include "modules/pinyin/pages/exercisepage.h"
#include "modules/pinyin/pages/notespage.h"
#include "modules/pinyin/pages/soundpages.h"
#include "modules/tools/pages/kyydpage.h"
#include "modules/tools/pages/pyzhpage.h"
#include "modules/tools/pages/zdpage.h"
#include "shell/mainwindow.h"
#include "ui/layout.h"
#include "ui/maker.h"

namespace pelodar {

const HintText kWelcomeHint{u"Welcome to use Pelodar", u"欢迎您使用Pelodar软件", u"歡迎您使用Pelodar軟體",
                            u"欢迎您使用Pelodar软件"};

bool HintFor(const HintText &hint, LanguageAction language, QString *text)
{
    if (hint.isEmpty())
        return false;
    const char16_t *chosen = nullptr;
    switch (language) {
    case LanguageAction::Reserved: chosen = hint.reserved ? hint.reserved : hint.english; break;
    case LanguageAction::SimplifiedChinese: chosen = hint.simplified; break;
    case LanguageAction::English: chosen = hint.english; break;
    case LanguageAction::TraditionalChinese: chosen = hint.traditional; break;
    case LanguageAction::None: return false;
    }
    *text = QString::fromUtf16(chosen);
    return true;
}

const ModuleEntry *ModuleCatalogue::module(const QString &code) const
{
    for (const ModuleEntry &m : modules) {
        if (m.code == code)
            return &m;
    }
    return nullptr;
}

const ModuleCatalogue &ProgramCatalogue()
{
    static const ModuleCatalogue catalogue{
        .modules =
            {
                {
                    .code = u"smxx"_qs,
                    .level = 1,
                    .arrowTop = 21,
                    .image = u"Img_smxx"_qs,
                    .label = u"lbl_smxx"_qs,
                    .caption = u"声母学习"_qs,
                    .hint = {u"Study initials", u"学习声母的发音方法", u"學習聲母的發音方法"},
                    .labelHighlightsAlone = true,
                    .helpTopic = u"::/Initials.htm"_qs,
                    .builtAtStartup = true,
                    .create = MakePage<SmxxPage>,
                },
                {
                    .code = u"ymxx"_qs,
                    .level = 1,
                    .arrowTop = 92,
                    .image = u"Img_ymxx"_qs,
                    .label = u"lbl_ymxx"_qs,
                    .caption = u"韵母学习"_qs,
                    .hint = {u"Study finals", u"学习韵母的发音方法", u"學習韻母的發音方法"},
                    .labelHighlightsAlone = true,
                    .helpTopic = u"::/Finals.htm"_qs,
                    .create = MakePage<YmxxPage>,
                },
                {
                    .code = u"pd"_qs,
                    .level = 1,
                    .arrowTop = 172,
                    .image = u"Img_pd"_qs,
                    .label = u"lbl_pd"_qs,
                    .caption = u"声韵母拼读"_qs,
                    .hint = {u"Spell initials and finals", u"学习声母和韵母的拼读方法",
                             u"學習聲母和韻母的拼讀方法"},
                    .labelHighlightsAlone = true,
                    .helpTopic = u"::/spell.htm"_qs,
                    .create = MakePage<PdPage>,
                },
                {
                    .code = u"yyzs"_qs,
                    .level = 1,
                    .arrowTop = 246,
                    .image = u"Img_yyzs"_qs,
                    .label = u"lbl_yyzs"_qs,
                    .caption = u"语音知识"_qs,
                    .hint = {u"Knowledge about chinese", u"了解有关中文语音方面的知识",
                             u"瞭解有關中文語音方面的知識"},
                    .labelHighlightsAlone = true,
                    .helpTopic = u"::/Knowledge.htm"_qs,
                    .create = MakePage<YyzsPage>,
                },
                {
                    .code = u"ktsz"_qs,
                    .level = 2,
                    .arrowTop = 22,
                    .image = u"Img_ktsz"_qs,
                    .label = u"lbl_ktsz"_qs,
                    .caption = u"看图识字"_qs,
                    .hint = {u"Flash card", u"通过看图来认识汉字", u"通過看圖來認識漢字"},
                    .helpTopic = u"::/Cards.htm"_qs,
                    .builtAtStartup = true,
                    .create = MakePage<KtszPage>,
                },
                {
                    .code = u"dzxx"_qs,
                    .level = 2,
                    .arrowTop = 94,
                    .image = u"Img_dzxx"_qs,
                    .label = u"lbl_dzxx"_qs,
                    .caption = u"单字学习"_qs,
                    .hint = {u"Study the 3500 common characters", u"学习3500个常用字", u"學習3500個常用字"},
                    .helpTopic = u"::/word.htm"_qs,
                    .create = MakePage<DzxxPage>,
                },
                {
                    .code = u"xxhz"_qs,
                    .level = 2,
                    .arrowTop = 174,
                    .image = u"Img_xxhz"_qs,
                    .label = u"lbl_xxhz"_qs,
                    .caption = u"学写汉字"_qs,
                    .hint = {u"Learn how to write Chinese", u"掌握汉字的书写方法", u"掌握漢字的書寫方法"},
                    .helpTopic = u"::/write.htm"_qs,
                    .create = MakePage<XxhzPage>,
                },
                {
                    .code = u"hsk"_qs,
                    .level = 2,
                    .arrowTop = 254,
                    .image = u"Img_hsk"_qs,
                    .label = u"lbl_hsk"_qs,
                    .caption = u"HSK词汇"_qs,
                    .hint = {u"Learn words about HSK", u"掌握HSK中3000余条词汇", u"掌握HSK中3000餘條辭彙"},
                    .helpTopic = u"::/HSK.htm"_qs,
                    .create = MakePage<HskPage>,
                },
                // The lessons' button sets no hint.
                {
                    .code = u"kecheng"_qs,
                    .level = 3,
                    .arrowTop = 18,
                    .image = u"TntImage4"_qs,
                    .label = u"lbl_kc"_qs,
                    .caption = u"日常对话"_qs,
                    .helpTopic = u"::/Dialog.htm"_qs,
                    .create = MakePage<KechengPage>,
                },
                {
                    .code = u"pylx"_qs,
                    .level = 3,
                    .arrowTop = 90,
                    .image = u"img_pylx"_qs,
                    .label = u"lbl_pylx"_qs,
                    .caption = u"练习"_qs,
                    .hint = {u"Read aloud exercise", u"进行朗读练习", u"進行朗讀練習"},
                    .labelHighlightsAlone = true,
                    .helpTopic = u"::/Exercise.htm"_qs,
                    .create = MakePage<PylxPage>,
                },
                {
                    .code = u"pyzh"_qs,
                    .level = 3,
                    .arrowTop = 146,
                    .image = u"Img_pyzh"_qs,
                    .label = u"lbl_pyzh"_qs,
                    .caption = u"拼音转换"_qs,
                    .hint = {u"Transform Chinese to PinYin", u"将汉字转换成拼音", u"將漢字轉換成拼音"},
                    .helpTopic = u"::/Translation.htm"_qs,
                    .create = MakePage<PyzhPage>,
                },
                {
                    .code = u"zd"_qs,
                    .level = 3,
                    .arrowTop = 202,
                    .image = u"Img_zd"_qs,
                    .label = u"lbl_zd"_qs,
                    .caption = u"字典"_qs,
                    .hint = {u"Chinese-English directory", u"将中文翻译成英语", u"將中文翻譯成英語"},
                    .helpTopic = u"::/Dictionary.htm"_qs,
                    .create = MakePage<ZdPage>,
                },
                {
                    .code = u"kyyd"_qs,
                    .level = 3,
                    .arrowTop = 258,
                    .image = u"Img_kyyd"_qs,
                    .label = u"lbl_kyyd"_qs,
                    .caption = u"课外阅读"_qs,
                    .hint = {u"Read idiom story,enjoy poetry and joke.", u"读古诗和中国成语故事",
                             u"讀古詩和中國成語故事"},
                    .helpTopic = u"::/read.htm"_qs,
                    .builtAtStartup = true,
                    .create = MakePage<KyydPage>,
                },
            },
        .tools =
            {
                {
                    .name = u"Img_sz"_qs,
                    .geometry = layout::kToolSz,
                    .number = 1,
                    .bitmap = u"sz"_qs,
                    .hint = {u"Option", u"进行系统设置", u"進行系統設置", u"Preferences"},
                    .toolTip = u"Option"_qs,
                    .click = [](TForm1 &w) { w.Img_szClick(); },
                },
                {
                    .name = u"Img_sj"_qs,
                    .geometry = layout::kToolSj,
                    .number = 2,
                    .bitmap = u"sj"_qs,
                    .hint = {u"Update online", u"在线升级", u"線上升級"},
                    .toolTip = u"Update"_qs,
                    .click = [](TForm1 &w) { w.Img_sjClick(); },
                },
                {
                    .name = u"Img_zy"_qs,
                    .geometry = layout::kToolZy,
                    .number = 4,
                    .bitmap = u"zy"_qs,
                    .hint = {u"Visit Pelodar web site", u"登录Pelodar服务网站", u"登錄Pelodar服務網站"},
                    .toolTip = QLatin1String(kMakerWebAddress),
                    .click = [](TForm1 &w) { w.Img_zyClick(); },
                },
                {
                    .name = u"Img_email"_qs,
                    .geometry = layout::kToolEmail,
                    .number = 5,
                    .bitmap = u"email"_qs,
                    .hint = {u"Send email to us", u"发送Email给服务人员", u"發送Email給服務人員"},
                    .toolTip = u"Emailto:"_qs + QLatin1String(kMakerEmail),
                    .click = [](TForm1 &w) { w.Img_emailClick(); },
                },
                {
                    .name = u"Img_about"_qs,
                    .geometry = layout::kToolAbout,
                    .number = 6,
                    .bitmap = u"about"_qs,
                    .hint = {u"About Pelodar", u"关于软件窗口", u"關於軟體視窗"},
                    .toolTip = u"About"_qs,
                    .click = [](TForm1 &w) { w.Img_aboutClick(); },
                },
                {
                    .name = u"img_help"_qs,
                    .geometry = layout::kToolHelp,
                    .number = 7,
                    .bitmap = u"help"_qs,
                    .hint = {u"Help", u"查看帮助", u"查看幫助"},
                    .click = [](TForm1 &w) { w.img_helpClick(); },
                },
            },
    };
    return catalogue;
}

} // namespace pelodar
