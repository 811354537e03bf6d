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
