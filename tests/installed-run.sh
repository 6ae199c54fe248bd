#!/usr/bin/env bash
# Runs the example case with the veltrasond installed under PREFIX, as a
# user would, and checks what the run did.  Usage: tests/installed-run.sh PREFIX
#
# The run starts in an empty scratch folder, with the example files copied
# from PREFIX/share/veltrasond/examples, only PREFIX/bin and the system's
# folders on PATH (no helper there), no display, the clock fixed by faketime
# and TZ=UTC.  It must go through the editor and plotter steps with the
# installed helpers (the editor shows the input and then the listing on
# stdout; the plotter writes T.png) and write the listing and T.dat byte for
# byte as the example's expected files.  The example holds the seven values
# of reference case 900-exemplo (only its comments and plot script differ),
# so those are that case's.  Then the installed Pe sweep, on the example's
# input at two Pe, must write its files and, through the installed plotter
# helper, its two-panel varredura.png.  Exit 77 (skipped) when gnuplot or
# faketime is missing.
set -euo pipefail
prefix=$(cd "${1:?usage: tests/installed-run.sh PREFIX}" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
esperado=$top/tests/cases/900-exemplo/after
caminho="$prefix/bin:/usr/bin:/bin"

falha() { echo "installed-run: $*" >&2; exit 1; }
for c in gnuplot faketime iconv; do
  command -v "$c" >/dev/null || { echo "installed-run: $c is missing: skipped" >&2; exit 77; }
done
for c in notepad wgnuplot; do
  if p=$(PATH=$caminho command -v "$c"); then
    falha "$c is on the PATH of the run ($p): the test could not tell the installed helpers from it"
  fi
done

trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
caso=$trabalho/caso
mkdir "$caso"
cp "$prefix/share/veltrasond/examples/veltrasond.ent" "$prefix/share/veltrasond/examples/T.gnu" "$caso/"
# ASan builds: faketime after the sanitizer's runtime, and the clock kept
# out of its allocator (see tests/harness.cpp).
asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:allocator_release_to_os_interval_ms=-1"
status=0
(cd "$caso" && env -i HOME="$trabalho" PATH="$caminho" TZ=UTC LC_ALL=C.UTF-8 ASAN_OPTIONS="$asan" \
   faketime -f '@2003-08-08 09:05:03' veltrasond </dev/null >"$trabalho/stdout" 2>"$trabalho/stderr") ||
  status=$?
[ "$status" -eq 0 ] || falha "the run ended with status $status: $(cat "$trabalho/stderr")"

for f in teste1 T.dat; do
  cmp -s "$caso/$f" "$esperado/$f" || falha "$f differs from $esperado/$f"
done
# T.gnu: the example's twelve lines, then the run's title and replot.
{ head -n 12 "$prefix/share/veltrasond/examples/T.gnu"; tail -n 2 "$esperado/T.gnu"; } |
  cmp -s - "$caso/T.gnu" || falha "T.gnu is not the example's script with the run's title"
[ "$(head -c 8 "$caso/T.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  falha "the plotter step wrote no T.png: $(cat "$trabalho/stderr")"
# The editor step, not interactive, shows each file as UTF-8 without CR.
{ iconv -f ISO-8859-1 -t UTF-8 "$prefix/share/veltrasond/examples/veltrasond.ent" | tr -d '\r'
  iconv -f ISO-8859-1 -t UTF-8 "$esperado/teste1" | tr -d '\r'; } |
  cmp -s - "$trabalho/stdout" || falha "the editor step did not show the input and the listing"
# The Pe sweep with the installed helper: its files and the picture.
varredura=$trabalho/varredura
mkdir "$varredura"
cp "$prefix/share/veltrasond/examples/veltrasond.ent" "$varredura/"
(cd "$varredura" && env -i HOME="$trabalho" PATH="$caminho" TZ=UTC LC_ALL=C.UTF-8 ASAN_OPTIONS="$asan" \
   veltrasond-varredura --pe 5,50 </dev/null >"$trabalho/stdout" 2>"$trabalho/stderr") ||
  falha "the sweep ended with status $?: $(cat "$trabalho/stderr")"
[ "$(cd "$varredura" && echo *)" = "varredura.dat varredura.gnu varredura.png varredura.txt veltrasond.ent" ] ||
  falha "the sweep left: $(cd "$varredura" && echo *) ($(cat "$trabalho/stderr"))"
[ "$(head -c 8 "$varredura/varredura.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  falha "the sweep's plotter step wrote no PNG"
version=$(env -i PATH="$caminho" veltrasond --version)
[[ $version =~ ^veltrasond\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || falha "--version printed: $version"
echo "installed-run: $prefix: the example ran with the installed helpers; listing, T.dat, T.gnu as expected; T.png written; the sweep drew varredura.png"
