/*
 * Tests the services the platform offers beside its windows: message boxes, questions, printing,
 * opening files, the screen size and the clock. A message box or question blocks its caller, so
 * the code that inspects and answers it is put in place before the call. Printing goes to PDF
 * files whose raw bytes are then searched. The desktop tests change settings of the whole process,
 * a URL handler and the search path, and put them back before checking results.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace ui::qt::testing {
namespace {

// The first three fields go into the call, the others are what the box must show. Input is encoded
// bytes and output is QString, as on either side of the platform.
struct BoxCase {
    int style;
    QByteArray title;
    QByteArray text;
    QMessageBox::Icon icon;
    QString shownTitle;
    QString shownText;
    QString announcedName;
};

// A box is announced by the name its title bar shows, then its text is read.
TEST(MessageBoxTest, StyleTitleAndLineBreaksAreShown) {
    // A box without a title is announced by the application's display name. Were that name empty,
    // the untitled case below could not tell a right answer from a missing one.
    const QString untitled = QGuiApplication::applicationDisplayName();
    ASSERT_FALSE(untitled.isEmpty());
    const std::vector<BoxCase> cases{
        {MB_STOP, sj(u8"【綴り丸】Ver.1.6"), sj(u8"書けません。\r\n理由: 満杯"),
         QMessageBox::Critical, utf8(u8"【綴り丸】Ver.1.6"), utf8(u8"書けません。\n理由: 満杯"),
         utf8(u8"【綴り丸】Ver.1.6")},
        {MB_OK,
         {},
         sj(u8"一行目\r二行目"),
         QMessageBox::NoIcon,
         QString(),
         utf8(u8"一行目\n二行目"),
         untitled},
        {MB_OK, sj(u8"表示"), sj(u8"<b>ｶﾅ</b>"), QMessageBox::NoIcon, utf8(u8"表示"),
         utf8(u8"<b>ｶﾅ</b>"), utf8(u8"表示")},
    };
    QtPlatform platform;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.shownText.toStdString());
        // Must exist before the box opens, as messageBox() returns only once the box has been
        // answered. A new one for each case keeps the findings of different boxes apart.
        MessageAnswerer answerer;
        platform.messageBox(c.text, c.style, c.title);
        ASSERT_TRUE(answerer.seen().seen);
        EXPECT_EQ(answerer.seen().objectName, QStringLiteral("MessageBox"));
        EXPECT_EQ(answerer.seen().icon, c.icon);
        EXPECT_EQ(answerer.seen().title, c.shownTitle);
        EXPECT_EQ(answerer.seen().text, c.shownText);
        EXPECT_EQ(answerer.seen().accessibleName, c.announcedName);
        EXPECT_TRUE(answerer.seen().accessibleTexts.contains(c.shownText));
        EXPECT_TRUE(no_modal_left());
    }
}

// Only a choice of "はい" answers Yes: Return takes the default "いいえ", Escape too.
TEST(MessageBoxTest, AQuestionIsAnsweredNoUnlessYesIsChosen) {
    struct Answer {
        const char* name;
        std::function<void(QMessageBox&)> act;
        bool yes;
    };
    const auto click = [](const char* button) {
        return [button](QMessageBox& box) {
            QTest::mouseClick(box.findChild<QPushButton*>(button), Qt::LeftButton);
        };
    };
    const auto press = [](Qt::Key key) {
        return [key](QMessageBox& box) {
            // Until the box is the active window no widget has the focus, and the key would have
            // nowhere to go.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            QTest::keyClick(QApplication::focusWidget(), key);
        };
    };
    const Answer answers[] = {{"Yes", click("Yes"), true},
                              {"No", click("No"), false},
                              {"Return", press(Qt::Key_Return), false},
                              {"Escape", press(Qt::Key_Escape), false}};
    QtPlatform platform;
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        QObject context;
        bool seen = false;
        // The context object lives for one round, so each question gets its own callback.
        on_next_modal(&context, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            // Noted outside the callback, because a failed ASSERT inside it leaves the callback
            // alone and not the test.
            seen = true;
            EXPECT_EQ(box->objectName(), QStringLiteral("MessageBox"));
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->text(), utf8(u8"保存しないまま終了しますか？\n「いいえ」で戻ります。"));
            EXPECT_EQ(box->accessibleName(), utf8(u8"【綴り丸】Ver.1.6"));
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->objectName(), QStringLiteral("No"));
            EXPECT_EQ(box->findChild<QPushButton*>("Yes")->accessibleName(), utf8(u8"はい"));
            EXPECT_EQ(box->findChild<QPushButton*>("No")->accessibleName(), utf8(u8"いいえ"));
            answer.act(*box);
        });
        EXPECT_EQ(platform.askYesNo(sj(u8"保存しないまま終了しますか？\r\n「いいえ」で戻ります。"),
                                    sj(u8"【綴り丸】Ver.1.6")),
                  answer.yes);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(no_modal_left());
    }
}

// Qt's PDF writer names every page object "/Type /Page".
int pdf_pages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so the binary parts of the file survive the
    // conversion. The pattern demands something other than an "s" after "/Page", which keeps the
    // "/Pages" tree nodes out of the count. A file that cannot be opened gives -1, which no page
    // count can equal.
    const QString content = QString::fromLatin1(file.readAll());
    return static_cast<int>(
        content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Returns an empty string on success and the error text otherwise, so a failed comparison shows
// the reason.
QString print_lines(QtPlatform& platform, const QString& path, int lines) {
    // Chosen before printing starts, so that the job goes to the file and needs no printer.
    platform.printToPdf(path);
    QString error;
    std::unique_ptr<LinePrinter> printer = platform.startPrinting(error);
    if (!printer)
        return error;
    for (int line = 0; line < lines; ++line)
        printer->printLine(line % 7 == 0 ? QString()
                                         : QStringLiteral("表示ソ能 ｶﾀｶﾅ ") + QString(300, 'x'));
    return printer->endDocument(error) ? QString() : error;
}

TEST(PrintingTest, LinesArePrintedIntoAPdfPageAfterPage) {
    QTemporaryDir dir;
    QtPlatform platform;
    const QString shortPath = dir.filePath(QStringLiteral("short.pdf"));
    const QString longPath = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_EQ(print_lines(platform, shortPath, 3), QString());
    ASSERT_EQ(print_lines(platform, longPath, 400), QString());

    QFile file(shortPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The test text is Japanese, so the file must name a font that has those characters.
    EXPECT_TRUE(pdf.contains("/BaseFont /NotoSansCJKjp"));
    EXPECT_EQ(pdf_pages(shortPath), 1);
    // About fifty lines of 10.5 points fit a page; every line of text is wider than the page
    // and goes on on the next printed lines, its 300 x taking about three of them.
    const int pages = pdf_pages(longPath);
    EXPECT_GE(pages, 20);
    EXPECT_LE(pages, 40);
}

TEST(PrintingTest, WithoutAPrinterThereIsNothingToPrintOn) {
    // A machine with a default printer would really start a job, so the test is skipped there.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    QtPlatform platform;
    QString error;
    EXPECT_EQ(platform.startPrinting(error), nullptr);
    EXPECT_TRUE(error.contains(utf8(u8"プリンター")));
}

// Stands in for the desktop and collects the URLs it is handed. Qt calls the handler by the name
// of its slot, which is why this has to be a QObject with a meta-object.
class UrlCatcher final : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

TEST(DesktopTest, FilesAreHandedToTheDesktopAsFileUrls) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QtPlatform platform;
    // The space and the Japanese characters have to be escaped in a URL, so the path proves that
    // they come back unchanged.
    const QString path = QDir::temp().filePath(QStringLiteral("メモ 一覧.txt"));
    EXPECT_TRUE(platform.openWithAssociatedApp(path));
    // Removed before the checks, since a failed ASSERT returns at once and would leave Qt pointing
    // at a destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.front(), QUrl::fromLocalFile(path));
    EXPECT_EQ(catcher.urls.front().toLocalFile(), path);
}

TEST(DesktopTest, WithNothingToOpenFilesWithTheOpenIsRefused) {
    QTemporaryDir emptyBin;
    const QByteArray path = qgetenv("PATH");
    // With an empty directory as the whole search path, no helper program for opening files can be
    // found.
    qputenv("PATH", QFile::encodeName(emptyBin.path()));
    QtPlatform platform;
    const bool opened = platform.openWithAssociatedApp(emptyBin.filePath(QStringLiteral("a.txt")));
    // Restored before the check so that later tests in this process find their programs again.
    qputenv("PATH", path);
    EXPECT_FALSE(opened);
}

TEST(ScreenTest, TheScreenIsMeasuredInTwips) {
    QtPlatform platform;
    const QRect pixels = QGuiApplication::primaryScreen()->geometry();
    const Rect twips = platform.screen();
    // A pixel is 15 twips, so a screen 1920 pixels wide measures 28800.
    EXPECT_EQ(twips.width, pixels.width() * 15.0);
    EXPECT_EQ(twips.height, pixels.height() * 15.0);
    // The two clocks are read one after the other, so a second may pass between them.
    EXPECT_LE(qAbs(platform.now().secsTo(QDateTime::currentDateTime())), 1);
}

} // namespace
} // namespace ui::qt::testing

#include "platform_test.moc"
