#!/usr/bin/env bash
# Makes the Debian package with cpack in a scratch folder and checks it as a
# Linux desktop takes it: both programs, help.txt, the icons, the desktop
# entry, the AppStream metainfo, a machine-readable copyright and the
# changelog, the CMake package (examples/cmake builds with it); the Qt
# libraries as dependencies and xdg-utils, the opener of
# files and links, recommended; a long description wrapped for a terminal;
# and no complaint from lintian (errors), desktop-file-validate or
# appstreamcli. Exit 77 (a skip) when all else passed but a checker is
# not installed (scripts/install-deps.sh --tests installs them).
#   deb_contents_test.sh BUILD_FOLDER SOURCE_FOLDER
set -uo pipefail
build=$1 source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0 missing_checker=0
fail() { echo "$*"; failed=1; }
have() { command -v "$1" >/dev/null || { echo "skipped: $1 is not installed"; missing_checker=1; return 1; }; }

cpack -G DEB -B "$scratch" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
debs=("$scratch"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single .deb made"; exit 1; }
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)

metainfo=./usr/share/metainfo/test.rovenda.rovenda.metainfo.xml
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/rovenda ./usr/bin/rovenda-table ./usr/share/rovenda/help.txt \
            ./usr/share/applications/rovenda.desktop \
            ./usr/share/icons/hicolor/{256x256,128x128,64x64,48x48,32x32,24x24,16x16}/apps/rovenda.png \
            ./usr/share/icons/hicolor/scalable/apps/rovenda.svg \
            ./usr/share/man/man1/rovenda.1.gz ./usr/share/man/man1/rovenda-table.1.gz \
            ./usr/share/doc/rovenda/copyright ./usr/share/doc/rovenda/changelog.gz "$metainfo" \
            ./usr/lib/cmake/Rovenda/{RovendaConfig,RovendaConfigVersion,RovendaTables}.cmake; do
  grep -qxF "$path" <<<"$listing" || fail "missing from $(basename "$deb"): $path"
done
dpkg-deb -x "$deb" "$scratch/root"

depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libqt6widgets6" <<<"$depends" || fail "Depends lacks Qt Widgets: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qw "xdg-utils" <<<"$recommends" || fail "Recommends lacks xdg-utils: $recommends"

# The long description: several lines, none wider than 80 columns.
long=$(dpkg-deb -f "$deb" Description | tail -n +2)
[ "$(wc -l <<<"$long")" -ge 3 ] || fail "the long description is not wrapped: $long"
awk 'length > 80 { bad = 1 } END { exit bad }' <<<"$long" || fail "a description line is over 80 columns"

# Copyright in the machine-readable form, GPL-3.0-or-later, and its full
# text at the root of the sources.
copyright=$scratch/root/usr/share/doc/rovenda/copyright
head -n1 "$copyright" | grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "copyright is not machine-readable"
grep -qxF "License: GPL-3+" "$copyright" || fail "copyright does not name GPL-3+"
grep -q "GNU GENERAL PUBLIC LICENSE" "$source/LICENSE" && grep -q "Version 3, 29 June 2007" "$source/LICENSE" ||
  fail "LICENSE does not hold the GPL version 3"

# One version everywhere: the changelog's latest entry and the metainfo's release.
zcat "$scratch/root/usr/share/doc/rovenda/changelog.gz" | head -n1 | grep -qF "rovenda ($version)" ||
  fail "the changelog's latest entry is not version $version"
grep -qF "<release version=\"$version\"" "$scratch/root/$metainfo" || fail "the metainfo has no release $version"
grep -qF "<launchable type=\"desktop-id\">rovenda.desktop</launchable>" "$scratch/root/$metainfo" ||
  fail "the metainfo does not launch rovenda.desktop"
grep -qF "<image>" "$scratch/root/$metainfo" || fail "the metainfo shows no screenshot"
[ -f "$source/docs/screenshot.png" ] || fail "docs/screenshot.png, the metainfo's screenshot, is missing"

# The manual pages: each shows its program's own help, and groff has
# nothing to say about them.
man_dir=$scratch/root/usr/share/man/man1
for page in "rovenda-table.1.gz|--per-line T" "rovenda.1.gz|Как пользоваться"; do
  file=${page%%|*} text=${page#*|}
  shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_dir/$file" 2>"$scratch/man.log")
  [ -s "$scratch/man.log" ] && fail "man -l $file: $(cat "$scratch/man.log")"
  grep -qF -- "$text" <<<"$shown" || fail "man -l $file does not show \"$text\""
done

# The CMake package where the package puts it: examples/cmake builds with
# it, its tables made by the packaged rovenda-table.
example=$scratch/example
if cmake -S "$source/examples/cmake" -B "$example" -DRovenda_DIR="$scratch/root/usr/lib/cmake/Rovenda" \
     >"$scratch/example.log" 2>&1 && cmake --build "$example" >>"$scratch/example.log" 2>&1; then
  printed=$("$example/tables_demo")
  [ "$printed" = $'sine[16] = 127\ngamma[128] = 55' ] || fail "examples/cmake printed: $printed"
else
  cat "$scratch/example.log"
  fail "examples/cmake does not build with the packaged CMake package"
fi

if have lintian; then
  # Infos too, but one: help.txt lives beside the program, not in
  # /usr/share/doc, because "Помощь" opens it from there.
  lintian --display-info --fail-on error,warning,info --suppress-tags package-contains-documentation-outside-usr-share-doc \
    "$deb" >"$scratch/lintian.log" 2>&1 || { cat "$scratch/lintian.log"; fail "lintian reports issues"; }
fi
if have desktop-file-validate; then
  # Hints too: a clean entry prints nothing.
  report=$(desktop-file-validate "$scratch/root/usr/share/applications/rovenda.desktop" 2>&1)
  [ $? -eq 0 ] && [ -z "$report" ] || fail "desktop-file-validate: $report"
fi
if have appstreamcli; then
  # Strict: infos fail too. One is lowered: the id is the project's own
  # address (www.rovenda.test) reversed, and .test, a name reserved for
  # testing, is on no list of top-level domains the validator knows.
  appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic \
    "$scratch/root/$metainfo" >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log"; fail "appstreamcli reports warnings or errors"; }
fi

if have appstreamcli && { [ -x /usr/libexec/appstreamcli-compose ] || have appstreamcli-compose; }; then
  # What a distribution's catalog makes of the package: one component with
  # its icon, and no issue but the reverse-domain info lowered above.
  appstreamcli compose --no-net --origin=rovenda --result-root="$scratch/catalog" \
    --hints-dir="$scratch/hints" "$scratch/root" >"$scratch/compose.log" 2>&1 ||
    { cat "$scratch/compose.log"; fail "appstreamcli compose failed"; }
  catalog=$(zcat "$scratch/catalog/usr/share/swcatalog/xml/rovenda.xml.gz" 2>/dev/null)
  grep -qF "<id>test.rovenda.rovenda</id>" <<<"$catalog" || { cat "$scratch/compose.log"; fail "the catalog lists no rovenda"; }
  for size in 64 128; do
    grep -qF "<icon type=\"cached\" width=\"$size\" height=\"$size\">" <<<"$catalog" &&
      [ -f "$scratch/catalog/usr/share/swcatalog/icons/rovenda/${size}x$size/test.rovenda.rovenda.png" ] ||
      fail "the catalog has no ${size}x$size icon"
  done
  hints=$(cat "$scratch"/hints/*.hints.yaml 2>/dev/null | grep -E "^ *- tag:" | grep -v "cid-maybe-not-rdns")
  [ -z "$hints" ] || fail "appstreamcli compose hints: $hints"
fi

((failed)) && exit 1
((missing_checker)) && exit 77
exit 0
