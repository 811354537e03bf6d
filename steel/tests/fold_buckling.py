#!/usr/bin/env python3
"""CalculiX input for linear buckling analyses of folded thin-walled sections.

Writes NAME.inp for `ccx -i NAME`; the load factors of *BUCKLE in NAME.dat
are sigma_cr (kN/cm²) of a uniform compression of 1 kN/cm² (E 21,000
kN/cm², nu 0.3, lengths cm). Not run by the tests: it makes again the
reference values of the steel check's fold tests (stcheck_line_order_test).

A member of length L, the section extruded along x, S8R shell elements
(or S4) of about h cm. End diaphragms: at x = 0 and x = L every node is
held in the section's plane (y, z) but for the lateral strain of the
uniform compression (tied to the axial shortening, so the stress state
has no transverse stress), one node at x = 0 along x; both ends are
loaded by the axial forces of the uniform stress (consistent nodal
forces). A scan over L (one half-wave and more) gives the least local or
distortional mode; the least of a long member may be a member mode (the
cruciform's torsion), which the scan shows falling with L.

The references (least over L; S8R, h 2 cm for the box of 50 cm sides, 1
cm within 0.6 % of it; 1.5 cm for 30 cm sides; 2.5 cm for 100 cm sides;
2 and 3 cm for the cruciforms of 15 + 15 and 30 + 30 cm arms):
  box 50 0.5 PHI, L 20 ... 150: the flat box 7.52 (4 pi² E / (12 (1 -
      nu²)) (t / b)² = 7.59), 19.11 ... 29.74 from 4.5° to 8.6°
  box 30 0.5 PHI, L 12 ... 90;  box 100 0.5 PHI, L 45 ... 100
  cross 15 1.0 PHI, L 30 ... 240;  cross 30 1.0 PHI, L 60 ... 240
  strip 25 0.5 PHI both | across, L 20 ... 100
  lchan 8 8 0.2 C PHI (lipped channels, S8R, h 0.5 cm; lips of C 4.8 at
      90 on a web of 12): the least of L 24, 36, 48 and 64 (a local or
      distortional mode; 96 cm long the 45° lips of C 2.0 ... 3.2 lie
      higher), the table of the test
      LippedChannelsStayOnTheSafeSideOfTheirBucklingAnalyses

Sections (fold phi in degrees):
  box A T PHI        square box of sides A, t T, each side folded outwards
                     by PHI in its middle
  cross B T PHI      cruciform of four arms B + B, t T, each folded by PHI
                     in its middle (all the same way round)
  strip B T PHI E    two plates of B (fold PHI between them), the long edges
                     held: E = both (across the plate and in its plane),
                     across (across only, free in the plane) or fixed
                     (both, the lateral strain of the compression held as
                     well: a transverse stress nu sigma); internal
  ostrip B T PHI E   the same with the edge of the second plate free
                     (outstand); the first plate's edge held as E
  lchan H B T C PHI  channel of web H and flanges B, t T, with lips of C
                     at the flanges' tips folded by PHI towards the web's
                     middle (90: square to the flange, 135: back towards
                     the web); C 0: the plain channel

usage: fold_buckling.py NAME L h {S8R|S4} SECTION ARGS...
   e.g. fold_buckling.py box86 50 1.25 S8R box 50 0.5 8.6
"""
import math
import sys

E, NU = 21000.0, 0.3


def section(kind, args):
    """Nodes (y, z), walls (a, b), thickness, and the edge holds of strips:
    {node: 'both' | 'across' | 'fixed'}."""
    phi = math.radians(float(args[2]))
    t = float(args[2 if kind == "lchan" else 1])
    held = {}
    if kind == "box":
        a = float(args[0])
        h = a / 2.0
        d = h * math.tan(phi / 2.0)
        nodes = [(-h, -h), (0, -h - d), (h, -h), (h + d, 0), (h, h), (0, h + d), (-h, h), (-h - d, 0)]
        walls = [(k, (k + 1) % 8) for k in range(8)]
    elif kind == "cross":
        b = float(args[0])
        nodes = [(0.0, 0.0)]
        walls = []
        for k in range(4):
            a = k * math.pi / 2.0
            at = 0
            for j in range(2):
                if j:
                    a += phi
                y, z = nodes[at]
                nodes.append((y + b * math.cos(a), z + b * math.sin(a)))
                walls.append((at, len(nodes) - 1))
                at = len(nodes) - 1
    elif kind in ("strip", "ostrip"):
        b = float(args[0])
        hold = args[3]
        nodes = [(0.0, 0.0), (b, 0.0), (b + b * math.cos(phi), b * math.sin(phi))]
        walls = [(0, 1), (1, 2)]
        held[0] = hold
        if kind == "strip":
            held[2] = hold
    elif kind == "lchan":
        hw, b, t, c = float(args[0]), float(args[1]), float(args[2]), float(args[3])
        phi = math.radians(float(args[4]))
        h = hw / 2.0
        nodes = [(b, -h), (0.0, -h), (0.0, h), (b, h)]
        walls = [(0, 1), (1, 2), (2, 3)]
        if c > 0.0:
            nodes.append((b + c * math.cos(phi), h - c * math.sin(phi)))
            nodes.append((b + c * math.cos(phi), -h + c * math.sin(phi)))
            walls = [(5, 0)] + walls + [(3, 4)]
    else:
        raise SystemExit("unknown section " + kind)
    return nodes, walls, t, held


def main():
    name, L, h, elem, kind = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4], sys.argv[5]
    nodes, walls, t, held = section(kind, sys.argv[6:])
    quad = elem == "S8R"
    # Points across the section: each wall cut into n elements (2n + 1 points
    # for S8R); the section's nodes shared.
    pts = list(nodes)
    wall_pts = []
    for a, b in walls:
        (ya, za), (yb, zb) = nodes[a], nodes[b]
        n = max(2, int(math.ceil(math.hypot(yb - ya, zb - za) / h)))
        m = 2 * n if quad else n
        ids = [a]
        for i in range(1, m):
            pts.append((ya + (yb - ya) * i / m, za + (zb - za) * i / m))
            ids.append(len(pts) - 1)
        ids.append(b)
        wall_pts.append(ids)
    nl = max(2, int(math.ceil(L / h)))
    ml = 2 * nl if quad else nl
    npt = len(pts)

    def nid(p, j):   # node number of section point p at level j (0 ... ml)
        return j * npt + p + 1

    out = ["*NODE"]
    for j in range(ml + 1):
        x = L * j / ml
        for p, (y, z) in enumerate(pts):
            out.append("%d,%.7f,%.7f,%.7f" % (nid(p, j), x, y, z))
    out.append("*ELEMENT,TYPE=%s,ELSET=EALL" % elem)
    e = 0
    for ids in wall_pts:
        step = 2 if quad else 1
        for i in range(0, len(ids) - 1, step):
            for j in range(0, ml, step):
                e += 1
                if quad:
                    a, m, b = ids[i], ids[i + 1], ids[i + 2]
                    c = [nid(a, j), nid(b, j), nid(b, j + 2), nid(a, j + 2),
                         nid(m, j), nid(b, j + 1), nid(m, j + 2), nid(a, j + 1)]
                else:
                    a, b = ids[i], ids[i + 1]
                    c = [nid(a, j), nid(b, j), nid(b, j + 1), nid(a, j + 1)]
                out.append("%d," % e + ",".join(str(v) for v in c))
    out += ["*MATERIAL,NAME=ST", "*ELASTIC", "%g,%g" % (E, NU),
            "*SHELL SECTION,ELSET=EALL,MATERIAL=ST,OFFSET=0", "%g" % t]
    # Held in the section's plane: the displacement held is that of the
    # uniform compression's lateral (Poisson) strain, v = -nu eps y, w = -nu
    # eps z, eps = u(L) / L of the node held along the axis at x = 0 and its
    # twin at x = L; so the uniform stress state has no transverse stress,
    # and any other displacement there (a buckle) is held.
    ref = nid(0, ml)
    bc, eqs = ["%d,1,1" % nid(0, 0)], []

    def hold(node, y, z, ny, nz):
        """ny v + nz w = -nu (ny y + nz z) u(L) / L"""
        c = NU * (ny * y + nz * z) / L
        terms = [(node, 2, ny), (node, 3, nz)]
        if abs(ny) < 1e-12:
            terms = [terms[1]]
        elif abs(nz) < 1e-12:
            terms = [terms[0]]
        if abs(c) < 1e-12 and len(terms) == 1:
            bc.append("%d,%d,%d" % (node, terms[0][1], terms[0][1]))
            return
        if abs(c) >= 1e-12:
            terms.append((ref, 1, c))
        eqs.append("%d\n" % len(terms) + ",".join("%d,%d,%.12g" % t for t in terms))

    for j in (0, ml):
        for p in range(npt):
            y, z = pts[p]
            hold(nid(p, j), y, z, 1.0, 0.0)
            hold(nid(p, j), y, z, 0.0, 1.0)
    # Long edges of strips along their length: in both directions or
    # across the plate there only.
    for p, how in held.items():
        w = next(w for w in walls if p in w)
        (ya, za), (yb, zb) = nodes[w[0]], nodes[w[1]]
        ln = math.hypot(yb - ya, zb - za)
        ny, nz = -(zb - za) / ln, (yb - ya) / ln
        y, z = pts[p]
        for j in range(1, ml):
            if how == "both":
                hold(nid(p, j), y, z, 1.0, 0.0)
                hold(nid(p, j), y, z, 0.0, 1.0)
            elif how == "fixed":
                bc.append("%d,2,3" % nid(p, j))
            else:
                hold(nid(p, j), y, z, ny, nz)
    out += ["*BOUNDARY"] + bc
    if eqs:
        out.append("*EQUATION")
        out += eqs
    out += ["*STEP", "*BUCKLE", "4", "*CLOAD"]
    # Uniform stress 1 on both ends, consistent nodal forces.
    force = {}
    for ids in wall_pts:
        if quad:
            for i in range(0, len(ids) - 1, 2):
                a, m, b = ids[i], ids[i + 1], ids[i + 2]
                (ya, za), (yb, zb) = pts[a], pts[b]
                f = math.hypot(yb - ya, zb - za) * t
                force[a] = force.get(a, 0.0) + f / 6.0
                force[b] = force.get(b, 0.0) + f / 6.0
                force[m] = force.get(m, 0.0) + 2.0 * f / 3.0
        else:
            for i in range(len(ids) - 1):
                a, b = ids[i], ids[i + 1]
                (ya, za), (yb, zb) = pts[a], pts[b]
                f = math.hypot(yb - ya, zb - za) * t
                force[a] = force.get(a, 0.0) + f / 2.0
                force[b] = force.get(b, 0.0) + f / 2.0
    for p, f in sorted(force.items()):
        out.append("%d,1,%.9f" % (nid(p, 0), f))
        out.append("%d,1,%.9f" % (nid(p, ml), -f))
    out += ["*NODE FILE", "U", "*END STEP"]
    with open(name + ".inp", "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
