/*
 * Builds the File menu from the rows of kFileMenu, wiring each captioned row to its command or,
 * without one, to `exit`. One closure refreshes the rows marked followsSave; it runs as the menu
 * opens and is handed back to the caller.
 */
#include "shell/FileMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "editor/MenuTables.h"
#include "files/SaveCommands.h"

namespace tessaro {

std::function<void()> AddFileMenu(QMenuBar* bar, FileParts file, std::function<void()> exit) {
    QMenu* menu = bar->addMenu(QString::fromUtf8("&File"));
    menu->setObjectName("mnuFile");
    QList<QAction*> followSave;
    for (const FileMenuRow& row : kFileMenu) {
        QAction* action =
            row.caption.empty()
                ? menu->addSeparator()
                : menu->addAction(QString::fromUtf8(row.caption.data(), row.caption.size()));
        action->setObjectName(row.name);
        if (row.caption.empty()) continue;
        action->setShortcut(QKeySequence::fromString(
            QString::fromUtf8(row.keys.data(), row.keys.size()), QKeySequence::PortableText));
        if (row.command)
            QObject::connect(action, &QAction::triggered,
                             [file, command = row.command] { command(file); });
        else
            QObject::connect(action, &QAction::triggered, exit);
        if (row.followsSave) followSave << action;
    }
    // Holds the document by reference, so the document must outlive the menu and the returned
    // function.
    auto follow = [&document = file.edit.document, followSave] {
        const bool enabled = SaveItemsEnabled(document);
        for (QAction* action : followSave)
            action->setEnabled(enabled);
    };
    QObject::connect(menu, &QMenu::aboutToShow, follow);
    // A disabled action ignores its shortcut, and a key press does not open the menu, so the
    // caller has to run this when the picture changes.
    return follow;
}

}  // namespace tessaro
