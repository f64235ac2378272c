#!/bin/bash
# Runs one Windows program of the build under Wine, in the prefix that
# $WINEPREFIX names (made by wine-tests.sh): the CMake emulator of the Windows
# build, so that CTest runs its tests this way. A QtTest program writes its
# report into a file (its redirected standard output is lost under Wine),
# which is printed afterwards.
set -u
program="$1"
shift
export WINEDEBUG=${WINEDEBUG:--all}
case "$(basename "$program")" in
tst_*)
    report=$(mktemp)
    status=0
    wine "$program" -o "Z:${report//\//\\},txt" "$@" </dev/null >/dev/null 2>&1 || status=$?
    cat "$report"
    rm -f "$report"
    exit "$status"
    ;;
*)
    exec wine "$program" "$@" </dev/null
    ;;
esac
