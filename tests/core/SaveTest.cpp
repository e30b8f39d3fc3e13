/*
 * Checks how a 32 x 32 picture is written as an icon or a bitmap, using real files in a temporary
 * folder. The Saving struct prepares a modified, committed picture with two drawn pixels, and a
 * test passes its editor to Salva, SaveCommand or SaveAsCommand. Index 1 makes Salva write an icon
 * and index 2 a bitmap, whatever the file name says. The results are then read back from disk and
 * compared with the document's state, the panel text and the calls recorded by the scripted
 * services. Tests that change process limits or folder rights put them back before their first
 * check, because a failing ASSERT leaves the test at once.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <span>

#include "core/Doubles.h"
#include "core/ImageCompare.h"
#include "core/TempFolder.h"
#include "files/IcoCodec.h"
#include "files/SaveCommands.h"

namespace tessaro {
namespace {

using test::EditorFixture;
using test::TempFolder;
using Dialog = test::ScriptedServices::DialogAnswer;

// The view borrows the string's bytes, so the string has to outlive it. Passing the result of
// ReadAll straight through to DecodeIco works because the temporary lives until the end of the
// full expression.
std::span<const std::uint8_t> Span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// The pixels of a 24-bit 32 x 32 bitmap file, read by hand.
Image32 BitmapPixels(const std::string& bytes) {
    Image32 image;
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // at() throws on a file that is too short, so a truncated bitmap fails the test instead of
    // reading past the end. The cast keeps bytes above 127 from turning negative in the shifts
    // below.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes.at(i)); };
    // The pixel offset is stored with its low byte first. Bytes 54, 0, 0 give 54, and 54, 1, 0
    // would give 310.
    const std::size_t offset = byte(10) | byte(11) << 8 | byte(12) << 16;
    EXPECT_EQ(byte(28), 24) << "bits per pixel";
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Rows are stored bottom up and pixels as blue, green, red. A row takes 32 * 3 = 96
            // bytes, already a multiple of four, so there is no padding to skip. Pixel (0, 31) is
            // at the offset itself and pixel (0, 0) at offset + 31 * 96 = offset + 2976.
            const std::size_t at = offset + static_cast<std::size_t>((31 - y) * 96 + x * 3);
            image.setPixel(x, y, Rgb(byte(at + 2), byte(at + 1), byte(at)));
        }
    return image;
}

// Tests create this as a local variable instead of using TEST_F, so a loop can take a fresh
// editor, folder and call record for each case.
struct Saving : EditorFixture {
    TempFolder folder;
    // A copy made when the fixture is built, which works because the base class with the settings
    // is constructed first. It keeps the old colour when a test later changes TransparentColor.
    const Colour T = settings.TransparentColor;

    Saving() {
        editor.document.picReal.setBackground(T);
        editor.document.picReal.image().setPixel(0, 0, kBlack);
        editor.document.picReal.image().setPixel(31, 31, Rgb(1, 2, 3));
        // Committing after the drawing gives the document a committed picture, the condition that
        // SaveItemsEnabled looks at.
        editor.document.picReal.commit();
        // Set by hand so that a successful save can be seen to clear the flag and a failed one to
        // leave it.
        editor.document.Modified = true;
    }
};

TEST(Saving, AnIconMakesTheTransparentColourItsMask) {
    Saving s;
    // The path has a space and is wrapped in quotes, and its extension contradicts index 1. One
    // save thus covers both the stripping of quotes and the choice of format.
    std::string name = "\"" + s.folder.file("a b.bmp") + "\"";
    ASSERT_TRUE(Salva(s.editor.save(), name, 1)) << "the format follows the index, not the name";
    EXPECT_EQ(name, s.folder.file("a b.bmp")) << "the caller's name loses its quotes";
    EXPECT_FALSE(s.editor.document.Modified);
    EXPECT_EQ(s.editor.document.FileName, name);
    EXPECT_EQ(s.face.panels[4], "a b.bmp");
    // Comparing the whole trace also shows that no message box or dialog came up during the save.
    EXPECT_EQ(s.services.trace(), (std::vector<std::string>{"busyPointer", "normalPointer"}));

    const auto icon = DecodeIco(Span(test::ReadAll(name)));
    ASSERT_TRUE(icon.picture) << icon.error;
    ASSERT_EQ(icon.picture->width, 32);
    EXPECT_EQ(icon.picture->at(0, 0), kBlack);
    EXPECT_EQ(icon.picture->at(31, 31), Rgb(1, 2, 3));
    // (5, 5) was never drawn on, so it still holds the transparent colour and has to come back
    // from the icon as no colour at all.
    EXPECT_EQ(icon.picture->at(5, 5), kNoColour);
}

TEST(Saving, ABitmapShowsTheBackgroundColourWhereTheIconIsTransparent) {
    Saving s;
    s.settings.BmpBackColor = Rgb(10, 20, 30);
    std::string name = s.folder.file("x.ico");
    ASSERT_TRUE(Salva(s.editor.save(), name, 2));
    // A bitmap has no mask, so the 1022 undrawn pixels must come out as BmpBackColor while the two
    // drawn ones keep their colours.
    Image32 expected(Rgb(10, 20, 30));
    expected.setPixel(0, 0, kBlack);
    expected.setPixel(31, 31, Rgb(1, 2, 3));
    EXPECT_TRUE(test::SameImage(BitmapPixels(test::ReadAll(name)), expected));
    EXPECT_TRUE(s.services.trace().empty()) << "no hourglass for a bitmap";
}

TEST(Saving, ATransparentColourChangeMovesTheMask) {
    Saving s;
    // Only the setting changes, not the pixels. The black pixel at (0, 0) now matches the
    // transparent colour and becomes see-through, while the pixels still holding the former colour
    // become opaque.
    s.settings.TransparentColor = kBlack;
    std::string name = s.folder.file("x.ico");
    ASSERT_TRUE(Salva(s.editor.save(), name, 1));
    const auto icon = DecodeIco(Span(test::ReadAll(name)));
    ASSERT_TRUE(icon.picture);
    EXPECT_EQ(icon.picture->at(0, 0), kNoColour);
    EXPECT_EQ(icon.picture->at(5, 5), s.T);
}

TEST(Saving, AFailedSaveChangesNothingAndSaysWhy) {
    Saving s;
    s.editor.document.FileName = "old.ico";
    s.face.panels[4] = "old.ico";
    const std::string existing = s.folder.file("keep.ico");
    test::WriteAll(existing, "old content");
    // The icon case names a folder that does not exist, and the bitmap case gives an existing
    // folder as the target file.
    struct Case {
        std::string name;
        int index;
    } cases[] = {
        {s.folder.file("missing/x.ico"), 1}, {s.folder.path.string(), 2},  // a folder
    };
    // The reference is not const because Salva takes the name as a modifiable string.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is emptied so that each case counts only its own message box.
        s.services.calls.clear();
        EXPECT_FALSE(Salva(s.editor.save(), c.name, c.index));
        const auto boxes = s.services.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_FALSE(boxes[0].text.empty());
        EXPECT_EQ(boxes[0].title, "") << "titled with the program's name";
        EXPECT_TRUE(s.editor.document.Modified);
        EXPECT_EQ(s.editor.document.FileName, "old.ico");
        EXPECT_EQ(s.face.panels[4], "old.ico");
        // The pointer has to be back to normal before the box appears, or the user would answer it
        // under an hourglass. A bitmap save sets no pointer, so only the icon case has this trace.
        if (c.index == 1) {
            EXPECT_EQ(s.services.trace(),
                      (std::vector<std::string>{"busyPointer", "normalPointer", "messageBox"}));
        }
    }

    // A write that fails half-way (the file size limit here) keeps the old file whole.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
    // the write returns an error that the save can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so an unprivileged process may raise
    // the soft one again afterwards.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string name = existing;
    const bool saved = Salva(s.editor.save(), name, 1);
    // The limit holds for the whole process, so it is lifted before anything else, such as a test
    // report, has to be written.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(test::ReadAll(existing), "old content");
    // The single entry is keep.ico, so the two failed cases above left nothing behind either.
    EXPECT_EQ(s.folder.entries(), 1u) << "no temporary file left";
}

// The file's own write right suffices: without the folder's, the save goes in place. A new
// file still needs the folder's right.
TEST(Saving, AFolderWithoutWriteRightsTakesTheSaveInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    Saving s;
    const std::string existing = s.folder.file("keep.ico");
    test::WriteAll(existing, "old content");
    // Writing in place keeps the inode number, whereas renaming a new file over the old one would
    // change it.
    const auto inode = [](const std::string& file) {
        struct stat info {};
        stat(file.c_str(), &info);
        return info.st_ino;
    };
    const ino_t before = inode(existing);
    // Without this right no entry of the folder can be created, renamed or removed, but an
    // existing file can still be opened for writing.
    std::filesystem::permissions(s.folder.path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::string name = existing;
    const bool saved = Salva(s.editor.save(), name, 1);
    std::string fresh = s.folder.file("new.ico");
    const bool created = Salva(s.editor.save(), fresh, 1);
    // The right is returned before the checks, since the folder cannot be emptied without it.
    std::filesystem::permissions(s.folder.path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_TRUE(saved);
    EXPECT_EQ(inode(existing), before) << "written in place";
    const auto icon = DecodeIco(Span(test::ReadAll(existing)));
    ASSERT_TRUE(icon.picture) << icon.error;
    EXPECT_EQ(icon.picture->at(31, 31), Rgb(1, 2, 3));
    EXPECT_EQ(s.editor.document.FileName, existing);

    EXPECT_FALSE(created);
    EXPECT_FALSE(test::Exist(fresh));
    // One box for two saves: the save in place was silent and only the new file was refused.
    ASSERT_EQ(s.services.boxes().size(), 1u);
    EXPECT_EQ(s.services.boxes()[0].text, "Permesso negato.");
    EXPECT_EQ(s.folder.entries(), 1u);
}

// A rename would give a new inode: other links keep the old bytes, another owner loses the
// file. Such a file is written in place, and a shorter content leaves no tail.
TEST(Saving, AFileWithMoreLinksOrAnotherOwnerKeepsWhatItIs) {
    for (const bool otherOwner : {false, true}) {
        SCOPED_TRACE(otherOwner ? "another owner" : "two links");
        if (otherOwner && geteuid() != 0) continue;  // only root gives a file away
        Saving s;
        const std::string file = s.folder.file("a.ico");
        const std::string link = s.folder.file("b.ico");
        // 9000 bytes is more than the new icon needs, so old bytes would remain at the end if the
        // file were overwritten without being shortened.
        test::WriteAll(file, std::string(9000, 'o'));
        if (otherOwner) {
            ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
        } else {
            std::filesystem::create_hard_link(file, link);
        }
        std::string name = file;
        ASSERT_TRUE(Salva(s.editor.save(), name, 1));
        const std::string bytes = test::ReadAll(file);
        const auto icon = DecodeIco(Span(bytes));
        ASSERT_TRUE(icon.picture) << icon.error;
        EXPECT_EQ(icon.picture->at(0, 0), kBlack);
        EXPECT_LT(bytes.size(), 9000u) << "truncated to the new length";
        struct stat info {};
        ASSERT_EQ(stat(file.c_str(), &info), 0);
        if (otherOwner) {
            EXPECT_EQ(info.st_uid, 65534u);
            EXPECT_EQ(info.st_gid, 65534u);
        } else {
            EXPECT_EQ(info.st_nlink, 2u);
            EXPECT_EQ(test::ReadAll(link), bytes) << "the other name sees the new bytes";
        }
        // The link case has a.ico and b.ico in the folder, the owner case only a.ico.
        EXPECT_EQ(s.folder.entries(), otherOwner ? 1u : 2u) << "no temporary file left";
    }
}

// The replace keeps the permissions but not the set-user-ID and set-group-ID bits.
TEST(Saving, AReplacedFileLosesItsSetIdBits) {
    Saving s;
    const std::string file = s.folder.file("a.ico");
    test::WriteAll(file, "old");
    // 06750 is both set-ID bits (06000) plus 0750. After the save, the mask 07777 lets any
    // remaining special bit show up, so the mode must be exactly 0750.
    ASSERT_EQ(chmod(file.c_str(), 06750), 0);
    std::string name = file;
    ASSERT_TRUE(Salva(s.editor.save(), name, 2));
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
    EXPECT_EQ(test::ReadAll(file).substr(0, 2), "BM");
}

// A rename needs only the folder's write right; the file's own must still be respected.
TEST(Saving, AReadOnlyFileInAWritableFolderKeepsItsBytes) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    // Both formats are tried, because neither may get round the file's missing write right by
    // replacing it.
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        Saving s;
        s.editor.document.FileName = s.folder.file("old.ico");
        s.face.panels[4] = "old.ico";
        const std::string locked = s.folder.file("locked.ico");
        test::WriteAll(locked, "old content");
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
        std::string name = locked;
        EXPECT_FALSE(Salva(s.editor.save(), name, index));
        EXPECT_EQ(test::ReadAll(locked), "old content");
        EXPECT_EQ(std::filesystem::status(locked).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                      std::filesystem::perms::others_read);
        // Only locked.ico is on disk, since old.ico is just a name given to the document.
        EXPECT_EQ(s.folder.entries(), 1u) << "no temporary file left";
        const auto boxes = s.services.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Permesso negato.") << "as any permission failure";
        EXPECT_EQ(boxes[0].icon, Services::Icon::Critical);
        EXPECT_EQ(boxes[0].title, "");
        EXPECT_TRUE(s.editor.document.Modified);
        EXPECT_EQ(s.editor.document.FileName, s.folder.file("old.ico"));
        EXPECT_EQ(s.face.panels[4], "old.ico");
    }
}

TEST(Saving, SaveTakesTheFormatFromTheEndOfTheName) {
    struct Case {
        const char* fileName;
        const char* written;
        bool icon;
    } cases[] = {
        {"a.ico", "a.ico", true},         {"a.ICO", "a.ICO", true},
        {"aico", "aico", true},           {"foto.jpg", "foto.bmp", false},
        {"foto.JPEG", "foto.bmp", false}, {"foto.gif", "foto.bmp", false},
        {"b.bmp", "b.bmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        Saving s;
        s.editor.document.FileName = s.folder.file(c.fileName);
        // No dialog answer is queued, so a save that asked for a name would throw from the
        // scripted services.
        EXPECT_EQ(SaveCommand(s.editor.save()), SaveResult::Saved);
        const std::string written = s.folder.file(c.written);
        EXPECT_EQ(s.editor.document.FileName, written);
        const std::string bytes = test::ReadAll(written);
        // The two checks complement each other: a bitmap must start with BM and not decode as an
        // icon, and an icon the reverse.
        EXPECT_EQ(bytes.substr(0, 2) == "BM", !c.icon);
        EXPECT_EQ(DecodeIco(Span(bytes)).picture.has_value(), c.icon);
    }
}

TEST(Saving, SaveAsAsksWithTheIconPairPreselectedAndThePairDecides) {
    Saving s;
    // An empty path stands for a cancelled dialog, and the save then reports Cancelled and leaves
    // Modified set.
    s.services.dialogAnswers.push_back({"", 1});
    EXPECT_EQ(SaveCommand(s.editor.save()), SaveResult::Cancelled)
        << "no name yet: the dialog asks";
    EXPECT_TRUE(s.editor.document.Modified);

    // The name ends in .ico but the second filter pair is chosen, so the file must hold a bitmap.
    s.services.dialogAnswers.push_back({s.folder.file("pic.ico"), 2});
    EXPECT_EQ(SaveAsCommand(s.editor.save()), SaveResult::Saved);
    EXPECT_EQ(test::ReadAll(s.folder.file("pic.ico")).substr(0, 2), "BM");

    for (const auto& call : s.services.calls) {
        if (call.what != "saveDialog") continue;
        EXPECT_EQ(call.spec.Filter, "Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp");
        EXPECT_EQ(call.spec.DefExt, ".ico");
        // The recorded spec is a copy taken before the answer's index is written into it, so 0 is
        // the value the caller passed in, not the 1 or 2 answered.
        EXPECT_EQ(call.spec.FilterIndex, 0);
        EXPECT_EQ(call.spec.Title, "");
        EXPECT_EQ(call.spec.InitDir, "");
    }
}

TEST(Saving, TheSaveItemsNeedACommittedPicture) {
    Saving s;
    EXPECT_TRUE(SaveItemsEnabled(s.editor.document));
    // Taking the committed picture away is enough to disable the items, though the drawn image is
    // untouched.
    s.editor.document.picReal.setCommitted(std::nullopt);
    EXPECT_FALSE(SaveItemsEnabled(s.editor.document));
}

}  // namespace
}  // namespace tessaro
