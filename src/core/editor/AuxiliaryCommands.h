#pragma once

#include "editor/MakerAddress.h"

namespace tessaro {

struct Editor;

// "&Guida": the help message about the filled shapes.
void ShowHelp(Editor& editor);

// "&Lumetra nel web" and a click on panel 5: the maker's web address in the user's browser;
// when nothing could open it, a box says so once the attempt has ended.
void OpenWebLink(Editor& editor);

}  // namespace tessaro
