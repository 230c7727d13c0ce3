// In-process tests of routines that end the run: the exit code they end it with.
#pragma once

#include <optional>

#include "quickwin/quickwin.hpp"

namespace testing_support {

// Calls `call`; the exit code of the run's end it raises, or nullopt when it
// returns normally.
template <class Call>
std::optional<int> run_end_code(Call&& call) {
  try {
    call();
  } catch (const quickwin::RunEnd& end) {
    return end.code;
  }
  return std::nullopt;
}

}  // namespace testing_support
