"""The commands that README.md gives a user, read from its shell blocks, so
that a check runs the very command the README names."""

import os
import shlex

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")


def readme_command(starts_with):
    """The first line of a ```sh block of the README that starts so, as a
    list of arguments (a trailing `# comment` left out)."""
    in_block = False
    with open(README, encoding="utf-8") as readme:
        for line in readme:
            stripped = line.strip()
            if stripped.startswith("```"):
                in_block = stripped == "```sh" if not in_block else False
                continue
            if in_block and stripped.startswith(starts_with):
                return shlex.split(stripped, comments=True)
    raise AssertionError(f"README.md gives no command that starts with {starts_with!r}")
