# shellcheck shell=bash
# Sourced by the scripts for the lines CI and people read: a stage's heading,
# and the SKIPPED and FAILED lines that end a script. The sourcing script sets
# report_name: what those lines name.
report_name=${report_name-}

# Heads what follows in a long run's output.
step() { printf '\n== %s\n' "$*"; }

# Where the run cannot happen here: says why and ends the script successfully.
skip() {
  echo "SKIPPED: $report_name: $*"
  exit 0
}

# Says what went wrong and ends the script with status 1.
fail() {
  echo "FAILED: $report_name: $*" >&2
  exit 1
}
