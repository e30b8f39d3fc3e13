/*
 * Binds the editor to settings, face and services held by reference, so all three must outlive it.
 */
#include "editor/Editor.h"

namespace tessaro {

Editor::Editor(Settings& s, Face& f, Services& sv)
    : settings(s), face(f), services(sv), document(s.TransparentColor) {}

}  // namespace tessaro
