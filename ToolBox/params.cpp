/*
 * Looks up named values in a parameter file and judges them before a run uses them. GETD, GETI and
 * GETC share one scan, get, and hand it two lambdas: one converts the text after "=", the other
 * stores the sentinel. The require_ checks work on the values so obtained and send their refusals
 * through report_error, which follows a single channel variable, so set_message_channel belongs
 * before the first read. A missing key comes back as an ordinary value, so it is the range check
 * that stops a run from using it.
 */
#include "ToolBox/params.hpp"

#include <sys/stat.h>

#include <cmath>

#include "ToolBox/channels.hpp"
#include "quickwin/quickwin.hpp"
#include "runtime/format.hpp"
#include "runtime/listread.hpp"
#include "runtime/units.hpp"

namespace toolbox {
namespace {

constexpr std::size_t kText = 256;

// Read by report_error and get; until set_message_channel is called, reports go to message boxes.
MessageChannel channel = MessageChannel::MessageBox;

// Selects the open mode and the wording of the missing-key message; the conversion itself is done
// by the read callback.
enum class Reader { Double, Integer, Text };

// One call of a reader: scans the file for the key and reads its value with
// `read`, or reports the key (or the file) as missing.
template <class Read>
void get(std::string_view name, std::string_view file, Reader reader, Read read,
         auto set_sentinel) {
  // 1. The key: the trimmed name and "=", padded to 256 characters.
  const std::string key = rt::pad_right(rt::trim_right(name) + "=", kText);
  // The length without the padding, "=" included: the name "alpha" gives 6, so its value starts at
  // index 6 of a matching line.
  const std::size_t key_length = rt::trim_right(key).size();
  bool found = false;

  // 2. GETD and GETC may create the file; GETI opens an existing one only.
  const rt::OpenMode mode =
      reader == Reader::Integer ? rt::OpenMode::ReadOnly : rt::OpenMode::ReadWriteOrReadOnly;
  if (rt::open_file(kOutputWindowUnit, file, mode) != 0) {
    report_error(channel == MessageChannel::MessageBox ? rt::pad_right("File not found", kText)
                                                       : std::string("File not found"));
    // This return comes before the sentinel is set, so the caller's variable keeps the value it
    // had.
    return;
  }

  // 3. The first line that begins with the key gives the value.
  while (!found && !rt::at_end(kOutputWindowUnit)) {
    const std::string line = rt::read_line(kOutputWindowUnit, static_cast<int>(kText));
    // The "=" takes part in the comparison, so "alpha" does not match "alphabet=0.33". A line
    // shorter than the key compares unequal, which keeps the substr below within the line.
    if (line.compare(0, key_length, key, 0, key_length) == 0) {
      found = true;
      const std::string value_text =
          rt::pad_right(std::string_view(line).substr(key_length), kText);
      read(value_text, "key " + rt::trim_right(name) + " in file " + std::string(file));
    }
  }

  // 4. A missing key: the sentinel and the message.
  if (!found) {
    set_sentinel();
    const std::string message =
        reader == Reader::Integer
            ? "Variable " + std::string(name) + " not found in File " + std::string(file) + " !"
            : "Variable " + std::string(name) + " not found in file " + std::string(file) + "!";
    report_error(rt::pad_right(message, kText));
  }
  // 5. The file is closed for the next key.
  rt::close(kOutputWindowUnit);
}

}  // namespace

void set_message_channel(MessageChannel c) { channel = c; }

void report_error(std::string_view text) {
  if (channel == MessageChannel::MessageBox) {
    quickwin::message_box(text, "Error");
  } else {
    rt::write_free(rt::kDefaultUnit, text);
  }
}

void refuse_parameter(std::string_view key, std::string_view value, std::string_view range) {
  // Text values arrive padded with blanks, so a value of blanks alone counts as missing.
  const std::string trimmed = rt::trim_right(value);
  const std::string text =
      trimmed.empty()
          ? "Parameter " + std::string(key) + " is missing; allowed: " + std::string(range)
          : "Parameter " + std::string(key) + "=" + trimmed + " is outside its allowed range " +
                std::string(range);
  report_error(text);
}

bool require_at_least(std::string_view key, std::int32_t value, std::int32_t least) {
  if (value >= least) return true;
  refuse_parameter(key, std::to_string(value), std::to_string(least) + " or more");
  return false;
}

bool require_in_range(std::string_view key, std::int32_t value, std::int32_t low,
                      std::int32_t high) {
  if (value >= low && value <= high) return true;
  refuse_parameter(key, std::to_string(value), std::to_string(low) + ".." + std::to_string(high));
  return false;
}

bool require_unit_interval(std::string_view key, double value) {
  // Comparisons with NaN are false, so NaN falls through to the refusal; testing for value < 0.0
  // || value > 1.0 instead would let it pass.
  if (value >= 0.0 && value <= 1.0) return true;
  refuse_parameter(key, rt::format_shortest(value), "[0, 1]");
  return false;
}

bool require_results_file(std::string_view key, const std::string& value,
                          std::string_view input_file) {
  const std::string name = rt::trim_right(value);
  if (name.empty()) {
    refuse_parameter(key, "", "a file name of 1 to 20 characters");
    return false;
  }
  // The keyword struct is needed because the function stat hides the type of the same name. Device
  // and inode number together identify a file, so two different paths to one file are recognised.
  struct stat named {};
  struct stat input {};
  // Only existing files can be the same; a missing one is created apart.
  if (stat(name.c_str(), &named) != 0 || stat(std::string(input_file).c_str(), &input) != 0 ||
      named.st_dev != input.st_dev || named.st_ino != input.st_ino) {
    return true;
  }
  report_error("Parameter " + std::string(key) + "=" + name +
               " names the parameter file; allowed: a file other than " + std::string(input_file));
  return false;
}

bool require_finite_positive(std::string_view what, std::string_view name, double value,
                             std::string_view sources) {
  if (std::isfinite(value) && value > 0.0) return true;
  // A value that is not finite is said in words, a finite one is shown.
  std::string text = "The ";
  text.append(what).append(" ").append(name);
  if (std::isnan(value)) {
    text += " is not a number";
  } else if (std::isinf(value)) {
    text += value > 0.0 ? " is infinite" : " is minus infinity";
  } else {
    text.append("=").append(rt::format_shortest(value)).append(" is not a finite positive number");
  }
  report_error(text.append("; it comes from ").append(sources));
  return false;
}

std::string named_values(std::initializer_list<std::pair<std::string_view, double>> values) {
  std::string text;
  std::size_t i = 0;
  for (const auto& [name, value] : values) {
    // With three values, i = 1 adds ", " and i = 2 adds " and "; with two, i = 1 is already the
    // last and adds " and ".
    if (i > 0) text += i + 1 == values.size() ? " and " : ", ";
    text += std::string(name) + "=" + rt::format_shortest(value);
    ++i;
  }
  return text;
}

void GETD(std::string_view name, std::string_view file, double& value) {
  get(
      name, file, Reader::Double,
      [&](std::string_view text, const std::string& what) {
        value = rt::read_free_double(text, what);
      },
      [&] { value = -1.0; });
}

// A line that gives -1 yields the same value as a missing key; only the message tells the two
// apart.
void GETI(std::string_view name, std::string_view file, std::int32_t& value) {
  get(
      name, file, Reader::Integer,
      [&](std::string_view text, const std::string& what) {
        value = rt::read_free_int(text, what);
      },
      [&] { value = -1; });
}

// The length of value on entry is the field width, so the caller sizes it first; a missing key
// fills that many characters with blanks.
void GETC(std::string_view name, std::string_view file, std::string& value) {
  get(
      name, file, Reader::Text,
      [&](std::string_view text, const std::string& what) {
        rt::read_free_text(text, value, what);
      },
      [&] { value.assign(value.size(), ' '); });
}

}  // namespace toolbox
