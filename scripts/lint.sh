#!/usr/bin/env bash
# Checks the project's C++ sources: clang-format (.clang-format) must leave
# every file as it is, and clang-tidy (.clang-tidy) must find nothing, in the
# sources and in the project's own headers they include. Prints the findings
# and fails on any. clang-tidy takes the compile commands of the build
# directory given as the argument (default build-test/, configured here the
# way scripts/test.sh configures it when it has none yet).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"

# The project's own sources: every .cpp and .hpp outside .git and the build
# directories.
mapfile -t sources < <(find . \( -path ./.git -o -type d -name 'build*' \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.hpp' \) -print | sed 's|^\./||' | sort)

echo "clang-format: ${#sources[@]} files"
clang-format --dry-run -Werror "${sources[@]}"

if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DGROWTH_SANITIZE=ON >/dev/null
fi

# The translation units of the compile commands that are project sources.
root="$PWD"
mapfile -t units < <(grep -o '"file": *"[^"]*"' "$build/compile_commands.json" |
  sed 's/^"file": *"\(.*\)"$/\1/' | sed "s|^$root/||" | sort -u |
  grep -Fxf <(printf '%s\n' "${sources[@]}"))

# Diagnostics also from the headers in the sources' top-level folders.
folders=$(printf '%s\n' "${sources[@]}" | grep / | cut -d/ -f1 | sort -u | paste -sd'|')
escaped_root=$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')
header_filter="^$escaped_root/($folders)/"

echo "clang-tidy: ${#units[@]} translation units"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! printf '%s\0' "${units[@]}" |
  xargs -0 -r -n 1 -P "$(nproc)" clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
    --header-filter="$header_filter" >"$log" 2>&1; then
  grep -v '^[0-9]* warnings\? generated\.$' "$log" >&2
  echo "clang-tidy found the problems above" >&2
  exit 1
fi
