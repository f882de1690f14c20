#!/bin/sh
# packages.sh [--optional] PACKAGE... — makes sure the Debian packages named
# are installed. Every package already installed is passed over; the missing
# ones are installed with apt-get (after one `apt-get update`) when this runs
# as root, and otherwise named in the one apt-get line to run, with exit
# status 1. With --optional, what is missing is only wanted: the line is
# printed (and a failed install said) with exit status 0, and the build goes
# on without what needs them. Outside Debian (no dpkg-query) it says so and
# leaves the rest to the build.
set -u

optional=0
if [ "${1:-}" = "--optional" ]; then
  optional=1
  shift
fi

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
  if [ "$optional" = 1 ]; then
    echo "The companion programs need these Debian packages; to build them too, run:" >&2
    echo "  sudo apt-get install -y$missing" >&2
    exit 0
  fi
  echo "These Debian packages are missing; install them and run make again:" >&2
  echo "  sudo apt-get install -y$missing" >&2
  exit 1
fi

echo "Installing the missing Debian packages:$missing"
export DEBIAN_FRONTEND=noninteractive
failed() {
  echo "packages.sh: $1 failed" >&2
  [ "$optional" = 1 ] && { echo "packages.sh: going on without:$missing" >&2; exit 0; }
  exit 1
}
apt-get update -q > /dev/null || failed "apt-get update"
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing || failed "apt-get install"
