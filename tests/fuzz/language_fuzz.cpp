// Any bytes as a language file ("language\<name>.ini"), applied to a window with one component
// of each captioned kind and one of each kind that is never captioned: the captions are what
// the text gives each name, the others stay as they were; a text without any caption is
// refused and changes nothing.
#include "learningdata/apperror.h"
#include "learningdata/textfile.h"
#include "tests/fuzz/fuzzsupport.h"
#include "ui/languageloader.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdlib>

namespace {

using namespace pelodar;

struct Window {
    QWidget root;
    QList<QObject *> captioned;
    QLabel *plain = nullptr;
    QLineEdit *edit = nullptr;
    QPlainTextEdit *holder = nullptr;

    Window()
    {
        captioned = {new SpeedButton(&root, u"dzxx_next"_qs, u"下一个"_qs),
                     new CaptionLabel(&root, u"lbl_hint"_qs), new CaptionCheckBox(&root, u"check_dzxx2"_qs),
                     new CaptionRadioButton(&root, u"radio_hsk4"_qs)};
        auto *group = new CaptionGroupBox(&root, u"TntGroupBox1"_qs);
        captioned.append(group);
        // Nested, as the options panel's boxes are.
        captioned.append(new CaptionRadioButton(group, u"radio_dzxx1"_qs));
        plain = new QLabel(u"kept"_qs, &root);
        plain->setObjectName(u"lbl_ver"_qs);
        edit = new QLineEdit(u"kept"_qs, &root);
        edit->setObjectName(u"yy"_qs);
        holder = new QPlainTextEdit(&root);
        holder->setObjectName(u"memlang"_qs);
    }
};

QString captionOf(QObject *o)
{
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(o))
        return g->title();
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "language_fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;

    fuzz::Put(u"language/english.ini"_qs, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    Window window;
    QList<QString> before;
    for (QObject *o : window.captioned)
        before.append(captionOf(o));
    const QString text = LoadPlainText(u"language\\english.ini"_qs);
    // A file with no caption at all is refused whole, and nothing changes.
    bool refused = false;
    try {
        ApplyLanguageFile(&window.root, u"English"_qs);
    } catch (const AppError &) {
        refused = true;
    }
    if (refused != !text.contains(u".Caption ="))
        std::abort();
    for (qsizetype i = 0; i < window.captioned.size(); ++i) {
        QObject *o = window.captioned[i];
        QString caption;
        const bool has = !refused && CaptionFromLanguageText(text, o->objectName(), &caption);
        if (captionOf(o) != (has ? caption : before[i]))
            std::abort();
        if (caption.contains(u"\r\n"))
            std::abort();
    }
    if (window.plain->text() != u"kept" || window.edit->text() != u"kept")
        std::abort();
    return 0;
}
