# Sourced by test.sh, run.sh and developers: a private Wine prefix and an X display.
#   source tools/wine-env.sh
# Sets WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES, XENVIRONMENT and DISPLAY; creates the prefix on
# first use (undecorated X11 windows so skinned frames can be read back, Liberation Sans
# answering to Arial, Marlett for the caption buttons) and starts Xvfb when there is no display.
# NL_STARTED_XVFB holds the pid of an Xvfb we started.
_nl_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${NL_WINEPREFIX:-$_nl_root/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win64
# No Mono or Gecko installers: the prefix must come up without the network.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
# An X resource database for Xlib to read once (see tools/x-resources), unless the user has one.
if [ -z "${XENVIRONMENT:-}" ] && [ ! -e "$HOME/.Xdefaults-$(uname -n)" ]; then
  export XENVIRONMENT="$_nl_root/tools/x-resources"
fi

nl_start_xvfb() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  # Reuse a display a previous shell of ours started (developers run many short shells).
  local shared="$_nl_root/build/.xvfb-display"
  if [ -z "${NL_PRIVATE_XVFB:-}" ] && [ -f "$shared" ]; then
    export DISPLAY="$(cat "$shared")"
    xdpyinfo >/dev/null 2>&1 && return 0
  fi
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      NL_STARTED_XVFB=$!
      export NL_STARTED_XVFB
      export DISPLAY=":$n"
      local i
      for i in $(seq 1 100); do
        if xdpyinfo >/dev/null 2>&1; then
          if [ -z "${NL_PRIVATE_XVFB:-}" ]; then
            mkdir -p "$_nl_root/build" && echo "$DISPLAY" > "$shared"
            unset NL_STARTED_XVFB  # shared with later shells: left running
          fi
          return 0
        fi
        sleep 0.1
      done
      echo "Xvfb did not start on :$n" >&2
      return 1
    fi
  done
  echo "no free X display number" >&2
  return 1
}

nl_stop_xvfb() {
  if [ -n "${NL_STARTED_XVFB:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    kill "$NL_STARTED_XVFB" 2>/dev/null || true
    unset NL_STARTED_XVFB
  fi
}

nl_init_wineprefix() {
  if [ -f "$WINEPREFIX/.nl-ready-2" ]; then
    return 0
  fi
  echo "== creating the Wine prefix $WINEPREFIX (first time only)"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
  local reg
  reg="$(mktemp --suffix=.reg)"
  cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"MS Sans Serif"="Liberation Sans"
"Tahoma"="Liberation Sans"
"Microsoft Sans Serif"="Liberation Sans"
"Courier New"="Liberation Mono"
"Times New Roman"="Liberation Serif"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
  wine regedit "$(winepath -w "$reg" 2>/dev/null || echo "$reg")" >/dev/null 2>&1
  wineserver -w || true
  rm -f "$reg"
  touch "$WINEPREFIX/.nl-ready-2"
}

# Wine draws the caption buttons with Marlett; without it in the prefix they show as the letters
# "0 1 r". Debian's fonts-wine carries it. Checked on every use, so prefixes made before the
# package was installed get it too.
nl_install_wine_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  [ -f "$fonts/marlett.ttf" ] && return 0
  local font
  for font in /usr/share/wine/fonts/marlett.ttf /usr/lib/wine/fonts/marlett.ttf; do
    if [ -f "$font" ]; then
      mkdir -p "$fonts"
      cp "$font" "$fonts/marlett.ttf"
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
        /v 'Marlett (TrueType)' /t REG_SZ /d marlett.ttf /f >/dev/null 2>&1 || true
      wineserver -w || true
      return 0
    fi
  done
  echo "no marlett.ttf: install fonts-wine (tools/setup.sh) for the caption buttons" >&2
}

nl_start_xvfb && nl_init_wineprefix && nl_install_wine_fonts
