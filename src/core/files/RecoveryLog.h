#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/Document.h"
#include "files/Machine.h"
#include "files/RecoveryRecord.h"
#include "history/History.h"

namespace tessaro {

// Where the recovery records live: $XDG_STATE_HOME/tessaro, or ~/.local/state/tessaro when the
// variable is unset or empty.
std::string RecoveryFolder();

// Makes `folder` (and its parent) when missing; true when it is a private folder of this user's,
// the only kind the records are kept in.
bool PrepareRecoveryFolder(const std::string& folder);

// The record of a Tessaro that no longer runs, locked by whoever took it.
class OrphanRecord {
  public:
    OrphanRecord(OrphanRecord&&) noexcept;
    OrphanRecord& operator=(OrphanRecord&&) noexcept;
    ~OrphanRecord();  // lets go of the lock; the files stay unless removed

    const RecordedWork& work() const { return m_work; }
    // Whether the work holds a change that was not saved and is worth saving, by the guard's
    // rule: modified, and some pixel not of the transparent colour it was drawn with.
    bool unsaved() const;
    // Removes the record's files.
    void remove();

  private:
    friend class RecoveryLog;
    OrphanRecord() = default;
    std::string m_stem;  // the folder and the record's name, without its endings
    int m_lock = -1;
    RecordedWork m_work;
};

// The recovery record of the open document: a log of the history's changes and the document's
// states in the recovery folder, written plainly at every change so that a kill loses nothing
// finished, and synced within about a second by one helper thread, which touches no state of
// the editor. The record is locked while its Tessaro runs. It is made at the first change that
// leaves unsaved work; a failed write is silent and the whole record is written again at the
// next change. When the folder is not a private folder of this user's, nothing is read,
// written or removed there.
class RecoveryLog : public HistoryJournal {
  public:
    RecoveryLog(std::string folder, std::string machineId);
    ~RecoveryLog() override;  // stops syncing and closes; the record stays, as after a crash
    RecoveryLog(const RecoveryLog&) = delete;
    RecoveryLog& operator=(const RecoveryLog&) = delete;

    bool usable() const { return m_usable; }

    // The records of this machine's Tessaros that no longer run, newest first, each locked by
    // the caller now. A record that cannot be read (damaged, cut short before its first change,
    // of another version, not a regular file of this user's) is removed on the way; another
    // machine's is left alone.
    std::vector<OrphanRecord> orphans();

    // Brings the record up to date with the document and its history: what changed since the
    // last call is appended, with the document's state. Nothing during a stroke (`drawing`),
    // whose pixels are not finished yet. `transparent` is the colour the drawing is made with.
    void update(const Document& document, const History& history, Colour transparent,
                bool drawing = false);
    // The record is written whole at the next update, made if needed (after a recovery).
    void rewrite() { m_broken = true; }
    // The program ends through its own close: the record is removed.
    void remove();
    // The desktop session ends: the record is synced, closed and stays.
    void keep();

    // Waits until every sync and rename asked for so far is done. A whole write waits for the
    // last one's rename, so the record grows by appends meanwhile.
    void settle();
    // The record's path, "" while there is none.
    std::string path() const;
    // The last write failed: the record is written whole at the next update.
    bool broken() const { return m_broken; }

    void cleared() override;
    void pushed(const Picture& picture, bool droppedOldest) override;
    void undone() override;
    void redone() override;

  private:
    class Syncer;

    bool writeWhole(const Document& document, const History& history, Colour transparent);
    void close();

    std::string m_folder;
    std::string m_machineId;
    bool m_usable = false;
    std::string m_stem;  // the folder and this record's name, without its endings
    int m_fd = -1;
    int m_lock = -1;
    bool m_broken = false;                // the next update writes the record whole
    std::uint64_t m_size = 0;             // bytes written to the record
    std::uint64_t m_compactedAt = 0;      // its size after the last whole write
    std::vector<std::uint8_t> m_pending;  // the history's changes since the last update

    // What the record last said of the document.
    struct Shown {
        Image32 image;
        std::optional<Picture> committed;
        Colour background = 0;
        Colour transparent = 0;
        std::string fileName;
        bool modified = false;
        const void* keptEntries = nullptr;
        std::size_t keptCount = 0;
        std::size_t keptAt = 0;
        bool keptIncomplete = false;
        std::string keptSource;
    };
    std::optional<Shown> m_shown;
    std::unique_ptr<Syncer> m_syncer;
};

}  // namespace tessaro
