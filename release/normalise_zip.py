#!/usr/bin/python3
"""Rewrites a zip archive so that its bytes depend only on what it holds.

The archiver records each file's modification time (in local time, so the
time zone too), owner and the order in which it found the files. This keeps
each entry's name, data and permission bits, and writes the entries again in
name order, each dated at the given time in UTC, with no extra fields.

Usage: normalise_zip.py ARCHIVE.zip SECONDS_SINCE_1970
"""

import sys
import time
import zipfile

# Zip's MS-DOS dates begin in 1980.
EARLIEST_ZIP_TIME = (1980, 1, 1, 0, 0, 0)
UNIX_HOST = 3


def entries_of(path):
    with zipfile.ZipFile(path) as archive:
        return sorted(
            ((info.filename, info.external_attr >> 16, archive.read(info)) for info in archive.infolist()),
            key=lambda entry: entry[0],
        )


def write_normalised(path, entries, seconds):
    date_time = max(time.gmtime(seconds)[:6], EARLIEST_ZIP_TIME)
    with zipfile.ZipFile(path, "w") as archive:
        for name, mode, data in entries:
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = UNIX_HOST
            info.external_attr = mode << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)


def main(path, seconds):
    write_normalised(path, entries_of(path), int(seconds))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
