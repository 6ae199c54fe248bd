#!/usr/bin/env bash
# Times whole runs of the program on the grid-convergence case (Pe 50,
# alfa 0.25, itmax 1000, tol 1.0d-12) from N = 10^3 to 10^7 volumes, on one
# thread and on all (VELTRASOND_THREADS=1 against the default), side by side.
#
# Usage: bench/run-whole.sh [-r REPEATS] [-s] [-b BINARY] [N ...]
#   -r REPEATS  runs per N and thread count, the two counts in turn (default 5)
#   -s          each thread count's runs in a row instead (all the one-thread
#               runs, then all the others), as a user running one case
#               after another would
#   -b BINARY   times this program instead of building one
#   N ...       the mesh sizes (default 1000 10000 100000 1000000 10000000)
#
# Without -b it first builds the Release program in build-bench/ (or
# $BUILD_DIR).  Each run starts in a fresh case folder, after sync, with stub
# notepad and wgnuplot scripts first on PATH and the clock fixed
# (libfaketime, when present), so that the files of two builds, or of two
# thread counts, can be compared by checksum.
# Prints, per N and thread count: the median and the worst wall time, the
# median user and system CPU times (steadier than the wall time when other
# work shares the machine), the peak memory (largest maximum resident set
# size that /usr/bin/time -v reports) against the 18*N doubles of the
# arrays, the bytes written (listing + T.dat), the write rate at the median
# and a checksum of the files written; a checksum that differs between runs
# is an error.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

repeticoes=5
seguidas=
binario=
while getopts "r:sb:" op; do
  case $op in
    r) repeticoes=$OPTARG ;;
    s) seguidas=1 ;;
    b) binario=$(realpath "$OPTARG") ;;
    *) sed -n '2,26p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
tamanhos=("$@")
[ ${#tamanhos[@]} -gt 0 ] || tamanhos=(1000 10000 100000 1000000 10000000)

if [ ! -x /usr/bin/time ]; then
  echo "GNU time is missing: run tools/install-deps as root (Debian package 'time')" >&2
  exit 1
fi

if [ -z "$binario" ]; then
  build=${BUILD_DIR:-"$top/build-bench"}
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTRASOND_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target veltrasond >/dev/null
  binario=$build/bin/veltrasond
fi

faketime_lib=
for l in /usr/lib/*/faketime/libfaketime.so.1; do
  [ -e "$l" ] && faketime_lib=$l && break
done

trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
mkdir "$trabalho/stubs"
for s in notepad wgnuplot; do
  printf '#!/bin/sh\nexit 0\n' >"$trabalho/stubs/$s"
  chmod +x "$trabalho/stubs/$s"
done

echo "binary: $binario"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "threads: 1 and all ($(nproc)); $repeticoes runs of each, $([ -n "$seguidas" ] && echo "in a row" || echo "in turn"); the machine may be shared, so timings are noisy"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
[ -n "$faketime_lib" ] || echo "(libfaketime missing: the listing holds the real date, checksums differ)"
printf '%10s %7s %9s %9s %9s %9s %10s %8s %14s %9s  %s\n' N threads "wall med" "worst" "user" "sys" "RSS MiB" "RSS/18N" "bytes" "MB/s" "sha256 (12)"

# The median of the numbers on stdin.
mediana() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for N in "${tamanhos[@]}"; do
  rm -f "$trabalho"/res.*
  soma_ref=
  # The thread count of each run, in the order they run.
  ordem=()
  if [ -n "$seguidas" ]; then
    for th in 1 todos; do
      for ((r = 1; r <= repeticoes; r++)); do ordem+=("$th"); done
    done
  else
    for ((r = 1; r <= repeticoes; r++)); do ordem+=(1 todos); done
  fi
  for th in "${ordem[@]}"; do
    caso=$trabalho/caso
    rm -rf "$caso"
    mkdir "$caso"
    printf "malha\r\n%s\r\n50.0\r\n0.25\r\n1000\r\n1.0d-12\r\n'Convergencia de malha'\r\n" "$N" \
      >"$caso/veltrasond.ent"
    cp "$top/examples/T.gnu" "$caso/"
    sync
    (
      cd "$caso"
      [ "$th" = 1 ] && export VELTRASOND_THREADS=1 || unset VELTRASOND_THREADS
      env PATH="$trabalho/stubs:$PATH" TZ=UTC \
        ${faketime_lib:+LD_PRELOAD="$faketime_lib" FAKETIME="@2003-08-08 09:05:03"} \
        /usr/bin/time -v -o "$trabalho/time.txt" "$binario" </dev/null >/dev/null 2>"$trabalho/stderr.txt"
    ) || { echo "N = $N: the run failed:" >&2; cat "$trabalho/stderr.txt" >&2; exit 1; }
    # Elapsed is h:mm:ss or m:ss.ss; RSS in KiB.
    awk -F': ' '/Elapsed/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; w = s }
      /User time/ { u = $2 } /System time/ { y = $2 } /Maximum resident/ { m = $2 }
      END { print w, u, y, m }' "$trabalho/time.txt" >>"$trabalho/res.$th"
    bytes=$(($(stat -c %s "$caso/malha") + $(stat -c %s "$caso/T.dat")))
    soma=$(cat "$caso/malha" "$caso/T.dat" "$caso/T.gnu" | sha256sum | cut -c1-12)
    if [ -n "$soma_ref" ] && [ "$soma" != "$soma_ref" ]; then
      echo "N = $N: the files differ between runs ($soma against $soma_ref)" >&2
      exit 1
    fi
    soma_ref=$soma
  done
  for th in 1 todos; do
    f=$trabalho/res.$th
    w=$(cut -d' ' -f1 "$f" | mediana)
    pior=$(cut -d' ' -f1 "$f" | sort -g | tail -1)
    u=$(cut -d' ' -f2 "$f" | mediana)
    y=$(cut -d' ' -f3 "$f" | mediana)
    rss=$(cut -d' ' -f4 "$f" | sort -g | tail -1)
    [ "$th" = 1 ] && rotulo=1 || rotulo="all"
    awk -v N="$N" -v t="$rotulo" -v w="$w" -v p="$pior" -v u="$u" -v y="$y" -v rss="$rss" -v b="$bytes" -v s="$soma_ref" 'BEGIN {
      printf "%10d %7s %9.2f %9.2f %9.2f %9.2f %10.1f %8.3f %14d %9.0f  %s\n", N, t, w, p, u, y, rss / 1024,
        rss * 1024 / (18 * 8 * N), b, (w > 0 ? b / w / 1e6 : 0), s }'
  done
done
