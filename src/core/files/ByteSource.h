#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaro {

// A file's bytes read where they lie, so that a reader takes only the parts it needs.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // The file's length in bytes.
    virtual std::uint64_t size() const = 0;
    // Exactly `out.size()` bytes from `offset` into `out`; false when the file does not hold
    // them all or cannot be read.
    virtual bool read(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

// Bytes already in memory; they must outlive the source.
class MemoryByteSource : public ByteSource {
  public:
    explicit MemoryByteSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    std::uint64_t size() const override { return m_bytes.size(); }
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) override;

  private:
    std::span<const std::uint8_t> m_bytes;
};

// An open file descriptor of `size` bytes, read with pread; the descriptor stays the caller's.
class DescriptorByteSource : public ByteSource {
  public:
    DescriptorByteSource(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    std::uint64_t size() const override { return m_size; }
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) override;

  private:
    int m_fd;
    std::uint64_t m_size;
};

// The bytes of a `ByteSource` in order from an offset, read a buffer at a time, so that a reader
// that goes through a file once holds the buffer and not the file. The source must outlive it.
class ByteStream {
  public:
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    explicit ByteStream(ByteSource& source, std::uint64_t from = 0)
        : m_source(source), m_at(from) {}

    // The next byte, or -1 at the end of the file or where it cannot be read (`failed`).
    int next() {
        if (m_next == m_length && !fill(1)) return -1;
        return m_buffer[m_next++];
    }

    // The next `count` bytes (at most kBufferBytes), left unread; null when the file holds fewer
    // or they cannot be read. The bytes stay valid up to the next call.
    const std::uint8_t* peek(std::size_t count) {
        if (m_length - m_next < count && !fill(count)) return nullptr;
        return m_buffer.data() + m_next;
    }

    // Up to `count` of the next bytes, as many as the buffer holds, and at least one unless the
    // file ends or a read fails; they are consumed, and stay valid up to the next call.
    std::span<const std::uint8_t> take(std::size_t count) {
        if (m_next == m_length && !fill(1)) return {};
        const std::size_t taken = std::min(count, m_length - m_next);
        m_next += taken;
        return {m_buffer.data() + m_next - taken, taken};
    }

    // Passes over `count` bytes; false when the file holds fewer or they cannot be read.
    bool skip(std::uint64_t count);

    // True once a read of the source failed: the bytes after it are missing, not absent.
    bool failed() const { return m_failed; }

  private:
    // Makes at least `count` (<= kBufferBytes) unread bytes lie in the buffer; false when the
    // file holds fewer or a read fails.
    bool fill(std::size_t count);

    ByteSource& m_source;
    std::uint64_t m_at;  // the offset of the byte after the buffer's
    std::array<std::uint8_t, kBufferBytes> m_buffer{};
    std::size_t m_next = 0;
    std::size_t m_length = 0;
    bool m_failed = false;
};

}  // namespace tessaro
