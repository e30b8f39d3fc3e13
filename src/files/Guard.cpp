#include "files/Guard.h"

namespace tessaro {

// Saving does not exist yet, so there is nothing the question could offer to keep.
bool ConfirmDiscard(Editor&) {
    return true;
}

}  // namespace tessaro
