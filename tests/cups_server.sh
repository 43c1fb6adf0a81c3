#!/usr/bin/env bash
# A private CUPS print server for the print tests: its own configuration, spool, logs and socket in
# one folder, so it never touches the machine's own CUPS and several can run side by side.
#
#   cups_server.sh start DIR [WATCH_PID]   start cupsd on DIR/cups.sock; it stops by itself when
#                                          WATCH_PID ends or after 300 s, whichever comes first
#   cups_server.sh pdf-queue DIR NAME [URI]
#                                          add queue NAME as the default printer: the cups-pdf
#                                          driver on A4 with 1/4 inch margins, on device URI
#                                          (cups-pdf:/, which writes into DIR/NAME-out)
#   cups_server.sh freeze-on-job DIR [WATCH_PID]
#                                          serve DIR/proxy.sock, passed through to cupsd, which is
#                                          stopped (kill -STOP) as the first job comes in, and write
#                                          DIR/stopped-during-job then (tests/freezing_proxy.py)
#   cups_server.sh stop DIR                stop cupsd and wait for it
#
# Needs root (cupsd runs its backends as root) and cupsd; exits 77 when either is missing.
set -euo pipefail

readonly SKIP=77
readonly LIFETIME=300
readonly READY_SECONDS=60  # generous: cupsd comes up in a fraction of a second on an idle machine

die() { printf 'cups_server.sh: %s\n' "$*" >&2; exit 1; }

find_cupsd() {
  local candidate
  for candidate in "$(command -v cupsd 2>/dev/null || true)" /usr/sbin/cupsd; do
    [[ -n "$candidate" && -x "$candidate" ]] && { printf '%s\n' "$candidate"; return; }
  done
  return 1
}

write_config() {
  local dir="$1"
  mkdir -p "$dir"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log}
  # cupsd runs its filters as lp: they must be able to pass through the folder.
  chmod 755 "$dir"
  cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
SystemGroup root
User lp
Group lp
FileDevice No
EOF
  cat >"$dir/etc/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel debug
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultPaperSize A4
ErrorPolicy stop-printer
MaxJobTime 60
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
}

command_start() {
  local dir="$1" watch="${2:-$PPID}" cupsd
  ((EUID == 0)) || { echo "cups_server.sh: cupsd must run as root" >&2; exit "$SKIP"; }
  cupsd="$(find_cupsd)" || { echo "cups_server.sh: cupsd is not installed" >&2; exit "$SKIP"; }
  command -v lpadmin >/dev/null || { echo "cups_server.sh: lpadmin is not installed" >&2; exit "$SKIP"; }
  write_config "$dir"
  # cupsd and its backends work in DIR, where the cups-pdf folders of the PPD below are found.
  cd "$dir"
  "$cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  local pid=$!
  echo "$pid" >"$dir/cupsd.pid"
  # The watchdog ends cupsd when the test that started it has gone, even after a crash.
  (
    trap '' HUP
    for ((i = 0; i < LIFETIME; ++i)); do
      kill -0 "$pid" 2>/dev/null || exit 0
      kill -0 "$watch" 2>/dev/null || break
      sleep 1
    done
    kill "$pid" 2>/dev/null || true
  ) </dev/null >/dev/null 2>&1 &
  # Up once it answers on its socket. lpstat -r exits 0 whether it answers or not, so its words tell,
  # in English whatever the user's language. A busy machine may take long to start it.
  local deadline=$((SECONDS + READY_SECONDS))
  until [[ "$(LC_ALL=C CUPS_SERVER="$dir/cups.sock" lpstat -r 2>/dev/null)" == "scheduler is running" ]]; do
    if ! kill -0 "$pid" 2>/dev/null || ((SECONDS >= deadline)); then
      cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
      die "cupsd did not come up on $dir/cups.sock"
    fi
    sleep 0.1
  done
}

# The cups-pdf PPD with the output, spool and log folders of this queue as option defaults, which
# cups-pdf reads after its own configuration file, so nothing goes to the machine's folders; and
# margins on A4 so that the printable area does not start at the corner of the paper. A PPD value
# ends at its first slash: the folders are names in DIR, the working folder of cupsd, and exist
# beforehand (cups-pdf cannot create a folder without a slash in its name).
write_pdf_ppd() {
  local dir="$1" name="$2" ppd="$3" source=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd option value
  [[ -f "$source" ]] || { echo "cups_server.sh: the cups-pdf PPD is not installed" >&2; exit "$SKIP"; }
  sed -e 's|^\*ImageableArea A4/A4:.*|*ImageableArea A4/A4: "18 18 577 824"|' \
      -e 's|^\*DefaultPageSize:.*|*DefaultPageSize: A4|' "$source" >"$ppd"
  for option in Out Spool Log Grp; do
    case "$option" in
      Out) value="$name-out" ;;
      Spool) value="$name-spool" ;;
      Log) value="$name-log" ;;
      Grp) value=root ;;
    esac
    [[ "$option" == Grp ]] || mkdir -p "$dir/$value"
    printf '*OpenUI *%s: PickOne\n*Default%s: %s\n*%s %s: ""\n*CloseUI: *%s\n' \
      "$option" "$option" "$value" "$option" "$value" "$option" >>"$ppd"
  done
}

command_pdf_queue() {
  local dir="$1" name="$2" uri="${3:-cups-pdf:/}"
  write_pdf_ppd "$dir" "$name" "$dir/$name.ppd"
  export CUPS_SERVER="$dir/cups.sock"
  lpadmin -p "$name" -E -v "$uri" -P "$dir/$name.ppd" 2>"$dir/log/lpadmin.err" ||
    { cat "$dir/log/lpadmin.err" >&2; die "lpadmin could not add $name"; }
  lpadmin -d "$name"
}

command_freeze_on_job() {
  local dir="$1" watch="${2:-$PPID}" python
  python="$(command -v python3)" || { echo "cups_server.sh: python3 is not installed" >&2; exit "$SKIP"; }
  "$python" "$(dirname "${BASH_SOURCE[0]}")/freezing_proxy.py" "$dir/proxy.sock" "$dir/cups.sock" \
    "$(cat "$dir/cupsd.pid")" "$dir/stopped-during-job" "$watch" </dev/null >"$dir/log/proxy.out" 2>&1 &
  local deadline=$((SECONDS + READY_SECONDS))
  until [[ -S "$dir/proxy.sock" ]]; do
    ((SECONDS < deadline)) || { cat "$dir/log/proxy.out" >&2; die "the proxy did not come up on $dir/proxy.sock"; }
    sleep 0.1
  done
}

command_stop() {
  local dir="$1" pid
  [[ -f "$dir/cupsd.pid" ]] || return 0
  pid="$(cat "$dir/cupsd.pid")"
  kill "$pid" 2>/dev/null || true
  # A server a test has paused (kill -STOP) takes its TERM once it goes on.
  kill -CONT "$pid" 2>/dev/null || true
  for ((i = 0; i < 50; ++i)); do
    kill -0 "$pid" 2>/dev/null || { rm -f "$dir/cupsd.pid"; return 0; }
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  rm -f "$dir/cupsd.pid"
}

case "${1:-}" in
  start) (($# >= 2)) || die "usage: start DIR [WATCH_PID]"; command_start "$2" "${3:-}" ;;
  pdf-queue) (($# == 3 || $# == 4)) || die "usage: pdf-queue DIR NAME [URI]"; command_pdf_queue "$2" "$3" "${4:-}" ;;
  freeze-on-job) (($# >= 2)) || die "usage: freeze-on-job DIR [WATCH_PID]"; command_freeze_on_job "$2" "${3:-}" ;;
  stop) (($# == 2)) || die "usage: stop DIR"; command_stop "$2" ;;
  *) die "usage: cups_server.sh start|pdf-queue|freeze-on-job|stop DIR ..." ;;
esac
