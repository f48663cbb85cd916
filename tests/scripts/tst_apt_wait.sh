#!/usr/bin/env bash
# The wait of scripts/install-deps for the package manager, driven by hand:
# hold_lock (the path given) holds a real fcntl lock on one of three lock files
# of the test's own, a virtual clock stands in for time, and a fake apt-get
# refuses, as apt does, while the lock is held, with its message in Chinese.
set -euo pipefail
hold_lock=$1
source "$(dirname "$0")/../../scripts/apt-wait.sh"

tmp=$(mktemp -d)
export TMPDIR=$tmp  # apt_get's own files too
holder_pid=""
exec 3>&2  # the test's own stderr, while apt_get's is kept aside
trap '[ -z "$holder_pid" ] || kill "$holder_pid"; rm -rf "$tmp"' EXIT
apt_locks=("$tmp/lock-frontend" "$tmp/lists-lock" "$tmp/archives-lock")
# The files the other program may lock: the package manager's, and one of its own.
files=("${apt_locks[@]}" "$tmp/other")
touch "${files[@]}"

# The other program: takes the lock of files[$lock] and keeps it until released.
hold() {
  coproc "$hold_lock" "${files[$lock]}"
  holder_pid=$COPROC_PID held_by=$COPROC_PID
  local ready=""
  read -r ready <&"${COPROC[0]}" || true
  [ "$ready" = locked ] || { echo "hold_lock did not take its lock" >&3; exit 1; }
}
release() {
  kill "$holder_pid"
  wait "$holder_pid" || true
  holder_pid=""
}

# The virtual clock; the lock is released once it passes $release_after.
now() { echo "$clock"; }
pause() { advance "$1"; }
advance() {
  clock=$((clock + $1))
  if [ -n "$holder_pid" ] && [ "$clock" -gt "$release_after" ]; then release; fi
}

# The fake apt-get: each run takes $apt_takes seconds. With $taken = apt the
# other program takes its lock just as the first run starts. A wait that runs
# apt over and over instead of waiting ends the test rather than hanging it.
run_apt() {
  [ "$taken" = apt ] && [ "$runs" -eq 0 ] && hold
  runs=$((runs + 1))
  [ "$runs" -le 10 ] || { echo "apt-get was run $runs times" >&3; exit 1; }
  advance "$apt_takes"
  if [ -n "$holder_pid" ] && [ "$lock" -lt "${#apt_locks[@]}" ]; then
    echo "E: 无法获得锁 ${files[$lock]}。锁正由进程 ${holder_pid}（hold_lock）持有" >&2
    return 100
  fi
  if [ "$breaks" = yes ]; then
    echo "E: 无法定位软件包 nosuchpkg" >&2
    return 100
  fi
  echo "apt-get $* at ${clock} s"
}

failures=0
# check NAME TAKEN LOCK RELEASE_AFTER LIMIT APT_TAKES BREAKS STATUS END_CLOCK,
# with the output expected on standard input (@PID@ stands for the holder's pid).
check() {
  local name=$1 expected_status=$8 expected_end=$9 status=0
  taken=$2 lock=$3 release_after=$4 apt_lock_limit=$5 apt_takes=$6 breaks=$7
  clock=0 runs=0 held_by=none
  [ "$taken" = before ] && hold
  apt_get install -y demo >"$tmp/out" 2>&1 || status=$?
  [ -z "$holder_pid" ] || release
  if ! diff -u <(sed "s/@PID@/$held_by/g") "$tmp/out"; then
    echo "FAIL $name: output differs (- expected, + printed)"; failures=$((failures + 1))
  fi
  if [ "$status" -ne "$expected_status" ] || [ "$clock" -ne "$expected_end" ]; then
    echo "FAIL $name: status $status at $clock s, expected $expected_status at $expected_end s"
    failures=$((failures + 1))
  fi
}

# Held 20 s from the start: a line every 10 s, then apt runs once.
check held_then_freed before 0 20 300 0 no 0 21 <<'EOF'
waiting for the package manager, which hold_lock (pid @PID@) is using (0 s of 300 s)
waiting for the package manager, which hold_lock (pid @PID@) is using (10 s of 300 s)
waiting for the package manager, which hold_lock (pid @PID@) is using (20 s of 300 s)
apt-get install -y demo at 21 s
EOF

# Taken as apt starts, which refuses after 7 s: apt's refusal stays unseen and
# its 7 s count in the wait.
check taken_as_apt_starts apt 2 20 300 7 no 0 28 <<'EOF'
waiting for the package manager, which hold_lock (pid @PID@) is using (7 s of 300 s)
waiting for the package manager, which hold_lock (pid @PID@) is using (17 s of 300 s)
apt-get install -y demo at 28 s
EOF

# Held past the limit: gives up at the limit by the clock, saying who holds it.
check held_past_the_limit apt 1 1000 30 7 no 1 30 <<'EOF'
waiting for the package manager, which hold_lock (pid @PID@) is using (7 s of 30 s)
waiting for the package manager, which hold_lock (pid @PID@) is using (17 s of 30 s)
waiting for the package manager, which hold_lock (pid @PID@) is using (27 s of 30 s)
gave up waiting for the package manager after 30 s: hold_lock (pid @PID@) is using it. Wait for it to finish, or stop it, then run this command again.
EOF

# A failure that is not a lock, while the other program locks a file of its
# own: apt's own message and status, at once.
check not_a_lock before 3 1000 300 3 yes 100 3 <<'EOF'
E: 无法定位软件包 nosuchpkg
EOF

[ "$failures" -eq 0 ] && echo "all cases passed"
[ "$failures" -eq 0 ]
