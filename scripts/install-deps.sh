#!/bin/sh
# Installs the Debian packages Marksel needs to build, run and test, when any
# of them is missing. Uses sudo when not run as root.
set -e

packages="cmake g++ make qtbase5-dev libqt5serialport5-dev libqt5svg5-dev \
libbenchmark-dev poppler-utils fonts-urw-base35 xvfb xauth \
qttranslations5-l10n desktop-file-utils appstream dpkg-dev file"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi
echo "Installing:$missing"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
