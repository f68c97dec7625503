#!/bin/bash
# What the game costs in a window: CPU in % of one core while a screen stands for
# a while, read from /proc, on an X server of its own (Xvfb, 1920 x 1080), in a
# window of 800 x 600 and in full screen. Each screen is reached by a play script
# on the real clock (DUNEHOLD_REAL_CLOCK=1) from a saved game written by
# bench_window_homes; sound is off (SDL_AUDIODRIVER=dummy), so only the picture
# and the game's own work count. Then the time from the start of the program to
# its first frame in a window, wall and CPU.
#
# Usage: bash bench/window_cpu.sh [BUILD_DIR [GAME_BINARY]]
#   RUNS=5 SECONDS_EACH=10 SCREENS="menu still camp hog map puzzle" MODES="window full"
#   WHOLE=0 leaves out the runs with whole presents; SHOTS=DIR keeps a screenshot
#   of each screen as it was measured; CHECK=1 only checks the ways (headless).
#
# Columns, each the median of the runs (the runs of a kind go side by side):
#   cpu%     the game's CPU, % of one core
#   X cpu%   the X server's
#   share    of the window's pixels, what a shown frame presented on average
#   us/frm   the game's processor time a shown frame took to present
#   whole%, us/frm   the same with every shown frame presented whole
#                    (DUNEHOLD_PRESENT_WHOLE=1), in the same bench run
#   ratio    us/frm over whole us/frm over share: 1 when presenting costs in
#            proportion to the changed area
#   load     the machine's load average before and after the runs
# share and us/frm come from the window display's counts (DUNEHOLD_PRESENT_STATS=1);
# a program without them shows "-" there.
set -u
BUILD=$(cd "${1:-build}" && pwd)
GAME=${2:-$BUILD/dunehold}
HOMES=${HOMES:-$BUILD/bench/bench_window_homes}
RUNS=${RUNS:-5}
SECONDS_EACH=${SECONDS_EACH:-10}
SCREENS=${SCREENS:-menu still camp hog map puzzle}
MODES=${MODES:-window full}
WHOLE=${WHOLE:-1}
for tool in Xvfb "$GAME" "$HOMES"; do
    command -v "$tool" > /dev/null || { echo "window_cpu: $tool is missing (apt-get install xvfb; make build)" >&2; exit 1; }
done
WORK=$(mktemp -d /tmp/dunehold-window-cpu.XXXXXX)
declare -A XPID
cleanup() {
    for p in "${XPID[@]}"; do kill "$p" 2> /dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
TICKS=$(getconf CLK_TCK)

# ---- the screens: the saved scene, the play script's way there ----

# The logos are clicked away where the main menu has no button.
LOGOS='wait 1500
click 760 40
wait 1500
click 760 40
wait 1500
click 760 40
wait 1500
expect-top mainmenu'

# Continue into the saved scene; its opening bubble closed (pages clicks).
continue_to() {
    local scene=$1 pages=$2
    printf '%s\nclick 400 285\nwait 300\nexpect-top LoadingBarWindow\nwait 12000\nexpect-top %s\nwait 1500\n' "$LOGOS" "$scene"
    for ((i = 0; i < pages; ++i)); do printf 'click 607 367\nwait 1500\n'; done
}

scene_of() {
    case $1 in
        menu|camp) echo CampWideViewScene ;;
        still|map) echo DesertPathForkScene ;;
        hog) echo CampTentHOG ;;
        puzzle) echo DesertPath2Scene ;;
    esac
}

way_to() {
    case $1 in
        menu) printf '%s\nmove 700 150\nwait 1000\n' "$LOGOS" ;;
        camp) continue_to CampWideViewScene 3; printf 'move 400 150\nwait 1000\nexpect-top CampWideViewScene\n' ;;
        still) continue_to DesertPathForkScene 2; printf 'move 650 150\nwait 1000\nexpect-top DesertPathForkScene\n' ;;
        hog) continue_to CampTentHOG 1
             # The hint button is charged two seconds after a new player's start.
             printf 'wait 2500\nmove 750 565\nwait 100\nclick 750 565\nwait 300\nmove 400 150\nwait 200\nexpect-top CampTentHOG\n' ;;
        map) continue_to DesertPathForkScene 2
             printf 'move 400 352\nwait 100\nclick 400 352\nwait 2000\nexpect-top MapScreenChapter1\nmove 790 590\nwait 500\n' ;;
        puzzle) continue_to DesertPath2Scene 2
                printf 'move 330 390\nwait 100\nclick 330 390\nwait 2000\nexpect-top ClayPotteryPuzzleUsage1\n'
                printf 'click 607 367\nwait 1500\nclick 607 367\nwait 1500\nmove 400 560\nwait 500\nexpect-top ClayPotteryPuzzleUsage1\n' ;;
    esac
}

play_for() {
    local screen=$1 shot=$2
    way_to "$screen"
    [ -n "$shot" ] && echo "screenshot $shot"
    # The program stays a while after the end, so the end is read while it runs.
    printf 'echo measure-start\nwait %d\necho measure-end\nwait 3000\nquit\n' $((SECONDS_EACH * 1000))
}

# ---- one run ----

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2> /dev/null; }
now_ns() { date +%s%N; }

# The display's counts so far: "frames pixels whole-window-pixels present-us".
last_stats() {
    grep -as '^present ' "$1" | tail -1 |
        sed 's/.*frames=\([0-9]*\) pixels=\([0-9]*\) whole=\([0-9]*\) us=\([0-9]*\).*/\1 \2 \3 \4/'
}

# Runs one screen on display $1; prints "cpu% share X-cpu% present-us-a-frame"
# (share and present time "-" without the display's counts).
run_once() {
    local display=$1 screen=$2 mode=$3 whole=$4 tag=$5
    local dir=$WORK/$tag
    mkdir -p "$dir"
    "$HOMES" "$dir/home" "$(scene_of "$screen")" $([ "$mode" = full ] && echo 1 || echo 0) > /dev/null 2>&1
    local shot=""
    [ -n "${SHOTS:-}" ] && [ "$whole" = 0 ] && shot="$SHOTS/$screen-$mode.png"
    play_for "$screen" "$shot" > "$dir/run.play"
    (cd "$dir" && DISPLAY=:$display SDL_AUDIODRIVER=dummy DUNEHOLD_REAL_CLOCK=1 DUNEHOLD_PRESENT_STATS=1 \
        DUNEHOLD_PRESENT_WHOLE=$whole exec "$GAME" --home "$dir/home" --play "$dir/run.play" > "$dir/out" 2>&1) &
    local pid=$!
    local c0="" t0="" s0="" c1="" t1="" s1="" x0="" x1="" xpid=${XPID[$display]}
    while kill -0 $pid 2> /dev/null; do
        if [ -z "$t0" ] && grep -qs '^measure-start' "$dir/out"; then
            c0=$(cpu_ticks $pid); x0=$(cpu_ticks $xpid); t0=$(now_ns); s0=$(last_stats "$dir/out")
        elif [ -n "$t0" ] && [ -z "$t1" ] && grep -qs '^measure-end' "$dir/out"; then
            c1=$(cpu_ticks $pid); x1=$(cpu_ticks $xpid); t1=$(now_ns); s1=$(last_stats "$dir/out")
        fi
        sleep 0.02
    done
    wait $pid
    if [ -z "$t1" ] || [ -z "$c0" ] || [ -z "$c1" ]; then
        echo "window_cpu: $screen ($mode) did not reach its measure; see below" >&2
        tail -5 "$dir/out" >&2
        echo "- - - -"
        return
    fi
    local share="-" us="-"
    if [ -n "$s0" ] && [ -n "$s1" ]; then
        share=$(echo "$s0 $s1" | awk '{f = $5 - $1; p = $6 - $2; if (f > 0) printf "%.4f", p / f / $7; else print 0}')
        us=$(echo "$s0 $s1" | awk '{f = $5 - $1; if (f > 0) printf "%.0f", ($8 - $4) / f; else print 0}')
    fi
    awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v t=$((t1 - t0)) -v k="$TICKS" -v s="$share" \
        -v u="$us" 'BEGIN { printf "%.2f %s %.2f %s\n", 100 * c / k / (t / 1e9), s, 100 * x / k / (t / 1e9), u }'
}

median() { sort -g | awk '{v[NR] = $1} END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# CHECK=1: each screen's way once, headless on the virtual clock, its screenshot
# into SHOTS (default shots/): to see that the scripts still reach their screens.
if [ "${CHECK:-0}" = 1 ]; then
    SHOTS=${SHOTS:-shots}
    mkdir -p "$SHOTS"
    SHOTS=$(cd "$SHOTS" && pwd)
    for screen in $SCREENS; do
        dir=$WORK/check-$screen
        mkdir -p "$dir"
        "$HOMES" "$dir/home" "$(scene_of "$screen")" 0 > /dev/null 2>&1
        play_for "$screen" "$SHOTS/$screen.png" > "$dir/run.play"
        (cd "$dir" && "$GAME" --headless --home "$dir/home" --play "$dir/run.play" > "$dir/out" 2>&1)
        echo "$screen: exit $? $(grep -v '^measure' "$dir/out" | tail -2 | tr '\n' ' ')"
    done
    exit 0
fi

# One X server per run that goes side by side.
start_x() {
    local n=$1
    Xvfb :$n -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
    XPID[$n]=$!
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && return; sleep 0.1; done
}
BASE=${DISPLAY_BASE:-170}
for ((r = 0; r < RUNS; ++r)); do start_x $((BASE + r)); done
[ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS"

printf '%-7s %-6s %6s %6s %7s %7s %8s %6s %6s %s\n' screen mode "cpu%" "X cpu%" share "us/frm" "whole%" "us/frm" ratio \
    "load (1 min, before-after)"
for screen in $SCREENS; do
    for mode in $MODES; do
        load0=$(cut -d' ' -f1 /proc/loadavg)
        # The runs of one kind side by side, the whole presents after them.
        for whole in 0 $([ "$WHOLE" = 1 ] && echo 1); do
            runs=()
            for ((r = 0; r < RUNS; ++r)); do
                run_once $((BASE + r)) "$screen" "$mode" $whole "$screen-$mode-$whole-$r" \
                    > "$WORK/$([ $whole = 1 ] && echo resw || echo res)-$screen-$mode-$r" &
                runs+=($!)
            done
            wait "${runs[@]}"
        done
        load1=$(cut -d' ' -f1 /proc/loadavg)
        col_median() { cat "$WORK"/$1-$screen-$mode-* | awk -v n=$2 '{print $n}' | grep -v '^-' | median; }
        cpu=$(col_median res 1); share=$(col_median res 2); xcpu=$(col_median res 3); us=$(col_median res 4)
        wcpu="-"; wus="-"; ratio="-"
        if [ "$WHOLE" = 1 ]; then
            wcpu=$(col_median resw 1); wus=$(col_median resw 4)
            # The time a shown frame takes against a whole one's, over the share it showed.
            ratio=$(awk -v u="$us" -v w="$wus" -v s="$share" 'BEGIN { if (s + 0 > 0 && w + 0 > 0) printf "%.2f", u / w / s; else print "-" }')
        fi
        printf '%-7s %-6s %6s %6s %7s %7s %8s %6s %6s %s\n' "$screen" "$mode" "$cpu" "$xcpu" "${share:--}" "${us:--}" \
            "$wcpu" "$wus" "$ratio" "$load0-$load1"
    done
done

# ---- start-up: from exec to the first frame in a window ----
printf '\nstart-up to the first windowed frame (median of %d): ' "$RUNS"
for ((r = 0; r < RUNS; ++r)); do
    dir=$WORK/start-$r
    mkdir -p "$dir"
    "$HOMES" "$dir/home" CampWideViewScene 0 > /dev/null 2>&1
    printf 'echo first-frame\nwait 1000\nquit\n' > "$dir/run.play"
    t0=$(now_ns)
    (cd "$dir" && DISPLAY=:$BASE SDL_AUDIODRIVER=dummy DUNEHOLD_REAL_CLOCK=1 \
        exec "$GAME" --home "$dir/home" --play "$dir/run.play" > "$dir/out" 2>&1) &
    pid=$!
    wall="" cpu=""
    while kill -0 $pid 2> /dev/null; do
        if grep -qs '^first-frame' "$dir/out"; then
            cpu=$(cpu_ticks $pid); wall=$(( ($(now_ns) - t0) / 1000000 )); break
        fi
        sleep 0.005
    done
    wait $pid
    echo "$wall $((${cpu:-0} * 1000 / TICKS))" >> "$WORK/start"
done
wall=$(awk '{print $1}' "$WORK/start" | median)
cpu=$(awk '{print $2}' "$WORK/start" | median)
echo "$wall ms wall, $cpu ms CPU (load $(cut -d' ' -f1 /proc/loadavg))"
