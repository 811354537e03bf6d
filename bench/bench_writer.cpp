// Benchmark of the document writer against the C library's fprintf and
// against the writer's former form (bench/numfmt_reference.cpp) in the same
// run: the lines the design documents write most (a row of a combination
// table, "%8.2f" / "%9.2f" of ten values; a text line of the section echo
// with "%s" and "%.1f"/"%.2f"; a value row of ten " %.5le"), 20,000 lines
// each, to /dev/null through the same stdio stream.
// Counters: `lean_vs_printf` = lean time / fprintf time, `lean_vs_former` =
// lean time / the former lean writer's time (below 1: faster), `same_bytes`
// = 1 when all three forms gave the same bytes for every line (checked on
// strings, untimed).
// BM_ValueForms times the single conversions of the value rows on 10^6
// values (" %.5e" of the viewer rows, "%9.2f" of the tables through the
// lean printf into memory):
// `exp_vs_former`, `exp_vs_printf`, `fixed_vs_former`, `fixed_vs_printf`.
// BM_ReportLines writes the pieces of a bending report (20,000 reports):
// fprintf per piece, the former lean writer per piece, and the report
// gathered in memory and written once (`lean_vs_printf`, `lean_vs_former`).
// BM_ViewerRows writes a load-collective table of the viewer (every station
// twice) through Write_Viewer_Zeile2, the former row writer and fprintf
// (`rows_vs_former`, `rows_vs_printf`).
// A further benchmark writes the lines into a scratch file with stdio's
// buffer and with the project files' 64 KB buffer: `large_vs_stdio`.
#include "base/numfmt.h"
#include "base/projfile.h"
#include "designrun/viewerfiles.h"

#include "numfmt_reference.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 20000;

struct Line {
    double v[10];
};

std::vector<Line> lines()
{
    std::mt19937_64 rng(81);
    std::uniform_real_distribution<double> u(-2000.0, 2000.0);
    std::vector<Line> out(kLines);
    for (Line &l : out)
        for (double &x : l.v)
            x = u(rng);
    return out;
}

template <typename Print>
void write_all(Print print, FILE *f, const std::vector<Line> &in)
{
    for (const Line &l : in) {
        const double *v = l.v;
        print(f, "%8.2f%8.2f%8.2f%9.2f%9.2f%9.2f%9.2f%9.2f%9.2f%9.2f\n", v[0], v[1], v[2], v[3], v[4], v[5], v[6],
              v[7], v[8], v[9]);
        print(f, " %s%s:  Dicke = %.1f cm,  Winkel = %.2f°,  max = %.1lf %%\n", "- ", "Platte", v[0], v[1], v[2]);
        print(f, " %.5le %.5le %.5le %.5le %.5le %.5le %.5le %.5le %.5le %.5le\n", v[0], v[1] * 1e-7, v[2], v[3] * 1e9,
              v[4], v[5], v[6], v[7], v[8], v[9]);
    }
}

using Into = int (*)(std::string &, const char *, ...);

std::string formatted(Into print, const std::vector<Line> &in)
{
    std::string s;
    write_all([&](FILE *, const char *fmt, auto... a) { print(s, fmt, a...); }, nullptr, in);
    return s;
}

int libc_into(std::string &s, const char *fmt, ...)
{
    char b[512];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(b, sizeof b, fmt, ap);
    va_end(ap);
    s.append(b, size_t(n));
    return n;
}

int lean_into(std::string &s, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int n = Format_Print(s, fmt, ap);
    va_end(ap);
    return n;
}

int former_into(std::string &s, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int n = numfmt_ref::Format_Print(s, fmt, ap);
    va_end(ap);
    return n;
}

enum class Form { printf, lean, former };

double seconds_of(Form form, FILE *f, const std::vector<Line> &in)
{
    const auto t0 = std::chrono::steady_clock::now();
    switch (form) {
    case Form::lean:
        write_all([](FILE *g, const char *fmt, auto... a) { Lean_Fprintf(g, fmt, a...); }, f, in);
        break;
    case Form::former:
        write_all([](FILE *g, const char *fmt, auto... a) { numfmt_ref::Lean_Fprintf(g, fmt, a...); }, f, in);
        break;
    case Form::printf:
        write_all([](FILE *g, const char *fmt, auto... a) { std::fprintf(g, fmt, a...); }, f, in);
        break;
    }
    std::fflush(f);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DocumentLines(benchmark::State &state)
{
    const std::vector<Line> in = lines();
    FILE *f = std::fopen("/dev/null", "w");
    if (!f) {
        state.SkipWithError("no /dev/null");
        return;
    }
    double lean = 0, libc = 0, former = 0;
    for (auto _ : state) {
        libc += seconds_of(Form::printf, f, in);
        former += seconds_of(Form::former, f, in);
        lean += seconds_of(Form::lean, f, in);
    }
    std::fclose(f);
    const double per_line = 1e9 / double(state.iterations()) / (3.0 * kLines);
    state.counters["lean_vs_printf"] = libc > 0 ? lean / libc : 0.0;
    state.counters["lean_vs_former"] = former > 0 ? lean / former : 0.0;
    state.counters["lean_ns_line"] = lean * per_line;
    state.counters["former_ns_line"] = former * per_line;
    state.counters["printf_ns_line"] = libc * per_line;
    const std::string expected = formatted(libc_into, in);
    state.counters["same_bytes"] = formatted(lean_into, in) == expected && formatted(former_into, in) == expected;
}

// ---- Single conversions of the value rows -------------------------------------------------

// Values as the rows hold them: forces, moments and reinforcement of a few
// decades around 1, with zeros and a few very small and large ones.
std::vector<double> row_values(int n)
{
    std::mt19937_64 rng(4711);
    std::uniform_real_distribution<double> mant(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-4, 5);
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double x = mant(rng) * std::pow(10.0, exponent(rng));
        if (i % 17 == 0)
            x = 0.0;
        else if (i % 53 == 0)
            x *= 1e-20;
        if (rng() & 1)
            x = -x;
        v[size_t(i)] = x;
    }
    return v;
}

template <typename F>
double timed(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ValueForms(benchmark::State &state)
{
    const std::vector<double> v = row_values(1000000);
    double exp_new = 0, exp_old = 0, exp_libc = 0, fix_new = 0, fix_old = 0, fix_libc = 0;
    size_t sink = 0;
    for (auto _ : state) {
        exp_libc += timed([&] {
            char b[64];
            for (double x : v)
                sink += size_t(std::snprintf(b, sizeof b, "%.5e", x));
        });
        exp_old += timed([&] {
            char b[40];
            for (double x : v)
                sink += size_t(numfmt_ref::Format_Exponential(x, 5, b));
        });
        exp_new += timed([&] {
            char b[40];
            for (double x : v)
                sink += size_t(Format_Exponential(x, 5, b));
        });
        fix_libc += timed([&] {
            char b[64];
            for (double x : v)
                sink += size_t(std::snprintf(b, sizeof b, "%9.2f", x));
        });
        fix_old += timed([&] {
            std::string s;
            for (double x : v) {
                s.clear();
                former_into(s, "%9.2f", x);
                sink += s.size();
            }
        });
        fix_new += timed([&] {
            Text_Buffer t;
            for (double x : v) {
                t.clear();
                t.print("%9.2f", x);
                sink += t.size();
            }
        });
    }
    benchmark::DoNotOptimize(sink);
    const double per = 1e9 / double(state.iterations()) / double(v.size());
    state.counters["exp_vs_former"] = exp_new / exp_old;
    state.counters["exp_vs_printf"] = exp_new / exp_libc;
    state.counters["exp_ns"] = exp_new * per;
    state.counters["fixed_vs_former"] = fix_new / fix_old;
    state.counters["fixed_vs_printf"] = fix_new / fix_libc;
    state.counters["fixed_ns"] = fix_new * per;
}

// ---- Report lines ------------------------------------------------------------------------

// The lines of one bending report of a point (forces, two cases with
// reinforcement and strains, the summary): pieces of text and "%.2f"
// values, as the report writer puts them.
template <typename Put>
void report(Put put, const double *v)
{
    const char *P = "   ", *S = "Ed", *e = "╔", *pm = "ë";
    put("%s%sn╬\\xx%s╬r = %.2f kN/m,  n╬\\yy%s╬r = %.2f kN/m,  n╬\\xy%s╬r = %.2f kN/m,\n", P,
        "Bemessungsschnittgrößen:  ", S, v[0], S, v[1], S, v[2]);
    put("%s%s(%c╬\\x%s╬r = %.2f kN/m,  %c╬\\y%s╬r  = %.2f kN/m)\n", P, "                          ", 'v', S, v[3], 'v',
        S, v[4]);
    put("%sBiegebemessung für Bewehrungsrichtung ...\n", P);
    for (int c = 0; c < 2; ++c) {
        put("%s%s", P, c ? "2: " : "1: ");
        put("n = %.2f kN/m", v[5 + c]);
        put(",  ");
        put("m = %.2f kNm/m", v[6 + c]);
        put("  %s  %sa╬\\sbo╬r = %.2f cm╬/2╬r/m,  a╬\\sbu╬r = %.2f cm╬/2╬r/m", "■", "", v[7], v[8]);
        put("\n");
        put("%s%sDehnungen: %s╬\\c2u╬r = %.2f%s,  %s╬\\s1u╬r = %.2f%s,  %s╬\\c1u╬r = %.2f%s\n", P, "   ", e,
            v[9] * 1e-3, pm, e, v[1] * 1e-2, pm, e, v[2] * 1e-3, pm);
    }
    put("%s %s  a╬\\sb1o╬r = %.2f cm╬/2╬r/m,  a╬\\sb1u╬r = %.2f cm╬/2╬r/m,  a╬\\sb2o╬r = %.2f cm╬/2╬r/m,  "
        "a╬\\sb2u╬r = %.2f cm╬/2╬r/m\n",
        P, "■", v[3] * 0.01, v[4] * 0.01, v[5] * 0.01, v[6] * 0.01);
}

// A report per line of input: through the C library's fprintf per piece,
// the former lean writer per piece, and gathered in a Text_Buffer and
// written once per report (the report writers' form now).
double report_seconds(Form form, FILE *f, const std::vector<Line> &in)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (const Line &l : in) {
        switch (form) {
        case Form::printf:
            report([f](const char *fmt, auto... a) { std::fprintf(f, fmt, a...); }, l.v);
            break;
        case Form::former:
            report([f](const char *fmt, auto... a) { numfmt_ref::Lean_Fprintf(f, fmt, a...); }, l.v);
            break;
        case Form::lean: {
            Text_Buffer t;
            report([&t](const char *fmt, auto... a) { t.print(fmt, a...); }, l.v);
            t.write(f);
            break;
        }
        }
    }
    std::fflush(f);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ReportLines(benchmark::State &state)
{
    const std::vector<Line> in = lines();
    FILE *f = std::fopen("/dev/null", "w");
    if (!f) {
        state.SkipWithError("no /dev/null");
        return;
    }
    double lean = 0, libc = 0, former = 0;
    for (auto _ : state) {
        libc += report_seconds(Form::printf, f, in);
        former += report_seconds(Form::former, f, in);
        lean += report_seconds(Form::lean, f, in);
    }
    std::fclose(f);
    const double per = 1e9 / double(state.iterations()) / double(kLines);
    state.counters["lean_vs_printf"] = lean / libc;
    state.counters["lean_vs_former"] = lean / former;
    state.counters["lean_ns_report"] = lean * per;
    // Same bytes: the three forms into strings.
    std::string a, b, c;
    for (const Line &l : in) {
        report([&](const char *fmt, auto... x) { libc_into(a, fmt, x...); }, l.v);
        report([&](const char *fmt, auto... x) { former_into(b, fmt, x...); }, l.v);
        Text_Buffer t;
        report([&t](const char *fmt, auto... x) { t.print(fmt, x...); }, l.v);
        c.append(t.data(), t.size());
    }
    state.counters["same_bytes"] = a == b && a == c;
}

// ---- Viewer rows -------------------------------------------------------------------------

// A load-collective table of the viewer: 20,000 stations of 39 values (about
// half of them zero, runs of equal values, the rest of a few decades), every
// station written twice as the inner stations of a member are.
struct ViewerTable {
    std::vector<double> values;   // 39 per station
    std::vector<ViewerColumn> cols;
};

ViewerTable viewer_table()
{
    ViewerTable t;
    std::mt19937_64 rng(39);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (int k = 0; k < 39; ++k)
        t.cols.push_back({0, k});
    t.values.resize(size_t(kLines) * 39);
    for (int i = 0; i < kLines; ++i)
        for (int k = 0; k < 39; ++k) {
            double v = 0.0;
            if (k % 9 == 1 || k % 9 == 2)
                v = 3.93;
            else if (k % 9 >= 5)
                v = std::pow(10.0, u(rng)) * ((rng() & 1) ? 1 : -1);
            t.values[size_t(i) * 39 + size_t(k)] = v;
        }
    return t;
}

// The former row writer: header numbers, then " %.5le" of every value
// through the former exponential form, ten to a line.
void former_viewer_row(FILE *f, int32_t first, int32_t second, const ViewerColumn *cols, int32_t n, const double *a0)
{
    char h[40];
    size_t len = 0;
    h[len++] = ' ';
    len += size_t(numfmt_ref::Format_Integer(first, h + len));
    h[len++] = ' ';
    len += size_t(numfmt_ref::Format_Integer(second, h + len));
    std::fwrite(h, 1, len, f);
    std::fputc('\n', f);
    char b[4096];
    size_t m = 0;
    int on_line = 0;
    bool open = false;
    for (int32_t c = 0; c < n; ++c) {
        b[m++] = ' ';
        m += size_t(numfmt_ref::Format_Exponential(Clean_Viewer_Value(a0[cols[c].index]), 5, b + m));
        open = true;
        if (++on_line == 10) {
            b[m++] = '\n';
            on_line = 0;
            open = false;
        }
    }
    if (open)
        b[m++] = '\n';
    std::fwrite(b, 1, m, f);
}

void printf_viewer_row(FILE *f, int32_t first, int32_t second, const ViewerColumn *cols, int32_t n, const double *a0)
{
    std::fprintf(f, " %d %d\n", first, second);
    int on_line = 0;
    for (int32_t c = 0; c < n; ++c) {
        std::fprintf(f, " %.5le", Clean_Viewer_Value(a0[cols[c].index]));
        if (++on_line == 10) {
            std::fputc('\n', f);
            on_line = 0;
        }
    }
    if (on_line)
        std::fputc('\n', f);
}

template <typename Row>
double viewer_seconds(Row row, FILE *f, const ViewerTable &t)
{
    const auto t0 = std::chrono::steady_clock::now();
    int32_t r = 0;
    for (int i = 0; i < kLines; ++i) {
        const double *a0 = t.values.data() + size_t(i) * 39;
        row(f, ++r, 3, t.cols.data(), 39, a0);
        row(f, ++r, 3, t.cols.data(), 39, a0);
    }
    std::fflush(f);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void lean_viewer_row(FILE *f, int32_t first, int32_t second, const ViewerColumn *cols, int32_t n, const double *a0)
{
    Write_Viewer_Zeile2(f, first, second, cols, n, a0, nullptr);
}

std::string viewer_bytes(void (*row)(FILE *, int32_t, int32_t, const ViewerColumn *, int32_t, const double *),
                         const ViewerTable &t)
{
    FILE *f = std::tmpfile();
    if (!f)
        return {};
    viewer_seconds(row, f, t);
    std::string s(size_t(std::ftell(f)), '\0');
    std::rewind(f);
    const size_t got = std::fread(&s[0], 1, s.size(), f);
    s.resize(got);
    std::fclose(f);
    return s;
}

// `rows_vs_former` / `rows_vs_printf`: the table through Write_Viewer_Zeile2
// against the former row writer and against fprintf per value.
void BM_ViewerRows(benchmark::State &state)
{
    const ViewerTable t = viewer_table();
    FILE *f = std::fopen("/dev/null", "w");
    if (!f) {
        state.SkipWithError("no /dev/null");
        return;
    }
    Reset_Viewer_Files();
    double lean = 0, libc = 0, former = 0;
    for (auto _ : state) {
        libc += viewer_seconds(printf_viewer_row, f, t);
        former += viewer_seconds(former_viewer_row, f, t);
        lean += viewer_seconds(lean_viewer_row, f, t);
    }
    std::fclose(f);
    state.counters["rows_vs_former"] = lean / former;
    state.counters["rows_vs_printf"] = lean / libc;
    state.counters["lean_ns_row"] = lean * 1e9 / double(state.iterations()) / (2.0 * kLines);
    const std::string expected = viewer_bytes(printf_viewer_row, t);
    state.counters["same_bytes"] =
        !expected.empty() && viewer_bytes(former_viewer_row, t) == expected && viewer_bytes(lean_viewer_row, t) == expected;
}

// The same lines into a scratch file (written, so the system calls count):
// through stdio's own buffer and through the 64 KB buffer the project files
// get (Use_Large_Stream_Buffer), alternating in the same run.
// `large_vs_stdio` = time with the large buffer / time with stdio's.
double file_seconds(bool large, const std::vector<Line> &in)
{
    char name[] = "/tmp/bench_writer_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return 0.0;
    FILE *f = fdopen(fd, "w");
    if (!f) {
        std::remove(name);
        return 0.0;
    }
    if (large)
        Use_Large_Stream_Buffer(f);
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < 4; ++r)
        write_all([](FILE *g, const char *fmt, auto... a) { Lean_Fprintf(g, fmt, a...); }, f, in);
    std::fclose(f);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::remove(name);
    return s;
}

void BM_DocumentFile(benchmark::State &state)
{
    const std::vector<Line> in = lines();
    double large = 0, stdio = 0;
    for (auto _ : state) {
        stdio += file_seconds(false, in);
        large += file_seconds(true, in);
    }
    state.counters["large_vs_stdio"] = stdio > 0 ? large / stdio : 0.0;
}

} // namespace

BENCHMARK(BM_DocumentLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ValueForms)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ViewerRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DocumentFile)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
