/*
 * Breaks a library message into lines of at most 100 characters where its words allow, writes them
 * to the default unit and, unless it is a warning, ends the run.
 */
#include <string>

#include "numlib/numlib.hpp"
#include "quickwin/quickwin.hpp"
#include "runtime/units.hpp"

namespace numlib {

void report(Severity severity, std::string_view operation, std::string_view what) {
  // " *** FATAL    ERROR from DLINRG.  " and the words, wrapped at column 100
  // on lines that continue the " *** " margin.
  constexpr std::size_t kWidth = 100;
  const char* kind = severity == Severity::Warning ? "WARNING "
                     : severity == Severity::Fatal ? "FATAL   "
                                                   : "TERMINAL";
  const std::string margin = " ***          ";
  std::string line = " *** " + std::string(kind) + " ERROR from " + std::string(operation) + ".";
  std::size_t pos = 0;
  bool first_word = true;
  while (pos < what.size()) {
    // Runs of spaces collapse, and trailing ones leave no empty line.
    if (what[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = what.find(' ', pos);
    if (end == std::string_view::npos) end = what.size();
    const std::string_view word = what.substr(pos, end - pos);
    const std::string gap = first_word ? "  " : " ";
    // A line of exactly 100 characters stays whole; at 97, a gap and the word "order" would make
    // 103, so that word starts a new line.
    if (!first_word && line.size() + gap.size() + word.size() > kWidth) {
      rt::write_line(rt::kDefaultUnit, line);
      line = margin + std::string(word);
    } else {
      line += gap + std::string(word);
    }
    first_word = false;
    pos = end;
  }
  rt::write_line(rt::kDefaultUnit, line);
  // end_run leaves by an exception, so the last line has to be written first.
  if (severity != Severity::Warning) quickwin::end_run(0);
}

}  // namespace numlib
