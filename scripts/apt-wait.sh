# apt_get: apt-get, run as root (with $SUDO, which the caller sets), waiting
# while another program holds the package manager's locks. On a fresh machine
# the system's own updater often holds them for its first minutes. Sourced by
# scripts/install-deps; the tests replace the lock files, the limits, now,
# pause and run_apt to drive it by hand.

apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock
           /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
apt_lock_limit=300   # seconds of waiting before giving up
apt_report_every=10  # seconds between two waiting lines

now() { printf '%(%s)T\n' -1; }
pause() { sleep "$1"; }

# apt-get is never told to wait for a lock itself: it would wait without a
# word (-qq hides its notice) and then fail with its own message.
run_apt() { ${SUDO:-} apt-get -o DPkg::Lock::Timeout=0 "$@"; }

# Prints who holds one of the locks, "NAME (pid PID)" or "another program",
# and fails when none is held. /proc/locks names a locked file by its
# device (major:minor in hex) and inode, whatever language the system speaks;
# major and minor are taken out of stat's device number as glibc's major()
# and minor() do. The device is the lock's folder's: on overlayfs a file may
# report the device of the layer it lies in, its folder the overlay's, which
# is the one /proc/locks shows.
lock_holder() {
  local f dev ino id ids=" " locks="" more="" kind pid name _
  for f in "${apt_locks[@]}"; do
    { read -r dev _ && read -r _ ino; } < <(stat -L -c '%d %i' -- "${f%/*}" "$f" 2>/dev/null) || continue
    printf -v id '%02x:%02x:%d' $(( ((dev >> 8) & 0xfff) | ((dev >> 32) & ~0xfff) )) \
                                $(( (dev & 0xff) | ((dev >> 12) & ~0xff) )) "$ino"
    ids+="$id "
  done
  # /proc/locks is read whole. Read line by line, bash seeks back after each
  # line and the kernel lays the text out anew at each seek; as other programs
  # take and free locks, a line goes missing. The kernel hands it out a page at
  # a time, where the same can happen when it is longer, so it is read twice
  # and a lock seen in either reading counts.
  IFS= read -r -d '' locks </proc/locks || true
  IFS= read -r -d '' more </proc/locks || true
  # A line reads "1: POSIX  ADVISORY  WRITE 1234 fe:01:5678 0 EOF"; a program
  # still waiting for a lock has "->" in the second field and is no holder.
  # A flock lock does not stop apt, so only fcntl's count (OFD ones have pid -1).
  while read -r _ kind _ _ pid id _; do
    [[ ( $kind == POSIX || $kind == OFDLCK ) && $ids == *" $id "* ]] || continue
    if [ "$pid" -gt 0 ] && { read -r name <"/proc/$pid/comm"; } 2>/dev/null; then
      echo "$name (pid $pid)"
    else
      echo "another program"
    fi
    return 0
  done <<<"$locks$more"
  return 1
}

# Runs apt-get with the arguments given once no lock is held. apt's output
# streams as usual; its errors are kept aside, since when another program took
# a lock between the check and apt's start, apt's refusal is one more wait.
# Any other failure shows apt's errors and returns apt's status at once.
# The wait is counted by the clock from the call, so that apt's own time counts.
apt_get() {
  local started waited holder last="" status err
  started=$(now)
  while true; do
    while holder=$(lock_holder); do
      waited=$(($(now) - started))
      if [ "$waited" -ge "$apt_lock_limit" ]; then
        echo "gave up waiting for the package manager after ${waited} s: ${holder} is using it." \
             "Wait for it to finish, or stop it, then run this command again." >&2
        return 1
      fi
      if [ -z "$last" ] || [ $((waited - last)) -ge "$apt_report_every" ]; then
        echo "waiting for the package manager, which ${holder} is using (${waited} s of ${apt_lock_limit} s)"
        last=$waited
      fi
      pause 1
    done
    err=$(mktemp)
    status=0
    run_apt "$@" 2>"$err" || status=$?
    if [ "$status" -eq 0 ] || ! lock_holder >/dev/null; then
      cat "$err" >&2
      rm -f "$err"
      return "$status"
    fi
    rm -f "$err"
  done
}
