#!/usr/bin/python3
"""Signs the release with a throwaway key, twice, and checks the signature,
its bytes, that the password stays secret, and scripts/verify_release.sh on
the signed zip and on tampered copies of it.

The key and its self-signed certificate are made here with openssl; nothing
is time-stamped, so no server is asked.

Usage: signing_test.py CPACK CPackConfig.cmake PATH/TO/deskhop.exe
"""

import hashlib
import io
import os
import re
import secrets
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

from release import pe_image

SOURCE_TREE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
VERIFY_RELEASE = os.path.join(SOURCE_TREE, "scripts", "verify_release.sh")
SIGNER = "/CN=deskhop test signer"
SIGNING_SETTINGS = ("DESKHOP_SIGNING_PKCS12", "DESKHOP_SIGNING_PASSWORD_FILE", "DESKHOP_SIGNING_PASSWORD", "DESKHOP_TIMESTAMP_URL")
PROGRAM = "deskhop.exe"


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def openssl(*arguments):
    result = run(["openssl", *arguments])
    if result.returncode != 0:
        raise RuntimeError("openssl %s failed:\n%s" % (arguments[0], result.stderr))


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def certificate_table(image):
    """Where the certificate table's directory entry lies, and the table's
    offset and size."""
    return pe_image.certificate_table(pe_image.load(data=image))


def first_section_data(image):
    return pe_image.first_section_data(pe_image.load(data=image))


def with_byte_flipped(image, at):
    changed = bytearray(image)
    changed[at] ^= 0x01
    return bytes(changed)


def with_bytes_beside_signature(image, extra):
    """The image with `extra` inside its certificate table, after the
    signature, where the signature's digest does not reach."""
    directory, (offset, size) = certificate_table(image)
    changed = bytearray(image) + extra
    struct.pack_into("<II", changed, directory, offset, size + len(extra))
    length = pe_image.certificate_length(changed, offset)
    struct.pack_into("<I", changed, offset, length + len(extra))
    return bytes(changed)


def source_commit():
    return run(["git", "-C", SOURCE_TREE, "log", "-1", "--format=%H"], check=True).stdout.strip()


def tree_has_changes():
    return bool(run(["git", "-C", SOURCE_TREE, "status", "--porcelain"], check=True).stdout.strip())


class SignedRelease(unittest.TestCase):
    cpack = config = exe_path = ""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="deskhop-signing-")
        cls.top = cls.folder.name
        cls.password = secrets.token_urlsafe(18)
        cls.make_key()
        cls.record_osslsigncode_arguments()
        # One run takes the password from the environment, the other from a file.
        cls.runs = {
            "password in the environment": {"DESKHOP_SIGNING_PASSWORD": cls.password},
            "password in a file": {"DESKHOP_SIGNING_PASSWORD_FILE": cls.password_file},
        }
        cls.outputs = {}
        for name, password_setting in cls.runs.items():
            cls.outputs[name] = cls.pack(name, password_setting)
        cls.zip_name = next(name for name in os.listdir(cls.run_folder(next(iter(cls.runs)))) if name.endswith(".zip"))
        cls.zips = {name: cls.read(cls.run_folder(name), cls.zip_name) for name in cls.runs}
        cls.sums = {name: cls.read(cls.run_folder(name), "SHA256SUMS") for name in cls.runs}
        cls.zip_path = os.path.join(cls.run_folder(next(iter(cls.runs))), cls.zip_name)
        with zipfile.ZipFile(io.BytesIO(cls.zips[next(iter(cls.runs))])) as archive:
            cls.entries = {info.filename: archive.read(info) for info in archive.infolist()}
        cls.signed = cls.entries[PROGRAM]
        with open(cls.exe_path, "rb") as f:
            cls.unsigned = f.read()

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    @classmethod
    def make_key(cls):
        secret = os.path.join(cls.top, "secret")
        os.mkdir(secret, 0o700)
        cls.password_file = os.path.join(secret, "password")
        with open(cls.password_file, "w") as f:
            f.write(cls.password + "\n")
        key, cls.certificate = os.path.join(secret, "key.pem"), os.path.join(cls.top, "certificate.pem")
        cls.pkcs12 = os.path.join(secret, "key.p12")
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cls.certificate,
                "-days", "2", "-subj", SIGNER, "-addext", "extendedKeyUsage=codeSigning")
        openssl("pkcs12", "-export", "-inkey", key, "-in", cls.certificate, "-out", cls.pkcs12,
                "-passout", "file:" + cls.password_file)

    @classmethod
    def record_osslsigncode_arguments(cls):
        """Puts an osslsigncode first on the path that writes down its
        arguments and runs the real one."""
        real = shutil.which("osslsigncode")
        if real is None:
            raise RuntimeError("osslsigncode not found; run scripts/setup.sh")
        cls.tool_folder = os.path.join(cls.top, "bin")
        os.mkdir(cls.tool_folder)
        cls.arguments_log = os.path.join(cls.top, "osslsigncode-arguments")
        wrapper = os.path.join(cls.tool_folder, "osslsigncode")
        with open(wrapper, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\nexec "%s" "$@"\n' % (cls.arguments_log, real))
        os.chmod(wrapper, 0o755)

    @classmethod
    def run_folder(cls, name):
        return os.path.join(cls.top, "run " + name)

    @classmethod
    def pack(cls, name, password_setting):
        env = {key: value for key, value in os.environ.items() if key not in SIGNING_SETTINGS}
        env.update(password_setting, DESKHOP_SIGNING_PKCS12=cls.pkcs12)
        env["PATH"] = cls.tool_folder + os.pathsep + env["PATH"]
        result = run([cls.cpack, "--config", cls.config, "-B", cls.run_folder(name)], env=env)
        if result.returncode != 0:
            raise RuntimeError("cpack failed (%s):\n%s%s" % (name, result.stdout, result.stderr))
        return result.stdout + result.stderr

    @staticmethod
    def read(folder, name):
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()

    def verify_signature(self, image):
        with tempfile.NamedTemporaryFile(dir=self.top, suffix=".exe", delete=False) as f:
            f.write(image)
        return run(["osslsigncode", "verify", "-CAfile", self.certificate, "-in", f.name])

    # --- the signature --------------------------------------------------------

    def test_signature_verifies_against_the_certificate_and_names_the_program(self):
        result = self.verify_signature(self.signed)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(self.config) as f:
            address = re.search(r'set\(CPACK_PACKAGE_HOMEPAGE_URL "([^"]+)"\)', f.read()).group(1)
        for line in ("Subject: " + SIGNER, "Text description: deskhop", "URL description: " + address):
            self.assertIn(line, result.stdout)
        self.assertRegex(result.stdout, r"Message digest algorithm\s*: SHA256")

    def test_one_changed_byte_fails_verification(self):
        _, (signature_at, signature_size) = certificate_table(self.signed)
        places = {
            "code": first_section_data(self.signed) + 0x100,
            "header time stamp": pe_image.time_stamp_offset(pe_image.load(data=self.signed)),
            "signature": signature_at + signature_size // 2,
        }
        for place, at in places.items():
            with self.subTest(place=place):
                result = self.verify_signature(with_byte_flipped(self.signed, at))
                self.assertNotEqual(result.returncode, 0, result.stdout)

    def test_signature_removed_gives_the_unsigned_build(self):
        removed = os.path.join(self.top, "removed.exe")
        with tempfile.NamedTemporaryFile(dir=self.top, suffix=".exe", delete=False) as f:
            f.write(self.signed)
        run(["osslsigncode", "remove-signature", "-in", f.name, "-out", removed], check=True)
        self.assertNotEqual(self.signed, self.unsigned)
        self.assertEqual(self.read(self.top, "removed.exe"), self.unsigned)

    def test_two_signing_runs_give_the_same_bytes(self):
        zips, sums = list(self.zips.values()), list(self.sums.values())
        self.assertEqual(sha256(zips[0]), sha256(zips[1]))
        self.assertEqual(sums[0], sums[1])
        self.assertIn(("%s  %s" % (sha256(self.signed), PROGRAM)).encode(), sums[0])

    def test_password_appears_in_no_output_argument_or_file_of_the_runs(self):
        for name, output in self.outputs.items():
            with self.subTest(output=name):
                self.assertIn("signed deskhop.exe", output)
                self.assertNotIn(self.password, output)
        with open(self.arguments_log) as f:
            arguments = f.read()
        self.assertIn("sign ", arguments)
        self.assertNotIn(self.password, arguments)
        secret = self.password.encode()
        build_tree = os.path.dirname(self.config)
        folders = [build_tree] + [self.run_folder(name) for name in self.runs]
        for folder in folders:
            for parent, _, files in os.walk(folder):
                for file_name in files:
                    path = os.path.join(parent, file_name)
                    if os.path.isfile(path):
                        with open(path, "rb") as f:
                            self.assertNotIn(secret, f.read(), path)

    # --- scripts/verify_release.sh -----------------------------------------

    def verify_release(self, zip_path, *options):
        result = run(["bash", VERIFY_RELEASE, "--ca-file", self.certificate, *options, zip_path])
        return result.returncode, result.stdout + result.stderr

    @unittest.skipIf(tree_has_changes(), "the tree has changes that are not committed: its build is not the commit's")
    def test_verify_rebuilds_the_commit_from_a_clean_clone_and_names_it_and_the_signer(self):
        status, output = self.verify_release(self.zip_path)
        self.assertEqual(status, 0, output)
        self.assertIn("deskhop.exe in this zip is the build of commit %s, signed by %s\n" % (source_commit(), SIGNER),
                      output)

    def write_release(self, name, entries, sums_line_change=None):
        """A copy of the release with these entries and SHA256SUMS made for
        them; sums_line_change, if given, rewrites the list of its lines."""
        folder = os.path.join(self.top, "case " + name)
        os.mkdir(folder)
        zip_path = os.path.join(folder, self.zip_name)
        with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as archive:
            for entry, data in sorted(entries.items()):
                archive.writestr(entry, data)
        lines = ["%s  %s" % (sha256(self.read(folder, self.zip_name)), self.zip_name),
                 "%s  %s" % (sha256(entries[PROGRAM]), PROGRAM)]
        if sums_line_change:
            lines = sums_line_change(lines)
        with open(os.path.join(folder, "SHA256SUMS"), "w") as f:
            f.write("".join(line + "\n" for line in lines))
        return zip_path

    def test_verify_accepts_good_zips_and_names_each_difference(self):
        commit = source_commit()
        read_me = self.entries["README.txt"]
        changed_read_me_at = read_me.index(b"Version")
        read_me_line = read_me[:changed_read_me_at].count(b"\n") + 1
        code_at = first_section_data(self.unsigned) + 0x100
        built = "from the build of commit %s" % commit
        published = self.sums[next(iter(self.runs))].decode().splitlines()
        cases = [
            ("the signed release", self.entries, None,
             0, "is the build of commit %s, signed by %s" % (commit, SIGNER)),
            ("the release unsigned", dict(self.entries, **{PROGRAM: self.unsigned}), None,
             0, "is the build of commit %s, unsigned" % commit),
            ("a changed byte in the program, checksums as published",
             dict(self.entries, **{PROGRAM: with_byte_flipped(self.signed, code_at)}),
             lambda lines: published,
             1, "SHA256SUMS line 2: the checksum of deskhop.exe does not match"),
            ("a changed byte in the program, checksums made again",
             dict(self.entries, **{PROGRAM: with_byte_flipped(self.signed, code_at)}), None,
             1, "the signature of deskhop.exe does not verify"),
            ("a changed byte in the unsigned program",
             dict(self.entries, **{PROGRAM: with_byte_flipped(self.unsigned, code_at)}), None,
             1, "deskhop.exe differs %s: byte %d, line" % (built, code_at + 1)),
            ("bytes beside the signature",
             dict(self.entries, **{PROGRAM: with_bytes_beside_signature(self.signed, b"\0" * 16)}), None,
             1, "deskhop.exe holds bytes beside its signature that the build of commit %s" % commit),
            ("a changed read-me",
             dict(self.entries, **{"README.txt": read_me.replace(b"Version", b"Vers1on", 1)}), None,
             1, "README.txt differs %s: byte %d, line %d" % (built, changed_read_me_at + 5, read_me_line)),
            ("a file added", dict(self.entries, **{"notes.txt": b"hello\r\n"}), None,
             1, "the zip holds notes.txt, which the build of commit %s does not" % commit),
            ("a wrong checksum line", self.entries, lambda lines: [lines[0], "0" * 64 + "  " + PROGRAM],
             1, "SHA256SUMS line 2: the checksum of deskhop.exe does not match"),
            ("a line that is no checksum", self.entries, lambda lines: lines + ["deskhop.exe"],
             1, "SHA256SUMS line 3 is not a checksum and a file name"),
        ]
        reference = os.path.join(self.top, "reference")
        run(["cmake", "--install", os.path.dirname(self.config), "--prefix", reference], check=True)
        for name, entries, sums_line_change, expected_status, expected_text in cases:
            with self.subTest(case=name):
                zip_path = self.write_release(name, entries, sums_line_change)
                status, output = self.verify_release(zip_path, "--reference", reference)
                self.assertEqual(status, expected_status, output)
                self.assertIn(expected_text, output)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    SignedRelease.cpack, SignedRelease.config, SignedRelease.exe_path = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main(verbosity=2)
