#pragma once

#include <functional>

class QMenuBar;

namespace tessaro {

struct Editor;

// The "Immagine" menu `mnimage`: the eight items of `mnflip` (two are separators), each running
// the image operation of its index. As it drops down, every item follows whether the document
// has a committed picture; the function returned does the same at any other time.
std::function<void()> AddImageMenu(QMenuBar* bar, Editor& editor);

}  // namespace tessaro
