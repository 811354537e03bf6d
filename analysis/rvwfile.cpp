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
    char d[5];
    int e = 0;
    uint32_t digits = 0;
    if (Significant_Digits(std::fabs(v), 5, e, digits)) {
        for (int k = 4; k >= 0; --k) {
            d[k] = char('0' + digits % 10u);
            digits /= 10u;
        }
    } else {
        // Rounded from the exact binary value (ties to even).
        char b[32];
        const int n = std::snprintf(b, sizeof b, "%.4E", std::fabs(v));
        if (n < 10 || b[1] != '.')
            return false;
        e = std::atoi(b + 7);
        d[0] = b[0];
        std::memcpy(d + 1, b + 2, 4);
    }
    ++e;
    if (e > 99 || e < -99)
        return false;
    char *p = out + 1;
    if (v < 0.0)
        *p = '-';
    ++p;
    *p++ = '0';
    *p++ = '.';
    std::memcpy(p, d, 5);
    p += 5;
    *p++ = 'E';
    *p++ = e < 0 ? '-' : '+';
    const int a = e < 0 ? -e : e;
    *p++ = char('0' + a / 10);
    *p = char('0' + a % 10);
    return true;
}

RvwFile::~RvwFile()
{
    if (f_) {
        flush();
        std::fclose(f_);
    }
}

bool RvwFile::open(const std::string &name)
{
    if (f_) {
        flush();
        std::fclose(f_);
    }
    used_ = 0;
    f_ = std::fopen(name.c_str(), "wb");
    ok_ = f_ != nullptr;
    // Large blocks: a viewer file of a big job goes out in few writes,
    // collected here rather than in the stream.
    if (f_) {
        if (!buf_)
            buf_.reset(new char[kBuffer]);
        if (std::setvbuf(f_, nullptr, _IONBF, 0) != 0)
            ok_ = false;
    }
    return ok_;
}

void RvwFile::flush()
{
    if (used_ == 0)
        return;
    if (!f_ || std::fwrite(buf_.get(), 1, used_, f_) != used_)
        ok_ = false;
    used_ = 0;
}

char *RvwFile::room(size_t n)
{
    if (used_ + n > kBuffer)
        flush();
    return buf_.get() + used_;
}

void RvwFile::put(const char *p, size_t n)
{
    if (!f_ || n == 0) {
        ok_ = false;
        return;
    }
    if (n > kBuffer) {
        flush();
        if (std::fwrite(p, 1, n, f_) != n)
            ok_ = false;
        return;
    }
    std::memcpy(room(n), p, n);
    used_ += n;
}

void RvwFile::put(const std::string &s) { put(s.data(), s.size()); }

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
    // The line is built in place in the buffer.
    if (prefix.size() > 64)
        return formatted();
    if (!f_) {
        ok_ = false;
        return;
    }
    char *line = room(prefix.size() + 20 * 13 + 1);
    size_t len = prefix.size();
    std::memcpy(line, prefix.data(), len);
    for (int k = 0; k < count; ++k) {
        if (!Rvw_E13_5(v[k], line + len))
            return formatted();
        len += 13;
    }
    line[len++] = '\n';
    used_ += len;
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
    flush();
    if (std::fclose(f_) != 0)
        ok_ = false;
    f_ = nullptr;
    return ok_;
}
