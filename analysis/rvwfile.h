// Result-viewer files (`ResultViewerFile`): text files in code page 850 headed
// "RESVIEWR 200", read by the package's result viewer. The writers build each
// line with the fixed-width formats of the analysis core ("(2I6,20e13.5)",
// "(a,i5,a)", ...) or in free format (integers right-aligned in 12 columns, a
// text preceded by one blank); this class collects the lines and reports
// whether the file could be written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/fortio.h"
#include "analysis/xtrcore.h"

// A real in the field E13.5 as the formatted writes of the analysis core give
// it ("  0.12345E+01", " -0.40000E+02"), into 13 bytes; false for a value the
// fast path does not cover (not finite, exponent beyond two digits), which
// the caller then formats through fortio.
bool Rvw_E13_5(double v, char *out13);

class RvwFile {
public:
    RvwFile() = default;
    ~RvwFile();
    RvwFile(const RvwFile &) = delete;
    RvwFile &operator=(const RvwFile &) = delete;

    // Creates the file (an old one is replaced); false when it cannot.
    bool open(const std::string &name);
    // One record in a fixed-width format.
    void fmt(std::string_view format, std::initializer_list<fio::Item> items);
    // One free-format record of integers.
    void ints(std::initializer_list<long long> values);
    // One free-format record holding a text item (" 0" gives "  0").
    void text(std::string_view t);
    // One record of a text prefix followed by reals in E13.5 (the form of
    // "(20e13.5)" and "(i5,' 0',20e13.5)"; at most 20 reals).
    void reals(std::string_view prefix, const double *v, int n);
    // One record of integers in I6 and reals in E13.5 in the order of the
    // items, behind a text prefix: the bytes fmt gives with the formats
    // "(2I6,20e13.5)", "(2I6,4e13.5,I6,10e13.5)" or "('1 ',20e13.5)" for
    // such items (at most 24 items, a prefix of at most 64 bytes).
    void fields(std::string_view prefix, std::initializer_list<fio::Item> items);
    // A line as it is.
    void line(std::string_view l);
    // A name between the bytes 0xAE and 0xAF.
    void name(std::string_view n);
    // Writes what is left and closes; false when any line failed.
    bool close();
    bool ok() const { return ok_; }
    // With the guard on, a real that is not finite or beyond single
    // precision stops the run (error 5121 naming the file and its line); the
    // file is removed. The writers of the system's viewer files switch it
    // on, so that no such file ever holds "NaN" under a run reported done.
    void guard(bool on) { guard_ = on; }

private:
    // The stop of the guard over v, a value of the line being built.
    [[noreturn]] void value_stop(double v);
    void check(double v)
    {
        if (guard_ && !Xtr_Value_Fits(v))
            value_stop(v);
    }
    void check(std::initializer_list<fio::Item> items)
    {
        for (const fio::Item &it : items)
            if (it.kind == fio::Item::Real)
                check(it.r);
    }
    bool guard_ = false;
    std::string name_;
    long lines_ = 0;   // lines written or begun (the line being built is lines_ + 1)
    void put(const std::string &s);
    void put(const char *p, size_t n);
    // Room for n more bytes in the buffer (written out when it is full).
    char *room(size_t n);
    void flush();
    // The stream is unbuffered: the lines are collected in buf_ and go out
    // in pieces of kBuffer bytes, one write each.
    static constexpr size_t kBuffer = size_t(1) << 20;
    std::FILE *f_ = nullptr;
    std::unique_ptr<char[]> buf_;
    size_t used_ = 0;
    bool ok_ = false;
    // The values (their bits) of the last row of reals and the place of its
    // fields in the buffer (last_count_ 0: none there).
    int last_count_ = 0;
    uint64_t last_bits_[20];
    size_t last_fields_ = 0;
};
