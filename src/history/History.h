#pragma once

namespace tessaro {

struct Editor;

// Records the finished change: commits the document's image as its picture.
void AddUndo(Editor& editor);

}  // namespace tessaro
