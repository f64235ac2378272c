#!/bin/bash
# Tests the Windows build under Wine and Xvfb; run by
# "scripts/build-windows.sh --test" after the build. Each check prints PASS or
# FAIL, the whole ends with "N passed, M failed" and a non-zero status when
# anything failed.
#   1. marksel.exe --version and an unknown option, answered on redirected
#      output;
#   2. every unit test of the Windows build (the ones that need no
#      pseudo-terminal), run by CTest through wine-run.sh;
#   3. the installer: installed silently, Marksel started from its Start menu
#      entry with a window (a screenshot, build-windows/marksel-wine.png),
#      settings and competition folder where Windows keeps them, a folder on
#      a network share, uninstalled keeping the competitions and settings;
#   4. the serial line: Wine's COM1 mapped to the pseudo-terminal of the Linux
#      simulator; the port is listed and opened, and the machine receives the
#      configuration request of a strip.
# Usage: wine-tests.sh BUILD_FOLDER VERSION
set -uo pipefail

out=$(cd "$1" && pwd)
version="$2"
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=common.sh
. "$root/scripts/windows/common.sh"

export WINEDEBUG=-all
# No Mono or Gecko download prompt when a prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
unset DISPLAY
wine_folder="$out/wine"
logs="$out/test-logs"
rm -rf "$logs"
mkdir -p "$wine_folder" "$logs"

passed=0
failed=0
failures=""

# check NAME COMMAND...: runs a check, timed, and counts it.
check() {
    local name="$1" start status=0
    shift
    start=$(date +%s)
    "$@" >"$logs/$name.log" 2>&1 || status=$?
    local seconds=$(($(date +%s) - start))
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        echo "PASS $name ($seconds s)"
    else
        failed=$((failed + 1))
        failures="$failures $name"
        echo "FAIL $name ($seconds s), see $logs/$name.log:"
        tail -n 15 "$logs/$name.log" | sed 's/^/    /'
    fi
}

# A Windows path for a Linux one: Wine's drive Z: is the Linux root.
windows_path() {
    echo "Z:${1//\//\\}"
}

# make_prefix FOLDER [REGISTRY LINES]: a 64-bit Wine prefix of its own for one
# kind of run (one wineserver each: headless tests and a window never share
# one). Wine sees only the host's fonts: Tahoma comes from Wine's fonts, and
# Arial and Helvetica are drawn with Liberation Sans, else every text is
# serif. The compiled-in Linux paths of the tests (/work/...) are reached
# from drive C: too, where the tests' temporary folders lie.
make_prefix() {
    local prefix="$1" extra="${2:-}"
    if [ ! -f "$prefix/.marksel-ready" ]; then
        rm -rf "$prefix"
        mkdir -p "$prefix"
        WINEPREFIX="$prefix" wineboot --init || return 1
        WINEPREFIX="$prefix" wineserver -w
        cp /usr/share/wine/fonts/tahoma*.ttf /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf \
            "$prefix/drive_c/windows/Fonts/"
        local top
        top=$(echo "$root" | cut -d / -f 2)
        ln -sfn "/$top" "$prefix/drive_c/$top"
        cat >"$prefix/marksel.reg" <<EOF
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Arial"="Liberation Sans"
"Helvetica"="Liberation Sans"
$extra
EOF
        WINEPREFIX="$prefix" wine regedit /S "$(windows_path "$prefix/marksel.reg")" || return 1
        WINEPREFIX="$prefix" wineserver -w
        touch "$prefix/.marksel-ready"
    fi
}

# The simulator of the serial check (step 4) is a Linux program: built from
# the same sources for Linux.
build_simulator() {
    cmake -S "$root" -B "$out/linux" -DCMAKE_BUILD_TYPE=Release >"$logs/linux-configure.log" &&
        cmake --build "$out/linux" -j 12 --target disagsim >"$logs/linux-build.log"
}
check "simulator built for Linux" build_simulator

# Wine passes no QT_* variable from Linux: the tests' platform is set in the
# prefix's own environment, and its fonts (the offscreen platform reads a
# folder of font files itself) are Windows' own.
tests_prefix="$wine_folder/tests"
gui_prefix="$wine_folder/gui"
timed "Wine prefixes" make_prefix "$tests_prefix" '
[HKEY_CURRENT_USER\Environment]
"QT_QPA_PLATFORM"="offscreen"
"QT_QPA_FONTDIR"="C:\\windows\\Fonts"'
timed "Wine prefixes (window)" make_prefix "$gui_prefix"

# --- 1. --version ------------------------------------------------------------

# A GUI program prints only on output it was given (else it shows a box):
# redirected.exe gives it, as a script or a console's redirection would.
redirected="$out/redirected.exe"
x86_64-w64-mingw32-gcc -municode -O2 -Wall -o "$redirected" "$root/scripts/windows/redirected.c"
answers() {
    local expected_code="$1" expected_text="$2" code=0
    shift 2
    WINEPREFIX="$tests_prefix" wine "$redirected" "$(windows_path "$out/marksel.exe")" "$@" \
        </dev/null >"$logs/answer.txt" 2>&1 || code=$?
    cat "$logs/answer.txt"
    [ "$code" -eq "$expected_code" ] && grep -q -- "$expected_text" "$logs/answer.txt"
}
check "marksel.exe --version" answers 0 "^Marksel $version" --version
check "marksel.exe with an unknown option" answers 2 "colour" --colour

# --- 2. the unit tests -------------------------------------------------------

# CTest runs each test through wine-run.sh (the build's emulator); every test
# counts on its own.
unit_start=$(date +%s)
WINEPREFIX="$tests_prefix" ctest --test-dir "$out/marksel" -j 4 --timeout 900 \
    --output-on-failure >"$logs/unit-tests.log" 2>&1
while read -r line; do
    name=$(echo "$line" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*/\1/')
    if echo "$line" | grep -q ' Passed '; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        failures="$failures $name"
        echo "FAIL $name, see $logs/unit-tests.log"
    fi
done < <(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$logs/unit-tests.log")
echo "Unit tests under Wine: $(grep -c -E 'Test +#.* Passed ' "$logs/unit-tests.log") passed," \
    "$(($(date +%s) - unit_start)) s"

# --- 3. installer, Start menu, window ----------------------------------------

installed="$gui_prefix/drive_c/Program Files/Marksel"
start_menu="$gui_prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Marksel.lnk"
user_folder="$gui_prefix/drive_c/users/$(id -un)"
documents="$user_folder/Documents/Marksel"
settings="$user_folder/AppData/Roaming/Marksel/config.ini"
uninstall_key='Uninstall\\\\Marksel\]'
screenshot="$out/marksel-wine.png"

gui() {
    WINEPREFIX="$gui_prefix" DISPLAY=":$display" "$@"
}

installs_silently() {
    gui wine "$out/Marksel-$version-setup.exe" /S && gui wineserver -w &&
        test -f "$installed/marksel.exe" &&
        test -f "$installed/translations/qtbase_cs.qm" &&
        test -f "$installed/uninstall.exe" &&
        test -f "$start_menu" &&
        grep -q "$uninstall_key" "$gui_prefix/system.reg"
}

# Started as a user does, from the Start menu's entry: the window opens, the
# competition folder is Dokumenty\Marksel and the settings go to %APPDATA%,
# since Program Files takes no file.
starts_from_the_start_menu() {
    rm -rf "$documents" "$(dirname "$settings")"
    gui wine start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Marksel.lnk'
    local waited=0
    local window=""
    until [ -n "$window" ]; do
        [ "$waited" -ge 60 ] && { echo "no window titled Marksel"; return 1; }
        sleep 1
        waited=$((waited + 1))
        window=$(DISPLAY=":$display" xwininfo -root -tree | awk '/"Marksel"/ { print $1; exit }')
    done
    # Let it paint.
    sleep 3
    DISPLAY=":$display" import -window "$window" "$screenshot" &&
        grep -a "Settings file: C:/users/$(id -un)/AppData/Roaming/Marksel/config.ini" \
            "$documents/log.log"
}

# Closed as the window's close button does; it writes its settings then.
closes_and_keeps_its_settings() {
    gui wine taskkill /im marksel.exe
    wait_for_the_end "$documents/log.log" && test -f "$settings"
}

# Waits until the installed Marksel whose log is given has ended. Wine's
# tasklist lists nothing: the log and the process table tell.
wait_for_the_end() {
    local waited=0
    until grep -q "Program shut down" "$1" &&
        ! ps -eo args | grep -q '^C:\\Program Files\\Marksel\\marksel.exe'; do
        [ "$waited" -ge 30 ] && { echo "marksel.exe did not end"; return 1; }
        sleep 1
        waited=$((waited + 1))
    done
}

# A competition folder on a network share, with Czech letters and blanks in
# its name: Wine maps \\server\zavod to a folder of ours.
works_on_a_network_share() {
    local share="$logs/share"
    local competition="$share/Závod Ústí 2027"
    rm -rf "$share"
    mkdir -p "$share" "$gui_prefix/dosdevices/unc/server"
    ln -sfn "$share" "$gui_prefix/dosdevices/unc/server/zavod"
    gui wine 'C:\Program Files\Marksel\marksel.exe' --folder '\\server\zavod\Závod Ústí 2027' &
    local waited=0
    until grep -q -a "Settings file" "$competition/log.log" 2>/dev/null; do
        [ "$waited" -ge 60 ] && { echo "no log on the share"; return 1; }
        sleep 1
        waited=$((waited + 1))
    done
    gui wine taskkill /im marksel.exe
    wait_for_the_end "$competition/log.log" && cat "$competition/log.log"
}

uninstalls_keeping_competitions_and_settings() {
    gui wine 'C:\Program Files\Marksel\uninstall.exe' /S && gui wineserver -w
    # The uninstaller runs from a copy of itself: wait for it to end.
    local waited=0
    while [ -e "$installed/marksel.exe" ] && [ "$waited" -lt 30 ]; do
        sleep 1
        waited=$((waited + 1))
    done
    test ! -e "$installed" && test ! -e "$start_menu" &&
        ! grep -q "$uninstall_key" "$gui_prefix/system.reg" &&
        test -f "$documents/log.log" && test -f "$settings"
}

exec 5>"$logs/xvfb-display"
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp >"$logs/xvfb.log" 2>&1 &
xvfb=$!
exec 5>&-
sleep 2
display=$(cat "$logs/xvfb-display")
check "installer installs silently" installs_silently
check "Marksel starts from the Start menu with a window" starts_from_the_start_menu
check "Marksel closes and keeps its settings in APPDATA" closes_and_keeps_its_settings
check "Marksel works in a folder on a network share" works_on_a_network_share
check "uninstaller keeps competitions and settings" uninstalls_keeping_competitions_and_settings
gui wineserver -k
kill "$xvfb"
[ -f "$screenshot" ] && echo "Screenshot: $screenshot"

# --- 4. serial line ----------------------------------------------------------

# Wine's COM1 becomes the simulator's pseudo-terminal. The mapping is read when
# the wineserver starts, so it is written with no server running.
serial_line() {
    local fifo="$logs/simulator-input" pty status=0 waited=0 simulator
    rm -f "$fifo" "$logs/simulator-path"
    mkfifo "$fifo"
    "$out/linux/tools/disagsim/disagsim" <"$fifo" >"$logs/simulator-path" 2>"$logs/simulator.log" &
    simulator=$!
    # Its input stays open while it runs.
    exec 6>"$fifo"
    until [ -s "$logs/simulator-path" ] || [ "$waited" -ge 10 ]; do
        sleep 1
        waited=$((waited + 1))
    done
    pty=$(head -n 1 "$logs/simulator-path")
    # Not "com1.reg": Windows takes COM1.anything for the port itself.
    printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\n"COM1"="%s"\n' \
        "$pty" >"$logs/serial-ports.reg"
    WINEPREFIX="$tests_prefix" wineserver -k
    WINEPREFIX="$tests_prefix" wineserver -w
    WINEPREFIX="$tests_prefix" wine regedit /S "$(windows_path "$logs/serial-ports.reg")" &&
        WINEPREFIX="$tests_prefix" wineserver -w &&
        WINEPREFIX="$tests_prefix" "$root/scripts/windows/wine-run.sh" \
            "$out/marksel/tests/device/tst_windowsserialline/tst_windowsserialline.exe" ||
        status=1
    exec 6>&-
    kill "$simulator" 2>/dev/null
    wait "$simulator" 2>/dev/null
    echo "--- the simulator on $pty reported:"
    cat "$logs/simulator.log"
    [ "$status" -eq 0 ] && grep -q '<- frame SCH=LP;TEA=ZT;SSC=.*checksum ok' "$logs/simulator.log"
}
check "serial line: COM1 listed and opened, the strip's request received" serial_line

[ -n "$failures" ] && echo "Failed:$failures"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
