#include "shell/OptionsMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "editor/AuxiliaryCommands.h"
#include "tools/ViewCommands.h"

namespace tessaro {
namespace {

QAction* Item(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// A check item that shows and hides the bar `bar` gives, then lays the window out again.
void BarToggle(QMenu* menu, const char* name, const char* caption, std::function<QWidget*()> barOf,
               bool shown, std::function<void()> relayout) {
    QAction* action = Item(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(shown);
    QObject::connect(action, &QAction::triggered, [action, barOf, relayout] {
        QWidget* bar = barOf();
        bar->setVisible(bar->isHidden());
        action->setChecked(!bar->isHidden());
        relayout();
    });
}

}  // namespace

QAction* AddOptionsMenu(QMenuBar* bar, ViewParts view, OptionsMenuTargets targets) {
    QMenu* menu = bar->addMenu("&Opzioni");
    menu->setObjectName("mnOpt");
    QAction* grid = Item(menu, "mnuGrid", "&Griglia");
    grid->setShortcut(Qt::CTRL | Qt::Key_G);
    grid->setCheckable(true);
    QObject::connect(grid, &QAction::triggered, [view, grid] {
        ToggleGrid(view);
        grid->setChecked(view.viewState.ShowGrid);
    });
    BarToggle(menu, "mntbar", "ToolBar", targets.toolbar, false, targets.relayout);
    BarToggle(
        menu, "mnstatus", "StatusBar", [bar = targets.statusBar] { return bar; }, true,
        targets.relayout);
    menu->addSeparator()->setObjectName("sep0");
    QObject::connect(Item(menu, "mnugriglia", "&Stampa una griglia vuota di 32 x 32 quadretti"),
                     &QAction::triggered, targets.print);
    menu->addSeparator()->setObjectName("sep1");
    QObject::connect(Item(menu, "mnSet", "Setting..."), &QAction::triggered, targets.settings);
    return grid;
}

void AddHelpMenu(QMenuBar* bar, Services& services, const std::string& webAddress) {
    QMenu* menu = bar->addMenu("&?");
    menu->setObjectName("mn_help");
    QObject::connect(Item(menu, "mnhelp", "&Guida"), &QAction::triggered,
                     [&services] { ShowHelp(services); });
    menu->addSeparator()->setObjectName("sep3");
    QObject::connect(Item(menu, "mnGo", "&Lumetra nel web"), &QAction::triggered,
                     [&services, webAddress] { OpenWebLink(services, webAddress); });
}

}  // namespace tessaro
