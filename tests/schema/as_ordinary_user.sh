#!/usr/bin/env bash
# Runs a test program as an ordinary user (nobody) when started as root, so
# that what only binds such a user (a file it may not write) is tested too;
# as anyone else, or where the program cannot be reached by others or
# setpriv is missing, runs it as it is.
#   as_ordinary_user.sh PROGRAM [ARGUMENT...]
set -euo pipefail
reachable() {
  local path
  path=$(readlink -f "$1")
  while [ "$path" != / ]; do
    [ $(( 0$(stat -c %a "$path") & 1 )) -ne 0 ] || return 1
    path=$(dirname "$path")
  done
}
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && reachable "$1"; then
  exec setpriv --reuid=65534 --regid=65534 --clear-groups env TMPDIR=/tmp "$@"
fi
exec "$@"
