#pragma once

#include <string>

namespace tessaro {

// What the platform does for the editor: questions, the pointer, pending events.
class Services {
  public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Pointer { Normal, Busy };

    virtual ~Services() = default;

    // A modal message box; `title` "" means the program's name.
    virtual Answer messageBox(const std::string& text, Buttons buttons,
                              const std::string& title) = 0;
    // The screen-wide mouse pointer.
    virtual void setPointer(Pointer pointer) = 0;
    // Lets pending paint events run (user input stays queued).
    virtual void pendingEvents() = 0;
};

}  // namespace tessaro
