// The programs' standard streams, parameter file and results file when the
// process is started in unusual ways: closed standard descriptors, a reader
// that goes away, a full disk, a signal while the results file is written,
// and a results file that names the parameter file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/labour_results.hpp"
#include "tests/support/parameter_file.hpp"
#include "tests/support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::directory_names;
using testing_support::kOmit;
using testing_support::parameter_file;
using testing_support::ProcessSetup;
using testing_support::run_program;
using testing_support::RunResult;

// Growvi with a three-state chain. epsilon is left out: its missing-key
// message is written while the parameter file is open.
const testing_support::KeyList kGrowviKeys = {
    {"alpha", "0.36"},   {"eta", "2.0"},           {"delta", "0.1"}, {"rstar", "1.04"},
    {"kmin", "0.8"},     {"kmax", "1.2"},          {"m", "3"},       {"ngrid", "15"},
    {"stopafter", "30"}, {"outfile", "growvi.txt"}};
const std::string kChain =
    "z=\n 0.95 1.00 1.05\np=\n   90   10    0\n 0.05 0.90 0.05\n 0.00 0.10 0.90\n";

std::string growvi_parameters(const std::map<std::string, std::string>& changes = {}) {
  return parameter_file("Growvi", kGrowviKeys, changes) + kChain;
}

const std::string kEarlier = "an earlier run's results\n";

// The results file's lines after the date and the time.
std::vector<std::string> results_body(const RunResult& r, const std::string& name) {
  const std::vector<std::string> lines = r.file_lines(name);
  return lines.size() < 2 ? lines : std::vector<std::string>(lines.begin() + 2, lines.end());
}

unsigned mode_bits(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// The policy of kGrowviKeys, from a run started in the ordinary way.
const std::vector<std::string>& growvi_policy() {
  static const std::vector<std::string> policy = [] {
    const RunResult r = run_program(GROWVI_EXE, {{"Parameters.txt", growvi_parameters()}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return results_body(r, "growvi.txt");
  }();
  return policy;
}

TEST(StandardStreams, AClosedDescriptorLeavesTheParameterFileAsItWas) {
  ASSERT_EQ(growvi_policy().size(), 15u);
  for (const int fd : {0, 1, 2}) {
    ProcessSetup setup;
    setup.closed = {fd};
    const std::string parameters = growvi_parameters();
    const RunResult r = run_program(GROWVI_EXE, {{"Parameters.txt", parameters}}, setup);
    EXPECT_EQ(r.exit_code, 0) << "descriptor " << fd;
    EXPECT_EQ(r.file("Parameters.txt"), parameters) << "descriptor " << fd;
    EXPECT_EQ(results_body(r, "growvi.txt"), growvi_policy()) << "descriptor " << fd;
  }
}

// growvi | true, growvi >/dev/full: the run goes on to its results file and
// its own exit code; standard error says the window's text was lost.
TEST(StandardStreams, OutputThatCannotBeDeliveredIsDroppedAndReported) {
  struct Case {
    ProcessSetup::Reader reader;
    std::string stdout_path, error;
  };
  for (const Case& c : {Case{ProcessSetup::Reader::Gone, "", "Broken pipe"},
                        Case{ProcessSetup::Reader::None, "/dev/full", "No space left on device"}}) {
    ProcessSetup setup;
    setup.reader = c.reader;
    setup.stdout_path = c.stdout_path;
    const RunResult r = run_program(GROWVI_EXE, {{"Parameters.txt", growvi_parameters()}}, setup);
    EXPECT_EQ(r.exit_code, 0) << c.error << "\n" << r.err;
    EXPECT_EQ(results_body(r, "growvi.txt"), growvi_policy()) << c.error;
    const std::vector<std::string> err = r.err_lines();
    ASSERT_GE(err.size(), 2u) << r.err;
    EXPECT_EQ(err[err.size() - 2],
              "Growvi: The text of the output window could not be written: " + c.error);
    EXPECT_EQ(err.back(), "Program Terminated with exit code 0");
  }
}

// laborep 2>&1 | head -1: the first line is the missing-key message of rho
// (which then is -1: productivity flips between z and 1/z), the rest comes
// when the run ends.
TEST(StandardStreams, AReaderThatLeavesAfterTheFirstLineEndsNothing) {
  ProcessSetup setup;
  setup.reader = ProcessSetup::Reader::FirstLine;
  setup.stderr_to_reader = true;
  const std::string parameters = parameter_file(
      "Laborep",
      testing_support::textbook_economy_with(
          {{"nobs", "40"}, {"nofs", "2"}, {"tmax", "20"}, {"outfile", "laborep.txt"}}),
      {{"rho", kOmit}});
  const RunResult r = run_program(LABOREP_EXE, {{"Parameters.txt", parameters}}, setup);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, " Variable rho not found in file Parameters.txt!\n");
  EXPECT_EQ(r.file_lines("laborep.txt").size(), 23u);
}

// A full disk (a file-size limit) while the results file is written: the
// run ends with the write error and the earlier file stays whole.
TEST(ResultsFile, AFailedWriteKeepsTheEarlierFile) {
  ProcessSetup setup;
  setup.file_size_limit = 2000;  // the policy of 500 grid points takes 9.5 kB
  setup.prepare = [](const std::string& dir) { chmod((dir + "/growvi.txt").c_str(), 0640); };
  const RunResult r = run_program(
      GROWVI_EXE,
      {{"Parameters.txt", growvi_parameters({{"ngrid", "500"}})}, {"growvi.txt", kEarlier}}, setup);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Fatal Error: Cannot write to the file 'growvi.txt' on unit 11: File too "
                       "large\nProgram Terminated with exit code 1\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.file("growvi.txt"), kEarlier);
  EXPECT_EQ(mode_bits(r.dir + "/growvi.txt"), 0640u);
  EXPECT_EQ(directory_names(r.dir), (std::vector<std::string>{"Parameters.txt", "growvi.txt"}));
}

// A complete results file takes the earlier one's place with its permission
// bits; a new one gets the default mode under the umask; a symbolic link
// stays a link to the file that receives the results.
TEST(ResultsFile, AReplacementKeepsThePermissionBitsAndLinks) {
  struct Case {
    std::string name;
    std::function<void(const std::string&)> prepare;
    std::string results;  // where the results arrive
    unsigned mode;
  };
  const std::vector<Case> cases = {
      {"earlier file 0604",
       [](const std::string& dir) {
         std::ofstream(dir + "/growvi.txt") << kEarlier;
         chmod((dir + "/growvi.txt").c_str(), 0604);
       },
       "growvi.txt", 0604},
      {"no earlier file", [](const std::string&) {}, "growvi.txt", 0640},
      {"symbolic link",
       [](const std::string& dir) {
         fs::create_directory(dir + "/kept");
         std::ofstream(dir + "/kept/policy.txt") << kEarlier;
         chmod((dir + "/kept/policy.txt").c_str(), 0600);
         fs::create_symlink("kept/policy.txt", dir + "/growvi.txt");
       },
       "kept/policy.txt", 0600},
  };
  for (const Case& c : cases) {
    ProcessSetup setup;
    setup.umask = 027;
    setup.prepare = c.prepare;
    const RunResult r = run_program(GROWVI_EXE, {{"Parameters.txt", growvi_parameters()}}, setup);
    EXPECT_EQ(r.exit_code, 0) << c.name << "\n" << r.err;
    EXPECT_EQ(results_body(r, c.results), growvi_policy()) << c.name;
    EXPECT_EQ(mode_bits(r.dir + "/" + c.results), c.mode) << c.name;
    if (c.results != "growvi.txt") {
      EXPECT_TRUE(fs::is_symlink(r.dir + "/growvi.txt")) << c.name;
      EXPECT_TRUE(directory_names(r.dir + "/kept") == std::vector<std::string>{"policy.txt"});
    } else {
      EXPECT_EQ(directory_names(r.dir), (std::vector<std::string>{"Parameters.txt", "growvi.txt"}))
          << c.name;
    }
  }
}

// SIGINT or SIGTERM while the results file is written: the process ends by
// the signal, the earlier file stays whole and no temporary file remains. A
// policy of 2 million grid points takes long enough to write that the
// signal is sent while the temporary file is seen to exist.
TEST(ResultsFile, ASignalWhileItIsWrittenKeepsTheEarlierFile) {
  const std::string parameters =
      parameter_file("Growvi, no sweep", kGrowviKeys,
                     {{"m", "1"}, {"ngrid", "2000000"}, {"stopafter", kOmit}}) +
      "z=\n 1.00\np=\n 1.00\n";
  for (const int signal : {SIGINT, SIGTERM}) {
    bool sent = false;
    ProcessSetup setup;
    setup.while_running = [&sent, signal](int pid, const std::string& dir) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      siginfo_t ended{};
      while (!sent && std::chrono::steady_clock::now() < deadline) {
        // A run that has ended is left for run_program to collect.
        if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == pid) {
          break;
        }
        for (const std::string& name : directory_names(dir)) {
          if (name.rfind(".growvi.txt.", 0) == 0 && kill(pid, signal) == 0) sent = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    const RunResult r =
        run_program(GROWVI_EXE, {{"Parameters.txt", parameters}, {"growvi.txt", kEarlier}}, setup);
    ASSERT_TRUE(sent) << "no temporary file was seen; the run ended with " << r.exit_code;
    EXPECT_EQ(r.exit_code, 128 + signal) << strsignal(signal);
    EXPECT_EQ(r.file("growvi.txt"), kEarlier) << strsignal(signal);
    EXPECT_EQ(directory_names(r.dir), (std::vector<std::string>{"Parameters.txt", "growvi.txt"}))
        << strsignal(signal);
  }
}

struct Program {
  const char* exe;
  std::string parameters;  // without outfile
  std::string prefix;      // "Error: " for a message box, " " for a default-window line
};

std::vector<Program> programs() {
  const auto labour = [](const testing_support::KeyList& own) {
    return parameter_file("Labour", testing_support::textbook_economy_with(own), {});
  };
  return {
      {GROWVI_EXE, growvi_parameters({{"outfile", kOmit}}), "Error: "},
      {LABORVI_EXE,
       labour({{"size", "2.0"},
               {"epsilon", "0.01"},
               {"kmax", "1.1"},
               {"kmin", "0.9"},
               {"nobs", "40"},
               {"nofs", "1"},
               {"m", "3"},
               {"ngrid", "20"},
               {"stopafter", "30"}}),
       "Error: "},
      {LABOREP_EXE, labour({{"nobs", "20"}, {"nofs", "1"}, {"tmax", "10"}}), " "},
  };
}

// The messages as written, with the free-form lines that carry a long text
// on joined again.
std::string unwrapped(std::string text) {
  for (std::size_t at = text.find("\n "); at != std::string::npos; at = text.find("\n ", at)) {
    text.erase(at, 2);
  }
  return text;
}

TEST(ResultsFile, AnOutfileThatIsTheParameterFileIsRefused) {
  struct Name {
    std::string value, shown;
  };
  const std::vector<Name> names = {{"Parameters.txt", "Parameters.txt"},
                                   {"'./Parameters.txt'", "./Parameters.txt"},
                                   {"soft.txt", "soft.txt"},
                                   {"hard.txt", "hard.txt"}};
  ProcessSetup setup;
  setup.prepare = [](const std::string& dir) {
    fs::create_symlink("Parameters.txt", dir + "/soft.txt");
    fs::create_hard_link(dir + "/Parameters.txt", dir + "/hard.txt");
  };
  for (const Program& program : programs()) {
    for (const Name& name : names) {
      const std::string parameters = program.parameters + "outfile=" + name.value + "\n";
      const RunResult r = run_program(program.exe, {{"Parameters.txt", parameters}}, setup);
      EXPECT_EQ(r.exit_code, 0) << program.exe;
      EXPECT_NE(unwrapped(r.err).find(program.prefix + "Parameter outfile=" + name.shown +
                                      " names the parameter file; allowed: a file other "
                                      "than Parameters.txt\n"),
                std::string::npos)
          << program.exe << "\n"
          << r.err;
      EXPECT_EQ(r.file("Parameters.txt"), parameters) << program.exe;
      EXPECT_EQ(r.out, "") << program.exe << ": nothing is computed";
    }
  }
}

}  // namespace
