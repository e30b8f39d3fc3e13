/*
 * Drives the main window's file handling end to end through real Qt dialogs, keys, menu actions
 * and drops, checking the document, the panel label and the files on disk. A test first draws a
 * cell so that there is something to save, then registers an AnswerNext handler for the coming
 * dialog, then triggers the action. That order matters because the dialog is answered while the
 * triggering call is still running, and the checks follow straight after it. SaveAs, Bytes,
 * ReadByContent and Drop carry the shared steps. Expected captions and messages are the program's
 * Italian texts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "core/ImageCompare.h"
#include "files/BmpCodec.h"
#include "files/OpenCommands.h"
#include "platform/QtColour.h"
#include "qt/Find.h"
#include "qt/Modal.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "qt/ViewCells.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

using test::Action;

using test::AnswerNext;
using test::TestWindow;

// Chooses the filter pair `pair` (1-based) and the name `path` in a Save As dialog, and
// confirms. The name goes into the name box as typed: selectFile() leaves the box alone while
// it has the focus, which it gets whenever the dialog becomes active.
void SaveAs(QFileDialog* dialog, int pair, const QString& path) {
    // Pairs count from 1 but the filter list from 0, so pair 2 selects nameFilters().at(1).
    dialog->selectNameFilter(dialog->nameFilters().at(pair - 1));
    const QFileInfo target(path);
    // Folder and file name are set apart: the dialog moves to the target's folder, and the name
    // box gets the bare name.
    dialog->setDirectory(target.absolutePath());
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(target.fileName());
    // QFileDialog redeclares accept() as protected, while in QDialog it is a public slot. The call
    // through the base pointer compiles, and virtual dispatch still runs the file dialog's own
    // accept().
    static_cast<QDialog*>(dialog)->accept();
}

TEST(FileWindow, TheFileMenuHoldsItsItemsInOrder) {
    TestWindow w;
    auto* menu = w->findChild<QMenu*>("mnuFile");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&File");
    const struct {
        const char* name;
        const char* caption;
        const char* keys;
    } items[] = {
        {"mnuOpen", "&Apri un'icona", "Ctrl+A"},
        {"mnuNew", "&Crea una nuova icona", "Ctrl+N"},
        {"mnuExtract", "Adatta &immagine", ""},
        {"sep2", "", ""},
        {"mnSave", "&Salva", "Ctrl+S"},
        {"mnuSave", "Salva con &nome...", ""},
        {"separ", "", ""},
        {"mnuExit", "&Esci", ""},
    };
    const auto actions = menu->actions();
    // Fatal on a mismatch, because the loop below indexes items by the menu's own count and would
    // read past the array if the menu had grown.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(items)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const auto& item = items[i];
        EXPECT_EQ(actions[i]->objectName(), item.name);
        // An empty caption in the table marks a separator, as for sep2 and separ. Separators are
        // checked by name and position, then skipped.
        EXPECT_EQ(actions[i]->isSeparator(), *item.caption == '\0') << item.name;
        if (actions[i]->isSeparator()) continue;
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(actions[i]->shortcut().toString(), item.keys) << item.name;
    }
}

TEST(FileWindow, SaveAndImageItemsFollowTheCommittedPictureAtOnceAndTheirKeysWithThem) {
    TestWindow w;
    // Qt delivers window shortcuts in the active window, so without this the simulated Ctrl+S and
    // Ctrl+R could do nothing and prove nothing.
    ASSERT_TRUE(w.activate());
    QMenu* image = w->findChild<QMenu*>("mnimage");
    ASSERT_NE(image, nullptr);
    // Right after start, without any menu opened: no picture, so neither item works.
    EXPECT_FALSE(Action(*w, "mnSave")->isEnabled());
    EXPECT_FALSE(Action(*w, "mnuSave")->isEnabled());
    EXPECT_FALSE(Action(*w, "mnflip2")->isEnabled());
    bool asked = false;
    // Should a dialog open after all, this records it and rejects it, so the test fails on the
    // flag below instead of waiting in a modal dialog.
    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
        asked = true;
        dialog->reject();
    });
    QTest::keyClick(w.window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(asked) << "Ctrl+S on a blank icon went on to save";

    // Opening the menu while the icon is blank must not fix its items as disabled: the stroke that
    // follows has to enable them without a second opening.
    emit image->aboutToShow();  // the Immagine menu opened on the blank icon
    test::ClickCell(w->view(), 1, 1);
    for (const char* item : {"mnSave", "mnuSave", "mnflip0", "mnflip2", "mnflip7"})
        EXPECT_TRUE(Action(*w, item)->isEnabled()) << item << " after the first stroke";
    QTest::keyClick(w.window.get(), Qt::Key_R, Qt::ControlModifier);
    // The stroke was at (1,1). On a 32-pixel icon a clockwise quarter turn takes (x, y) to (31 -
    // y, x), which gives (30, 1).
    EXPECT_EQ(w->editor().document.picReal.pixel(30, 1), kBlack) << "Ctrl+R turned the icon";

    QTest::keyClick(w.window.get(), Qt::Key_Delete);  // Cancella: a new icon's state again
    EXPECT_FALSE(Action(*w, "mnSave")->isEnabled());
    EXPECT_FALSE(Action(*w, "mnflip0")->isEnabled());
}

// A file that cannot be opened gives an empty array, so a save that wrote nothing fails the check
// on the leading bytes.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What Qt's own readers make of the file's bytes, whatever its name says: the format found and
// the image.
QImage ReadByContent(const QString& path, QByteArray& format) {
    QImageReader reader(path);
    // Needed because the save test pairs each name with the other format's extension. With this
    // set, Qt ignores the suffix and looks at the bytes.
    reader.setDecideFormatFromContent(true);
    format = reader.format();
    return reader.read();
}

TEST(FileWindow, SaveAsInTheRealDialogWritesTheChosenFormat) {
    // The chosen pair decides, whatever the name.
    const struct {
        int pair;
        const char* name;
        const char* format;
        // A QByteArray rather than a C string, because the icon's leading bytes contain zeros: its
        // length of 4 is given explicitly, or the text would end at the first byte.
        QByteArray magic;
    } cases[] = {
        {2, "disegno.ico", "bmp", "BM"},
        {1, "disegno.bmp", "ico", QByteArray("\0\0\1\0", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so the second starts unnamed and unsaved and again finds
        // the first filter preselected.
        TestWindow w;
        QTemporaryDir folder;
        test::ClickCell(w->view(), 2, 3);
        const QString path = folder.filePath(c.name);
        AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog->nameFilters().size(), 2);
            EXPECT_EQ(dialog->selectedNameFilter(), dialog->nameFilters().at(0));
            SaveAs(dialog, c.pair, path);
        });
        Action(*w, "mnuSave")->trigger();
        EXPECT_EQ(Bytes(path).left(c.magic.size()), c.magic);
        QByteArray format;
        const QImage image = ReadByContent(path, format);
        EXPECT_EQ(format.toStdString(), c.format);
        // Fatal, since the pixel checks below need a readable image of at least this size; a
        // failed read gives a null image.
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(image.pixelColor(2, 3), QColor(0, 0, 0));
        // The undrawn corner (0,0) tells the formats apart: the icon keeps it transparent through
        // its mask, while the bitmap has it filled with the BmpBackColor setting.
        if (format == "ico")
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the transparent colour is the mask";
        else
            EXPECT_EQ(image.pixelColor(0, 0), ToQColor(w->editor().settings.BmpBackColor));
        EXPECT_EQ(w->editor().document.FileName, path.toStdString());
        EXPECT_FALSE(w->editor().document.Modified);
        // The panel shows the bare file name, while the document keeps the full path.
        EXPECT_EQ(w->findChild<QLabel*>("Panel4")->text(), c.name);

        AnswerNext<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        Action(*w, "mnuSave")->trigger();
        EXPECT_EQ(w->editor().document.FileName, path.toStdString()) << "a cancel changes nothing";
    }
}

// Root may write any file: this case runs again as an ordinary user (tests/CMakeLists.txt).
// Without a file of the document's to start from, the dialogs start in the home folder, then in
// the folder last chosen in one; never in the folder the program was started in.
TEST(FileWindow, TheDialogsStartAtHomeThenWhereTheLastChoiceWas) {
    TestWindow w;
    QTemporaryDir folder;
    const QString picture = folder.filePath("rotta.bmp");
    // The file must exist to be chosen but fail to load: the last folder is then remembered while
    // the document still has no name that could set the starting folder instead.
    QFile broken(picture);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM not a bitmap");
    // Closing flushes the bytes to disk before the program opens the file by its path.
    broken.close();

    QString started;
    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
        started = dialog->directory().absolutePath();
        dialog->reject();
    });
    std::string name;
    // Called directly, not through the menu; the dialog opens and is rejected inside this call, so
    // `started` is set when it returns.
    CaricaIcona(w->editor().file(), name);
    EXPECT_EQ(started, QDir::homePath());

    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(folder.path());
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText("rotta.bmp");
        static_cast<QDialog*>(dialog)->accept();
    });
    // Registered beside the file dialog's answer because both windows appear within the single
    // CaricaImmagine call below: first the choice, then the error.
    AnswerNext<QMessageBox>([](QMessageBox* box) { box->accept(); });  // it cannot be read
    name.clear();
    CaricaImmagine(w->editor().file(), name);
    // The chosen path comes back in `name` even though the picture could not be loaded, which
    // proves the dialog really confirmed this folder.
    ASSERT_EQ(name, picture.toStdString());
    ASSERT_EQ(w->editor().document.FileName, "") << "a failed adapt keeps the name";

    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
        started = dialog->directory().absolutePath();
        dialog->reject();
    });
    name.clear();
    CaricaIcona(w->editor().file(), name);
    EXPECT_EQ(started, QDir(folder.path()).absolutePath());
}

TEST(FileWindow, SavingOverAReadOnlyFileFailsAndKeepsIt) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    TestWindow w;
    ASSERT_TRUE(w.activate());
    QTemporaryDir folder;
    test::ClickCell(w->view(), 1, 1);
    const QString first = folder.filePath("prima.ico");
    AnswerNext<QFileDialog>([&](QFileDialog* dialog) { SaveAs(dialog, 1, first); });
    QTest::keyClick(w.window.get(), Qt::Key_S, Qt::ControlModifier);  // no name yet: Save As
    ASSERT_EQ(w->editor().document.FileName, first.toStdString());

    int refusals = 0;
    // Shared by both refused saves. The counter goes to 1 and then 2, so a save that fails without
    // showing its message is noticed too.
    const auto refusal = [&refusals](QMessageBox* box) {
        EXPECT_EQ(box->text(), "Permesso negato.");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->windowTitle(), "Tessaro");
        ++refusals;
        box->button(QMessageBox::Ok)->click();
    };
    // After a refused save the document must still count as unsaved and keep its earlier name, in
    // the document as well as on the panel.
    const auto keptState = [&](const std::string& panel) {
        EXPECT_TRUE(w->editor().document.Modified);
        EXPECT_EQ(w->editor().document.FileName, first.toStdString());
        EXPECT_EQ(w->findChild<QLabel*>("Panel4")->text().toStdString(), panel);
    };
    const auto readOnly = [](const QString& path) {
        return QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    };

    // Save As onto an icon made by another program, read-only in this writable folder: the
    // dialog's replace question is answered Yes, then the save is refused.
    const QString locked = folder.filePath("bloccata.ico");
    ASSERT_TRUE(QFile::copy(TESSARO_SOURCE_DIR "/tests/fixtures/ico/pil-32.ico", locked));
    ASSERT_TRUE(readOnly(locked));
    const QByteArray lockedBytes = Bytes(locked);
    // The first save cleared the modified state; this new stroke sets it again, which keptState
    // relies on.
    test::ClickCell(w->view(), 4, 4);
    // The answers are nested in the order the windows appear: Save As, the replace question, the
    // refusal. The last two are both message boxes, so the refusal's handler is registered only
    // once the question has arrived, and before Yes is clicked, since that click leads to the
    // refusal.
    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
        AnswerNext<QMessageBox>([&](QMessageBox* replace) {
            EXPECT_TRUE(replace->text().contains("bloccata.ico"));
            AnswerNext<QMessageBox>(refusal);
            replace->button(QMessageBox::Yes)->click();
        });
        SaveAs(dialog, 1, locked);
    });
    Action(*w, "mnuSave")->trigger();
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(Bytes(locked) == lockedBytes) << "the old file, byte for byte";
    keptState("prima.ico");

    // "&Salva" onto the current file once it has become read-only.
    ASSERT_TRUE(readOnly(first));
    const QByteArray firstBytes = Bytes(first);
    AnswerNext<QMessageBox>(refusal);
    ASSERT_TRUE(w.activate()) << "again, after the dialogs";
    QTest::keyClick(w.window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(refusals, 2);
    EXPECT_TRUE(Bytes(first) == firstBytes) << "the old file, byte for byte";
    keptState("prima.ico");
    // The two files are prima.ico and bloccata.ico. Hidden entries are listed as well, so a
    // leftover temporary file with a leading dot would raise the count.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no temporary file left";
}

TEST(FileWindow, ClosingWithUnsavedWorkAsksAndCancelKeepsTheWindow) {
    TestWindow w;
    test::ClickCell(w->view(), 0, 0);
    AnswerNext<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), "Vuoi salvare questa icona?");
        EXPECT_EQ(box->windowTitle(), "ATTENZIONE: NON HAI SALVATO IL TUO LAVORO");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        box->button(QMessageBox::Cancel)->click();
    });
    // QWidget::close() returns false when the close event is ignored, which is how Cancel shows
    // here.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->editor().document.Modified);
    EXPECT_FALSE(QFile::exists(w.iniPath())) << "nothing written";

    // No closes the window without saving the icon. The settings file appears at this real close,
    // not at the cancelled one above.
    AnswerNext<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(QFile::exists(w.iniPath()));
}

// Delivers a drop of `paths` on the view.
void Drop(PicContainer* view, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    // A real drag enters a widget before it drops, so the enter event goes first and has to be
    // accepted. sendEvent() runs synchronously, so the local `data` outlives both events.
    QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
}

TEST(FileWindow, ADroppedPictureIsAdaptedAndAnUnsupportedOneRefused) {
    TestWindow w;
    QTemporaryDir folder;
    Image32 picture(Rgb(0, 128, 0));
    picture.setPixel(5, 6, Rgb(255, 0, 0));
    const auto bytes = EncodeBmp24(picture);
    // The upper-case extension checks that the file type is recognised whatever the case of its
    // letters.
    const QString bmp = folder.filePath("verde.BMP");
    QFile file(bmp);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    // Two files dropped at once: the first is adapted. The second path is never created, and it
    // must neither replace the first nor raise an error.
    Drop(w->view(), {bmp, folder.filePath("ignored.ico")});
    EXPECT_EQ(w->editor().document.picReal.pixel(5, 6), Rgb(255, 0, 0));
    EXPECT_EQ(w->editor().document.picReal.pixel(0, 0), Rgb(0, 128, 0));
    EXPECT_EQ(w->editor().document.FileName, bmp.toStdString());
    // Four units right and down lies within cell (0,0), which spans 15 units, and clear of the
    // dots, which sit on the cell borders.
    const int inside = static_cast<int>(4 * w->view()->pixelsPerUnit());  // off the grid dots
    EXPECT_EQ(w->view()->content().pixelColor(inside, inside), QColor(0, 128, 0));

    AnswerNext<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), "Tipo file non supportato");
        EXPECT_EQ(box->windowTitle(), "Tessaro");
        box->button(QMessageBox::Ok)->click();
    });
    // This file does not exist on disk, so the expected message has to come without any content to
    // look at.
    Drop(w->view(), {folder.filePath("x.png")});
    EXPECT_EQ(w->editor().document.FileName, bmp.toStdString());
}

TEST(FileWindow, AnAdaptedGifTakesTheTransparentColourOfTheIniFile) {
    const Colour chosen = Rgb(200, 0, 200);
    TestWindow w("[Option]\r\nTrasparente=13107400\r\n");
    // The ini number holds red in its low byte, then green, then blue: 200 + 0 * 256 + 200 * 65536
    // = 13107400, the same as Rgb(200, 0, 200). Fatal, because the expected picture is built from
    // this colour.
    ASSERT_EQ(w->editor().settings.TransparentColor, chosen) << "read at start";

    // 4 x 4 and enlarged eight times; "-" is the see-through palette entry, which carries green.
    const char* rows[] = {"--RB", "-RRW", "BW-R", "RRR-"};
    const auto colour = [&](char c) {
        switch (c) {
            case 'R':
                return Rgb(255, 0, 0);
            case 'B':
                return Rgb(0, 0, 255);
            case 'W':
                return kWhite;
            default:
                return chosen;
        }
    };
    Image32 expected;
    // Each letter covers 8 x 8 icon pixels, since 32 / 4 = 8. Pixel (17, 9), for example, takes
    // rows[1][2], an R, and so is red; a "-" falls to the default case and takes the ini file's
    // colour, not the green stored in the palette.
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            expected.setPixel(x, y, colour(rows[y / 8][x / 8]));

    const QString gif = TESSARO_SOURCE_DIR "/tests/fixtures/pictures/seethrough.gif";
    Drop(w->view(), {gif});
    EXPECT_EQ(w->editor().document.FileName, gif.toStdString());
    EXPECT_TRUE(test::SameImage(w->editor().document.picReal.image(), expected)) << "document";
    // The view is compared separately, so a document that was updated without its display
    // following would still fail.
    EXPECT_TRUE(test::SameImage(test::ViewCells(w->view()), expected)) << "view";
}

}  // namespace
}  // namespace tessaro
