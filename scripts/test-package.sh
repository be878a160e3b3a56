#!/usr/bin/env bash
# The Debian package as a user gets it: made and linted, installed with apt, started from the
# installed files on a clip under a private Xvfb, registered with the desktop for the video
# types, then purged without a trace. Needs root or sudo (apt). Exits non-zero on a failure;
# the package never stays installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tests/e2e/lib.sh

pkg=veltrix-player
app_id=org.veltrix.Player
apps=/usr/share/applications
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8

installed() { dpkg-query -W -f='${Status}' "$pkg" 2> /dev/null | grep -q ' installed$'; }

work=$(mktemp -d)
xvfb_pid="" wm_pid="" player_pid=""
cleanup() {
  if [ -n "$player_pid" ]; then kill "$player_pid" 2> /dev/null && wait "$player_pid" || true; fi
  for p in $wm_pid $xvfb_pid; do kill "$p" 2> /dev/null || true; done
  if installed; then $SUDO apt-get purge -y -q "$pkg" > /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

deb=$(bash scripts/package.sh)
echo "package: $deb, $(du -k "$deb" | cut -f1) KiB"

# Errors fail the run; warnings and notes are shown for review.
lintian --fail-on error --display-info "$deb" || fail "lintian reports errors"

# What no linker sees must be in Depends: the package that holds each QML module the views
# import (and the file dialogs, which are made at run time) and the media engine.
depends=$(dpkg-deb -f "$deb" Depends)
depends_on() { grep -Eq "(^|, )$1( |,|$)" <<< "$depends"; }
qml_dir=$(qtpaths6 --query QT_INSTALL_QML)
modules=$(grep -rhoE '^import [A-Za-z][A-Za-z0-9_.]*' src --include='*.qml' | cut -d' ' -f2 |
  grep -vx Veltrix | sort -u)
for module in $modules QtQml QtQuick.Dialogs Qt.labs.folderlistmodel; do
  owner=$(dpkg -S "$qml_dir/${module//.//}/qmldir" 2> /dev/null | cut -d: -f1 | head -n1) ||
    true
  [ -n "$owner" ] || fail "no Debian package holds the QML module $module"
  depends_on "$owner" || fail "Depends lacks $owner, which holds the QML module $module"
done
for p in libmpv2 libqt6gui6 libqt6svg6 fonts-noto-core; do
  depends_on "$p" || fail "Depends lacks $p"
done

if installed; then $SUDO apt-get purge -y -q "$pkg" > /dev/null; fi
$SUDO apt-get install -y -q --no-install-recommends "$deb" > /dev/null
installed || fail "apt did not install $deb"
files=$(dpkg -L "$pkg")
for f in /usr/bin/veltrix-player "$apps/$app_id.desktop" \
  "/usr/share/metainfo/$app_id.metainfo.xml" "/usr/share/icons/hicolor/48x48/apps/$app_id.png" \
  "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" /usr/share/man/man1/veltrix-player.1.gz \
  /usr/share/doc/veltrix-player/copyright; do
  grep -qx "$f" <<< "$files" || fail "the package does not install $f"
done

[ "$(command -v veltrix-player)" = /usr/bin/veltrix-player ] || fail "veltrix-player not on PATH"
version=$(dpkg-deb -f "$deb" Version)
[ "$(veltrix-player --version)" = "Veltrix Player $version" ] || fail "--version"

# The installed program, with nothing of the build tree in its environment, plays a clip: a
# missing QML module or plugin shows as a window that never appears or a picture that stays.
ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc2=size=320x180:rate=25:duration=60" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$work/clip.mkv"
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5> "$work/display" 2> /dev/null &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox > /dev/null 2>&1 &
wm_pid=$!
sleep 0.5
new_profile
mkdir -m 700 "$profile/runtime"
unset QT_PLUGIN_PATH QML_IMPORT_PATH QML2_IMPORT_PATH QT_QPA_PLATFORM LD_LIBRARY_PATH \
  WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
export XDG_RUNTIME_DIR="$profile/runtime" XDG_DATA_HOME="$profile/data"
(cd "$work" && exec veltrix-player clip.mkv) &
player_pid=$!
window=$(wait_window "clip.mkv — Veltrix Player" 300) || fail "the installed program shows no window"
# The first frames wait for the software renderer's shaders: up to 20 s on a loaded machine.
moved=0
for _ in $(seq 1 20); do
  changed=$(video_change "$window")
  [ "${changed%.*}" -gt 1000 ] && { moved=1; break; }
done
[ "$moved" = 1 ] || fail "the picture did not move ($changed pixels changed)"
kill -TERM "$player_pid"
wait "$player_pid" || fail "exit status $? after SIGTERM"
player_pid=""

# The desktop lists the player for every video type of its entry, and with no other player
# installed it is the default one.
desktop-file-validate "$apps/$app_id.desktop" || fail "desktop entry not valid"
$SUDO update-desktop-database "$apps"
types=$(sed -n 's/^MimeType=//p' "$apps/$app_id.desktop" | tr ';' ' ')
for type in $types; do
  grep -q "^$type=\(.*;\)\?$app_id\.desktop;" "$apps/mimeinfo.cache" ||
    fail "$type is not registered for the player"
done
default=$(xdg-mime query default video/mp4)
if [ "$default" != "$app_id.desktop" ]; then
  # Another player installed on this machine may come first; the player must still be listed.
  [ -n "$default" ] || fail "xdg-mime knows no application for video/mp4"
  echo "note: video/mp4 opens with $default here; the player is registered as well"
fi

$SUDO apt-get purge -y -q "$pkg" > /dev/null
! installed || fail "the package is still installed after purge"
while read -r path; do
  [ "$path" = /. ] && continue
  [ -e "$path" ] || [ -L "$path" ] || continue
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    # A folder stays when other files or packages still use it.
    [ -n "$(ls -A "$path")" ] || dpkg -S "$path" > /dev/null 2>&1 ||
      fail "the empty folder $path stayed after purge"
    continue
  fi
  fail "$path stayed after purge"
done <<< "$files"
! grep -q "$app_id" "$apps/mimeinfo.cache" || fail "the video types still name the player"
echo "package: all passed"
