#pragma once

#include <QStringList>

class QLabel;

namespace tessaro {

// The room a status panel's text has, in pixels: its contents less the margins and the indent
// QLabel puts on the side the text is aligned to (with a frame and no indent set, half an 'x').
int PanelTextRoom(const QLabel& panel);

// The least width at which `panel` shows each of `texts` whole in its own font, never below
// `designWidth`.
int PanelWidthFor(const QLabel& panel, int designWidth, const QStringList& texts);

}  // namespace tessaro
