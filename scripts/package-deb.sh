#!/usr/bin/env bash
# Builds the Debian package pictoforge_VERSION_ARCH.deb from a Release build that is already
# there (scripts/test.sh makes one in build/), without compiling anything again:
#   scripts/package-deb.sh [BUILD_DIR [OUTPUT_DIR]]     (both default to build)
# The package holds what "cmake --install" puts under /usr, stripped, with the manual page
# compressed, the copyright file, the changelog made from NEWS and the manual's doc-base entry;
# dpkg-shlibdeps works out the libraries it depends on. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
output=${2:-$build}
cache=$build/CMakeCache.txt
if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" 2>/dev/null; then
  echo "package-deb.sh: $build is no Release build (scripts/test.sh makes one)" >&2
  exit 1
fi
for tool in dpkg-deb dpkg-shlibdeps strip; do
  if ! command -v "$tool" >/dev/null; then
    echo "package-deb.sh: '$tool' is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cache")
arch=$(dpkg --print-architecture)
package=$build/packaging
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# dpkg-shlibdeps expects a source package's layout: the package's files below
# debian/PACKAGE, with its DEBIAN folder, named in debian/control.
root=$stage/debian/pictoforge
mkdir -p "$root/DEBIAN"

# Everything is installed as the build made it; "cmake --install" fails on a build that is
# not complete.
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

# Debian's layout: stripped programs, compressed manual pages, the copyright and changelog
# beside the documentation, files writable by root alone.
strip --strip-unneeded --remove-section=.comment --remove-section=.note \
  "$root/usr/bin/pictoforge" "$root"/usr/lib/pictoforge/*.so
find "$root/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
doc=$root/usr/share/doc/pictoforge
install -D -m 644 "$package/copyright" "$doc/copyright"
gzip -9n <"$package/changelog" >"$doc/changelog.gz"
install -D -m 644 "$package/doc-base" "$root/usr/share/doc-base/pictoforge-manual"
find "$root" -type d -exec chmod 755 {} +
find "$root" -type f -exec chmod 644 {} +
chmod 755 "$root/usr/bin/pictoforge"

# The libraries the program and its window module need, as package names and versions.
# The window module's calls into the program resolve against the program, which no library
# provides: that warning says nothing here.
printf 'Source: pictoforge\n\nPackage: pictoforge\nArchitecture: any\n' >"$stage/debian/control"
shlibs=$(cd "$stage" && dpkg-shlibdeps -O --warnings=6 debian/pictoforge/usr/bin/pictoforge \
  debian/pictoforge/usr/lib/pictoforge/*.so)
shlibs=${shlibs#shlibs:Depends=}

size=$(du -sk --apparent-size "$root/usr" | cut -f1)
sed -e "s/\${Architecture}/$arch/" -e "s/\${Installed-Size}/$size/" \
  -e "s/\${shlibs:Depends}/$shlibs/" "$package/control.in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$output"
deb=$output/pictoforge_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
