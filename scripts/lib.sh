# Shared by the project's scripts: packages, Wine prefix, virtual display. Source it, don't run it.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=}"
# Wine takes the user locale from LC_ALL; it is set per Wine command (bash itself has no such locale).

need_packages() {
  local pkgs=(g++ cmake ninja-build googletest libgtest-dev libbenchmark-dev clang clang-format
    g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 fonts-wine
    xvfb xauth x11-utils xdotool imagemagick faketime python3 fp-utils-3.2.2 libchm-bin nsis)
  local missing=()
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# A finished prefix is kept as a template; every run starts from a fresh copy of it, by default in
# build/wine/prefix (a script that may run beside the tests gives a folder of its own).
wine_prefix() {
  local template="$build/wine/template"
  if [ ! -f "$template/.ready" ]; then
    echo "== creating the Wine prefix template (once)"
    rm -rf "$template"
    mkdir -p "$template"
    WINEPREFIX="$template" LC_ALL=de_DE.UTF-8 wineboot -i >/dev/null 2>&1 || true
    WINEPREFIX="$template" wineserver -w
    cp /usr/share/wine/fonts/* "$template/drive_c/windows/Fonts/"
    # A virtual desktop with taskbar and tray.
    WINEPREFIX="$template" env LC_ALL=de_DE.UTF-8 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    WINEPREFIX="$template" env LC_ALL=de_DE.UTF-8 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    # German date patterns as Windows has them (Wine's own German short date is d.M.yyyy).
    WINEPREFIX="$template" env LC_ALL=de_DE.UTF-8 wine reg add 'HKCU\Control Panel\International' /v sShortDate /d dd.MM.yyyy /f >/dev/null 2>&1
    WINEPREFIX="$template" env LC_ALL=de_DE.UTF-8 wine reg add 'HKCU\Control Panel\International' /v sLongDate /d 'dddd, d. MMMM yyyy' /f >/dev/null 2>&1
    WINEPREFIX="$template" wineserver -w
    touch "$template/.ready"
  fi
  export WINEPREFIX="${1:-$build/wine/prefix}"
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  cp -a "$template" "$WINEPREFIX"
}

# Starts Xvfb on the first free display from the one given (default 91), with a screen of the size
# given (default 1280x1024x24); sets DISPLAY.
start_xvfb() {
  local n=${1:-91} screen=${2:-1280x1024x24}
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start" >&2
  return 1
}

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

# The first tray slot of the 1024x768 Wine desktop, read from the screen (build/native/trayprobe).
# Our icon is dark digits on a white page: 30 to 100 of the slot's 256 pixels are dark. With no
# Wine desktop on the screen (before the desktop process starts, and a moment after the last
# program ended, when it leaves) the bare X screen is black: all 256 dark, and no icon.
tray_icon_shown() {
  local d
  d=$("$build/native/trayprobe" pixels 1006 750 16 16 | tr ' ' '\n' | sed -n 's/^dark=//p')
  [ "${d:-0}" -gt 20 ] && [ "$d" -lt 200 ]
}
tray_slot_free() { ! tray_icon_shown; }
# Waits up to 10 s for our icon in the first slot, then a second more: the program puts its icon
# in with "0" while it starts and puts it back with the day when its start ends; a click before
# that may be lost (seen now and then on a fresh machine).
wait_icon() { for _ in $(seq 100); do tray_icon_shown && { sleep 1; return 0; }; sleep 0.1; done; return 1; }
