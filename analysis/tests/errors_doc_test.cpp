// The table of error and warning numbers in docs/errors.md against the
// numbers the code writes: every number that a source of the run reports
// (error records, warnings, the design protocol, the abort numbers of the
// signal handling) must have its row, and no row may name a number that the
// code no longer writes. The texts of the record layer's messages must stand
// in the document as the program writes them.
#include "analysis/hio.h"
#include "analysis/sighnd.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

// GCC 12 warns inside its own <regex> (a false "may be used uninitialized").
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(NOXA_SOURCE_DIR);

std::vector<std::string> lines_of(const fs::path &p)
{
    std::vector<std::string> out;
    std::ifstream f(p);
    for (std::string l; std::getline(f, l);)
        out.push_back(l);
    return out;
}

// The sources of the run that write error records: every .cpp and .h of the
// folders below, tests excluded.
std::vector<fs::path> run_sources()
{
    std::vector<fs::path> out;
    for (const char *folder : {"analysis", "design", "designrun", "rcdesign", "base", "platform", "editors"})
        for (const auto &e : fs::directory_iterator(kSource / folder)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                out.push_back(e.path());
        }
    return out;
}

struct Use {
    int number;
    std::string where;
};

// Error numbers used in the code: the first figure of an error-record
// writer or of the design protocol, a named constant of an error or
// warning, and an integer that a line sets just before it goes to the error
// handler (int e = 9998; FEHLE(e), int v[2] = {1505, n}; FEHREC_3I7(v, 2)).
std::vector<Use> numbers_in_code()
{
    static const std::regex writer(R"(\b(?:FEHREC_\w+|out_of_range|Write_Nachweis_Error)\s*\(\s*(-?\d{4,5})\b)");
    static const std::regex constant(R"(constexpr\s+int(?:32_t)?\s+\w*(?:Err|Warn|ERROR|WARN|Error)\w*\s*=\s*(\d{4,5})\b)");
    static const std::regex local(R"(\bint(?:32_t)?\s+\w+(?:\[\d*\])?\s*=\s*\{?\s*(-?\d{4,5})\b)");
    static const std::regex handler(R"(\b(?:FEHLE|FEHLAB|FEHREC_\w+)\s*\()");
    std::vector<Use> out;
    for (const fs::path &p : run_sources()) {
        const std::vector<std::string> l = lines_of(p);
        for (size_t i = 0; i < l.size(); ++i) {
            const std::string &s = l[i];
            if (s.find("//") != std::string::npos && s.find("//") < s.find_first_not_of(" \t"))
                continue;
            const std::string at = p.filename().string() + ":" + std::to_string(i + 1);
            std::smatch m;
            if (std::regex_search(s, m, writer) || std::regex_search(s, m, constant)) {
                out.push_back({std::abs(std::stoi(m[1].str())), at});
                continue;
            }
            if (std::regex_search(s, m, local)) {
                bool reported = false;
                for (size_t k = i; k < l.size() && k <= i + 3 && !reported; ++k)
                    reported = std::regex_search(l[k], handler);
                if (reported)
                    out.push_back({std::abs(std::stoi(m[1].str())), at});
            }
        }
    }
    return out;
}

// The abort numbers of the signal handling (written as "#NO" and the number).
std::set<int> signal_numbers()
{
    std::set<int> out;
    for (int sig : {2, 8, 21, 22})
        for (int code = 0; code <= 0x8f; ++code) {
            const int n = Signal_Error_Number(sig, code);
            if (n != 0)
                out.insert(n);
        }
    return out;
}

// First cells of the rows of every table in docs/errors.md whose first column
// is headed "number".
std::set<int> documented_numbers(const std::string &doc)
{
    std::set<int> out;
    std::istringstream in(doc);
    static const std::regex head(R"(^\|\s*number\s*\|)");
    static const std::regex row(R"(^\|\s*(-?\d+)\s*\|)");
    bool in_table = false;
    for (std::string l; std::getline(in, l);) {
        if (l.empty() || l[0] != '|') {
            in_table = false;
            continue;
        }
        if (std::regex_search(l, head)) {
            in_table = true;
            continue;
        }
        std::smatch m;
        if (in_table && std::regex_search(l, m, row))
            out.insert(std::stoi(m[1].str()));
    }
    return out;
}

TEST(ErrorsDoc, EveryNumberTheCodeWritesHasItsRowAndNoRowIsStale)
{
    const std::string doc = frametest::read_file(kSource / "docs" / "errors.md");
    ASSERT_FALSE(doc.empty());
    const std::set<int> rows = documented_numbers(doc);
    const std::vector<Use> uses = numbers_in_code();
    // The scan must see the numbers it is meant to see (a change of the way
    // the code writes its records must not make the test pass vacuously).
    std::set<int> used;
    for (const Use &u : uses)
        used.insert(u.number);
    for (int n : {1503, 1504, 1505, 1508, 1509, 1510, 1511, 1512, 3659, 3660, 5001, 5002, 5104, 9901, 9996, 9998})
        EXPECT_TRUE(used.count(n)) << n << " is no longer found in the sources by the scan";
    for (const Use &u : uses)
        EXPECT_TRUE(rows.count(u.number)) << "docs/errors.md has no row for " << u.number << " (" << u.where << ")";
    const std::set<int> signals = signal_numbers();
    for (int n : signals)
        EXPECT_TRUE(rows.count(n)) << "docs/errors.md has no row for the abort number " << n;
    for (int n : rows)
        EXPECT_TRUE(used.count(n) || signals.count(n)) << "docs/errors.md names " << n << ", which the code does not write";
}

TEST(ErrorsDoc, RecordLayerMessagesStandAsWritten)
{
    const std::string doc = frametest::read_file(kSource / "docs" / "errors.md");
    static const std::regex failure(R"(\bfail\(\s*(\d+)\s*,)");
    std::set<int> types;
    for (const std::string &l : lines_of(kSource / "analysis" / "hio.cpp")) {
        std::smatch m;
        if (std::regex_search(l, m, failure))
            types.insert(std::stoi(m[1].str()));
    }
    EXPECT_TRUE(types.count(3) && types.count(12)) << "the scan of hio.cpp found no failure types";
    for (int t : types) {
        std::string text = HIO_Message(t);
        EXPECT_NE(doc.find("`" + text + "`"), std::string::npos) << "docs/errors.md lacks `" << text << "`";
    }
}

} // namespace
