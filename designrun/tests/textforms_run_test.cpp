// Whole runs of the samples with their text files in the forms Windows
// editors save: as "UTF-8 with BOM" (the byte-order mark EF BB BF, then the
// text in UTF-8) and with the DOS end mark Ctrl-Z (0x1A) behind the last
// line, the job file and the files beside it alike (the job's annex and
// partial factors, the package's annex and check-type definitions). Each
// form gives the outputs of the sample byte for byte; a character that code
// page 850 lacks is warned once per file with its line. Also the remark
// behind an action line without its five numbers, and the check number on a
// line of its own, which takes none.
//
// The UTF-8 forms are made here with the C library's converter (iconv, code
// page 850 to UTF-8), not with the program's own.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/sameoutputs.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
namespace fs = std::filesystem;

namespace {

const std::string kMark = "\xEF\xBB\xBF";
const std::string kCtrlZ = "\x1A";

// The text (code page 850) in UTF-8, by the C library.
std::string utf8_of(const std::string& cp850)
{
    iconv_t cd = iconv_open("UTF-8", "CP850");
    if (cd == iconv_t(-1)) return std::string();
    std::string out(cp850.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(cp850.data());
    size_t in_left = cp850.size();
    char* to = out.data();
    size_t to_left = out.size();
    const size_t r = iconv(cd, &in, &in_left, &to, &to_left);
    iconv_close(cd);
    if (r == size_t(-1) || in_left != 0) return std::string();
    out.resize(out.size() - to_left);
    return out;
}

using Form = std::function<std::string(const std::string&)>;
const Form kPlain = [](const std::string& t) { return t; };
const Form kUtf8 = [](const std::string& t) { return kMark + utf8_of(t); };
const Form kEndMark = [](const std::string& t) { return t + kCtrlZ; };
const Form kUtf8EndMark = [](const std::string& t) { return kMark + utf8_of(t) + kCtrlZ; };
// Behind the mark a block no reader knows and a count line: read, either
// would stop or warn the run.
const Form kEndMarkJunk = [](const std::string& t) { return t + kCtrlZ + "KNTO\n 1 2\n#NACHWIESE\n"; };

std::map<std::string, std::string> sample_files(const std::string& name)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(fs::path(NOXA_SOURCE_DIR) / "examples" / name))
        if (e.is_regular_file() && e.path().filename() != "README.md")
            files[e.path().filename().string()] = read_file(e.path());
    return files;
}

bool text_file(const std::string& name)
{
    const size_t dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    return ext == ".EIN" || ext == ".NAD";
}

// The package's annex and check-type definitions in the form, below `dir`
// (the run is given DATA=data, relative to its folder).
void write_package_data(const fs::path& dir, const Form& form)
{
    const fs::path data = fs::path(NOXA_SOURCE_DIR) / "data";
    fs::create_directories(dir / "data" / "NAD");
    for (const char* file : {"NAD/Deutschland.NAD", "nachweis.def"}) {
        const std::string text = read_file(data / file);
        ASSERT_FALSE(text.empty()) << file;
        frametest::write_file(dir / "data" / file, form(text));
    }
}

struct Case {
    const char* sample;
    const char* what;
    Form job;            // the job file
    Form side;           // the job's side files (.NAD, _BOP.EIN)
    bool with_bop;       // a _BOP.EIN beside the job
    bool package_data;   // the package's data as side files too
};

class TextForms : public frametest::ScratchDir {};

TEST_F(TextForms, SamplesSavedAsWindowsEditorsSaveThemGiveTheSampleOutputs)
{
    // _BOP.EIN with the built-in partial factors (gamma_c, gamma_s of the
    // four situations): read, it leaves the results of the sample.
    const std::string bop = "V2\n1.5 1.15\n1.3 1.0\n1.5 1.15\n1.5 1.15\n";
    const Case cases[] = {
        {"tank", "UTF-8 mit Marke", kUtf8, kPlain, false, false},
        {"tank", "Strg+Z hinter der letzten Zeile", kEndMark, kPlain, false, false},
        {"tank", "Strg+Z, dahinter Text", kEndMarkJunk, kPlain, false, false},
        {"tankec", "UTF-8 mit Marke und Strg+Z, Job und Anhang", kUtf8EndMark, kUtf8EndMark, false, false},
        {"tankec", "Strg+Z im Anhang", kPlain, kEndMark, false, false},
        {"tankrc", "UTF-8 mit Marke, _BOP.EIN mit Marke und Strg+Z", kUtf8, kUtf8EndMark, true, false},
        {"tankrules", "UTF-8 mit Marke, Paketdaten mit Marke und Strg+Z", kUtf8, kUtf8EndMark, false, true},
        {"tankde", "Strg+Z, Paketdaten mit Marke", kEndMark, kUtf8, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + ": " + c.what);
        std::map<std::string, std::string> plain = sample_files(c.sample);
        if (c.with_bop) plain["TANK_BOP.EIN"] = bop;
        std::map<std::string, std::string> saved;
        for (const auto& f : plain) {
            const bool job = f.first.size() > 8 && f.first.compare(f.first.size() - 8, 8, "XXNX.EIN") == 0;
            saved[f.first] = job ? c.job(f.second) : text_file(f.first) ? c.side(f.second) : f.second;
            ASSERT_FALSE(saved[f.first].empty()) << f.first;
        }
        std::string prefix = plain["PREFIX"];
        while (!prefix.empty() && (prefix.back() == '\n' || prefix.back() == ' ')) prefix.pop_back();
        const fs::path a = dir / ("a" + std::to_string(n)), b = dir / ("b" + std::to_string(n));
        ++n;
        std::vector<std::pair<std::string, std::string>> env;
        if (c.package_data) {
            write_package_data(a, kPlain);
            write_package_data(b, c.side);
            env.push_back({"DATA", "data"});
        }
        const sameoutputs::Run ra = sameoutputs::run_job(NOXA_EXE, a, prefix, plain, env);
        const sameoutputs::Run rb = sameoutputs::run_job(NOXA_EXE, b, prefix, saved, env);
        ASSERT_EQ(ra.exit_code, 0) << read_file(a / "out.txt");
        EXPECT_EQ(ra.files.at(prefix + ".RTI"), "STAT 1\n");
        EXPECT_EQ(rb.exit_code, 0) << read_file(b / "out.txt");
        EXPECT_EQ(sameoutputs::differing(ra, rb), "");
    }
}

// Count of the lines of the protocol that begin with `head`.
int lines_beginning(const std::string& text, const std::string& head)
{
    int n = 0;
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, head.size(), head) == 0) ++n;
        const size_t end = text.find('\n', at);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return n;
}

// The tank saved as UTF-8 with a euro sign (U+20AC) typed into its title
// (line 2) and a typographic quotation mark (U+201C) into the name of its
// shell (line 13): code page 850 has neither. Both are read as "?", the job
// file is read by several readers, and the warning stands once, naming the
// first: line 2, U+20AC, 2 characters in all.
TEST_F(TextForms, CharacterCodePage850LacksIsWarnedOncePerFileWithItsLine)
{
    std::map<std::string, std::string> files = sample_files("tank");
    std::string job = utf8_of(files["TANKXXNX.EIN"]);
    const size_t title = job.find(" Wasserbeh");
    ASSERT_EQ(job.compare(0, 5, "AUFT\n"), 0);
    ASSERT_EQ(title, 5u);
    job.insert(job.find('\n', title), " \xE2\x82\xAC");
    const size_t wall = job.find("'Beh");
    ASSERT_NE(wall, std::string::npos);
    job.insert(job.find('\'', wall + 1), "\xE2\x80\x9C");
    files["TANKXXNX.EIN"] = kMark + job;
    const sameoutputs::Run r = sameoutputs::run_job(NOXA_EXE, dir / "job", "TANK", files);
    ASSERT_EQ(r.exit_code, 0) << read_file(dir / "job" / "out.txt");
    EXPECT_EQ(r.files.at("TANK.RTI"), "STAT 2\n");
    const std::string erf = r.files.at("TANK.ERF");
    EXPECT_EQ(lines_beginning(erf, "#NO  -1519"), 1) << erf;
    EXPECT_NE(erf.find("#NO  -1519      2\n"), std::string::npos) << erf;
    EXPECT_NE(erf.find("Datei TANKXXNX.EIN (UTF-8 mit Byte-Order-Mark), Zeile 2: das Zeichen U+20AC fehlt der "
                       "Codepage 850 und wird als \"?\" gelesen. Insgesamt werden 2 Zeichen der Datei als \"?\" "
                       "gelesen."),
              std::string::npos)
        << erf;
    // The shell's name is read with the "?" in the quotation mark's place.
    EXPECT_NE(r.files.at("TANKsyst.rvw").find("\xAE" "Beh\x84lterwand?"), std::string::npos);

    // The job's annex beside an unchanged job: the name in its line 3 with a
    // euro sign. The annex is read by the partial factors and by the design
    // of the points; it is warned once, naming the annex file.
    std::map<std::string, std::string> ec = sample_files("tankec");
    std::string nad = utf8_of(ec["TANK_EC2.NAD"]);
    const size_t name = nad.find("EC-Standard");
    ASSERT_NE(name, std::string::npos);
    ASSERT_EQ(std::count(nad.begin(), nad.begin() + long(name), '\n'), 2);
    nad.insert(name + 11, " \xE2\x82\xAC");
    ec["TANK_EC2.NAD"] = kMark + nad;
    const sameoutputs::Run s = sameoutputs::run_job(NOXA_EXE, dir / "ec", "TANK", ec);
    ASSERT_EQ(s.exit_code, 0) << read_file(dir / "ec" / "out.txt");
    EXPECT_EQ(s.files.at("TANK.RTI"), "STAT 2\n");
    const std::string erf2 = s.files.at("TANK.ERF");
    EXPECT_EQ(lines_beginning(erf2, "#NO  -1519"), 1) << erf2;
    EXPECT_NE(erf2.find("#NO  -1519      3\n"), std::string::npos) << erf2;
    EXPECT_NE(erf2.find("Datei TANK_EC2.NAD (UTF-8 mit Byte-Order-Mark), Zeile 3: das Zeichen U+20AC fehlt der "
                        "Codepage 850 und wird als \"?\" gelesen.\n"),
              std::string::npos)
        << erf2;
}

// A remark behind an action line: behind the name in place of the five
// numbers (as a field of its own and joined to its first word), and in a
// job whose rule group reads the kind of its actions. The remark changes
// nothing: the outputs of the sample.
TEST_F(TextForms, RemarkBehindAnActionLineWithoutItsFiveNumbersIsRead)
{
    struct Remark {
        const char* sample;
        const char* line;  // the action line of the sample
        const char* remark;
    } cases[] = {
        {"tankrc", " 1 1 0 0 'Wasserf\x81llung'\n", " / Eigenlast"},
        {"tankrc", " 1 1 0 0 'Wasserf\x81llung'\n", " /Eigenlast"},
        {"tankrules", " 1 0 0 0 'Eigengewicht'\n", " / Eigenlast"},
    };
    int n = 0;
    for (const Remark& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + c.remark);
        const std::map<std::string, std::string> plain = sample_files(c.sample);
        std::map<std::string, std::string> remarked = plain;
        std::string& job = remarked["TANKXXNX.EIN"];
        const size_t at = job.find(c.line);
        ASSERT_NE(at, std::string::npos);
        job.insert(at + std::strlen(c.line) - 1, c.remark);
        const fs::path a = dir / ('a' + std::to_string(n)), b = dir / ('b' + std::to_string(n));
        ++n;
        const sameoutputs::Run ra = sameoutputs::run_job(NOXA_EXE, a, "TANK", plain);
        const sameoutputs::Run rb = sameoutputs::run_job(NOXA_EXE, b, "TANK", remarked);
        ASSERT_EQ(ra.exit_code, 0);
        EXPECT_EQ(rb.exit_code, 0) << read_file(b / "out.txt");
        EXPECT_EQ(sameoutputs::differing(ra, rb), "");
    }
}

// The check number on its own line (line 50 of examples/tankrc) takes no
// remark: the head's items are read across the line end, so the "/" stands
// where the check type is read. Refused, naming that line.
TEST_F(TextForms, CheckNumberOnItsOwnLineTakesNoRemark)
{
    std::map<std::string, std::string> files = sample_files("tankrc");
    std::string& job = files["TANKXXNX.EIN"];
    const size_t at = job.find("#NACHWEISE\n 1\n");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::count(job.begin(), job.begin() + long(at), '\n'), 48);  // the number stands in line 50
    job.insert(at + 13, " / Nachweis eins");
    const sameoutputs::Run r = sameoutputs::run_job(NOXA_EXE, dir / "job", "TANK", files);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.files.at("TANK.RTI").substr(0, 7), "STAT 3\n");
    EXPECT_NE(read_file(dir / "job" / "out.txt")
                  .find("Lesefehler: Nachweis 1: Nachweistyp. Abschnitt #NACHWEISE, Zeile 50: \"/\" ist keine ganze "
                        "Zahl."),
              std::string::npos)
        << read_file(dir / "job" / "out.txt");
}

}  // namespace
