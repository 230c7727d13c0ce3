/*
 * Runs the parameter reader and the checks against real files in a scratch directory, once for
 * each message channel. The fixture changes the working directory, so the tests can use the bare
 * name Parameters.txt, and messages() turns message boxes or window lines into one list of trimmed
 * texts, so that one expected list serves both channels. The tests go from key matching and
 * conversion through missing keys, range checks and file creation to values that end the run.
 */
#include "ToolBox/params.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "quickwin/quickwin.hpp"
#include "quickwin/window_system.hpp"
#include "runtime/format.hpp"
#include "tests/support/recording_backend.hpp"
#include "tests/support/run_end.hpp"

namespace toolbox {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of MessageChannel; it makes the parameter readable in test output.
void PrintTo(MessageChannel c, std::ostream* os) {
  *os << (c == MessageChannel::MessageBox ? "message boxes" : "default-window lines");
}
}  // namespace toolbox

namespace {

namespace fs = std::filesystem;
using toolbox::MessageChannel;

// Runs each test in a scratch working directory with a recording back end.
class Reader : public ::testing::TestWithParam<MessageChannel> {
 protected:
  // The old directory is saved before the change so that TearDown can go back. The process id
  // keeps test processes running at the same time out of each other's files. The channel is a
  // global that outlives a test, so it is set anew for each one.
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("params-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    fs::current_path(dir_);
    toolbox::set_message_channel(GetParam());
  }
  void TearDown() override {
    // The directory is left before it is deleted; otherwise the next test would start in a
    // directory that no longer exists.
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  // Binary mode keeps "\r\n" and control bytes exactly as given. The temporary stream closes at
  // the end of the statement, so the text is on disk before a reader opens the file.
  static void write_parameters(const std::string& text) {
    std::ofstream("Parameters.txt", std::ios::binary) << text;
  }
  // The messages of the program's channel, trailing blanks removed.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    if (GetParam() == MessageChannel::MessageBox) {
      for (const auto& [caption, text] : backend_.boxes) {
        EXPECT_EQ(caption, "Error");
        if (text.rfind("Variable ", 0) == 0) {
          EXPECT_EQ(text.size(), 256u);  // the reader's texts are 256 characters
        }
        out.push_back(rt::trim_right(text));
      }
    } else {
      for (const auto& line : quickwin::WindowSystem::instance().default_window().transcript()) {
        // The first column of a window line is dropped, so that the rest compares equal to the
        // text a message box shows.
        if (!line.empty()) out.push_back(line.substr(1));
      }
    }
    return out;
  }

  testing_support::InstalledRecordingBackend backend_;
  fs::path home_, dir_;
};

TEST_P(Reader, KeyLinesMatchByteForByteAndTheFirstWins) {
  // The lines before "alpha=0.36" are near misses: a heading, an empty line, a blank before "=", a
  // leading blank, a capital letter and a longer name. The second alpha and beta lines would give
  // 0.99 and 0.95 if a later line could replace the first match.
  write_parameters(
      "Growvi parameters\n"
      "\n"
      "alpha =0.30\n"
      " alpha=0.31\n"
      "Alpha=0.32\n"
      "alphabet=0.33\n"
      "alpha=0.36 ! share of capital\r\n"
      "alpha=0.99\n"
      "beta=0.99\n"
      "beta=0.95\n"
      "nobs=120, periods\n"
      "e=3.6e-1\n"
      "outfile=results.txt\n"
      "quoted='my results.txt'\n"
      "slash=out/res.txt\n"
      "long=abcdefghijklmnopqrstuvwxyz\n");
  double alpha = 0, beta = 0, e = 0;
  std::int32_t nobs = 0;
  // The strings are sized beforehand because GETC keeps their length; a leftover x would show that
  // a result was not padded to the end.
  std::string outfile(20, 'x'), quoted(20, 'x'), slash(20, 'x'), shortened(5, 'x');
  toolbox::GETD("alpha", "Parameters.txt", alpha);
  toolbox::GETD("beta", "Parameters.txt", beta);
  toolbox::GETI("nobs", "Parameters.txt", nobs);
  toolbox::GETD("e", "Parameters.txt", e);
  toolbox::GETC("outfile", "Parameters.txt", outfile);
  toolbox::GETC("quoted", "Parameters.txt", quoted);
  toolbox::GETC("slash", "Parameters.txt", slash);
  toolbox::GETC("long", "Parameters.txt", shortened);
  // The blank after 0.36 ends the number, so the remark and the carriage return behind it do no
  // harm; in the same way the comma ends 120.
  EXPECT_EQ(alpha, 0.36);
  EXPECT_EQ(beta, 0.99);
  EXPECT_EQ(nobs, 120);
  EXPECT_EQ(e, 0.36);
  EXPECT_EQ(outfile, "results.txt         ");
  EXPECT_EQ(quoted, "my results.txt      ");
  // In free-form input an unquoted slash ends the reading, so "out/res.txt" gives "out"; the
  // quotes in the line above keep the blank inside the name.
  EXPECT_EQ(slash, "out                 ");
  EXPECT_EQ(shortened, "abcde");
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(quickwin::WindowSystem::instance().window_of_unit(10));  // unit 10 closed again
}

TEST_P(Reader, MissingKeysGiveSentinelsAndTheirMessagesInOrder) {
  // Neither alpha line matches: one differs in case, the other has a blank before "=". The
  // variables below start with other values than the sentinels, so the test sees that these are
  // really stored.
  write_parameters("Alpha=0.36\nalpha =1\nm= \n");
  double alpha = 5.0;
  std::int32_t m = 5;
  std::string outfile(20, 'x');
  toolbox::GETD("alpha", "Parameters.txt", alpha);
  toolbox::GETI("ngrid", "Parameters.txt", m);
  toolbox::GETC("outfile", "Parameters.txt", outfile);
  EXPECT_EQ(alpha, -1.0);
  EXPECT_EQ(m, -1);
  EXPECT_EQ(outfile, std::string(20, ' '));
  // The integer reader writes "File" and a blank before the exclamation mark, the other two do
  // not; the texts are compared exactly.
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Variable alpha not found in file Parameters.txt!",
                            "Variable ngrid not found in File Parameters.txt !",
                            "Variable outfile not found in file Parameters.txt!",
                        }));
}

// The checks pass their bounds, refuse what lies outside (NaN included) with
// one message each, and report a blank text as missing.
TEST_P(Reader, ChecksRefuseValuesOutsideTheirRangeOnTheChannel) {
  using namespace toolbox;
  EXPECT_TRUE(require_at_least("nofs", 0, 0));
  EXPECT_TRUE(require_in_range("m", 99, 1, 99));
  EXPECT_TRUE(require_unit_interval("nstar", 0.0));
  EXPECT_TRUE(require_unit_interval("nstar", 1.0));
  // The scratch directory is empty here, so stat finds neither file and the name is accepted. The
  // trailing blanks are those of a 20-character value from GETC.
  EXPECT_TRUE(require_results_file("outfile", "a.txt               ", "Parameters.txt"));
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(require_at_least("nofs", -1, 0));
  EXPECT_FALSE(require_in_range("m", 100, 1, 99));
  EXPECT_FALSE(require_in_range("m", 0, 1, 99));
  EXPECT_FALSE(require_unit_interval("nstar", 1.5));
  EXPECT_FALSE(require_unit_interval("nstar", std::nan("")));
  EXPECT_FALSE(require_results_file("outfile", std::string(20, ' '), "Parameters.txt"));
  // Six refusals give six messages in the order of the calls; the accepted bounds above added
  // none.
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Parameter nofs=-1 is outside its allowed range 0 or more",
                            "Parameter m=100 is outside its allowed range 1..99",
                            "Parameter m=0 is outside its allowed range 1..99",
                            "Parameter nstar=1.5 is outside its allowed range [0, 1]",
                            "Parameter nstar=NaN is outside its allowed range [0, 1]",
                            // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one message
                            "Parameter outfile is missing; allowed: a file name of 1 to 20 "
                            "characters",
                        }));
}

// A derived value that is not a finite positive number is refused in words,
// never with NaN or Infinity, and names the parameters it comes from.
TEST_P(Reader, DerivedValuesMustBeFinitePositiveNumbers) {
  using toolbox::require_finite_positive;
  EXPECT_TRUE(require_finite_positive("capital", "k", 1.5, "a=1"));
  EXPECT_TRUE(messages().empty());
  // Zero and -2.5 are finite, so their messages show the value; NaN and the two infinities take
  // the branches that use words.
  for (const double k : {0.0, -2.5, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_FALSE(require_finite_positive("capital", "k", k, "a=1"));
  }
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "The capital k=0 is not a finite positive number; it comes from a=1",
                            "The capital k=-2.5 is not a finite positive number; it comes from a=1",
                            "The capital k is not a number; it comes from a=1",
                            "The capital k is infinite; it comes from a=1",
                            "The capital k is minus infinity; it comes from a=1",
                        }));
  EXPECT_EQ(toolbox::named_values({{"a", 1.005}}), "a=1.005");
  EXPECT_EQ(toolbox::named_values({{"a", 1.005}, {"beta", 0.0}}), "a=1.005 and beta=0");
  EXPECT_EQ(toolbox::named_values({{"rho", 1.0}, {"sigma", 0.0072}, {"size", 2.0}}),
            "rho=1, sigma=0.0072 and size=2");
}

TEST_P(Reader, AMissingFileIsCreatedByGetdButNotByGeti) {
  std::int32_t n = 7;
  toolbox::GETI("n", "Parameters.txt", n);  // no file: "File not found", value unchanged
  EXPECT_EQ(n, 7);
  EXPECT_FALSE(fs::exists("Parameters.txt"));
  double x = 0;
  toolbox::GETD("x", "Parameters.txt", x);  // creates the file, empty
  EXPECT_TRUE(fs::exists("Parameters.txt"));
  EXPECT_EQ(fs::file_size("Parameters.txt"), 0u);
  // GETD has left an empty file behind, so GETI can now open it and reports the key as missing
  // instead of the file.
  toolbox::GETI("n", "Parameters.txt", n);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "File not found", "Variable x not found in file Parameters.txt!",
                            "Variable n not found in File Parameters.txt !"}));
}

TEST_P(Reader, UnreadableValuesEndTheRun) {
  // An empty value, letters and control bytes cannot be read as a double, and 1.5 is not accepted
  // as an integer. The keys themselves are found, so no sentinel is stored; the reading ends the
  // run instead.
  write_parameters("alpha=\nbeta=abc\nnobs=1.5\nbinary=\x01\x02\x7f\n");
  double value = 0;
  std::int32_t count = 0;
  for (const char* key : {"alpha", "beta", "binary"}) {
    EXPECT_EQ(testing_support::run_end_code([&] { toolbox::GETD(key, "Parameters.txt", value); }),
              1)
        << key;
  }
  EXPECT_THROW(toolbox::GETI("nobs", "Parameters.txt", count), quickwin::RunEnd);
}

TEST_P(Reader, LinesAreLookedAtUpToColumn256) {
  const std::string name(255, 'k');
  write_parameters("alpha=0.36 " + std::string(300, 'x') + "\n" + name + "=1\n");
  double v = 0;
  toolbox::GETD("alpha", "Parameters.txt", v);
  EXPECT_EQ(v, 0.36);
  // With "=" at column 256 the value stands beyond the columns that are read.
  EXPECT_THROW(toolbox::GETD(name, "Parameters.txt", v), quickwin::RunEnd);
}

// Runs every TEST_P of the fixture twice, once for each channel.
INSTANTIATE_TEST_SUITE_P(BothChannels, Reader,
                         ::testing::Values(MessageChannel::MessageBox,
                                           MessageChannel::DefaultWindow));

}  // namespace
