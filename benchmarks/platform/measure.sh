#!/usr/bin/env bash
# Measures the platform layer's costs that tests do not check: the processor time of a program that
# waits for input (with no display, in a terminal, in a window), which libraries a program that
# opens no window has loaded, and its start-up time beside an empty C++ program.
#
#   benchmarks/platform/measure.sh [BUILD_DIR]      (default: build)
#
# ORVEX_IDLE_SECONDS sets how long each waiting program is watched (default 30).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
demo=$build/bin/orvex_demo
[ -x "$demo" ] || { echo "build first: $demo is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seconds=${ORVEX_IDLE_SECONDS:-30}

# Processor time of a process over $seconds, as a share of one core: perf's task clock where perf
# works (exact), else the kernel's tick counts (user + system, coarse).
cpu_share() {
    local pid=$1 ticks before after
    if perf stat -e task-clock true >/dev/null 2>&1; then
        perf stat -x, -e task-clock -p "$pid" sleep "$seconds" 2>&1 >/dev/null |
            awk -F, -v s="$seconds" '/task-clock/ { printf "%.2f%% of a core (%.0f ms in %d s)\n", $1 / 10 / s, $1, s }'
        return
    fi
    ticks=$(getconf CLK_TCK)
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$seconds"
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    awk -v a="$before" -v b="$after" -v t="$ticks" -v s="$seconds" \
        'BEGIN { printf "%.2f%% of a core (%d ticks in %d s)\n", 100 * (b - a) / t / s, b - a, s }'
}

echo "== A waiting program"
ORVEX_DISPLAY=none "$demo" </dev/null >/dev/null 2>&1 &
pid=$!
sleep 1
printf 'no display:  '; cpu_share "$pid"
kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true

if command -v tmux >/dev/null; then
    tmux new-session -d -s orvex-measure -x 80 -y 25 "ORVEX_DISPLAY=terminal $demo"
    sleep 1
    pid=$(pgrep -n -f "^$demo\$" || true)
    if [ -n "$pid" ]; then printf 'terminal:    '; cpu_share "$pid"; fi
    tmux kill-session -t orvex-measure
else
    echo "terminal:    (tmux is not installed)"
fi

if command -v Xvfb >/dev/null; then
    number=90
    while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
    Xvfb ":$number" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY=":$number" SDL_AUDIODRIVER=dummy ORVEX_DISPLAY=window "$demo" </dev/null >/dev/null 2>&1 &
    pid=$!
    sleep 2
    printf 'window:      '; cpu_share "$pid"
    echo "window maps: $(grep -c libSDL2 "/proc/$pid/maps") lines of libSDL2 (the window loads it)"
    kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true
else
    echo "window:      (Xvfb is not installed)"
fi

echo "== A program that opens no window"
"$demo" --maps > "$work/maps"
for library in libSDL2 libncursesw libpng; do
    echo "$library in its maps: $(grep -c "$library" "$work/maps" || true) lines"
done
ORVEX_DISPLAY=none "$demo" </dev/null >/dev/null 2>&1 &
pid=$!
sleep 1
echo "full-screen with no display, libSDL2 in its maps: $(grep -c libSDL2 "/proc/$pid/maps" || true) lines"
kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true

echo "== Start-up: the median of 1000 runs each, taken in turn"
printf 'int main() { return 0; }\n' > "$work/empty.cpp"
printf '#include <iostream>\nint main() { std::cout << "hello\\n"; }\n' > "$work/hello.cpp"
g++ -O2 -o "$work/empty" "$work/empty.cpp"
g++ -O2 -o "$work/hello" "$work/hello.cpp"
g++ -O2 -o "$work/start_time" benchmarks/platform/start_time.cpp
"$work/start_time" 1000 "$work/empty" "$work/hello" "$demo --echo hello" > "$work/times"
empty=$(awk 'NR == 1 {print $1}' "$work/times")
hello=$(awk 'NR == 2 {print $1}' "$work/times")
program=$(awk 'NR == 3 {print $1}' "$work/times")
echo "empty C++ program (int main):          ${empty} us"
echo "C++ hello with iostream:               ${hello} us"
echo "command-line program (orvex_demo --echo): ${program} us"
awk -v a="$empty" -v h="$hello" -v b="$program" \
    'BEGIN { printf "ratio to the empty program: %.2f, to hello: %.2f (at most 2 wanted)\n", b / a, b / h }'
