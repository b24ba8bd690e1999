/*
 * Holds the hint-line texts in three forms, one row per hint target, and picks the text for a
 * target and a language action. HintFor indexes the table by the target's enum value, so the rows'
 * order and count must match HintTarget's. The two list functions return one whole column in that
 * same order.
 */
#include "shell/hints.h"

#include <array>

namespace pelodar {
namespace {

// One hint in its three forms. Each pointer refers to a string literal that lives for the whole
// run, so fromUtf16 can read it up to its terminator at any time.
struct Hint {
    const char16_t *english;
    const char16_t *simplified;
    const char16_t *traditional;
};

// In HintTarget order.
constexpr std::array<Hint, 19> kHints{{
    {u"Welcome to use Pelodar", u"欢迎您使用Pelodar软件", u"歡迎您使用Pelodar軟體"},
    {u"Option", u"进行系统设置", u"進行系統設置"},
    {u"Update online", u"在线升级", u"線上升級"},
    {u"Visit Pelodar web site", u"登录Pelodar服务网站", u"登錄Pelodar服務網站"},
    {u"Send email to us", u"发送Email给服务人员", u"發送Email給服務人員"},
    {u"About Pelodar", u"关于软件窗口", u"關於軟體視窗"},
    {u"Help", u"查看帮助", u"查看幫助"},
    {u"Study initials", u"学习声母的发音方法", u"學習聲母的發音方法"},
    {u"Study finals", u"学习韵母的发音方法", u"學習韻母的發音方法"},
    {u"Spell initials and finals", u"学习声母和韵母的拼读方法", u"學習聲母和韻母的拼讀方法"},
    {u"Knowledge about chinese", u"了解有关中文语音方面的知识", u"瞭解有關中文語音方面的知識"},
    {u"Flash card", u"通过看图来认识汉字", u"通過看圖來認識漢字"},
    {u"Study the 3500 common characters", u"学习3500个常用字", u"學習3500個常用字"},
    {u"Learn how to write Chinese", u"掌握汉字的书写方法", u"掌握漢字的書寫方法"},
    {u"Learn words about HSK", u"掌握HSK中3000余条词汇", u"掌握HSK中3000餘條辭彙"},
    {u"Read aloud exercise", u"进行朗读练习", u"進行朗讀練習"},
    {u"Transform Chinese to PinYin", u"将汉字转换成拼音", u"將漢字轉換成拼音"},
    {u"Chinese-English directory", u"将中文翻译成英语", u"將中文翻譯成英語"},
    {u"Read idiom story,enjoy poetry and joke.", u"读古诗和中国成语故事", u"讀古詩和中國成語故事"},
}};

} // namespace

// Every handled action writes through text, so text must not be null. None returns false and
// leaves *text as it was.
bool HintFor(HintTarget target, LanguageAction language, QString *text)
{
    // target must be one of the 19 HintTarget enumerators, whose values 0 to 18 pick the 19 rows
    // in turn.
    const Hint &h = kHints[size_t(target)];
    switch (language) {
    case LanguageAction::Reserved:
        // The reserved code shows English, but for two texts of its own.
        if (target == HintTarget::Options)
            *text = QStringLiteral("Preferences");
        else if (target == HintTarget::Background)
            *text = QString::fromUtf16(h.simplified);
        else
            *text = QString::fromUtf16(h.english);
        return true;
    case LanguageAction::SimplifiedChinese: *text = QString::fromUtf16(h.simplified); return true;
    case LanguageAction::English: *text = QString::fromUtf16(h.english); return true;
    case LanguageAction::TraditionalChinese: *text = QString::fromUtf16(h.traditional); return true;
    case LanguageAction::None: break;
    }
    return false;
}

// Returns 19 strings, one per target in enum order; for example, index 1 is the Options text.
QStringList SimplifiedHints()
{
    QStringList out;
    for (const Hint &h : kHints)
        out << QString::fromUtf16(h.simplified);
    return out;
}

QStringList TraditionalHints()
{
    QStringList out;
    for (const Hint &h : kHints)
        out << QString::fromUtf16(h.traditional);
    return out;
}

} // namespace pelodar
