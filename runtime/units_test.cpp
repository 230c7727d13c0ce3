/*
 * Exercises the unit layer through real files in a per-process temporary directory and through the
 * transcripts of the window system. The fixture creates the directory and resets the window system
 * before a test, then closes units 10 and 11 before deleting the files, so a test may leave those
 * two connected. Fatal run-time errors are observed as quickwin::RunEnd exceptions.
 */
#include "runtime/units.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "quickwin/quickwin.hpp"
#include "quickwin/window_system.hpp"
#include "runtime/format.hpp"

namespace {

namespace fs = std::filesystem;

class Units : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("units-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    quickwin::WindowSystem::instance().reset();
  }
  void TearDown() override {
    rt::close(10);
    rt::close(11);
    fs::remove_all(dir_);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  void put(const char* name, const std::string& text) const {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test opens it. Binary mode keeps "\r\n" as given.
    std::ofstream(path(name), std::ios::binary) << text;
  }
  fs::path dir_;
};

TEST_F(Units, ReadsLinesPaddedCutAndWithoutCarriageReturn) {
  // Four cases in one file: 3 characters to pad, 300 to cut, exactly 256 with the CR as character
  // 257, and a last line without a line end.
  put("f.txt", "a=1\r\n" + std::string(300, 'x') + "\n" + std::string(256, 'y') + "\r\nlast");
  ASSERT_EQ(rt::open_file(10, path("f.txt"), rt::OpenMode::ReadOnly), 0);
  EXPECT_FALSE(rt::at_end(10));
  EXPECT_EQ(rt::read_line(10), rt::pad_right("a=1", 256));
  EXPECT_EQ(rt::read_line(10), std::string(256, 'x'));
  EXPECT_EQ(rt::read_line(10), std::string(256, 'y'));
  EXPECT_EQ(rt::read_line(10, 6), "last  ");
  EXPECT_TRUE(rt::at_end(10));
  EXPECT_THROW((void)rt::read_line(10), quickwin::RunEnd);
  // Rewinding works even after the failed read at the end.
  rt::rewind(10);
  EXPECT_EQ(rt::read_line(10, 3), "a=1");
}

TEST_F(Units, OpenModes) {
  EXPECT_NE(rt::open_file(10, path("missing.txt"), rt::OpenMode::ReadOnly), 0);
  EXPECT_FALSE(fs::exists(path("missing.txt")));
  // Read-write creates a missing file, empty.
  ASSERT_EQ(rt::open_file(10, path("missing.txt"), rt::OpenMode::ReadWriteOrReadOnly), 0);
  EXPECT_TRUE(rt::at_end(10));
  rt::close(10);
  EXPECT_TRUE(fs::exists(path("missing.txt")));
  // A directory is no file.
  fs::create_directory(path("adir"));
  EXPECT_NE(rt::open_file(10, path("adir"), rt::OpenMode::ReadWriteOrReadOnly), 0);
  EXPECT_FALSE(rt::is_connected(10));
  // Replace: earlier contents are lost.
  put("out.txt", "old contents that are longer\n");
  rt::open_file_or_fatal(11, path("out.txt"), rt::OpenMode::Replace);
  rt::write_line(11, "new");
  rt::close(11);
  std::ifstream in(path("out.txt"));
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all, "new\n");
  // Replace creates a missing file but not a missing directory, so this open fails.
  EXPECT_THROW(rt::open_file_or_fatal(11, path("nodir/out.txt"), rt::OpenMode::Replace),
               quickwin::RunEnd);
}

TEST_F(Units, ReadOnlyFileFallsBackToReading) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
  put("ro.txt", "x=1\n");
  // Mode 0444 denies writing to the owner too, which forces the read-only fallback; root is not
  // bound by these bits.
  chmod(path("ro.txt").c_str(), 0444);
  ASSERT_EQ(rt::open_file(10, path("ro.txt"), rt::OpenMode::ReadWriteOrReadOnly), 0);
  EXPECT_EQ(rt::read_line(10, 3), "x=1");
}

TEST_F(Units, WindowUnitsAndTheDefaultWindow) {
  put("p.txt", "x\n");
  ASSERT_EQ(rt::open_file(10, path("p.txt"), rt::OpenMode::ReadOnly), 0);
  // Opening the window closes the file still connected to the unit.
  rt::open_window(10, "Output Window");
  rt::write_line(10, " first");
  auto& system = quickwin::WindowSystem::instance();
  EXPECT_EQ(system.window_of_unit(10)->transcript(), std::vector<std::string>{" first"});
  quickwin::TextWindow& messages = system.default_window();
  EXPECT_FALSE(messages.visible());
  rt::write_free(rt::kDefaultUnit, "Maximum number of iterations exceeded");
  EXPECT_TRUE(messages.visible());
  // The leading blank comes from write_free; write_line above passed its text unchanged, blank
  // included.
  EXPECT_EQ(messages.transcript(),
            std::vector<std::string>{" Maximum number of iterations exceeded"});
  // Writing to the default window leaves the output window current.
  EXPECT_EQ(system.current(), system.window_of_unit(10));
  EXPECT_THROW(rt::write_line(11, "unconnected"), quickwin::RunEnd);
}

}  // namespace
