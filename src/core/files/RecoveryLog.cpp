/*
 * Keeps the open document's work on disk so that a later run can pick it up after a crash. The
 * history's callbacks gather frames in m_pending, and update() appends them with a state frame or
 * has writeWhole() put a complete record in a fresh file. The Syncer's thread then syncs the bytes
 * and renames the fresh file into place, through descriptors of its own. A lock file held while
 * the record is open tells orphans() which records belong to a running process. Both remove() and
 * keep() stop the Syncer before they let go of the lock.
 */
#include "files/RecoveryLog.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

#include "files/Paths.h"

namespace tessaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A record grows by appends until it is twice what its last whole write took, and at least
// this: then it is written whole again.
constexpr std::uint64_t kMinCompaction = 256 * 1024;
// Far beyond any record of ours (32,767 levels of 4 KB, kept images of 16 MB, twice over).
constexpr std::uint64_t kMaxRecordBytes = 1024ull * 1024 * 1024;

constexpr char kPrefix[] = "record-";
constexpr char kRecord[] = ".rec";
constexpr char kFresh[] = ".rec.new";  // a whole write, until it is renamed over the record
// Locked in place of the record itself, since a rename puts another file under the record's name
// and a lock on the old file would no longer guard it.
constexpr char kLock[] = ".lock";

// A write may take part of the bytes or be interrupted, so the loop goes on from `done`. On false,
// some of the bytes may already be in the file.
bool WriteAll(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The lock file `path`, locked: -1 when another process holds it or it cannot be made.
int TakeLock(const std::string& path) {
    // O_CLOEXEC keeps the descriptor, and with it the lock, out of programs this one starts. The
    // lock goes with its last descriptor, so a killed process leaves none behind.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        ::close(fd);
        return -1;
    }
    return fd;
}

enum class FileState { Missing, Unreadable, Read };

// The whole of a regular file of this user's that is not a link.
FileState ReadOwnFile(const std::string& path, Bytes& out, std::int64_t& modified) {
    // O_NONBLOCK keeps the open from hanging on a FIFO under the record's name; the S_ISREG test
    // then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    struct stat info {};
    FileState state = FileState::Unreadable;
    // Asked of the open descriptor, not the path, so the answers hold for the very file that is
    // read. The size is bounded before the buffer is made.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
        static_cast<std::uint64_t>(info.st_size) <= kMaxRecordBytes) {
        out.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n =
                ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // A read that ends early still counts as Read, with the bytes that came; the decoder finds
        // by the CRCs how far they are whole.
        out.resize(done);
        modified = info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
        state = FileState::Read;
    }
    ::close(fd);
    return state;
}

// The lock file goes last: were it gone first, another process could make and lock a new one while
// the record still stood there.
void RemoveFiles(const std::string& stem) {
    for (const char* ending : {kRecord, kFresh, kLock})
        ::unlink((stem + ending).c_str());
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// A relative XDG_STATE_HOME is passed over like an empty one. Without HOME the result is "", which
// PrepareRecoveryFolder() refuses, so the log stays unusable.
std::string RecoveryFolder() {
    const std::string state = Environment("XDG_STATE_HOME");
    if (!state.empty() && state.front() == '/') return state + "/tessaro";
    const std::string home = Environment("HOME");
    return home.empty() ? "" : home + "/.local/state/tessaro";
}

// Syncs the record off the window's thread: each request is a duplicate of the record's
// descriptor, synced and closed in turn; a whole write is renamed over the record once its
// bytes are on disk, and the folder synced after.
class RecoveryLog::Syncer {
  public:
    explicit Syncer(std::string folder)
        : m_folder(std::move(folder)), m_thread([this] { run(); }) {}
    // Jobs still queued are closed without their sync or rename; a caller that needs them done
    // calls drain() first. Once the thread is joined, m_jobs can be walked without the mutex.
    ~Syncer() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
        for (const Job& job : m_jobs)
            ::close(job.fd);
    }

    // Syncs the file behind `fd` soon; then renames `from` to `to` when they are given.
    void request(int fd, std::string from = {}, std::string to = {}) {
        std::lock_guard lock(m_mutex);
        // A plain sync still in the queue will cover bytes appended before it runs, so ten appends
        // during one slow sync leave a single job. The job being run is off the queue and does not
        // count, as its sync may have begun before the new bytes.
        if (from.empty() && !m_jobs.empty() && m_jobs.back().from.empty()) return;  // one will do
        // The duplicate lets the log close its own descriptor while the job still waits.
        const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) return;
        if (!from.empty()) m_renaming = true;
        m_jobs.push_back({copy, std::move(from), std::move(to)});
        m_wake.notify_all();
    }
    // Waits until every request made so far is done.
    void drain() {
        std::unique_lock lock(m_mutex);
        // The thread takes a job off the queue before doing it, so an empty queue alone does not
        // mean the work is finished; m_busy covers the gap.
        m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    }
    // A whole write is waiting to be renamed over the record.
    bool renaming() const { return m_renaming; }

  private:
    struct Job {
        int fd;
        std::string from;
        std::string to;
    };

    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop) return;
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
            // The mutex is free during the disk work, so request() does not wait for a slow sync.
            lock.unlock();
            ::fdatasync(job.fd);
            ::close(job.fd);
            if (!job.from.empty()) {
                ::rename(job.from.c_str(), job.to.c_str());
                // The rename is a change to the folder, so syncing the file alone would not make
                // it last.
                const int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (folder >= 0) {
                    ::fsync(folder);
                    ::close(folder);
                }
                m_renaming = false;
            }
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
        }
    }

    std::string m_folder;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    // Atomic because renaming() reads it without the mutex.
    std::atomic<bool> m_renaming = false;
    // Declared last: the thread starts in the constructor and uses the members above, which must
    // be made by then.
    std::thread m_thread;
};

// Leaves -1 in `other`, so that its destructor does not close the lock now held here.
OrphanRecord::OrphanRecord(OrphanRecord&& other) noexcept
    : m_stem(std::move(other.m_stem)),
      m_lock(std::exchange(other.m_lock, -1)),
      m_work(std::move(other.m_work)) {}

// The lock held so far is closed before the other is taken over. The sort in orphans() moves
// records through here.
OrphanRecord& OrphanRecord::operator=(OrphanRecord&& other) noexcept {
    if (this != &other) {
        if (m_lock >= 0) ::close(m_lock);
        m_stem = std::move(other.m_stem);
        m_lock = std::exchange(other.m_lock, -1);
        m_work = std::move(other.m_work);
    }
    return *this;
}

OrphanRecord::~OrphanRecord() {
    if (m_lock >= 0) ::close(m_lock);
}

bool OrphanRecord::unsaved() const {
    if (!m_work.modified) return false;
    return std::any_of(m_work.image.pixels().begin(), m_work.image.pixels().end(),
                       [this](Colour c) { return c != m_work.transparent; });
}

void OrphanRecord::remove() {
    RemoveFiles(m_stem);
}

// A failure to make the parent is not reported by itself; OwnPrivateFolder() has the last word.
bool PrepareRecoveryFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ignored);
    return OwnPrivateFolder(folder);
}

RecoveryLog::RecoveryLog(std::string folder, std::string machineId)
    : m_folder(std::move(folder)), m_machineId(std::move(machineId)) {
    m_usable = PrepareRecoveryFolder(m_folder);
}

RecoveryLog::~RecoveryLog() {
    keep();
}

// Gathers the names first, then locks and decodes them one by one. A record that is returned keeps
// its lock inside the OrphanRecord, so no other process can take it up meanwhile.
std::vector<OrphanRecord> RecoveryLog::orphans() {
    std::vector<OrphanRecord> found;
    if (!m_usable) return found;
    std::vector<std::string> stems;
    if (DIR* dir = ::opendir(m_folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (!name.starts_with(kPrefix)) continue;
            for (const std::string ending : {kRecord, kFresh})
                if (name.ends_with(ending))
                    stems.push_back(m_folder + "/" + name.substr(0, name.size() - ending.size()));
        }
        ::closedir(dir);
    }
    // A name is gathered twice when both its record and its fresh file are there.
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());

    std::vector<std::pair<std::int64_t, OrphanRecord>> dated;
    for (const std::string& stem : stems) {
        // After keep() the name stays set though the lock is gone, so the name, not the lock, is
        // what leaves out our own record.
        if (stem == m_stem) continue;
        const int lock = TakeLock(stem + kLock);
        if (lock < 0) continue;  // its Tessaro runs
        OrphanRecord orphan;
        orphan.m_stem = stem;
        orphan.m_lock = lock;
        std::int64_t modified = 0;
        bool otherMachine = false;
        bool read = false;
        // A whole write not yet renamed is newer than the record, when it is whole.
        for (const char* ending : {kFresh, kRecord}) {
            Bytes bytes;
            // Each file read sets `modified` anew, so at the break it holds the time of the file
            // the work came from.
            if (ReadOwnFile(stem + ending, bytes, modified) != FileState::Read) continue;
            RecordReading reading = DecodeRecord(bytes, m_machineId);
            otherMachine = otherMachine || reading.outcome == RecordReading::Outcome::OtherMachine;
            if (reading.outcome != RecordReading::Outcome::Work) continue;
            orphan.m_work = std::move(reading.work);
            read = true;
            break;
        }
        if (read) {
            dated.emplace_back(modified, std::move(orphan));
        } else if (!otherMachine) {
            // Removed while the lock is still held. Another machine's record takes neither branch
            // and is unlocked when `orphan` goes out of scope.
            orphan.remove();
        }
    }
    std::sort(dated.begin(), dated.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [when, orphan] : dated)
        found.push_back(std::move(orphan));
    return found;
}

// With no record yet, an unmodified document makes none, unless rewrite() asked for it. Past the
// m_broken branch, m_fd is open and m_shown is filled, since writeWhole() sets both and close()
// clears both.
void RecoveryLog::update(const Document& document, const History& history, Colour transparent,
                         bool drawing) {
    if (!m_usable || drawing) return;
    if (m_fd < 0 && !m_broken) {
        m_pending.clear();  // a whole write holds them all
        if (!document.Modified) return;
        m_broken = true;
    }
    if (m_broken) {
        m_broken = !writeWhole(document, history, transparent);
        return;
    }
    const IconDocument& picReal = document.picReal;
    const KeptImages& kept = document.keptImages;
    // Compares the address and number of the entries, not their bytes, so the cost stays the same
    // however large the images are.
    const bool keptChanged =
        kept.entries.data() != m_shown->keptEntries || kept.entries.size() != m_shown->keptCount ||
        kept.editedAt != m_shown->keptAt || kept.incomplete != m_shown->keptIncomplete ||
        kept.source != m_shown->keptSource;
    const bool stateChanged =
        picReal.image() != m_shown->image || picReal.committed() != m_shown->committed ||
        picReal.background() != m_shown->background || transparent != m_shown->transparent ||
        document.FileName != m_shown->fileName || document.Modified != m_shown->modified;
    if (!keptChanged && !stateChanged && m_pending.empty()) return;

    // The order matters to the replay: a state frame may refer to the top of the undo list, so the
    // pending changes must come before it.
    Bytes out;
    if (keptChanged) AppendKept(out, kept);
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    AppendState(out, document, history, transparent);
    if (!WriteAll(m_fd, out)) {
        // The file may now end in a cut frame, and the decoder reads nothing after one, so
        // appending stops until a whole write succeeds.
        m_broken = true;
        return;
    }
    m_pending.clear();
    m_size += out.size();
    m_shown =
        Shown{picReal.image(),   picReal.committed(), picReal.background(), transparent,
              document.FileName, document.Modified,   kept.entries.data(),  kept.entries.size(),
              kept.editedAt,     kept.incomplete,     kept.source};
    // After a whole write of 200 KB the record grows past 400 KB before the next; after one of 50
    // KB it grows past 256 KB, not 100.
    if (m_size > 2 * m_compactedAt && m_size > kMinCompaction && !m_syncer->renaming()) {
        m_broken = !writeWhole(document, history, transparent);
        return;
    }
    m_syncer->request(m_fd);
}

bool RecoveryLog::writeWhole(const Document& document, const History& history, Colour transparent) {
    // The name is chosen once and locked before any record file is made. It holds the process
    // number and 16 hex digits, which with the closing zero fill `tag`.
    if (m_stem.empty()) {
        std::random_device random;
        char tag[17];
        std::snprintf(tag, sizeof tag, "%08x%08x", random(), random());
        const std::string stem = m_folder + "/" + kPrefix + std::to_string(::getpid()) + "-" + tag;
        const int lock = TakeLock(stem + kLock);
        if (lock < 0) return false;
        m_stem = stem;
        m_lock = lock;
    }
    if (!m_syncer) m_syncer = std::make_unique<Syncer>(m_folder);
    // Both whole writes would use the same fresh name, so opening it now would empty the file that
    // still waits for its rename.
    if (m_syncer->renaming()) return false;  // the last whole write is not in place yet
    const Bytes bytes = EncodeRecord(document, history, transparent, m_machineId);
    const std::string fresh = m_stem + kFresh;
    const int fd =
        ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (!WriteAll(fd, bytes)) {
        ::close(fd);
        ::unlink(fresh.c_str());
        return false;
    }
    // Appends go to the fresh file from here on, as the descriptor follows the file through its
    // rename. Until then the old record stays under its own name.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
    m_size = m_compactedAt = bytes.size();
    m_pending.clear();
    const IconDocument& picReal = document.picReal;
    const KeptImages& kept = document.keptImages;
    m_shown =
        Shown{picReal.image(),   picReal.committed(), picReal.background(), transparent,
              document.FileName, document.Modified,   kept.entries.data(),  kept.entries.size(),
              kept.editedAt,     kept.incomplete,     kept.source};
    m_syncer->request(m_fd, fresh, m_stem + kRecord);
    return true;
}

// The name is kept, so path() still tells where the record is after keep(); remove() clears it.
void RecoveryLog::close() {
    if (m_fd >= 0) ::close(m_fd);
    if (m_lock >= 0) ::close(m_lock);
    m_fd = m_lock = -1;
    m_shown.reset();
    m_pending.clear();
}

// The Syncer goes first, or a rename under way could put the record back after its files are
// removed. The files go while the lock is still held.
void RecoveryLog::remove() {
    m_syncer.reset();
    if (!m_stem.empty()) RemoveFiles(m_stem);
    close();
    m_stem.clear();
}

void RecoveryLog::settle() {
    if (m_syncer) m_syncer->drain();
}

// Drained before the reset, because the Syncer's destructor drops what is queued.
void RecoveryLog::keep() {
    settle();
    m_syncer.reset();
    close();
}

std::string RecoveryLog::path() const {
    return m_stem.empty() ? "" : m_stem + kRecord;
}

// Without an open record nothing is gathered, here and in the three below: the first whole write
// takes the full lists from the history.
void RecoveryLog::cleared() {
    if (m_fd >= 0) AppendCleared(m_pending);
}

void RecoveryLog::pushed(const Picture& picture, bool droppedOldest) {
    if (m_fd >= 0) AppendPushed(m_pending, picture, droppedOldest);
}

void RecoveryLog::undone() {
    if (m_fd >= 0) AppendUndone(m_pending);
}

void RecoveryLog::redone() {
    if (m_fd >= 0) AppendRedone(m_pending);
}

}  // namespace tessaro
