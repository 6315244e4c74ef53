#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are missing.
# On a machine that has just booted, another apt (unattended upgrades, the
# image's own set-up) may hold the dpkg lock: apt-get then waits for it, up
# to KESTRAMO_APT_LOCK_SECONDS (300) seconds, instead of failing at once.
set -euo pipefail
missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}" >&2
wait_for_lock=(-o "DPkg::Lock::Timeout=${KESTRAMO_APT_LOCK_SECONDS:-300}")
$sudo apt-get "${wait_for_lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait_for_lock[@]}" install -y -qq \
  --no-install-recommends "${missing[@]}" >&2
