#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "core/Doubles.h"
#include "core/TempFolder.h"
#include "editor/NewIcon.h"
#include "editor/Recovery.h"
#include "files/RecoveryLog.h"
#include "files/SaveCommands.h"
#include "history/History.h"
#include "history/ImageOperations.h"

// The recovery record: what it holds reads back exactly, it follows every change of the
// document and its history at the cost of about one snapshot, a damaged one is removed without
// a question, and the start offers back what a Tessaro that no longer runs left unsaved.
namespace tessaro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Answer = Services::Answer;
using Outcome = RecordReading::Outcome;

const std::string kMachine = "0123456789abcdef0123456789abcdef";

Bytes ReadBytes(const fs::path& path) {
    const std::string text = test::ReadAll(path.string());
    return Bytes(text.begin(), text.end());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    test::WriteAll(path.string(), std::string(bytes.begin(), bytes.end()));
}

// The work as the editor holds it, to compare with a record read back.
RecordedWork Held(const Editor& editor) {
    const Document& d = editor.document;
    return {d.picReal.image(),
            d.picReal.committed(),
            d.picReal.background(),
            editor.settings.TransparentColor,
            d.FileName,
            d.Modified,
            editor.history.UndoList,
            editor.history.RedoList,
            d.keptImages};
}

// An editor after startup whose history the journal `log` follows.
struct Recording : test::EditorFixture {
    test::TempFolder folder;
    std::string records = folder.file("tessaro");
    RecoveryLog log{records, kMachine};

    Recording() {
        StartHistory(editor.edit());
        editor.document.picReal.setCommitted(std::nullopt);
        editor.history.journal = &log;
    }
    // A stroke of one pixel, committed, then the record brought up to date.
    void draw(int x, int y, Colour colour) {
        editor.document.picReal.image().setPixel(x, y, colour);
        CommitEdit(editor.edit());
        update();
    }
    void update() { log.update(editor.document, editor.history, settings.TransparentColor); }
    // The file the record is written to, once the syncing thread has renamed the last whole
    // write over the record (so that it cannot do so while the test looks).
    std::string current() {
        log.settle();
        return log.path();
    }
    RecordReading reread() { return DecodeRecord(ReadBytes(current()), kMachine); }
};

::testing::AssertionResult SameWork(const RecordedWork& got, const RecordedWork& want) {
    std::vector<std::string> differ;
    if (got.image != want.image) differ.push_back("image");
    if (got.committed != want.committed) differ.push_back("committed picture");
    if (got.background != want.background) differ.push_back("background");
    if (got.transparent != want.transparent) differ.push_back("transparent colour");
    if (got.fileName != want.fileName) differ.push_back("file name " + got.fileName);
    if (got.modified != want.modified) differ.push_back("Modified");
    if (got.undo != want.undo)
        differ.push_back("undo list of " + std::to_string(got.undo.size()) + " not " +
                         std::to_string(want.undo.size()));
    if (got.redo != want.redo)
        differ.push_back("redo list of " + std::to_string(got.redo.size()) + " not " +
                         std::to_string(want.redo.size()));
    if (got.kept != want.kept) differ.push_back("kept images");
    if (differ.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "differ:";
    for (const std::string& d : differ)
        failure << " " << d << ";";
    return failure;
}

KeptImages SomeKept() {
    KeptImages kept;
    kept.entries.push_back({{16, 16, 0, 0, 1, 0, 32, 0, 3, 0, 0, 0}, {1, 2, 3}});
    kept.entries.push_back({{48, 48, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0}, {}});
    kept.editedAt = 1;
    kept.source = "/icone/app.ico";
    return kept;
}

TEST(RecoveryRecord, AWholeRecordReadsBackExactly) {
    Recording r;
    r.draw(1, 1, kWhite);
    r.draw(2, 2, Rgb(1, 2, 3));
    r.draw(3, 3, kBlack);
    Undo(r.editor.edit());
    Undo(r.editor.edit());
    Redo(r.editor.edit());
    r.editor.document.FileName = "/icone/disegno à.ico";
    r.editor.document.keptImages = SomeKept();
    Picture masked = *r.editor.document.picReal.committed();
    masked.mask.set(5);
    masked.mask.set(1023);
    r.editor.document.picReal.setCommitted(masked);            // a loaded picture's mask
    r.editor.document.picReal.image().setPixel(9, 9, kWhite);  // ahead of the committed one

    const RecordReading reading = DecodeRecord(
        EncodeRecord(r.editor.document, r.editor.history, Rgb(9, 8, 7), kMachine), kMachine);
    ASSERT_EQ(reading.outcome, Outcome::Work);
    RecordedWork want = Held(r.editor);
    want.transparent = Rgb(9, 8, 7);
    EXPECT_TRUE(SameWork(reading.work, want));

    EXPECT_EQ(DecodeRecord(EncodeRecord(r.editor.document, r.editor.history, 0, kMachine),
                           "another machine")
                  .outcome,
              Outcome::OtherMachine);
}

// Every change of the document and of its history reaches the record as it happens.
TEST(RecoveryRecord, FollowsEveryChange) {
    Recording r;
    r.update();
    EXPECT_EQ(r.log.path(), "") << "nothing unsaved, nothing kept";
    const auto expectHeld = [&](const char* after) {
        r.update();
        const RecordReading reading = r.reread();
        ASSERT_EQ(reading.outcome, Outcome::Work) << after;
        EXPECT_TRUE(SameWork(reading.work, Held(r.editor))) << after;
    };
    r.draw(0, 0, kWhite);
    expectHeld("the first stroke");
    r.draw(1, 0, kWhite);
    expectHeld("a stroke");
    Undo(r.editor.edit());
    expectHeld("undo");
    Redo(r.editor.edit());
    expectHeld("redo");
    Undo(r.editor.edit());
    r.draw(2, 0, kBlack);
    expectHeld("a stroke after undo empties the redo list");
    RunImageOperation(r.editor.edit(), kFlipHorizontal);
    expectHeld("a flip");
    r.editor.document.picReal.recolour(r.settings.TransparentColor, Rgb(1, 1, 1));
    r.settings.TransparentColor = Rgb(1, 1, 1);
    expectHeld("the settings' recolour");
    std::string saved = r.folder.file("salvata.ico");
    ASSERT_TRUE(Salva(r.editor.save(), saved, 1));
    expectHeld("a save");
    EXPECT_FALSE(r.reread().work.modified);
    r.editor.document.keptImages = SomeKept();
    expectHeld("an opened icon's other images");
    r.draw(4, 4, kWhite);
    r.services.answers.push_back(Answer::No);  // the guard: the drawing is not kept
    NewIcon(r.editor.file());
    expectHeld("a new icon");
    EXPECT_TRUE(r.reread().work.kept.entries.empty());
}

// Appends cost one snapshot per change and the record is written whole again when it has
// doubled (once the last whole write is in place), so it stays within a bound of its whole size
// whatever the number of changes; it reads back the same throughout.
TEST(RecoveryRecord, StaysWithinTwiceItsWholeSize) {
    Recording r;
    r.settings.UndoLevels = 30;
    const std::uint64_t snapshot = 4 * 1024 + 16;
    const std::uint64_t whole = 32 * snapshot + 8 * 1024;
    std::uint64_t largest = 0;
    for (int i = 0; i < 400; ++i) {
        r.draw(i % 32, i / 32 % 32, Rgb(i % 256, 7, 9));
        if (i % 3 == 0) {
            Undo(r.editor.edit());
            r.update();
        }
        largest = std::max<std::uint64_t>(largest, fs::file_size(r.current()));
    }
    EXPECT_LE(largest, std::max<std::uint64_t>(2 * whole + snapshot, 256 * 1024 + snapshot));
    const RecordReading reading = r.reread();
    ASSERT_EQ(reading.outcome, Outcome::Work);
    EXPECT_TRUE(SameWork(reading.work, Held(r.editor)));
}

// A write that fails (the file size limit here, as a full disk) is silent, leaves the document
// alone, and the next change writes the whole record again.
TEST(RecoveryRecord, AFailedWriteIsTriedAgainAtTheNextChange) {
    Recording r;
    r.draw(0, 0, kWhite);
    r.log.settle();
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = fs::file_size(r.current()) + 100;
    setrlimit(RLIMIT_FSIZE, &small);
    r.draw(1, 0, kWhite);
    r.draw(2, 0, kWhite);
    const RecordedWork held = Held(r.editor);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(r.log.broken());
    EXPECT_EQ(r.editor.document.picReal.pixel(2, 0), kWhite);

    r.update();
    EXPECT_FALSE(r.log.broken());
    const RecordReading reading = r.reread();
    ASSERT_EQ(reading.outcome, Outcome::Work);
    EXPECT_TRUE(SameWork(reading.work, held));
}

// A record cut anywhere reads as the work after the last change it holds whole, as a kill or a
// power cut during a write leaves it; cut before its first change, it is refused.
TEST(RecoveryRecord, ACutRecordReadsAsItsLastWholeChange) {
    Recording r;
    std::vector<std::pair<std::size_t, RecordedWork>> changes;  // where each change ends
    const auto changed = [&] { changes.emplace_back(fs::file_size(r.current()), Held(r.editor)); };
    for (int i = 0; i < 4; ++i) {
        r.draw(i, i, Rgb(10 * i, 0, 0));
        changed();
        if (i == 2) {
            Undo(r.editor.edit());
            r.update();
            changed();
        }
    }
    const Bytes whole = ReadBytes(r.current());
    // Every cut in the header and around the ends of the changes, and a sample of the rest.
    const auto worthCutting = [&](std::size_t cut) {
        if (cut < 64 || cut % 53 == 0) return true;
        for (const auto& change : changes)
            if (cut + 16 >= change.first && cut <= change.first + 16) return true;
        return false;
    };
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        if (!worthCutting(cut)) continue;
        const RecordReading reading = DecodeRecord(std::span(whole).first(cut), kMachine);
        const RecordedWork* want = nullptr;
        for (const auto& [end, work] : changes)
            if (end <= cut) want = &work;
        if (!want) {
            ASSERT_EQ(reading.outcome, Outcome::Refused) << "cut at " << cut;
            continue;
        }
        ASSERT_EQ(reading.outcome, Outcome::Work) << "cut at " << cut;
        ASSERT_TRUE(SameWork(reading.work, *want)) << "cut at " << cut;
    }
}

// What the start does with records left behind: damaged ones go without a question, work is
// offered back, and a record that is not this machine's or whose Tessaro runs is left alone.
struct Starting : test::EditorFixture {
    test::TempFolder folder;
    std::string records = folder.file("tessaro");

    Starting() {
        StartHistory(editor.edit());
        editor.document.picReal.setCommitted(std::nullopt);
        fs::create_directory(records);
        fs::permissions(records, fs::perms::owner_all);
    }
    // A record of unsaved work, as a killed Tessaro leaves it: two strokes, one undone.
    fs::path leave(const std::string& name, Colour transparent,
                   const std::string& machine = kMachine) {
        test::EditorFixture other;
        other.settings.TransparentColor = transparent;
        other.editor.document.picReal.setBackground(transparent);
        StartHistory(other.editor.edit());
        other.editor.document.picReal.image().setPixel(3, 4, kWhite);
        CommitEdit(other.editor.edit());
        other.editor.document.picReal.image().setPixel(5, 6, Rgb(1, 2, 3));
        CommitEdit(other.editor.edit());
        Undo(other.editor.edit());
        other.editor.document.FileName = "/icone/casa.ico";
        left = Held(other.editor);
        const fs::path path = fs::path(records) / ("record-1-" + name + ".rec");
        WriteBytes(path,
                   EncodeRecord(other.editor.document, other.editor.history, transparent, machine));
        return path;
    }
    void offer() {
        RecoveryLog log(records, kMachine);
        OfferRecovery(editor, log, nullptr);
    }
    std::size_t questions() const { return services.boxes().size(); }
    RecordedWork left;
};

TEST(Recovery, YesBringsBackTheWorkAndItsHistory) {
    Starting s;
    const fs::path path = s.leave("a", s.settings.TransparentColor);
    s.services.answers.push_back(Answer::Yes);
    RecoveryLog log(s.records, kMachine);
    OfferRecovery(s.editor, log, nullptr);

    const auto boxes = s.services.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Tessaro non è stato chiuso normalmente e c'è un disegno non salvato. Recuperarlo?");
    EXPECT_EQ(boxes[0].title, "Tessaro");
    EXPECT_EQ(boxes[0].icon, Services::Icon::Question);
    EXPECT_EQ(boxes[0].buttons, Services::Buttons::YesNo);

    EXPECT_TRUE(SameWork(Held(s.editor), s.left));
    EXPECT_TRUE(s.editor.document.Modified);
    EXPECT_EQ(s.face.panels[4], "casa.ico");
    EXPECT_TRUE(s.face.undoEnabled);
    EXPECT_TRUE(s.face.redoEnabled);
    EXPECT_EQ(s.face.lastRepaint, s.editor.document.picReal.image());
    Redo(s.editor.edit());
    EXPECT_EQ(s.editor.document.picReal.pixel(5, 6), Rgb(1, 2, 3));
    Undo(s.editor.edit());
    Undo(s.editor.edit());
    EXPECT_EQ(s.editor.document.picReal.pixel(3, 4), s.settings.TransparentColor);

    EXPECT_FALSE(fs::exists(path)) << "the work is in this instance's record now";
    EXPECT_NE(log.path(), "");
}

TEST(Recovery, TheWorkTakesTodaysTransparentColour) {
    Starting s;
    const Colour then = Rgb(0, 255, 0);
    s.leave("a", then);
    s.services.answers.push_back(Answer::Yes);
    s.offer();
    const Colour now = s.settings.TransparentColor;
    ASSERT_NE(now, then);
    EXPECT_EQ(s.editor.document.picReal.pixel(0, 0), now) << "transparent pixels stay so";
    EXPECT_EQ(s.editor.document.picReal.pixel(3, 4), kWhite);
    EXPECT_EQ(s.editor.document.picReal.background(), now);
}

TEST(Recovery, NoRemovesTheRecordAndNothingUnsavedAsksNothing) {
    Starting s;
    const fs::path refused = s.leave("a", s.settings.TransparentColor);
    s.services.answers.push_back(Answer::No);
    s.offer();
    EXPECT_EQ(s.questions(), 1u);
    EXPECT_FALSE(fs::exists(refused));
    EXPECT_EQ(s.editor.document.picReal.pixel(3, 4), s.settings.TransparentColor);

    // Saved before the kill: nothing to bring back.
    test::EditorFixture saved;
    StartHistory(saved.editor.edit());
    saved.editor.document.picReal.image().setPixel(1, 1, kWhite);
    CommitEdit(saved.editor.edit());
    saved.editor.document.Modified = false;
    const fs::path path = fs::path(s.records) / "record-2-b.rec";
    WriteBytes(path, EncodeRecord(saved.editor.document, saved.editor.history,
                                  saved.settings.TransparentColor, kMachine));
    s.offer();
    EXPECT_EQ(s.questions(), 1u);
    EXPECT_FALSE(fs::exists(path));
}

TEST(Recovery, ARecordThatCannotBeReadWholeIsRemovedWithoutAQuestion) {
    Starting s;
    const fs::path sound = s.leave("sound", s.settings.TransparentColor);
    const Bytes good = ReadBytes(sound);
    fs::remove(sound);
    const auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b.at(at) = value;
        return b;
    };
    const std::size_t firstFrame = 8 + 4 + 2 + kMachine.size() + 4;
    Bytes huge = good;
    huge[firstFrame + 1] = huge[firstFrame + 2] = huge[firstFrame + 3] = huge[firstFrame + 4] =
        0xFF;
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"the magic alone", Bytes(good.begin(), good.begin() + 8)},
        {"cut in the version", Bytes(good.begin(), good.begin() + 10)},
        {"cut in the machine id", Bytes(good.begin(), good.begin() + 20)},
        {"cut before the first frame", Bytes(good.begin(), good.begin() + firstFrame)},
        {"cut in the first frame", Bytes(good.begin(), good.begin() + firstFrame + 7)},
        {"a wrong header checksum", with(firstFrame - 1, good[firstFrame - 1] ^ 1)},
        {"a wrong checksum in the first frame", with(firstFrame + 5, good[firstFrame + 5] ^ 1)},
        {"an unknown version", with(8, 2)},
        {"a huge frame length", huge},
        {"not a record", Bytes(2000, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = fs::path(s.records) / "record-3-damaged.rec";
        WriteBytes(path, c.bytes);
        s.offer();
        EXPECT_EQ(s.questions(), 0u);
        EXPECT_FALSE(fs::exists(path));
    }

    // A symbolic link is removed, not followed: its target stays.
    const fs::path target = s.folder.path / "elsewhere.rec";
    WriteBytes(target, good);
    const fs::path link = fs::path(s.records) / "record-4-link.rec";
    fs::create_symlink(target, link);
    s.offer();
    EXPECT_EQ(s.questions(), 0u);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(target));

    // Another owner's: only root can make one.
    if (getuid() != 0) return;
    const fs::path foreign = fs::path(s.records) / "record-5-foreign.rec";
    WriteBytes(foreign, good);
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    s.offer();
    EXPECT_EQ(s.questions(), 0u);
    EXPECT_FALSE(fs::exists(foreign));
}

TEST(Recovery, ARunningTessarosOrAnotherMachinesRecordIsLeftAlone) {
    Starting s;
    const fs::path foreign = s.leave("foreign", s.settings.TransparentColor, "another machine");
    // A Tessaro that runs holds the lock of its record.
    RecoveryLog running(s.records, kMachine);
    test::EditorFixture other;
    StartHistory(other.editor.edit());
    other.editor.document.picReal.image().setPixel(1, 1, kWhite);
    CommitEdit(other.editor.edit());
    running.update(other.editor.document, other.editor.history, other.settings.TransparentColor);
    ASSERT_NE(running.path(), "");

    s.offer();
    EXPECT_EQ(s.questions(), 0u);
    EXPECT_TRUE(fs::exists(foreign));
    std::error_code ignored;
    EXPECT_TRUE(fs::exists(running.path()) || fs::exists(running.path() + ".new"));
}

TEST(Recovery, AFolderThatIsNotPrivateIsNeitherReadNorWritten) {
    Starting s;
    const fs::path path = s.leave("a", s.settings.TransparentColor);
    fs::permissions(s.records,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    RecoveryLog log(s.records, kMachine);
    EXPECT_FALSE(log.usable());
    OfferRecovery(s.editor, log, nullptr);
    EXPECT_EQ(s.questions(), 0u);
    EXPECT_TRUE(fs::exists(path)) << "nothing removed";
    s.editor.document.picReal.image().setPixel(1, 1, kWhite);
    CommitEdit(s.editor.edit());
    log.update(s.editor.document, s.editor.history, s.settings.TransparentColor);
    EXPECT_EQ(log.path(), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(s.records), {}), 1) << "nothing written";
}

}  // namespace
}  // namespace tessaro
