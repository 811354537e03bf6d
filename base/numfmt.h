// Decimal digits of reals without the C library's formatted output: the
// significant digits of a value rounded to nearest, and a value in the form
// printf gives it with "%.*e" (same bytes).  Near a rounding tie the exact
// binary value decides, and there (and for inf and NaN) the C library writes.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// The `count` (1..9) significant digits of a > 0 (finite) rounded to nearest
// and its decimal exponent: a ~ digits * 10^(e - count + 1), digits of
// exactly `count` figures.  False near a tie.
bool Significant_Digits(double a, int count, int &e, uint32_t &digits);

// v as printf("%.*e", decimals, v) writes it (decimals 0..8), into out (at
// least 32 bytes, not terminated); answers the number of bytes.
int Format_Exponential(double v, int decimals, char *out);

// v as printf("%lld") writes it, into out (at least 20 bytes, not
// terminated); answers the number of bytes.
int Format_Integer(long long v, char *out);

// v as printf("%.*f", decimals, v) writes it (decimals 0..9), appended to out.
void Format_Fixed(double v, int decimals, std::string &out);

// The bytes vsnprintf(format, ap) gives, appended to out.  The conversions
// d i u c s f e E %, the flag '-', widths (also '*'), precisions and the
// length modifiers h l ll are written here; a format with any other
// conversion or flag goes to vsnprintf whole.  Answers the bytes appended,
// negative on a format vsnprintf refuses.
int Format_Print(std::string &out, const char *format, va_list ap);

// fprintf with Format_Print's bytes and one write to the stream per call;
// answers the bytes written or a negative value on a failed write.
int Lean_Fprintf(FILE *f, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
int Lean_Vfprintf(FILE *f, const char *format, va_list ap);

// Text gathered in memory with Format_Print's bytes (a buffer on the stack,
// moved to the heap when it grows past it) and handed to a stream in one
// write: for writers that build a whole row or block of fields.
class Text_Buffer {
public:
    Text_Buffer() = default;
    Text_Buffer(const Text_Buffer &) = delete;
    Text_Buffer &operator=(const Text_Buffer &) = delete;

    // Format_Print's bytes appended; answers their number, negative (and
    // nothing appended) on a format vsnprintf refuses.
    int print(const char *format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    int vprint(const char *format, va_list ap);
    void text(const char *s, size_t n)
    {
        std::memcpy(room(n), s, n);
        n_ += n;
    }
    void text(const char *s) { text(s, std::strlen(s)); }
    void ch(char c)
    {
        *room(1) = c;
        ++n_;
    }
    // Space for k more bytes at the end; advance() takes the ones written.
    char *room(size_t k)
    {
        if (k > cap_ - n_)
            grow(k);
        return p_ + n_;
    }
    void advance(size_t k) { n_ += k; }

    const char *data() const { return p_; }
    size_t size() const { return n_; }
    void clear() { n_ = 0; }
    void resize(size_t n) { n_ = n; }   // n <= size()
    // One write of the bytes gathered (none for an empty buffer), then
    // empty; answers the bytes written or -1 on a failed write.
    int write(FILE *f);

private:
    void grow(size_t k);
    char local_[2048];
    char *p_ = local_;
    size_t n_ = 0, cap_ = sizeof local_;
    std::unique_ptr<char[]> heap_;
};
