/*
 * Keeps the settings dialog's choices in pending members until apply copies them into the record,
 * then brings the editor into line with that record. The pickers change their member only when a
 * colour was chosen; pickTransparent also changes the record's grid colour straight away.
 * SettingsClosed reads the record alone, so it needs no word on whether the choices were applied.
 */
#include "editor/SettingsEdit.h"

#include <algorithm>

#include "editor/Editor.h"
#include "tools/ToolTable.h"

namespace tessaro {
namespace {

std::int16_t ClampLevels(int value) {
    // Clamping before the cast keeps a large int from wrapping in 16 bits: 70000 gives 99, and -5
    // gives 0.
    return static_cast<std::int16_t>(
        std::clamp(value, SettingsEdit::kMinLevels, SettingsEdit::kMaxLevels));
}

}  // namespace

SettingsEdit::SettingsEdit(Settings& settings, Services& services)
    : m_settings(settings),
      m_services(services),
      m_oldTransparent(settings.TransparentColor),
      m_undoLevels(ClampLevels(settings.UndoLevels)),
      m_transparent(settings.TransparentColor),
      m_background(settings.BmpBackColor) {}

bool SettingsEdit::setUndoText(const std::string& text) {
    // Two characters at most hold the value to 99, so the digits need no clamp afterwards.
    if (text.empty() || text.size() > 2) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        // For "75" the value goes from 7 to 7 * 10 + 5 = 75. The member is set only after the
        // loop, so "7x" leaves it alone.
        value = value * 10 + (c - '0');
    }
    m_undoLevels = static_cast<std::int16_t>(value);
    return true;
}

void SettingsEdit::setUndoLevels(int value) {
    m_undoLevels = ClampLevels(value);
}

bool SettingsEdit::pickTransparent() {
    const Colour chosen = m_services.pickColour(m_settings.TransparentColor);
    if (chosen == kNoColour) return false;
    m_transparent = chosen;
    SetGridColor(m_settings, m_transparent);
    return true;
}

bool SettingsEdit::pickBackground() {
    const Colour chosen = m_services.pickColour(m_background);
    if (chosen == kNoColour) return false;
    m_background = chosen;
    return true;
}

void SettingsEdit::apply() {
    Settings& settings = m_settings;
    settings.UndoLevels = m_undoLevels;
    settings.TransparentColor = m_transparent;
    settings.BmpBackColor = m_background;
}

void SettingsClosed(Editor& editor, Colour old) {
    editor.services.pendingEvents();
    const Colour now = editor.settings.TransparentColor;
    SetGridColor(editor.settings, now);
    editor.face.showWell(Well::Mask, now);
    // The committed picture and the background too: the flips paint from the one and Cancella
    // clears to the other, and neither may bring the old colour back as an opaque one. The
    // history keeps what it recorded.
    editor.document.picReal.recolour(old, now);
    if (ToolAt(editor.paint.CurrentTool).paintsTransparent && now != old) {
        // Copied before the colour changes, because ShowOverlays takes both the former and the new
        // overlays.
        const Overlays before = editor.paint.overlays;
        editor.paint.colours.paintOnly(now);
        editor.paint.overlays.Sh.colour = now;
        ShowOverlays(editor.face.viewSink(), before, editor.paint.overlays);
    }
    RefreshView(editor.view());
}

}  // namespace tessaro
