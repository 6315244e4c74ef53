#!/usr/bin/env bash
# scripts/install-packages.sh waits for another apt's dpkg lock instead of
# failing at once: the lock is held for a few seconds while the script asks
# for a package that no registry has, so that apt-get, once it has the lock,
# fails for that reason and for no other.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "install-packages: skipped (needs root and apt-get)"
  exit 0
fi
lock=/var/lib/dpkg/lock-frontend
held=4
log=$(mktemp)
ready=$(mktemp -u)
mkfifo "$ready"
trap 'rm -f "$log" "$ready"' EXIT
# apt takes its locks with fcntl(F_SETLK); hold the same kind of lock, and
# say so once it is held.
python3 -c "
import fcntl, sys, time
with open('$lock', 'w') as f:
    fcntl.lockf(f, fcntl.LOCK_EX)
    print('held', flush=True)
    time.sleep($held)
" >"$ready" &
holder=$!
read -r _ <"$ready"
started=$(date +%s)
if KESTRAMO_APT_LOCK_SECONDS=60 scripts/install-packages.sh zoltea-no-such-package >"$log" 2>&1; then
  echo "install-packages: a package that does not exist was installed"; exit 1
fi
waited=$(( $(date +%s) - started ))
wait "$holder"
if grep -q "Could not get lock" "$log"; then
  echo "install-packages: failed on the lock instead of waiting for it:"; cat "$log"; exit 1
fi
grep -q "zoltea-no-such-package" "$log" ||
  { echo "install-packages: failed for another reason:"; cat "$log"; exit 1; }
echo "install-packages: waited ${waited} s for the dpkg lock, then went on"
