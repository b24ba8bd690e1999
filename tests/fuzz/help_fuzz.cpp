// The help request of any page in any interface language, against any bytes as the help file:
// the request names the program folder's file and the page's topic, and the file is opened,
// the topic and the contents read and the contents parsed as the viewer does.
#include "help/core/chmfile.h"
#include "help/core/helpcontents.h"
#include "help/core/helprequest.h"
#include "seams/fakes/fakeseams.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    static test::FakeMessages messages;
    // Byte 0: the language code and the system language; byte 1: the page; then the file.
    const int pick = fuzz::Byte(data, size, 0), page = fuzz::Byte(data, size, 1);
    const QString code = QString::number(pick % 6);
    const int systemLanguage = (pick & 8) ? 2052 : 1033;
    const QByteArray bytes = fuzz::Parts(data, size, 2, 1)[0];
    const bool missing = (pick & 0x30) == 0x30;
    fuzz::Put(QString::fromUtf16(kEnglishHelpFile), bytes);
    if (missing)
        fuzz::Remove(QString::fromUtf16(kChineseHelpFile));
    else
        fuzz::Put(QString::fromUtf16(kChineseHelpFile), bytes);

    // Topics of the pages, and none (the file's own start).
    const QString topics[] = {u"::/Initials.htm"_qs, u"::/HSK.htm"_qs, u"::/Dictionary.htm"_qs,
                              u"::/read.htm"_qs, QString()};
    const QString topic = topics[page % std::size(topics)];
    messages.clear();
    const std::optional<QString> request =
        HelpRequestFor(code, systemLanguage, topic.isEmpty() ? QString() : topic);
    // A missing help file is named in a message; otherwise the request goes out whole.
    if (missing != !request.has_value() || missing != (messages.messages.size() == 1))
        std::abort();
    if (!request)
        return 0;
    const HelpAddress address = SplitHelpRequest(*request);
    if (address.file != fuzz::Folder() + HelpFileFor(code, systemLanguage) ||
        (!topic.isEmpty() && u"::"_qs + address.topic != topic))
        std::abort();
    const std::unique_ptr<ChmFile> file = ChmFile::open(address.file);
    if (!file)
        return 0;
    if (const std::optional<QByteArray> page =
            file->read(address.topic.isEmpty() ? u"/welcome.htm"_qs : address.topic))
        (void)page->size();
    if (const std::optional<QByteArray> contents = file->read(QString::fromUtf16(kContentsPath)))
        (void)ParseContents(QString::fromUtf8(*contents));
    return 0;
}
