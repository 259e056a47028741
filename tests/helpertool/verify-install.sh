#!/bin/sh
# Installs the helper tool into throw-away roots (cmake --install with
# DESTDIR) and checks that what was installed fits together: the service
# starts the installed helper with the installed configuration, which is the
# one the helper reads by default; the socket is where the client looks; the
# configuration names the application where the application is installed and
# programs that are installed; the folders the unit lets the service write
# are the ones the configuration names; the polkit action is there. Then
# systemd-analyze verify checks the installed units and systemd-analyze
# security rates the service's sandbox.
#
# Two installs are checked: the test's own build as configured, and the way a
# distribution package is made: a build configured with the prefix /usr
# (configuration under /etc), installed with DESTDIR. That build is made once
# in BUILD_DIR/install-prefix-usr, of the helper's programs only, and then
# kept up to date. An install of it under another --prefix must fail and say
# to reconfigure. Exit status 77 (skip) only when systemd-analyze is missing
# outside CI.
#
# usage: verify-install.sh SOURCE_DIR BUILD_DIR ALLOWED_CLIENT SOCKET ACTION_ID ENVIRONMENT C_COMPILER CXX_COMPILER
# (ALLOWED_CLIENT: the application's path as the test's own build installs it)
set -eu
source_dir=$1 build=$2 build_client=$3 socket=$4 action=$5 environment=$6 cc=$7 cxx=$8

# The sandbox may not rate worse than this ("MEDIUM" at worst).
max_exposure=5.0
label=com.volix.mac.helpertool

roots=$(mktemp -d)
trap 'rm -rf "$roots"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
have_analyze=true
if ! command -v systemd-analyze >/dev/null 2>&1; then
  [ "${CI:-}" = "true" ] && fail "systemd-analyze is missing (scripts/install-deps installs systemd)"
  have_analyze=false
fi

cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

# Where the application of the build in $1 is installed, from the build's
# CMake file API reply.
application_path() {
  cmake -DBUILD_DIR="$1" -DTARGET=HarborlineVPN -P "$source_dir/tests/helpertool/InstallDestination.cmake" 2>&1
}

# check_install NAME BUILD PREFIX ALLOWED_CLIENT: installs BUILD into a fresh
# root and checks it; leaves the root in $root.
check_install() {
  name=$1 from=$2 prefix=$3 client=$4
  root=$roots/$name
  mkdir -p "$root"
  DESTDIR=$root cmake --install "$from" --component helpertool >/dev/null

  units=$root$prefix/lib/systemd/system
  service=$units/$label.service
  socket_unit=$units/$label.socket
  [ -f "$service" ] || fail "$name: no service unit at $service"
  [ -f "$socket_unit" ] || fail "$name: no socket unit at $socket_unit"

  exec_line=$(sed -n 's/^ExecStart=//p' "$service")
  helper=${exec_line%% *}
  [ -x "$root$helper" ] || fail "$name: ExecStart names $helper, which is not installed"
  config=$(echo "$exec_line" | sed -n 's/.*--config \([^ ]*\).*/\1/p')
  [ -n "$config" ] || fail "$name: ExecStart names no configuration"
  [ -f "$root$config" ] || fail "$name: the service's configuration $config is not installed"
  case "$config" in /*) ;; *) fail "$name: configuration path $config is not absolute" ;; esac
  default=$("$root$helper" --no-such-option 2>&1 | sed -n 's/^default configuration: //p' || true)
  [ "$default" = "$config" ] || fail "$name: the helper reads $default by default, the service names $config"

  listen=$(sed -n 's/^ListenStream=//p' "$socket_unit")
  [ "$listen" = "$socket" ] || fail "$name: the socket unit listens on $listen, the client connects to $socket"
  grep -q '^SocketMode=0666$' "$socket_unit" || fail "$name: the socket is not reachable by local users"
  grep -q '^PassCredentials=yes$' "$socket_unit" || fail "$name: the socket does not pass credentials"

  allowed=$(sed -n 's/^allowed_client = //p' "$root$config")
  [ "$allowed" = "$client" ] || fail "$name: the configuration allows $allowed, the application is $client"
  development=false
  grep -q '^# Configuration of .*(development' "$root$config" && development=true
  for key in pfctl launchctl grep; do
    program=$(sed -n "s/^$key = //p" "$root$config")
    case "$program" in /*) ;; *) fail "$name: $key is not an absolute path" ;; esac
    if $development; then
      # A development install brings its own programs (grep is the system's).
      [ -x "$root$program" ] || [ -x "$program" ] || fail "$name: $key names $program, which is not installed"
    fi
  done

  # The service may write the anchor file's folder (and the stand-ins' state).
  writable=" $(sed -n 's/^ReadWritePaths=//p' "$service" | tr -d '-') "
  anchors=$(sed -n 's/^anchor_folder = //p' "$root$config")
  case "$writable" in *" $anchors "*) ;; *) fail "$name: the unit does not let the helper write $anchors" ;; esac
  if $development; then
    [ -d "$root$anchors" ] || fail "$name: the anchor folder $anchors is not installed"
    state=$(dirname "$(sed -n 's/^pfctl = //p' "$root$config")")/state
    [ -d "$root$state" ] || fail "$name: the stand-ins' state folder $state is not installed"
    case "$writable" in *" $state "*) ;; *) fail "$name: the unit does not let the stand-ins write $state" ;; esac
  fi

  policy=$root$prefix/share/polkit-1/actions/$action.policy
  [ -f "$policy" ] || fail "$name: no polkit policy at $policy"
  grep -q "<action id=\"$action\">" "$policy" || fail "$name: the policy does not define $action"
  grep -q '<allow_active>yes</allow_active>' "$policy" || fail "$name: active local sessions are not allowed"
  grep -q '<allow_any>auth_admin</allow_any>' "$policy" || fail "$name: other users do not need an administrator"

  $have_analyze || return 0
  # The installed units beside the system's own (links inside the root are
  # resolved against the root).
  mkdir -p "$root/usr/lib/systemd/system" "$root/etc/systemd/system"
  cp -a /usr/lib/systemd/system/. "$root/usr/lib/systemd/system/"
  cp "$service" "$socket_unit" "$root/etc/systemd/system/"
  output=$(systemd-analyze verify --root="$root" $label.socket $label.service 2>&1) || {
    echo "$output"; fail "$name: systemd-analyze verify"; }
  # verify also warns without failing; any line about our units is a finding.
  if echo "$output" | grep -q "$label"; then
    echo "$output"; fail "$name: systemd-analyze warns about the units"
  fi
  echo "$name: installed layout and units verified"
}

# The test's own build, as configured.
check_install configured "$build" "$(cache_value "$build" CMAKE_INSTALL_PREFIX)" "$build_client"

# A package build: configured with the prefix /usr.
usr_build=$build/install-prefix-usr
if [ ! -f "$usr_build/CMakeCache.txt" ]; then
  mkdir -p "$usr_build/.cmake/api/v1/query"
  : >"$usr_build/.cmake/api/v1/query/codemodel-v2"
  cmake -S "$source_dir" -B "$usr_build" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DHV_BUILD_ENVIRONMENT="$environment" \
    -DHV_BUILD_TESTS=OFF -DHV_BUILD_BENCHMARKS=OFF -DHV_SANITIZE=OFF -DHV_PRECOMPILE_HEADERS=OFF \
    >"$roots/configure.log" 2>&1 || { cat "$roots/configure.log"; fail "the /usr build does not configure"; }
fi
programs="$label"
[ "$environment" = production ] || programs="$programs hv_standin_pfctl hv_standin_launchctl"
# shellcheck disable=SC2086
cmake --build "$usr_build" -j 2 --target $programs >"$roots/build.log" 2>&1 || {
  cat "$roots/build.log"; fail "the /usr build does not build"; }
client=$(application_path "$usr_build")
[ "$client" = /usr/bin/HarborlineVPN ] || fail "the application of a /usr build is installed as $client"
check_install usr "$usr_build" /usr "$client"
[ -f "$root/etc/$label/helper.conf" ] || fail "a /usr install has no configuration under /etc"
[ -d "$root/usr/local" ] && fail "a /usr install put files under /usr/local: $(find "$root/usr/local" | head -3)"

# Another prefix at install time is refused before anything is installed.
other=$roots/other-prefix
mkdir -p "$other"
if output=$(DESTDIR=$other cmake --install "$usr_build" --component helpertool --prefix /usr/local 2>&1); then
  fail "an install under another prefix than the configured one succeeded"
fi
echo "$output" | grep -q "reconfigure with" || { echo "$output"; fail "the refusal does not say to reconfigure"; }
[ -z "$(find "$other" -type f)" ] || fail "the refused install left files: $(find "$other" -type f | head -3)"
echo "an install under another prefix is refused"

if ! $have_analyze; then
  echo "layouts checked; systemd-analyze not found: unit verification skipped"
  exit 77
fi
# The service's sandbox, as systemd rates it (0 safe .. 10 unsafe).
rating=$(systemd-analyze security --offline=yes --root="$root" $label.service 2>&1 |
  sed -n 's/.*Overall exposure level for [^:]*: //p')
echo "systemd-analyze security: $rating"
[ -n "$rating" ] || fail "systemd-analyze security gave no rating"
awk -v r="${rating%% *}" -v max="$max_exposure" 'BEGIN { exit !(r + 0 <= max + 0) }' ||
  fail "the service's exposure $rating is above $max_exposure"
