#include "shell/FileMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "editor/NewIcon.h"
#include "files/OpenCommands.h"
#include "files/SaveCommands.h"

namespace tessaro {
namespace {

QAction* Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(keys);
    return action;
}

void Separator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(name);
}

}  // namespace

std::function<void()> AddFileMenu(QMenuBar* bar, FileParts file, std::function<void()> exit) {
    QMenu* menu = bar->addMenu(QString::fromUtf8("&File"));
    menu->setObjectName("mnuFile");
    QObject::connect(
        Item(menu, "mnuOpen", QString::fromUtf8("&Apri un'icona"), Qt::CTRL | Qt::Key_A),
        &QAction::triggered, [file] {
            std::string name;
            CaricaIcona(file, name);
        });
    QObject::connect(Item(menu, "mnuNew", "&Crea una nuova icona", Qt::CTRL | Qt::Key_N),
                     &QAction::triggered, [file] { NewIcon(file); });
    QObject::connect(Item(menu, "mnuExtract", "Adatta &immagine", {}), &QAction::triggered, [file] {
        std::string name;
        CaricaImmagine(file, name);
    });
    Separator(menu, "sep2");
    QAction* save = Item(menu, "mnSave", "&Salva", Qt::CTRL | Qt::Key_S);
    QObject::connect(save, &QAction::triggered, [file] { SaveCommand(file); });
    QAction* saveAs = Item(menu, "mnuSave", "Salva con &nome...", {});
    QObject::connect(saveAs, &QAction::triggered, [file] { SaveAsCommand(file); });
    Separator(menu, "separ");
    QObject::connect(Item(menu, "mnuExit", "&Esci", {}), &QAction::triggered, std::move(exit));
    auto follow = [&document = file.edit.document, save, saveAs] {
        const bool enabled = SaveItemsEnabled(document);
        save->setEnabled(enabled);
        saveAs->setEnabled(enabled);
    };
    QObject::connect(menu, &QMenu::aboutToShow, follow);
    return follow;
}

}  // namespace tessaro
