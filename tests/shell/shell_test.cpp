/*
 * Drives the main window, its options dialog, the splash and about boxes, the language loader and
 * the scroll-bar look through ShellFixture folders and fakes, and checks what they show and what
 * they report. Each test slot makes its own fixture and writes or removes just the files its case
 * needs. The checks then read the fixture's lists of errors, messages, clicks and help requests.
 * Helpers at the top find named components, ending the run when one is absent, and send pointer
 * events straight to widgets. Pages are built on first use, so checks on page controls reach them
 * through window.page, which builds the page when needed.
 */
#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "modules/pinyin/pages/exercisepage.h"
#include "settings/profilefile.h"
#include "shell/mainwindow.h"
#include "shell/modulecatalogue.h"
#include "shell/optiondialog.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "tests/shell/fakes.h"
#include "ui/art.h"
#include "ui/languageloader.h"
#include "ui/modulepage.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace pelodar;
using namespace pelodar::test;

namespace {

// Searches everything below parent by object name. An absent component ends the whole run through
// qFatal instead of failing a single slot.
template <class T = QWidget> T *child(QObject *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no component %s", name);
    return w;
}

// Reads the caption with CaptionOf, so the same helper works whatever the component's class.
QString caption(QObject *parent, const char *name) { return CaptionOf(child<QObject>(parent, name)); }

// A control of a module's page, which the window builds on its first use.
template <class T = QWidget> T *pageChild(TForm1 &window, const QString &code, const char *name)
{
    // The search covers only that page's subtree, so the control is found below the page that owns
    // it.
    return child<T>(window.page(code), name);
}

void buildEveryPage(TForm1 &window)
{
    // Asking the window for each catalogue code is enough to build every page that is still
    // unbuilt.
    for (const ModuleEntry &module : window.catalogue().modules)
        window.page(module.code);
}

void hover(QWidget *w)
{
    // A plain move at (2, 2) with no button held, sent straight to the widget. The widget reacts
    // as if the pointer hovered over it, and the real pointer does not move.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Clicks at the same point that hover uses, inside even the smallest images.
void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }

bool showsArt(QWidget *w, const char *name)
{
    // Compares pixels, not pixmap identity, so a fresh load of the same art still counts as a
    // match.
    return static_cast<QLabel *>(w)->pixmap().toImage() == Art(QLatin1String(name)).toImage();
}

// The cast relies on the catalogue's pylx entry building a PylxPage.
PylxPage *exercisePage(TForm1 &window) { return static_cast<PylxPage *>(window.page(u"pylx"_qs)); }

QColor textColour(QWidget *label) { return label->palette().color(QPalette::WindowText); }

// Pages of a catalogue of the test's own: one with a level button that hosts panels, one that
// only a toolbar entry opens.
class HostPage : public ModulePage {
public:
    // Records each panel offered to it, keyed by name, so the test can see which panels reached
    // the host and what their parent is.
    HostPage(QWidget *parent, ModuleContext &context) : ModulePage(parent, u"host"_qs, u"imgA"_qs, context) {}
    void hostPanel(const QString &name, QWidget *panel) override { hosted[name] = panel; }
    QMap<QString, QWidget *> hosted;
};

class ToolPage : public ModulePage {
public:
    ToolPage(QWidget *parent, ModuleContext &context) : ModulePage(parent, u"tool"_qs, u"imgB"_qs, context) {}
};

// The object name lets the test search for the panel on pages that must not host it.
QWidget *makePanel(QWidget *parent, ModuleContext &)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(u"panel"_qs);
    return panel;
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    // Loads the artwork once before any slot runs, since Art and showsArt both read from it.
    void initTestCase() { InitArtwork(); }

    // A name the artwork lacks gets its transparent stand-in.
    void missingArtworkIsTransparent()
    {
        QVERIFY(!Art(u"bj"_qs).isNull());
        // The size argument sets the size of the empty picture, and pixel (1, 1) lies inside its 3
        // by 2 area.
        const QPixmap missing = Art(u"nothing"_qs, {3, 2});
        QCOMPARE(missing.size(), QSize(3, 2));
        QCOMPARE(missing.toImage().pixel(1, 1), qRgba(0, 0, 0, 0));
    }

    // The faces the windows name are installed faces, whatever the case of the name, and draw
    // Chinese and every tone-marked vowel themselves; any other name is left as it is.
    void windowsFacesAreInstalledFacesWithEveryGlyph()
    {
        QCOMPARE(Face(u"ms SONG"_qs), Face(u"MS Song"_qs));
        QCOMPARE(Face(u"Arial"_qs), u"Arial"_qs);
        const QString tones = u"āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüĀÁǍÀĒÉĚÈŌÓǑÒ"_qs;
        for (const auto &[name, text] : {std::pair{u"Ms song"_qs, u"汉字學習，。"_qs + tones},
                                         std::pair{u"Times New Roman"_qs, tones}}) {
            // The installed family must be the exact name Face returns, not a fallback the font
            // database put in its place. Otherwise the glyph checks below would test the wrong
            // face.
            const QFont font(Face(name));
            QCOMPARE(QFontInfo(font).family(), Face(name));
            const QFontMetrics metrics(font);
            // Each code point is checked by itself. The first missing glyph ends the slot with the
            // face and the character in the message.
            for (const char32_t c : text.toUcs4())
                QVERIFY2(metrics.inFontUcs4(c), qPrintable(name + u' ' + QString::fromUcs4(&c, 1)));
        }
    }

    // A text too wide or too tall for its label is drawn at the largest pixel size below the
    // label's own that fits, or at 6 when none does, as trying every size downwards finds it.
    void fittedLabelsTakeTheLargestSizeThatFits()
    {
        FittedLabel label;
        QFont font(Face(u"Times New Roman"_qs));
        font.setPixelSize(72);
        font.setBold(true);
        label.setFont(font);
        // The reference result works on a copy of the label's font and never changes the label
        // itself.
        const auto byEverySize = [&label] {
            QFont f = label.font();
            // The room the label must fit: its contents rect less kSideMargin on both the left and
            // the right, at full height.
            const QRect room =
                label.contentsRect().adjusted(FittedLabel::kSideMargin, 0, -FittedLabel::kSideMargin, 0);
            const auto fits = [&] {
                const QFontMetrics m(f);
                return m.height() <= room.height() && m.horizontalAdvance(label.text()) <= room.width();
            };
            // The loop also stops at 6 when 6 does not fit, which is the floor the label must
            // share.
            for (int size = QFontInfo(f).pixelSize(); size > 6 && !fits();)
                f.setPixelSize(--size);
            return QFontInfo(f).pixelSize();
        };
        for (const QString &text :
             {u"ba"_qs, u"zhuang"_qs, u"chuáng qián míng yuè guāng"_qs, u"汉语拼音"_qs}) {
            // The sizes run from wider than any of these texts needs down to 8 by 8, so they test
            // both the fit and the floor.
            for (const QSize size :
                 {QSize(305, 130), QSize(120, 130), QSize(305, 30), QSize(40, 20), QSize(8, 8)}) {
                label.setText(text);
                label.resize(size);
                QCOMPARE(QFontInfo(label.fittedFont()).pixelSize(), byEverySize());
            }
        }
    }

    void startupWithoutOptionFileFollowsSystem()
    {
        ShellFixture f;
        // No option.ini is written, so the language code is 0 and follows the system. This id gets
        // the English captions, as the Beginner check below shows.
        f.system.id = 1033;
        bool checked = false;
        ShellServices services;
        services.player = &f.player;
        // The version check is replaced by a flag; without an option file, start-up must not call
        // it.
        services.startupVersionCheck = [&](TForm1 &) { checked = true; };
        TForm1 window(services);
        QVERIFY2(f.messages.errors.isEmpty(), qPrintable(f.messages.errors.join(u'|')));
        QCOMPARE(caption(&window, "lbl_cj"), u"Beginner"_qs);
        // 3.0 is what the version label keeps when no [Version] section is read.
        QCOMPARE(child<QLabel>(&window, "lbl_ver")->text(), u"3.0"_qs);
        QCOMPARE(window.languageCode(), u"0"_qs);
        QVERIFY(!checked);
        // Twenty-eight character labels show that start-up got as far as the exercise page's step.
        QCOMPARE(exercisePage(window)->characterLabels().size(), 28);
        // The common list holds exactly the text the fixture wrote, so reading the table gives its
        // text back.
        QCOMPARE(window.tables.commonList, u"一 "_qs);
    }

    void languageCodesAtStartup_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("memlang");
        QTest::addColumn<QString>("error");
        QTest::newRow("reserved reads no file") << QByteArray("1") << u"初级"_qs << QString() << QString();
        QTest::newRow("unknown code does nothing") << QByteArray("7") << u"初级"_qs << QString() << QString();
        QTest::newRow("english") << QByteArray("3") << u"Beginner"_qs << u"lbl_cj"_qs << QString();
        QTest::newRow("traditional") << QByteArray("4") << u"初級"_qs << u"lbl_cj"_qs << QString();
        // The user's own file: the start-up names the bad value, takes the default and goes on.
        QTest::newRow("not a number takes the default")
            << QByteArray(" x1") << u"Beginner"_qs << u"lbl_cj"_qs << u"[language] language=x1"_qs;
    }
    void languageCodesAtStartup()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, header);
        QFETCH(QString, memlang);
        QFETCH(QString, error);
        ShellFixture f;
        // The lines end in CRLF. Version 3.2 checks that the [Version] section is still read after
        // a bad language value.
        f.writeOptions("[language]\r\nlanguage=" + value + "\r\n[Version]\r\nVersion=3.2\r\n");
        auto window = f.createWindow();
        QCOMPARE(caption(window.get(), "lbl_cj"), header);
        // Rows that load a file expect memlang to begin with its first entry, lbl_cj; codes that
        // read no file leave the first six characters empty.
        QCOMPARE(child<QPlainTextEdit>(window.get(), "memlang")->toPlainText().left(6), memlang);
        QCOMPARE(child<QLabel>(window.get(), "lbl_ver")->text(), u"3.2"_qs);
        QCOMPARE(exercisePage(*window)->characterLabels().size(), 28);
        if (error.isEmpty()) {
            QVERIFY(f.messages.errors.isEmpty());
        } else {
            // Exactly one box appears, naming the bad line, the option file's path and the default
            // it fell back to.
            QCOMPARE(f.messages.errors.size(), 1);
            for (const QString &part : {error, f.folder.path(u"option.ini"_qs), u"default 0"_qs})
                QVERIFY2(f.messages.errors[0].contains(part), qPrintable(f.messages.errors[0]));
            QCOMPARE(window->languageCode(), u"0"_qs);
            QVERIFY(!window->tables.pinyin.isEmpty());
        }
    }

    void missingTableStopsTheRestOfTheStartup()
    {
        ShellFixture f;
        // Only this table is removed, so exactly one error box is expected.
        f.removeFile(u"data/py/ws.txt"_qs);
        auto window = f.createWindow();
        QCOMPARE(f.messages.errors.size(), 1);
        for (const QString &part : {f.folder.path(u"data/py/ws.txt"_qs),
                                    u"installation of Pelodar is damaged"_qs, u"Install Pelodar again"_qs})
            QVERIFY2(f.messages.errors[0].contains(part), qPrintable(f.messages.errors[0]));
        // Steps before the table ran, steps after it did not.
        QCOMPARE(pageChild<QTableWidget>(*window, u"ymxx"_qs, "TntStringGrid2")->item(5, 0)->text(), u"ü"_qs);
        // The pinyin table's step ran before ws.txt's and the common list's step after it, so one
        // is filled and the other is empty.
        QVERIFY(!window->tables.pinyin.isEmpty());
        QVERIFY(window->tables.commonList.isEmpty());
        QCOMPARE(child<QComboBox>(window.get(), "cmb_lb")->count(), 0);
        QVERIFY(exercisePage(*window)->characterLabels().isEmpty());
        // The window still opens after a start-up that failed.
        window->show();
        QVERIFY(window->isVisible());
    }

    // The tables are read while the window is built; what the start-up shows must not depend on
    // that. The last table is the one most likely to be still loading when its step comes.
    void missingTableWhileTheWindowIsBuilt_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("the dictionary") << QByteArray("3") << QStringList{u"data/zy/dictjm.txt"_qs};
        // A bad setting is named and defaulted; the start-up goes on to the table's own error.
        QTest::newRow("after a bad language value")
            << QByteArray("x") << QStringList{u"[language] language=x"_qs, u"data/zy/dictjm.txt"_qs};
    }
    void missingTableWhileTheWindowIsBuilt()
    {
        QFETCH(QByteArray, language);
        QFETCH(QStringList, errors);
        ShellFixture f;
        f.removeFile(u"data/zy/dictjm.txt"_qs);
        f.writeOptions("[language]\r\nlanguage=" + language + "\r\n");
        auto window = f.createWindow();
        // Errors must come in start-up order, the bad setting before the table. Paths that begin
        // with data/ are turned into the fixture's full path before matching.
        QCOMPARE(f.messages.errors.size(), errors.size());
        for (qsizetype i = 0; i < errors.size(); ++i) {
            const QString part = errors[i].startsWith(u"data/") ? f.folder.path(errors[i]) : errors[i];
            QVERIFY2(f.messages.errors[i].contains(part), qPrintable(f.messages.errors[i]));
        }
        // Tables read before the dictionary are complete, so only the steps after it are skipped.
        QVERIFY(!window->tables.polyphone.isEmpty());
        QCOMPARE(window->tables.commonList, u"一 "_qs);
        QVERIFY(window->tables.dictionary.isEmpty());
        // The picture-card categories and the exercise labels belong to steps after the
        // dictionary's, so both stay empty.
        QCOMPARE(child<QComboBox>(window.get(), "cmb_lb")->count(), 0);
        QVERIFY(exercisePage(*window)->characterLabels().isEmpty());
    }

    // Pages a user has not opened yet are built on first use; what their start-up hooks read
    // still fails at start-up, in the hooks' order, and stops the later steps there.
    void pageFilesFailAtTheirStartupStep_data()
    {
        QTest::addColumn<QString>("file"); // empty: nothing missing
        QTest::addColumn<bool>("exercisesBuilt");
        QTest::newRow("nothing missing") << QString() << true;
        // The exercise page's step lies between the picture cards' and the reading corner's.
        QTest::newRow("category list of the picture cards") << u"data/picture/card_list.txt"_qs << false;
        QTest::newRow("poem titles of the reading corner") << u"data/Poems/titles.txt"_qs << true;
    }
    void pageFilesFailAtTheirStartupStep()
    {
        QFETCH(QString, file);
        QFETCH(bool, exercisesBuilt);
        ShellFixture f;
        // update=1 makes start-up reach the version check; the flag below then shows whether
        // start-up ran to its end.
        f.writeOptions("[start]\r\nupdate=1\r\n");
        if (!file.isEmpty())
            f.removeFile(file);
        bool checked = false;
        ShellServices services;
        services.player = &f.player;
        services.startupVersionCheck = [&](TForm1 &) { checked = true; };
        TForm1 window(services);
        QCOMPARE(f.messages.errors.size(), file.isEmpty() ? 0 : 1);
        if (!file.isEmpty())
            QVERIFY2(f.messages.errors[0].contains(f.folder.path(file)), qPrintable(f.messages.errors[0]));
        // The version check runs only when no earlier step failed.
        QCOMPARE(checked, file.isEmpty());
        // Exercise labels exist when the missing file's step comes after the exercise page's, as
        // with the poem titles.
        QCOMPARE(exercisePage(window)->characterLabels().size(), exercisesBuilt ? 28 : 0);
        window.show();
        window.openModule(u"kyyd"_qs); // its lists are made when it first shows
        // Each title list holds one line, so a full start-up shows one story. With either file
        // missing, the story list stays empty.
        QCOMPARE(pageChild<QListWidget>(window, u"kyyd"_qs, "TntListBox3")->count(), file.isEmpty() ? 1 : 0);
    }

    // A page built on its first use shows what the window went through before it existed: the
    // language chosen since the start, with its widths, and the page background.
    void pageBuiltLaterCatchesUpWithTheWindow()
    {
        ShellFixture f;
        // This english file carries a caption for the HSK page, which has not been built yet.
        f.writeLanguage(u"english"_qs, u"lbl_cj.Caption =Beginner\r\nhsk_pre.Caption =Previous\r\n"_qs);
        f.writeOptions("[language]\r\nlanguage=2\r\n");
        auto window = f.createWindow();
        window->applyLanguageAction(LanguageAction::English);
        // The reserved language loads no file, so the last one's captions stay.
        window->applyLanguageAction(LanguageAction::Reserved);
        ModulePage *hsk = window->page(u"hsk"_qs);
        // The page, built only now, picks up the caption from the last file that was loaded.
        QCOMPARE(caption(hsk, "hsk_pre"), u"Previous"_qs);
        // 128 is the English left edge of the HSK value boxes, the same value
        // englishWidensTheHskCaptions checks.
        QCOMPARE(child(hsk, "hsk_xh")->x(), 128);
        // The late page also has its background drawn with the bj art.
        QVERIFY(showsArt(child(hsk, "img6"), "bj"));
        QVERIFY(f.messages.errors.isEmpty());
    }

    // Whichever page is built first, the book keeps module order and the shown page stays. Each
    // page has its background image, beneath every other control, and its help topic.
    void everyModuleHasItsPageInOrder()
    {
        const struct {
            const char *code, *background, *topic;
        } modules[] = {
            {"smxx", "img0", "Initials"},  {"ymxx", "img1", "Finals"},      {"pd", "Img2", "spell"},
            {"yyzs", "Img3", "Knowledge"}, {"ktsz", "Img10", "Cards"},      {"dzxx", "img4", "word"},
            {"xxhz", "img5", "write"},     {"hsk", "img6", "HSK"},          {"kecheng", "img12", "Dialog"},
            {"pylx", "img9", "Exercise"},  {"pyzh", "img7", "Translation"}, {"zd", "img11", "Dictionary"},
            {"kyyd", "img8", "read"},
        };
        ShellFixture f;
        auto window = f.createWindow();
        auto *book = child<QStackedWidget>(window.get(), "Notebook1");
        const QList<ModuleEntry> &rows = window->catalogue().modules;
        QCOMPARE(rows.size(), qsizetype(std::size(modules)));
        // Pages are built from last to first, so the book's order can only come from the catalogue
        // and not from build order.
        for (qsizetype i = rows.size() - 1; i >= 0; --i)
            window->page(rows[i].code);
        // Building pages does not move the book away from the first module's page.
        QCOMPARE(window->currentPage(), u"smxx"_qs);
        QCOMPARE(book->count(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].code, QLatin1String(modules[i].code));
            // Topics take the form ::/<topic>.htm. The help tests show them appended to the help
            // file's full path.
            QCOMPARE(rows[i].helpTopic, u"::/"_qs + QLatin1String(modules[i].topic) + u".htm"_qs);
            ModulePage *page = window->page(rows[i].code);
            QCOMPARE(book->widget(i), page);
            QCOMPARE(page->objectName(), rows[i].code);
            // The background image must be the page's first child, so every control created after
            // it stacks above it.
            QCOMPARE(page->children().value(0), child<ImageBox>(page, modules[i].background));
        }
        // An unknown code yields null, not a page.
        QVERIFY(!window->page(u"nothing"_qs));
    }

    void missingLanguageFileNamesItsPath()
    {
        ShellFixture f;
        f.removeFile(u"language/english.ini"_qs);
        f.writeOptions("[language]\r\nlanguage=3\r\n");
        auto window = f.createWindow();
        QCOMPARE(f.messages.errors.size(), 1);
        QVERIFY(f.messages.errors[0].contains(f.folder.path(u"language/english.ini"_qs)));
        // The failed language step stops start-up before the initials grid is filled, so its first
        // cell does not exist.
        QVERIFY(!child<QTableWidget>(window.get(), "TntStringGrid1")->item(0, 0));
    }

    void placement_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QPoint>("position");
        // x is (screen width − 799) / 2 in integer division: 0 at 800, 1 at 801 and 112 at 1024. y
        // is 99 at the two widths above 800 and 0 at 800.
        QTest::newRow("800 wide") << 800 << QPoint(0, 0);
        QTest::newRow("801 wide") << 801 << QPoint(1, 99);
        QTest::newRow("1024 wide") << 1024 << QPoint(112, 99);
    }
    void placement()
    {
        QFETCH(int, width);
        QFETCH(QPoint, position);
        ShellFixture f;
        f.system.width = width;
        auto window = f.createWindow();
        // The window size is the same for every screen width tested.
        QCOMPARE(window->size(), QSize(799, 569));
        QCOMPARE(window->pos(), position);
    }

    void gridsAndStartupSelections()
    {
        ShellFixture f;
        auto window = f.createWindow();
        auto *finals = pageChild<QTableWidget>(*window, u"ymxx"_qs, "TntStringGrid2");
        // From the top, column 1 of the finals grid lists ua, uo, üe and ün. Column 2 starts with
        // üan and has no cell in row 5.
        const QStringList column1{u"ua"_qs, u"uo"_qs, u"üe"_qs, u"ün"_qs};
        for (int row = 0; row < column1.size(); ++row)
            QCOMPARE(finals->item(row, 1)->text(), column1[row]);
        QCOMPARE(finals->item(0, 2)->text(), u"üan"_qs);
        QVERIFY(!finals->item(5, 2));
        auto *chart = pageChild<QTableWidget>(*window, u"pd"_qs, "TntStringGrid3");
        // Row 9 is the last filled cell of column 1 in the spelling chart; row 10 has none.
        QCOMPARE(chart->item(9, 1)->text(), u"y"_qs);
        QVERIFY(!chart->item(10, 1));
        QCOMPARE(child<QTableWidget>(window.get(), "TntStringGrid1")->item(14, 0)->text(), u"zh"_qs);
        // The syllable list starts with its first row selected.
        QCOMPARE(pageChild<QListWidget>(*window, u"pd"_qs, "TntListBox2")->currentRow(), 0);
        auto *categories = child<QComboBox>(window.get(), "cmb_lb");
        // The categories come from card_list.txt in file order, so fruit is current. Its list
        // shows the one card in fruit-list.txt.
        QCOMPARE(categories->currentText(), u"fruit"_qs);
        QCOMPARE(child<QListWidget>(window.get(), "lst_js")->count(), 1);
    }

    void exerciseControls()
    {
        ShellFixture f;
        auto window = f.createWindow();
        const PylxPage *exercises = exercisePage(*window);
        QCOMPARE(exercises->characterLabels().size(), 28);
        QCOMPARE(exercises->pinyinLabels().size(), 28);
        QCOMPARE(exercises->speakerImages().size(), 14);
        QWidget *pylx = window->page(u"pylx"_qs);
        // Label i goes in column i % 4 at these x positions, and rows are 56 apart. For i = 27,
        // row 6 gives the character label y 56·6 + 93 = 429 and the pinyin label 406.
        const int lefts[4] = {155, 248, 372, 470};
        for (int i = 0; i < 28; ++i) {
            QCOMPARE(exercises->characterLabels()[i]->parentWidget(), pylx);
            QCOMPARE(exercises->characterLabels()[i]->geometry(),
                     QRect(lefts[i % 4], 56 * (i / 4) + 93, 92, 21));
            QCOMPARE(exercises->pinyinLabels()[i]->geometry(),
                     QRect(lefts[i % 4], 56 * (i / 4) + 70, 92, 28));
            // The created labels carry no object name, so a search by name never finds them.
            QVERIFY(exercises->characterLabels()[i]->objectName().isEmpty());
        }
        QCOMPARE(exercises->pinyinLabels()[27]->y(), 406);
        QCOMPARE(exercises->characterLabels()[27]->y(), 429);
        QCOMPARE(exercises->speakerImages()[13]->geometry(), QRect(340, 411, 28, 24));
        QCOMPARE(exercises->speakerImages()[12]->x(), 120);
        // A speaker takes over the action of its template image.
        QSignalSpy action(child<ImageBox>(pylx, "Image10"), &ImageBox::clicked);
        // Clicking a created speaker must emit the template image's clicked signal exactly once.
        click(exercises->speakerImages()[2]);
        QCOMPARE(action.count(), 1);
    }

    void levels()
    {
        ShellFixture f;
        auto window = f.createWindow();
        // Opening a level from code plays no sound; only clicks on the headers below do.
        window->openLevel(1);
        QVERIFY(f.clicks.isEmpty());
        QCOMPARE(window->currentPage(), u"smxx"_qs);

        // image2 and image3 are the y positions of the second and third header bars. Bars below
        // the open level move down to leave room for its panel, for example level 1 puts them at
        // 420 and 448.
        const struct {
            int level;
            int image2, image3;
            const char *page;
            const char *arrow;
            int arrowTop;
        } steps[] = {
            {2, 96, 448, "ktsz", "jiantou2", 22},
            {3, 96, 124, "kecheng", "jiantou3", 18},
            {1, 420, 448, "smxx", "jiantou1", 21},
        };
        for (const auto &s : steps) {
            f.clicks.clear();
            // Level 2's header is clicked on its bar image; the other two are clicked on their
            // captions.
            click(child(window.get(), s.level == 1 ? "lbl_cj" : s.level == 2 ? "Image2" : "lbl_gj"));
            // Each header click plays sound1 exactly once, named by a relative path with
            // backslashes.
            QCOMPARE(f.clicks, QStringList{u"data\\mp3\\sound1.wav"_qs});
            QCOMPARE(window->CurrentLevel, QString::number(s.level));
            QCOMPARE(child(window.get(), "Image2")->y(), s.image2);
            QCOMPARE(child(window.get(), "Image3")->y(), s.image3);
            // Each caption lies over its bar, its line centred and whole.
            for (const auto &[bar, name] :
                 {std::pair{"Image1", "lbl_cj"}, {"Image2", "lbl_zj"}, {"Image3", "lbl_gj"}}) {
                auto *label = child<QLabel>(window.get(), name);
                QCOMPARE(label->geometry().top(), child(window.get(), bar)->y());
                QCOMPARE(label->height(), child(window.get(), bar)->height());
                QVERIFY(label->alignment() & Qt::AlignVCenter);
                QVERIFY(label->fontMetrics().height() <= label->height());
            }
            QCOMPARE(window->currentPage(), QLatin1String(s.page));
            QCOMPARE(child(window.get(), s.arrow)->y(), s.arrowTop);
            // Only the open level's panel is visible within the window.
            for (int level = 1; level <= 3; ++level)
                QCOMPARE(child(window.get(), QByteArray("pan" + QByteArray::number(level)))
                             ->isVisibleTo(window.get()),
                         level == s.level);
        }
        // The open header again: nothing, and no sound.
        f.clicks.clear();
        // Image1 is level 1's bar, and level 1 is already open after the last step.
        click(child(window.get(), "Image1"));
        QVERIFY(f.clicks.isEmpty());
    }

    void modules()
    {
        ShellFixture f;
        auto window = f.createWindow();
        const struct {
            const char *button;
            const char *page;
            const char *arrow;
            int top;
        } cases[] = {
            {"Img_ymxx", "ymxx", "jiantou1", 92},     {"lbl_pd", "pd", "jiantou1", 172},
            {"Img_yyzs", "yyzs", "jiantou1", 246},    {"lbl_dzxx", "dzxx", "jiantou2", 94},
            {"Img_xxhz", "xxhz", "jiantou2", 174},    {"Img_hsk", "hsk", "jiantou2", 254},
            {"img_pylx", "pylx", "jiantou3", 90},     {"lbl_pyzh", "pyzh", "jiantou3", 146},
            {"Img_zd", "zd", "jiantou3", 202},        {"lbl_kyyd", "kyyd", "jiantou3", 258},
            {"TntImage4", "kecheng", "jiantou3", 18}, {"Img_smxx", "smxx", "jiantou1", 21},
        };
        // Images and labels both open modules. Each opening moves that level's arrow to the
        // module's row and plays sound2. TntImage4 sends the arrow to 18, the same top that
        // opening level 3 gives.
        for (const auto &c : cases) {
            f.clicks.clear();
            click(child(window.get(), c.button));
            QCOMPARE(window->currentPage(), QLatin1String(c.page));
            QCOMPARE(child(window.get(), c.arrow)->y(), c.top);
            QCOMPARE(f.clicks, QStringList{u"data\\mp3\\sound2.wav"_qs});
        }
    }

    void phoneticsOpenOnTheirIntroduction()
    {
        ShellFixture f;
        auto window = f.createWindow();
        window->show();
        window->activateWindow();
        // The focus checks below need the window to be really active, not just shown.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The initials page takes the focus; opening the notes hands it to their topic list.
        window->openModule(u"smxx"_qs);
        // The introduction is read before the notes are opened, to show that opening them does not
        // replace it.
        const QString introduction =
            pageChild<QPlainTextEdit>(*window, u"yyzs"_qs, "TntMemo6")->toPlainText();
        window->openModule(u"yyzs"_qs);
        auto *topics = pageChild<QListWidget>(*window, u"yyzs"_qs, "TntListBox1");
        QVERIFY(topics->hasFocus());
        // No topic is selected, which is why the memo still shows the introduction.
        QCOMPARE(topics->currentRow(), -1);
        QCOMPARE(pageChild<QPlainTextEdit>(*window, u"yyzs"_qs, "TntMemo6")->toPlainText(), introduction);
        QVERIFY(f.messages.errors.isEmpty());
    }

    void hints_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("hsk");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("background");
        const QString simplified[] = {u"掌握HSK中3000余条词汇"_qs, u"进行系统设置"_qs,
                                      u"欢迎您使用Pelodar软件"_qs};
        const QString traditional[] = {u"掌握HSK中3000餘條辭彙"_qs, u"進行系統設置"_qs,
                                       u"歡迎您使用Pelodar軟體"_qs};
        const QString english[] = {u"Learn words about HSK"_qs, u"Option"_qs, u"Welcome to use Pelodar"_qs};
        const struct {
            const char *row;
            const char16_t *code;
            int system;
            const QString *texts;
        } rows[] = {
            {"2", u"2", 1033, simplified},
            {"4", u"4", 2052, traditional},
            {"3", u"3", 2052, english},
            {"0 on a Simplified Chinese system", u"0", 2052, simplified},
            {"0 on a Traditional Chinese system", u"0", 1028, traditional},
            {"0 on any other system", u"0", 1031, english},
        };
        // Codes 2, 4 and 3 pick their texts whatever the system id. Code 0 follows the system:
        // 2052 gives Simplified, 1028 Traditional and any other id English.
        for (const auto &r : rows)
            QTest::newRow(r.row) << QString::fromUtf16(r.code) << r.system << r.texts[0] << r.texts[1]
                                 << r.texts[2];
        // Code 1 mixes its texts: the HSK hint is English, the options hint reads Preferences and
        // the welcome line is Simplified.
        QTest::newRow("1") << u"1"_qs << 2052 << u"Learn words about HSK"_qs << u"Preferences"_qs
                           << u"欢迎您使用Pelodar软件"_qs;
        // An unknown code leaves the hint line as it was for all three controls.
        QTest::newRow("7 keeps the line") << u"7"_qs << 2052 << u"before"_qs << u"before"_qs << u"before"_qs;
    }
    void hints()
    {
        QFETCH(QString, code);
        QFETCH(int, system);
        QFETCH(QString, hsk);
        QFETCH(QString, options);
        QFETCH(QString, background);
        ShellFixture f;
        f.system.id = system;
        auto window = f.createWindow();
        window->setLanguageCode(code);
        auto *hint = child<QLabel>(window.get(), "lbl_hint");
        const struct {
            const char *control;
            QString expected;
        } steps[] = {{"Img_hsk", hsk}, {"Img_sz", options}, {"Image6", background}};
        for (const auto &s : steps) {
            // The hint is reset before each hover, so any change must come from the hover itself.
            hint->setText(u"before"_qs);
            hover(child(window.get(), s.control));
            QCOMPARE(hint->text(), s.expected);
        }
        // The dialogue lessons and the level-1 labels set no hint.
        window->setLanguageCode(u"3"_qs);
        for (const char *silent : {"TntImage4", "lbl_smxx", "lbl_pylx"}) {
            hint->setText(u"before"_qs);
            hover(child(window.get(), silent));
            QCOMPARE(hint->text(), u"before"_qs);
        }
    }

    void pictureCardNameGivesTheModuleHint()
    {
        ShellFixture f;
        auto window = f.createWindow();
        window->setLanguageCode(u"2"_qs);
        // lbl_tpmc shows the card's name, yet hovering it gives the picture-card module's hint.
        hover(child(window.get(), "lbl_tpmc"));
        QCOMPARE(caption(window.get(), "lbl_hint"), u"通过看图来认识汉字"_qs);
    }

    void moduleLabelColours()
    {
        ShellFixture f;
        auto window = f.createWindow();
        auto *smxx = child(window.get(), "lbl_smxx");
        auto *ymxx = child(window.get(), "lbl_ymxx");
        // The starting colour is captured from the label instead of being assumed.
        const QColor black = textColour(smxx);
        hover(smxx);
        // On level 1, hovering a second label leaves both labels in the same highlight colour;
        // hovering the level's panel turns them back.
        hover(ymxx);
        QVERIFY(textColour(smxx) != black);
        QCOMPARE(textColour(ymxx), textColour(smxx));
        hover(child(window.get(), "pan1"));
        QCOMPARE(textColour(smxx), black);
        QCOMPARE(textColour(ymxx), black);
        // Over a button image the other labels of the level turn black.
        hover(smxx);
        hover(child(window.get(), "Img_pd"));
        QCOMPARE(textColour(smxx), black);
        QVERIFY(textColour(child(window.get(), "lbl_pd")) != black);
        // On level 2, hovering another label turns the earlier one black, unlike the pair on level
        // 1 above; the background Image6 clears the last one.
        window->openLevel(2);
        hover(child(window.get(), "lbl_hsk"));
        hover(child(window.get(), "lbl_dzxx"));
        QCOMPARE(textColour(child(window.get(), "lbl_hsk")), black);
        hover(child(window.get(), "Image6"));
        QCOMPARE(textColour(child(window.get(), "lbl_dzxx")), black);
    }

    void toolbarHighlight()
    {
        ShellFixture f;
        auto window = f.createWindow();
        auto *sz = child<QLabel>(window.get(), "Img_sz");
        auto *sj = child<QLabel>(window.get(), "Img_sj");
        QVERIFY(showsArt(sz, "sz1"));
        hover(sz);
        QVERIFY(showsArt(sz, "sz2"));
        // HoverButton names the lit toolbar image as text: 1 for sz, 2 for sj and 0 for none.
        QCOMPARE(window->HoverButton, u"1"_qs);
        // Still over the same image: its picture is not loaded again.
        sz->setPixmap(QPixmap());
        hover(sz);
        QVERIFY(sz->pixmap().isNull());
        hover(child(window.get(), "Image6"));
        QCOMPARE(window->HoverButton, u"0"_qs);
        // Leaving for the page background puts the unlit picture back.
        QVERIFY(showsArt(sz, "sz1"));
        hover(sj);
        QVERIFY(showsArt(sj, "sj2"));
        // Moving to another tool lights only that tool and restores the one before it.
        QVERIFY(showsArt(sz, "sz1"));
        QCOMPARE(window->HoverButton, u"2"_qs);
    }

    void toolbarHighlightFollowsThePointer()
    {
        ShellFixture f;
        auto window = f.createWindow();
        window->show();
        // The pointer is really moved through QTest, so enter and leave events come from the
        // platform rather than from events the test sends.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The images are "Img_" or "img_" and the name of their pictures.
        const char *const tools[] = {"Img_sz", "Img_sj", "Img_zy", "Img_email", "Img_about", "img_help"};
        // name + 4 skips the four-character prefix, so Img_sz is checked against the art sz2, its
        // lit picture.
        const auto lit = [&] {
            QStringList names;
            for (const char *name : tools) {
                if (showsArt(child(window.get(), name), qPrintable(QLatin1String(name + 4) + u'2')))
                    names << QLatin1String(name);
            }
            return names;
        };
        // Straight from one image to the next, then up into the page or over to the hint line.
        for (const char *name : tools) {
            QTest::mouseMove(child(window.get(), name));
            QCOMPARE(lit(), QStringList{QLatin1String(name)});
        }
        // This point lies in the page's background, away from the toolbar.
        QTest::mouseMove(child(window->page(u"smxx"_qs), "img0"), QPoint(300, 460));
        QCOMPARE(lit(), QStringList());
        QCOMPARE(window->HoverButton, u"0"_qs);
        QTest::mouseMove(child(window.get(), "Img_sz"));
        // Moving from a lit tool straight to the hint line must unlight it as well.
        QTest::mouseMove(child(window.get(), "lbl_hint"));
        QCOMPARE(lit(), QStringList());
    }

    void toolbarActions()
    {
        ShellFixture f;
        f.writeOptions("[Version]\r\nVersion=3.4\r\n");
        auto window = f.createWindow();
        click(child(window.get(), "Img_sj"));
        // Clicking sj stores the current version as [Ver] now and starts the update program in the
        // folder.
        QCOMPARE(OptionFile().ReadString(u"Ver"_qs, u"now"_qs, QString()), u"3.4"_qs);
        QCOMPARE(f.desktop.started, QStringList{f.folder.path(u"update"_qs)});
        click(child(window.get(), "Img_zy"));
        click(child(window.get(), "Img_email"));
        // zy opens a web address and email opens a mailto link, in that order.
        QCOMPARE(f.desktop.opened.size(), 2);
        QVERIFY(f.desktop.opened[0].startsWith(u"https://"_qs));
        QVERIFY(f.desktop.opened[1].startsWith(u"mailto:"_qs));
        // The tooltip is Emailto: followed by the link after its seven-character mailto: prefix.
        QCOMPARE(child(window.get(), "Img_email")->toolTip(), u"Emailto:"_qs + f.desktop.opened[1].mid(7));
    }

    // A module, a toolbar entry that opens a page, and a panel other pages host are each a row.
    void catalogueRowsBecomeButtonsToolsAndPanels()
    {
        // Fields left out of a row keep their defaults, so the tool module names only its code and
        // page factory. The tones panel lists the host and a code the catalogue does not have.
        const ModuleCatalogue catalogue{
            .modules = {{.code = u"host"_qs,
                         .level = 1,
                         .arrowTop = 30,
                         .image = u"Img_host"_qs,
                         .label = u"lbl_host"_qs,
                         .caption = u"主"_qs,
                         .hint = {u"Host", u"主", u"主"},
                         .builtAtStartup = true,
                         .create = MakePage<HostPage>},
                        {.code = u"tool"_qs, .create = MakePage<ToolPage>}},
            .tools = {{.name = u"Img_tool"_qs,
                       .geometry = {500, 534, 33, 33},
                       .number = 8,
                       .bitmap = u"help"_qs,
                       .hint = {u"Open the tool", u"工具", u"工具"},
                       .opens = u"tool"_qs}},
            .panels = {{u"tones"_qs, {u"host"_qs, u"elsewhere"_qs}, makePanel}},
        };
        ShellFixture f;
        f.writeOptions("[language]\r\nlanguage=3\r\n");
        auto window = f.createWindow(catalogue);
        QVERIFY(f.messages.errors.isEmpty());
        QCOMPARE(caption(window.get(), "lbl_host"), u"主"_qs);
        // The host row's arrowTop of 30 decides where level 1's arrow points.
        QCOMPARE(child(window.get(), "jiantou1")->y(), 30);
        auto *host = static_cast<HostPage *>(window->page(u"host"_qs));
        // Exactly one panel reached the host, and the panel is parented to it.
        QCOMPARE(host->hosted.keys(), QStringList{u"tones"_qs});
        QCOMPARE(host->hosted[u"tones"_qs]->parent(), static_cast<QObject *>(host));

        hover(child(window.get(), "Img_tool"));
        QCOMPARE(caption(window.get(), "lbl_hint"), u"Open the tool"_qs);
        // The tool row's number becomes the HoverButton value.
        QCOMPARE(window->HoverButton, u"8"_qs);
        f.clicks.clear();
        click(child(window.get(), "Img_tool"));
        QCOMPARE(window->currentPage(), u"tool"_qs);
        QCOMPARE(f.clicks, QStringList{u"data\\mp3\\sound2.wav"_qs});
        // Opening a tool page leaves the level arrow where it was.
        QCOMPARE(child(window.get(), "jiantou1")->y(), 30);
        // The tool page is not among the panel's hosts, so it has no panel.
        QVERIFY(!window->page(u"tool"_qs)->findChild<QWidget *>(u"panel"_qs));
    }

    void deliveredUpdaterReplacesTheOldOne()
    {
        ShellFixture f;
        // The program "update" beside its delivery folder, which differs from it in case only.
        f.folder.write(u"update"_qs, "old updater");
        f.folder.write(u"Update/update"_qs, "new updater");
        // The delivered copy is made executable, and the test then checks that the replaced
        // program is executable too.
        QFile::setPermissions(f.folder.path(u"Update/update"_qs),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto window = f.createWindow();
        // Building the window moves the delivered file over the old program and leaves nothing in
        // the delivery folder.
        QCOMPARE(f.folder.read(u"update"_qs), QByteArray("new updater"));
        QVERIFY(QFileInfo(f.folder.path(u"update"_qs)).isExecutable());
        QVERIFY(!QFileInfo::exists(f.folder.path(u"Update/update"_qs)));
    }

    void languageLoader()
    {
        ShellFixture f;
        QWidget window;
        auto *hint = new CaptionLabel(&window, u"lbl_hint"_qs, u"form"_qs);
        auto *cj = new CaptionLabel(&window, u"lbl_cj"_qs, u"初级"_qs);
        auto *plain = new QLabel(&window);
        plain->setObjectName(u"lbl_ver"_qs);
        plain->setText(u"3.0"_qs);
        auto *unnamed = new CaptionLabel(&window, QString(), u"keep"_qs);
        auto *button = new SpeedButton(&window, u"search"_qs, u"查"_qs);
        auto *group = new CaptionGroupBox(&window, u"group_hsk1"_qs, u"g"_qs);
        auto *last = new CaptionCheckBox(&window, u"check_hsk1"_qs, u"c"_qs);
        // Each entry tests one rule. The text after "=" keeps its blanks, a second entry for the
        // same name does not win, and a plain QLabel is skipped. An empty name is skipped, and so
        // is "=" without a space before it. Group boxes get the text as their title.
        f.writeLanguage(u"x"_qs, u"lbl_hint.Caption = with blank  \r\n"
                                 u"lbl_hint.Caption =second entry\r\n"
                                 u"lbl_ver.Caption =9.9\r\n"
                                 u".Caption =unnamed\r\n"
                                 u"search.Caption=bad spacing\r\n"
                                 u"group_hsk1.Caption =Words\r\n"
                                 u"check_hsk1.Caption =no line break"_qs);
        ApplyLanguageFile(&window, u"x"_qs);
        QCOMPARE(hint->text(), u" with blank  "_qs);
        QCOMPARE(cj->text(), u"初级"_qs);
        QCOMPARE(plain->text(), u"3.0"_qs);
        QCOMPARE(unnamed->text(), u"keep"_qs);
        QCOMPARE(button->text(), u"查"_qs);
        QCOMPARE(group->title(), u"Words"_qs);
        // The last entry has no line break, and the check box ends up with an empty caption rather
        // than the entry's text.
        QCOMPARE(last->text(), QString());

        // A missing file changes nothing and names its path.
        try {
            // The loader reports a missing file by throwing AppError, whose text names the file's
            // full path.
            ApplyLanguageFile(&window, u"missing"_qs);
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY(e.text().contains(f.folder.path(u"language/missing.ini"_qs)));
        }
        // The failed load left the title from the earlier file in place.
        QCOMPARE(group->title(), u"Words"_qs);
    }

    void languageFilesNeverOverwriteWhatPagesShow_data()
    {
        QTest::addColumn<bool>("builtBeforeTheChange");
        QTest::newRow("pages built before the change") << true;
        QTest::newRow("pages built after it") << false;
    }
    void languageFilesNeverOverwriteWhatPagesShow()
    {
        QFETCH(bool, builtBeforeTheChange);
        // The language files carry entries for labels whose text the pages fill; none of
        // them may reach the label, or a language change would show the first card,
        // character or sound again over the current one.
        const char *const content[] = {"lbl_hz",     "lbl_py",     "TntLabel4",  "TntLabel5",  "lbl_ymzm",
                                       "TntLabel7",  "TntLabel20", "lbl_pddz",   "lbl_tpmc",   "lbl_english",
                                       "lbl_pinyin", "lbl_js",     "lbl_small1", "lbl_small2", "lbl_small3",
                                       "lbl_small4", "lbl_small5", "lbl_small6", "lbl_small7", "lbl_small8",
                                       "TntLabel16", "lbl_ver"};
        ShellFixture f;
        QString text = u"lbl_cj.Caption =Beginner\r\n"_qs;
        // Every content label gets an entry, so any label the loader fills shows overwritten.
        for (const char *name : content)
            text += QLatin1String(name) + u".Caption =overwritten\r\n"_qs;
        f.writeLanguage(u"english"_qs, text);
        f.writeOptions("[language]\r\nlanguage=2\r\n");
        auto window = f.createWindow();
        // When true, the pages exist before the language changes; when false, they are built
        // afterwards and must catch up.
        if (builtBeforeTheChange)
            buildEveryPage(*window);
        window->applyLanguageCode(3);
        buildEveryPage(*window);
        QCOMPARE(caption(window.get(), "lbl_cj"), u"Beginner"_qs);
        for (const char *name : content) {
            // All objects with each name are checked, in case the name occurs more than once.
            const QList<QObject *> found = window->findChildren<QObject *>(QLatin1String(name));
            QVERIFY2(!found.isEmpty(), name);
            for (const QObject *label : found)
                QVERIFY2(CaptionOf(label) != u"overwritten", name);
        }
    }

    void switchingKeepsCaptionsWithoutEntries()
    {
        ShellFixture f;
        f.writeLanguage(u"english"_qs, u"lbl_hint.Caption =Welcome\r\n"_qs);
        f.writeOptions("[language]\r\nlanguage=4\r\n");
        auto window = f.createWindow();
        QCOMPARE(caption(window.get(), "lbl_cj"), u"初級"_qs);
        window->applyLanguageCode(3);
        // This english file has no lbl_cj entry, so the Traditional caption stays after the
        // switch.
        QCOMPARE(caption(window.get(), "lbl_cj"), u"初級"_qs);
        QCOMPARE(caption(window.get(), "lbl_hint"), u"Welcome"_qs);
    }

    void englishWidensTheHskCaptions()
    {
        ShellFixture f;
        f.writeOptions("[language]\r\nlanguage=2\r\n");
        auto window = f.createWindow();
        // The value boxes start where the Chinese captions leave room, move for English and back.
        const struct {
            LanguageAction action;
            int left, width;
        } steps[] = {{LanguageAction::SimplifiedChinese, 60, 245},
                     {LanguageAction::English, 128, 176},
                     {LanguageAction::TraditionalChinese, 60, 245}};
        // English moves the boxes from 60 to 128 and narrows them from 245 to 176, so the right
        // edge goes from 305 to 304. The boxes return when the language goes back to Chinese.
        for (const auto &step : steps) {
            window->applyLanguageAction(step.action);
            for (const char *name : {"hsk_xh", "hsk_py", "hsk_cx", "hsk_english"}) {
                QCOMPARE(pageChild(*window, u"hsk"_qs, name)->x(), step.left);
                QCOMPARE(pageChild(*window, u"hsk"_qs, name)->width(), step.width);
            }
        }
    }

    void optionsFreshInstallation()
    {
        ShellFixture f;
        auto window = f.createWindow();
        Ttntoption dialog(*window);
        // With no option file, radio_option2 is chosen, the update box is clear and the reserved
        // radio_option3 is hidden.
        QVERIFY(child<QRadioButton>(&dialog, "radio_option2")->isChecked());
        QVERIFY(!child<QCheckBox>(&dialog, "chk_update")->isChecked());
        QVERIFY(!child<QRadioButton>(&dialog, "radio_option3")->isVisibleTo(&dialog));
        // button_option1 saves: both settings are written as 0, and no message is shown.
        click(child(&dialog, "button_option1"));
        QCOMPARE(OptionFile().ReadString(u"start"_qs, u"update"_qs, u"-"_qs), u"0"_qs);
        QCOMPARE(OptionFile().ReadString(u"language"_qs, u"language"_qs, u"-"_qs), u"0"_qs);
        QVERIFY(f.messages.messages.isEmpty());
    }

    void optionsLayTheLanguagesTwoByTwoAndDragByTheirTitle()
    {
        ShellFixture f;
        auto window = f.createWindow();
        Ttntoption dialog(*window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSet<int> lefts, tops;
        QSet<QPoint> places;
        for (const char *name : {"radio_option2", "radio_option4", "radio_option5", "radio_option6"}) {
            const QPoint place = child(&dialog, name)->pos();
            lefts << place.x();
            tops << place.y();
            places << place;
        }
        // Two distinct lefts, two distinct tops and four distinct places make a 2 by 2 grid.
        QCOMPARE(lefts.size(), 2);
        QCOMPARE(tops.size(), 2);
        QCOMPARE(places.size(), 4);

        // Pressed on the title's text, as on a title bar.
        const QPoint title = child(&dialog, "option_bt")->geometry().center();
        const QPoint start = dialog.pos();
        // The events go to the window handle, so the dialog gets them as if they came through its
        // own window.
        QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {}, title);
        QTest::mouseMove(dialog.windowHandle(), title + QPoint(30, 20));
        // The dialog followed the pointer, which is over the title again.
        QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, title);
        // The dialog moved by the whole drag, 30 to the right and 20 down.
        QCOMPARE(dialog.pos(), start + QPoint(30, 20));
    }

    void optionsReadTheFile_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("written");
        // Code 1 selects the hidden reserved button and saves it unchanged, and update=1 checks
        // the box.
        QTest::newRow("reserved") << QByteArray("[language]\nlanguage=1\n[start]\nupdate=1\n")
                                  << u"radio_option3"_qs << true << u"1"_qs;
        // An unknown code selects radio_option2 and is saved as 0.
        QTest::newRow("unknown") << QByteArray("[language]\nlanguage=9\n") << u"radio_option2"_qs << false
                                 << u"0"_qs;
        // update=2 leaves the box clear, and code 3 selects radio_option5.
        QTest::newRow("update 2") << QByteArray("[language]\nlanguage=3\n[start]\nupdate=2\n")
                                  << u"radio_option5"_qs << false << u"3"_qs;
    }
    void optionsReadTheFile()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, selected);
        QFETCH(bool, update);
        QFETCH(QString, written);
        ShellFixture f;
        f.writeOptions(ini);
        auto window = f.createWindow();
        const QString before = caption(window.get(), "lbl_cj");
        Ttntoption dialog(*window);
        QVERIFY(dialog.findChild<QRadioButton *>(selected)->isChecked());
        QCOMPARE(child<QCheckBox>(&dialog, "chk_update")->isChecked(), update);
        click(child(&dialog, "button_option1"));
        QCOMPARE(OptionFile().ReadString(u"language"_qs, u"language"_qs, QString()), written);
        QCOMPARE(window->languageCode(), written);
        // Saving code 1 loads no file, so the captions stay as they were.
        if (written == u"1")
            QCOMPARE(caption(window.get(), "lbl_cj"), before);
    }

    void optionsChooseEnglishOrCancel()
    {
        ShellFixture f;
        f.writeOptions("[language]\r\nlanguage=2\r\n");
        auto window = f.createWindow();
        {
            // This first dialog lives in its own scope and is destroyed before the second one is
            // made.
            Ttntoption dialog(*window);
            QCOMPARE(caption(&dialog, "option_bt"), u"设置"_qs);
            child<QRadioButton>(&dialog, "radio_option5")->setChecked(true);
            // button_reg2 cancels, so the English choice is neither written nor applied.
            click(child(&dialog, "button_reg2"));
        }
        QCOMPARE(OptionFile().ReadString(u"language"_qs, u"language"_qs, QString()), u"2"_qs);
        QCOMPARE(caption(window.get(), "lbl_cj"), u"初级"_qs);
        Ttntoption dialog(*window);
        child<QRadioButton>(&dialog, "radio_option5")->setChecked(true);
        click(child(&dialog, "button_option1"));
        QCOMPARE(caption(window.get(), "lbl_cj"), u"Beginner"_qs);
        QCOMPARE(window->languageCode(), u"3"_qs);
        QCOMPARE(OptionFile().ReadString(u"language"_qs, u"language"_qs, QString()), u"3"_qs);
    }

    void optionsWithoutLanguageFile()
    {
        ShellFixture f;
        auto window = f.createWindow();
        // The file is removed after the window is built, so only the dialog meets the missing
        // file.
        f.removeFile(u"language/Simplified Chinese.ini"_qs);
        f.writeOptions("[start]\r\nupdate=1\r\n");
        Ttntoption dialog(*window);
        // The failure shows up as the single message Has an error!, in the messages list rather
        // than among the errors.
        QCOMPARE(f.messages.messages, QStringList{u"Has an error!"_qs});
        // The steps before the failure ran; the rest keep the form's state.
        QVERIFY(!child<QCheckBox>(&dialog, "chk_update")->isChecked());
    }

    // A language file that holds no caption at all: the choice is neither applied nor recorded,
    // and the error says which file and that the installation needs repair.
    void optionsWithAGarbageLanguageFile()
    {
        ShellFixture f;
        f.writeOptions("[language]\r\nlanguage=2\r\n");
        auto window = f.createWindow();
        QByteArray garbage;
        // A fixed, repeatable run of bytes that the loader finds no caption entries in.
        for (int i = 0; i < 4096; ++i)
            garbage += char((i * 7919 + 13) % 251);
        f.folder.write(u"language/english.ini"_qs, garbage);
        Ttntoption dialog(*window);
        child<QRadioButton>(&dialog, "radio_option5")->setChecked(true);
        click(child(&dialog, "button_option1"));
        QCOMPARE(f.messages.errors.size(), 1);
        for (const QString &part : {f.folder.path(u"language/english.ini"_qs), u"holds no captions"_qs,
                                    u"Install Pelodar again"_qs})
            QVERIFY2(f.messages.errors[0].contains(part), qPrintable(f.messages.errors[0]));
        // The window keeps its Simplified captions and code 2, and the file still says 2.
        QCOMPARE(caption(window.get(), "lbl_cj"), u"初级"_qs);
        QCOMPARE(window->languageCode(), u"2"_qs);
        QCOMPARE(OptionFile().ReadString(u"language"_qs, u"language"_qs, QString()), u"2"_qs);
    }

    // Files the installation ships, missing or damaged at start: the error box names the file
    // and says how to repair the installation; the start-up stops there as before.
    void damagedInstallationAtStartup_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes"); // empty: removed
        QTest::addColumn<bool>("cardsLoaded");
        // A missing HSK table or category list stops start-up before the cards load. The fruit
        // list's step comes after the categories are filled, so the cards are still there.
        QTest::newRow("HSK table missing") << u"data/hsk/cs.txt"_qs << QByteArray() << false;
        QTest::newRow("category list missing") << u"data/picture/card_list.txt"_qs << QByteArray() << false;
        QTest::newRow("fruit list missing")
            << u"data/picture/fruit/fruit-list.txt"_qs << QByteArray() << true;
        // Random bytes in the language file fail like a missing one and stop start-up there.
        QTest::newRow("language file of random bytes")
            << u"language/english.ini"_qs << QByteArray("\x8f\x03\xd1\x7f\xee\x10\x00\x41", 8) << false;
    }
    void damagedInstallationAtStartup()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cardsLoaded);
        ShellFixture f;
        f.writeOptions("[language]\r\nlanguage=3\r\n");
        if (bytes.isEmpty())
            f.removeFile(file);
        else
            f.folder.write(file, bytes);
        auto window = f.createWindow();
        QCOMPARE(f.messages.errors.size(), 1);
        for (const QString &part : {f.folder.path(file), u"installation of Pelodar is damaged"_qs})
            QVERIFY2(f.messages.errors[0].contains(part), qPrintable(f.messages.errors[0]));
        QCOMPARE(child<QComboBox>(window.get(), "cmb_lb")->count() > 0, cardsLoaded);
        // Every case here fails before the exercise page's step.
        QVERIFY(exercisePage(*window)->characterLabels().isEmpty());
    }

    // A table of random bytes loads (decoding rejects nothing) but is named at start; the
    // start-up goes on, since only that table's fields are affected.
    void randomBytesInAScrambledTableAreNamed()
    {
        ShellFixture f;
        // A fixed, repeatable run of bytes put where the scrambled table should be.
        QByteArray noise;
        for (int i = 0; i < 2000; ++i)
            noise += char((i * 2654435761u) >> 13);
        f.folder.write(u"data/py/hzjm.txt"_qs, noise);
        auto window = f.createWindow();
        QCOMPARE(f.messages.errors.size(), 1);
        for (const QString &part :
             {f.folder.path(u"data/py/hzjm.txt"_qs), u"do not read as text"_qs, u"Install Pelodar again"_qs})
            QVERIFY2(f.messages.errors[0].contains(part), qPrintable(f.messages.errors[0]));
        // Only the damaged table is named, not its neighbour ws.txt.
        QVERIFY(!f.messages.errors[0].contains(u"ws.txt"_qs));
        // Start-up went on past the damaged table and built the exercise page.
        QCOMPARE(exercisePage(*window)->characterLabels().size(), 28);
    }

    void splashClosesOnTheNinthTick()
    {
        ShellFixture f;
        Tsplash splash;
        splash.show();
        QVERIFY(splash.timer()->isActive());
        // The test calls the ticks itself instead of waiting for the timer. Eight ticks leave the
        // splash up, and the ninth closes it.
        for (int tick = 1; tick < 9; ++tick)
            splash.Timer1Timer();
        QVERIFY(splash.isVisible());
        splash.Timer1Timer();
        QVERIFY(!splash.isVisible());
        // After the splash closes, the shared tick counter reads 1.
        QCOMPARE(Tsplash::tickCounter(), 1);
    }

    void aboutBoxesAreSeparateAndClickable()
    {
        ShellFixture f;
        Tsplash first;
        // current() points at the box made most recently. Destroying that box leaves it null
        // instead of returning to the first box.
        QCOMPARE(Tsplash::current(), &first);
        {
            Tsplash second;
            QCOMPARE(Tsplash::current(), &second);
            second.show();
            // TntImage2 opens one address on the desktop, and TntImage1 hides the box.
            click(child(&second, "TntImage2"));
            QCOMPARE(f.desktop.opened.size(), 1);
            click(child(&second, "TntImage1"));
            QVERIFY(!second.isVisible());
        }
        QVERIFY(!Tsplash::current());
    }

    void helpOpensTheCurrentPagesTopicInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("request");
        // Codes 3 and 1 use the English file and codes 2 and 4 the Chinese one, whatever the
        // system id. Code 0 follows the system id.
        QTest::newRow("English, exercises")
            << u"3"_qs << 2052 << u"pylx"_qs << u"help(English).chm::/Exercise.htm"_qs;
        QTest::newRow("Simplified, dictionary")
            << u"2"_qs << 1033 << u"zd"_qs << u"help(Chinese).chm::/Dictionary.htm"_qs;
        QTest::newRow("Traditional, cards")
            << u"4"_qs << 1033 << u"ktsz"_qs << u"help(Chinese).chm::/Cards.htm"_qs;
        QTest::newRow("reserved code is English")
            << u"1"_qs << 2052 << u"hsk"_qs << u"help(English).chm::/HSK.htm"_qs;
        QTest::newRow("system Chinese")
            << u"0"_qs << 1028 << u"smxx"_qs << u"help(Chinese).chm::/Initials.htm"_qs;
        QTest::newRow("system English")
            << u"0"_qs << 1033 << u"kyyd"_qs << u"help(English).chm::/read.htm"_qs;
    }

    void helpOpensTheCurrentPagesTopicInTheInterfaceLanguage()
    {
        QFETCH(QString, code);
        QFETCH(int, system);
        QFETCH(QString, page);
        QFETCH(QString, request);
        ShellFixture f;
        f.folder.write(u"help(English).chm"_qs, "x");
        f.folder.write(u"help(Chinese).chm"_qs, "x");
        auto window = f.createWindow();
        // The id is set after the window is built, so help reads the system when it is clicked,
        // not at start-up.
        f.system.id = system;
        window->setLanguageCode(code);
        window->openLevel(window->catalogue().module(page)->level);
        window->openModule(page);
        // Opening a page may report its own missing data; only help's boxes matter here.
        f.messages.clear();
        // Help is clicked twice to count the requests against the viewer loads.
        click(child(window.get(), "img_help"));
        click(child(window.get(), "img_help"));
        // Each request joins the program folder, the help file's name and the page's topic. Two
        // requests with one load show that the viewer is made only once.
        QCOMPARE(f.helpRequests, QStringList(2, ProgramFolder() + request));
        QCOMPARE(f.helpLoads, 1);
        QVERIFY(f.messages.shown.isEmpty());
    }

    void helpNeedsBothFiles_data()
    {
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("message");
        QTest::newRow("English missing")
            << u"help(Chinese).chm"_qs << u"Has not found the help file: help(English).chm."_qs;
        QTest::newRow("Chinese missing")
            << u"help(English).chm"_qs << u"Has not found the help file: help(Chinese).chm."_qs;
    }

    void helpNeedsBothFiles()
    {
        QFETCH(QString, present);
        QFETCH(QString, message);
        ShellFixture f;
        f.folder.write(present, "x");
        auto window = f.createWindow();
        window->setLanguageCode(u"3"_qs);
        click(child(window.get(), "img_help"));
        // Help checks both files even when the language needs only one, and names the missing file
        // in a message.
        QCOMPARE(f.messages.messages, QStringList{message});
        QVERIFY(f.helpRequests.isEmpty());
        // No viewer is asked for when a file is missing.
        QCOMPARE(f.helpLoads, 0);
    }

    // Opening the advanced level, and the lessons' button, build the lesson the list shows again.
    void levelThreeAndTheLessonsButtonBuildTheChosenLesson()
    {
        ShellFixture f;
        // Rewrites lesson 2's three files with a new title line, so each build shows which version
        // of the files it read.
        const auto lesson = [&f](const QString &title) {
            f.folder.write(u"data/lesson/2/2.txt"_qs,
                           Utf16Le(u"Chī kǎoyā\r\n"_qs + title + u"\r\nLesson 2\r\n"_qs));
            f.folder.write(u"data/lesson/2/2_bj.txt"_qs, Utf16Le(u"注释\r\n"_qs));
            f.folder.write(u"data/lesson/2/2_sc.txt"_qs, Utf16Le(u"生词\r\n"_qs));
        };
        lesson(u"吃烤鸭"_qs);
        auto window = f.createWindow();
        window->openLevel(1);
        // The second entry of the lesson list is chosen while level 1 is open and the lessons page
        // is out of sight.
        pageChild<QComboBox>(*window, u"kecheng"_qs, "Cmb_selectlesson")->setCurrentIndex(1);
        // The title changes after the choice, so the level-3 click must read the files again to
        // show the new one.
        lesson(u"烤鸭"_qs);
        const auto shownTitle = [&window] {
            QStringList texts;
            for (QLabel *label : pageChild<QScrollArea>(*window, u"kecheng"_qs, "TntScrollBox1")
                                     ->widget()
                                     ->findChildren<QLabel *>())
                texts << label->text();
            // The second label in the lesson's scroll area holds the title line.
            return texts.value(1);
        };
        click(child(window.get(), "lbl_gj"));
        QCOMPARE(window->currentPage(), u"kecheng"_qs);
        QCOMPARE(shownTitle(), u"烤鸭"_qs);
        lesson(u"北京烤鸭"_qs);
        f.clicks.clear();
        // Clicking TntImage4 builds the lesson again, and the newest title appears.
        click(child(window.get(), "TntImage4"));
        QCOMPARE(f.clicks, QStringList{u"data\\mp3\\sound2.wav"_qs});
        QCOMPARE(child(window.get(), "jiantou3")->y(), 18);
        QCOMPARE(shownTitle(), u"北京烤鸭"_qs);
        QVERIFY(f.messages.shown.isEmpty());
    }

    void f1OpensTheWelcomeTopicOfTheLanguagesFile()
    {
        ShellFixture f;
        f.folder.write(u"help(English).chm"_qs, "x");
        f.folder.write(u"help(Chinese).chm"_qs, "x");
        auto window = f.createWindow();
        window->setLanguageCode(u"2"_qs);
        // The action named help serves as F1; with code 2 it asks the Chinese file for the welcome
        // topic.
        child<QAction>(window.get(), "help")->trigger();
        QCOMPARE(f.helpRequests, QStringList{ProgramFolder() + u"help(Chinese).chm::/welcome.htm"_qs});
    }

    // Last: the look stays with the application. Every scroll bar, also one made later and one
    // inside a widget with a sheet of its own, gets the thin dark-thumbed bar, whose thumb
    // follows the list to its end; other widgets keep the application's style.
    void scrollBarsHaveTheLook()
    {
        // The look is installed twice, and the checks below still hold after the repeat.
        InstallLook();
        InstallLook();
        QWidget parent;
        parent.resize(300, 300);
        auto *plain = new QListWidget(&parent);
        auto *sheeted = new QListWidget(&parent);
        sheeted->setStyleSheet(u"QListWidget { background: #fffdf4; }"_qs);
        for (QListWidget *list : {plain, sheeted}) {
            list->setGeometry(0, list == plain ? 0 : 150, 200, 100);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            for (int i = 0; i < 50; ++i)
                list->addItem(QString::number(i));
        }
        auto *label = new QLabel(u"x"_qs, &parent);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        for (QListWidget *list : {plain, sheeted}) {
            QScrollBar *bar = list->verticalScrollBar();
            // Both bars are 13 pixels wide, with or without the list's own style sheet.
            QCOMPARE(bar->width(), 13);
            const QImage picture = bar->grab().toImage();
            // With the list at its top, the track colour shows near the bottom of the bar and the
            // thumb colour at y 8.
            QCOMPARE(QColor(picture.pixel(0, bar->height() - 2)), QColor(0xef, 0xe9, 0xd8)); // track
            QCOMPARE(QColor(picture.pixel(6, 8)), QColor(0xa0, 0x8f, 0x62));                 // thumb
            bar->setValue(bar->maximum());
            const QImage atEnd = bar->grab().toImage();
            // Once the list is scrolled to its end, the thumb has moved to the bottom and the top
            // shows the track.
            QCOMPARE(QColor(atEnd.pixel(6, 8)), QColor(0xef, 0xe9, 0xd8));
            QCOMPARE(QColor(atEnd.pixel(6, bar->height() - 8)), QColor(0xa0, 0x8f, 0x62));
        }
        // Only scroll bars change; the label keeps the application's own style.
        QCOMPARE(label->style(), QApplication::style());
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
