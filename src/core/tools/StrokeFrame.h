#pragma once

namespace tessaro {

struct Editor;

// The pointer events of the editing view, shared by all tools. Positions in view units;
// `button` is the one MouseButton that went down or up, `buttons` the set held during a move,
// `modifiers` KeyModifier bits.
void ViewPress(Editor& editor, int button, int modifiers, float x, float y);
void ViewMove(Editor& editor, int buttons, int modifiers, float x, float y);
void ViewRelease(Editor& editor, int button, int modifiers, float x, float y);

}  // namespace tessaro
