/*
 * Carries four options between the settings and an ini object, as decimal text. On reading, each
 * key falls back on its own default, so one bad value leaves the others intact. On writing, the
 * keys are set one by one and a single save then stores them.
 */
#include "settings/Options.h"

#include <charconv>
#include <optional>
#include <string>

#include "settings/WRini.h"

namespace tessaro {
namespace {

// `text` as a decimal integer of type T, blanks around it allowed; nullopt otherwise.
template <typename T>
std::optional<T> Number(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // `from_chars` takes a minus sign but no plus, so "+5" needs this to read as 5.
    if (*begin == '+') ++begin;
    T value{};
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Trailing text and overflow both count as no number: "20x", or 40000 for a 16-bit option,
    // gives the default.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

template <typename T>
T Read(WRini& ini, const char* key, T fallback) {
    return Number<T>(ini.LeggiINI(key, std::to_string(fallback))).value_or(fallback);
}

}  // namespace

void ReadOptions(WRini& ini, Settings& settings, bool& showGrid) {
    settings.TransparentColor = Read<Colour>(ini, "Trasparente", Rgb(85, 106, 142));
    SetGridColor(settings, settings.TransparentColor);
    settings.BmpBackColor = Read<Colour>(ini, "SfondoBMP", Rgb(192, 192, 192));
    // Any nonzero number shows the grid, so the "-1" written below reads back as true.
    showGrid = Read<long long>(ini, "Griglia", 1) != 0;
    settings.UndoLevels = Read<std::int16_t>(ini, "LivelliUndo", 20);
}

void WriteOptions(WRini& ini, const Settings& settings, bool showGrid) {
    ini.ScriviINI("Trasparente", std::to_string(settings.TransparentColor));
    ini.ScriviINI("SfondoBMP", std::to_string(settings.BmpBackColor));
    ini.ScriviINI("Griglia", showGrid ? "-1" : "0");
    ini.ScriviINI("LivelliUndo", std::to_string(settings.UndoLevels));
    ini.save();
}

}  // namespace tessaro
