#!/usr/bin/env bash
# tests/run-example-check.sh — the README's first command as a new user runs
# it: tools/run-example from the top of the clone, building in a folder of
# its own (BUILD_DIR, default build-example/: it configures without the
# tests), without a display, the program's clock fixed at 2003-08-08
# 09:05:03 UTC (faketime, for the program alone).  Then it checks what the
# run left in scratch/example/: the listing teste1 and T.dat byte for byte
# those of the reference case 900-exemplo (the example's values); T.gnu the
# example's first twelve lines, then the run's title and replot; T.png a PNG
# of 1024x768.  Exit 0 when all holds; otherwise each difference on stderr.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
export BUILD_DIR=${BUILD_DIR:-"$top/build-example"}
unset DISPLAY WAYLAND_DISPLAY
"$top/tools/clear-stale-faketime"
TZ=UTC FAKETIME_ONLY_CMDS=veltrasond faketime -f '2003-08-08 09:05:03' tools/run-example >/dev/null

work=$top/scratch/example
ref=$top/tests/cases/900-exemplo/after
falhas=0
falha() { echo "run-example-check: $*" >&2; falhas=$((falhas + 1)); }
for f in teste1 T.dat; do
  cmp -s "$work/$f" "$ref/$f" || falha "$f differs from $ref/$f"
done
cmp -s <(head -n 12 "$work/T.gnu") <(head -n 12 examples/T.gnu) ||
  falha "T.gnu's first twelve lines are not the example's"
cmp -s <(tail -n +13 "$work/T.gnu") <(tail -n +13 "$ref/T.gnu") ||
  falha "T.gnu's tail is not the run's title and replot: $(tail -n +13 "$work/T.gnu" | od -c | head -5)"
# A PNG: its signature, then the IHDR chunk with the width and height.
cabeca=$(od -An -tx1 -N24 "$work/T.png" 2>/dev/null | tr -d ' \n')
[ "${cabeca:0:32}" = 89504e470d0a1a0a0000000d49484452 ] || falha "T.png is not a PNG: $cabeca"
[ "${cabeca:32:16}" = 0000040000000300 ] || falha "T.png is not 1024x768: $cabeca"
[ "$falhas" -eq 0 ] || exit 1
echo "run-example-check: tools/run-example left the example's listing, T.dat, T.gnu and T.png as expected"
