#pragma once

#include <QObject>

#include "window/Services.h"

class QWidget;

namespace tessaro {

// The platform services over Qt: QMessageBox, QFileDialog, the picture loader, the override
// cursor, the event loop, and the desktop's opener `xdg-open` for web addresses.
class QtServices : public Services {
  public:
    explicit QtServices(QWidget* owner) : m_owner(owner) {}
    // Openers still running are ended without calling back.
    ~QtServices() override;
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::string fileDialog(FileDialogSpec& spec, bool open) override;
    PictureLoad loadPicture(const std::string& path, PictureUse use) override;
    Colour pickColour(Colour initial) override;
    // Starts `xdg-open ADDRESS` (found on PATH, the address one argument, no shell) and calls
    // back when it ends: opened when it exits with 0. It may run as long as the browser does.
    void openUrl(const std::string& address, std::function<void(bool opened)> done) override;
    void setPointer(Pointer pointer) override;
    void pendingEvents() override;

  private:
    // The window that is active now, else the main window: dialogs belong to it.
    QWidget* owner() const;

    QWidget* m_owner;
    bool m_busy = false;
    QString m_lastFolder;  // of the last file chosen in a dialog, "" before the first
    QObject m_openers;     // parent of the opener processes still running
};

}  // namespace tessaro
