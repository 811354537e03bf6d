#!/usr/bin/env python3
"""CalculiX input for linear buckling analyses of an I section and a channel whose
web is folded in its middle (S4 shell elements, E 21,000 kN/cm², nu 0.3, lengths
cm). Writes NAME.inp for `ccx -i NAME` (and NAME.json for sorting the modes);
the load factors of *BUCKLE in NAME.dat are sigma_cr (kN/cm²) of a uniform
compression of 1 kN/cm². Not run by the tests: it makes again the references of
the steel check's test FoldedWebsBetweenFlangesStayOnTheSafeSide
(stcheck_line_order_test), taken with --pois, h 1 cm, as the least local or
distortional mode over L 15 ... 200 (longer members turn into member modes).

  python3 fold_buckling_web.py {I|C|P} PHI_DEG L NAME [--h 1] [--nev 6] [--pois]
"""
import math, sys, argparse
# Strip of an I section / channel / single plate whose web is folded in its middle.
# x = member axis; section plane (y, z) = (horizontal, vertical).
# Web (0,-25) -> (d,0) -> (0,25), d = 25 tan(phi/2); flanges through the web ends.
# Ends: simply supported diaphragms (all end nodes held in y, z); unit axial stress
# applied at both ends as nodal forces (self-equilibrated); one node at x=L/2 held in x.
ap = argparse.ArgumentParser()
ap.add_argument('sec')            # I, C or P (flat web plate, edges held out of plane)
ap.add_argument('phi', type=float)  # fold angle in degrees
ap.add_argument('L', type=float)
ap.add_argument('name')
ap.add_argument('--h', type=float, default=1.0)  # element size
ap.add_argument('--fixends', action='store_true')
ap.add_argument('--pois', action='store_true')
ap.add_argument('--nev', type=int, default=6)
a = ap.parse_args()
E = 21000.0; nu = 0.3; tw = 0.5; tf = 1.2; hw = 25.0; bf = 12.0
phi = math.radians(a.phi); d = hw * math.tan(phi / 2)
h = a.h
pts = []; segs = []  # segs: (i, j, t)
def addline(p0, p1, n, i0=None, t=1.0):
    ids = []
    for k in range(n + 1):
        if k == 0 and i0 is not None:
            ids.append(i0); continue
        s = k / n
        pts.append((p0[0] + s * (p1[0] - p0[0]), p0[1] + s * (p1[1] - p0[1])))
        ids.append(len(pts) - 1)
    for k in range(n):
        segs.append((ids[k], ids[k + 1], t))
    return ids
lh = math.hypot(d, hw)
nw = max(2, int(round(lh / h)))
web1 = addline((0, -hw), (d, 0), nw, None, tw)
web2 = addline((d, 0), (0, hw), nw, web1[-1], tw)
bot = web1[0]; top = web2[-1]; fold = web1[-1]
web = web1 + web2[1:]
nf = max(2, int(round(bf / h)))
fl = {}
if a.sec in ('I', 'C'):
    fl['tr'] = addline((0, hw), (bf, hw), nf, top, tf)
    fl['br'] = addline((0, -hw), (bf, -hw), nf, bot, tf)
if a.sec == 'I':
    fl['tl'] = addline((0, hw), (-bf, hw), nf, top, tf)
    fl['bl'] = addline((0, -hw), (-bf, -hw), nf, bot, tf)
L = a.L
nl = max(2, int(round(L / h)));
if nl % 2: nl += 1
np_ = len(pts)
def nid(i, j): return j * np_ + i + 1
out = ["*NODE"]
for j in range(nl + 1):
    x = j * L / nl
    for i, (y, z) in enumerate(pts):
        out.append("%d,%.6f,%.6f,%.6f" % (nid(i, j), x, y, z))
bythick = {}
for (i, k, t) in segs: bythick.setdefault(t, []).append((i, k))
e = 0
for t, ss in bythick.items():
    out.append("*ELEMENT,TYPE=S4,ELSET=E%d" % int(t * 10))
    for j in range(nl):
        for (i, k) in ss:
            e += 1
            out.append("%d,%d,%d,%d,%d" % (e, nid(i, j), nid(i, j + 1), nid(k, j + 1), nid(k, j)))
out += ["*MATERIAL,NAME=ST", "*ELASTIC", "%g,%g" % (E, nu)]
for t in bythick:
    out += ["*SHELL SECTION,ELSET=E%d,MATERIAL=ST" % int(t * 10), "%g" % t]
out.append("*BOUNDARY")
eqs = []
for j in (0, nl):
    if a.fixends:
        for i in range(np_):
            out.append("%d,2,3" % nid(i, j))
        continue
    if a.pois:
        # end sections held in y, z for the buckling modes; the base state gets the free
        # Poisson dilation of a unit compression prescribed there (eps = nu/E about node c)
        eps = nu / E; yc, zc = pts[bot]
        for i in range(np_):
            out.append("%d,2,2,%.10e" % (nid(i, j), eps * (pts[i][0] - yc)))
            out.append("%d,3,3,%.10e" % (nid(i, j), eps * (pts[i][1] - zc)))
        continue
    # diaphragm: section keeps its shape in (y, z) but may dilate uniformly (Poisson):
    # u_y = eps (y - y_c), u_z = eps (z - z_c), c = web bottom node, eps = u_z(top) / (z_top - z_c)
    c = bot; m = top; yc, zc = pts[c]; dz = pts[m][1] - zc
    out.append("%d,2,3" % nid(c, j)); out.append("%d,2,2" % nid(m, j))
    for i in range(np_):
        if i in (c, m): continue
        for dof, co in ((2, pts[i][0] - yc), (3, pts[i][1] - zc)):
            if abs(co) < 1e-12:
                out.append("%d,%d,%d" % (nid(i, j), dof, dof))
            else:
                eqs.append("2\n%d,%d,1.0,%d,3,%.10f" % (nid(i, j), dof, nid(m, j), -co / dz))
if a.sec == 'P':  # flat plate: long edges held out of plane (y)
    for j in range(1, nl):
        for i in (bot, top):
            out.append("%d,2,2" % nid(i, j))
out.append("%d,1,1" % nid(fold, nl // 2))
if eqs: out += ["*EQUATION"] + eqs
# output node sets: mid section, and lines along x
mid = [nid(i, nl // 2) for i in range(np_)]
def nset(n, l):
    out.append("*NSET,NSET=%s" % n)
    for q in range(0, len(l), 10): out.append(",".join(str(v) for v in l[q:q + 10]))
q1 = web[nw // 2]; q3 = web[nw + nw // 2]
lines = [fold, q1, q3, top, bot] + [f[-1] for f in fl.values()]
nset("MID", mid)
nset("LIN", sorted(set(nid(i, j) for i in lines for j in range(nl + 1)) - set(mid)))
out += ["*STEP", "*BUCKLE", "%d" % a.nev, "*CLOAD"]
trib = [0.0] * np_
for (i, k, t) in segs:
    ln = math.hypot(pts[i][0] - pts[k][0], pts[i][1] - pts[k][1])
    trib[i] += 0.5 * ln * t; trib[k] += 0.5 * ln * t
for i in range(np_):
    out.append("%d,1,%.8f" % (nid(i, 0), trib[i]))
    out.append("%d,1,%.8f" % (nid(i, nl), -trib[i]))
out += ["*NODE PRINT,NSET=MID", "U", "*NODE PRINT,NSET=LIN", "U", "*END STEP"]
open(a.name + ".inp", "w").write("\n".join(out) + "\n")
# metadata for the classifier
import json
json.dump({"np": np_, "nl": nl, "L": L, "pts": pts, "fold": fold, "top": top, "bot": bot, "q1": q1, "q3": q3,
           "web": web, "fl": fl, "sec": a.sec, "phi": a.phi}, open(a.name + ".json", "w"))
