#pragma once

#include <QCursor>
#include <QPixmap>
#include <string_view>

namespace tessaro {

// The named cursor (any case); the arrow for an unknown name.
QCursor CursorNamed(std::string_view name);

// The picture of tool button `index` (0..5).
QPixmap ToolPixmap(int index);

}  // namespace tessaro
