#pragma once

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

}  // namespace tessaro
