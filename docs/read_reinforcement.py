#!/usr/bin/env python3
"""Prints the reinforcement of a reinforced-concrete check per station and layer.

Run it in the folder of a finished run:
    python3 read_reinforcement.py [PREFIX] [CHECK]
(defaults: TANK and check 1). The check must be a bending and shear check
(type 31, 41 or 1). For every member station it prints the abscissa s, the
bending reinforcement a_sb and the total reinforcement a_s (base
reinforcement plus increase) of the layers 1o, 2o, 1u, 2u in cm2/m: the
largest value of the check's combinations. The files are described in
docs/results.md: the stations in syst.xtr, the check's index file A###.RVW,
its summary table T###.RVW; read_check.py beside this script reads them and
prints the other check families as well.
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache files in the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from read_check import read_check  # noqa: E402

prefix = sys.argv[1] if len(sys.argv) > 1 else "TANK"
check = int(sys.argv[2]) if len(sys.argv) > 2 else 1
family, names, result = read_check(prefix, check)
if family != "reinforcement":
    sys.exit("check %d is not a bending and shear check (%s)" % (check, family))
bending = [names.index("a_sb" + layer) for layer in ("1o", "2o", "1u", "2u")]
total = [names.index("a_s" + layer) for layer in ("1o", "2o", "1u", "2u")]
print("     s [m]   a_sb1o  a_sb2o  a_sb1u  a_sb2u     a_s1o   a_s2o   a_s1u   a_s2u")
for member, s, values in result:
    print("%10.3f " % s + " ".join("%7.2f" % values[k] for k in bending) + "   "
          + " ".join("%7.2f" % values[k] for k in total))
