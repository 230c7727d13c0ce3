#!/usr/bin/env bash
# Rewrites the reference outputs in tests/reference/cases/ from fresh runs, for
# when a change of the programs' output is intended. Review the result with
# `git diff tests/reference` before committing it.
#
#   scripts/update-reference-outputs.sh            # programs of a Release build in build/
#   scripts/update-reference-outputs.sh BIN_DIR    # programs in BIN_DIR (growvi, laborvi, laborep)
#   scripts/update-reference-outputs.sh BIN_DIR CASE...   # only these cases
#
# A case is a directory named after its program (growvi-..., laborvi-...,
# laborep-...). It runs on its own Parameters.txt, or on the program's bundled
# example when it has none, in a scratch directory, on the console back end
# with standard input from /dev/null, under the environment of
# tests/reference/environment with libfaketime preloaded (after the sanitizer
# run-time of a sanitizer build); it receives `stdout`,
# `stderr` and `files/` (every file the run left besides Parameters.txt), which
# reference_outputs_test compares byte for byte.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
reference="$root/tests/reference"

if [ $# -ge 1 ]; then
  bin="$(cd "$1" && pwd)"
  shift
else
  "$root/scripts/install-deps.sh"
  "$root/scripts/build.sh" --target growvi laborvi laborep
  bin="$root/build/bin"
fi

faketime="$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime\.so\.1$' | head -n 1 || true)"
if [ -z "$faketime" ] || [ ! -f "$faketime" ]; then
  echo "libfaketime is missing: run scripts/install-deps.sh" >&2
  exit 1
fi

environment=()
while IFS= read -r line; do
  case "$line" in '' | '#'*) continue ;; esac
  environment+=("$line")
done <"$reference/environment"

if [ $# -ge 1 ]; then cases=("$@"); else
  cases=()
  for dir in "$reference"/cases/*/; do cases+=("$(basename "$dir")"); done
fi

for name in "${cases[@]}"; do
  dir="$reference/cases/$name"
  program="${name%%-*}"
  [ -x "$bin/$program" ] || { echo "$name: no program $bin/$program" >&2; exit 1; }
  input="$dir/Parameters.txt"
  [ -f "$input" ] || input="$root/examples/$program/Parameters.txt"

  scratch="$(mktemp -d)"
  cp "$input" "$scratch/Parameters.txt"
  status=0
  (cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${environment[@]}" \
    LD_PRELOAD="$faketime" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$bin/$program" </dev/null >"$dir/stdout.new" 2>"$dir/stderr.new") ||
    status=$?
  mv "$dir/stdout.new" "$dir/stdout"
  mv "$dir/stderr.new" "$dir/stderr"
  rm -rf "$dir/files"
  mkdir "$dir/files"
  find "$scratch" -mindepth 1 -maxdepth 1 ! -name Parameters.txt -exec mv -t "$dir/files" {} +
  rm -rf "$scratch"
  echo "$name: exit code $status, $(find "$dir/files" -type f | wc -l) file(s)"
done
