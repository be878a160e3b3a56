#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test the player.
# Quick when everything is present: apt is only called for what is missing.
set -euo pipefail

build=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-declarative-dev
  qt6-declarative-dev-tools libqt6opengl6-dev qt6-svg-dev qt6-httpserver-dev libmpv-dev
  qcoro-qt6-dev libgtest-dev libbenchmark-dev clang-format
  qml6-module-qtqml qml6-module-qtqml-models dpkg-dev)
run=(libmpv2 libgl1-mesa-dri qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel qml6-module-qtqml-workerscript
  qml6-module-qt5compat-graphicaleffects qml6-module-qtquick-shapes qt6-translations-l10n
  fonts-inter fonts-noto-core)
tests=(qml6-module-qttest xvfb xauth x11-utils x11-apps x11-xkb-utils xkb-data xdotool imagemagick
  openbox dbus-daemon dbus-bin dbus-x11 jq ffmpeg appstream desktop-file-utils clang-14
  libclang-rt-14-dev lintian xdg-utils)
extra=()
# The benchmarks' peers: the mpv command-line player and Haruna (Qt Quick + libmpv, like us).
if [ "${WITH_BENCH:-0}" = 1 ]; then extra+=(mpv haruna); fi

missing=()
for p in "${build[@]}" "${run[@]}" "${tests[@]}" "${extra[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
