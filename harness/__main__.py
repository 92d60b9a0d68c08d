"""The harness's commands, for the scripts:

    python3 -m harness desktop [--kind KIND] [--screen WxHxD] [--colour #rrggbb]
                                  keep a desktop until ended (scripts/lib/display.sh)
    python3 -m harness prefix make|start|stop KIND PATH
                                  a prefix of the host's Wine (scripts/lib/wine_prefix.sh)
    python3 -m harness run --prefixes DIR [--kind KIND] [--wine NAME] PROGRAM.exe [ARG...]
                                  one program in a world of its own (scripts/wine-exec)
    python3 -m harness pictures still|record ...
                                  the run command's pictures (scripts/run.sh)
    python3 -m harness damage [--display :N] [--seconds S] [--window XID]...
                                  the damage rectangles X reports (the bench)
"""

import sys

from harness import damage, desktops, prefixes, run_pictures, world

COMMANDS = {"desktop": desktops.main, "prefix": prefixes.main, "run": world.main,
            "pictures": run_pictures.main, "damage": damage.main}

if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
    sys.exit(__doc__)
sys.exit(COMMANDS[sys.argv[1]](sys.argv[2:]))
