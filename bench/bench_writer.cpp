// Benchmark of the document writer against the C library's fprintf in the
// same run: the lines the design documents write most (a row of a
// combination table, "%8.2f" / "%9.2f" of ten values; a text line of the
// section echo with "%s" and "%.1f"/"%.2f"; a value row of ten " %.5le"),
// 20,000 lines each, to /dev/null through the same stdio stream.
// Counters: `lean_vs_printf` = lean time / fprintf time (below 1: faster),
// `same_bytes` = 1 when both forms gave the same bytes for every line
// (checked on strings, untimed). A second benchmark writes the lines into a
// scratch file with stdio's buffer and with the project files' 64 KB buffer:
// `large_vs_stdio`.
#include "base/numfmt.h"
#include "base/projfile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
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

std::string formatted(int (*print)(std::string &, const char *, ...), const std::vector<Line> &in)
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

double seconds_of(bool lean, FILE *f, const std::vector<Line> &in)
{
    const auto t0 = std::chrono::steady_clock::now();
    if (lean)
        write_all([](FILE *g, const char *fmt, auto... a) { Lean_Fprintf(g, fmt, a...); }, f, in);
    else
        write_all([](FILE *g, const char *fmt, auto... a) { std::fprintf(g, fmt, a...); }, f, in);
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
    double lean = 0, libc = 0;
    for (auto _ : state) {
        libc += seconds_of(false, f, in);
        lean += seconds_of(true, f, in);
    }
    std::fclose(f);
    state.counters["lean_vs_printf"] = libc > 0 ? lean / libc : 0.0;
    state.counters["lean_ns_line"] = lean / double(state.iterations()) / (3.0 * kLines) * 1e9;
    state.counters["printf_ns_line"] = libc / double(state.iterations()) / (3.0 * kLines) * 1e9;
    state.counters["same_bytes"] = formatted(lean_into, in) == formatted(libc_into, in) ? 1.0 : 0.0;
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
BENCHMARK(BM_DocumentFile)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
