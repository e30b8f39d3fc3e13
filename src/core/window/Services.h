#pragma once

#include <functional>
#include <string>

#include "window/FileDialogSpec.h"
#include "window/LoadedPicture.h"

namespace tessaro {

// What the platform does for the editor: questions, dialogs, picture files, the pointer,
// pending events.
class Services {
  public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Pointer { Normal, Busy };

    virtual ~Services() = default;

    // A modal message box; `title` "" means the program's name. Closing the box answers
    // Cancel when it has a Cancel button.
    virtual Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                              const std::string& title) = 0;
    // A modal Open dialog (`open`) or Save As dialog: the chosen path, "" on cancel;
    // `spec.FilterIndex` becomes the filter pair selected at the end.
    virtual std::string fileDialog(FileDialogSpec& spec, bool open) = 0;
    // Reads a picture file for `use`.
    virtual PictureLoad loadPicture(const std::string& path, PictureUse use) = 0;
    // The colour chooser, opening on `initial`, with the 16 custom colours of the grey ramp
    // (entry i is 0xFFFFFF - i * 0x101010): the chosen colour, kNoColour on cancel.
    virtual Colour pickColour(Colour initial) = 0;
    // Hands `address` to the user's browser and returns at once; `done` runs later, once,
    // with false when nothing could open it. It does not run after the services are gone.
    virtual void openUrl(const std::string& address, std::function<void(bool opened)> done) = 0;
    // The screen-wide mouse pointer.
    virtual void setPointer(Pointer pointer) = 0;
    // Lets pending paint events run (user input stays queued).
    virtual void pendingEvents() = 0;
};

// The Open dialog for mode 1, the Save As dialog for any other mode.
inline std::string ShowFileDialog(Services& services, FileDialogSpec& spec, int mode) {
    return services.fileDialog(spec, mode == 1);
}

}  // namespace tessaro
