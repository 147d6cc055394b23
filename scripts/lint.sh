#!/usr/bin/env bash
# Checks the form of the sources: every tracked C++ file is as clang-format
# lays it out under .clang-format (clang-format --dry-run --Werror), and every
# script passes shellcheck.
# Usage: scripts/lint.sh [format|shell]...   (default: both)
# Runs every check asked for, even after one fails; exits non-zero when any
# fails, 2 on a wrong argument. Needs clang-format and shellcheck
# (scripts/setup-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
report_name="lint"
source scripts/lib/report.sh

checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(format shell)
for check in "${checks[@]}"; do
  case "$check" in
    format | shell) ;;
    *) echo "usage: scripts/lint.sh [format|shell]..." >&2; exit 2 ;;
  esac
done

# Lists the files clang-format would change, with how many places in each;
# the details go to a log, which it shows the start of.
check_format() {
  command -v clang-format >/dev/null || fail "clang-format is not installed (scripts/setup-deps.sh installs it)"
  local files log status=0
  # The tracked files only: build trees and scratch files are not checked.
  mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
  [ ${#files[@]} -gt 0 ] || fail "git lists no C++ files (is this a git checkout?)"
  log=$(mktemp "${TMPDIR:-/tmp}/appbar-format.XXXXXX")
  clang-format --dry-run --Werror "${files[@]}" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    head -n 40 "$log" >&2
    echo "..." >&2
    grep -oE '^[^:]+:[0-9]+:[0-9]+: error' "$log" | cut -d: -f1 | sort | uniq -c >&2 || true
    echo "FAILED: lint: the files above are not formatted as .clang-format says (run clang-format -i on them)" >&2
  else
    echo "format: every C++ file is formatted as .clang-format says"
  fi
  rm -f "$log"
  return "$status"
}

check_shell() {
  command -v shellcheck >/dev/null || fail "shellcheck is not installed (scripts/setup-deps.sh installs it)"
  # -x follows the libraries each script sources, so their variables are checked together.
  if shellcheck -x scripts/*.sh scripts/lib/*.sh .ci/run; then
    echo "shell: every script passes shellcheck"
  else
    echo "FAILED: lint: shellcheck found the problems above" >&2
    return 1
  fi
}

failed=0
for check in "${checks[@]}"; do
  case "$check" in
    format) check_format || failed=1 ;;
    shell) check_shell || failed=1 ;;
  esac
done
exit $failed
