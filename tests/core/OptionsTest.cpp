/*
 * Checks how the options pass between Tessaro.ini and the settings: defaults, stored values,
 * unreadable ones, and how often the file is touched. The fixture gives each test its own folder;
 * `put` writes the file, `read` loads it into `settings` and `grid`, and `text` returns what is on
 * disk. FileEvents watches that folder through inotify, so reads and writes are counted without
 * any help from the code under test.
 */
#include "settings/Options.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "settings/WRini.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Test name and process id keep tests that run at the same time in separate processes out
        // of each other's folder.
        folder = fs::temp_directory_path() /
                 ("tessaro-options-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void put(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // following `read`.
        std::ofstream(folder / "Tessaro.ini", std::ios::binary) << text;
    }
    std::string text() const {
        std::ifstream in(folder / "Tessaro.ini", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void read() {
        // A new WRini for each call makes a second `read` in the same test see what `put` wrote
        // last.
        WRini ini(folder.string(), (folder / "user").string());
        ReadOptions(ini, settings, grid);
    }

    fs::path folder;
    Settings settings;
    bool grid = false;
};

TEST_F(OptionsTest, NoFileGivesTheDefaultsAndTheExitWritesThem) {
    // Zeroes replace the values the settings start with, so the defaults found below must come
    // from ReadOptions.
    settings.TransparentColor = settings.BmpBackColor = settings.GridColor = 0;
    settings.UndoLevels = 0;
    read();
    EXPECT_EQ(settings.TransparentColor, 0x8E6A55);
    // The grid colour is derived, not stored: each component is 255 minus that of the transparent
    // colour. 0x8E6A55 holds red in its low byte, so red is 85 and the grid's red 170.
    EXPECT_EQ(settings.GridColor, Rgb(255 - 85, 255 - 106, 255 - 142));
    EXPECT_EQ(settings.BmpBackColor, 0xC0C0C0);
    EXPECT_TRUE(grid);
    EXPECT_EQ(settings.UndoLevels, 20);
    WRini ini(folder.string(), (folder / "user").string());
    WriteOptions(ini, settings, grid);
    EXPECT_EQ(text(),
              "[Option]\nTrasparente=9333333\nSfondoBMP=12632256\nGriglia=-1\nLivelliUndo=20\n");
}

TEST_F(OptionsTest, StoredValuesAreUsedUnchanged) {
    // Section and key names match whatever their case, and lines may end in CR LF. Negative
    // numbers come through without being clamped.
    put("[option]\r\nlivelliundo=-3\r\nTrasparente=255\r\nSfondoBMP=-1\r\n");
    read();
    EXPECT_EQ(settings.TransparentColor, Rgb(255, 0, 0));
    EXPECT_EQ(settings.GridColor, Rgb(0, 255, 255));
    EXPECT_EQ(settings.BmpBackColor, -1);
    EXPECT_EQ(settings.UndoLevels, -3);
}

TEST_F(OptionsTest, GridIsShownForEveryNumberButZero) {
    struct Case {
        const char* stored;
        bool shown;
    } cases[] = {{"1", true}, {"5", true}, {"-1", true}, {"0", false}, {"x", true}, {"", true}};
    // Text that is no number, or an empty value, falls back to the default, which is a visible
    // grid.
    for (const Case& c : cases) {
        put(std::string("[Option]\nGriglia=") + c.stored + "\n");
        // Starting from the opposite value makes a read that leaves `grid` untouched fail.
        grid = !c.shown;
        read();
        EXPECT_EQ(grid, c.shown) << '"' << c.stored << '"';
    }
}

TEST_F(OptionsTest, UnreadableNumbersTakeTheirDefaults) {
    // 99999999999 does not fit in 32 bits. 40000 would, but it is still refused as an undo level,
    // so that option has a narrower range.
    put("[Option]\nTrasparente=red\nSfondoBMP=99999999999\nLivelliUndo=40000\n");
    read();
    EXPECT_EQ(settings.TransparentColor, 9333333);
    EXPECT_EQ(settings.BmpBackColor, 12632256);
    EXPECT_EQ(settings.UndoLevels, 20);
    // A number followed by letters is refused as a whole and not read as 12.
    put("[Option]\nLivelliUndo=\nTrasparente=12abc\n");
    read();
    EXPECT_EQ(settings.UndoLevels, 20);
    EXPECT_EQ(settings.TransparentColor, 9333333);
}

// Counts what happens to Tessaro.ini in a folder, as the kernel reports it.
class FileEvents {
  public:
    // Counting starts here, so whatever the test does to the file before creating the object is
    // left out. Without IN_NONBLOCK the reading loop would wait for ever once the queue is empty.
    explicit FileEvents(const fs::path& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(m_fd, folder.c_str(), IN_CLOSE_NOWRITE | IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~FileEvents() { close(m_fd); }
    // The object owns its descriptor; a copy would close it a second time.
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    // The file's reads (opened and closed without writing) and writes (closed after writing,
    // or put in place by a rename) since the last call.
    std::pair<int, int> readsAndWrites() {
        int reads = 0;
        int writes = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t size;
        while ((size = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Events vary in length: `len` counts the name with its padding of zero bytes, and
                // the next event starts after it.
                at += sizeof(inotify_event) + event->len;
                // `len` is 0 for an event on the folder itself, which carries no name to compare.
                if (event->len == 0 || std::string_view(event->name) != "Tessaro.ini") continue;
                if (event->mask & IN_CLOSE_NOWRITE) ++reads;
                if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) ++writes;
            }
        }
        return {reads, writes};
    }

  private:
    int m_fd;
};

TEST_F(OptionsTest, TheFileIsReadOnceAtStartAndWrittenOnceAtExit) {
    put("[Other]\nk=v\n[Option]\nTrasparente=1\nSfondoBMP=2\nGriglia=0\nLivelliUndo=5\n");
    FileEvents events(folder);
    WRini ini(folder.string(), (folder / "user").string());
    ReadOptions(ini, settings, grid);
    EXPECT_EQ(events.readsAndWrites(), std::make_pair(1, 0)) << "reads, writes at start";
    EXPECT_EQ(settings.UndoLevels, 5);
    settings.TransparentColor = 255;
    settings.UndoLevels = 9;
    // Four values are stored, yet the file is written once and not read again. The section the
    // options do not own stays as it was.
    WriteOptions(ini, settings, !grid);
    EXPECT_EQ(events.readsAndWrites(), std::make_pair(0, 1)) << "reads, writes at exit";
    EXPECT_EQ(text(),
              "[Other]\nk=v\n[Option]\nTrasparente=255\nSfondoBMP=2\nGriglia=-1\n"
              "LivelliUndo=9\n");
}

}  // namespace
}  // namespace tessaro
