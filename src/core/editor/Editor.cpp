#include "editor/Editor.h"

namespace tessaro {

Editor::Editor(Settings& s, Face& f, Services& sv)
    : settings(s), face(f), services(sv), picReal(s.TransparentColor) {
    picReal.onCommittedChange = [this] { face.committedPictureChanged(); };
}

}  // namespace tessaro
