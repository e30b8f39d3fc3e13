/*
 * Checks the main window's menus against the state they control: titles, item order and check
 * marks, then the effect of triggering items on the editor's options and on the layout. Each test
 * builds its own TestWindow and finds items by object name, so no toggle carries over to another
 * test. Triggering an action stands in for a user's click, and the results are read back from the
 * editor state and from widget geometry.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "editor/WindowLayout.h"
#include "qt/Find.h"
#include "qt/TestWindow.h"
#include "view/PicContainer.h"

namespace tessaro {
namespace {

using test::Action;

using test::TestWindow;

TEST(Menus, TheMenuBarHoldsItsFourMenusAndTheOptionItems) {
    TestWindow w;
    QStringList titles;
    for (QAction* menu : w->menuBar()->actions())
        titles << menu->text();
    // text() keeps the & that marks the Alt letter, so the expected titles carry it too.
    EXPECT_EQ(titles, QStringList({"&File", "&Opzioni", "Immagine", "&?"}));

    auto* options = w->findChild<QMenu*>("mnOpt");
    ASSERT_NE(options, nullptr);
    QStringList names;
    for (QAction* item : options->actions())
        names << item->objectName();
    // Separators are actions as well, so their names must stand in the list at their exact places.
    EXPECT_EQ(names, QStringList(
                         {"mnuGrid", "mntbar", "mnstatus", "sep0", "mnugriglia", "sep1", "mnSet"}));
    EXPECT_EQ(Action(*w, "mnuGrid")->shortcut().toString(), "Ctrl+G");
    EXPECT_TRUE(Action(*w, "mnuGrid")->isChecked());
    EXPECT_FALSE(Action(*w, "mntbar")->isChecked());
    EXPECT_TRUE(Action(*w, "mnstatus")->isChecked());
    EXPECT_EQ(Action(*w, "mnugriglia")->text(), "&Stampa una griglia vuota di 32 x 32 quadretti");
    EXPECT_EQ(Action(*w, "mnSet")->text(), "Setting...");

    auto* help = w->findChild<QMenu*>("mn_help");
    ASSERT_NE(help, nullptr);
    names.clear();
    for (QAction* item : help->actions())
        names << item->objectName();
    EXPECT_EQ(names, QStringList({"mnhelp", "sep3", "mnGo"}));
    EXPECT_EQ(Action(*w, "mnhelp")->text(), "&Guida");
    EXPECT_EQ(Action(*w, "mnGo")->text(), "&Lumetra nel web");
}

TEST(Menus, TheGridItemFollowsTheOptionAndEachToggle) {
    TestWindow w;
    QAction* grid = Action(*w, "mnuGrid");
    grid->trigger();
    EXPECT_FALSE(w->editor().viewState.ShowGrid);
    EXPECT_FALSE(grid->isChecked());
    grid->trigger();
    EXPECT_TRUE(w->editor().viewState.ShowGrid);
    EXPECT_TRUE(grid->isChecked());

    // Started with the grid hidden in the options.
    TestWindow hidden;
    // The first window goes before the options file is written; its successor is built on the same
    // two folders.
    hidden.window.reset();
    QFile ini(hidden.iniPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Option]\nGriglia=0\n");
    // Closing flushes the buffered text, so the new window can read it.
    ini.close();
    hidden.window =
        std::make_unique<Form1>(StartupPaths{hidden.program.path(), hidden.user.path(), {}});
    hidden->load();
    EXPECT_FALSE(Action(*hidden, "mnuGrid")->isChecked());
}

TEST(Menus, TheBarsToggleAndTheViewFollows) {
    TestWindow w;
    QToolBar* toolbar = w->toolbar();
    EXPECT_EQ(toolbar->objectName(), "Toolbar");
    EXPECT_FALSE(toolbar->isVisible());
    const auto buttons = toolbar->actions();
    // Must stop the test on a mismatch: the loop below indexes nine buttons.
    ASSERT_EQ(buttons.size(), 9);
    const char* tags[] = {"apri", "salva", "gira", "alto", "basso", "sx", "dx", "vert", "oriz"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(buttons[i]->property("tag").toString(), tags[i]);
        EXPECT_TRUE(buttons[i]->text().isEmpty());
        EXPECT_TRUE(buttons[i]->toolTip().isEmpty());
    }

    w->resize(700, 500);
    // The baseline for both halves of the test: toolbar hidden, status bar shown.
    const QRect before = w->view()->geometry();
    Action(*w, "mntbar")->trigger();
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(Action(*w, "mntbar")->isChecked());
    EXPECT_EQ(toolbar->height(), 28);
    const QRect withToolbar = w->view()->geometry();
    EXPECT_EQ(withToolbar.top(), 10) << "10 below the toolbar, inside the body";
    EXPECT_EQ(withToolbar.height(), before.height() - 28);
    // mapTo counts from the window's top, menu bar included; without the menu bar that leaves 28 +
    // 10 = 38.
    EXPECT_EQ(w->view()->mapTo(w.window.get(), QPoint()).y() - w->menuBar()->height(), 38)
        << "10 + the toolbar in the client area";
    Action(*w, "mntbar")->trigger();
    EXPECT_EQ(w->view()->geometry(), before);

    // Taken before hiding, as the view must grow by exactly this height.
    const int barHeight = w->statusBar()->height();
    Action(*w, "mnstatus")->trigger();
    EXPECT_FALSE(w->statusBar()->isVisible());
    EXPECT_FALSE(Action(*w, "mnstatus")->isChecked());
    EXPECT_EQ(w->view()->height(), before.height() + barHeight);
    QWidget* panel = w->findChild<QWidget*>("PicTool");
    // The point (0, height) lies just past the panel's last row, so it equals the window's height
    // when no gap is left.
    EXPECT_EQ(panel->mapTo(w.window.get(), QPoint(0, panel->height())).y(), w->height())
        << "the tool panel reaches the bottom edge";
}

}  // namespace
}  // namespace tessaro
