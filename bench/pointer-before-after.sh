#!/usr/bin/env bash
# The UI thread's CPU per pointer move over the picture (the window benchmark's pointer mode:
# hovering and dragging with a 300-file playlist open in the drawer, then dragging on the
# picture with the drawer closed): the program at an older commit against this checkout, both
# built the same way (release) and run in turn in one Xvfb with software OpenGL, each run with
# a fresh profile. Prints each side's median over the rounds and the ratio before / after.
#
#   bench/pointer-before-after.sh [--rounds N] [--bindings] [COMMIT]
#
# COMMIT defaults to 4e13573, the player screen before its state was split into controllers
# with a change signal per property: one `changed()` then re-evaluated every binding of the
# screen on the state at each step of a drag on the picture. It is checked out in a detached worktree under build/bench-at-COMMIT
# and built there (kept for the next run: `git worktree remove` it when done); this checkout
# is built in build/release.
#
# --bindings: one more run of each side under Qt's QML profiler, counting the binding
# evaluations and the JavaScript calls between the first and the last move, per move.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

rounds=3
bindings=0
commit=4e13573
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --bindings) bindings=1; shift ;;
    -*) echo "usage: $0 [--rounds N] [--bindings] [COMMIT]" >&2; exit 2 ;;
    *) commit=$1; shift ;;
  esac
done
commit=$(git -C "$root" rev-parse --short "$commit^{commit}")
before_dir=$root/build/bench-at-$commit
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# build SOURCE BINARY: the window benchmark and what it links, nothing else.
build() {
  [ -f "$2/CMakeCache.txt" ] ||
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" > /dev/null
  cmake --build "$2" --target bench_services_window -j"$(nproc)" > "$2/bench-build.log" 2>&1 ||
    { tail -n 30 "$2/bench-build.log" >&2; echo "the build in $2 failed" >&2; exit 1; }
}

# Both sides run this checkout's measuring code, so that they measure the same way: the older
# tree may predate the pointer mode. Where that tree's screen has public fields instead of the
# position and duration accessors, the copy reads the fields.
[ -d "$before_dir/src" ] || git -C "$root" worktree add --detach "$before_dir/src" "$commit" > /dev/null
bench_src=$scratch/bench_services_window.cpp
cp "$root/bench/bench_services_window.cpp" "$bench_src"
grep -q 'positionUs() const' "$before_dir/src/src/screens/player_screen_state.h" ||
  sed -i 's/->positionUs()/->_pos/; s/->durationUs()/->_dur/' "$bench_src"
cmp -s "$bench_src" "$before_dir/src/bench/bench_services_window.cpp" ||
  cp "$bench_src" "$before_dir/src/bench/bench_services_window.cpp"

echo "building $commit in $before_dir/release" >&2
build "$before_dir/src" "$before_dir/release"
echo "building this checkout in $release" >&2
build "$root" "$release"
declare -A bench=([before]=$before_dir/release/bench/bench_services_window
                  [after]=$release/bench/bench_services_window)

# The playlist: a paused clip and 299 more names in its folder (links to the same clip).
make_clip long720.mkv 1280x720 240 300
list=$scratch/playlist
mkdir -p "$list"
for i in $(seq 1 300); do ln -sf "$work/long720.mkv" "$list/$(printf 'episode %03d.mkv' "$i")"; done
start_xvfb
export LIBGL_ALWAYS_SOFTWARE=1

# The three phases of the benchmark's pointer mode: hovering and dragging over the picture with
# the drawer open (the drag lands on the drawer's backdrop), then dragging on the picture itself
# with the drawer closed (a brightness pan).
phases=(hover drag picture-drag)
declare -A runs
for r in $(seq 1 "$rounds"); do
  # The order alternates from round to round, so neither side always runs first.
  if [ $((r % 2)) = 1 ]; then order="before after"; else order="after before"; fi
  for side in $order; do
    out=$scratch/$side-$r.txt
    env $(fresh_profile) "${bench[$side]}" pointer "$list/episode 001.mkv" > "$out" 2>/dev/null || true
    line="round $r $side:"
    for phase in "${phases[@]}"; do
      v=$(awk -v k="pointer-$phase-ui-cpu-us-per-move" '$1 == k {print $2}' "$out")
      line+=" $phase ${v:-?}"
      [ -z "$v" ] || runs[$side-$phase]+="$v "
    done
    echo "$line us per move" >&2
  done
done

med() { tr ' ' '\n' <<< "${1:-}" | sed '/^$/d' | median; }
ratio() { if [ "$(echo "$2 > 0" | bc -l)" = 1 ]; then printf '%.2f' "$(echo "$1 / $2" | bc -l)"; else echo -; fi; }
echo "commits: before $commit, after $(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet HEAD -- src bench || echo ' with changes')"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
for phase in "${phases[@]}"; do
  b=$(med "${runs[before-$phase]:-}"); a=$(med "${runs[after-$phase]:-}")
  result "UI thread CPU per pointer move, $phase, us: before / after (median of $rounds)" \
    "$b / $a" - - "$(ratio "$b" "$a")" "report" "-"
done

[ "$bindings" = 1 ] || exit 0

# Qt's QML profiler records one run of each side with the bindings, the JavaScript calls and
# the input events, all on its one clock. The phases' moves are those before the first press,
# then those between each press and its release; what falls between the first and the last
# move of a phase, over their number less one, is the cost of one move. A second of the idle
# time just before each phase gives what the same time costs without moves.
profiler=${QMLPROFILER:-/usr/lib/qt6/bin/qmlprofiler}
[ -x "$profiler" ] || { echo "Qt's qmlprofiler is needed: $profiler" >&2; exit 1; }
count_py=$(cat <<'EOF'
import sys, xml.etree.ElementTree as ET
period_ns = 1e9 / 120  # the benchmark's pace
root = ET.parse(sys.argv[1]).getroot()
kinds = {e.get('index'): 'Mouse' if e.find('mouseEvent') is not None else e.findtext('type')
         for e in root.iter('event')}
moves, buttons, evals = [], [], []
for r in root.iter('range'):
    kind, start = kinds.get(r.get('eventIndex')), int(r.get('startTime'))
    if kind == 'Mouse':  # type 3 press, 4 release, 5 move
        (moves if r.get('type') == '5' else buttons).append(start)
    elif kind in ('Binding', 'Javascript'):
        evals.append((start, kind))
buttons.sort()
# moves before the first press, then between each press and its release
segments = [(float('-inf'), buttons[0] if buttons else float('inf'))]
segments += [(buttons[i], buttons[i + 1]) for i in range(0, len(buttons) - 1, 2)]
def per(lo, hi, kind, n):
    return sum(1 for s, k in evals if lo <= s < hi and k == kind) / n
for phase, (lo, hi) in zip(('hover', 'drag', 'picture-drag'), segments):
    ts = [t for t in moves if lo < t < hi]
    if len(ts) < 2:
        print(phase, '- - - -')
        continue
    # the second before the press (or, when hovering, before the first move) is idle
    idle_end = lo if lo != float('-inf') else ts[0]
    idle = (idle_end - 1e9, idle_end, 1e9 / period_ns)
    busy = (ts[0], ts[-1], len(ts) - 1)
    print(phase, f'{per(*busy[:2], "Binding", busy[2]):.2f}',
          f'{per(*busy[:2], "Javascript", busy[2]):.2f}',
          f'{per(*idle[:2], "Binding", idle[2]):.2f}', f'{per(*idle[:2], "Javascript", idle[2]):.2f}')
EOF
)
declare -A counts
for side in before after; do
  trace=$work/pointer-$side.qtd  # kept: Qt Creator's QML profiler opens it
  env $(fresh_profile) timeout 600 "$profiler" --include binding,javascript,inputevents \
    -o "$trace" "${bench[$side]}" pointer "$list/episode 001.mkv" > /dev/null 2>&1 || true
  counts[$side]=$([ -s "$trace" ] && python3 -c "$count_py" "$trace" || printf 'hover - - - -\ndrag - - - -\npicture-drag - - - -')
  echo "$side: $(tr '\n' ';' <<< "${counts[$side]}")" >&2
done
field() { awk -v p="$2" -v f="$3" '$1 == p {print $f}' <<< "${counts[$1]}"; }
for phase in "${phases[@]}"; do
  result "Binding evaluations per pointer move, $phase: before / after (idle: per 1/120 s)" \
    "$(field before $phase 2) / $(field after $phase 2) (idle $(field before $phase 4) / $(field after $phase 4))" \
    - - - "report" "-"
  result "JavaScript calls per pointer move, $phase: before / after (idle: per 1/120 s)" \
    "$(field before $phase 3) / $(field after $phase 3) (idle $(field before $phase 5) / $(field after $phase 5))" \
    - - - "report" "-"
done
