"""Style packages as the desktop sees them, from a temporary install prefix: the file type is
recognised by name and by content (xdg-mime, as GNOME and as other desktops ask), and the
thumbnailer, run as a file manager runs it from its .thumbnailer file, draws a style and
writes nothing for a damaged package, without hanging.

Usage: check_style_files.py BUILD_DIR
Exits 77 (CTest's "skipped") when xdg-mime, gio, mimetype, update-mime-database or Pillow is
missing.
"""

import configparser
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

APPLICATION_ID = "io.github.pictoforge.Pictoforge"
STYLE_TYPE = "application/x-pictoforge-style"
# A thumbnailer that takes longer than this has hung; file managers give up much sooner.
THUMBNAILER_TIMEOUT = 20


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def huge_layer_package():
    """A package whose one layer is a PNG that says it is 100000 x 100000 pixels."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 100000, 100000, 8, 6,
                                                               0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"\0" * 4096)) + chunk(b"IEND", b""))
    package = struct.pack("<I", 15) + b"WI_STYLE_FILE_4" + bytes(20)
    for entry in range(8):
        package += bytes(4)
        if entry == 6:
            package += struct.pack("<III", 0xFFFFFFFF, 0, len(png)) + png + bytes(16)
        else:
            package += bytes(20)
        package += bytes(48)
    return package


def query_filetype(path, desktop, environment):
    run = subprocess.run(["xdg-mime", "query", "filetype", path], capture_output=True, text=True,
                         env=dict(environment, XDG_CURRENT_DESKTOP=desktop), timeout=30)
    return run.stdout.strip()


def check_file_type(prefix, folder, environment):
    update = subprocess.run(["update-mime-database", os.path.join(prefix, "share", "mime")],
                            capture_output=True, text=True, env=environment)
    check(update.returncode == 0 and not update.stderr.strip(),
          f"update-mime-database rejects the definition: {update.stderr}")
    shipped = os.path.join(prefix, "share", "pictoforge", "styles", "circle.wisp")
    by_name = os.path.join(folder, "neon.wisp")
    by_content = os.path.join(folder, "a style without its extension")
    picture = os.path.join(folder, "picture.png")
    shutil.copy(shipped, by_name)
    shutil.copy(shipped, by_content)
    shutil.copy(os.path.join(prefix, "share", "icons", "hicolor", "16x16", "apps",
                             APPLICATION_ID + ".png"), picture)
    # GNOME asks GIO; other desktops without a query of their own ask File::MimeInfo.
    for desktop in ("GNOME", "X-Generic"):
        for path, expected in ((by_name, STYLE_TYPE), (by_content, STYLE_TYPE),
                               (picture, "image/png")):
            said = query_filetype(path, desktop, environment)
            check(said == expected, f"xdg-mime as {desktop} takes {os.path.basename(path)} "
                  f"for {said!r}, not {expected}")


def thumbnailer_command(prefix, source, output, size):
    """The command a file manager runs: the Exec line of the .thumbnailer file with its field
    codes replaced, each value quoted, then split as a shell would."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(prefix, "share", "thumbnailers", APPLICATION_ID + ".thumbnailer"))
    section = entry["Thumbnailer Entry"]
    check(section["MimeType"].strip(";") == STYLE_TYPE, "the thumbnailer is for another type")
    check(shutil.which(section["TryExec"], path=os.path.join(prefix, "bin")),
          f"TryExec names {section['TryExec']}, which is not installed")
    values = {"i": source, "u": "file://" + source, "o": output, "s": str(size), "%": "%"}
    exec_line = section["Exec"]
    expanded, at = "", 0
    while at < len(exec_line):
        if exec_line[at] == "%" and at + 1 < len(exec_line):
            expanded += shlex.quote(values[exec_line[at + 1]])
            at += 2
        else:
            expanded += exec_line[at]
            at += 1
    return shlex.split(expanded)


def thumbnail(prefix, folder, source, size):
    """Runs the thumbnailer as a file manager does, in an empty environment; returns its exit
    status and the output file (which may not exist)."""
    output = os.path.join(folder, f"thumbnail-{size}.png")
    if os.path.exists(output):
        os.remove(output)
    environment = {"PATH": os.path.join(prefix, "bin") + ":/usr/bin:/bin", "HOME": folder}
    try:
        run = subprocess.run(thumbnailer_command(prefix, source, output, size), cwd=folder,
                             env=environment, capture_output=True, text=True,
                             timeout=THUMBNAILER_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"the thumbnailer hung on {os.path.basename(source)}") from None
    return run, output


def check_thumbnailer(prefix, folder):
    from PIL import Image

    style = os.path.join(folder, "my style's copy.wisp")
    shutil.copy(os.path.join(prefix, "share", "pictoforge", "styles", "circle.wisp"), style)
    # The sizes file managers ask for: normal, large and the larger two, which get the
    # style's own 256 pixels.
    for size, side in ((128, 128), (256, 256), (512, 256), (1024, 256)):
        run, output = thumbnail(prefix, folder, style, size)
        check(run.returncode == 0, f"the thumbnailer failed at {size}: {run.stderr}")
        with Image.open(output) as picture:
            check(picture.format == "PNG" and picture.size == (side, side),
                  f"a {size} thumbnail is a {picture.format} of {picture.size}")
            rgba = picture.convert("RGBA")
            # The round style: the start picture shows in the middle, the corners are cut.
            check(rgba.getpixel((side // 2, side // 2))[3] == 255, "the middle is not drawn")
            check(rgba.getpixel((1, 1))[3] == 0, "the corners are not cut: no style drawn")

    shipped = open(os.path.join(prefix, "share", "pictoforge", "styles", "circle.wisp"),
                   "rb").read()
    damaged = {
        "truncated.wisp": shipped[:len(shipped) // 2],
        "text.wisp": b"not a style at all\n",
        "endless.wisp": struct.pack("<I", 15) + b"WI_STYLE_FILE_4" + bytes(16) +
                        b"\xff\xff\xff\xff",
        "huge layer.wisp": huge_layer_package(),
    }
    for name, content in damaged.items():
        path = os.path.join(folder, name)
        with open(path, "wb") as file:
            file.write(content)
        run, output = thumbnail(prefix, folder, path, 256)
        check(run.returncode != 0, f"a thumbnail of the damaged {name}")
        check(not os.path.exists(output), f"the damaged {name} left a file behind")
        check(run.stderr.count("\n") == 1, f"{name}: not one line of reason: {run.stderr!r}")


def main():
    build = sys.argv[1]
    for tool in ("xdg-mime", "gio", "mimetype", "update-mime-database"):
        if not shutil.which(tool):
            print(f"SKIPPED: '{tool}' is not installed (scripts/install-deps.sh installs it)")
            return 77
    try:
        import PIL  # noqa: F401
    except ImportError:
        print("SKIPPED: Pillow is not installed (scripts/install-deps.sh installs it)")
        return 77
    try:
        with tempfile.TemporaryDirectory(prefix="pf-styles-") as prefix, \
             tempfile.TemporaryDirectory(prefix="pf-style-files-") as folder:
            subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                           stdout=subprocess.DEVNULL)
            # Only the prefix's types and the system's; GIO without a session's services.
            environment = dict(os.environ, XDG_DATA_DIRS=os.path.join(prefix, "share") +
                               ":/usr/share", XDG_DATA_HOME=os.path.join(folder, "data"),
                               GIO_USE_VFS="local")
            check_file_type(prefix, folder, environment)
            check_thumbnailer(prefix, folder)
    except (Failure, subprocess.CalledProcessError) as error:
        print(f"FAILED: {error}")
        return 1
    print("style files are known by type and drawn by their thumbnailer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
