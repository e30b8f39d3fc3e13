/*
 * Ends an edit by making the working image the committed picture.
 */
#include "history/History.h"

#include "editor/Editor.h"

namespace tessaro {

void AddUndo(Editor& editor) {
    editor.picReal.commit();
}

}  // namespace tessaro
