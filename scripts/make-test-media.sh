#!/usr/bin/env bash
# Generates the small media files the tests play. Usage: make-test-media.sh OUTDIR
# Skips files that already exist, so repeated test runs are quick.
set -euo pipefail
out=${1:?usage: make-test-media.sh OUTDIR}
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }

if [ ! -s sub_en.srt ]; then
  printf '1\n00:00:00,500 --> 00:00:09,500\nHello from the first subtitle\n' > sub_en.srt
  printf '1\n00:00:00,500 --> 00:00:09,500\nIkinci altyazi\n' > sub_tr.srt
  printf '1\n00:00:00,500 --> 00:00:09,500\nExternal subtitle line\n' > external.srt
fi

# 10 s of 720p H.264 with motion, two titled audio tracks and two subtitle streams.
if [ ! -s clip.mkv ]; then
  ff -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=10" \
     -f lavfi -i "sine=frequency=440:duration=10" \
     -f lavfi -i "sine=frequency=660:duration=10" \
     -i sub_en.srt -i sub_tr.srt \
     -map 0:v -map 1:a -map 2:a -map 3:s -map 4:s \
     -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 30 -c:a aac -b:a 64k -c:s srt \
     -metadata:s:a:0 title="Main" -metadata:s:a:0 language=eng \
     -metadata:s:a:1 title="Commentary" -metadata:s:a:1 language=tur \
     -metadata:s:s:0 title="English" -metadata:s:s:0 language=eng \
     -metadata:s:s:1 title="Turkce" -metadata:s:s:1 language=tur \
     clip.mkv
fi

# A subtitle track that is not flagged default: the engine, choosing by itself, shows none.
if [ ! -s undefaulted_subs.mkv ]; then
  ff -f lavfi -i "testsrc2=size=320x180:rate=25:duration=10" -i sub_en.srt \
     -map 0:v -map 1:s -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:s srt \
     -metadata:s:s:0 title="English" -metadata:s:s:0 language=eng -disposition:s:0 0 \
     undefaulted_subs.mkv
fi

# Sound without any picture.
[ -s audio_only.mkv ] || ff -f lavfi -i "sine=frequency=330:duration=6" -c:a aac audio_only.mkv

# The first part of a real file whose index sits at its end: the data stops before it.
if [ ! -s truncated.mp4 ]; then
  ff -f lavfi -i "testsrc2=size=320x180:rate=25:duration=3" -c:v libx264 -preset ultrafast \
     -pix_fmt yuv420p full.mp4
  head -c 20000 full.mp4 > truncated.mp4
  rm -f full.mp4
fi

# Nothing at all, and text posing as a video.
[ -e empty.mkv ] || : > empty.mkv
[ -s notmedia.mkv ] || printf 'This is not a video file.\n%.0s' $(seq 1 50) > notmedia.mkv

# Two minutes, small picture, one audio track: for resume and end-of-file rules.
if [ ! -s long.mkv ]; then
  ff -f lavfi -i "testsrc2=size=320x180:rate=25:duration=120" \
     -f lavfi -i "sine=frequency=440:duration=120" \
     -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 50 -c:a aac -b:a 32k long.mkv
fi
# Two plain colours, half a minute each: a picture taken of one can never pass for the other.
for colour in red blue; do
  [ -s "$colour.mkv" ] || ff -f lavfi -i "color=c=$colour:size=320x180:rate=25:duration=30" \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 "$colour.mkv"
done
echo "test media ready in $out"
