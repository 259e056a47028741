#!/bin/sh
# Checks the shipped systemd units with systemd-analyze verify, in a
# throw-away root that holds the units, the helper at the path the service
# names and the system's own unit files. Exit status 77: tool missing (skip).
set -eu
units_dir=$1
helper=$2
command -v systemd-analyze >/dev/null 2>&1 || { echo "systemd-analyze not found: skipped"; exit 77; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/etc/systemd/system" "$root/usr/lib/systemd/system"
cp "$units_dir/com.volix.mac.helpertool.socket" "$units_dir/com.volix.mac.helpertool.service" \
  "$root/etc/systemd/system/"
exec_path=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$units_dir/com.volix.mac.helpertool.service")
mkdir -p "$root$(dirname "$exec_path")"
cp "$helper" "$root$exec_path"
# The system's units are copied, links and all: links inside the root are
# resolved against the root.
cp -a /usr/lib/systemd/system/. "$root/usr/lib/systemd/system/"
output=$(systemd-analyze verify --root="$root" com.volix.mac.helpertool.socket com.volix.mac.helpertool.service 2>&1) || {
  echo "$output"; exit 1; }
# verify also warns without failing; any line about our units is a finding.
if echo "$output" | grep -q "com.volix.mac.helpertool"; then
  echo "$output"; exit 1
fi
echo "units verified"
