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
    if (what[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = what.find(' ', pos);
    if (end == std::string_view::npos) end = what.size();
    const std::string_view word = what.substr(pos, end - pos);
    const std::string gap = first_word ? "  " : " ";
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
  if (severity != Severity::Warning) quickwin::end_run(0);
}

int MAXINDEX(int n, const double* x, int incx) {
  // A later element wins only when strictly greater: the first of equal values.
  int best = 1;
  for (int i = 2; i <= n; ++i) {
    if (x[static_cast<std::ptrdiff_t>(i - 1) * incx] >
        x[static_cast<std::ptrdiff_t>(best - 1) * incx]) {
      best = i;
    }
  }
  return best;
}

std::vector<double> UNITMATRIX(int m) {
  const auto n = static_cast<std::size_t>(std::max(m, 0));
  std::vector<double> identity(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) identity[i * n + i] = 1.0;
  return identity;
}

std::vector<double> DIAGVECTOR(const double* a, int n, int lda) {
  std::vector<double> diagonal(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    diagonal[static_cast<std::size_t>(i)] = a[static_cast<std::ptrdiff_t>(i) * lda + i];
  }
  return diagonal;
}

}  // namespace numlib
