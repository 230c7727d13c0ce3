// Parameter files for the end-to-end tests: a base list of keys with some
// values replaced or left out.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

using KeyList = std::vector<std::pair<std::string, std::string>>;

// A change to this value leaves the key out of the file.
inline const std::string kOmit = "<omitted>";

// `title` on the first line, then one "key=value" line per key of `keys` in
// their order, with the values of `changes` in place of the base values (an
// empty value writes the key with nothing after the equals sign).
inline std::string parameter_file(const std::string& title, const KeyList& keys,
                                  const std::map<std::string, std::string>& changes) {
  std::string text = title + "\n";
  for (const auto& [key, value] : keys) {
    const auto changed = changes.find(key);
    if (changed != changes.end() && changed->second == kOmit) continue;
    text += key + "=" + (changed == changes.end() ? value : changed->second) + "\n";
  }
  return text;
}

// A value that a program refuses, and the message that names it.
struct Refusal {
  std::string key, value, message;
};

inline void PrintTo(const Refusal& r, std::ostream* os) { *os << r.key << '=' << r.value; }

}  // namespace testing_support
