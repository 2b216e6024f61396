# The set-up the tests of the game in a real X session share; sourced, not run.
# Sets `game` (the program given as the first argument), `work` (a folder removed at exit),
# `pids` (processes killed at exit, last first) and `failures`; exits 77 (skipped) when a tool
# it needs is not installed.
game=$(realpath "$1")
for tool in Xvfb openbox xdotool xwininfo xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
# A C locale (the texts in English), and settings of the test's own.
export LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$work/config"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A virtual screen of the size given (default 1024x768), as DISPLAY.
start_display() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -1 "$work/display")"
}

# "x y width height" of a window's inside, in screen coordinates.
inside_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
