// The lines of free-form (list-directed) output: the rule by which a text
// written free-form is broken into records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Width of a free-form output line; each line begins with one blank.
inline constexpr int kFreeFormWidth = 80;

// `text` as free-form output lines: each line begins with one blank and holds
// up to kFreeFormWidth - 1 further characters; a longer text is carried on to
// the following lines.
std::vector<std::string> free_form_lines(std::string_view text);

}  // namespace rt
