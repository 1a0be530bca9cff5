#!/usr/bin/env bash
# Runs a command as it would run on a desktop with a screen reader: on a virtual X
# display (Xvfb) with a private D-Bus session bus, the AT-SPI accessibility bus and its
# registry, none shared with anything else on the machine, and Qt programs told that
# assistive technology is listening. Everything it starts is stopped when the command
# ends; the command's status is its status.
#
#   tools/atspi/atspi-session.sh COMMAND [ARGUMENT...]
#
# The command finds the display in DISPLAY, the session bus in DBUS_SESSION_BUS_ADDRESS
# and a private runtime and configuration folder in XDG_RUNTIME_DIR and
# XDG_CONFIG_HOME. Needs Xvfb, dbus-daemon (dbus-run-session) and at-spi2-core
# (scripts/deps.sh installs them).
set -euo pipefail

if [ "$#" -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi

# Nothing of a desktop this may run on: its accessibility bus, its Wayland display.
unset AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY

# First the private session bus, then the rest inside it.
if [ -z "${ATSPI_SESSION_BUS_STARTED:-}" ]; then
  for tool in dbus-run-session dbus-send Xvfb; do
    command -v "$tool" >/dev/null || { echo "atspi-session: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
  done
  export ATSPI_SESSION_BUS_STARTED=1
  exec dbus-run-session -- "$0" "$@"
fi

launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
                 /usr/lib/x86_64-linux-gnu/at-spi-bus-launcher; do
  if [ -x "$candidate" ]; then launcher=$candidate; break; fi
done
if [ -z "$launcher" ]; then
  echo "atspi-session: at-spi-bus-launcher is missing (at-spi2-core; scripts/deps.sh installs it)" >&2
  exit 1
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/atspi-session.XXXXXX")
chmod 700 "$runtime"
xvfb_pid=""
launcher_pid=""
cleanup() {
  # Only what this script started, by its process id.
  if [ -n "$launcher_pid" ]; then kill "$launcher_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

export XDG_RUNTIME_DIR="$runtime"
export XDG_CONFIG_HOME="$runtime/config"
mkdir -p "$XDG_CONFIG_HOME"

# waits up to SECONDS for COMMAND to succeed.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then return 1; fi
    sleep 0.1
  done
}

# The display: Xvfb picks a free number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$runtime/display" 2>"$runtime/xvfb.log" &
xvfb_pid=$!
if ! wait_for 30 test -s "$runtime/display"; then
  echo "atspi-session: Xvfb did not start:" >&2
  cat "$runtime/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$runtime/display")"

# Whatever the session bus starts on demand (the accessibility bus, should anything ask
# for it) runs on this display too.
dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR XDG_CONFIG_HOME >/dev/null 2>&1 || true

# The accessibility bus, announced on the session bus as org.a11y.Bus; its registry,
# which gives the X server the keys that clients press, starts with the first
# application or client that asks for it. Until this launcher owns the name nothing
# may call it, or the session bus would start a second one of its own.
has_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
"$launcher" --launch-immediately 2>"$runtime/at-spi.log" &
launcher_pid=$!
if ! wait_for 30 has_bus || ! kill -0 "$launcher_pid" 2>/dev/null; then
  echo "atspi-session: the accessibility bus did not start:" >&2
  cat "$runtime/at-spi.log" >&2
  exit 1
fi
if ! wait_for 30 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress; then
  echo "atspi-session: the accessibility bus gives no address:" >&2
  cat "$runtime/at-spi.log" >&2
  exit 1
fi
# Toolkits that ask whether assistive technology is on are told it is.
dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null 2>&1 || true

export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
export NO_AT_BRIDGE=0
status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "atspi-session: the command failed ($status); the accessibility bus said:" >&2
  cat "$runtime/at-spi.log" >&2
  if ! kill -0 "$launcher_pid" 2>/dev/null; then echo "atspi-session: at-spi-bus-launcher had ended" >&2; fi
fi
exit "$status"
