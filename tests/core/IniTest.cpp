/*
 * Exercises the options-file code at two levels: single reads and edits through two small helpers,
 * and the store WRini, which picks a file, reads and changes values and saves them. The fixture
 * gives each test a fresh temporary folder and a path to a Tessaro.ini in it that does not exist
 * yet. Tests seed that file with put, act, and compare raw bytes, counting folder entries to catch
 * leftover temporary files. Some take away write permission or lower a process limit and must put
 * it back before going on. Checks that rely on permission bits are left out for root, whom those
 * bits do not stop.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/IniFile.h"
#include "settings/WRini.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// The file at `path` read, its `key` in `section`; see ProfileValue. nullopt also when the
// file can't be read.
std::optional<std::string> ReadProfileString(const std::string& path, std::string_view section,
                                             std::string_view key) {
    const auto content = ReadIniFile(path);
    // A failed read is not the same as a missing file: a missing one must come back as empty
    // content, or the first write could not get past the same check in WriteProfileString.
    if (!content) return std::nullopt;
    return ProfileValue(*content, section, key);
}

// The file at `path` read, `key` in `section` set to `value` (see SetProfileValue) and written
// back (see WriteIniFile); a missing file is created, an unchanged one is not written. False
// when a name can't be stored or the file can't be read or written.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    auto content = ReadIniFile(path);
    // Stopping here keeps a file that exists but can't be read from being replaced by one that
    // holds just the new key.
    if (!content) return false;
    switch (SetProfileValue(*content, section, key, value)) {
        case ProfileEdit::Refused:
            return false;
        case ProfileEdit::Unchanged:
            // Unchanged text needs no write only if the file is really there; otherwise the break
            // leads on to WriteIniFile, which creates it.
            if (access(path.c_str(), F_OK) == 0) return true;
            break;
        case ProfileEdit::Changed:
            break;
    }
    return WriteIniFile(path, *content);
}

// A fresh folder per test, removed afterwards.
class IniTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests and parallel runs apart. The remove_all
        // below clears what an earlier run with the same id may have left.
        folder = fs::temp_directory_path() /
                 (std::string("tessaro-ini-") + info->name() + "-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Only the name is set. Tests of a first write or of defaults rely on no file being there
        // until put is called.
        path = (folder / "Tessaro.ini").string();
    }
    void TearDown() override {
        // A test that stopped at a failed ASSERT may have left the folder unwritable, and then its
        // entries could not be removed. Only this outer folder gets its rights back, so tests that
        // lock a subfolder must unlock it themselves.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    // Replaces the whole content. The temporary stream closes at the end of the statement, so the
    // bytes are in the file before the next call reads it.
    void put(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string text() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Counts direct entries, subfolders included, so 1 means Tessaro.ini and nothing beside it.
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
    }

    fs::path folder;
    std::string path;
};

// One file covers the rules together: names match in any case, blanks around key and value drop
// off, a pair of quotes is removed, and the first of two equal keys wins. Only the first section
// of a name is searched, so Griglia=9 under the later [OPTION] is not found, nor is the commented
// Griglia=5.
TEST_F(IniTest, ReadsFollowProfileRules) {
    put("top=outside\r\n"
        "[Option]\r\n"
        "  Trasparente = 42  \r\n"
        "junk without equals\r\n"
        "; Griglia=5\r\n"
        "Empty=\r\n"
        "Quoted=\"a b\"\r\n"
        "TRASPARENTE=second\r\n"
        "[other]\r\n"
        "Griglia=7\r\n"
        "[OPTION]\r\n"
        "Griglia=9");
    struct Case {
        const char* section;
        const char* key;
        // nullopt means no such key, while "" means the key is there with nothing after its equals
        // sign. Empty and Griglia in Option tell the two apart.
        std::optional<std::string> value;
    } cases[] = {
        {"Option", "Trasparente", "42"},
        {"option", "trasparente", "42"},
        {"Option", "Empty", ""},
        {"Option", "Quoted", "a b"},
        {"Option", "Griglia", std::nullopt},
        {"other", "griglia", "7"},
        {"Option", "top", std::nullopt},
        {"Missing", "Trasparente", std::nullopt},
        {"", "Trasparente", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ReadProfileString(path, c.section, c.key), c.value);
    }
    EXPECT_EQ(ReadProfileString((folder / "none.ini").string(), "Option", "a"), std::nullopt);
    EXPECT_EQ(ReadProfileString(folder.string(), "Option", "a"), std::nullopt) << "a folder";
}

TEST_F(IniTest, WritesReplaceInPlaceAndKeepEveryOtherLine) {
    using namespace std::string_literals;
    // The s suffix keeps the literal's full length; without it the string would end at the zero
    // byte. The last line has no line end on purpose, for the new section added further down.
    const std::string before =
        "; comment\r\n[Option]\r\nTrasparente=1\r\nbinary \x01\xff\x00 bytes\r\n\r\n[Other]\r\nk=v"s;
    put(before);
    // Section and key are asked for in another case than the file's. The expected text changes
    // only the value, so the file's own spelling must stay.
    ASSERT_TRUE(WriteProfileString(path, "OPTION", "trasparente", "255"));
    std::string expected = before;
    expected.replace(expected.find("=1"), 2, "=255");
    EXPECT_EQ(text(), expected);

    // A new key goes after the section's last entry, ending like the file's lines.
    ASSERT_TRUE(WriteProfileString(path, "Option", "Griglia", "-1"));
    // The match begins at the line end of the binary line. Adding 2 steps over that \r\n, so the
    // key is expected before the blank line, not after it.
    expected.insert(expected.find("\r\n\r\n[Other]") + 2, "Griglia=-1\r\n");
    EXPECT_EQ(text(), expected);

    // A new section goes at the end, after the last line gets its end.
    ASSERT_TRUE(WriteProfileString(path, "New", "a", "b"));
    expected += "\r\n[New]\r\na=b\r\n";
    EXPECT_EQ(text(), expected);
    EXPECT_EQ(filesInFolder(), 1u) << "no temporary file left";
}

// An empty start has no line ending to follow, so the new lines end in a plain \n. The second
// write must find the section made by the first instead of adding another.
TEST_F(IniTest, FirstWriteCreatesTheFile) {
    ASSERT_TRUE(WriteProfileString(path, "Option", "Trasparente", "9333333"));
    ASSERT_TRUE(WriteProfileString(path, "Option", "SfondoBMP", "12632256"));
    EXPECT_EQ(text(), "[Option]\nTrasparente=9333333\nSfondoBMP=12632256\n");
}

TEST_F(IniTest, AByteOrderMarkIsSkippedWhenReadingAndKeptWhenWriting) {
    const std::string bom = "\xEF\xBB\xBF";
    // The mark stands right before the bracket of the first header. If it were taken as part of
    // that line, the read would miss the section and the write would append a second [Option].
    put(bom + "[Option]\r\nTrasparente=1\r\n");
    EXPECT_EQ(ReadProfileString(path, "Option", "Trasparente"), "1");
    ASSERT_TRUE(WriteProfileString(path, "Option", "Trasparente", "2"));
    ASSERT_TRUE(WriteProfileString(path, "Option", "Griglia", "0"));
    EXPECT_EQ(text(), bom + "[Option]\r\nTrasparente=2\r\nGriglia=0\r\n")
        << "one section, the mark still first";

    // With the mark as the whole content, the header must follow it directly, with no line end put
    // between them.
    put(bom);
    ASSERT_TRUE(WriteProfileString(path, "Option", "A", "1"));
    EXPECT_EQ(text(), bom + "[Option]\nA=1\n");
}

TEST_F(IniTest, FailedWritesLeaveNothingBehind) {
    put("[Option]\nA=1\n");
    // An equals sign in a key or a closing bracket in a section name would end the name early when
    // read back, so such names are refused, as is an empty key.
    EXPECT_FALSE(WriteProfileString(path, "Option", "bad=key", "x"));
    EXPECT_FALSE(WriteProfileString(path, "bad]", "A", "x"));
    EXPECT_FALSE(WriteProfileString(path, "Option", "", "x"));
    // The parent folder does not exist and must not be made by the write; the entry count at the
    // end would show it.
    EXPECT_FALSE(WriteProfileString((folder / "missing" / "x.ini").string(), "Option", "A", "1"));
    EXPECT_FALSE(WriteProfileString(folder.string(), "Option", "A", "1")) << "a folder";
    if (geteuid() != 0) {
        // A writable file in such a folder is written in place; a read-only one is refused.
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        // Changing a file's mode takes ownership, not write permission on its folder, so this
        // still works after the folder is locked.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(WriteProfileString(path, "Option", "A", "2"));
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_EQ(text(), "[Option]\nA=1\n");
    EXPECT_EQ(filesInFolder(), 1u);
}

// A file larger than any options file (sparse here: 64 GB that take no room) is neither read
// nor written back: the defaults apply, and the file stays as it was.
TEST_F(IniTest, AFileLargerThanAnyOptionsFileIsNeitherReadNorRewritten) {
    // The first size is one byte past the bound. The second is 2^36, whose low 32 bits are all
    // zero, so a size cut to 32 bits would look like an empty file.
    for (const long long size : {kMaxIniBytes + 1, 64LL << 30}) {
        SCOPED_TRACE(size);
        put("[Option]\nTrasparente=255\n");
        // Growing the file keeps the valid section at its start, so getting the default back shows
        // that the file was refused, not that the key was missing.
        fs::resize_file(path, static_cast<std::uintmax_t>(size));
        // Taken after the resize, which itself changes the time. Comparing it later also catches a
        // rewrite that leaves the size the same.
        const auto before = fs::last_write_time(path);
        WRini ini(folder.string(), (folder / "user").string());
        EXPECT_EQ(ini.LeggiINI("Trasparente", "dflt"), "dflt");
        EXPECT_EQ(ini.ScriviINI("Trasparente", "1"), 0);
        // Called even though the change was refused, to show that saving does not touch the file
        // either. The file is checked, not the result.
        ini.save();
        EXPECT_EQ(fs::file_size(path), static_cast<std::uintmax_t>(size));
        EXPECT_EQ(fs::last_write_time(path), before);
    }
    // One at the bound is read.
    put("[Option]\nTrasparente=255\n");
    // The text is followed by zero bytes up to the bound, and the value must still read as 255
    // without them.
    fs::resize_file(path, static_cast<std::uintmax_t>(kMaxIniBytes));
    WRini ini(folder.string(), (folder / "user").string());
    EXPECT_EQ(ini.LeggiINI("Trasparente", "dflt"), "255");
}

TEST_F(IniTest, StoreUsesOptionWhenTheSectionIsEmptyAndCutsLongValues) {
    WRini ini(folder.string(), (folder / "user").string());
    EXPECT_EQ(ini.IniPath(), path);
    EXPECT_EQ(ini.Sezione, "");
    // Besides returning the default, this read fills in Sezione, which stays "Option" afterwards
    // even though nothing was found.
    EXPECT_EQ(ini.LeggiINI("Trasparente", "dflt"), "dflt") << "no file yet";
    EXPECT_EQ(ini.Sezione, "Option");
    const std::string longValue(300, 'v');
    // The write reports success although the value is too long: 300 characters go in and 254 come
    // back.
    EXPECT_NE(ini.ScriviINI("Long", longValue), 0);
    EXPECT_EQ(ini.LeggiINI("Long", ""), std::string(254, 'v'));
    // Cleared again to show that a write fills in the section just as a read does.
    ini.Sezione = "";
    EXPECT_NE(ini.ScriviINI("Empty", ""), 0);
    EXPECT_EQ(ini.Sezione, "Option");
    EXPECT_EQ(ini.LeggiINI("Empty", "dflt"), "") << "present but empty is not missing";
}

TEST_F(IniTest, KeywordWinInAnyCaseSelectsTheUserFile) {
    const std::string user = (folder / "user" / "Tessaro.ini").string();
    WRini ini(folder.string() + "/", (folder / "user").string());
    EXPECT_EQ(ini.IniPath(), path) << "one slash after the folder";
    for (const char* keyword : {"win", "WIN", "Win"}) {
        // Another path is set before each keyword; otherwise the second and third could pass on
        // the path left by the first.
        ini.setIniPath("x");
        ini.setIniPath(keyword);
        EXPECT_EQ(ini.IniPath(), user) << keyword;
    }
    // Only the bare word is a keyword. A longer name, a path ending in it or a blank beside it is
    // taken as a path, unchanged.
    for (const char* text : {"win.ini", "/tmp/win", " win", "win "}) {
        ini.setIniPath(text);
        EXPECT_EQ(ini.IniPath(), text);
    }
    ini.setIniPath("WIN");
    EXPECT_NE(ini.ScriviINI("A", "1"), 0);
    EXPECT_TRUE(ini.save()) << "creates the user's folder";
    EXPECT_TRUE(fs::exists(user));
}

TEST_F(IniTest, UnwritableProgramFolderMovesTheFileToTheUser) {
    const std::string user = (folder / "user" / "Tessaro.ini").string();
    // A folder that does not exist counts as unwritable too. This needs no permission bits, so it
    // is checked before root is skipped.
    EXPECT_EQ(WRini((folder / "gone").string(), (folder / "user").string()).IniPath(), user);
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    const fs::path program = folder / "program";
    fs::create_directories(program);
    fs::permissions(program, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(WRini(program.string(), (folder / "user").string()).IniPath(), user);
    fs::permissions(program, fs::perms::owner_write, fs::perm_options::add);
}

// An options file that a replace would change (several links, or a folder that cannot be
// written) is rewritten in place, whole or not at all.
TEST_F(IniTest, AnInPlaceWriteIsWholeOrNothing) {
    // The inode number identifies the file itself. Renaming a new file over the path would bring
    // another number, so an equal one shows that the old file was written.
    const auto inode = [&] {
        struct stat info {};
        stat(path.c_str(), &info);
        return info.st_ino;
    };
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "a folder that cannot be written" : "two links");
        if (readOnlyFolder && geteuid() == 0) continue;  // root writes everywhere
        // The second link from the first round has to go, or the locked-folder round would have
        // two reasons for writing in place and prove neither.
        fs::remove(folder / "link.ini");
        put("[Option]\nA=1\nB=2\n");
        if (!readOnlyFolder) fs::create_hard_link(path, folder / "link.ini");
        const std::size_t files = filesInFolder();
        const ino_t before = inode();
        if (readOnlyFolder)
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        // The new text is 13 bytes and the old one 17, so without a cut the last 4 bytes, "B=2\n",
        // would remain.
        EXPECT_TRUE(WriteIniFile(path, "[Option]\nA=3\n"));
        EXPECT_EQ(text(), "[Option]\nA=3\n") << "cut to the new length";
        EXPECT_EQ(inode(), before) << "the same file, not a new one";

        // A size limit the new text does not fit in: the write fails before any byte changes.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that WriteIniFile can report.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // 64 bytes hold the present 13 but not the 212 to come. Only the soft limit drops, so it
        // can be raised again without privileges.
        small.rlim_cur = 64;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = WriteIniFile(path, "[Option]\nA=" + std::string(200, '4') + "\n");
        // The limit applies to the whole process, so it is lifted before any check that may write
        // a report to a file.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        EXPECT_FALSE(written);
        EXPECT_EQ(text(), "[Option]\nA=3\n");
        if (readOnlyFolder) {
            // Writing in place needs a file to write into; in a locked folder a new one can't be
            // created.
            EXPECT_FALSE(WriteIniFile((folder / "none.ini").string(), "x"))
                << "only an existing file";
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        }
        EXPECT_EQ(filesInFolder(), files) << "no temporary file left";
    }
}

// Where the store reads and writes, by the rights on the program's file and folder.
TEST_F(IniTest, TheProgramsFileIsUsedWheneverItCanBeWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    const fs::path program = folder / "program";
    const fs::path user = folder / "user";
    const std::string programFile = (program / "Tessaro.ini").string();
    const std::string userFile = (user / "Tessaro.ini").string();
    const std::string programText = "; kept\n[Option]\nA=program\n[Other]\nk=v\n";
    struct Case {
        const char* what;
        bool fileWritable;
        bool folderWritable;
        const char* userText;  // nullptr: no user's file
        const char* read;      // what A reads as
        bool besideProgram;    // written to the program's file, else to the user's
    } cases[] = {
        {"a read-only file in a writable folder", false, true, nullptr, "program", false},
        {"a read-only file and the user's file", false, true, "[Option]\nA=user\n", "user", false},
        {"a read-only file in a read-only folder", false, false, nullptr, "program", false},
        {"a writable file in a read-only folder", true, false, "[Option]\nA=user\n", "program",
         true},
        {"a writable file in a writable folder", true, true, "[Option]\nA=user\n", "program", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing, because the save in the one before may have made the
        // user's folder.
        fs::remove_all(user);
        fs::remove_all(program);
        fs::create_directories(program);
        std::ofstream(programFile, std::ios::binary) << programText;
        if (c.userText) {
            fs::create_directories(user);
            std::ofstream(userFile, std::ios::binary) << c.userText;
        }
        if (!c.fileWritable)
            fs::permissions(programFile, fs::perms::owner_write, fs::perm_options::remove);
        if (!c.folderWritable)
            fs::permissions(program, fs::perms::owner_write, fs::perm_options::remove);
        {
            // The store lives in its own block, so it is gone before the rights come back and all
            // it does happens under the rights of the case.
            WRini ini(program.string(), user.string());
            EXPECT_EQ(ini.IniPath(), c.besideProgram ? programFile : userFile);
            // Path and value can differ in origin: with no user's file yet, IniPath already names
            // it while A still reads "program" from the program's file.
            EXPECT_EQ(ini.LeggiINI("A", ""), c.read);
            EXPECT_NE(ini.ScriviINI("A", "new"), 0);
            EXPECT_TRUE(ini.save());
        }
        // Needed before the folder is listed below and before the next round removes it.
        fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
        const std::string written = c.besideProgram ? programFile : userFile;
        EXPECT_EQ(ReadProfileString(written, "Option", "A"), "new");
        // An existing user's file is not merged with the program's: in the second case it has no
        // [Other], so k stays missing there.
        EXPECT_EQ(ReadProfileString(written, "Other", "k"),
                  c.userText && !c.besideProgram ? std::nullopt : std::optional<std::string>("v"))
            << "a new user's file starts as a copy of the program's";
        if (!c.besideProgram) {
            std::ifstream in(programFile, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), programText);
        }
        EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(program), {})), 1u)
            << "no temporary file left";
    }
}

}  // namespace
}  // namespace tessaro
