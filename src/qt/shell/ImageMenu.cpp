#include "shell/ImageMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "history/ImageOperations.h"

namespace tessaro {

std::function<void()> AddImageMenu(QMenuBar* bar, EditParts edit) {
    QMenu* menu = bar->addMenu("Immagine");
    menu->setObjectName("mnimage");
    const struct {
        const char* caption;  // nullptr: a separator
        QKeySequence keys;
    } items[] = {
        {"Flip orizzontale", Qt::CTRL | Qt::Key_O},
        {"Flip verticale", Qt::CTRL | Qt::Key_V},
        {"Ruota destra", Qt::CTRL | Qt::Key_R},
        {"Ruota sinistra", Qt::CTRL | Qt::Key_L},
        {nullptr, {}},
        {"Inverti", Qt::CTRL | Qt::Key_I},
        {nullptr, {}},
        {"Cancella", Qt::Key_Delete},
    };
    QList<QAction*> actions;
    for (int index = 0; index < 8; ++index) {
        QAction* action =
            items[index].caption ? menu->addAction(items[index].caption) : menu->addSeparator();
        action->setObjectName(QString("mnflip%1").arg(index));
        action->setShortcut(items[index].keys);
        QObject::connect(action, &QAction::triggered,
                         [edit, index] { RunImageOperation(edit, index); });
        actions << action;
    }
    auto follow = [&document = edit.document, actions] {
        for (QAction* action : actions)
            action->setEnabled(ImageItemsEnabled(document));
    };
    QObject::connect(menu, &QMenu::aboutToShow, follow);
    return follow;
}

}  // namespace tessaro
