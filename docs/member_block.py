#!/usr/bin/env python3
"""Writes the member line and parameter block of BEAMBEM_PROPS from named fields.

    python3 member_block.py FIELDS [> block.txt]

FIELDS is a text file of lines "name = value" (a "#" starts a comment; a line
may begin with the place of the value, i37 or r22, as the templates write it).
The line "kind = 2" (or 1) chooses the layout: the commented templates beside
this script, member_block_rc.txt for design kind 2 (77 whole numbers, 110
reals) and member_block_steel.txt for design kind 1 (7 whole numbers), name
every place of the block and give its default. A field not named in FIELDS
keeps the template's value. Values are written as they stand in FIELDS, so a
block written by this script from the fields of a sample is the sample's block
byte for byte. Places count from 1, as the messages of the program do
("an Stelle 37 der ganzen Zahlen" is i37; section word = 9 + place).

The output is the member line and its parameter block: put it behind the
member count of BEAMBEM_PROPS (docs/input.md), one block per member.
"""
import math
import os
import re
import sys

TEMPLATES = {1: "member_block_steel.txt", 2: "member_block_rc.txt"}
LINE = re.compile(r"^\s*(?:([mir])(\d+)\s+)?([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(\S+)\s*$")
MEMBER_INTS = 4          # member number, two codes, design kind; then 7 reals
MEMBER_FIELDS = 11


def fail(where, text):
    sys.exit("%s: %s" % (where, text))


def read_fields(path):
    """(tag, place, name, value, where) of every field line of a file."""
    fields = []
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except (OSError, UnicodeDecodeError) as e:
        fail(path, "cannot be read (%s)" % e)
    for number, line in enumerate(lines, 1):
        text = line.split("#", 1)[0]
        if not text.strip():
            continue
        m = LINE.match(text)
        where = "%s:%d" % (path, number)
        if not m:
            fail(where, "not a field line 'name = value': %s" % line.strip())
        tag, place, name, value = m.groups()
        fields.append((tag, int(place) if place else None, name, value, where))
    return fields


def check_value(kind_of, value, where, name):
    """The value's text when it is a number of the place's kind."""
    if kind_of == "i":
        if not re.fullmatch(r"[+-]?\d+", value) or not -2**31 <= int(value) < 2**31:
            fail(where, "%s = %s is not a 32-bit whole number" % (name, value))
    else:
        try:
            x = float(value)
        except ValueError:
            fail(where, "%s = %s is not a number" % (name, value))
        if not math.isfinite(x) or abs(x) > 3.4e38:
            fail(where, "%s = %s is not a finite single-precision number" % (name, value))
    return value


def layout(template):
    """Names of the template in block order: {name: (tag, place, default)}."""
    places = {}
    for tag, place, name, value, where in read_fields(template):
        if tag is None or name in places:
            fail(where, "template line without its place, or a name given twice")
        places[name] = (tag, place, value)
    return places


def main():
    if len(sys.argv) != 2 or sys.argv[1].startswith("-"):
        sys.exit(__doc__.split("\n\n")[1])
    fields = read_fields(sys.argv[1])
    kinds = [f for f in fields if f[2] == "kind"]
    if len(kinds) != 1 or kinds[0][3] not in ("1", "2"):
        fail(sys.argv[1], "needs one line 'kind = 1' (steel) or 'kind = 2' (reinforced concrete)")
    kind = int(kinds[0][3])
    template = os.path.join(os.path.dirname(os.path.abspath(__file__)), TEMPLATES[kind])
    places = layout(template)
    values = {name: (default, template) for name, (_, _, default) in places.items()}
    seen = set()
    for tag, place, name, value, where in fields:
        if name not in places:
            fail(where, "%s is no field of design kind %d (see %s)" % (name, kind, TEMPLATES[kind]))
        if name in seen:
            fail(where, "%s is given twice" % name)
        seen.add(name)
        want_tag, want_place, _ = places[name]
        if tag is not None and (tag, place) != (want_tag, want_place):
            fail(where, "%s stands at %s%d, not at %s%d" % (name, want_tag, want_place, tag, place))
        values[name] = (value, where)

    rows = {"m": {}, "i": {}, "r": {}}
    for name, (tag, place, _) in places.items():
        kind_of = "i" if tag == "i" or (tag == "m" and place <= MEMBER_INTS) else "r"
        value, where = values[name]
        rows[tag][place] = check_value(kind_of, value, where, name)
    for tag, row in rows.items():
        if sorted(row) != list(range(1, len(row) + 1)):
            fail(template, "the places %s1.. are not counted without a gap" % tag)
    member = [rows["m"][k] for k in range(1, MEMBER_FIELDS + 1)]
    ints = [rows["i"][k] for k in range(1, len(rows["i"]) + 1)]
    reals = [rows["r"][k] for k in range(1, len(rows["r"]) + 1)]

    out = [" " + " ".join(member[:4]) + "  " + " ".join(member[4:7]) + "  " + " ".join(member[7:])]
    if reals:
        out.append(" %d %d" % (len(ints), len(reals)))
        out.append(" " + " ".join(ints))
        out.append(" " + " ".join(reals))
    else:
        out.append(" %d 0 " % len(ints) + " ".join(ints))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
