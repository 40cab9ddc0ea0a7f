#!/usr/bin/env python3
"""Times `pictoforge convert` against command-line peers doing the same work.

Pictures: photo-like JPEGs of 12 and 24 megapixels (bench/photos.py; real photos put in its
folder are used instead), a 1024 x 1024 PNG with transparency, and for batches 40 photo-like
JPEGs of 2 megapixels.

Tasks, each with its peers:
- ICO (16 to 256): ImageMagick given the same work as pictoforge: the JPEG size hint
  (-define jpeg:size, so that libjpeg decodes at the reduced scale pictoforge decodes at: the
  square at least 512 pixels a side), the same centred square, then the six sizes;
  ImageMagick as users usually call it (the whole picture, no hint); and ImageMagick with the
  hint for a 256-pixel square, half the decoded size pictoforge keeps (less work, shown for
  comparison with measurements that gave it that hint).
- legacy ICNS (16 to 256): ImageMagick (hint and square) writes the five sizes as PNG files,
  png2icns (icnsutils) packs them.
- modern ICNS (16 to 1024): the same with the PNG sizes of the modern layout (all but 64,
  which png2icns does not take).
- hicolor (16 to 512): ImageMagick (hint and square) writes the nine PNG files in one process.
- batch: 40 pictures to ICO; pictoforge in one process on every core, ImageMagick one process
  per picture (hint and square), as many at a time as there are cores.
- with --huge (or --only-huge), a PNG of 16384 x 16384 pixels in about 30 KB to ICO, where the
  memory a converter holds shows: ImageMagick is then given room beyond its default resource
  policy, which refuses such a picture (the refusal is reported too), and runs only
  --huge-peer-runs times (minutes each), after the interleaved rounds.

The runs are interleaved (every program once per round, round after round) so that a change in
the machine's speed touches all alike. Processor time (user + system of the process and its
children) is the main figure; the median wall time and peak resident memory are shown beside
it. Ratios are pictoforge's figure over the peer's: below 1 pictoforge needs less. The peer
programs that ran are named with their versions.

Usage: bench/compare_peers.py [--pictoforge build/pictoforge] [--rounds 5] [--photos DIR]
                              [--tasks ico,icns,modern,hicolor,batch] [--huge | --only-huge]
                              [--huge-peer-runs 3]
"""

import argparse
import importlib.util
import math
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ICO_SIZES = [256, 128, 64, 48, 32, 16]
LEGACY_ICNS_SIZES = [256, 128, 48, 32, 16]
# png2icns takes no 64-pixel picture; the peer makes one size fewer than pictoforge does.
MODERN_ICNS_SIZES = [1024, 512, 256, 128, 32, 16]
HICOLOR_SIZES = [512, 256, 128, 64, 48, 32, 24, 22, 16]
BATCH_PICTURES = 40
# pictoforge decodes a picture's square at least this many pixels a side, so that shrinking it
# to the largest icon averages several picture pixels into each icon pixel
# (app/commands/batch_picture.cpp).
MINIMUM_DECODED_SIDE = 512


def load_photos_module():
    spec = importlib.util.spec_from_file_location("photos", os.path.join(HERE, "photos.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


PHOTOS = load_photos_module()


def measured(command, env=None):
    """(wall seconds, processor seconds, peak MB) of one run of command, the processor time
    and memory from the kernel's accounting of the process and everything it waited for."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               env=env)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    errors = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"failed: {' '.join(command)}\n{errors}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def make_huge_png(path, side=16384):
    """A black 1-bit PNG of side x side pixels: a few kilobytes that decode to a gigabyte."""
    row = bytes(1 + (side + 7) // 8)
    packer = zlib.compressobj(9)
    idat = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                png_chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0)) +
                png_chunk(b"IDAT", idat) + png_chunk(b"IEND", b""))


# ImageMagick's resource policy bounds what -limit may ask for; a policy file of its own in
# MAGICK_CONFIGURE_PATH gives it the room a 16384 x 16384 picture needs.
ROOMY_POLICY = """<?xml version="1.0" encoding="UTF-8"?>
<policymap>
  <policy domain="resource" name="memory" value="8GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
  <policy domain="resource" name="area" value="4GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
"""


def shell(script):
    return ["/bin/sh", "-c", script]


class Picture:
    """A picture file with what the peers need to do pictoforge's work on it."""

    def __init__(self, label, path, magick):
        self.label, self.path, self.magick = label, path, magick
        self.jpeg = path.lower().endswith((".jpg", ".jpeg"))
        size = subprocess.run([magick, path, "-format", "%w %h", "info:"], check=True,
                              capture_output=True, text=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])

    def same_work(self, largest, minimum=MINIMUM_DECODED_SIDE):
        """ImageMagick arguments reading the picture as pictoforge does for icons up to
        largest: a JPEG whose square is more than twice the side pictoforge keeps (the largest
        icon, at least 512) is decoded with the size hint at the reduced scale libjpeg offers
        for that side, then everything is cut to the centred square."""
        hint = []
        width, height = self.width, self.height
        keep = max(largest, minimum)
        short = min(width, height)
        if self.jpeg and short > 2 * keep:
            hint_size = (math.ceil(width * keep / short), math.ceil(height * keep / short))
            hint = ["-define", f"jpeg:size={hint_size[0]}x{hint_size[1]}"]
            reduced = subprocess.run([self.magick, *hint, self.path, "-format", "%w %h", "info:"],
                                     check=True, capture_output=True, text=True).stdout.split()
            width, height = int(reduced[0]), int(reduced[1])
        side = min(width, height)
        return [*hint, self.path, "-gravity", "center", "-crop", f"{side}x{side}+0+0", "+repage"]


def quoted(arguments):
    return " ".join("'" + a.replace("'", "'\\''") + "'" for a in arguments)


def png_sizes_script(magick, source, sizes, folder):
    """One ImageMagick process writing folder/N.png for each size N."""
    steps = []
    for n in sizes:
        steps += ["(", "+clone", "-resize", f"{n}x{n}", "-write",
                  os.path.join(folder, f"{n}.png"), "+delete", ")"]
    return [magick, *source, *steps, "null:"]


def tasks(args, magick, pictures, batch, out):
    """(task, picture label, [(program name, command)...]) with pictoforge first."""
    ours = args.pictoforge
    ico_auto = ["-define", "icon:auto-resize=" + ",".join(map(str, ICO_SIZES))]
    cores = str(os.cpu_count() or 1)
    for picture in pictures:
        if "ico" in args.tasks:
            yield "ICO", picture.label, [
                ("pictoforge", [ours, "convert", picture.path, "-o", out("ours.ico")]),
                ("ImageMagick, same work", [magick, *picture.same_work(256), *ico_auto,
                                            out("peer.ico")]),
                ("ImageMagick, usual call", [magick, picture.path, *ico_auto,
                                             out("usual.ico")]),
                ("ImageMagick, hint for 256 (less work)",
                 [magick, *picture.same_work(256, minimum=256), *ico_auto, out("less.ico")]),
            ]
        for name, key, sizes, mac in (("legacy ICNS", "icns", LEGACY_ICNS_SIZES, "legacy"),
                                      ("modern ICNS", "modern", MODERN_ICNS_SIZES, "modern")):
            if key not in args.tasks:
                continue
            folder = out(f"peer-{key}")
            os.makedirs(folder, exist_ok=True)
            pngs = [os.path.join(folder, f"{n}.png") for n in sizes]
            peer = (quoted(png_sizes_script(magick, picture.same_work(sizes[0]), sizes, folder))
                    + " && png2icns " + quoted([out(f"peer-{key}.icns"), *pngs]) + " >/dev/null")
            yield name, picture.label, [
                ("pictoforge", [ours, "convert", picture.path, "-o", out(f"ours-{key}.icns"),
                                "--mac", mac]),
                ("ImageMagick + png2icns, same work", shell(peer)),
            ]
        if "hicolor" in args.tasks:
            folder = out("peer-hicolor")
            os.makedirs(folder, exist_ok=True)
            yield "hicolor", picture.label, [
                ("pictoforge", [ours, "convert", picture.path, "--output-dir", out("ours-hicolor"),
                                "--format", "hicolor", "--name", "app"]),
                ("ImageMagick, same work",
                 png_sizes_script(magick, picture.same_work(512), HICOLOR_SIZES, folder)),
            ]
    if "batch" in args.tasks:
        folder = out("peer-batch")
        os.makedirs(folder, exist_ok=True)
        lines = "\n".join(quoted([magick, *p.same_work(256), *ico_auto,
                                  os.path.join(folder, f"{i:02d}.ico")])
                          for i, p in enumerate(batch))
        script = out("peer-batch.txt")
        with open(script, "w") as commands:
            commands.write(lines + "\n")
        yield "batch ICO", f"{len(batch)} x 2 MP JPEG", [
            ("pictoforge", [ours, "convert", *[p.path for p in batch], "--output-dir",
                            out("ours-batch"), "--format", "ico"]),
            (f"ImageMagick, same work, {cores} at a time",
             shell(f"tr '\\n' '\\0' < {quoted([script])} | xargs -0 -P {cores} -I{{}} sh -c {{}}")),
        ]


def measure_huge(args, magick, out, figures):
    """The 16384 x 16384 PNG to ICO: pictoforge for every round, ImageMagick (given room)
    --huge-peer-runs times."""
    huge = out("huge.png")
    make_huge_png(huge)
    ico_auto = ["-define", "icon:auto-resize=" + ",".join(map(str, ICO_SIZES))]
    refused = subprocess.run([magick, huge, *ico_auto, out("refused.ico")], capture_output=True,
                             text=True)
    if refused.returncode != 0:
        print("ImageMagick with its default resource policy refuses the 16384 x 16384 PNG:",
              refused.stderr.strip().splitlines()[-1])
    with open(out("policy.xml"), "w") as policy:
        policy.write(ROOMY_POLICY)
    roomy = dict(os.environ, MAGICK_CONFIGURE_PATH=os.path.dirname(out("policy.xml")))
    label = "16384 x 16384 PNG"
    ours = [args.pictoforge, "convert", huge, "-o", out("ours-huge.ico")]
    peer = [magick, huge, *ico_auto, out("peer-huge.ico")]
    figures[("ICO", label, "pictoforge")] = [measured(ours) for _ in range(args.rounds)]
    figures[("ICO", label, "ImageMagick, given room")] = [
        measured(peer, roomy) for _ in range(args.huge_peer_runs)]
    return "ICO", label, [("pictoforge", ours), ("ImageMagick, given room", peer)]


def version(command):
    result = subprocess.run(command, capture_output=True, text=True)
    lines = (result.stdout or result.stderr).strip().splitlines()
    return lines[0] if lines else "unknown version"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pictoforge", default="build/pictoforge")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--photos", help="folder of the photos (default: beside --pictoforge, "
                                         "bench/photos)")
    parser.add_argument("--tasks", default="ico,icns,modern,hicolor,batch")
    parser.add_argument("--huge", action="store_true",
                        help="also convert a 16384 x 16384 PNG to ICO (slow)")
    parser.add_argument("--only-huge", action="store_true",
                        help="convert only the 16384 x 16384 PNG")
    parser.add_argument("--huge-peer-runs", type=int, default=3,
                        help="runs of ImageMagick on the 16384 x 16384 PNG (minutes each)")
    args = parser.parse_args()
    args.pictoforge = os.path.abspath(args.pictoforge)
    args.tasks = [] if args.only_huge else args.tasks.split(",")
    if not shutil.which("png2icns"):
        sys.exit("png2icns is missing: run scripts/install-deps.sh")
    magick = PHOTOS.imagemagick()
    png2icns = os.path.realpath(shutil.which("png2icns"))
    folder = args.photos or os.path.join(os.path.dirname(args.pictoforge), "bench", "photos")

    with tempfile.TemporaryDirectory(prefix="pf-peers-") as work:
        # --only-huge needs none of the photos, which take a while to make.
        pictures = []
        if args.tasks:
            photos = PHOTOS.photos(folder)
            logo = os.path.join(work, "logo.png")
            subprocess.run([magick, "-size", "1024x1024", "xc:none", "-fill", "#3070C0",
                            "-draw", "circle 512,512 512,80", "-fill", "#FFFFFF80",
                            "-draw", "roundrectangle 300,380 724,644 40,40", logo], check=True)
            pictures = [Picture("12 MP JPEG", photos["12 MP"], magick),
                        Picture("24 MP JPEG", photos["24 MP"], magick),
                        Picture("1024 PNG with alpha", logo, magick)]
        batch = []
        if "batch" in args.tasks:
            batch_folder = os.path.join(folder, "batch")
            os.makedirs(batch_folder, exist_ok=True)
            for i in range(BATCH_PICTURES):
                path = os.path.join(batch_folder, f"photo-{i:02d}.jpg")
                if not os.path.exists(path):
                    PHOTOS.make_photo(path, 1600, 1200, seed=i + 1)
                batch.append(Picture("batch", path, magick))

        out = lambda name: os.path.join(work, name)
        plan = list(tasks(args, magick, pictures, batch, out))
        figures = {}
        for _ in range(args.rounds):
            for task, label, runs in plan:
                for name, command in runs:
                    figures.setdefault((task, label, name), []).append(measured(command))
        if args.huge or args.only_huge:
            plan.append(measure_huge(args, magick, out, figures))

    print(f"pictoforge: {args.pictoforge}, {version([args.pictoforge, '--version'])}")
    print(f"ImageMagick: {magick}, {version([magick, '-version'])}")
    print(f"png2icns: {png2icns} (icnsutils)")
    print(f"median of {args.rounds} interleaved rounds (the huge PNG's peer: "
          f"{args.huge_peer_runs} runs); processor time (user + system) and "
          "wall time in seconds, peak memory in MB; ratio = pictoforge / peer\n")
    print("| task | picture | program | cpu | wall | memory | cpu ratio | wall ratio |")
    print("|---|---|---|---|---|---|---|---|")
    for task, label, runs in plan:
        ours = [statistics.median(f[i] for f in figures[(task, label, "pictoforge")])
                for i in range(3)]
        for name, _ in runs:
            wall, cpu, memory = (statistics.median(f[i] for f in figures[(task, label, name)])
                                 for i in range(3))
            ratio = "" if name == "pictoforge" else f"{ours[1] / cpu:.2f}"
            wall_ratio = "" if name == "pictoforge" else f"{ours[0] / wall:.2f}"
            print(f"| {task} | {label} | {name} | {cpu:.3f} | {wall:.3f} | {memory:.1f} "
                  f"| {ratio} | {wall_ratio} |")


if __name__ == "__main__":
    main()
