#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that a Linux desktop, and the program
# itself, find every file there:
#   check_install.sh BUILD_DIR
# The program looks for its styles and manual relative to its own folder (app/app_paths.cpp),
# so the installed copy must run from the prefix with nothing of the build tree beside it.
# Exits 77 (CTest's "skipped") when desktop-file-validate is missing, after every other check.
set -euo pipefail

build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
need_file() {
  [[ -f $prefix/$1 ]] || fail "the install lacks $1"
}

# The width and height a PNG file's header states.
png_size() {
  local header
  header=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
  echo "$((16#${header:0:8}))x$((16#${header:8:8}))"
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# The program, and where app_paths.cpp looks from bin/.
need_file bin/pictoforge
[[ -x $prefix/bin/pictoforge ]] || fail "bin/pictoforge is not executable"
need_file lib/pictoforge/pictoforge-gtk.so
need_file share/doc/pictoforge/manual.html
need_file share/pictoforge/styles/default.jpg
shopt -s nullglob
styles=("$prefix"/share/pictoforge/styles/*.wisp)
user_styles=("$prefix"/share/pictoforge/styles/custom_*)
((${#styles[@]} >= 12)) || fail "only ${#styles[@]} styles installed"
((${#user_styles[@]} == 0)) || fail "a user style was installed: ${user_styles[0]}"

# Everything the desktop knows the program by carries the application id.
id=io.github.pictoforge.Pictoforge

# The icon theme: every size the hicolor theme lists, each a PNG of its own size.
for size in 16 22 24 32 48 64 128 256 512; do
  icon=share/icons/hicolor/${size}x${size}/apps/$id.png
  need_file "$icon"
  actual=$(png_size "$prefix/$icon")
  [[ $actual == "${size}x${size}" ]] || fail "$icon is $actual"
done

# The desktop entry names the installed program and the installed icon; beside it the
# metainfo, the style file type and its thumbnailer (checked by check_desktop_files.sh and
# check_style_files.sh).
entry=$prefix/share/applications/$id.desktop
need_file share/applications/$id.desktop
need_file share/metainfo/$id.metainfo.xml
need_file share/mime/packages/$id.xml
need_file share/thumbnailers/$id.thumbnailer
need_file share/man/man1/pictoforge.1
exec_line=$(grep -m1 '^Exec=' "$entry")
program=${exec_line#Exec=}
program=${program%% *}
[[ -x $prefix/bin/$program ]] || fail "Exec names '$program', which is not in bin/"
icon_name=$(grep -m1 '^Icon=' "$entry")
need_file "share/icons/hicolor/256x256/apps/${icon_name#Icon=}.png"

# The installed program runs from the prefix and finds the installed styles, not the build's;
# a user style folder of its own keeps the user's styles out of the list.
export XDG_DATA_HOME=$prefix/user-data
pictoforge=$prefix/bin/pictoforge
version=$("$pictoforge" --version)
[[ $version == "Pictoforge "* ]] || fail "--version says nothing"
# The manual page's footer names the same version.
need_file share/man/man1/pictoforge.1
grep -q "^\.TH PICTOFORGE 1 \"[^\"]*\" \"$version\"" "$prefix/share/man/man1/pictoforge.1" ||
  fail "the manual page is not of $version: $(head -1 "$prefix/share/man/man1/pictoforge.1")"
# Without a display the window cannot open, but the module it needs must load.
said=$(PICTOFORGE_PLATFORM=offscreen "$pictoforge" 2>&1 || true)
[[ $said == *"no display to open the window on"* ]] ||
  fail "the installed program cannot load its window module: ${said%%$'\n'*}"
listed=$("$pictoforge" styles | awk '$2 == "shipped" { print $NF }')
expected=$(printf '%s\n' "${styles[@]}" | sort)
[[ $(sort <<<"$listed") == "$expected" ]] || fail "pictoforge styles lists: $listed"
"$pictoforge" convert "$prefix/share/pictoforge/styles/default.jpg" --style rounded-square \
  -o "$prefix/converted.png" 2>/dev/null || fail "the installed program cannot convert"
[[ $(png_size "$prefix/converted.png") == 256x256 ]] || fail "the converted icon is not 256x256"

if ! command -v desktop-file-validate >/dev/null 2>&1; then
  echo "SKIPPED: 'desktop-file-validate' is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
echo "installed layout complete"
