#!/bin/sh
# Installs the helper tool into a throw-away root (cmake --install with
# DESTDIR) and checks that what was installed fits together: the service
# starts the installed helper with the installed configuration, which is the
# one the helper reads by default; the socket is where the client looks; the
# configuration names the application and programs that are installed; the
# polkit action is there. Then systemd-analyze verify checks the installed
# units. Exit status 77 (skip) only when systemd-analyze is missing outside CI.
#
# usage: verify-install.sh BUILD_DIR PREFIX SOCKET ALLOWED_CLIENT ACTION_ID
set -eu
build=$1 prefix=$2 socket=$3 client=$4 action=$5

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR=$root cmake --install "$build" --component helpertool >/dev/null

units=$root$prefix/lib/systemd/system
service=$units/com.volix.mac.helpertool.service
socket_unit=$units/com.volix.mac.helpertool.socket
[ -f "$service" ] || fail "no service unit at $service"
[ -f "$socket_unit" ] || fail "no socket unit at $socket_unit"

exec_line=$(sed -n 's/^ExecStart=//p' "$service")
helper=${exec_line%% *}
[ -x "$root$helper" ] || fail "ExecStart names $helper, which is not installed"
config=$(echo "$exec_line" | sed -n 's/.*--config \([^ ]*\).*/\1/p')
[ -n "$config" ] || fail "ExecStart names no configuration"
[ -f "$root$config" ] || fail "the service's configuration $config is not installed"
case "$config" in /*) ;; *) fail "configuration path $config is not absolute" ;; esac
default=$("$root$helper" --no-such-option 2>&1 | sed -n 's/^default configuration: //p' || true)
[ "$default" = "$config" ] || fail "the helper reads $default by default, the service names $config"

listen=$(sed -n 's/^ListenStream=//p' "$socket_unit")
[ "$listen" = "$socket" ] || fail "the socket unit listens on $listen, the client connects to $socket"
grep -q '^SocketMode=0666$' "$socket_unit" || fail "the socket is not reachable by local users"
grep -q '^PassCredentials=yes$' "$socket_unit" || fail "the socket does not pass credentials"

allowed=$(sed -n 's/^allowed_client = //p' "$root$config")
[ "$allowed" = "$client" ] || fail "the configuration allows $allowed, the application is $client"
for key in pfctl launchctl grep; do
  program=$(sed -n "s/^$key = //p" "$root$config")
  case "$program" in /*) ;; *) fail "$key is not an absolute path" ;; esac
  if grep -q '^# Configuration of .*(development' "$root$config"; then
    # A development install brings its own programs (grep is the system's).
    [ -x "$root$program" ] || [ -x "$program" ] || fail "$key names $program, which is not installed"
  fi
done

policy=$(find "$root" -name "$action.policy")
[ -n "$policy" ] || fail "no polkit policy for $action"
grep -q "<action id=\"$action\">" "$policy" || fail "the policy does not define $action"
grep -q '<allow_active>yes</allow_active>' "$policy" || fail "active local sessions are not allowed"
grep -q '<allow_any>auth_admin</allow_any>' "$policy" || fail "other users do not need an administrator"

if ! command -v systemd-analyze >/dev/null 2>&1; then
  if [ "${CI:-}" = "true" ]; then
    fail "systemd-analyze is missing (scripts/install-deps installs systemd)"
  fi
  echo "layout checked; systemd-analyze not found: unit verification skipped"
  exit 77
fi
# The installed units beside the system's own (links inside the root are
# resolved against the root).
mkdir -p "$root/usr/lib/systemd/system" "$root/etc/systemd/system"
cp -a /usr/lib/systemd/system/. "$root/usr/lib/systemd/system/"
cp "$service" "$socket_unit" "$root/etc/systemd/system/"
output=$(systemd-analyze verify --root="$root" com.volix.mac.helpertool.socket com.volix.mac.helpertool.service 2>&1) || {
  echo "$output"; fail "systemd-analyze verify"; }
# verify also warns without failing; any line about our units is a finding.
if echo "$output" | grep -q "com.volix.mac.helpertool"; then
  echo "$output"; fail "systemd-analyze warns about the units"
fi
echo "installed layout and units verified"
