#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of its start-up and of its play, again and again on
# one data folder, and checks after every kill that nothing was lost or bricked:
#   - the next start reaches the main state (GameMain) and exits cleanly;
#   - the stored save record is the one from before the kill or a newer one (it parses, its level,
#     answer and game counters never go back, its first day and app version stay), and no record had
#     to be kept aside as unreadable;
#   - the built-in server keeps the one player it made for this device (a lost login would make a
#     new one);
#   - the device id, the wrapping key file and the server's user-secret key stay the same, and no
#     damaged file was moved aside or left half-written.
# The first kills land in the first start: while no start has reached the main state the folder is
# still in its first start, so the next run is another first start (killed again, a few times), then
# a start that must reach the main state. Later kills land in the start-up or in the play, at random.
#
#   tools/kill-test.sh                    # 50 kills (a few minutes)
#   tools/kill-test.sh --kills 6          # the short form scripts/test runs
#   tools/kill-test.sh --seed 1234        # the same kill moments again
#
# Options: --kills N, --seed S, --game PATH (default build/apps/idiom-quiz), --keep (keep the
# folder even when every check passed). On a failure the folder and the logs are kept and named.
# Needs the sqlite3 tool (scripts/setup installs it).
set -euo pipefail
cd "$(dirname "$0")/.."

kills=50
seed=$(($(date +%s) % 32768))
game=build/apps/idiom-quiz
keep=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kills) kills=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --game) game=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "kill-test: unknown option $1 (see the top of $0)" >&2; exit 2 ;;
  esac
done
[[ -x "$game" ]] || { echo "kill-test: no game at $game; build it first (scripts/build)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "kill-test: needs the sqlite3 tool (scripts/setup)" >&2; exit 2; }
game=$(realpath "$game")
RANDOM=$seed

work=$(mktemp -d "${TMPDIR:-/tmp}/kill-test.XXXXXX")
data=$work/data
logs=$work/logs
mkdir -p "$data" "$logs" "$work/snap"
victim=0
cleanup() {
  if [[ $victim -gt 0 ]]; then kill -KILL "$victim" 2>/dev/null || true; wait "$victim" 2>/dev/null || true; fi
  if [[ $keep -eq 0 ]]; then rm -rf "$work"; fi
}
trap cleanup EXIT

# The play: the start-up as a player who agrees to everything, then level after level answered
# right and the reward taken (a level takes a second or two; the kill comes long before the last).
{
  echo "agree-start 30"
  echo "log kill-test: reached GameMain"
  echo "sdk-ad-mode instant"
  echo "wait-idle 10"
  for _ in $(seq 60); do
    printf '%s\n' "answer right" "wait-shown 10 GetReward" "wait 0.6" "take plain" "wait 2" "wait-idle 10"
  done
} >"$work/play.script"
# The start after a kill: it must reach the main state, and stays long enough for a save to flush.
cat >"$work/check.script" <<'EOF'
agree-start 30
log kill-test: reached GameMain
wait-idle 10
wait 2
EOF

kill_no=0
fail() {
  echo "kill-test: FAILED after kill $kill_no of $kills (seed $seed): $*"
  echo "kill-test: the data folder and the logs are kept in $work"
  keep=1
  exit 1
}

# A copy of the SQLite file $1 (and its log) to read, so the folder itself is left exactly as the
# kill left it. Prints the copy's path; nothing when there is no such file.
snapshot() {
  local name
  name=$(basename "$1")
  rm -f "$work/snap/$name" "$work/snap/$name-wal"
  [[ -f "$1" ]] || return 0
  cp "$1" "$work/snap/$name"
  [[ -f "$1-wal" ]] && cp "$1-wal" "$work/snap/$name-wal"
  echo "$work/snap/$name"
}

# "valid|level|answers|games|firstDate|version|badKept" of the stored save record. Empty: no record.
record() {
  local copy
  copy=$(snapshot "$data/prefs.sqlite3")
  [[ -n "$copy" ]] || return 0
  sqlite3 "$copy" \
    "SELECT json_valid(text_value), json_extract(text_value, '\$._levelIndex'),
            json_extract(text_value, '\$._answerCount'), json_extract(text_value, '\$._gameNumber'),
            json_extract(text_value, '\$._appFirstDate'), json_extract(text_value, '\$._appVersion'),
            (SELECT count(*) FROM prefs WHERE key LIKE 'CoreData.bad%')
     FROM prefs WHERE key = 'CoreData'" 2>&1 || echo "unreadable store"
}

# Fails unless record $2 is record $1 or a newer one ($3 names the moment).
not_older() {
  local before=$1 now=$2 when=$3
  [[ -z "$now" && -z "$before" ]] && return 0
  [[ -n "$now" ]] || fail "$when: the save record is gone (it was $before)"
  IFS='|' read -r valid level answers games first version bad <<<"$now"
  [[ "$valid" == 1 ]] || fail "$when: the save record does not parse ($now)"
  [[ "$bad" == 0 ]] || fail "$when: a save record was kept aside as unreadable"
  [[ -z "$before" ]] && return 0
  IFS='|' read -r _ level0 answers0 games0 first0 version0 _ <<<"$before"
  ((level >= level0 && answers >= answers0 && games >= games0)) ||
    fail "$when: the save record went back: level/answers/games $level/$answers/$games after $level0/$answers0/$games0"
  [[ "$first" == "$first0" && "$version" == "$version0" ]] ||
    fail "$when: the save record was started again: first day/version $first/$version after $first0/$version0"
}

# The number of players the built-in server keeps.
players() {
  local copy
  copy=$(snapshot "$data/server/game.db")
  [[ -n "$copy" ]] || { echo 0; return 0; }
  sqlite3 "$copy" "SELECT count(*) FROM accounts" 2>&1 || echo "unreadable database"
}

# The files a data folder must keep once they exist: the device id and the two keys.
identity() {
  local device="" keys="" secret=""
  [[ -f "$data/DesktopSdk/device.json" ]] && device=$(sha256sum <"$data/DesktopSdk/device.json")
  [[ -f "$data/sdk_keys.json" ]] && keys=$(sha256sum <"$data/sdk_keys.json")
  [[ -f "$data/server/game.db.key" ]] && secret=$(sha256sum <"$data/server/game.db.key")
  echo "${device%% *} ${keys%% *} ${secret%% *}"
}

# Starts the game with the play script and kills it after $1 milliseconds. Sets `reached`.
kill_after() {
  local ms=$1 log=$logs/kill-$kill_no.log status=0
  "$game" --headless --data-dir "$data" --log-file "$log" --script "$work/play.script" >/dev/null 2>&1 &
  victim=$!
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  kill -KILL "$victim" 2>/dev/null || true
  wait "$victim" 2>/dev/null || status=$?
  victim=0
  # 137: killed. Anything else means the run ended by itself, which a play never does.
  [[ $status -eq 137 ]] || fail "the run to be killed at $ms ms ended by itself with status $status (log $log)"
  reached=0
  grep -q "kill-test: reached GameMain" "$log" 2>/dev/null && reached=1
  return 0
}

# The start after a kill: must reach the main state, exit 0 and log no damage.
check_start() {
  local log=$logs/check-$kill_no.log status=0
  timeout 120 "$game" --headless --data-dir "$data" --log-file "$log" --script "$work/check.script" \
    >/dev/null 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "the next start did not reach the main state (status $status, log $log)"
  # What the game logs when it finds a damaged store, save record, key file or device file.
  if grep -E "prefs: |does not parse|were reset|is empty|does not read|cannot start|is damaged|is broken" "$log" \
    >"$work/damage" 2>/dev/null; then
    fail "the next start found damage: $(head -3 "$work/damage")"
  fi
  local leftovers
  leftovers=$(find "$data" \( -name '*.broken-*' -o -name '*.damaged-*' -o -name '*.tmp-*' \) -print)
  [[ -z "$leftovers" ]] || fail "files were left aside or half-written: $leftovers"
}

saved=""        # the record after the last clean start
known=""        # the device and keys after the first clean start
accounts=""     # the server's players after the first clean start
first_kills=0   # kills that landed in a first start
startup_kills=0
play_kills=0
max_first=$((kills / 5 > 0 ? kills / 5 : 1))
((max_first > 10)) && max_first=10
started=0

while ((kill_no < kills)); do
  kill_no=$((kill_no + 1))
  # A first start takes some 850 ms, a later one 550; the key files, the device file and the
  # databases are made in the first tens of milliseconds, so half the first-start kills land there.
  if ((started == 0)); then
    ms=$((RANDOM % 2 == 0 ? RANDOM % 60 : RANDOM % 850))
    kind="first start"
  elif ((RANDOM % 2 == 0)); then
    ms=$((RANDOM % 550))
    kind="start-up"
  else
    ms=$((550 + RANDOM % 6000))
    kind="play"
  fi
  kill_after "$ms"
  after=$(record)
  not_older "$saved" "$after" "right after the kill"
  if ((started == 0)); then
    if ((reached == 0)); then
      first_kills=$((first_kills + 1))
      echo "kill-test: kill $kill_no/$kills at $ms ms, in the first start"
      # Still the first start: the next run is another one, until enough of them were killed.
      ((first_kills < max_first && kill_no < kills)) && continue
    else
      kind="play"
    fi
  fi
  [[ "$kind" == "play" && $reached -eq 0 ]] && kind="start-up"
  [[ "$kind" == "start-up" ]] && startup_kills=$((startup_kills + 1))
  [[ "$kind" == "play" ]] && play_kills=$((play_kills + 1))
  ((started == 0 && reached == 0)) || echo "kill-test: kill $kill_no/$kills at $ms ms, in the $kind"
  check_start
  started=1
  now=$(record)
  not_older "$after" "$now" "after the next start"
  saved=$now
  count=$(players)
  if [[ -z "$accounts" ]]; then
    accounts=$count
  elif [[ "$count" != "$accounts" ]]; then
    fail "the built-in server holds $count players now, $accounts before: the save's login was lost"
  fi
  ids=$(identity)
  if [[ -z "$known" ]]; then
    known=$ids
  elif [[ "$ids" != "$known" ]]; then
    fail "the device id or a key file changed (sha-256 of device, keys, secret key: $ids, was $known)"
  fi
done

IFS='|' read -r _ level _ <<<"$saved"
echo "kill-test: $kills kills on one data folder ($first_kills in first starts, $startup_kills in start-ups," \
  "$play_kills in play): every next start reached the main state and the save was never older; the player" \
  "is at level $level, the server's only player (seed $seed)"
