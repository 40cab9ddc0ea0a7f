#!/usr/bin/env python3
"""Times `pictoforge convert` against the usual command-line peers on the same pictures.

ICO: ImageMagick `convert IN -define icon:auto-resize=256,128,64,48,32,16 OUT.ico`.
ICNS: `png2icns` from icnsutils (it takes PNG files only, so the JPEG is first turned into a
1024 x 1024 centred square PNG by ImageMagick; that step is timed as part of the peer's run).

The pictures are generated: a 12-megapixel JPEG photo-like image and a 1024 x 1024 PNG with
transparency, and with --huge a PNG of 16384 x 16384 pixels in about 30 KB, where the memory a
converter holds shows (ImageMagick is then given room beyond its default resource policy, which
refuses such a picture; that the default refuses it is reported too). Reports the median wall time and the peak resident memory of each command over
several runs, and the ratios peer / pictoforge. The processor time (user + system) is reported
too: on a busy machine it says more than the wall time.

Usage: bench/compare_peers.py [--pictoforge build/pictoforge] [--runs 7] [--huge]
"""

import argparse
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import zlib

TIME = "/usr/bin/time"


def run_measured(command, runs):
    """Median wall seconds, processor seconds and peak RSS in MB of `command` over `runs` runs."""
    seconds, processor, peaks = [], [], []
    for _ in range(runs):
        result = subprocess.run([TIME, "-f", "%e %U %S %M"] + command, capture_output=True,
                                text=True)
        if result.returncode != 0:
            sys.exit(f"failed: {' '.join(command)}\n{result.stderr}")
        elapsed, user, system, peak_kb = result.stderr.strip().splitlines()[-1].split()
        seconds.append(float(elapsed))
        processor.append(float(user) + float(system))
        peaks.append(int(peak_kb) / 1024)
    return statistics.median(seconds), statistics.median(processor), statistics.median(peaks)


def shell(script):
    return ["/bin/sh", "-c", script]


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


def make_pictures(folder):
    photo = os.path.join(folder, "photo.jpg")
    subprocess.run(["convert", "-size", "4000x3000", "-seed", "7", "plasma:fractal",
                    "-blur", "0x1", "-quality", "92", photo], check=True)
    logo = os.path.join(folder, "logo.png")
    subprocess.run(["convert", "-size", "1024x1024", "xc:none", "-fill", "#3070C0",
                    "-draw", "circle 512,512 512,80", "-fill", "#FFFFFF80",
                    "-draw", "roundrectangle 300,380 724,644 40,40", logo], check=True)
    return [("12 MP JPEG", photo), ("1024 PNG with alpha", logo)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pictoforge", default="build/pictoforge")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--huge", action="store_true",
                        help="also convert a 16384 x 16384 PNG to ICO (slow)")
    args = parser.parse_args()
    for tool in ("convert", "png2icns", TIME):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: run scripts/install-deps.sh")

    rows = []
    with tempfile.TemporaryDirectory() as folder:
        out = lambda name: os.path.join(folder, name)
        for label, picture in make_pictures(folder):
            ours_ico = [args.pictoforge, "convert", picture, "-o", out("ours.ico")]
            peer_ico = ["convert", picture, "-define", "icon:auto-resize=256,128,64,48,32,16",
                        out("peer.ico")]
            ours_icns = [args.pictoforge, "convert", picture, "-o", out("ours.icns")]
            square = out("square.png")
            peer_icns = shell(
                f"convert '{picture}' -crop 3000x3000+500+0 +repage -resize 1024x1024 "
                f"'{square}' && "
                f"png2icns '{out('peer.icns')}' '{square}' >/dev/null"
                if picture.endswith(".jpg") else
                f"png2icns '{out('peer.icns')}' '{picture}' >/dev/null")
            for fmt, ours, peer, peer_name in (
                    ("ICO", ours_ico, peer_ico, "ImageMagick convert"),
                    ("ICNS", ours_icns, peer_icns, "png2icns" if picture.endswith(".png")
                     else "convert + png2icns")):
                ours_measured = run_measured(ours, args.runs)
                peer_measured = run_measured(peer, args.runs)
                rows.append((label, fmt, peer_name, *ours_measured, *peer_measured))

        if args.huge:
            huge = out("huge.png")
            make_huge_png(huge)
            ours = [args.pictoforge, "convert", huge, "-o", out("ours.ico")]
            peer_command = ["-define", "icon:auto-resize=256,128,64,48,32,16", out("peer.ico")]
            refused = subprocess.run(["convert", huge] + peer_command, capture_output=True,
                                     text=True)
            if refused.returncode != 0:
                print("ImageMagick with its default resource policy refuses the 16384 x 16384 PNG:",
                      refused.stderr.strip().splitlines()[-1])
            roomy = ["convert", "-limit", "area", "8GiB", "-limit", "memory", "8GiB", "-limit",
                     "disk", "16GiB", "-limit", "width", "64KP", "-limit", "height", "64KP", huge]
            rows.append(("16384 x 16384 PNG", "ICO", "ImageMagick convert",
                         *run_measured(ours, args.runs),
                         *run_measured(roomy + peer_command, args.runs)))

    print(f"median of {args.runs} runs; wall and processor time in seconds, peak memory in MB\n")
    print("| picture | format | pictoforge time | pictoforge cpu | pictoforge memory | peer "
          "| peer time | peer cpu | peer memory | time ratio (peer/ours) | cpu ratio (peer/ours) "
          "| memory ratio (peer/ours) |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for label, fmt, peer, t1, c1, m1, t2, c2, m2 in rows:
        print(f"| {label} | {fmt} | {t1:.3f} | {c1:.3f} | {m1:.1f} | {peer} | {t2:.3f} "
              f"| {c2:.3f} | {m2:.1f} | {t2 / max(t1, 1e-3):.1f} | {c2 / max(c1, 1e-3):.1f} "
              f"| {m2 / max(m1, 1e-3):.1f} |")


if __name__ == "__main__":
    main()
