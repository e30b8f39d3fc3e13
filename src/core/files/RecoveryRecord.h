#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/Document.h"
#include "history/History.h"

namespace tessaro {

// All that brings an open document back exactly: what a recovery record holds.
struct RecordedWork {
    Image32 image;                     // as shown
    std::optional<Picture> committed;  // none for a document without a picture
    Colour background = 0;
    Colour transparent = 0;  // the transparent colour the drawing was made with
    std::string fileName;    // "" when the document had none
    bool modified = false;
    std::vector<Picture> undo;  // oldest first, as `UndoList`
    std::vector<Picture> redo;  // as `RedoList`: its last entry is the next to redo
    KeptImages kept;

    bool operator==(const RecordedWork&) const = default;
};

// The record's layout: a header (magic "TESSAREC", version, machine id, checksum), then frames
// (type, payload length, payload, CRC-32 of all three), all little-endian. The frames replay
// the history's changes as they happened; a "state" frame closes each change with the document
// as it then stood, and a record reads as the work after its last state frame.
inline constexpr std::uint32_t kRecordVersion = 1;

std::vector<std::uint8_t> RecordHeader(const std::string& machineId);

// Frames, appended to `out`. The state frame refers to the history replayed before it: the
// committed picture and the image are left out where they equal the top of the undo list and
// the committed picture.
void AppendCleared(std::vector<std::uint8_t>& out);
void AppendPushed(std::vector<std::uint8_t>& out, const Picture& picture, bool droppedOldest);
void AppendUndone(std::vector<std::uint8_t>& out);
void AppendRedone(std::vector<std::uint8_t>& out);
void AppendKept(std::vector<std::uint8_t>& out, const KeptImages& kept);
void AppendState(std::vector<std::uint8_t>& out, const Document& document, const History& history,
                 Colour transparent);

// A whole record of the document and its history, as a compaction writes it: header, kept
// images, the history as pushes (the redo entries pushed last, then undone) and one state frame.
std::vector<std::uint8_t> EncodeRecord(const Document& document, const History& history,
                                       Colour transparent, const std::string& machineId);

// A record read back. `work` is the state after the last state frame; reading stops at the end
// of the file or at the first frame that is cut short, fails its checksum or cannot be
// replayed, as a kill or a power cut during a write leaves the end of a record. Refused: a
// header that is not ours or of another version, no complete change, or another machine's
// record (which is left alone rather than removed).
struct RecordReading {
    enum class Outcome { Work, Refused, OtherMachine };
    Outcome outcome = Outcome::Refused;
    RecordedWork work;
};
RecordReading DecodeRecord(std::span<const std::uint8_t> record, const std::string& machineId);

// The machine id a record's sound header names; none when the header is not a record of ours.
std::optional<std::string> RecordMachine(std::span<const std::uint8_t> record);

// The document of `work` as the editor holds it, its `PicW` the image; the history is not set.
void PutInto(const RecordedWork& work, Document& document);

// The CRC-32 of zlib and PNG.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace tessaro
