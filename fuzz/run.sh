#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a fuzz build for the given number of seconds, on
# its seed corpus (fuzz/corpus/<name>) and a growing corpus of its own in the
# build directory. Stops at the first target that finds something: the input
# is left in <build>/findings.
set -euo pipefail
build=${1:?build directory}
secondes=${2:-60}
sources="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$build/findings"
for cible in replay reglages coups ligne_commande etat_partie; do
  corpus="$build/corpus/$cible"
  mkdir -p "$corpus"
  options=(-max_total_time="$secondes" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/findings/$cible-")
  [ -f "$sources/$cible.dict" ] && options+=(-dict="$sources/$cible.dict")
  echo "fuzz: $cible for ${secondes}s"
  # The Qt settings store needs no display; keep its messages out of the log.
  if ! QT_QPA_PLATFORM=offscreen "$build/fuzz_$cible" "${options[@]}" "$corpus" \
      "$sources/corpus/$cible" >"$build/fuzz_$cible.log" 2>&1; then
    tail -n 60 "$build/fuzz_$cible.log"
    echo "fuzz: $cible found a fault; the input is in $build/findings" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|INFO: Seed)' "$build/fuzz_$cible.log" || true
done
