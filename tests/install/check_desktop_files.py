"""Checks the files by which desktops and software centres know Pictoforge, as installed into
a temporary prefix: one application id names them all, the validators of the platform accept
them, and what they say agrees with the program, NEWS and the screenshots in the repository.

Usage: check_desktop_files.py BUILD_DIR SOURCE_DIR
Exits 77 (CTest's "skipped") when appstreamcli or desktop-file-validate is missing.
"""

import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

APPLICATION_ID = "io.github.pictoforge.Pictoforge"
STYLE_TYPE = "application/x-pictoforge-style"
# AppStream prefers lower-case ids, but the platform's convention capitalises the last part of
# an application id (as GNOME's own applications do); that remark is only pedantic.
ACCEPTED_REMARKS = {"cid-contains-uppercase-letter"}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def desktop_file(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    with open(path, encoding="utf-8") as file:
        parser.read_file(file)
    return parser


def listed(value):
    return [item for item in value.split(";") if item]


def news_releases(source):
    """(version, date) of every release NEWS describes, newest first."""
    with open(os.path.join(source, "NEWS"), encoding="utf-8") as file:
        return re.findall(r"^Pictoforge (\S+) \((\d{4}-\d\d-\d\d)\)$", file.read(), re.M)


def validate_metainfo(path):
    run = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net", path],
                         capture_output=True, text=True)
    remarks = re.findall(r"^([EWIP]): \S+: (\S+)", run.stdout, re.M)
    unexpected = [f"{level}: {tag}" for level, tag in remarks if tag not in ACCEPTED_REMARKS]
    check(run.returncode == 0 and not unexpected,
          f"appstreamcli validate --pedantic says:\n{run.stdout}{run.stderr}")


def check_installed(prefix, source):
    share = os.path.join(prefix, "share")
    entry_path = os.path.join(share, "applications", APPLICATION_ID + ".desktop")
    metainfo_path = os.path.join(share, "metainfo", APPLICATION_ID + ".metainfo.xml")
    mime_path = os.path.join(share, "mime", "packages", APPLICATION_ID + ".xml")
    thumbnailer_path = os.path.join(share, "thumbnailers", APPLICATION_ID + ".thumbnailer")
    for path in (entry_path, metainfo_path, mime_path, thumbnailer_path):
        check(os.path.isfile(path), f"the install lacks {os.path.relpath(path, prefix)}")

    # The platform's own validators.
    validated = subprocess.run(["desktop-file-validate", entry_path], capture_output=True,
                               text=True)
    check(validated.returncode == 0 and not validated.stdout.strip(),
          f"desktop-file-validate says: {validated.stdout}{validated.stderr}")
    validate_metainfo(metainfo_path)

    # One id: the entry's icon, the metainfo's id and launchable.
    entry = desktop_file(entry_path)["Desktop Entry"]
    check(entry["Icon"] == APPLICATION_ID, f"the desktop entry's icon is {entry['Icon']}")
    check(os.path.isfile(os.path.join(share, "icons", "hicolor", "256x256", "apps",
                                      APPLICATION_ID + ".png")),
          "no icon of the application id's name")
    component = ElementTree.parse(metainfo_path).getroot()
    check(component.findtext("id") == APPLICATION_ID, f"the metainfo's id is "
          f"{component.findtext('id')}")
    check(component.findtext("launchable[@type='desktop-id']") == APPLICATION_ID + ".desktop",
          "the metainfo launches another desktop entry")

    # What the program opens: the same types in the entry and the metainfo, style packages
    # among them, with the type the file type definition and the thumbnailer name.
    opened = listed(entry["MimeType"])
    provided = [item.text for item in component.findall("provides/mediatype")]
    check(sorted(opened) == sorted(provided),
          f"the desktop entry opens {opened}, the metainfo says {provided}")
    check(STYLE_TYPE in opened, "the desktop entry does not open style packages")
    namespace = {"mime": "http://www.freedesktop.org/standards/shared-mime-info"}
    defined = [node.get("type") for node in
               ElementTree.parse(mime_path).getroot().findall("mime:mime-type", namespace)]
    check(defined == [STYLE_TYPE], f"the file type definition defines {defined}")
    thumbnailer = desktop_file(thumbnailer_path)["Thumbnailer Entry"]
    check(listed(thumbnailer["MimeType"]) == [STYLE_TYPE],
          f"the thumbnailer is for {thumbnailer['MimeType']}")

    # The binaries it provides are installed, and the entry starts one of them.
    binaries = [item.text for item in component.findall("provides/binary")]
    check(binaries, "the metainfo provides no binary")
    for binary in binaries:
        check(os.access(os.path.join(prefix, "bin", binary), os.X_OK), f"no bin/{binary}")
    check(entry["Exec"].split()[0] in binaries, f"the entry runs {entry['Exec']}")

    # The release history is NEWS's, newest first, and the newest is the program's version.
    releases = [(node.get("version"), node.get("date"))
                for node in component.findall("releases/release")]
    check(releases == news_releases(source), f"the metainfo's releases {releases} are not "
          f"NEWS's {news_releases(source)}")
    for node in component.findall("releases/release"):
        check(node.find("description/*") is not None,
              f"release {node.get('version')} has no description")
    version = subprocess.run([os.path.join(prefix, "bin", "pictoforge"), "--version"],
                             capture_output=True, text=True, check=True).stdout.split()[-1]
    check(releases[0][0] == version, f"the newest release is {releases[0][0]}, the program is "
          f"{version}")

    # Screenshots are the repository's; the first is the default.
    shots = component.findall("screenshots/screenshot")
    check(shots and shots[0].get("type") == "default", "no default screenshot first")
    for shot in shots:
        url = shot.findtext("image")
        name = url.rsplit("/", 1)[-1]
        check(url.startswith("https://") and "/docs/screenshots/" in url,
              f"a screenshot from elsewhere: {url}")
        check(os.path.isfile(os.path.join(source, "docs", "screenshots", name)),
              f"docs/screenshots has no {name}")
        check(shot.findtext("caption"), f"the screenshot {name} has no caption")

    check(component.find("content_rating[@type='oars-1.1']") is not None, "no content rating")


def main():
    build, source = sys.argv[1], sys.argv[2]
    for tool in ("appstreamcli", "desktop-file-validate"):
        if not shutil.which(tool):
            print(f"SKIPPED: '{tool}' is not installed (scripts/install-deps.sh installs it)")
            return 77
    try:
        with tempfile.TemporaryDirectory(prefix="pf-desktop-") as prefix:
            subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                           stdout=subprocess.DEVNULL)
            check_installed(prefix, source)
    except (Failure, subprocess.CalledProcessError) as error:
        print(f"FAILED: {error}")
        return 1
    print("the desktop files agree and validate")
    return 0


if __name__ == "__main__":
    sys.exit(main())
