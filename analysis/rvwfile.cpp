// Line writer of the result-viewer files: fixed-width and free-format records
// into a newly created text file, with every failure remembered.
#include "analysis/rvwfile.h"

#include "base/numfmt.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>


bool Rvw_E13_5(double v, char *out)
{
    if (!std::isfinite(v))
        return false;
    std::memset(out, ' ', 13);
    if (v == 0.0) {
        std::memcpy(out + 2, "0.00000E+00", 11);
        return true;
    }
    // Five significant digits d.dddd * 10^e; the field shows 0.ddddd * 10^(e + 1).
    // The digits go straight to their place in the field (out[4..8]).
    int e = 0;
    uint32_t digits = 0;
    if (Significant_Digits(std::fabs(v), 5, e, digits)) {
        for (int k = 8; k >= 4; --k) {
            out[k] = char('0' + digits % 10u);
            digits /= 10u;
        }
    } else {
        // Rounded from the exact binary value (ties to even).
        char b[32];
        const int n = std::snprintf(b, sizeof b, "%.4E", std::fabs(v));
        if (n < 10 || b[1] != '.')
            return false;
        e = std::atoi(b + 7);
        out[4] = b[0];
        std::memcpy(out + 5, b + 2, 4);
    }
    ++e;
    if (e > 99 || e < -99)
        return false;
    if (v < 0.0)
        out[1] = '-';
    out[2] = '0';
    out[3] = '.';
    char *p = out + 9;
    *p++ = 'E';
    *p++ = e < 0 ? '-' : '+';
    const int a = e < 0 ? -e : e;
    *p++ = char('0' + a / 10);
    *p = char('0' + a % 10);
    return true;
}

RvwFile::~RvwFile()
{
    if (f_)
        std::fclose(f_);
}

bool RvwFile::open(const std::string &name)
{
    if (f_)
        std::fclose(f_);
    f_ = std::fopen(name.c_str(), "wb");
    ok_ = f_ != nullptr;
    // Large blocks: a viewer file of a big job goes out in few writes.
    constexpr size_t kBuffer = size_t(1) << 20;
    if (f_) {
        if (!buf_)
            buf_.reset(new char[kBuffer]);
        if (std::setvbuf(f_, buf_.get(), _IOFBF, kBuffer) != 0)
            ok_ = false;
    }
    return ok_;
}

void RvwFile::put(const std::string &s)
{
    if (!f_) {
        ok_ = false;
        return;
    }
    if (s.empty() || std::fwrite(s.data(), 1, s.size(), f_) != s.size())
        ok_ = false;
}

void RvwFile::fmt(std::string_view format, std::initializer_list<fio::Item> items)
{
    put(fio::format(format, items));
}

void RvwFile::reals(std::string_view prefix, const double *v, int n)
{
    const int count = n < 20 ? n : 20;
    // Through the formatted write: a value the fast field does not take.
    auto formatted = [&]() {
        std::string s(prefix);
        for (int j = 0; j < count; ++j)
            s += fio::format("(e13.5)", {v[j]}).substr(0, 13);
        s += '\n';
        put(s);
    };
    // The line is built in place and written in one piece.
    char line[64 + 20 * 13 + 1];
    if (prefix.size() > 64)
        return formatted();
    size_t len = prefix.size();
    std::memcpy(line, prefix.data(), len);
    for (int k = 0; k < count; ++k) {
        if (!Rvw_E13_5(v[k], line + len))
            return formatted();
        len += 13;
    }
    line[len++] = '\n';
    if (!f_ || std::fwrite(line, 1, len, f_) != len)
        ok_ = false;
}

void RvwFile::ints(std::initializer_list<long long> values)
{
    std::string s;
    fio::Writer w(&s, "*");
    for (long long v : values)
        w.i(v);
    if (w.done() != 0)
        ok_ = false;
    put(s);
}

void RvwFile::text(std::string_view t) { put(fio::format("*", {t})); }

void RvwFile::line(std::string_view l)
{
    std::string s(l);
    s += '\n';
    put(s);
}

void RvwFile::name(std::string_view n)
{
    std::string s;
    s += '\xAE';
    s += n;
    s += '\xAF';
    line(s);
}

bool RvwFile::close()
{
    if (!f_)
        return false;
    if (std::fclose(f_) != 0)
        ok_ = false;
    f_ = nullptr;
    return ok_;
}
