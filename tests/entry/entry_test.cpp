// The three executables start, read their keys in order with the missing-key
// messages on their channel, and end with the exit question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.hpp"

namespace {

using testing_support::run_program;

// Cutting at min(n, size) keeps the end iterator inside the vector. When a program prints fewer
// lines than asked for, the result is simply shorter, and the comparison with the expected list
// fails instead of reading past the end.
std::vector<std::string> first_lines(const std::vector<std::string>& lines, std::size_t n) {
  return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(n, lines.size()))};
}

// The missing-key message of each key, in the order the program reads them.
std::vector<std::string> messages(const std::string& prefix,
                                  const std::vector<std::pair<std::string, char>>& keys) {
  std::vector<std::string> out;
  out.reserve(keys.size());
  for (const auto& [key, reader] : keys) {
    // The wording depends on the reader: 'I' gives "File Parameters.txt !" with a capital F and a
    // blank before the mark, while 'D' and 'C' share the other form. With prefix "Error: ", {"m",
    // 'I'} becomes "Error: Variable m not found in File Parameters.txt !".
    out.push_back(std::string(prefix)
                      .append("Variable ")
                      .append(key)
                      .append(reader == 'I' ? " not found in File Parameters.txt !"
                                            : " not found in file Parameters.txt!"));
  }
  return out;
}

struct Program {
  const char* exe;
  std::string prefix;  // message boxes "Error: ", default-window lines " "
  // The order counts, because the test compares the messages as a sequence. A key added to a
  // program belongs here at the position where that program reads it.
  std::vector<std::pair<std::string, char>> keys;
};

const Program kPrograms[] = {
    {GROWVI_EXE,
     "Error: ",
     {{"alpha", 'D'},
      {"eta", 'D'},
      {"delta", 'D'},
      {"rstar", 'D'},
      {"epsilon", 'D'},
      {"kmin", 'D'},
      {"kmax", 'D'},
      {"m", 'I'},
      {"ngrid", 'I'},
      {"stopafter", 'I'},
      {"outfile", 'C'}}},
    {LABORVI_EXE,
     "Error: ",
     {{"a", 'D'},
      {"alpha", 'D'},
      {"eta", 'D'},
      {"delta", 'D'},
      {"nstar", 'D'},
      {"beta", 'D'},
      {"rho", 'D'},
      {"sigma", 'D'},
      {"lambda", 'D'},
      {"size", 'D'},
      {"epsilon", 'D'},
      {"kmax", 'D'},
      {"kmin", 'D'},
      {"nobs", 'I'},
      {"nofs", 'I'},
      {"m", 'I'},
      {"ngrid", 'I'},
      {"stopafter", 'I'},
      {"outfile", 'C'}}},
    {LABOREP_EXE,
     " ",
     {{"a", 'D'},
      {"alpha", 'D'},
      {"eta", 'D'},
      {"delta", 'D'},
      {"nstar", 'D'},
      {"beta", 'D'},
      {"rho", 'D'},
      {"sigma", 'D'},
      {"lambda", 'D'},
      {"nobs", 'I'},
      {"nofs", 'I'},
      {"tmax", 'I'},
      {"outfile", 'C'}}},
};

TEST(ProgramEntry, MissingKeysAreReportedInKeyOrderAndTheRunEndsNormally) {
  for (const Program& program : kPrograms) {
    // No parameter file at all: the first GETD creates it, empty.
    const auto result = run_program(program.exe, {});
    EXPECT_EQ(result.exit_code, 0) << program.exe << "\n" << result.err;
    // Only as many lines are compared as there are keys, 11 for Growvi, so further messages may
    // follow, such as refusals of the values that are now missing.
    const auto expected = messages(program.prefix, program.keys);
    EXPECT_EQ(first_lines(result.err_lines(), expected.size()), expected) << program.exe;
    EXPECT_TRUE(result.has_file("Parameters.txt"));
    EXPECT_EQ(result.err_lines().back(), "Program Terminated with exit code 0");
  }
}

TEST(ProgramEntry, AValueThatCannotBeReadEndsTheRunWithCodeOne) {
  for (const Program& program : kPrograms) {
    // One text serves the three programs. Growvi reads alpha first and must get past "0,36" to
    // fail at eta. The other two read a first and stop at "x1.005", so the alpha and eta lines
    // play no part in their runs.
    const auto result = run_program(program.exe, {{"Parameters.txt",
                                                   "alpha=0,36\neta=abc\n"
                                                   "a=x1.005\n"}});
    EXPECT_EQ(result.exit_code, 1) << program.exe;
    const std::string key = std::string(program.exe) == GROWVI_EXE ? "eta" : "a";
    const std::string text = key == "eta" ? "abc" : "x1.005";
    std::string expected = "Fatal Error: Syntax error (not a number) while reading key ";
    expected += key;
    expected += " in file Parameters.txt: value text '";
    expected += text;
    expected += "'";
    // The message is searched for as a substring, so its place among the lines of standard error
    // is left open; only the exit line is tied to the end.
    EXPECT_NE(result.err.find(expected), std::string::npos) << result.err;
    EXPECT_EQ(result.err_lines().back(), "Program Terminated with exit code 1");
    EXPECT_EQ(result.out, "") << "no output window is open yet";
  }
}

TEST(ProgramEntry, WindowsLineEndsAndLongLinesAreRead) {
  std::string text = "Growvi example with CR LF line ends\r\n";
  for (const char* line : {"alpha=0.36", "eta=2", "delta=0.025", "rstar=1.01", "epsilon=0.01",
                           "kmin=0.8", "kmax=1.2", "m=1", "ngrid=5", "stopafter=30"}) {
    text += std::string(line) + "\r\n";
  }
  text += "outfile=out.txt " + std::string(400, 'x') + "\r\n";
  const auto result = run_program(GROWVI_EXE, {{"Parameters.txt", text}});
  // The text has no z or p block, so the run may still complain about those. "z not found" lacks
  // the word "in" and passes; a key lost to a stray CR or to the overlong outfile line would show
  // "not found in" and fail.
  for (const auto& line : result.err_lines()) {
    EXPECT_EQ(line.find("not found in"), std::string::npos) << line;
    EXPECT_EQ(line.find("Fatal"), std::string::npos) << line;
  }
}

}  // namespace
