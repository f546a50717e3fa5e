#!/usr/bin/env bash
# The release's Debian packages where users install them, each step in a fresh
# root: autopkgtest, as Debian's CI runs it, tests the installed amd64 package
# in a Debian 12 root (debian/tests: --version, a sum typed into its window,
# the desktop entry and metainfo), and then, in the same root, apt installs
# the arm64 package beside the arm64 libraries it needs; in a Debian 13 root,
# both in turn. Each installed program is started (under qemu-user for
# arm64), answers --version and gives the sum a user types.
# Usage (as root, or with sudo): tests/desktop/installed_packages_test.sh DIST
#   DIST  the folder of the release's downloads (build-release/dist)
# Inside a root: installed_packages_test.sh --on-this-machine DEB...
set -euo pipefail
cd "$(dirname "$0")/../.."

if [[ ${1:-} == --on-this-machine ]]; then
  shift
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  native=$(dpkg --print-architecture)
  apt_install() {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null
  }
  apt-get update -qq
  apt_install xvfb xauth xdotool xclip dpkg-dev
  for deb in "$@"; do
    arch=$(dpkg-deb --field "$deb" Architecture)
    run=(tarquel-calculator)
    if [[ $arch != "$native" ]]; then
      dpkg --add-architecture "$arch"
      apt-get update -qq
      apt_install qemu-user
      cpu=$(dpkg-architecture -a "$arch" -q DEB_HOST_GNU_CPU 2>/dev/null)
      run=("qemu-$cpu" /usr/bin/tarquel-calculator)
    fi
    echo "== $(basename "$deb") on $release"
    apt_install "$(realpath "$deb")" ||
      { echo "FAIL: apt could not install $(basename "$deb") on $release" >&2; exit 1; }
    version=$("${run[@]}" --version)
    [[ $version == "tarquel-calculator $(dpkg-deb --field "$deb" Version)" ]] ||
      { echo "FAIL: ${run[*]} --version said '$version'" >&2; exit 1; }
    echo "PASS: ${run[*]} --version: $version"
    tests/desktop/sum_in_window.sh "${run[@]}"
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tarquel-calculator >/dev/null
  done
  exit 0
fi

dist=${1:?usage: tests/desktop/installed_packages_test.sh DIST}
if ((EUID != 0)); then
  exec sudo "$0" "$@"
fi
amd64=$(ls "$dist"/tarquel-calculator_*_amd64.deb)
arm64=$(ls "$dist"/tarquel-calculator_*_arm64.deb)
dsc=$(ls "$dist"/tarquel-calculator_*.dsc)
# autopkgtest first, while the root is fresh; arm64 after it, in the same root.
FRESH_ROOT_FILES=$dist scripts/in-fresh-root bookworm bash -c '
  scripts/install-deps only autopkgtest dpkg-dev >/dev/null
  autopkgtest "$1" "$2" -- null
  "$0" --on-this-machine "$3"' "$0" "$amd64" "$dsc" "$arm64"
FRESH_ROOT_FILES=$dist scripts/in-fresh-root trixie "$0" --on-this-machine "$amd64" "$arm64"
