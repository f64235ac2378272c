#!/bin/bash
# Builds Marksel for Windows on Debian: installs what it needs from Debian when
# missing, builds Qt 5.15 static for 64-bit Windows from Debian's own sources
# (with Debian's patches) once into build-windows/qt, then Marksel, and writes
#   build-windows/marksel.exe                    the program (a GUI executable)
#   build-windows/Marksel-<version>-setup.exe    its NSIS installer
# With --test it then runs the Windows build under Wine and Xvfb (see
# scripts/windows/wine-tests.sh) and ends with "N passed, M failed".
#
# Usage: scripts/build-windows.sh [--test] [--jobs N]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-windows"
qt="$out/qt"
jobs=12
run_tests=no
while [ $# -gt 0 ]; do
    case "$1" in
    --test) run_tests=yes ;;
    --jobs) jobs="$2"; shift ;;
    -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "build-windows.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done
mkdir -p "$out"
# shellcheck source=windows/common.sh
. "$root/scripts/windows/common.sh"

# --- Debian packages ---------------------------------------------------------

packages="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
mingw-w64-x86-64-dev mingw-w64-tools nsis wine wine64 fonts-wine xvfb xauth imagemagick x11-utils \
fonts-liberation qttranslations5-l10n dpkg-dev cmake make perl python3 g++ \
qtbase5-dev libqt5serialport5-dev libqt5svg5-dev"

install_packages() {
    local missing="" package
    for package in $packages; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing (log: $out/packages.log)"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        $missing >"$out/packages.log" 2>&1 || { tail -n 20 "$out/packages.log"; return 1; }
}

# apt-get source needs a deb-src entry; add one for Debian's own archive, for
# the release this machine runs, when there is none.
ensure_sources() {
    if apt-get source --print-uris qtbase-opensource-src >/dev/null 2>&1; then
        return 0
    fi
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "Adding a deb-src entry for Debian $codename"
    $sudo tee /etc/apt/sources.list.d/marksel-debian-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $sudo apt-get update -qq
}

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
timed "Packages" install_packages
timed "Sources list" ensure_sources

# --- Qt ----------------------------------------------------------------------

# The mingw-w64 compilers with POSIX threads under the plain names Qt's
# win32-g++ build configuration calls (CROSS_COMPILE=x86_64-w64-mingw32-), whatever the
# system's alternatives point at.
toolbin="$out/toolchain/bin"
mkdir -p "$toolbin"
for tool in gcc g++; do
    ln -sf "/usr/bin/x86_64-w64-mingw32-$tool-posix" "$toolbin/x86_64-w64-mingw32-$tool"
done
export PATH="$toolbin:$PATH"

# Unpacks a Debian source package into build-windows/src with Debian's patches
# applied (apt-get source does) and prints its folder.
fetch_source() {
    local package="$1" folder
    mkdir -p "$out/src"
    folder=$(find "$out/src" -maxdepth 1 -type d -name "$package-*" | head -n 1)
    if [ -z "$folder" ]; then
        (cd "$out/src" && apt-get source -qq "$package" >"$out/src/$package.log" 2>&1) ||
            { tail -n 20 "$out/src/$package.log" >&2; return 1; }
        folder=$(find "$out/src" -maxdepth 1 -type d -name "$package-*" | head -n 1)
    fi
    echo "$folder"
}

build_qtbase() {
    local source build="$out/qt-build/qtbase"
    source=$(fetch_source qtbase-opensource-src)
    rm -rf "$build"
    mkdir -p "$build"
    # Debian's tarball lacks 3rdparty/wintab (tablet events); the bundled
    # freetype serves the offscreen platform plugin the tests use; one static
    # executable without libstdc++, libgcc or winpthread DLLs (-static-runtime).
    (cd "$build" && "$source/configure" -prefix "$qt" -extprefix "$qt" \
        -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
        -opensource -confirm-license -release -static -static-runtime \
        -nomake examples -nomake tests -no-compile-examples \
        -no-feature-tabletevent -qt-freetype -qt-zlib -qt-libpng -qt-libjpeg \
        -qt-pcre -qt-harfbuzz -no-opengl -no-dbus -no-icu -no-openssl \
        -no-sql-sqlite -no-sql-odbc -no-sql-psql -no-sql-mysql \
        -skip qtactiveqt >"$build/configure.log" 2>&1) ||
        { tail -n 40 "$build/configure.log"; return 1; }
    (cd "$build" && make -j"$jobs" >"$build/make.log" 2>&1) ||
        { grep -m 20 -B 2 -A 6 'error' "$build/make.log"; return 1; }
    (cd "$build" && make install >"$build/install.log" 2>&1)
}

build_qt_module() {
    local package="$1" name="$2" source build="$out/qt-build/$2"
    source=$(fetch_source "$package")
    rm -rf "$build"
    mkdir -p "$build"
    (cd "$build" && "$qt/bin/qmake" "$source" >"$build/qmake.log" 2>&1 &&
        make -j"$jobs" >"$build/make.log" 2>&1 && make install >"$build/install.log" 2>&1) ||
        { tail -n 40 "$build/make.log"; return 1; }
}

# Qt's Czech texts are the same files on every system: the ones Debian installs.
copy_translations() {
    mkdir -p "$qt/translations"
    cp /usr/share/qt5/translations/qt*_cs.qm "$qt/translations/"
}

if [ -f "$qt/.complete" ]; then
    echo "Qt: reused $qt"
else
    timed "Qt qtbase" build_qtbase
    timed "Qt qtserialport" build_qt_module qtserialport-opensource-src qtserialport
    timed "Qt qtsvg" build_qt_module qtsvg-opensource-src qtsvg
    timed "Qt translations" copy_translations
    date -u +%FT%TZ >"$qt/.complete"
fi

# --- Marksel -----------------------------------------------------------------

version=$(sed -n 's/^project(Marksel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

build_marksel() {
    cmake -S "$root" -B "$out/marksel" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw64-toolchain.cmake" \
        -DCMAKE_PREFIX_PATH="$qt" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh" \
        >"$out/marksel-configure.log" 2>&1 ||
        { tail -n 40 "$out/marksel-configure.log"; return 1; }
    cmake --build "$out/marksel" -j"$jobs" >"$out/marksel-build.log" 2>&1 ||
        { grep -m 20 -B 2 -A 6 -E 'error|warning' "$out/marksel-build.log"; return 1; }
    if grep -q 'warning:' "$out/marksel-build.log"; then
        grep -B 2 -A 6 'warning:' "$out/marksel-build.log" | head -n 60
        echo "Marksel: the Windows build has warnings" >&2
        return 1
    fi
    x86_64-w64-mingw32-strip -o "$out/marksel.exe" "$out/marksel/marksel.exe"
}

build_installer() {
    local installed
    installed=$(du -k -c "$out/marksel.exe" "$qt/translations/qtbase_cs.qm" | tail -n 1 | cut -f 1)
    rm -f "$out"/Marksel-*-setup.exe
    makensis -V2 -DVERSION="$version" -DSOURCE="$root" -DBUILD="$out" -DQT="$qt" \
        -DSIZE_KB="$installed" -DOUTFILE="$out/Marksel-$version-setup.exe" \
        "$root/packaging/windows/marksel.nsi"
}

timed "Marksel" build_marksel
timed "Installer" build_installer
ls -l "$out/marksel.exe" "$out"/Marksel-*-setup.exe | awk '{ printf "%s: %.1f MB\n", $NF, $5 / 1e6 }'

if [ "$run_tests" = yes ]; then
    "$root/scripts/windows/wine-tests.sh" "$out" "$version"
fi
