/*
 * Holds the shared settings and the non-template parts of the value iteration: the work tables and
 * the text in the output window. SOLVEVI allocates on entry, writes the heading, rewrites the
 * progress rows after each sweep and finishes with the closing messages, which are placed relative
 * to the cursor.
 */
#include "solver/solvevi.hpp"

#include <exception>
#include <string>

#include "ToolBox/channels.hpp"
#include "ToolBox/windows.hpp"
#include "quickwin/quickwin.hpp"
#include "runtime/fatal.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace solver {

VIControl vicontrol;

namespace detail {

VIWork allocate_work(int ngrid, int m) {
  // A negative size counts as zero; converted directly to std::size_t it would become huge.
  const std::size_t rows = ngrid > 0 ? static_cast<std::size_t>(ngrid) : 0;
  const std::size_t cols = m > 0 ? static_cast<std::size_t>(m) : 0;
  const std::size_t entries = rows * cols;
  VIWork work;
  try {
    work.vold.resize(entries);
    work.vnew.resize(entries);
    work.bev.resize(entries);
    work.polold.resize(entries);
    work.polnew.resize(entries);
  } catch (const std::exception&) {  // std::bad_alloc or std::length_error
    // Three tables of doubles and two of integers, ngrid x m each.
    const std::size_t bytes = entries * (3 * sizeof(double) + 2 * sizeof(int));
    // With 8-byte doubles and 4-byte integers an entry takes 32 bytes: 20000 x 5 gives 3200000
    // bytes, shown as 3 MiB because the division truncates.
    rt::fatal_error(
        "Insufficient memory for the value iteration: ngrid = " + std::to_string(ngrid) +
        ", m = " + std::to_string(m) + " needs five work tables of " + std::to_string(entries) +
        " entries (" + std::to_string(bytes / 1048576) + " MiB)");
  }
  return work;
}

void write_heading() { toolbox::write_at_row(2, "Compute Policy Function"); }

void write_progress(int iter, std::int64_t nchanged, double crit, int nunchanged) {
  toolbox::write_at_row(3, "Iteration #=" + rt::format_int(iter, 5));
  toolbox::write_at_row(4, "# of indices that have changed" + rt::format_int(nchanged, 5));
  // An infinite or undefined change shows as "Infinity" or "NaN", right-aligned.
  toolbox::write_at_row(5, "Largest element in abs(v2-v1):" + rt::format_fixed(crit, 20, 8));
  toolbox::write_at_row(
      7, "Number of consecutive runs with unchanged indices=" + rt::format_int(nunchanged, 3));
}

void write_closing(bool iteration_limit, bool hits_lower, bool hits_upper) {
  if (iteration_limit) {
    quickwin::textpos previous;
    quickwin::set_text_position(static_cast<std::int16_t>(toolbox::cursor_row() + 2), 2, previous);
    rt::write_free(toolbox::kOutputWindowUnit, "Maximum number of iterations exceeded.");
  }
  // Order matters, since each message moves the cursor. With no sweep the heading on row 2 leaves
  // it on row 3, so the warnings land on rows 3 + 2 = 5 and 6 + 1 = 7.
  if (hits_lower) toolbox::write_below_cursor("Policy function hits lower bound of grid", 2);
  if (hits_upper) toolbox::write_below_cursor("Policy function hits upper bound of grid", 1);
}

}  // namespace detail
}  // namespace solver
