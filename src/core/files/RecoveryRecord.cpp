/*
 * Turns a document and its history into the bytes of a recovery record and back. A record is a
 * checked header followed by frames, each closed by its own CRC, that tell the history's changes
 * in order and the document's state after them. Decoding checks the header and runs Replay over
 * the frames twice, first to find the last state frame that can be reached without a fault, then
 * to rebuild the work up to it. The fields must be written in the order in which Replay and
 * ReadKept() read them.
 */
#include "files/RecoveryRecord.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "files/LittleEndian.h"

namespace tessaro {
namespace {

using Bytes = std::vector<std::uint8_t>;
using View = std::span<const std::uint8_t>;

constexpr std::array<std::uint8_t, 8> kMagic = {'T', 'E', 'S', 'S', 'A', 'R', 'E', 'C'};
constexpr std::size_t kMaxMachineId = 255;
constexpr std::size_t kFrameHead = 5;  // type, payload length
constexpr std::size_t kFrameTail = 4;  // CRC-32
// No frame of ours comes near this: the kept images are at most 16 MB.
constexpr std::uint32_t kMaxPayload = 64u * 1024 * 1024;
constexpr std::size_t kImageBytes = 4 * kIconPixels;
constexpr std::size_t kMaskBytes = kIconPixels / 8;

// These numbers stand in the records on disk, so changing one makes existing records read wrongly.
enum Frame : std::uint8_t {
    kCleared = 1,
    kPushed = 2,
    kUndone = 3,
    kRedone = 4,
    kKept = 5,
    kState = 6
};

// Two of these spare pixels: the committed picture is left out when it is the top of the undo
// list, the image when it equals the committed one. A new bit must also be let through by the mask
// test in Replay::state().
enum StateFlag : std::uint8_t {
    kHasCommitted = 1,
    kCommittedIsUndoTop = 2,
    kImageIsCommitted = 4,
    kModified = 8,
};

// Entry n is what eight bitwise CRC steps make of byte value n, so Crc32() needs one lookup a
// byte. The table is made at the first call and kept.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutString(Bytes& out, const std::string& text) {
    Put32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void PutImage(Bytes& out, const Image32& image) {
    for (const Colour c : image.pixels())
        Put32(out, static_cast<std::uint32_t>(c));
}

// An empty mask costs one byte, the 0 flag. Otherwise the bits follow, lowest first: pixel 10 is
// bit 2 of the second mask byte.
void PutPicture(Bytes& out, const Picture& picture) {
    PutImage(out, picture.image);
    out.push_back(picture.mask.any() ? 1 : 0);
    if (!picture.mask.any()) return;
    for (std::size_t byte = 0; byte < kMaskBytes; ++byte) {
        std::uint8_t bits = 0;
        for (std::size_t bit = 0; bit < 8; ++bit)
            if (picture.mask.test(byte * 8 + bit)) bits |= static_cast<std::uint8_t>(1u << bit);
        out.push_back(bits);
    }
}

// Appends the frame whose payload starts at `payloadAt` in `out` (its type and a placeholder
// length before it): the length is filled in and the CRC follows.
void CloseFrame(Bytes& out, std::size_t frameAt) {
    // `frameAt` is where the type byte stands. The length is stored low byte first, so 300 becomes
    // 2C 01 00 00.
    const auto length = static_cast<std::uint32_t>(out.size() - frameAt - kFrameHead);
    for (int i = 0; i < 4; ++i)
        out[frameAt + 1 + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(length >> (8 * i));
    // Taken after the length is filled in, since the CRC covers type and length as well as the
    // payload; a damaged length is thus caught too.
    Put32(out, Crc32(View(out).subspan(frameAt)));
}

// Returns an offset and not a pointer, as the vector may move its bytes while the payload grows.
std::size_t OpenFrame(Bytes& out, Frame type) {
    const std::size_t at = out.size();
    out.push_back(type);
    Put32(out, 0);
    return at;
}

// Takes 9 bytes: the type, a length of 0 and the CRC.
void EmptyFrame(Bytes& out, Frame type) {
    CloseFrame(out, OpenFrame(out, type));
}

// Reads a payload front to back; any read past its end fails the reader for good.
class Reader {
  public:
    explicit Reader(View bytes) : m_bytes(bytes) {}
    // After a failure the reads give 0 or nothing, so a caller can read several fields and ask
    // once, as long as it asks before relying on them.
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_bytes.size(); }
    std::uint8_t u8() { return has(1) ? m_bytes[m_at++] : 0; }
    std::uint32_t u32() {
        if (!has(4)) return 0;
        const std::uint32_t v = Get32(m_bytes, m_at);
        m_at += 4;
        return v;
    }
    View take(std::size_t n) {
        if (!has(n)) return {};
        const View v = m_bytes.subspan(m_at, n);
        m_at += n;
        return v;
    }
    std::string string() {
        // The length comes from the record, but take() checks it against the bytes left, so an
        // absurd one fails before any memory is asked for.
        const View v = take(u32());
        return std::string(v.begin(), v.end());
    }
    Image32 image() {
        Image32 image;
        const View v = take(kImageBytes);
        if (!m_ok) return image;
        for (int i = 0; i < kIconPixels; ++i) {
            const auto c = static_cast<Colour>(Get32(v, 4 * static_cast<std::size_t>(i)));
            image.setPixel(i % kIconSize, i / kIconSize, c);
        }
        return image;
    }
    Picture picture() {
        Picture picture{image(), {}};
        const std::uint8_t masked = u8();
        if (masked > 1) m_ok = false;
        if (masked != 1) return picture;
        const View bits = take(kMaskBytes);
        // Testing m_ok in the loop keeps a cut mask, for which take() gave an empty view, from
        // being indexed.
        for (std::size_t i = 0; m_ok && i < kIconPixels; ++i)
            picture.mask.set(i, (bits[i / 8] >> (i % 8)) & 1);
        return picture;
    }
    void fail() { m_ok = false; }

  private:
    bool has(std::size_t n) {
        // Compared by subtraction because m_at + n could overflow; m_at stays within the size, so
        // the difference does not wrap.
        if (m_ok && m_bytes.size() - m_at >= n) return true;
        m_ok = false;
        return false;
    }
    View m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// Fills `kept` as it goes, so after false its content is not to be used.
bool ReadKept(Reader& in, KeptImages& kept) {
    kept.source = in.string();
    const std::uint8_t incomplete = in.u8();
    kept.incomplete = incomplete == 1;
    kept.editedAt = in.u32();
    const std::uint32_t count = in.u32();
    // The position may equal the count but not pass it: with 3 entries, 3 is accepted and 4
    // refused.
    if (!in.ok() || incomplete > 1 || count > 0xFFFF || kept.editedAt > count) return false;
    kept.entries.clear();
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        KeptEntry entry;
        const View record = in.take(entry.directory.size());
        if (!in.ok()) return false;
        std::copy(record.begin(), record.end(), entry.directory.begin());
        const View data = in.take(in.u32());
        // The length of an image is held twice, before its bytes and at offset 8 of its directory
        // entry, and the two must agree.
        if (!in.ok() || data.size() != Get32(record, 8)) return false;
        entry.bytes.assign(data.begin(), data.end());
        kept.entries.push_back(std::move(entry));
    }
    // Bytes left over make the frame invalid, and so do entries in a set marked incomplete.
    return in.ok() && in.atEnd() && (!kept.incomplete || kept.entries.empty());
}

// Replays frames. Counting only the lists' lengths, it tells where the last change that can be
// replayed whole ends; applying, it rebuilds the work up to there.
class Replay {
  public:
    // Both modes make the same checks in the same order, so the frames accepted while counting are
    // accepted again while applying.
    explicit Replay(bool apply) : m_apply(apply) {}

    // False when the frame cannot be replayed on what came before it.
    bool frame(std::uint8_t type, View payload) {
        Reader in(payload);
        switch (type) {
            case kCleared:
                m_undo = m_redo = 0;
                if (m_apply) m_work.undo.clear(), m_work.redo.clear();
                return in.atEnd();
            case kPushed: {
                const std::uint8_t dropped = in.u8();
                Picture picture = in.picture();
                if (!in.ok() || !in.atEnd() || dropped > 1 || (dropped && m_undo == 0))
                    return false;
                // A push that dropped the oldest level leaves the length as it was: 5 levels stay
                // 5. That is also why a drop from an empty list is refused above.
                m_undo += 1 - dropped;
                m_redo = 0;
                if (m_apply) {
                    if (dropped) m_work.undo.erase(m_work.undo.begin());
                    m_work.undo.push_back(std::move(picture));
                    m_work.redo.clear();
                }
                return true;
            }
            case kUndone:
            case kRedone: {
                const bool undo = type == kUndone;
                // Undo and redo are one move in opposite directions: the last picture of one list
                // becomes the last of the other. The count test keeps back() and pop_back() off an
                // empty list.
                std::size_t& from = undo ? m_undo : m_redo;
                std::size_t& to = undo ? m_redo : m_undo;
                if (!in.atEnd() || from == 0) return false;
                --from;
                ++to;
                if (m_apply) {
                    auto& source = undo ? m_work.undo : m_work.redo;
                    auto& target = undo ? m_work.redo : m_work.undo;
                    target.push_back(std::move(source.back()));
                    source.pop_back();
                }
                return true;
            }
            case kKept: {
                if (!m_apply) {
                    KeptImages kept;
                    return ReadKept(in, kept);
                }
                // Replaces the kept images of an earlier frame as a whole, since ReadKept() clears
                // the entries first.
                return ReadKept(in, m_work.kept);
            }
            case kState:
                return state(in);
            default:
                return false;
        }
    }
    RecordedWork& work() { return m_work; }

  private:
    bool state(Reader& in) {
        const std::uint8_t flags = in.u8();
        const Colour background = static_cast<Colour>(in.u32());
        const Colour transparent = static_cast<Colour>(in.u32());
        std::string name = in.string();
        // An unknown flag could mean fields this reader would misplace, so the frame is refused.
        if (!in.ok() || (flags & ~0x0F) != 0) return false;
        const bool has = flags & kHasCommitted;
        const bool top = flags & kCommittedIsUndoTop;
        const bool same = flags & kImageIsCommitted;
        // The flags must fit each other and the lists replayed so far. Without this test, back()
        // below could meet an empty undo list, and the image could be taken from a committed
        // picture that is not there.
        if ((top && (!has || m_undo == 0)) || (same && !has)) return false;
        std::optional<Picture> committed;
        if (has && !top) committed = in.picture();
        Image32 image;
        if (!same) image = in.image();
        if (!in.ok() || !in.atEnd()) return false;
        if (!m_apply) return true;
        if (top) committed = m_work.undo.back();
        // Stored before the image, which is read from it when the two are the same.
        m_work.committed = std::move(committed);
        m_work.image = same ? m_work.committed->image : image;
        m_work.background = background;
        m_work.transparent = transparent;
        m_work.fileName = std::move(name);
        m_work.modified = flags & kModified;
        return true;
    }

    bool m_apply;
    std::size_t m_undo = 0;
    std::size_t m_redo = 0;
    RecordedWork m_work;
};

// Where the frames start after a sound header, 0 when the header is not a record of ours.
std::size_t HeaderEnd(View record, std::string& machineId) {
    // With an id of 36 bytes the CRC stands at 14 + 36 = 50 and the frames start at 54. A sound
    // header takes at least 18 bytes, so a result of 0 cannot be mistaken for an end.
    const std::size_t fixed = kMagic.size() + 4 + 2;
    if (record.size() < fixed || !std::equal(kMagic.begin(), kMagic.end(), record.begin()))
        return 0;
    if (Get32(record, kMagic.size()) != kRecordVersion) return 0;
    const std::size_t idLength = Get16(record, kMagic.size() + 4);
    if (idLength > kMaxMachineId || record.size() < fixed + idLength + 4) return 0;
    const std::size_t crcAt = fixed + idLength;
    if (Get32(record, crcAt) != Crc32(record.first(crcAt))) return 0;
    machineId.assign(record.begin() + fixed, record.begin() + crcAt);
    return crcAt + 4;
}

// Runs `replay` over the frames from `at`; the end of the last state frame replayed, or 0 when
// none was.
std::size_t ReplayFrames(View record, std::size_t at, Replay& replay, std::size_t end) {
    std::size_t good = 0;
    // `at` does not pass `end`, so the unsigned difference holds; fewer than 9 bytes cannot be a
    // frame.
    while (end - at >= kFrameHead + kFrameTail) {
        const std::uint8_t type = record[at];
        const std::uint32_t length = Get32(record, at + 1);
        // The length is compared with the room left before it is used, so the CRC is looked up
        // inside the record.
        if (length > kMaxPayload || end - at - kFrameHead - kFrameTail < length) break;
        const std::size_t crcAt = at + kFrameHead + length;
        if (Get32(record, crcAt) != Crc32(record.subspan(at, kFrameHead + length))) break;
        // A bad frame ends the replay and is not skipped: the changes after it build on lists it
        // would have altered.
        if (!replay.frame(type, record.subspan(at + kFrameHead, length))) break;
        at = crcAt + kFrameTail;
        // Changes count once a state frame follows them. For push, state, push and a cut frame,
        // the result is the end of that state, and the second push is left out.
        if (type == kState) good = at;
    }
    return good;
}

}  // namespace

// Inverts at both ends, so passing the CRC of a first part as `crc` goes on from it as if the
// parts were one. Starting from 0 gives the usual CRC-32.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (const std::uint8_t b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// A longer id is cut to 255 bytes, the most HeaderEnd() accepts. The CRC covers all the bytes
// before it.
std::vector<std::uint8_t> RecordHeader(const std::string& machineId) {
    const std::string id = machineId.substr(0, kMaxMachineId);
    Bytes out(kMagic.begin(), kMagic.end());
    Put32(out, kRecordVersion);
    Put16(out, static_cast<unsigned>(id.size()));
    out.insert(out.end(), id.begin(), id.end());
    Put32(out, Crc32(out));
    return out;
}

void AppendCleared(std::vector<std::uint8_t>& out) {
    EmptyFrame(out, kCleared);
}

void AppendPushed(std::vector<std::uint8_t>& out, const Picture& picture, bool droppedOldest) {
    const std::size_t at = OpenFrame(out, kPushed);
    out.push_back(droppedOldest ? 1 : 0);
    PutPicture(out, picture);
    CloseFrame(out, at);
}

void AppendUndone(std::vector<std::uint8_t>& out) {
    EmptyFrame(out, kUndone);
}

void AppendRedone(std::vector<std::uint8_t>& out) {
    EmptyFrame(out, kRedone);
}

void AppendKept(std::vector<std::uint8_t>& out, const KeptImages& kept) {
    const std::size_t at = OpenFrame(out, kKept);
    PutString(out, kept.source);
    out.push_back(kept.incomplete ? 1 : 0);
    Put32(out, static_cast<std::uint32_t>(kept.editedAt));
    Put32(out, static_cast<std::uint32_t>(kept.entries.size()));
    for (const KeptEntry& e : kept.entries) {
        out.insert(out.end(), e.directory.begin(), e.directory.end());
        Put32(out, static_cast<std::uint32_t>(e.bytes.size()));
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    CloseFrame(out, at);
}

void AppendState(std::vector<std::uint8_t>& out, const Document& document, const History& history,
                 Colour transparent) {
    const IconDocument& picReal = document.picReal;
    const std::optional<Picture>& committed = picReal.committed();
    std::uint8_t flags = document.Modified ? kModified : 0;
    if (committed) {
        flags |= kHasCommitted;
        // Compared by value against the list as it is now, so the frames written before this one
        // must already lead to that same undo list.
        if (!history.UndoList.empty() && history.UndoList.back() == *committed)
            flags |= kCommittedIsUndoTop;
        if (picReal.image() == committed->image) flags |= kImageIsCommitted;
    }
    const std::size_t at = OpenFrame(out, kState);
    out.push_back(flags);
    Put32(out, static_cast<std::uint32_t>(picReal.background()));
    Put32(out, static_cast<std::uint32_t>(transparent));
    PutString(out, document.FileName);
    // The conditions mirror those in Replay::state(): what is left out here is taken there from
    // the undo list or the committed picture.
    if ((flags & kHasCommitted) && !(flags & kCommittedIsUndoTop)) PutPicture(out, *committed);
    if (!(flags & kImageIsCommitted)) PutImage(out, picReal.image());
    CloseFrame(out, at);
}

std::vector<std::uint8_t> EncodeRecord(const Document& document, const History& history,
                                       Colour transparent, const std::string& machineId) {
    Bytes out = RecordHeader(machineId);
    AppendKept(out, document.keptImages);
    AppendCleared(out);
    for (const Picture& p : history.UndoList)
        AppendPushed(out, p, false);
    // The redo list is rebuilt by pushing it backwards and undoing as often. With undo A, B and
    // redo C, D, the pushes are A, B, D, C; two undos move C and then D over, which gives redo C,
    // D again. The pushes must all come first, as a push empties the redo list.
    for (auto p = history.RedoList.rbegin(); p != history.RedoList.rend(); ++p)
        AppendPushed(out, *p, false);
    for (std::size_t i = 0; i < history.RedoList.size(); ++i)
        AppendUndone(out);
    AppendState(out, document, history, transparent);
    return out;
}

// Both picReal and PicW get the recorded image. The undo and redo lists and the transparent colour
// of `work` are not applied here.
void PutInto(const RecordedWork& work, Document& document) {
    document.picReal.setBackground(work.background);
    document.picReal.setCommitted(work.committed);
    document.picReal.image() = work.image;
    document.PicW = work.image;
    document.FileName = work.fileName;
    document.Modified = work.modified;
    document.keptImages = work.kept;
}

RecordReading DecodeRecord(std::span<const std::uint8_t> record, const std::string& machineId) {
    RecordReading reading;
    std::string recordedId;
    const std::size_t start = HeaderEnd(record, recordedId);
    if (start == 0) return reading;
    // Cut as RecordHeader() cuts it, or an id over 255 bytes would not match its own record.
    if (recordedId != machineId.substr(0, kMaxMachineId)) {
        reading.outcome = RecordReading::Outcome::OtherMachine;
        return reading;
    }
    // One pass would not do: while applying, it cannot be known whether a state frame still
    // follows, and changes after the last one would end up in the lists.
    Replay counting(false);
    const std::size_t good = ReplayFrames(record, start, counting, record.size());
    // A sound header with no state frame that can be reached gives no work, whatever changes it
    // holds.
    if (good == 0) return reading;
    Replay applying(true);
    ReplayFrames(record, start, applying, good);
    reading.outcome = RecordReading::Outcome::Work;
    reading.work = std::move(applying.work());
    return reading;
}

// Reads the header alone, so it also answers for a record whose frames are damaged.
std::optional<std::string> RecordMachine(std::span<const std::uint8_t> record) {
    std::string id;
    if (HeaderEnd(record, id) == 0) return std::nullopt;
    return id;
}

}  // namespace tessaro
