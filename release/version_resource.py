#!/usr/bin/python3
"""Reads the version resource of a Windows image: the numbers of its fixed
part and the texts of its string table, as Windows shows them in the file's
Properties.

Usage: version_resource.py IMAGE.exe NAME    prints the text called NAME
"""

import struct
import sys

# Every block of the resource begins with its length, the length of its
# value, its type and its name in UTF-16, NUL-ended; the value and then the
# children follow, each at a 4-byte boundary of the image.
BLOCK_HEADER = struct.Struct("<HHH")
ROOT_NAME = "VS_VERSION_INFO"
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
TEXT_VALUE = 1


class NoVersionResource(ValueError):
    pass


def aligned(offset):
    return (offset + 3) & ~3


def utf16_until_nul(image, at):
    """The UTF-16 text at `at` up to its NUL, and the offset after the NUL."""
    end = at
    while image[end : end + 2] != b"\0\0":
        end += 2
        if end >= len(image):
            raise NoVersionResource("a name without its NUL at %#x" % at)
    return image[at:end].decode("utf-16-le"), end + 2


def read_block(image, at):
    """One block: (name, value bytes, children's blocks)."""
    length, value_length, value_type = BLOCK_HEADER.unpack_from(image, at)
    if length < BLOCK_HEADER.size or at + length > len(image):
        raise NoVersionResource("a block of %d bytes at %#x" % (length, at))
    name, after_name = utf16_until_nul(image, at + BLOCK_HEADER.size)
    value_at = aligned(after_name)
    # A text value's length counts UTF-16 units, not bytes.
    value_size = value_length * 2 if value_type == TEXT_VALUE else value_length
    value = image[value_at : value_at + value_size]
    children = []
    child_at = aligned(value_at + value_size)
    while child_at < at + length:
        child = read_block(image, child_at)
        children.append(child)
        child_at = aligned(child_at + BLOCK_HEADER.unpack_from(image, child_at)[0])
    return name, value, children


def root_block(image):
    key = ROOT_NAME.encode("utf-16-le") + b"\0\0"
    name_at = image.find(key)
    if name_at < 0:
        raise NoVersionResource("no %s in the image" % ROOT_NAME)
    return read_block(image, name_at - BLOCK_HEADER.size)


def fixed_file_version(image):
    """The file version of the fixed part, as four numbers."""
    _, value, _ = root_block(image)
    signature, _, most, least = struct.unpack_from("<IIII", value)
    if signature != FIXED_FILE_INFO_SIGNATURE:
        raise NoVersionResource("the fixed part's signature is %#x" % signature)
    return (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF)


def texts(image):
    """Every text of the string tables, by name."""
    found = {}
    for name, _, tables in root_block(image)[2]:
        if name != "StringFileInfo":
            continue
        for _, _, strings in tables:
            for text_name, value, _ in strings:
                found[text_name] = value.decode("utf-16-le").rstrip("\0")
    return found


def main(path, name):
    with open(path, "rb") as f:
        image = f.read()
    try:
        print(texts(image)[name])
    except NoVersionResource as error:
        sys.exit("%s: %s" % (path, error))
    except KeyError:
        sys.exit("%s: the version resource has no %s" % (path, name))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
