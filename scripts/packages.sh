#!/bin/sh
# packages.sh PACKAGE... — makes sure the Debian packages named are installed.
# Every package already installed is passed over; the missing ones are
# installed with apt-get (after one `apt-get update`) when this runs as root,
# and otherwise named in the one apt-get line to run, with exit status 1.
# Outside Debian (no dpkg-query) it says so and leaves the rest to the build.
set -u

if ! command -v dpkg-query > /dev/null 2>&1; then
  echo "packages.sh: not a Debian system; make sure these are installed: $*" >&2
  exit 0
fi

missing=""
for package in "$@"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2> /dev/null)
  case "$status" in
    *" installed") ;;
    *) missing="$missing $package" ;;
  esac
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" != 0 ]; then
  echo "These Debian packages are missing; install them and run make again:" >&2
  echo "  sudo apt-get install -y$missing" >&2
  exit 1
fi

echo "Installing the missing Debian packages:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q > /dev/null || { echo "packages.sh: apt-get update failed" >&2; exit 1; }
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing || { echo "packages.sh: apt-get install failed" >&2; exit 1; }
