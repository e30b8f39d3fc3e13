/*
 * Turns the tables kOptionsMenu and kHelpMenu into menus whose items act on the view, the bars and
 * the services. AddMenu makes the items and hands each to a callback, which picks the handler by
 * command while the menu is being built. The handlers run later, on clicks, so they carry their
 * own copies or references of what they need.
 */
#include "shell/OptionsMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <span>

#include "editor/AuxiliaryCommands.h"
#include "editor/MenuTables.h"
#include "tools/ViewCommands.h"

namespace tessaro {
namespace {

// A menu `name` titled `title` with an item for each row, each handed to `wire` with its
// command to connect (separators too, with WindowCommand::None).
void AddMenu(QMenuBar* bar, const char* title, const char* name,
             std::span<const WindowMenuRow> rows,
             const std::function<void(QAction*, WindowCommand)>& wire) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(name);
    for (const WindowMenuRow& row : rows) {
        QAction* action =
            row.caption.empty()
                ? menu->addSeparator()
                : menu->addAction(QString::fromUtf8(row.caption.data(), row.caption.size()));
        action->setObjectName(row.name);
        if (!row.caption.empty()) {
            action->setShortcut(QKeySequence::fromString(
                QString::fromUtf8(row.keys.data(), row.keys.size()), QKeySequence::PortableText));
            // Set before `wire` runs, since BarToggle checks the item there and a check mark needs
            // a checkable item.
            action->setCheckable(row.checkable);
        }
        wire(action, row.command);
    }
}

// The check item `action` shows and hides the bar `barOf` gives, then lays the window out
// again; it starts checked when `shown`.
void BarToggle(QAction* action, std::function<QWidget*()> barOf, bool shown,
               std::function<void()> relayout) {
    action->setChecked(shown);
    QObject::connect(action, &QAction::triggered, [action, barOf, relayout] {
        // Asked for at the click and not before, so a bar can be made on first use. isHidden below
        // tells the bar's own hidden flag, where isVisible would also be false for a bar inside a
        // hidden window.
        QWidget* bar = barOf();
        bar->setVisible(bar->isHidden());
        // Qt has already flipped the mark by now; this sets it from the bar itself. setChecked
        // doesn't emit triggered, so the handler isn't entered again.
        action->setChecked(!bar->isHidden());
        relayout();
    });
}

}  // namespace

QAction* AddOptionsMenu(QMenuBar* bar, ViewParts view, OptionsMenuTargets targets) {
    QAction* grid = nullptr;
    AddMenu(bar, "&Opzioni", "mnOpt", kOptionsMenu, [&](QAction* action, WindowCommand command) {
        switch (command) {
            case WindowCommand::ToggleGrid:
                grid = action;
                QObject::connect(action, &QAction::triggered, [view, action] {
                    ToggleGrid(view);
                    // The mark follows ShowGrid as ToggleGrid left it, whatever Qt's own flip
                    // gave.
                    action->setChecked(view.viewState.ShowGrid);
                });
                break;
            case WindowCommand::ToggleToolbar:
                BarToggle(action, targets.toolbar, false, targets.relayout);
                break;
            case WindowCommand::ToggleStatusBar:
                BarToggle(
                    action, [statusBar = targets.statusBar] { return statusBar; }, true,
                    targets.relayout);
                break;
            case WindowCommand::PrintGridSheet:
                QObject::connect(action, &QAction::triggered, targets.print);
                break;
            case WindowCommand::Settings:
                QObject::connect(action, &QAction::triggered, targets.settings);
                break;
            default:
                break;
        }
    });
    return grid;
}

void AddHelpMenu(QMenuBar* bar, Services& services, const std::string& webAddress) {
    // `services` is kept by reference and must outlive the menu; `webAddress` is copied into the
    // handler, so the caller's string may go.
    AddMenu(bar, "&?", "mn_help", kHelpMenu, [&](QAction* action, WindowCommand command) {
        if (command == WindowCommand::Help)
            QObject::connect(action, &QAction::triggered, [&services] { ShowHelp(services); });
        else if (command == WindowCommand::WebLink)
            QObject::connect(action, &QAction::triggered,
                             [&services, webAddress] { OpenWebLink(services, webAddress); });
    });
}

}  // namespace tessaro
