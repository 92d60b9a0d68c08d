"""Checks the protections of the built deskhop.exe from its PE headers.

The program asks for elevation at every start, so its image must load at a
random base with data that cannot run, and must pull in no DLL that a user
could put beside it: only system DLLs, everything else linked in statically.

    /usr/bin/python3 -m pytest tests/app/image_protections_test.py [--tree build/win32]
"""

import pefile
import pytest

from release import pe_image

# The program's static imports, all of them Known DLLs of Windows 7 and
# later: the loader takes those from the system folder and never from beside
# the program, before the program's entry can restrict the search for the
# libraries that it loads later. Compared without regard to case.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll"}
BOTH = pefile.SECTION_CHARACTERISTICS["IMAGE_SCN_MEM_WRITE"] \
    | pefile.SECTION_CHARACTERISTICS["IMAGE_SCN_MEM_EXECUTE"]


@pytest.fixture(scope="module")
def image(programs):
    return pe_image.load(programs.deskhop)


def test_is_a_32_bit_windows_gui_program(image):
    assert image.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"]
    assert image.OPTIONAL_HEADER.Magic == pefile.OPTIONAL_HEADER_MAGIC_PE
    assert image.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"]


@pytest.mark.parametrize("flag", ["IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE",
                                  "IMAGE_DLLCHARACTERISTICS_NX_COMPAT"])
def test_loads_at_a_random_base_with_data_that_cannot_run(image, flag):
    flags = image.OPTIONAL_HEADER.DllCharacteristics
    assert flags & pefile.DLL_CHARACTERISTICS[flag], f"{flag} not set: {flags:#06x}"


def test_keeps_the_relocations_that_a_random_base_needs(image):
    assert not image.FILE_HEADER.Characteristics \
        & pefile.IMAGE_CHARACTERISTICS["IMAGE_FILE_RELOCS_STRIPPED"], "relocations stripped"
    rva, size = pe_image.directory(image, pe_image.BASE_RELOCATION_DIRECTORY)
    assert rva and size, "no base relocation directory"


def test_no_section_is_both_writable_and_executable(image):
    writable_code = [s["name"] for s in pe_image.sections(image) if s["flags"] & BOTH == BOTH]
    assert writable_code == []


def test_imports_only_system_dlls(image):
    dlls = pe_image.imported_dlls(image)
    assert "kernel32.dll" in [name.lower() for name in dlls]
    others = [name for name in dlls if name.lower() not in SYSTEM_DLLS]
    assert others == [], "imports DLLs that are not among the system's Known DLLs"
