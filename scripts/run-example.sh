#!/usr/bin/env bash
# Installs what is missing, builds, and runs one program (growvi, laborvi or
# laborep; growvi by default) on its bundled example in a scratch directory.
set -euo pipefail
program="${1:-growvi}"
root="$(cd "$(dirname "$0")/.." && pwd)"
case "$program" in growvi|laborvi|laborep) ;; *) echo "usage: $0 [growvi|laborvi|laborep]" >&2; exit 2;; esac
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target "$program"
scratch="$(mktemp -d)"
cp "$root/examples/$program/Parameters.txt" "$scratch/"
cd "$scratch"
echo "Running $program in $scratch"
status=0
"$root/build/bin/$program" </dev/null || status=$?
outfile="$(sed -n 's/^outfile=\([^ ,/]*\).*/\1/p' Parameters.txt | head -n 1)"
if [ -n "$outfile" ] && [ -f "$outfile" ]; then
  echo "---- $scratch/$outfile"
  cat "$outfile"
fi
exit "$status"
