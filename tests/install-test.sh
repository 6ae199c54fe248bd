#!/usr/bin/env bash
# Installs the build with cmake --install into a staging prefix, moves the
# whole prefix elsewhere (an install is relocatable) and runs the example
# with it (tests/installed-run.sh).  Usage: tests/install-test.sh BUILD_DIR [CMAKE]
set -euo pipefail
build=${1:?usage: tests/install-test.sh BUILD_DIR [CMAKE]}
cmake=${2:-cmake}
here=$(cd "$(dirname "$0")" && pwd)
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
"$cmake" --install "$build" --prefix "$trabalho/prefix" >"$trabalho/install.log"
for f in bin/veltrasond bin/veltrasond-convergencia bin/veltrasond-varredura \
         libexec/veltrasond/notepad libexec/veltrasond/wgnuplot \
         share/veltrasond/examples/veltrasond.ent share/veltrasond/examples/T.gnu \
         share/doc/veltrasond/README.md share/doc/veltrasond/copyright \
         share/doc/veltrasond/changelog.gz share/doc/veltrasond/doc/varredura.png \
         share/man/man1/veltrasond.1.gz share/man/man1/veltrasond-varredura.1.gz; do
  [ -e "$trabalho/prefix/$f" ] || { echo "install-test: $f was not installed" >&2; exit 1; }
done
mv "$trabalho/prefix" "$trabalho/moved"
"$here/installed-run.sh" "$trabalho/moved"
