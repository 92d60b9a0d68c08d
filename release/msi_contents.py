"""What a Windows installer holds, for comparing two of them where their bytes
cannot be: every table as msiinfo exports it, the summary information
without the values that wixl writes anew at every build, every stream but
a signature, and every file that it installs.

    /usr/bin/python3 release/msi_contents.py A.msi B.msi

prints where the two differ and exits 1, or exits 0 when they hold the
same. wixl 0.101 writes a new package code (summary property 9, "Revision
number") and the time of the build (12 and 13, "Created" and "Last saved")
into every installer it makes; a signature covers them, so it differs too.
"""

import hashlib
import os
import subprocess
import sys
import tempfile

# The lines of `msiinfo suminfo` that wixl writes anew at every build.
CHANGING_SUMMARY = ("Revision number (UUID):", "Created:", "Last saved:")
# The streams that a signature lives in, checked by osslsigncode instead,
# and the summary information, compared above.
LEFT_OUT_STREAMS = ("\x05DigitalSignature", "\x05MsiDigitalSignatureEx", "\x05SummaryInformation",
                    "DigitalSignature", "MsiDigitalSignatureEx", "SummaryInformation")


def _msiinfo(*args, binary=False, folder=None):
    # An export writes the binary cells of a table as files into the
    # current folder: they are the streams compared below.
    result = subprocess.run(["msiinfo", *args], capture_output=True, check=True, cwd=folder)
    return result.stdout if binary else result.stdout.decode("utf-8", "replace")


def contents(msi):
    """Everything of the installer at that path that its build fixes, by name."""
    held = {}
    msi = os.path.abspath(msi)
    with tempfile.TemporaryDirectory(prefix="deskhop-msi-") as folder:
        for table in _msiinfo("tables", msi).split():
            if table != "_SummaryInformation":
                held["table " + table] = _msiinfo("export", msi, table, folder=folder)
    held["summary information"] = "".join(
        line + "\n" for line in _msiinfo("suminfo", msi).splitlines()
        if not line.startswith(CHANGING_SUMMARY))
    for stream in _msiinfo("streams", msi).splitlines():
        if stream.strip() and stream not in LEFT_OUT_STREAMS:
            data = _msiinfo("extract", msi, stream, binary=True)
            held["stream " + stream] = hashlib.sha256(data).hexdigest()
    with tempfile.TemporaryDirectory(prefix="deskhop-msi-") as folder:
        subprocess.run(["msiextract", "-C", folder, msi], capture_output=True, check=True)
        for parent, _, files in os.walk(folder):
            for name in files:
                path = os.path.join(parent, name)
                with open(path, "rb") as f:
                    held["file " + os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return held


def differences(first, second):
    """The names of what two installers hold differently, or in one only."""
    a, b = contents(first), contents(second)
    return sorted(name for name in set(a) | set(b) if a.get(name) != b.get(name))


def main(argv):
    if len(argv) != 2:
        print("usage: msi_contents.py A.msi B.msi", file=sys.stderr)
        return 2
    differing = differences(*argv)
    for name in differing:
        print(f"{name} differs")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
