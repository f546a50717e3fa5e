#!/usr/bin/env bash
# The Debian packages as dpkg-buildpackage builds them from these sources
# (scripts/package: lintian on the .changes, the defences of the program),
# their fields, and the packaged program from an unpacked copy of the .deb,
# given a sum to do in its window. The build's own tests are the suite's, run
# beside this one, so the package build leaves them out.
# Usage: package_test.sh
set -euo pipefail
here=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
BUILD_DIR=$scratch/out DEB_BUILD_OPTIONS=nocheck "$here/../../scripts/package"
version=$(cd "$here/../.." && dpkg-parsechangelog -S Version)
deb=$scratch/out/tarquel-calculator_${version}_$(dpkg --print-architecture).deb
for file in "$deb" "$scratch/out/tarquel-calculator_$version.dsc" "$scratch/out/tarquel-calculator_$version.tar.xz"; do
  [[ -f $file ]] || { echo "FAIL: no $(basename "$file")"; exit 1; }
done

fields=$(dpkg-deb --field "$deb" Package Version Depends Recommends)
echo "$fields"
grep -qx "Version: $version" <<<"$fields"
grep -q 'libqt6widgets6' <<<"$fields" # computed from the binary
grep -q 'qt6-qpa-plugins' <<<"$fields"
grep -qx 'Recommends: qt6-gtk-platformtheme, qt6-wayland' <<<"$fields"
echo "PASS: the package's fields"

dpkg-deb -x "$deb" "$scratch/root"
"$here/sum_in_window.sh" "$scratch/root/usr/bin/tarquel-calculator"
