#include <gtest/gtest.h>

#include <QAction>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "files/BmpCodec.h"
#include "qt/Find.h"
#include "qt/Modal.h"
#include "qt/MouseEvents.h"
#include "qt/TestWindow.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

using test::Action;

using test::AnswerNext;
using test::TestWindow;

// Chooses the filter pair `pair` (1-based) and the name `path` in a Save As dialog.
void SaveAs(QFileDialog* dialog, int pair, const QString& path) {
    dialog->selectNameFilter(dialog->nameFilters().at(pair - 1));
    dialog->selectFile(path);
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
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(items)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const auto& item = items[i];
        EXPECT_EQ(actions[i]->objectName(), item.name);
        EXPECT_EQ(actions[i]->isSeparator(), *item.caption == '\0') << item.name;
        if (actions[i]->isSeparator()) continue;
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(actions[i]->shortcut().toString(), item.keys) << item.name;
    }
}

TEST(FileWindow, TheSaveItemsFollowTheCommittedPictureAsTheMenuOpens) {
    TestWindow w;
    auto* menu = w->findChild<QMenu*>("mnuFile");
    emit menu->aboutToShow();
    EXPECT_FALSE(Action(*w, "mnSave")->isEnabled());
    EXPECT_FALSE(Action(*w, "mnuSave")->isEnabled());
    test::ClickCell(w->view(), 1, 1);
    EXPECT_FALSE(Action(*w, "mnSave")->isEnabled()) << "unchanged until the menu opens again";
    emit menu->aboutToShow();
    EXPECT_TRUE(Action(*w, "mnSave")->isEnabled());
    EXPECT_TRUE(Action(*w, "mnuSave")->isEnabled());
}

TEST(FileWindow, SaveAsInTheRealDialogWritesTheChosenFormat) {
    TestWindow w;
    QTemporaryDir folder;
    test::ClickCell(w->view(), 2, 3);
    const QString path = folder.filePath("disegno.ico");
    AnswerNext<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->nameFilters().size(), 2);
        EXPECT_EQ(dialog->selectedNameFilter(), dialog->nameFilters().at(0));
        SaveAs(dialog, 2, path);
    });
    Action(*w, "mnuSave")->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), "BM") << "the bitmap pair decides, whatever the name";
    EXPECT_EQ(w->editor().FileName, path.toStdString());
    EXPECT_FALSE(w->editor().Modified);
    EXPECT_EQ(w->findChild<QLabel*>("Panel4")->text(), "disegno.ico");

    AnswerNext<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    Action(*w, "mnuSave")->trigger();
    EXPECT_EQ(w->editor().FileName, path.toStdString()) << "a cancel changes nothing";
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
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->editor().Modified);
    EXPECT_FALSE(QFile::exists(w.iniPath())) << "nothing written";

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
    const QString bmp = folder.filePath("verde.BMP");
    QFile file(bmp);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    Drop(w->view(), {bmp, folder.filePath("ignored.ico")});
    EXPECT_EQ(w->editor().picReal.pixel(5, 6), Rgb(255, 0, 0));
    EXPECT_EQ(w->editor().picReal.pixel(0, 0), Rgb(0, 128, 0));
    EXPECT_EQ(w->editor().FileName, bmp.toStdString());
    const int inside = static_cast<int>(4 * w->view()->pixelsPerUnit());  // off the grid dots
    EXPECT_EQ(w->view()->content().pixelColor(inside, inside), QColor(0, 128, 0));

    AnswerNext<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), "Tipo file non supportato");
        EXPECT_EQ(box->windowTitle(), "Tessaro");
        box->button(QMessageBox::Ok)->click();
    });
    Drop(w->view(), {folder.filePath("x.png")});
    EXPECT_EQ(w->editor().FileName, bmp.toStdString());
}

}  // namespace
}  // namespace tessaro
