"""Signs the release with a throwaway key, twice, and checks the signature,
its bytes, that the password stays secret, and scripts/verify_release.sh on
the signed zip and on tampered copies of it.

The key and its self-signed certificate are made here with openssl; nothing
is time-stamped, so no server is asked.

    /usr/bin/python3 -m pytest tests/release/signing_test.py [--tree build/win32]
"""

import hashlib
import io
import os
import re
import secrets
import shutil
import struct
import subprocess
import tempfile
import zipfile

import pytest

from release import msi_contents, pe_image
import packages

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


class SignedRelease:
    """The release signed with a throwaway key, twice, in folders under top."""

    def __init__(self, cpack, config, exe_path, top):
        self.cpack, self.config, self.exe_path, self.top = cpack, config, exe_path, top
        self.password = secrets.token_urlsafe(18)
        self.make_key()
        self.record_osslsigncode_arguments()
        # One run takes the password from the environment, the other from a file.
        self.runs = {
            "password in the environment": {"DESKHOP_SIGNING_PASSWORD": self.password},
            "password in a file": {"DESKHOP_SIGNING_PASSWORD_FILE": self.password_file},
        }
        self.outputs = {}
        for name, password_setting in self.runs.items():
            self.outputs[name] = self.pack(name, password_setting)
        self.zip_name = next(name for name in os.listdir(self.run_folder(next(iter(self.runs)))) if name.endswith(".zip"))
        self.zips = {name: self.read(self.run_folder(name), self.zip_name) for name in self.runs}
        self.sums = {name: self.read(self.run_folder(name), "SHA256SUMS") for name in self.runs}
        self.zip_path = os.path.join(self.run_folder(next(iter(self.runs))), self.zip_name)
        with zipfile.ZipFile(io.BytesIO(self.zips[next(iter(self.runs))])) as archive:
            self.entries = {info.filename: archive.read(info) for info in archive.infolist()}
        self.signed = self.entries[PROGRAM]
        with open(self.exe_path, "rb") as f:
            self.unsigned = f.read()

    def make_key(self):
        secret = os.path.join(self.top, "secret")
        os.mkdir(secret, 0o700)
        self.password_file = os.path.join(secret, "password")
        with open(self.password_file, "w") as f:
            f.write(self.password + "\n")
        key, self.certificate = os.path.join(secret, "key.pem"), os.path.join(self.top, "certificate.pem")
        self.pkcs12 = os.path.join(secret, "key.p12")
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", self.certificate,
                "-days", "2", "-subj", SIGNER, "-addext", "extendedKeyUsage=codeSigning")
        openssl("pkcs12", "-export", "-inkey", key, "-in", self.certificate, "-out", self.pkcs12,
                "-passout", "file:" + self.password_file)

    def record_osslsigncode_arguments(self):
        """Puts an osslsigncode first on the path that writes down its
        arguments and runs the real one."""
        real = shutil.which("osslsigncode")
        if real is None:
            raise RuntimeError("osslsigncode not found; run scripts/setup.sh")
        self.tool_folder = os.path.join(self.top, "bin")
        os.mkdir(self.tool_folder)
        self.arguments_log = os.path.join(self.top, "osslsigncode-arguments")
        wrapper = os.path.join(self.tool_folder, "osslsigncode")
        with open(wrapper, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\nexec "%s" "$@"\n' % (self.arguments_log, real))
        os.chmod(wrapper, 0o755)

    def run_folder(self, name):
        return os.path.join(self.top, "run " + name)

    def pack(self, name, password_setting):
        env = {key: value for key, value in os.environ.items() if key not in SIGNING_SETTINGS}
        env.update(password_setting, DESKHOP_SIGNING_PKCS12=self.pkcs12)
        env["PATH"] = self.tool_folder + os.pathsep + env["PATH"]
        result = run([self.cpack, "--config", self.config, "-B", self.run_folder(name)], env=env)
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

    def verify_release(self, zip_path, *options):
        result = run(["bash", VERIFY_RELEASE, "--ca-file", self.certificate, *options, zip_path])
        return result.returncode, result.stdout + result.stderr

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


@pytest.fixture(scope="module")
def signed(build_tree, programs):
    with tempfile.TemporaryDirectory(prefix="deskhop-signing-") as top:
        yield SignedRelease(build_tree.cpack, build_tree.cpack_config, programs.deskhop, top)


# --- the signature --------------------------------------------------------

def test_signature_verifies_against_the_certificate_and_names_the_program(signed):
    result = signed.verify_signature(signed.signed)
    assert result.returncode == 0, result.stdout + result.stderr
    with open(signed.config) as f:
        address = re.search(r'set\(CPACK_PACKAGE_HOMEPAGE_URL "([^"]+)"\)', f.read()).group(1)
    for line in ("Subject: " + SIGNER, "Text description: deskhop", "URL description: " + address):
        assert line in result.stdout
    assert re.search(r"Message digest algorithm\s*: SHA256", result.stdout), result.stdout


@pytest.mark.parametrize("place", ["code", "header time stamp", "signature"])
def test_one_changed_byte_fails_verification(signed, place):
    _, (signature_at, signature_size) = certificate_table(signed.signed)
    at = {
        "code": lambda: first_section_data(signed.signed) + 0x100,
        "header time stamp": lambda: pe_image.time_stamp_offset(pe_image.load(data=signed.signed)),
        "signature": lambda: signature_at + signature_size // 2,
    }[place]()
    result = signed.verify_signature(with_byte_flipped(signed.signed, at))
    assert result.returncode != 0, result.stdout


def test_signature_removed_gives_the_unsigned_build(signed):
    removed = os.path.join(signed.top, "removed.exe")
    with tempfile.NamedTemporaryFile(dir=signed.top, suffix=".exe", delete=False) as f:
        f.write(signed.signed)
    run(["osslsigncode", "remove-signature", "-in", f.name, "-out", removed], check=True)
    assert signed.signed != signed.unsigned
    assert signed.read(signed.top, "removed.exe") == signed.unsigned


def test_two_signing_runs_give_the_same_bytes(signed):
    """The installer aside, whose package code and times wixl writes anew
    (release/msi_contents.py); the signature covers them."""
    zips = list(signed.zips.values())
    sums = [[line for line in text.decode().splitlines() if not line.endswith(".msi")]
            for text in signed.sums.values()]
    assert sha256(zips[0]) == sha256(zips[1])
    assert sums[0] == sums[1]
    assert "%s  %s" % (sha256(signed.signed), PROGRAM) in sums[0]


def test_installer_is_signed_and_holds_the_signed_program_as_the_debian_package_does(signed):
    folder = signed.run_folder(next(iter(signed.runs)))
    msi = next(os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".msi"))
    result = run(["osslsigncode", "verify", "-CAfile", signed.certificate, "-in", msi])
    assert result.returncode == 0, result.stdout + result.stderr
    assert "Subject: " + SIGNER in result.stdout
    held = msi_contents.contents(msi)
    assert held["file Program Files/deskhop/deskhop.exe"] == sha256(signed.signed)
    deb = next(os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".deb"))
    unpacked = packages.unpack_deb(deb, os.path.join(signed.top, "deb"))
    with open(os.path.join(unpacked, packages.PACKAGE_EXE), "rb") as f:
        assert f.read() == signed.signed


def test_password_appears_in_no_output_argument_or_file_of_the_runs(signed):
    for name, output in signed.outputs.items():
        assert "signed deskhop.exe" in output, name
        assert signed.password not in output, name
    with open(signed.arguments_log) as f:
        arguments = f.read()
    assert "sign " in arguments
    assert signed.password not in arguments
    secret = signed.password.encode()
    build_tree = os.path.dirname(signed.config)
    folders = [build_tree] + [signed.run_folder(name) for name in signed.runs]
    for folder in folders:
        for parent, _, files in os.walk(folder):
            for file_name in files:
                path = os.path.join(parent, file_name)
                if os.path.isfile(path):
                    with open(path, "rb") as f:
                        assert secret not in f.read(), path


# --- scripts/verify_release.sh -----------------------------------------

@pytest.mark.skipif(tree_has_changes(), reason="the tree has changes that are not committed: its build is not the commit's")
def test_verify_rebuilds_the_commit_from_a_clean_clone_and_names_it_and_the_signer(signed):
    status, output = signed.verify_release(signed.zip_path)
    assert status == 0, output
    assert "deskhop.exe in this zip is the build of commit %s, signed by %s\n" % (source_commit(), SIGNER) in output


def release_cases(signed):
    """Each release to check: its entries, a change of its SHA256SUMS lines
    (or None), the status expected and a text the output holds."""
    commit = source_commit()
    entries, signed_exe, unsigned = signed.entries, signed.signed, signed.unsigned
    read_me = entries["README.txt"]
    changed_read_me_at = read_me.index(b"Version")
    read_me_line = read_me[:changed_read_me_at].count(b"\n") + 1
    code_at = first_section_data(unsigned) + 0x100
    built = "from the build of commit %s" % commit
    published = signed.sums[next(iter(signed.runs))].decode().splitlines()
    return {
        "the signed release": (entries, None,
                               0, "is the build of commit %s, signed by %s" % (commit, SIGNER)),
        "the release unsigned": (dict(entries, **{PROGRAM: unsigned}), None,
                                 0, "is the build of commit %s, unsigned" % commit),
        "a changed byte in the program, checksums as published":
            (dict(entries, **{PROGRAM: with_byte_flipped(signed_exe, code_at)}), lambda lines: published,
             1, "SHA256SUMS line 2: the checksum of deskhop.exe does not match"),
        "a changed byte in the program, checksums made again":
            (dict(entries, **{PROGRAM: with_byte_flipped(signed_exe, code_at)}), None,
             1, "the signature of deskhop.exe does not verify"),
        "a changed byte in the unsigned program":
            (dict(entries, **{PROGRAM: with_byte_flipped(unsigned, code_at)}), None,
             1, "deskhop.exe differs %s: byte %d, line" % (built, code_at + 1)),
        "bytes beside the signature":
            (dict(entries, **{PROGRAM: with_bytes_beside_signature(signed_exe, b"\0" * 16)}), None,
             1, "deskhop.exe holds bytes beside its signature that the build of commit %s" % commit),
        "a changed read-me":
            (dict(entries, **{"README.txt": read_me.replace(b"Version", b"Vers1on", 1)}), None,
             1, "README.txt differs %s: byte %d, line %d" % (built, changed_read_me_at + 5, read_me_line)),
        "a file added": (dict(entries, **{"notes.txt": b"hello\r\n"}), None,
                         1, "the zip holds notes.txt, which the build of commit %s does not" % commit),
        "a wrong checksum line": (entries, lambda lines: [lines[0], "0" * 64 + "  " + PROGRAM],
                                  1, "SHA256SUMS line 2: the checksum of deskhop.exe does not match"),
        "a line that is no checksum": (entries, lambda lines: lines + ["deskhop.exe"],
                                       1, "SHA256SUMS line 3 is not a checksum and a file name"),
    }


CASES = ["the signed release", "the release unsigned",
         "a changed byte in the program, checksums as published",
         "a changed byte in the program, checksums made again", "a changed byte in the unsigned program",
         "bytes beside the signature", "a changed read-me", "a file added", "a wrong checksum line",
         "a line that is no checksum"]


@pytest.fixture(scope="module")
def reference(signed):
    """The build of the tree installed, for verify_release.sh --reference."""
    folder = os.path.join(signed.top, "reference")
    run(["cmake", "--install", os.path.dirname(signed.config), "--prefix", folder], check=True)
    return folder


@pytest.mark.parametrize("case", CASES)
def test_verify_accepts_good_zips_and_names_each_difference(signed, reference, case):
    entries, sums_line_change, expected_status, expected_text = release_cases(signed)[case]
    zip_path = signed.write_release(case, entries, sums_line_change)
    status, output = signed.verify_release(zip_path, "--reference", reference)
    assert status == expected_status, output
    assert expected_text in output


# --- the packages beside the zip ---------------------------------------------

def with_package_changed(signed, case, name_end, change):
    """A copy of the signed release whose package ending in name_end is
    replaced by what change(path, folder) makes of it, its checksum made
    again."""
    source = signed.run_folder(next(iter(signed.runs)))
    folder = os.path.join(signed.top, "package case " + case)
    shutil.copytree(source, folder)
    name = next(n for n in os.listdir(folder) if n.endswith(name_end))
    path = os.path.join(folder, name)
    change(path, os.path.join(signed.top, "work " + case))
    lines = []
    with open(os.path.join(folder, "SHA256SUMS")) as f:
        for line in f.read().splitlines():
            if line.endswith("  " + name):
                line = "%s  %s" % (sha256(signed.read(folder, name)), name)
            lines.append(line)
    with open(os.path.join(folder, "SHA256SUMS"), "w") as f:
        f.write("".join(line + "\n" for line in lines))
    return os.path.join(folder, signed.zip_name), name


def repack_deb(deb, work, edit):
    """The Debian package unpacked into work, edited there and packed again."""
    tree = os.path.join(work, "tree")
    os.makedirs(work)
    run(["dpkg-deb", "-R", deb, tree], check=True)
    edit(tree)
    run(["dpkg-deb", "--root-owner-group", "--build", tree, deb], check=True)


def put_unsigned_program(signed):
    def edit(tree):
        with open(os.path.join(tree, packages.PACKAGE_EXE), "wb") as f:
            f.write(signed.unsigned)
    return edit


def add_file(tree):
    with open(os.path.join(tree, "usr/share/doc/deskhop/notes"), "w") as f:
        f.write("hello\n")


def another_versions_installer(signed):
    def change(msi, work):
        staged = os.path.join(work, "staged")
        os.makedirs(staged)
        for entry, data in signed.entries.items():
            with open(os.path.join(staged, entry), "wb") as f:
                f.write(data)
        commit_time = run(["git", "-C", SOURCE_TREE, "log", "-1", "--format=%ct"], check=True).stdout.strip()
        older = packages.make_installer(os.path.join(staged, PROGRAM), os.path.join(staged, "README.txt"),
                                        "0.9.0", work, commit_time)
        shutil.copyfile(older, msi)
    return change


PACKAGE_CASES = {
    "a Debian package with the unsigned program": (
        ".deb", lambda signed: lambda deb, work: repack_deb(deb, work, put_unsigned_program(signed)),
        "the deskhop.exe in {name} is not the zip's"),
    "a Debian package with a file added": (
        ".deb", lambda signed: lambda deb, work: repack_deb(deb, work, add_file),
        "{name} differs from the package that commit {commit} makes of the zip's deskhop.exe"),
    "an installer of another version under this one's name": (
        ".msi", another_versions_installer,
        "{name} differs from the installer that commit {commit} makes of the zip's deskhop.exe: "
        "summary information differs, table Property differs, table Upgrade differs\n"),
}


@pytest.mark.skipif(tree_has_changes(), reason="the tree has changes that are not committed: its scripts are not the commit's")
def test_verify_names_the_signed_releases_packages_as_the_commits(signed, reference):
    source = signed.run_folder(next(iter(signed.runs)))
    status, output = signed.verify_release(os.path.join(source, signed.zip_name), "--reference", reference)
    assert status == 0, output
    deb, msi = (next(n for n in os.listdir(source) if n.endswith(end)) for end in (".deb", ".msi"))
    commit = source_commit()
    assert "%s holds that deskhop.exe and is what commit %s makes of it\n" % (deb, commit) in output
    assert ("%s holds that deskhop.exe and, but for its package code and times, is what commit %s makes of it\n"
            % (msi, commit)) in output


@pytest.mark.parametrize("case", sorted(PACKAGE_CASES))
def test_verify_names_a_package_that_differs(signed, reference, case):
    name_end, make_change, expected = PACKAGE_CASES[case]
    zip_path, name = with_package_changed(signed, case, name_end, make_change(signed))
    status, output = signed.verify_release(zip_path, "--reference", reference)
    assert status == 1, output
    assert expected.format(name=name, commit=source_commit()) in output, output
