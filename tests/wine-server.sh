#!/usr/bin/env bash
# Starts or stops the Wine server that the Windows stages share, with WINEPREFIX and TMPDIR as
# the caller set them (tests/checks gives the Windows build folder's own):
#   tests/wine-server.sh start|stop
# Starting stops a server left from an earlier run, starts one that stays, detached, and runs one
# throwaway process to finish setting the prefix up, so that no later case waits for Wine's
# services.
set -euo pipefail
: "${WINEPREFIX:?is the Wine prefix}" "${TMPDIR:?is the folder of the Wine server}"
case ${1:-} in
start)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    mkdir -p "$WINEPREFIX" "$TMPDIR" # the server needs the folders to exist
    wineserver -p </dev/null >/dev/null 2>&1
    timeout 300 wine cmd /c exit </dev/null >/dev/null 2>&1
    echo "Wine server running, prefix $WINEPREFIX"
    ;;
stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    echo "Wine server stopped"
    ;;
*)
    echo "usage: tests/wine-server.sh start|stop" >&2
    exit 2
    ;;
esac
