#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window program from the
# repository root (so "Помощь" finds help.txt). Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/bin/rovenda ]; then
  exec build/bin/rovenda "$@"
fi
exec build/bin/rovenda-table "$@"
