#!/usr/bin/python3
"""The PE image of a Windows program, read with pefile: the one place that
reads one. The release's tests and scripts, the image's tests and the bench
take from here what they check or report.

    image = load(path)                 # or load(data=bytes)
    imported_dlls(image)               # ["KERNEL32.dll", ...], delay-loaded ones too
    imports(image)                     # [("KERNEL32.dll", ["CloseHandle", ...]), ...]
    sections(image)                    # [{"name", "bytes", "flags"}, ...]
    version_texts(image)               # {"ProductVersion": ..., "Comments": ...}
    fixed_file_version(image)          # (1, 0, 0, 0)
    certificate_table(image)           # where the signature is: (entry offset, (offset, size))

Usage: pe_image.py IMAGE.exe NAME      prints the version resource's text called NAME
"""

import sys

import pefile

IMPORT_DIRECTORY = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]
DELAY_IMPORT_DIRECTORY = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]
BASE_RELOCATION_DIRECTORY = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]
CERTIFICATE_DIRECTORY = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]


class NoVersionResource(ValueError):
    pass


def load(path=None, data=None):
    """The image of the file at path, or of data; raises pefile.PEFormatError
    for bytes that are no PE image."""
    return pefile.PE(name=path, data=data, fast_load=True)


def _parse(image, *directories):
    image.parse_data_directories(directories=list(directories))


def imports(image):
    """Each DLL of the import table, in its order, with the names of the
    functions taken from it (ordinals as "#N")."""
    _parse(image, IMPORT_DIRECTORY)
    return [(entry.dll.decode("ascii", "replace"),
             [(i.name.decode("ascii", "replace") if i.name else f"#{i.ordinal}")
              for i in entry.imports])
            for entry in getattr(image, "DIRECTORY_ENTRY_IMPORT", [])]


def imported_dlls(image):
    """The DLL names of the import table and of the delay-load table."""
    _parse(image, IMPORT_DIRECTORY, DELAY_IMPORT_DIRECTORY)
    entries = (getattr(image, "DIRECTORY_ENTRY_IMPORT", [])
               + getattr(image, "DIRECTORY_ENTRY_DELAY_IMPORT", []))
    return [entry.dll.decode("ascii", "replace") for entry in entries]


def sections(image):
    """Each section's name, size in memory (as binutils' objdump gives it)
    and flags."""
    return [{"name": s.Name.rstrip(b"\0").decode("ascii", "replace"),
             "bytes": s.Misc_VirtualSize, "flags": s.Characteristics}
            for s in image.sections]


def directory(image, index):
    """A data directory's (address, size); (0, 0) where the image has none."""
    entries = image.OPTIONAL_HEADER.DATA_DIRECTORY
    if index >= len(entries):
        return 0, 0
    return entries[index].VirtualAddress, entries[index].Size


def certificate_table(image):
    """Where the signature lies: the offset of the certificate table's
    directory entry in the file, and the table's file offset and size."""
    entry = image.OPTIONAL_HEADER.DATA_DIRECTORY[CERTIFICATE_DIRECTORY]
    return entry.get_file_offset(), (entry.VirtualAddress, entry.Size)


def certificate_length(data, offset):
    """The length that the certificate at that file offset gives itself (the
    first field of its WIN_CERTIFICATE), which pefile does not read."""
    return int.from_bytes(data[offset:offset + 4], "little")


def time_stamp_offset(image):
    """Where in the file the COFF header's time stamp lies."""
    return image.FILE_HEADER.get_field_absolute_offset("TimeDateStamp")


def first_section_data(image):
    """The file offset of the first section's data."""
    return image.sections[0].PointerToRawData


def _version_resource(image):
    _parse(image, pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"])
    if not hasattr(image, "VS_FIXEDFILEINFO"):
        raise NoVersionResource("the image has no version resource")
    return image


def fixed_file_version(image):
    """The file version of the version resource's fixed part, as four numbers."""
    info = _version_resource(image).VS_FIXEDFILEINFO[0]
    most, least = info.FileVersionMS, info.FileVersionLS
    return (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF)


def version_texts(image):
    """Every text of the version resource's string tables, by name."""
    found = {}
    for infos in _version_resource(image).FileInfo:
        for info in infos:
            for table in getattr(info, "StringTable", []):
                for name, value in table.entries.items():
                    found[name.decode("utf-8")] = value.decode("utf-8")
    return found


def main(path, name):
    try:
        print(version_texts(load(path))[name])
    except (NoVersionResource, pefile.PEFormatError) as error:
        sys.exit("%s: %s" % (path, error))
    except KeyError:
        sys.exit("%s: the version resource has no %s" % (path, name))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
