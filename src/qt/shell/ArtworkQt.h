#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string_view>

#include "artwork/Artwork.h"

namespace tessaro {

// The cursor drawn by `art`, its picture at `ratio` device pixels per pixel (0: the
// application's ratio), each art pixel a solid block.
QCursor CursorOf(const CursorArt& art, qreal ratio = 0);

// The named cursor of the palette and the buttons (any case), as CursorOf draws it; the arrow
// for an unknown name.
QCursor CursorNamed(std::string_view name, qreal ratio = 0);

// Square `art` at `ratio` device pixels per pixel (0: the application's ratio), each art pixel
// a solid block of device pixels, no colour blended.
QPixmap ReplicatedPixmap(const QImage& art, qreal ratio = 0);

// A button picture drawn in the standard colours, 24 x 24 pixels, as an icon whose pixmaps are
// drawn at the resolution asked, as solid blocks.
QIcon ButtonIcon(const ToolPicture& picture);

// A toolbar button's picture as an icon, at any resolution.
QIcon ToolbarIcon(const ToolbarPicture& picture);

// The program's 32 x 32 window icon, as WindowIcon() shows it.
QImage WindowIconImage();
// The program's window icon.
QIcon WindowIcon();

// One size of the icon set, `size.size` pixels square: its design's pixels, each a solid
// `size.factor` x `size.factor` square, no colour blended.
QImage IconSetImage(const IconSize& size);

}  // namespace tessaro
