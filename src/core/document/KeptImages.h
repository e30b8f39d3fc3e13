#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {

// One image of an icon file that the editor does not edit, as the file held it.
struct KeptEntry {
    // The entry's directory record without its offset: width, height, colour count, reserved,
    // planes (2 bytes), bits per pixel (2), bytes of data (4), little-endian as in the file.
    std::array<std::uint8_t, 12> directory{};
    std::vector<std::uint8_t> bytes;  // the entry's data, as many bytes as `directory` says

    bool operator==(const KeptEntry&) const = default;
};

// The other images of the icon file the document was opened from. They belong to the file, not
// to the history: saving as an icon writes them back byte for byte around the edited image.
// `entries` is only ever replaced whole (a load, a new icon), never edited in place, so the
// address of its first element tells a record keeper whether it changed.
struct KeptImages {
    std::vector<KeptEntry> entries;  // in the file's order, no 32 x 32 entry among them
    // The edited 32 x 32 image is written before entries[editedAt]; entries.size() puts it last.
    std::size_t editedAt = 0;
    // The file held images that could not be kept (too many bytes, or data the file does not
    // hold whole); `entries` is then empty. A save over `source` asks first.
    bool incomplete = false;
    std::string source;  // the file they came from, "" for a document that is no opened icon

    bool operator==(const KeptImages&) const = default;
};

}  // namespace tessaro
