#!/usr/bin/env python3
"""Prints the reinforcement of a reinforced-concrete check per station and layer.

Run it in the folder of a finished run:
    python3 read_reinforcement.py [PREFIX] [CHECK]
(defaults: TANK and check 1). The check must be a bending and shear check
(type 31 or 41). For every member station it prints the abscissa s, the
bending reinforcement a_sb and the total reinforcement a_s (base
reinforcement plus increase) of the layers 1o, 2o, 1u, 2u in cm2/m: the
largest value of the check's combinations. The files are described in
docs/results.md: the stations in syst.xtr, the check's index file A###.RVW,
its summary table T###.RVW.
"""
import glob
import struct
import sys

prefix = sys.argv[1] if len(sys.argv) > 1 else "TANK"
check = int(sys.argv[2]) if len(sys.argv) > 2 else 1

# Stations of syst.xtr: (mark, abscissa); mark > 0 inside a member.
with open(prefix + "syst.xtr", "rb") as f:
    data = f.read()
members, stations, nodes, _ = struct.unpack_from("<4i", data, 0)
marks = [struct.unpack_from("<if", data, 16 + 8 * k) for k in range(stations)]


def guillemets(line):
    """The texts between the bytes 0xAE and 0xAF (code page 850: « and »)."""
    return [part.split("\u00bb")[0] for part in line.split("\u00ab")[1:]]


# The check's index file names its summary table.
summary = None
for name in sorted(glob.glob(prefix + "A*.RVW")):
    with open(name, encoding="cp850") as f:
        lines = f.read().split("\n")
    if len(lines) < 3 or not lines[2].split() or int(lines[2].split()[0]) != check:
        continue
    for k, line in enumerate(lines):
        if "Zusammenfassung Nachweis" in line:
            summary = prefix + guillemets(lines[k + 1])[0]
if summary is None:
    sys.exit("check %d has no summary table in %sA*.RVW" % (check, prefix))

# Station rows: a line " row status" heads each row, its values follow.
rows = []
with open(summary, encoding="cp850") as f:
    body = f.read().split("\n")[4:]
for line in body:
    fields = line.split()
    if len(fields) == 2 and "e" not in line:
        rows.append([])
    elif rows:
        rows[-1].extend(float(x) for x in fields)
# Node rows follow the last station row without a head: cut them off.
width = len(rows[0])
rows[-1] = rows[-1][:width]
if width != 49:
    sys.exit("%s is not the summary of a bending and shear check" % summary)

# Columns: 10 least and 10 largest station forces, then the check values
# (0-3 total a_s, 13-16 bending a_sb of 1o, 2o, 1u, 2u).
print("     s [m]   a_sb1o  a_sb2o  a_sb1u  a_sb2u     a_s1o   a_s2o   a_s1u   a_s2u")
row = 0
for mark, s in marks:
    # A station inside a member has two rows (end of one element, start of
    # the next); the larger value of the two counts.
    count = 2 if mark > 0 else 1
    pair = rows[row:row + count]
    row += count
    bending = [max(r[20 + 13 + k] for r in pair) for k in range(4)]
    total = [max(r[20 + k] for r in pair) for k in range(4)]
    print("%10.3f " % s + " ".join("%7.2f" % v for v in bending) + "   "
          + " ".join("%7.2f" % v for v in total))
