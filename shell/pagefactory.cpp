#include "shell/pagefactory.h"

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

namespace pelodar {

const QStringList &ModuleCodes()
{
    static const QStringList codes{u"smxx"_qs, u"ymxx"_qs, u"pd"_qs,  u"yyzs"_qs,    u"ktsz"_qs,
                                   u"dzxx"_qs, u"xxhz"_qs, u"hsk"_qs, u"kecheng"_qs, u"pylx"_qs,
                                   u"pyzh"_qs, u"zd"_qs,   u"kyyd"_qs};
    return codes;
}

QString PageBackgroundName(int index)
{
    // The form's own spelling of each page's background image.
    static const QStringList names{u"img0"_qs,  u"img1"_qs,  u"Img2"_qs, u"Img3"_qs, u"img4"_qs,
                                   u"img5"_qs,  u"img6"_qs,  u"img7"_qs, u"img8"_qs, u"img9"_qs,
                                   u"Img10"_qs, u"img11"_qs, u"img12"_qs};
    // Page index -> its image: smxx img0, ymxx img1, pd Img2, yyzs Img3, ktsz Img10, dzxx img4,
    // xxhz img5, hsk img6, kecheng img12, pylx img9, pyzh img7, zd img11, kyyd img8.
    static const int byPage[] = {0, 1, 2, 3, 10, 4, 5, 6, 12, 9, 7, 11, 8};
    return names[byPage[index]];
}

bool BuiltAtStartup(int index)
{
    const QString &code = ModuleCodes()[index];
    return index == 0 || code == u"ktsz" || code == u"kyyd";
}

ModulePage *CreateModulePage(QWidget *parent, int index, ModuleContext &context)
{
    const QString &code = ModuleCodes()[index];
    const QString background = PageBackgroundName(index);
    if (code == u"smxx")
        return new SmxxPage(parent, background, context);
    if (code == u"ymxx")
        return new YmxxPage(parent, background, context);
    if (code == u"pd")
        return new PdPage(parent, background, context);
    if (code == u"yyzs")
        return new YyzsPage(parent, background, context);
    if (code == u"ktsz")
        return new KtszPage(parent, background, context);
    if (code == u"dzxx")
        return new DzxxPage(parent, background, context);
    if (code == u"xxhz")
        return new XxhzPage(parent, background, context);
    if (code == u"hsk")
        return new HskPage(parent, background, context);
    if (code == u"kecheng")
        return new KechengPage(parent, background, context);
    if (code == u"pylx")
        return new PylxPage(parent, background, context);
    if (code == u"pyzh")
        return new PyzhPage(parent, background, context);
    if (code == u"zd")
        return new ZdPage(parent, background, context);
    if (code == u"kyyd")
        return new KyydPage(parent, background, context);
    return new ModulePage(parent, code, background, context);
}

} // namespace pelodar
