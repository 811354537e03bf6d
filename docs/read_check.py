#!/usr/bin/env python3
"""Prints the results of one check per member station, with named columns.

Run it in the folder of a finished run:
    python3 read_check.py [PREFIX] [CHECK]
(defaults: TANK and check 1). It reads the stations from syst.xtr, the
check's index file A###.RVW and its summary table T###.RVW (docs/results.md,
"Design value tables") and prints, per station, the member, the abscissa s
in m along it from its start (also in a chained group, whose stations
syst.xtr counts on along the group) and the values of the check's family
over all its combinations:

  family            types       columns
  reinforcement     31, 41, 1   a_sb1o..a_sb2u bending, a_s1o..a_s2u total
                                (cm2/m), a_sq shear (cm2/m2)
  crack             32, 42, 2   a_s1o..a_s2u total, a_sr1o..a_sr2u minimum
                                reinforcement for restraint (cm2/m); 32, 42
                                also d_s1o..d_s2u, the bar diameters (mm)
  fatigue           33, 43, 3   a_s1o..a_s2u total, ds_s1o..ds_s2u steel stress
                                range (MN/m2); 33, 43 also f_c, the concrete
                                fatigue value (above 1.0 the check fails),
                                and a_sq, the links the check requires
                                (cm2/m2), when it checks the links at some
                                station ("-" where it does not)
  stresses          34, 44      a_s1o..a_s2u total, s_s1o..s_s2u the steel
                                stress of larger magnitude, s_c the least
                                concrete stress (MN/m2)
  water-tightness   35, 45      a_s1o..a_s2u total, x the least depth of the
                                compression zone (mm)
  steel             11, 211     s_min, s_max, s, tau, s_v (MN/m2), U the
                                utilisation, at U's face (-1 o, +1 u, 0 mid)
  combinations      4, 61 ...   the least and the largest N_s, N_t (kN/m),
                                M_s, M_t (kNm/m) and Q_s (kN/m) over the
                                check's combinations (a type without design
                                gives only its load combinations)

Layers in the order 1o, 2o, 1u, 2u (docs/signs.md). A station inside a member
has two rows in the table (end of one element, start of the next): the
reader prints the larger of a largest value and the smaller of a least one.

A station that the check did not design (its member is not among the
check's object lines, or the member's design switch for the check is 0)
has the status word 0 in the table of a check with design and values 0
that are no result: the reader prints "-" in its value columns and "not
designed" behind them, never a reinforcement or a utilisation of 0.
"""
import glob
import struct
import sys

LAYERS = ("1o", "2o", "1u", "2u")


def layer_columns(name, first, how):
    """Four columns (name+layer, index in the summary row, max/min/at)."""
    return [(name + layer, first + k, how) for k, layer in enumerate(LAYERS)]


# A summary row begins with the ten least and the ten largest station forces
# (columns 0 to 19); check value c k of the value row follows at the place
# the family's table layout gives it (docs/results.md).
TOTALS = layer_columns("a_s", 20, "max")
FAMILIES = {
    # summary type number: (family, row width, columns); the fatigue
    # summaries of 33, 43 have 52 columns since they carry the links (48 in
    # tables written before).
    310515: ("reinforcement", 49, layer_columns("a_sb", 33, "max") + TOTALS + [("a_sq", 41, "max")]),
    410515: ("reinforcement", 49, layer_columns("a_sb", 33, "max") + TOTALS + [("a_sq", 41, "max")]),
    10115: ("reinforcement", 46, layer_columns("a_sb", 33, "max") + TOTALS + [("a_sq", 41, "max")]),
    320515: ("crack", 41, TOTALS + layer_columns("a_sr", 33, "max") + layer_columns("d_s", 37, "min")),
    420515: ("crack", 41, TOTALS + layer_columns("a_sr", 33, "max") + layer_columns("d_s", 37, "min")),
    20115: ("crack", 37, TOTALS + layer_columns("a_sr", 33, "max")),
    330515: ("fatigue", (48, 52), TOTALS + layer_columns("ds_s", 33, "max") + [("f_c", 37, "max")]),
    430515: ("fatigue", (48, 52), TOTALS + layer_columns("ds_s", 33, "max") + [("f_c", 37, "max")]),
    30115: ("fatigue", 37, TOTALS + layer_columns("ds_s", 33, "max")),
    # The steel stress: the least (33..36) and the largest (38..41) value
    # of each layer; the one of larger magnitude is printed.
    340515: ("stresses", 43, TOTALS + layer_columns("s_s", 38, "abs-5") + [("s_c", 37, "min")]),
    440515: ("stresses", 43, TOTALS + layer_columns("s_s", 38, "abs-5") + [("s_c", 37, "min")]),
    350515: ("water-tightness", 34, TOTALS + [("x", 33, "min")]),
    450515: ("water-tightness", 34, TOTALS + [("x", 33, "min")]),
    110215: ("steel", 27, [("s_min", 20, "min"), ("s_max", 21, "max"), ("s", 22, "max"), ("tau", 23, "max"),
                           ("s_v", 24, "max"), ("U", 25, "max"), ("at", 26, "at25")]),
    # A check type without design (4, 61 ...): the least (0..9) and the
    # largest (10..19) station forces of its combinations.
    15: ("combinations", 20, [(name + "_" + end, k + (10 if end == "max" else 0), end)
                              for end in ("min", "max")
                              for k, name in ((3, "N_s"), (4, "N_t"), (5, "M_s"), (6, "M_t"), (7, "Q_s"))]),
}


# The links of a fatigue summary of 52 columns: max c 31, the links the check
# requires, where the row's status word has bit 0x2 (links checked).
LINKS = ("a_sq", 51, "links")
LINKS_CHECKED = 0x2


def guillemets(line):
    """The texts between the bytes 0xAE and 0xAF (code page 850: « and »)."""
    return [part.split("\u00bb")[0] for part in line.split("\u00ab")[1:]]


def stations(prefix):
    """(mark, abscissa) of every station of syst.xtr; mark > 0 inside a member."""
    with open(prefix + "syst.xtr", "rb") as f:
        data = f.read()
    count = struct.unpack_from("<4i", data, 0)[1]
    return [struct.unpack_from("<if", data, 16 + 8 * k) for k in range(count)]


def summary_table(prefix, check):
    """File name and table type number of the check's summary table."""
    for name in sorted(glob.glob(prefix + "A*.RVW")):
        with open(name, encoding="cp850") as f:
            lines = f.read().split("\n")
        if len(lines) < 3 or not lines[2].split() or lines[2].split()[0] != str(check):
            continue
        for k, line in enumerate(lines[:-1]):
            if "Zusammenfassung Nachweis" in line:
                return prefix + guillemets(lines[k + 1])[0], int(line.split()[0])
    sys.exit("check %s has no summary table in %sA*.RVW" % (check, prefix))


def station_rows(table):
    """The station rows of a table and their status words: a line
    " row status" heads each row."""
    rows = []
    status = []
    with open(table, encoding="cp850") as f:
        body = f.read().split("\n")[4:]
    for line in body:
        fields = line.split()
        if len(fields) == 2 and "e" not in line:
            rows.append([])
            status.append(int(fields[1]))
        elif rows:
            rows[-1].extend(float(x) for x in fields)
    if rows:
        # Node rows follow the last station row without a head: cut them off.
        rows[-1] = rows[-1][:len(rows[0])]
    return rows, status


def value(pair, index, how, status):
    """One column over the rows of a station (None: no value)."""
    if how == "links":
        checked = [r[index] for r, word in zip(pair, status) if word & LINKS_CHECKED]
        return max(checked) if checked else None
    if how == "max":
        return max(r[index] for r in pair)
    if how == "min":
        return min(r[index] for r in pair)
    if how.startswith("abs"):
        # "abs-k": the least value stands k columns before the largest.
        least = min(r[index + int(how[3:])] for r in pair)
        largest = max(r[index] for r in pair)
        return largest if abs(largest) >= abs(least) else least
    # "atN": the value in the row where column N is largest.
    governing = int(how[2:])
    return max(pair, key=lambda r: r[governing])[index]


def read_check(prefix, check):
    """(family, column names, [(member, s, values)]) of a check; values is
    None at a station that the check did not design."""
    table, number = summary_table(prefix, check)
    if number not in FAMILIES:
        sys.exit("%s: table type %d is not the summary of a check this reader knows" % (table, number))
    family, widths, columns = FAMILIES[number]
    widths = widths if isinstance(widths, tuple) else (widths,)
    rows, status = station_rows(table)
    if not rows or len(rows[0]) not in widths or any(len(r) != len(rows[0]) for r in rows):
        sys.exit("%s: rows of %s values expected (%s)" % (table, " or ".join(map(str, widths)), family))
    if len(rows[0]) > LINKS[1] and any(word & LINKS_CHECKED for word in status):
        columns = columns + [LINKS]
    result = []
    row = 0
    start = {}
    for mark, s in stations(prefix):
        count = 2 if mark > 0 else 1
        pair = rows[row:row + count]
        # A check with design marks every station it designed in the status
        # word (a type without design leaves it 0 and gives combinations).
        designed = family == "combinations" or any(status[row:row + count])
        row += count
        # syst.xtr counts the abscissa on along a chained group; the member's
        # first station is its start, s = 0.
        member = abs(mark)
        start.setdefault(member, s)
        words = status[row - count:row]
        values = [value(pair, index, how, words) for _, index, how in columns] if designed else None
        result.append((member, s - start[member], values))
    if row != len(rows):
        sys.exit("%s: %d station rows for %d stations of syst.xtr" % (table, len(rows), row))
    return family, [name for name, _, _ in columns], result


def main():
    prefix = sys.argv[1] if len(sys.argv) > 1 else "TANK"
    check = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    family, names, result = read_check(prefix, check)
    print("# check %d: %s" % (check, family))
    print("%7s" % "member" + "%10s" % "s [m]" + "".join("%10s" % n for n in names))
    for member, s, values in result:
        if values is None:
            print("%7d" % member + "%10.3f" % s + "%10s" % "-" * len(names) + "  not designed")
        else:
            print("%7d" % member + "%10.3f" % s + "".join("%10s" % "-" if v is None else "%10.3f" % v
                                                          for v in values))


if __name__ == "__main__":
    main()
