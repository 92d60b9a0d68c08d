"""The size of a Windows image, its sections, and the DLLs it imports.

summary() gives the file's size in bytes, each section's name and size in
memory, and each imported DLL with the number of functions taken from it,
in the order of the import table, as the image's headers say
(release/pe_image.py).
"""
import os

from release import pe_image


def summary(image_path):
    image = pe_image.load(image_path)
    return {
        "file": os.path.basename(image_path),
        "bytes": os.path.getsize(image_path),
        "sections": [{"name": s["name"], "bytes": s["bytes"]} for s in pe_image.sections(image)],
        "imports": [{"name": dll, "functions": len(functions)}
                    for dll, functions in pe_image.imports(image)],
    }
