// Free-form (list-directed) input of one value from a value text:
// leading blanks are skipped; an undelimited value ends at the first blank,
// comma or slash, or at the end of the text; a text may instead be enclosed
// in apostrophes or quotation marks (a doubled delimiter stands for one);
// "r*value" repeats a value and reads as the value. An empty value text, a
// null value (a leading comma or slash) or a value that cannot be read as
// the requested type is a fatal run-time error; `what` names the read in the
// message (for example "key alpha in file Parameters.txt").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

double read_free_double(std::string_view text, std::string_view what);
std::int32_t read_free_int(std::string_view text, std::string_view what);
// The text is cut or padded with blanks to the length that `value` has.
void read_free_text(std::string_view text, std::string& value, std::string_view what);

}  // namespace rt
