#include "modules/pinyin/core/phoneticsnotes.h"

#include "learningdata/textfile.h"

namespace pelodar {

const QStringList &PhoneticsTopics()
{
    static const QStringList topics{
        u"声母 Initials"_qs,    u"韵母 Finals"_qs,  u"音节 Syllables"_qs,
        u"声调 Tones"_qs,       u"汉语会话常识"_qs, u"怎样写调号"_qs,
        u"怎样拼读汉语拼音"_qs, u"读准零声母字"_qs, u"什么是普通话"_qs,
        u"合适—适合"_qs,        u"了解—知道"_qs,    u"参观—访问"_qs,
        u"突然—忽然"_qs,        u"感动—激动"_qs,    u"遍—次"_qs,
        u"反映—反应"_qs,        u"时间—时候"_qs,    u"会—能"_qs,
        u"以为—认为"_qs,        u"发现—发觉"_qs,    u"保持—维持"_qs,
    };
    return topics;
}

QString LoadPhoneticsTopic(int n) { return LoadPlainText(QStringLiteral("data\\yyzs\\%1.txt").arg(n)); }

} // namespace pelodar
