// Line writer of the result-viewer files: fixed-width and free-format records
// into a newly created text file, with every failure remembered.
#include "analysis/rvwfile.h"

#include "analysis/xtrcore.h"
#include "base/numfmt.h"

#include <charconv>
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
    last_count_ = 0;
    lines_ = 0;
    name_ = name;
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
    last_count_ = 0;   // the fields of the last row leave the buffer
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

void RvwFile::value_stop(double v)
{
    // The file is incomplete: it goes before the stop.
    if (f_)
        std::fclose(f_);
    f_ = nullptr;
    used_ = 0;
    std::remove(name_.c_str());
    const int line = lines_ + 1 > 2147483647L ? 2147483647 : int(lines_ + 1);
    Xtr_Value_Stop("Datei " + name_ + ", Zeile " + std::to_string(line), v, 0, line);
}

void RvwFile::fmt(std::string_view format, std::initializer_list<fio::Item> items)
{
    check(items);
    const std::string s = fio::format(format, items);
    for (char c : s)
        lines_ += c == '\n';
    put(s);
}

void RvwFile::reals(std::string_view prefix, const double *v, int n)
{
    const int count = n < 20 ? n : 20;
    for (int k = 0; guard_ && k < count; ++k)
        check(v[k]);
    ++lines_;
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
    // A value with the bits of the one at the same place of the last row
    // (a station end written twice, a node like its neighbour) takes that
    // row's field, still in the buffer: the field depends on the value alone.
    const char *last = buf_.get() + last_fields_;
    const size_t fields = used_ + len;
    for (int k = 0; k < count; ++k) {
        uint64_t bits;
        std::memcpy(&bits, v + k, 8);
        if (k < last_count_ && bits == last_bits_[k]) {
            std::memcpy(line + len, last + 13 * k, 13);
        } else if (!Rvw_E13_5(v[k], line + len)) {
            last_count_ = 0;
            return formatted();
        }
        last_bits_[k] = bits;
        len += 13;
    }
    last_fields_ = fields;
    last_count_ = count;
    line[len++] = '\n';
    used_ += len;
}

namespace {

// An integer right-aligned in w columns (w <= 24), stars when it does not
// fit: the I edit of the formatted write.
char *int_field(long long v, int w, char *p)
{
    char d[24];
    const auto r = std::to_chars(d, d + sizeof d, v);
    const int n = int(r.ptr - d);
    if (n > w) {
        std::memset(p, '*', size_t(w));
    } else {
        std::memset(p, ' ', size_t(w - n));
        std::memcpy(p + (w - n), d, size_t(n));
    }
    return p + w;
}

} // namespace

void RvwFile::fields(std::string_view prefix, std::initializer_list<fio::Item> items)
{
    check(items);
    ++lines_;
    // A value the fast real field does not take, and any item that is not
    // an integer or a real: every field through the formatted write.
    auto formatted = [&]() {
        std::string s(prefix);
        for (const fio::Item &it : items)
            s += it.kind == fio::Item::Int ? fio::format("(i6)", {it}).substr(0, 6)
                                           : fio::format("(e13.5)", {it}).substr(0, 13);
        s += '\n';
        put(s);
    };
    if (prefix.size() > 64 || items.size() > 24)
        return formatted();
    if (!f_) {
        ok_ = false;
        return;
    }
    char *line = room(prefix.size() + 24 * 13 + 1);
    char *p = line;
    std::memcpy(p, prefix.data(), prefix.size());
    p += prefix.size();
    for (const fio::Item &it : items) {
        if (it.kind == fio::Item::Int) {
            p = int_field(it.i, 6, p);
        } else if (it.kind == fio::Item::Real && Rvw_E13_5(it.r, p)) {
            p += 13;
        } else {
            return formatted();
        }
    }
    *p++ = '\n';
    used_ += size_t(p - line);
}

void RvwFile::ints(std::initializer_list<long long> values)
{
    // List-directed: every integer right-aligned in 12 columns, a longer one
    // behind one blank.
    if (!f_) {
        ok_ = false;
        return;
    }
    if (values.size() == 0 || values.size() > 64) {
        std::string s;
        fio::Writer w(&s, "*");
        for (long long v : values)
            w.i(v);
        if (w.done() != 0)
            ok_ = false;
        for (char c : s)
            lines_ += c == '\n';
        put(s);
        return;
    }
    ++lines_;
    char *line = room(values.size() * 24 + 1);
    char *p = line;
    for (long long v : values) {
        char d[24];
        const auto r = std::to_chars(d, d + sizeof d, v);
        const int n = int(r.ptr - d);
        const int fill = n < 12 ? 12 - n : 1;
        std::memset(p, ' ', size_t(fill));
        std::memcpy(p + fill, d, size_t(n));
        p += fill + n;
    }
    *p++ = '\n';
    used_ += size_t(p - line);
}

void RvwFile::text(std::string_view t)
{
    // List-directed: the text behind one blank.
    ++lines_;
    std::string s;
    s.reserve(t.size() + 2);
    s += ' ';
    s += t;
    s += '\n';
    put(s);
}

void RvwFile::line(std::string_view l)
{
    ++lines_;
    if (!f_) {
        ok_ = false;
        return;
    }
    if (l.size() + 1 > kBuffer) {
        std::string s(l);
        s += '\n';
        put(s);
        return;
    }
    char *p = room(l.size() + 1);
    std::memcpy(p, l.data(), l.size());
    p[l.size()] = '\n';
    used_ += l.size() + 1;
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
