#include "tests/support/locale.hpp"

#include <cstdlib>
#include <filesystem>

namespace testing_support {
namespace {

// The compiled locale's directory, removed when the process ends.
class CompiledLocale {
 public:
  CompiledLocale() {
    std::string dir = (std::filesystem::temp_directory_path() / "growth-locale-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) return;
    dir_ = dir;
    const std::string target = dir + "/" + kCommaLocale;
    // localedef warns (status 1) on some locale sources and still writes the locale.
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1 </dev/null";
    (void)std::system(command.c_str());
    if (std::filesystem::exists(target + "/LC_NUMERIC")) path_ = dir;
  }
  ~CompiledLocale() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  CompiledLocale(const CompiledLocale&) = delete;
  CompiledLocale& operator=(const CompiledLocale&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

}  // namespace

const std::string& comma_locale_path() {
  static const CompiledLocale locale;
  return locale.path();
}

}  // namespace testing_support
