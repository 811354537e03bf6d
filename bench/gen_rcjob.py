#!/usr/bin/env python3
# Generated design job for the whole-run measurements of the design step: SHELLS
# cylinder shells of ELEMS elements, every shell an RC member like examples/tankrc
# (checks 31, 34, 32), every load case its own collective.
# bench_designrun runs both forms of "20 20 80 21" (written by the build).
# Usage: gen_rcjob.py SHELLS ELEMS LOADCASES POINTS_PER_MEMBER [--analysis] > TANKXXNX.EIN
# (prefix TANK). With --analysis the same job without its design part: the
# analysis blocks byte for byte the same, the members without design data, no
# design points and no checks (the reference of the design step's time).
import sys
args = [a for a in sys.argv[1:] if a != "--analysis"]
analysis_only = len(args) < len(sys.argv) - 1
n, el, L, pp = (int(a) for a in args[:4])
o = ["AUFT", " Generierter RC-Zylinder", "ALLG", f" 0 {n} {n+1}", "KOOR"]
for k in range(n + 1): o.append(f" {k+1} {float(k)} 5.0")
o += [" -1", "FEST", " 1 -1 -1 -1", " -1", "SYST"]
for k in range(1, n + 1):
    o += [f" {k} 'Schuss'", f" {k} {k+1} 0.3 0.3 1.0E-5 0 0 0 0", " 0.2 3.0E7", f" 0 {el} 1.0 0 0", " -1"]
absc, knot = ["ABSC"], ["KNOT"]
for lc in range(1, L + 1):
    sh = (lc * 5 - 1) % n + 1
    h = f" {sh} {lc}"
    m = lc % 4
    # The magnitudes grow a little from load case to load case, so that no
    # two load cases are the same (the shell alone repeats every few cases).
    f = 1.0 + lc / 1000.0
    if m == 1: absc.append(h + f" 4 0.0 {10.0 * f:.4f} {float(sh)} 0.0 L")
    elif m == 2: absc.append(h + f" 1 0.0 {-25.0 * f:.4f} 0.0 0.0 L")
    elif m == 3: absc.append(h + f" 1 {-12.0 * f:.4f} 0.0 0.0 0.0 G")
    else: absc.append(h + f" 2 {20.0 * f:.4f} {-10.0 * f:.4f} 0 0 L")
o += absc + [" -1"] + knot + [" -1", "SCHLUSS ", "PROG-ID", " 7W-NOXA Berechnung", " V2.00", "BEAMBEM_PROPS", f" {n}"]
ints = " 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10 2 2 1 1 0 1 3 -1" + " 0" * 51
reals = " 5 5 5 5 0 3.93 3.93 3.93 3.93 0 0 0 0 0 0 0 0 0 0 18 400 0.15 12 12 12 12 0 0.85" + " 0" * 50 + " 0.15" + " 0" * 31
assert len(ints.split()) == 77 and len(reals.split()) == 110
for k in range(1, n + 1):
    if analysis_only: o += [f" {k} 0 0 0  1.0 0.30 0.30  0.0 0.0 0.0 0.0", " 0 0"]
    else: o += [f" {k} 0 0 2  1.0 0.30 0.30  0.0 0.0 0.0 0.0", " 77 110", ints, reals]
o += ["GROUPS", " 0"]
if not analysis_only:
    o += ["NACHWEISPUNKTE", " 0", f" {n*pp}"]
    for k in range(1, n + 1):
        for i in range(pp): o.append(f" {k} {i/(pp-1) if pp>1 else 0.0}")
    o += [" 0", " 0"]
o += ["EINWIRK", " 1", " 1 1 0 0 'Last'", "LOADCASES", f" {L}"]
for lc in range(1, L + 1): o.append(f" {lc} 0 1 0 'Lastfall {lc}'")
o.append("#NACHWEISE")
checks = [] if analysis_only else [(31, "'Biegung und Querkraft'", " 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15", " 1 0 0 0 2 0 0", 1.5),
          (34, "'Spannungen'", " 1.0 1.0", " 1 1 0 2 0 0 0", 1.0),
          (32, "'Rissbreite'", " 1.0 1.0", " 4 0 0 1 2 0 0", 1.0)]
for i, (t, name, r, iv, f) in enumerate(checks):
    o += [f" {i+1}", f" {t} 0 {L} {n} {name} 0", r, iv]
    for lc in range(1, L + 1): o += [f" {lc} 0 1 'K{lc}' 0", f" {lc} {f} 1.0"]
    for k in range(1, n + 1): o.append(f" {k} -1")
o += [" 0"] if analysis_only else [" 0", "2DETAILPOINTS", " 0", " 0"]
sys.stdout.buffer.write(("\n".join(o) + "\n").encode("cp850"))
