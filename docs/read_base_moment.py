#!/usr/bin/env python3
"""Reads the base moment of the sample tank from its load-case extract.

Run it in the folder of a finished run:  python3 read_base_moment.py [PREFIX] [LOAD_CASE]
(defaults: TANK and load case 1). It prints the meridional moment m_s at the
first station of the first member, which for examples/tank is the clamped base
of the wall. The layout of last.xtr is described in docs/results.md.
"""
import struct
import sys

prefix = sys.argv[1] if len(sys.argv) > 1 else "TANK"
load_case = int(sys.argv[2]) if len(sys.argv) > 2 else 1

with open(prefix + "last.xtr", "rb") as f:
    data = f.read()

# Header: six little-endian 32-bit integers.
blocks, largest_id, items, values, block_values, block0 = struct.unpack_from("<6i", data, 0)
# Block ids (load-case numbers) follow the header.
ids = struct.unpack_from("<%di" % blocks, data, 24)
if load_case not in ids:
    sys.exit("load case %d is not in %slast.xtr (it holds %s)" % (load_case, prefix, list(ids)))
block = ids.index(load_case)
# One record of `values` 8-byte reals per station; station 0 is the first.
station = 0
record = block0 + 8 * (block * block_values + station * values)
u, w, beta, n_s, n_theta, m_s, m_theta, q_s, p_u, p_w = struct.unpack_from("<10d", data, record)
print("base moment of load case %d: %.2f kNm/m" % (load_case, m_s))
