/*
 * Builds the picture-operation menu from the rows of kImageMenu and ties each item to
 * RunImageOperation, leaving the enabling to one closure shared by the menu's aboutToShow signal
 * and the caller.
 */
#include "shell/ImageMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "editor/MenuTables.h"
#include "history/ImageOperations.h"

namespace tessaro {

std::function<void()> AddImageMenu(QMenuBar* bar, EditParts edit) {
    QMenu* menu = bar->addMenu("Immagine");
    menu->setObjectName("mnimage");
    QList<QAction*> actions;
    for (const ImageMenuRow& row : kImageMenu) {
        QAction* action =
            row.caption.empty()
                ? menu->addSeparator()
                : menu->addAction(QString::fromUtf8(row.caption.data(), row.caption.size()));
        action->setObjectName(QString("mnflip%1").arg(row.operation));
        action->setShortcut(QKeySequence::fromString(
            QString::fromUtf8(row.keys.data(), row.keys.size()), QKeySequence::PortableText));
        QObject::connect(action, &QAction::triggered,
                         [edit, operation = row.operation] { RunImageOperation(edit, operation); });
        actions << action;
    }
    // Shortcuts work without the menu dropping down, so the caller must run this when the picture
    // comes or goes, or they keep their old enabled state. The document is held by reference and
    // must outlive the closure.
    auto follow = [&document = edit.document, actions] {
        for (QAction* action : actions)
            action->setEnabled(ImageItemsEnabled(document));
    };
    QObject::connect(menu, &QMenu::aboutToShow, follow);
    return follow;
}

}  // namespace tessaro
