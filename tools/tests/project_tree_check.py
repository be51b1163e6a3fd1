"""Lists a saved project file's tree with olefile, apart from the program's own
reader, and checks it against the project file layout: the user type in the root's
CompObj stream, every index record read to the end of "Index" (marker 0, kind,
length 76 plus the three texts, the texts counted), the fixed elements with their
sizes, and no element that neither the index nor the fixed names account for.

usage: project_tree_check.py PROJECT KIND[,KIND...]
The kinds are those expected in the index, in order.
"""
import struct
import sys

import olefile


def records(index):
    at, found = 0, []
    while at < len(index):
        marker, kind, length = struct.unpack_from("<III", index, at)
        assert marker == 0, f"marker {marker} at {at}"
        texts, p = [], at + 12
        for _ in range(3):
            (n,) = struct.unpack_from("<I", index, p)
            texts.append(index[p + 4:p + 4 + n].decode("latin-1"))
            p += 4 + n
        assert length == 76 + sum(len(t) for t in texts), f"record length {length} of {texts}"
        level, position = struct.unpack_from("<II", index, p)
        found.append({"kind": kind, "name": texts[0], "file": texts[1], "element": texts[2],
                      "level": level, "position": position})
        at += length
    assert at == len(index), "the index ends inside a record"
    return found


def main():
    path, expected = sys.argv[1], [int(k) for k in sys.argv[2].split(",")]
    ole = olefile.OleFileIO(path)
    assert b"Quorvex Project" in ole.openstream("\x01CompObj").read(), "user type"
    entries = records(ole.openstream("Index").read())
    kinds = [e["kind"] for e in entries]
    assert kinds == expected, f"kinds {kinds}, expected {expected}"
    named = {("Index",), ("\x01CompObj",)}
    for e in entries:
        if e["kind"] == 3:
            storage = ("Worksheets", e["element"])
            assert ole.exists("/".join(storage)) and ole.get_type("/".join(storage)) == olefile.STGTY_STORAGE
            named |= {("Worksheets",), storage}
        elif e["kind"] == 10:
            assert ole.get_size("UI/StateVariables") == 144, "StateVariables is 144 bytes"
            named |= {("UI",), ("UI", "StateVariables")}
        elif e["kind"] == 11:
            data = ole.openstream("UI/GlobalAttributes").read()
            assert len(data) == 8 and struct.unpack_from("<I", data)[0] == 4, "GlobalAttributes: length 4, counter"
            named |= {("UI",), ("UI", "GlobalAttributes")}
    for entry in ole.listdir(streams=True, storages=True):
        path = tuple(entry)
        inside_worksheet = len(path) > 2 and path[0] == "Worksheets" and path[:2] in named
        assert path in named or inside_worksheet, f"an element no record names: {'/'.join(path)}"
    for e in entries:
        print(e["kind"], e["name"], e["element"], e["level"], e["position"])
    for entry in sorted(ole.listdir(streams=True, storages=True)):
        print("/".join(entry))
    return 0


if __name__ == "__main__":
    sys.exit(main())
