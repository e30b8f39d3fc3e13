#pragma once

namespace tessaro {

struct Editor;

// "&Crea una nuova icona": after the guard, a blank unnamed icon with a new history and no
// committed picture; panel 3 reads "Nuova icona", panel 4 keeps its text.
void NewIcon(Editor& editor);

}  // namespace tessaro
