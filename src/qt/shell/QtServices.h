#pragma once

#include "files/Services.h"

class QWidget;

namespace tessaro {

// The platform services over Qt: QMessageBox, QFileDialog, the picture loader, the override
// cursor, the event loop.
class QtServices : public Services {
  public:
    explicit QtServices(QWidget* owner) : m_owner(owner) {}

    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::string fileDialog(FileDialogSpec& spec, bool open) override;
    PictureLoad loadPicture(const std::string& path, PictureUse use) override;
    Colour pickColor(Colour initial) override;
    bool openUrl(const std::string& address) override;
    void setPointer(Pointer pointer) override;
    void pendingEvents() override;

  private:
    // The window that is active now, else the main window: dialogs belong to it.
    QWidget* owner() const;

    QWidget* m_owner;
    bool m_busy = false;
};

}  // namespace tessaro
