#!/usr/bin/env bash
# Installs everything Pictoforge needs to build, run and test on Debian 12.
set -euo pipefail

packages=(
  # build tools
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries
  libgtk-3-dev libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev liblcms2-dev libgif-dev
  libagg-dev libopenjp2-7-dev libjpeg-dev libpng-dev libtiff-dev libdeflate-dev
  libwebp-dev libheif-dev libjxl-dev
  # fonts, display for screenshots and GUI tests
  fonts-dejavu-core fonts-liberation2 xvfb xauth xdotool locales
  # the real window's benchmark reads the screen (XShm) and moves the pointer (XTest)
  libx11-dev libxext-dev libxtst-dev
  # the desktop files' validators and users: desktop entry, metainfo, file types, xdg-mime
  # asking as GNOME (gio) and as other desktops (mimetype), window properties
  desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl x11-utils
  # the Debian package: dpkg-shlibdeps, and lintian to check it
  dpkg-dev lintian
  # external readers the tests use as judges, and the peers the benchmark compares against
  python3 python3-pil python3-numpy imagemagick netpbm icnsutils icoutils libopenjp2-tools
  python3-jpylyzer python3-jsonschema
  # encoders and reference decoders of the newer picture formats, for the decoding tests
  webp libheif-examples libavif-bin libjxl-tools
  # a session bus of its own and the GIO command line for the folder icon metadata tests
  dbus-daemon libglib2.0-bin
  # a drag source for the drag-and-drop test on Xvfb
  python3-gi gir1.2-gtk-3.0
  time
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A German locale lets the tests prove that number text ignores the decimal comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  $SUDO locale-gen >/dev/null
fi
