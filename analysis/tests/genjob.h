// Generated jobs of any size for the whole-run tests and the benchmark: a
// stack of cylinder shells (radius 5 m, 1 m each, clamped at the base), and
// optionally a branch: an annular plate at the middle node with a spring at
// its outer edge, and a conical roof that closes on the axis. The load cases
// cycle through the kinds of loads the system input knows: liquid pressure,
// line loads in the three directions, self-weight, temperature, node loads
// and a prescribed support displacement.
//
// The text is the job's input file (design sections included: one member per
// shell, one action, every load case named), in plain ASCII.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace genjob {

struct Params {
    int shells = 3;       // shells of the stack
    int elements = 4;     // elements per shell
    int loadcases = 2;
    bool branched = false;
};

inline std::string num(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

inline std::string job(const Params &p)
{
    const int n = p.shells;
    const int mid = n / 2 + 1;                // node number of the plate's inner edge
    const int plate = n + 2, apex = n + 3;    // node numbers of the branch
    const int nshells = n + (p.branched ? 2 : 0);
    const int nnodes = n + 1 + (p.branched ? 2 : 0);
    std::string s = "AUFT\n Generierter Zylinder\nALLG\n 0 " + std::to_string(nshells) + " "
        + std::to_string(nnodes) + "\nKOOR\n";
    for (int k = 0; k <= n; ++k)
        s += ' ' + std::to_string(k + 1) + " " + num(double(k)) + " 5.0\n";
    if (p.branched) {
        s += " " + std::to_string(plate) + " " + num(double(mid - 1)) + " 8.0\n";
        s += " " + std::to_string(apex) + " " + num(double(n) + 2.0) + " 0.0\n";
    }
    s += " -1\nFEST\n 1 -1 -1 -1\n";
    if (p.branched)
        s += " " + std::to_string(plate) + " 0 2000.0 0\n";
    s += " -1\nSYST\n";
    auto shell = [&](int number, int a, int b, double t, double kw, int elements) {
        s += ' ' + std::to_string(number) + " 'Schuss'\n";
        s += ' ' + std::to_string(a) + " " + std::to_string(b) + " " + num(t) + " " + num(t)
            + " 1.0E-5 0 0 " + num(kw) + " " + num(kw) + "\n";
        s += " 0.2 3.0E7\n 0 " + std::to_string(elements) + " 1.0 0 0\n -1\n";
    };
    for (int k = 1; k <= n; ++k)
        shell(k, k, k + 1, 0.3, k == 1 ? 5000.0 : 0.0, p.elements);
    if (p.branched) {
        shell(n + 1, mid, plate, 0.25, 0.0, p.elements);
        shell(n + 2, n + 1, apex, 0.2, 0.0, p.elements);
    }
    // Load cases: kind by lc mod 8 on a shell that moves along the stack.
    std::string absc = "ABSC\n", knot = "KNOT\n", stue = "STUE\n";
    for (int lc = 1; lc <= p.loadcases; ++lc) {
        const int sh = (lc * 5 - 1) % n + 1;
        const std::string head = ' ' + std::to_string(sh) + " " + std::to_string(lc);
        switch (lc % 8) {
        case 1: absc += head + " 4 0.0 10.0 " + num(double(sh)) + " 0.0 L\n"; break;
        case 2: absc += head + " 1 0.0 -25.0 0.0 0.0 L\n"; break;
        case 3: absc += head + " 1 -12.0 0.0 0.0 0.0 G\n"; break;
        case 4: absc += head + " 5 25.0 0 0 0 S\n"; break;
        case 5: absc += head + " 2 20.0 -10.0 0 0 L\n"; break;
        case 6: knot += " " + std::to_string(sh + 1) + " " + std::to_string(lc) + " 3.0 -40.0 1.5 0.0\n"; break;
        case 7: stue += " 1 " + std::to_string(lc) + " 0.001 0 0 0\n"; break;
        default: absc += head + " 11 0.2 -30.0 0.3 -5.0 L\n"; break;
        }
        if (p.branched && lc % 3 == 0)
            absc += " " + std::to_string(n + 1) + " " + std::to_string(lc) + " 1 0.0 -8.0 0.0 0.0 L\n";
    }
    s += absc + " -1\n" + knot + " -1\n" + stue + " -1\n";
    s += "SCHLUSS \nPROG-ID\n x\n V2.00\nBEAMBEM_PROPS\n " + std::to_string(nshells) + "\n";
    // Each member takes its shell's meridian length: 1 m for a shell of the
    // stack, 3 m for the plate (r from 5 to 8 m), sqrt(2^2 + 5^2) for the roof;
    // and its shell's thickness, as SYST gives it.
    for (int k = 1; k <= nshells; ++k) {
        const double length = k <= n ? 1.0 : k == n + 1 ? 3.0 : std::sqrt(4.0 + 25.0);
        const std::string t = num(k <= n ? 0.3 : k == n + 1 ? 0.25 : 0.2);
        s += ' ' + std::to_string(k) + " 0 0 0 " + num(length) + " " + t + " " + t + " 0 0 0 0\n 0 0\n";
    }
    s += "GROUPS\n 0\nEINWIRK\n 1\n 1 1 0 0 'Last'\nLOADCASES\n " + std::to_string(p.loadcases) + "\n";
    for (int lc = 1; lc <= p.loadcases; ++lc)
        s += ' ' + std::to_string(lc) + " 0 1 0 'Lastfall " + std::to_string(lc) + "'\n";
    s += "#NACHWEISE\n 0\n";
    return s;
}

} // namespace genjob
