#pragma once

#include <cstdint>
#include <string>

#include "document/Colour.h"
#include "document/Settings.h"
#include "window/Services.h"

namespace tessaro {

struct Editor;

// The settings dialog `frmSetting` without its widgets: the pending undo levels, transparent
// colour and bitmap background colour, which reach the settings record only on "Applica".
//
// The pending undo levels are always a whole number 0..99. A stored `UndoLevels` outside that
// range is clamped into the pending value (the record keeps its own value unless the user
// applies). Text of `Text2` that is not one or two decimal digits (an empty field, a minus sign,
// letters, blanks) is ignored: the pending value stays the last one the text read as.
//
// Picking a transparent colour sets `GridColor` from it at once; SettingsClosed then sets
// `GridColor` from the transparent colour in force, so after "Annulla" the grid colour is the
// one derived from the unchanged transparent colour again.
class SettingsEdit {
  public:
    static constexpr int kMinLevels = 0;
    static constexpr int kMaxLevels = 99;

    // Loads the pending values from `settings`; the colour choosers come from `services`.
    SettingsEdit(Settings& settings, Services& services);

    std::int16_t undoLevels() const { return m_undoLevels; }
    Colour transparent() const { return m_transparent; }
    Colour background() const { return m_background; }
    // `TransparentColor` as it was when the dialog opened.
    Colour oldTransparent() const { return m_oldTransparent; }
    // The pending undo levels as `Text2` shows them: plain decimal.
    std::string undoText() const { return std::to_string(m_undoLevels); }

    // `Text2` now reads `text`. True when it reads as a number 0..99, which then is the pending
    // value; otherwise nothing changes.
    bool setUndoText(const std::string& text);
    // The spin control `VScroll1` moved to `value`, clamped into 0..99.
    void setUndoLevels(int value);

    // `Command3`: the chooser opens on the `TransparentColor` in force (not on an earlier
    // pick); a chosen colour becomes the pending one and `GridColor` follows it. False when the
    // chooser was cancelled, leaving everything as it was.
    bool pickTransparent();
    // `Command4`: the chooser opens on the pending background colour. False on cancel.
    bool pickBackground();

    // "Applica": `UndoLevels`, `TransparentColor`, `BmpBackColor` take the pending values, in
    // this order. The caller then closes the dialog.
    void apply();

  private:
    Settings& m_settings;
    Services& m_services;
    Colour m_oldTransparent;
    std::int16_t m_undoLevels;
    Colour m_transparent;
    Colour m_background;
};

// The main window's steps once the dialog has closed, however it closed; `old` is the
// transparent colour when it opened. Lets pending repaints run, sets `GridColor` from the
// `TransparentColor` in force, shows it in the mask well `picMask`, gives every pixel of exactly
// `old` the colour in force, keeps the eraser painting the transparent colour, and repaints the
// view. Adds no history entry, leaves `Modified` and the document's background colour as they
// were.
void SettingsClosed(Editor& editor, Colour old);

}  // namespace tessaro
