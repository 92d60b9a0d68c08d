"""The bench's raw readings: one JSON object a line in raw.jsonl, each
{"program", "phase", "kind", "data"}, written as they are taken so that a
run cut short still shows how far it got. figures.py reads them back."""
import json


class Readings:
    def __init__(self, path):
        self.path = path
        open(path, "w").close()

    def record(self, program, phase, kind, data):
        with open(self.path, "a") as f:
            json.dump({"program": program, "phase": phase, "kind": kind, "data": data}, f,
                      separators=(",", ":"), ensure_ascii=False)
            f.write("\n")


def load(path):
    readings = {}
    with open(path) as f:
        for line in f:
            if line.strip():
                entry = json.loads(line)
                readings[(entry["program"], entry["phase"], entry["kind"])] = entry["data"]
    return readings
