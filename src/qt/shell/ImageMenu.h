#pragma once

#include <functional>

#include "history/History.h"

class QMenuBar;

namespace tessaro {

// The "Immagine" menu `mnimage`: the eight items of `mnflip` (two are separators), each running
// the image operation of its index. As it drops down, every item follows whether the document
// has a committed picture; the function returned does the same at any other time.
std::function<void()> AddImageMenu(QMenuBar* bar, EditParts edit);

}  // namespace tessaro
