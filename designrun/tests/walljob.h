// Pieces of the tank-wall jobs that the whole-run shear tests generate: the
// member's parameter block (77 integers, 110 reals) and the names of the
// design value tables of the run.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace walljob {

// The integers of a member designed for bending, with or without shear,
// after DIN 1045-1 and EN 1992 alike: 1 the design switch; DIN 1045-1: 17
// the concrete, 18, 19 steel 2 (B500), 20 shear; EN 1992: 36 the concrete,
// 37, 38 steel 2, 39 shear.
inline std::vector<int> design_ints(int concrete, bool shear)
{
    std::vector<int> ints(77, 0);
    ints[1] = 1;
    ints[17] = ints[36] = concrete;
    ints[18] = ints[19] = ints[37] = ints[38] = 2;
    ints[20] = ints[39] = shear ? 1 : 0;
    return ints;
}

// The parameter block: the two counts, then the integers and the reals on a
// line each.
inline std::string member_block(const std::vector<int> &ints, const std::vector<double> &reals)
{
    std::ostringstream o;
    o << ' ' << ints.size() << ' ' << reals.size() << "\n";
    for (int v : ints)
        o << ' ' << v;
    o << "\n";
    for (double v : reals)
        o << ' ' << v;
    o << "\n";
    return o.str();
}

// A tank wall (r 5 m, 6 m high, h 30 cm, clamped at the base) under a
// radial ring load of 250 kN/m at its free top, designed by the checks of
// the text `checks` (the section #NACHWEISE behind its count line, up to
// its object lines) on member 1: C30/37, B500, the fatigue check allowed,
// axis distances 6 cm, Delta sigma_Rsk 175 MN/m², the largest
// reinforcement ratio `max_ratio` % (0: the norm's).
inline std::string ring_load_wall_job(const std::string &checks, double max_ratio = 0.0)
{
    std::vector<int> ints = design_ints(10, false);
    ints[22] = 1;
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = 6.0;
    reals[18] = 175.0;
    reals[27] = 0.85;
    reals[45] = max_ratio;
    return "AUFT\n Behaelterwand unter wechselnder Ringlast\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n"
           " 2  6.0  5.0  0.0  0.0\n -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.30 0.30  0.0  "
           "0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 "
           "0.0 0.0\n -1\nKNOT\n 2 1 0.0 -250.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
           "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n" +
           member_block(ints, reals) +
           "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 6.0\n 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Ringlast'\n"
           "LOADCASES\n 1\n 1 0 1 0 'Ringlast'\n#NACHWEISE\n 1\n" +
           checks + " 1 -1\n 0\n";
}

// The check of a fatigue check (type 33, DIN 1045-1) of that wall between
// two collectives, the full ring load and a tenth of it, with the
// reinforcement's fatigue (w1 = 1).
const char *const kFatigueTwoStates = " 33 0 2 1 'Ermuedung' 0\n 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n"
                                      " 1 1 0 0 2 0 0\n 1 0 1 'voll' 0\n 1 1.0 1.0\n 2 0 1 'teilweise' 0\n"
                                      " 1 0.1 1.0\n";

// The line of the first member block of `job` after " 77 110" (k = 0: the
// integers, 1: the reals) with its value at 1-based place `place` replaced;
// false (the job unchanged) when the block or the place is not there.
inline bool set_member_value(std::string &job, int k, int place, const std::string &value)
{
    size_t at = job.find(" 77 110\n");
    if (at == std::string::npos)
        return false;
    at = job.find('\n', at) + 1;
    if (k == 1)
        at = job.find('\n', at) + 1;
    const size_t end = job.find('\n', at);
    if (at == 0 || end == std::string::npos)
        return false;
    std::istringstream in(job.substr(at, end - at));
    std::vector<std::string> v;
    for (std::string t; in >> t;)
        v.push_back(t);
    if (place < 1 || size_t(place) > v.size())
        return false;
    v[size_t(place) - 1] = value;
    std::string line;
    for (const std::string &t : v)
        line += " " + t;
    job.replace(at, end - at, line);
    return true;
}

// The design value table of check and load collective number i (from 0) of
// the run with the prefix: prefix + "N" + three base-36 digits + ".RVW".
inline std::string table_name(const std::string &prefix, int i)
{
    const char *digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s = "000";
    for (int k = 2; k >= 0; --k, i /= 36)
        s[size_t(k)] = digits[i % 36];
    return prefix + "N" + s + ".RVW";
}

} // namespace walljob
