"""A throwaway copy of a Debian tree of the test bed (scripts/bookworm_chroot.sh,
scripts/wine10_chroot.sh): an overlay whose changes go to a folder of its
own, so that the kept tree is never changed, with commands run inside it as
root or as a user, and the X server's sockets of the machine bound in.

    with DebianOverlay("/var/cache/deskhop/bookworm") as tree:
        tree.run(["apt-get", "install", "-y", "/tmp/deskhop.deb"])
        tree.run(["deskhop"], user="player", env={"DISPLAY": ":5"})

The overlay lives in a mount namespace held by one process that sleeps
until the overlay is closed: every command enters that namespace
(nsenter), changes root into the overlay and, for a user, becomes them
(runuser). The machine's own mount table never holds any of it, and the
mounts go with the holder however the test ends.
"""

import os
import shutil
import signal
import subprocess
import tempfile

import psutil

from harness import processes
from harness.programs import die_with_this_process

# What every command inside sees, and a user's PATH as a login gives it.
INSIDE_PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
USER_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"
COMMAND_BOUND = 600.0

# Run by the holder in its fresh namespace: the overlay, the kernel's file
# systems and the X sockets, then a sleep that keeps them.
_HOLD = r'''
set -e
lower=$1 upper=$2 work=$3 merged=$4
mount --make-rprivate /
mount -t overlay overlay -o "lowerdir=$lower,upperdir=$upper,workdir=$work" "$merged"
mount --rbind /proc "$merged/proc"
mount --rbind /sys "$merged/sys"
mount --rbind /dev "$merged/dev"
mkdir -p "$merged/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$merged/tmp/.X11-unix"
echo ready
exec sleep infinity
'''


class DebianOverlay:
    def __init__(self, root):
        if not os.path.isfile(os.path.join(root, ".deskhop-packages")):
            raise RuntimeError(f"no Debian tree in {root} (scripts/bookworm_chroot.sh or "
                               f"scripts/wine10_chroot.sh makes it)")
        self.root = root
        self._folder = self._holder = None

    def __enter__(self):
        self._folder = tempfile.mkdtemp(prefix="deskhop-tree-")
        upper, work, self.merged = (os.path.join(self._folder, name) for name in ("upper", "work", "merged"))
        for folder in (upper, work, self.merged):
            os.mkdir(folder)
        self._holder = subprocess.Popen(
            ["unshare", "--mount", "--", "sh", "-c", _HOLD, "hold", self.root, upper, work, self.merged],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            preexec_fn=die_with_this_process)
        if self._holder.stdout.readline().strip() != "ready":
            error = self._holder.stderr.read()
            self.__exit__(None, None, None)
            raise RuntimeError(f"the overlay of {self.root} could not be mounted: {error}")
        return self

    def processes(self):
        """The pids of the processes that run inside this overlay."""
        found = []
        for pid in psutil.pids():
            try:
                if os.readlink(f"/proc/{pid}/root") == self.merged:
                    found.append(pid)
            except OSError:
                continue
        return found

    def __exit__(self, *exc):
        # What still runs inside (a pig, a wineserver) would hold the mounts.
        for pid in self.processes() if self._folder else ():
            processes.send(pid, signal.SIGKILL)
        if self._holder:
            self._holder.kill()
            self._holder.wait()
            self._holder = None
        if self._folder:
            shutil.rmtree(self._folder, ignore_errors=True)
            self._folder = None

    def argv(self, command, user=None, env=None):
        """The command line that runs command inside, as root or as user,
        with a clean environment and env on top."""
        inside = {"PATH": INSIDE_PATH, "LANG": "C.UTF-8", "DEBIAN_FRONTEND": "noninteractive"}
        if user:
            inside.update(HOME=f"/home/{user}", USER=user, LOGNAME=user, PATH=USER_PATH)
        inside.update(env or {})
        become = ["runuser", "-u", user, "--"] if user else []
        return ["nsenter", f"--target={self._holder.pid}", "--mount", "--", "chroot", self.merged,
                *become, "env", "-i", *(f"{k}={v}" for k, v in inside.items()), *command]

    def run(self, command, user=None, env=None, timeout=COMMAND_BOUND):
        """Runs command inside to its end; its status and its text output.
        A command that outlasts the bound is ended with all it started: runuser
        starts the command as a child of its own, which would outlive it."""
        started = self.start(command, user, env)
        try:
            stdout, stderr = started.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            for pid in [started.pid] + processes.descendants(started.pid):
                processes.send(pid, signal.SIGKILL)
            started.communicate()
            raise
        return subprocess.CompletedProcess(started.args, started.returncode, stdout, stderr)

    def start(self, command, user=None, env=None):
        """Starts command inside and hands back its process."""
        return subprocess.Popen(self.argv(command, user, env), stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                preexec_fn=die_with_this_process)

    def path(self, inside):
        """Where a path of the tree lies for this process: through the
        holder's root, which leads into its mount namespace, where alone the
        overlay is mounted."""
        return os.path.join(f"/proc/{self._holder.pid}/root", self.merged.lstrip("/"), inside.lstrip("/"))
