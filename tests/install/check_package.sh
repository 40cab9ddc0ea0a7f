#!/usr/bin/env bash
# The Debian package as a user gets it: built from a Release build, checked by lintian,
# installed with apt, run from the system (its version, its styles, a conversion, the file
# type and the thumbnailer), and removed without a trace:
#   check_package.sh BUILD_DIR
# Installs into the system, so it needs root (or sudo); CI runs it after the Release tests.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build}
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO=sudo
work=$(mktemp -d)
installed=false
cleanup() {
  if $installed; then $SUDO apt-get remove -y -q pictoforge >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

deb=$(bash scripts/package-deb.sh "$build" "$work")
echo "built $(basename "$deb")"

# Lintian: no error, and no warning that the package's overrides do not justify.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2> >(grep -v 'root privileges' >&2) ||
  fail "lintian rejects the package"

export DEBIAN_FRONTEND=noninteractive
installed=true
$SUDO apt-get install -y -q --no-install-recommends "$(realpath "$deb")" >/dev/null ||
  fail "apt-get cannot install the package"

# The installed program, from the system's PATH, with a user folder of its own.
export XDG_DATA_HOME=$work/data
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $(command -v pictoforge) == /usr/bin/pictoforge ]] || fail "pictoforge is not on the PATH"
[[ $(pictoforge --version) == "Pictoforge $version" ]] || fail "pictoforge --version says $(pictoforge --version)"
styles=$(pictoforge styles)
[[ $(grep -c ' shipped .*/usr/share/pictoforge/styles/' <<<"$styles") -ge 12 ]] ||
  fail "pictoforge styles lists: $styles"
pictoforge convert /usr/share/pictoforge/styles/default.jpg --style circle -o "$work/icon.ico" ||
  fail "the installed program cannot convert"
pictoforge check "$work/icon.ico" >/dev/null || fail "the converted icon does not check"
said=$(PICTOFORGE_PLATFORM=offscreen pictoforge 2>&1 || true)
[[ $said == *"no display to open the window on"* ]] || fail "the window module does not load: $said"

# The package's triggers updated the system's file types: a style is known by its content.
cp /usr/share/pictoforge/styles/circle.wisp "$work/a style"
type=$(XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local xdg-mime query filetype "$work/a style")
[[ $type == application/x-pictoforge-style ]] || fail "the system takes a style for '$type'"
# The installed thumbnailer entry's command, its field codes filled in as a file manager does.
read -ra command < <(sed -n 's/^Exec=//p' /usr/share/thumbnailers/io.github.pictoforge.Pictoforge.thumbnailer)
for i in "${!command[@]}"; do
  case ${command[i]} in
    %i) command[i]="$work/a style" ;;
    %o) command[i]=$work/thumbnail.png ;;
    %s) command[i]=128 ;;
  esac
done
"${command[@]}" || fail "the installed thumbnailer fails"
[[ $(identify -format '%m %wx%h' "$work/thumbnail.png") == "PNG 128x128" ]] ||
  fail "the thumbnail is $(identify "$work/thumbnail.png")"

mapfile -t files < <(dpkg -L pictoforge | while read -r path; do [[ -f $path ]] && echo "$path"; done)
((${#files[@]} > 20)) || fail "dpkg lists only ${#files[@]} files"

$SUDO apt-get remove -y -q pictoforge >/dev/null || fail "apt-get cannot remove the package"
installed=false
for path in "${files[@]}"; do
  [[ ! -e $path ]] || fail "$path is left after removal"
done
[[ ! -e /usr/share/pictoforge ]] || fail "/usr/share/pictoforge is left after removal"
type=$(XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local xdg-mime query filetype "$work/a style")
[[ $type != application/x-pictoforge-style ]] || fail "the file type outlives the package"
echo "the package installs, runs and removes cleanly"
