// A locale whose decimal separator is a comma, made by the test itself: the
// German locale compiled with localedef into a scratch directory.
#pragma once

#include <string>

namespace testing_support {

inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

// The directory to give as LOCPATH for kCommaLocale, compiled on the first
// call; "" when localedef could not compile it (the locales package holds
// its sources).
const std::string& comma_locale_path();

}  // namespace testing_support
