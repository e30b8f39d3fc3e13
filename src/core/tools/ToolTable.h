#pragma once

#include <array>
#include <string_view>

namespace tessaro {

struct ToolInfo {
    std::string_view tooltip;
    std::string_view cursor;  // cursor name as the program asks for it
};

// Indexed as `CurrentTool`: pencil, line, rectangle, oval, fill, eraser.
inline constexpr std::array<ToolInfo, 6> kToolTable{{
    {"Matita", "Matita"},
    {"Linea", "Linea"},
    {"Quadrato", "Rect"},
    {"Cerchio", "Oval"},
    {"Secchio", "Fill"},
    {"Gomma", "Gomma"},
}};

inline constexpr int kEraser = 5;

}  // namespace tessaro
