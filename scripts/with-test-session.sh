#!/usr/bin/env bash
# Runs a command inside a private D-Bus session bus with an unlocked gnome-keyring Secret Service,
# the offscreen Qt platform and a private runtime folder, so tests never touch the user's own
# session, keyring or data.
set -euo pipefail
runtime=$(mktemp -d /tmp/zevrin-test-runtime.XXXXXX)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0"
dbus-run-session -- bash -c '
    set -e
    # The keyring daemon keeps its files under its own XDG_DATA_HOME: give it the private folder.
    eval "$(printf "zevrin-test-keyring" | XDG_DATA_HOME="$XDG_RUNTIME_DIR/keyring-data" \
            gnome-keyring-daemon --unlock --daemonize --components=secrets)"
    export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
    "$@"
    status=$?
    exit $status
' with-test-session "$@"
