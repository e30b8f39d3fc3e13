/*
 * Tests the printed grid sheet and the preview that turns the icon into the mouse pointer. The
 * sheet is checked as a rendered image, as a PDF and through the print command with no printer
 * present, called both directly and by way of a module loaded at run time. The preview tests send
 * mouse events to the widget named picReal and read the outcome from the application's stack of
 * override cursors. That stack, the message handler and the current folder belong to the whole
 * process, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/PrintCommand.h"
#include "platform/PrintSheet.h"
#include "qt/Modal.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

using test::TestWindow;

// Opaque, since qRgb sets alpha to 255; pixels compared with it need the same alpha.
constexpr QRgb kLine = qRgb(64, 64, 0);

struct Box {
    QString text;
    QRect rect;
};
// QRect counts its right and bottom edges as inside: left 555 with width 181 ends at 735, which is
// why the sheet must be at least 736 wide.
const Box kBoxes[] = {
    {"Titolo", {555, 40, 181, 60}}, {"Autore", {555, 112, 181, 60}}, {"Data", {555, 185, 181, 60}}};

bool OnGridLine(int at) {
    // Both ends count, so there are (520 - 40) / 15 + 1 = 33 lines each way.
    return at >= 40 && at <= 520 && (at - 40) % 15 == 0;
}

// The colour a pixel of the sheet must have, 0 inside a box where the text goes: grid lines
// cover [40, 520) along their direction.
QRgb ExpectedOutsideText(int x, int y, QRgb ink) {
    for (const Box& box : kBoxes) {
        if (!box.rect.contains(x, y)) continue;
        const bool edge = x == box.rect.left() || x == box.rect.right() || y == box.rect.top() ||
                          y == box.rect.bottom();
        // 0 can't be mistaken for a colour to check, because the real ones here have alpha 255.
        return edge ? ink : 0;
    }
    // A line lies at 520, but no line reaches 520 along its own length. So (519, 520) and (520,
    // 519) are line pixels, while the corner (520, 520) is white.
    const bool across = OnGridLine(y) && x >= 40 && x < 520;
    const bool down = OnGridLine(x) && y >= 40 && y < 520;
    return across || down ? kLine : qRgb(255, 255, 255);
}

TEST(PrintSheet, TheSheetHoldsTheGridAndTheThreeBoxes) {
    const QImage sheet = RenderGridSheet().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(sheet.size(), QSize(kSheetWidth, kSheetHeight));
    ASSERT_GE(sheet.width(), 736);
    ASSERT_GE(sheet.height(), 521);
    const QRgb ink = QApplication::palette().color(QPalette::Text).rgb();
    const QRgb ground = QApplication::palette().color(QPalette::Base).rgb();

    std::ostringstream diff;
    int differing = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb expected = ExpectedOutsideText(x, y, ink);
            // Forces alpha to 255 so that only the colour decides.
            const QRgb actual = sheet.pixel(x, y) | 0xFF000000u;
            // The count goes up only on a mismatch, as && stops before it otherwise. All
            // mismatches count, but just the first five are written out.
            if (expected != 0 && actual != expected && differing++ < 5)
                diff << " (" << x << "," << y << "): " << std::hex << actual << " instead of "
                     << expected << std::dec << ";";
        }
    EXPECT_EQ(differing, 0) << diff.str();

    // The text of each box: ink from its top left corner, as wide as the word in a 16-pixel
    // (12 point at 96 dpi) sans font.
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    for (const Box& box : kBoxes) {
        SCOPED_TRACE(box.text.toStdString());
        // Leaves out the one-pixel frame, which has the text's colour: columns 555 to 735 become
        // 556 to 734.
        const QRect inside = box.rect.adjusted(1, 1, -1, -1);
        // Starts as a null rectangle, which a union ignores, so the first inked pixel alone sets
        // the bounds and later ones widen them.
        QRect inked;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if ((sheet.pixel(x, y) | 0xFF000000u) != ground) inked |= QRect(x, y, 1, 1);
        ASSERT_FALSE(inked.isEmpty());
        EXPECT_LE(inked.left() - inside.left(), 5);
        EXPECT_LE(inked.top() - inside.top(), 8);
        EXPECT_LE(inked.bottom(), inside.top() + 24) << "one line at the top";
        EXPECT_NEAR(inked.width(), metrics.boundingRect(box.text).width(), 3);
    }
}

int PageCount(const QByteArray& pdf) {
    // The lookahead keeps the page tree's "/Type /Pages" from counting as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 maps each byte to one character, so the binary parts of the PDF can't upset the
    // search.
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// The file without its creation time, the only part that differs between two prints.
QByteArray WithoutDate(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/CreationDate\\s*\\([^)]*\\)"));
    // Latin-1 both ways brings every remaining byte back unchanged.
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// Runs of neighbouring indices for which `qualifies` holds.
std::vector<std::pair<int, int>> Runs(int count, const std::function<bool(int)>& qualifies) {
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < count; ++i) {
        if (!qualifies(i)) continue;
        // Grows the last run only if it ended at the index just before: 3, 4 and 7 qualifying give
        // {3, 4} and {7, 7}.
        if (!runs.empty() && runs.back().second == i - 1)
            runs.back().second = i;
        else
            runs.push_back({i, i});
    }
    return runs;
}

TEST(PrintSheet, PrintsOnePageAndTwoPrintsAreAlike) {
    QTemporaryDir dir;
    // Reads the file back while the printer still exists, so PrintGridSheet must have finished the
    // document by the time it returns.
    const auto print = [&](const QString& name) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        EXPECT_TRUE(PrintGridSheet(printer));
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    };
    const QByteArray first = print("first.pdf");
    const QByteArray second = print("second.pdf");
    ASSERT_TRUE(first.startsWith("%PDF-"));
    EXPECT_EQ(PageCount(first), 1);
    EXPECT_EQ(WithoutDate(first), WithoutDate(second));

    // The page itself, where Ghostscript can draw it: 33 lines each way, 15 pixels apart at the
    // size the sheet has on screen.
    const QString gs = QStandardPaths::findExecutable("gs");
    // The checks on the PDF itself have already run here; only the look at the drawn page is
    // skipped.
    if (gs.isEmpty()) GTEST_SKIP() << "no Ghostscript to look at the page";
    const QString png = dir.filePath("page.png");
    // At 96 dpi the page has the scale of the screen sheet. One alpha bit turns antialiasing off,
    // so thin lines stay dark instead of fading to grey. The call waits for the program and
    // returns its exit code.
    ASSERT_EQ(QProcess::execute(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                                     "-r96", "-dGraphicsAlphaBits=1", "-dTextAlphaBits=1",
                                     "-sOutputFile=" + png, dir.filePath("first.pdf")}),
              0);
    const QImage page(png);
    ASSERT_FALSE(page.isNull());
    // The grid colour (64, 64, 0) has a grey value of (64 * 11 + 64 * 16) / 32 = 54, well under
    // the limit.
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    const auto longColumn = [&](int x) {
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            count += dark(x, y);
        // A grid line is 480 pixels long, so ten may be lost. The box edges don't qualify: the
        // three boxes one above the other give a column at most 180 dark pixels, and a row holds
        // 181.
        return count >= 470;
    };
    const auto longRow = [&](int y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += dark(x, y);
        return count >= 470;
    };
    for (const auto& runs : {Runs(page.width(), longColumn), Runs(page.height(), longRow)}) {
        // A line drawn two pixels thick is still one run, so its thickness doesn't change the
        // count.
        ASSERT_EQ(runs.size(), 33u);
        for (std::size_t i = 1; i < runs.size(); ++i)
            EXPECT_NEAR(runs[i].first - runs[i - 1].first, 15, 1) << "line " << i;
    }
}

// Counts windows that show.
struct ShowSpy : QObject {
    int shown = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type check must come before the cast, which is valid only for widgets. Installed on
        // the application, the filter sees the events of other objects too.
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            ++shown;
        // False lets the event go on to its receiver, so watching changes nothing.
        return false;
    }
};

// Global because a Qt message handler is a plain function and can't carry state of its own.
QStringList gMessages;

// Qt's messages, but for the offscreen platform's notes on what it can't do.
void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith("This plugin does not support")) gMessages << message;
}

// The build folder, where the program and its printing module lie.
QString ProgramFolder() {
    return QFileInfo(QString::fromUtf8(TESSARO_BINARY)).absolutePath();
}

TEST(PrintSheet, WithoutAPrinterTheCommandEndsSilentlyAndTheMainWindowComesBack) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a real printer would print the page";
    const PrintEntry module = LoadPrintModule(ProgramFolder());
    ASSERT_NE(module, nullptr) << "no printing module beside " << ProgramFolder().toStdString();
    // Both ways go through the same checks, so the module has to behave like the code linked into
    // the test.
    const struct {
        const char* name;
        PrintEntry print;
    } ways[] = {{"the sheet's code", [](QWidget* window) { PrintGridSheet(window); }},
                {"through the module", module}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        TestWindow w;
        // A second window takes the activation first; otherwise the main window could be active at
        // the end without the command having done anything.
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        const auto before = QApplication::topLevelWidgets();
        // An empty folder becomes the current one, so a file written under a relative name would
        // show up in it.
        QTemporaryDir cwd;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        ShowSpy spy;
        // Installed only now, after the test's own windows have shown, so that they don't count.
        qApp->installEventFilter(&spy);
        gMessages.clear();
        const QtMessageHandler handler = qInstallMessageHandler(RecordMessage);

        way.print(w.window.get());
        QApplication::processEvents();

        qInstallMessageHandler(handler);
        qApp->removeEventFilter(&spy);
        EXPECT_TRUE(gMessages.isEmpty()) << gMessages.join('\n').toStdString();
        // Leaves the scratch folder before QTemporaryDir deletes it at the end of the pass.
        QDir::setCurrent(previous);
        EXPECT_EQ(spy.shown, 0) << "the sheet never shows";
        const auto after = QApplication::topLevelWidgets();
        // Compared as sets, because the order of the top-level widgets doesn't matter.
        EXPECT_EQ(QSet(after.begin(), after.end()), QSet(before.begin(), before.end()))
            << "nothing outlives the command";
        EXPECT_TRUE(QDir(cwd.path()).isEmpty()) << "no stray file in place of a printer";
        EXPECT_EQ(QApplication::activeWindow(), w.window.get());
    }
}

TEST(PrintModule, LiesBesideTheBuiltProgramAndNowhereElse) {
    const QString path = PrintModulePath(ProgramFolder());
    EXPECT_EQ(path, QDir(ProgramFolder()).filePath(kPrintModuleName));
    QTemporaryDir empty;
    EXPECT_EQ(PrintModulePath(empty.path()), QString());
    EXPECT_EQ(LoadPrintModule(empty.path()), nullptr);
}

// Run by the test InstalledPrintModule after `cmake --install` into a scratch prefix, with
// TESSARO_INSTALLED_PROGRAM the installed program.
TEST(PrintModule, TheInstalledProgramFindsItsModuleInTheLibraryFolder) {
    const QString program = qEnvironmentVariable("TESSARO_INSTALLED_PROGRAM");
    // An ordinary run doesn't set the variable and so skips this test.
    if (program.isEmpty()) GTEST_SKIP() << "no installed program given";
    const QString folder = QFileInfo(program).absolutePath();
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    const QString path = PrintModulePath(folder);
    EXPECT_TRUE(path.endsWith(QString("/tessaro/") + kPrintModuleName)) << path.toStdString();
    // Without this check a module found in the build folder could hide a failed install. The added
    // slash keeps a sibling such as "build2" from matching "build".
    EXPECT_FALSE(path.startsWith(ProgramFolder() + "/")) << "the installed tree's own";
    EXPECT_NE(LoadPrintModule(folder), nullptr);
}

// Whether the pointer on top of the application's stack is the icon.
bool ShowsIcon() {
    // Null when no override pointer is set, which counts as not showing the icon. A cursor made
    // from a pixmap reports the shape BitmapCursor.
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BitmapCursor;
}

// Whether it is the pointer a test set before pressing.
bool ShowsSentinel() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::CrossCursor;
}

TEST(Preview, PressingShowsTheIconAsThePointerUntilTheRelease) {
    enum Action { Press, Release };
    struct Step {
        Action action;
        Qt::MouseButton button;
        bool icon;  // whether the icon is the pointer after the step
    };
    // Without a stroke a press leaves the pointer alone. In the last case a release with no press
    // before it does nothing, a second press keeps the icon, and the first release ends it even
    // though the right button is still held; the next press must work again.
    const struct {
        const char* name;
        bool stroke;
        std::vector<Step> steps;
    } cases[] = {
        {"a new icon", false, {{Press, Qt::LeftButton, false}, {Release, Qt::LeftButton, false}}},
        {"after a stroke", true, {{Press, Qt::LeftButton, true}, {Release, Qt::LeftButton, false}}},
        {"any button", true, {{Press, Qt::MiddleButton, true}, {Release, Qt::MiddleButton, false}}},
        {"a release alone, then two buttons",
         true,
         {{Release, Qt::LeftButton, false},
          {Press, Qt::RightButton, true},
          {Press, Qt::LeftButton, true},
          {Release, Qt::LeftButton, false},
          {Release, Qt::RightButton, false},
          {Press, Qt::LeftButton, true},
          {Release, Qt::LeftButton, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow w;
        if (c.stroke) test::ClickCell(w->view(), 0, 0);
        auto* preview = w->findChild<QWidget*>("picReal");
        ASSERT_NE(preview, nullptr);
        // Taken after the stroke, so the later comparison shows whether the preview itself added
        // an undo level or changed the modified flag.
        const auto undoLevels = w->editor().history.UndoList.size();
        const bool modified = w->editor().document.Modified;
        // Whatever pointer was set before stays below, untouched.
        QApplication::setOverrideCursor(Qt::CrossCursor);
        Qt::MouseButtons held;
        for (const Step& step : c.steps) {
            const bool press = step.action == Press;
            // Follows Qt's convention that a press event's buttons include the one just pressed
            // and a release event's leave it out. Right, then left pressed holds both; releasing
            // left leaves right.
            held = press ? held | step.button : held & ~step.button;
            test::SendMouse(preview, press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                            QPointF(16, 16), step.button, held);
            EXPECT_EQ(ShowsIcon(), step.icon);
            // It isn't enough that the icon is gone: the pointer below must be on top again, so a
            // release that takes one too many off the stack fails here.
            if (!step.icon) {
                EXPECT_TRUE(ShowsSentinel());
            }
        }
        EXPECT_TRUE(ShowsSentinel());
        QApplication::restoreOverrideCursor();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one restore for each pointer set";
        EXPECT_EQ(w->editor().history.UndoList.size(), undoLevels);
        EXPECT_EQ(w->editor().document.Modified, modified);
    }
}

TEST(Preview, ThePointerIsTheIconSeeThroughWhereTheTransparentColourIs) {
    TestWindow w;
    test::ClickCell(w->view(), 0, 0);
    auto* preview = w->findChild<QWidget*>("picReal");
    ASSERT_NE(preview, nullptr);
    // Copied before the loop changes the setting; the pixels nobody painted keep this colour in
    // both cases.
    const Colour background = w->editor().settings.TransparentColor;
    const auto rgb = SplitRgb(background);
    const struct {
        const char* name;
        Colour transparent;
        // The two cases are opposites on the same drawing: first the painted black is opaque and
        // the rest see-through, then the other way round.
        QRgb painted, elsewhere;  // alpha 0 where see-through
    } cases[] = {
        {"as started", background, qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 0)},
        {"black made transparent", kBlack, qRgba(0, 0, 0, 0), qRgba(rgb[0], rgb[1], rgb[2], 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the setting changes, not the drawing, so the press must build the pointer from the
        // setting of that moment.
        w->editor().settings.TransparentColor = c.transparent;
        test::SendMouse(preview, QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton,
                        Qt::LeftButton);
        const QCursor* cursor = QApplication::overrideCursor();
        ASSERT_NE(cursor, nullptr);
        // Taken before the release, which removes the cursor from the stack. ARGB32 gives colours
        // not multiplied by alpha, ready to compare.
        const QImage image = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(32, 32));
        // The hot spot is the middle of the 32-pixel icon, although the press is at (3, 3).
        EXPECT_EQ(cursor->hotSpot(), QPoint(16, 16));
        // A fully transparent pixel may carry any colour underneath, so all of them are reduced to
        // one value.
        const auto seen = [](QRgb p) { return qAlpha(p) == 0 ? qRgba(0, 0, 0, 0) : p; };
        // The painted cell is document pixel (0, 0); every other pixel is the background.
        EXPECT_EQ(seen(image.pixel(0, 0)), c.painted);
        for (const QPoint p : {QPoint(1, 0), QPoint(0, 1), QPoint(16, 16), QPoint(31, 31)})
            EXPECT_EQ(seen(image.pixel(p)), c.elsewhere) << p.x() << "," << p.y();
        test::SendMouse(preview, QEvent::MouseButtonRelease, QPointF(3, 3), Qt::LeftButton,
                        Qt::NoButton);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST(Preview, AModalDialogDuringThePressEndsThePreview) {
    TestWindow w;
    test::ClickCell(w->view(), 4, 4);
    auto* preview = w->findChild<QWidget*>("picReal");
    ASSERT_NE(preview, nullptr);
    test::SendMouse(preview, QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton,
                    Qt::LeftButton);
    ASSERT_TRUE(ShowsIcon());

    // The dialog takes the release: the preview must not wait for it.
    bool iconOverTheDialog = true;
    // Arranged beforehand because exec() blocks until the box closes. The flag starts as true, so
    // the test also fails if this answer never runs.
    test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
        iconOverTheDialog = ShowsIcon();
        box->accept();
    });
    QMessageBox box(QMessageBox::Information, "Tessaro", "x", QMessageBox::Ok, w.window.get());
    box.exec();
    EXPECT_FALSE(iconOverTheDialog);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A release arriving after the preview has ended must find nothing left to undo.
    test::SendMouse(preview, QEvent::MouseButtonRelease, QPointF(3, 3), Qt::LeftButton,
                    Qt::NoButton);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace tessaro
