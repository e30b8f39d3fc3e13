#pragma once

#include "editor/Services.h"

class QWidget;

namespace tessaro {

// The platform services over Qt: QMessageBox, the override cursor, the event loop.
class QtServices : public Services {
  public:
    explicit QtServices(QWidget* owner) : m_owner(owner) {}

    Answer messageBox(const std::string& text, Buttons buttons, const std::string& title) override;
    void setPointer(Pointer pointer) override;
    void pendingEvents() override;

  private:
    QWidget* m_owner;
    bool m_busy = false;
};

}  // namespace tessaro
