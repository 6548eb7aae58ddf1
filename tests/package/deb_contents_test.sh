#!/usr/bin/env bash
# Makes the Debian package with cpack in a scratch folder and checks that
# it holds both programs, help.txt, the icons and the desktop entry, and
# that it depends on the Qt libraries the window needs.
#   deb_contents_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB -B "$scratch" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
debs=("$scratch"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single .deb made"; exit 1; }
deb=${debs[0]}

listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
missing=0
for path in ./usr/bin/rovenda ./usr/bin/rovenda-table ./usr/share/rovenda/help.txt \
            ./usr/share/applications/rovenda.desktop \
            ./usr/share/icons/hicolor/{48x48,32x32,24x24,16x16}/apps/rovenda.png; do
  grep -qxF "$path" <<<"$listing" || { echo "missing from $(basename "$deb"): $path"; missing=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libqt6widgets6" <<<"$depends" || { echo "Depends lacks Qt Widgets: $depends"; missing=1; }
exit $missing
