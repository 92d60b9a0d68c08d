"""The size of a Windows image, its sections, and the DLLs it imports.

summary() gives the file's size in bytes, each section's name and
size, and each imported DLL with the number of functions taken from it, in
the order of the import table. The reading is binutils' own (objdump -p for
the imports, -h for the sections), so nothing here parses the image itself.
"""
import os
import re
import subprocess

DEFAULT_OBJDUMP = "i686-w64-mingw32-objdump"
# "	DLL Name: KERNEL32.dll", then a header line, then one line per function
# ("	9d73a	  136  CloseHandle") up to a blank line.
DLL_LINE = re.compile(r"^\s*DLL Name:\s*(\S+)\s*$")
FUNCTION_LINE = re.compile(r"^\s*[0-9a-fA-F]+\s+\d+\s+\S+")
# " 0 .text         000738e8  00401000 ..."
SECTION_LINE = re.compile(r"^\s*\d+\s+(\S+)\s+([0-9a-fA-F]{8})\s")


def objdump(program, option, image):
    return subprocess.run([program, option, image], check=True, capture_output=True,
                          text=True).stdout


def imported_dlls(private_headers):
    dlls = []
    current = None
    for line in private_headers.splitlines():
        named = DLL_LINE.match(line)
        if named:
            current = {"name": named.group(1), "functions": 0}
            dlls.append(current)
        elif not line.strip():
            # A DLL's list of functions ends at the first blank line; what
            # follows is the next directory entry or another table.
            current = None
        elif current is not None and FUNCTION_LINE.match(line):
            current["functions"] += 1
    return dlls


def sections(section_headers):
    found = []
    for line in section_headers.splitlines():
        matched = SECTION_LINE.match(line)
        if matched:
            found.append({"name": matched.group(1), "bytes": int(matched.group(2), 16)})
    return found


def summary(image, objdump_program=DEFAULT_OBJDUMP):
    return {
        "file": os.path.basename(image),
        "bytes": os.path.getsize(image),
        "sections": sections(objdump(objdump_program, "-h", image)),
        "imports": imported_dlls(objdump(objdump_program, "-p", image)),
    }
