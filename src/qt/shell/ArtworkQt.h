#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string_view>

#include "artwork/Artwork.h"

namespace tessaro {

// The named cursor (any case); the arrow for an unknown name.
QCursor CursorNamed(std::string_view name);

// A button picture drawn in the standard colours.
QPixmap ButtonPixmap(const ToolPicture& picture);

// Toolbar button `index`, in the toolbar's order.
QPixmap ToolbarPixmap(int index);

// The program's 32 x 32 window icon, as WindowIcon() shows it.
QImage WindowIconImage();
// The program's window icon.
QIcon WindowIcon();

}  // namespace tessaro
