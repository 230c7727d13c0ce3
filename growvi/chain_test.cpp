/*
 * Runs the chain reader on small parameter files written to a temporary directory, and the field
 * parser on single strings. A test writes a file, calls read, which turns the three outcomes
 * (success, a false return, the end of the run) into codes, and then compares the arrays and the
 * recorded message boxes.
 */
#include "growvi/chain.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quickwin/textwindow.hpp"
#include "runtime/units.hpp"
#include "tests/support/recording_backend.hpp"
#include "tests/support/run_end.hpp"

namespace {

class Chain : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests do not share a directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("growvi_chain_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "Parameters.txt").string();
  }
  void TearDown() override {
    // A successful read leaves unit 10 connected, so it is closed before its file is deleted;
    // Windows refuses to remove a file that is still open.
    rt::close(10);
    std::filesystem::remove_all(dir_);
  }
  // Binary mode keeps "\r\n" and "\n" exactly as given. The temporary stream closes at the end of
  // the statement, so the text is on disk before read opens it.
  void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  // Reads the blocks for m states; the run's end (a fatal error) gives code 1.
  int read(int m) {
    // The filler -9 tells an entry that was never stored from a blank field, which reads 0.
    zgrid_.assign(static_cast<std::size_t>(m), -9.0);
    ptrans_.assign(static_cast<std::size_t>(m) * m, -9.0);
    try {
      return growvi::read_chain_blocks(path_, m, zgrid_.data(), ptrans_.data()) ? 0 : 2;
    } catch (const quickwin::RunEnd& end) {
      // Code 3 marks a run that ended with another code than 1, so it cannot pass for the expected
      // fatal error.
      return end.code == 1 ? 1 : 3;
    }
  }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& [caption, text] : backend_.boxes)
      texts.push_back(std::string(caption).append(": ").append(text));
    return texts;
  }

  testing_support::InstalledRecordingBackend backend_;
  std::filesystem::path dir_;
  std::string path_;
  std::vector<double> zgrid_, ptrans_;
};

TEST(ReadField, FiveColumnsWithTwoImpliedDecimals) {
  struct Case {
    const char* field;
    double value;
  };
  // Without a point, short digit strings are padded to three: "5" becomes "005", split into "0"
  // and "05", hence 0.05. Blanks go first, so "+ 1 0" is "+10", then "010" and 0.10.
  for (const Case c :
       {Case{"  105", 1.05}, Case{" 1.05", 1.05}, Case{"    5", 0.05}, Case{"     ", 0.0},
        Case{"-  95", -0.95}, Case{" 0.95", 0.95}, Case{"   1.", 1.0}, Case{"12345", 123.45},
        Case{"+ 1 0", 0.10}, Case{"  .5 ", 0.5}, Case{"-.125", -0.125}, Case{"  100", 1.0}}) {
    EXPECT_EQ(growvi::read_field(c.field, "test"), c.value) << "'" << c.field << "'";
  }
}

TEST_F(Chain, NotANumberEndsTheRunNamingTheField) {
  // For m = 2 just 10 columns are read, so the second field is " 1.0." and the final 0 is cut off.
  // Its second point stops the parse.
  write("z=\n 0.95 1.0.0\n");
  EXPECT_EQ(read(2), 1);
  ASSERT_EQ(backend_.boxes.size(), 1u);
  EXPECT_EQ(backend_.boxes[0].first, "Fatal Error");
  EXPECT_NE(backend_.boxes[0].second.find("value 2 (columns 6-10)"), std::string::npos);
  EXPECT_NE(backend_.boxes[0].second.find("' 1.0.'"), std::string::npos);
  for (const char* field : {"  abc", "  1e2", "   + ", "  -.-"}) {
    EXPECT_EQ(testing_support::run_end_code([&] { (void)growvi::read_field(field, "test"); }), 1)
        << field;
  }
}

TEST_F(Chain, TransitionBlockBeforeStateValuesWithCommentsAndFalseTags) {
  // A tag must fill columns 1 and 2 in lower case, so "Z=" and " z=" are passed over, while text
  // after a tag is allowed. The first match wins, which leaves the later "z=" and "p=" blocks
  // unread. Since the matrix comes first here, it is found only because the reader rewinds after
  // the state values.
  write(
      "alpha=0.36\n"
      "Z=\n"
      " z=\n"
      "p= transition matrix\n"
      "  90   10\r\n"
      " 0.05 0.95 ignored\n"
      "m=2\n"
      "z= productivity, ascending\n"
      " 0.95\n"
      "z=\n"
      " 9.99 9.99\n"
      "p=\n"
      " 1.00 0.00\n"
      " 0.00 1.00\n");
  EXPECT_EQ(read(2), 0);
  EXPECT_TRUE(backend_.boxes.empty());
  // The short state-value line reads 0 for its missing field.
  EXPECT_EQ(zgrid_, (std::vector<double>{0.95, 0.0}));
  // Row i goes to elements i and i + 2 (from 0), so the file's first row, 0.90 0.10, fills
  // elements 0 and 2.
  EXPECT_EQ(ptrans_, (std::vector<double>{0.90, 0.05, 0.10, 0.95}));  // column by column
  EXPECT_TRUE(rt::is_connected(10));
}

TEST_F(Chain, OneState) {
  write("z=\n  100\np=\n 1.00\n");
  EXPECT_EQ(read(1), 0);
  EXPECT_EQ(zgrid_, (std::vector<double>{1.0}));
  EXPECT_EQ(ptrans_, (std::vector<double>{1.0}));
}

TEST_F(Chain, MissingBlocksAndFile) {
  struct Case {
    const char* file;  // nullptr: no file at all
    std::vector<std::string> boxes;
  };
  const std::vector<Case> cases = {
      {"Z=\n 0.95\n z=\n 0.95\np=\n 1.00\n", {"Error: z not found"}},
      {"", {"Error: z not found"}},
      {"z=\n 0.95\nP=\n 1.00\n", {"Error: p not found"}},
      {nullptr, {"Error: File not found"}},
  };
  for (const Case& c : cases) {
    // The cases share one backend and one path, so boxes and file are cleared to keep a case from
    // seeing the previous one's.
    backend_.boxes.clear();
    std::filesystem::remove(path_);
    if (c.file != nullptr) write(c.file);
    EXPECT_EQ(read(1), 2) << (c.file ? c.file : "no file");
    EXPECT_EQ(box_texts(), c.boxes) << (c.file ? c.file : "no file");
  }
  // The state values were read before the transition block was missed.
  write("z=\n 0.95\n");
  EXPECT_EQ(read(1), 2);
  // A false return therefore does not mean that zgrid is untouched.
  EXPECT_EQ(zgrid_[0], 0.95);
}

TEST_F(Chain, TooFewLinesEndTheRun) {
  // The first text has a full matrix but no line after "z="; the second lacks the matrix's second
  // row. A tag without its lines is a fatal error, not a false return.
  for (const char* text :
       {"p=\n 1.00 0.00\n 0.00 1.00\nz=\n", "z=\n 0.95 1.05\np=\n 1.00 0.00\n"}) {
    backend_.boxes.clear();
    write(text);
    EXPECT_EQ(read(2), 1) << text;
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].first, "Fatal Error");
  }
}

}  // namespace
