/*
 * Serves exact byte ranges from memory or a descriptor, and buffers them for reading in order. The
 * stream's unread bytes lie between m_next and m_length, and m_at is the source offset just past
 * them, so fill and skip must keep the three in step.
 */
#include "files/ByteSource.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tessaro {

bool MemoryByteSource::read(std::uint64_t offset, std::span<std::uint8_t> out) {
    // Subtracting instead of adding keeps a huge offset from wrapping: with 10 bytes, offset 8 and
    // 3 wanted, 3 > 2 fails.
    if (offset > m_bytes.size() || out.size() > m_bytes.size() - offset) return false;
    if (!out.empty()) std::memcpy(out.data(), m_bytes.data() + offset, out.size());
    return true;
}

bool DescriptorByteSource::read(std::uint64_t offset, std::span<std::uint8_t> out) {
    if (offset > m_size || out.size() > m_size - offset) return false;
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n =
            ::pread(m_fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ends before m_size; going on would loop forever.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ByteStream::fill(std::size_t count) {
    if (m_failed) return false;
    const std::size_t kept = m_length - m_next;
    if (kept > 0 && m_next > 0) std::memmove(m_buffer.data(), m_buffer.data() + m_next, kept);
    m_next = 0;
    m_length = kept;
    const std::uint64_t left = m_source.size() > m_at ? m_source.size() - m_at : 0;
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(left, m_buffer.size() - kept));
    // The kept bytes stay readable, so a smaller request can still succeed.
    if (kept + wanted < count) return false;  // the file ends first
    if (!m_source.read(m_at, std::span(m_buffer.data() + kept, wanted))) {
        m_failed = true;
        return false;
    }
    m_at += wanted;
    m_length = kept + wanted;
    return true;
}

bool ByteStream::skip(std::uint64_t count) {
    const std::size_t buffered = m_length - m_next;
    if (count <= buffered) {
        m_next += static_cast<std::size_t>(count);
        return true;
    }
    if (m_failed) return false;
    // m_at already lies past the buffered bytes: skipping 25 with 10 buffered moves it by 15.
    count -= buffered;
    m_next = m_length = 0;
    const std::uint64_t left = m_source.size() > m_at ? m_source.size() - m_at : 0;
    if (count > left) {
        m_at = m_source.size();
        return false;
    }
    m_at += count;
    return true;
}

}  // namespace tessaro
