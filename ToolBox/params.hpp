// The parameter reader: GETD, GETI and GETC read one named value from the
// parameter file. Each call opens the file on unit 10, scans it from the top
// for the first line that begins with the name followed by "=", reads the
// value in free form and closes the file again. A missing key is reported on
// the program's message channel and gives -1.0, -1 or blanks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace toolbox {

enum class MessageChannel {
  MessageBox,     // message boxes captioned "Error" (Growvi, Laborvi)
  DefaultWindow,  // free-form lines in the default window (Laborep)
};

// The program's message channel, chosen once at the start of its main routine.
void set_message_channel(MessageChannel channel);

// Reports `text` on the program's message channel: a message box captioned
// "Error", or a free-form line in the default window.
void report_error(std::string_view text);

// Refuses a parameter value before anything is computed: reports
// "Parameter <key>=<value> is outside its allowed range <range>" (with a
// missing key: "Parameter <key> is missing ...") on the message channel.
void refuse_parameter(std::string_view key, std::string_view value, std::string_view range);

// Checks of a value read by GETD, GETI or GETC: each refuses the value with
// refuse_parameter when it lies outside what a run can use, and returns
// whether it may be used.
bool require_at_least(std::string_view key, std::int32_t value, std::int32_t least);
bool require_in_range(std::string_view key, std::int32_t value, std::int32_t low,
                      std::int32_t high);
bool require_unit_interval(std::string_view key, double value);  // [0, 1]; NaN is refused
// The name of a results file: not all blanks, and (trailing blanks removed)
// not `input_file` under this name or another (a link, a path through
// another folder).
bool require_results_file(std::string_view key, const std::string& value,
                          std::string_view input_file);

// A value derived from parameters must be a finite positive number: reports
// "The <what> <name>=<value> is not a finite positive number; it comes from
// <sources>" (for a value that is not finite: "is not a number", "is
// infinite") and returns false when it is not.
bool require_finite_positive(std::string_view what, std::string_view name, double value,
                             std::string_view sources);

// "a=1.005, alpha=0.64 and beta=0.99": the parameters a derived value comes from.
std::string named_values(std::initializer_list<std::pair<std::string_view, double>> values);

void GETD(std::string_view name, std::string_view file, double& value);
void GETI(std::string_view name, std::string_view file, std::int32_t& value);
// The value keeps the length it has on entry: the text read is cut or padded.
void GETC(std::string_view name, std::string_view file, std::string& value);

}  // namespace toolbox
