// Benchmark of the text reader that every job file goes through
// (plat_fopen_text, with the 64 KB buffer of Open_Project_Text_File) against
// a plain stream of the same file (fopen, the same buffer): a generated job
// file of 400,000 node lines (about 10 MB), read line by line with fgets,
// as it stands (arg 0), with a Ctrl-Z behind its last line as DOS editors
// end a file (arg 1), and saved as UTF-8 with its byte-order mark (arg 2,
// converted to code page 850 in memory). Counter `text_vs_plain` = time of
// the text reader / time of the plain stream (1.0 = as fast); `MB_per_s`
// of the text reader.
#include "base/projfile.h"
#include "platform/plat_os.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int kNodes = 400000;

// The job file of the form in a fresh folder; answers its path.
std::string make_job(int form)
{
    static std::string dir;
    if (dir.empty()) {
        char tmpl[] = "/tmp/bench-text-XXXXXX";
        if (!mkdtemp(tmpl))
            return {};
        dir = tmpl;
    }
    const std::string path = dir + "/JOB" + std::to_string(form) + "XXNX.EIN";
    if (access(path.c_str(), R_OK) == 0)
        return path;
    std::string text = form == 2 ? "\xEF\xBB\xBF" : "";
    text += "AUFT\n Behaelter mit vielen Knoten\nALLG\n 400000 399999 1\nKOOR\n";
    char line[64];
    for (int k = 1; k <= kNodes; ++k) {
        std::snprintf(line, sizeof line, " %d  %.4f  %.4f  0.0  0.0\n", k, 0.025 * k, 12.5);
        text += line;
    }
    text += " -1\nSCHLUSS\n";
    if (form == 1)
        text += "\x1A";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size())
        return {};
    std::fclose(f);
    return path;
}

// Reads the stream line by line; answers the bytes read.
long read_lines(FILE *f)
{
    Use_Large_Stream_Buffer(f);
    char line[256];
    long bytes = 0;
    while (std::fgets(line, sizeof line, f))
        bytes += long(std::char_traits<char>::length(line));
    std::fclose(f);
    return bytes;
}

void run(benchmark::State &state)
{
    const std::string path = make_job(int(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("job file not written");
        return;
    }
    double tt = 0, tp = 0;
    long bytes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        FILE *f = plat_fopen_text(path.c_str());
        bytes = f ? read_lines(f) : 0;
        const auto t1 = std::chrono::steady_clock::now();
        FILE *g = std::fopen(path.c_str(), "rb");
        const long plain = g ? read_lines(g) : 0;
        const auto t2 = std::chrono::steady_clock::now();
        if (bytes <= 0 || plain <= 0)
            state.SkipWithError("job file not read");
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(plain);
        tt += std::chrono::duration<double>(t1 - t0).count();
        tp += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["text_vs_plain"] = tp > 0 ? tt / tp : 0.0;
    state.counters["MB_per_s"] = tt > 0 ? double(bytes) * double(state.iterations()) / tt / 1e6 : 0.0;
}

} // namespace

BENCHMARK(run)->Name("text_read/form")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
