#!/usr/bin/python3
"""Checks the protections of the built deskhop.exe from its PE headers.

The program asks for elevation at every start, so its image must load at a
random base with data that cannot run, and must pull in no DLL that a user
could put beside it: only system DLLs, everything else linked in statically.

Usage: image_protections_test.py PATH/TO/deskhop.exe   (or DESKHOP_EXE set)
"""

import os
import struct
import sys
import unittest

IMAGE_FILE_MACHINE_I386 = 0x14C
IMAGE_FILE_RELOCS_STRIPPED = 0x0001
PE32_MAGIC = 0x10B
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE = 0x0040
IMAGE_DLLCHARACTERISTICS_NX_COMPAT = 0x0100
IMAGE_SCN_MEM_EXECUTE = 0x20000000
IMAGE_SCN_MEM_WRITE = 0x80000000
IMPORT_DIRECTORY = 1
BASE_RELOCATION_DIRECTORY = 5
DELAY_IMPORT_DIRECTORY = 13

# The DLLs that every Windows installation has in its system folder, which
# the loader takes from there and never from beside the program.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll"}


class PeImage:
    """The few header fields the checks need, read from the file's bytes."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = self.u32(0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        coff = pe + 4
        self.machine = self.u16(coff)
        section_count = self.u16(coff + 2)
        optional_size = self.u16(coff + 16)
        self.time_stamp = self.u32(coff + 4)
        self.characteristics = self.u16(coff + 18)
        optional = coff + 20
        self.magic = self.u16(optional)
        self.subsystem = self.dll_characteristics = None
        self.directories, self.sections = [], []
        if self.magic != PE32_MAGIC:
            return  # the optional header of any other kind has another layout
        self.subsystem = self.u16(optional + 68)
        self.dll_characteristics = self.u16(optional + 70)
        directory_count = self.u32(optional + 92)
        self.directories += [
            struct.unpack_from("<II", data, optional + 96 + 8 * i) for i in range(directory_count)
        ]
        for i in range(section_count):
            at = optional + optional_size + 40 * i
            name = data[at:at + 8].rstrip(b"\0").decode("ascii", "replace")
            virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from("<IIII", data, at + 8)
            flags = self.u32(at + 36)
            self.sections.append((name, virtual_address, max(virtual_size, raw_size), raw_offset, flags))

    def u16(self, at):
        return struct.unpack_from("<H", self.data, at)[0]

    def u32(self, at):
        return struct.unpack_from("<I", self.data, at)[0]

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def offset_of(self, rva):
        for _, address, size, raw_offset, _ in self.sections:
            if address <= rva < address + size:
                return raw_offset + rva - address
        raise ValueError("address 0x%x lies in no section" % rva)

    def text_at(self, rva):
        at = self.offset_of(rva)
        return self.data[at:self.data.index(b"\0", at)].decode("ascii", "replace")

    def imported_dlls(self):
        """The DLL names of the import table and of the delay-load table."""
        names = []
        for index, entry_size, name_field in ((IMPORT_DIRECTORY, 20, 12), (DELAY_IMPORT_DIRECTORY, 32, 4)):
            rva, _ = self.directory(index)
            if not rva:
                continue
            at = self.offset_of(rva)
            while any(self.data[at:at + entry_size]):
                names.append(self.text_at(self.u32(at + name_field)))
                at += entry_size
        return names


def exe_path():
    if len(sys.argv) > 1:
        return sys.argv.pop(1)
    return os.environ.get("DESKHOP_EXE", "")


class ImageProtections(unittest.TestCase):
    path = ""

    @classmethod
    def setUpClass(cls):
        with open(cls.path, "rb") as f:
            cls.image = PeImage(f.read())

    def test_is_a_32_bit_windows_gui_program(self):
        self.assertEqual(self.image.machine, IMAGE_FILE_MACHINE_I386)
        self.assertEqual(self.image.magic, PE32_MAGIC)
        self.assertEqual(self.image.subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI)

    def test_loads_at_a_random_base_with_data_that_cannot_run(self):
        flags = self.image.dll_characteristics
        self.assertTrue(flags & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE, "DYNAMIC_BASE not set: 0x%04x" % flags)
        self.assertTrue(flags & IMAGE_DLLCHARACTERISTICS_NX_COMPAT, "NX_COMPAT not set: 0x%04x" % flags)

    def test_keeps_the_relocations_that_a_random_base_needs(self):
        self.assertFalse(self.image.characteristics & IMAGE_FILE_RELOCS_STRIPPED, "relocations stripped")
        rva, size = self.image.directory(BASE_RELOCATION_DIRECTORY)
        self.assertTrue(rva and size, "no base relocation directory")

    def test_no_section_is_both_writable_and_executable(self):
        both = IMAGE_SCN_MEM_WRITE | IMAGE_SCN_MEM_EXECUTE
        writable_code = [name for name, _, _, _, flags in self.image.sections if flags & both == both]
        self.assertEqual(writable_code, [])

    def test_imports_only_system_dlls(self):
        dlls = self.image.imported_dlls()
        self.assertIn("kernel32.dll", [name.lower() for name in dlls])
        others = [name for name in dlls if name.lower() not in SYSTEM_DLLS]
        self.assertEqual(others, [], "imports DLLs that are not the system's")


if __name__ == "__main__":
    ImageProtections.path = exe_path()
    if not ImageProtections.path:
        sys.exit(__doc__)
    unittest.main(verbosity=2)
