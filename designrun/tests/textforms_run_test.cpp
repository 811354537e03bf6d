// Whole runs of the samples with their text files in the forms Windows
// editors save: as "UTF-8 with BOM" (the byte-order mark EF BB BF, then the
// text in UTF-8) and with the DOS end mark Ctrl-Z (0x1A) behind the last
// line, the job file and the files beside it alike (the job's annex and
// partial factors, the package's annex and check-type definitions). Each
// form gives the outputs of the sample byte for byte; a character that code
// page 850 lacks is warned once per file with its line; text behind a
// Ctrl-Z inside a file is warned with the line of the mark and the lines not
// read. A job without its check section that defines actions is warned.
// Also the remark behind an action line without its five numbers, the check
// number on a line of its own, which takes none, and the remarks that the
// two readers of a section (before the analysis and in the design step)
// take alike.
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

// Text behind a Ctrl-Z inside a file (two files joined, a tool's leftover)
// is not read, and said: warning 1520 names the file, the line of the mark
// and the lines behind it, once per file, the run ends STAT 2. The outputs
// are those of the file cut at the mark, but for the status and the warning.
// tankrc: the detail line changed behind the mark, so that read it would
// change the detail document. tankcomb: the mark in front of the check
// section; the job file cut there has no check section (5011, see below).
// tankec: the job's annex with a section appended behind a mark.
TEST_F(TextForms, TextBehindAnEndMarkIsNotReadAndWarnedWithItsLines)
{
    struct Mark {
        const char* sample;
        const char* file;
        const char* before;  // the mark goes in front of this text ("": behind the last line)
        std::string junk;    // text put behind the mark
        long lines;          // lines not read, counted by hand
    } cases[] = {
        {"tank", "TANKXXNX.EIN", "", "KNTO\n 1 2\n#NACHWIESE\n", 3},
        {"tankrc", "TANKXXNX.EIN", "2DETAILPOINTS", "", 4},
        {"tankcomb", "TANKXXNX.EIN", "#NACHWEISE", "", 13},
        {"tankec", "TANK_EC2.NAD", "", "\r\n#EC2\r\n 1.8\r\n", 2},
    };
    int n = 0;
    for (const Mark& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " " + c.file);
        std::map<std::string, std::string> cut = sample_files(c.sample), marked = cut;
        std::string text = cut[c.file];
        if (std::string(c.sample) == "tankrc") {
            // Switch 1 off: the point's text would lose its section description.
            const std::string on = " 1 0.0 18 1 1 1", off = " 1 0.0 18 0 1 1";
            ASSERT_NE(text.find(on), std::string::npos);
            text.replace(text.find(on), on.size(), off);
        }
        const size_t at = *c.before ? text.find(c.before) : text.size();
        ASSERT_NE(at, std::string::npos);
        cut[c.file] = text.substr(0, at);
        marked[c.file] = text.substr(0, at) + kCtrlZ + c.junk + text.substr(at);
        const long line = long(std::count(text.begin(), text.begin() + long(at), '\n')) + 1;
        const fs::path a = dir / ("cut" + std::to_string(n)), b = dir / ("marked" + std::to_string(n));
        ++n;
        const sameoutputs::Run ra = sameoutputs::run_job(NOXA_EXE, a, "TANK", cut);
        const sameoutputs::Run rb = sameoutputs::run_job(NOXA_EXE, b, "TANK", marked);
        ASSERT_EQ(rb.exit_code, 0) << read_file(b / "out.txt");
        EXPECT_EQ(rb.files.at("TANK.RTI"), "STAT 2\n");
        std::string differ = sameoutputs::differing(ra, rb);
        for (const char* name : {"TANK.ERF", "TANK.RTI"})
            if (differ.find(name) != std::string::npos) differ.erase(differ.find(name), std::strlen(name));
        EXPECT_EQ(differ.find_first_not_of(' '), std::string::npos) << differ;
        const std::string erf = rb.files.at("TANK.ERF");
        char record[64];
        std::snprintf(record, sizeof record, "#NO%7d%7ld%7ld\n", -1520, line, c.lines);
        EXPECT_EQ(lines_beginning(erf, "#NO  -1520"), 1) << erf;
        EXPECT_NE(erf.find(record), std::string::npos) << erf;
        EXPECT_NE(erf.find("Datei " + std::string(c.file) + ", Zeile " + std::to_string(line) +
                           ": ein Strg-Z (0x1A) beendet die Datei; der Text dahinter (" + std::to_string(c.lines) +
                           " Zeilen) wird nicht gelesen.\n"),
                  std::string::npos)
            << erf;
        if (std::string(c.sample) == "tankrc") {
            // Read, the changed line would have changed the detail document.
            std::map<std::string, std::string> read = sample_files(c.sample);
            read[c.file] = text;
            const sameoutputs::Run rc = sameoutputs::run_job(NOXA_EXE, dir / "read", "TANK", read);
            ASSERT_EQ(rc.exit_code, 0);
            EXPECT_NE(rc.files.at("TANKNWLB.DAD"), rb.files.at("TANKNWLB.DAD"));
        }
    }
}

// A job without its check section that defines actions or load cases (the
// file cut, or ended by a Ctrl-Z, in front of "#NACHWEISE"): they act only in
// a check, so the run warns 5011 with what would not be combined (the
// counts of EINWIRK and LOADCASES), STAT 2. With members carrying design
// data the warning names those instead; a job whose check section says "no
// checks" (" 0") is not warned. A title behind AUFT or the text line behind
// PROG-ID that begins with '#' is no key line: it neither hides the missing
// section nor is named as a mistyped key, and a whole job with both stays
// silent.
TEST_F(TextForms, JobWithoutItsCheckSectionIsWarned)
{
    const std::pair<const char*, const char*> none = {"", ""}, title = {"AUFT\n ", "AUFT\n# "},
                                              prog = {"PROG-ID\n 7W-NOXA", "PROG-ID\n#7W-NOXA"};
    struct Case {
        const char* sample;
        std::pair<const char*, const char*> a, b;  // edits of the job before the cut
        const char* said;
    } cases[] = {
        {"tank", none, none,
         "Abschnitt #NACHWEISE fehlt in der Eingabedatei; 1 Einwirkung und 1 Lastfall werden in keinem "
         "Nachweis kombiniert."},
        {"tankcomb", none, none,
         "Abschnitt #NACHWEISE fehlt in der Eingabedatei; 2 Einwirkungen und 2 Lastfälle werden in "
         "keinem Nachweis kombiniert."},
        {"tankcomb", title, none,
         "Abschnitt #NACHWEISE fehlt in der Eingabedatei; 2 Einwirkungen und 2 Lastfälle werden in "
         "keinem Nachweis kombiniert."},
        {"tankrules", none, none,
         "Abschnitt #NACHWEISE fehlt in der Eingabedatei; 3 Einwirkungen und 3 Lastfälle werden in "
         "keinem Nachweis kombiniert."},
        {"tankrules", prog, none,
         "Abschnitt #NACHWEISE fehlt in der Eingabedatei; 3 Einwirkungen und 3 Lastfälle werden in "
         "keinem Nachweis kombiniert."},
        {"tankrc", none, none,
         "Abschnitt #NACHWEISE fehlt in der Eingabedatei; 1 Stab mit Bemessungsdaten wird nicht bemessen."},
        {"tankrc", title, prog,
         "Abschnitt #NACHWEISE fehlt in der Eingabedatei; 1 Stab mit Bemessungsdaten wird nicht bemessen."},
    };
    auto edit = [](std::string& job, const std::pair<const char*, const char*>& e) {
        if (!*e.first) return;
        const size_t at = job.find(e.first);
        ASSERT_NE(at, std::string::npos) << e.first;
        job.replace(at, std::strlen(e.first), e.second);
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " " + c.a.second + " " + c.b.second);
        std::map<std::string, std::string> files = sample_files(c.sample);
        std::string& job = files["TANKXXNX.EIN"];
        edit(job, c.a);
        edit(job, c.b);
        ASSERT_NE(job.find("#NACHWEISE"), std::string::npos);
        job.resize(job.find("#NACHWEISE"));
        const sameoutputs::Run r = sameoutputs::run_job(NOXA_EXE, dir / ("job" + std::to_string(n++)), "TANK", files);
        ASSERT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.files.at("TANK.RTI"), "STAT 2\n");
        const std::string nw = r.files.count("TANKnw.erf") ? r.files.at("TANKnw.erf") : "";
        EXPECT_EQ(nw, std::string("\n#NO -5011  ") + c.said + "\n");
    }
    // The check section with no check: nothing to warn; nor for a whole job
    // whose title and PROG-ID text begin with '#'.
    const sameoutputs::Run r = sameoutputs::run_job(NOXA_EXE, dir / "none", "TANK", sample_files("tank"));
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.files.at("TANK.RTI"), "STAT 1\n");
    for (const char* sample : {"tankcomb", "tankrc"}) {
        SCOPED_TRACE(sample);
        std::map<std::string, std::string> files = sample_files(sample);
        edit(files["TANKXXNX.EIN"], title);
        edit(files["TANKXXNX.EIN"], prog);
        const sameoutputs::Run w = sameoutputs::run_job(NOXA_EXE, dir / (std::string("whole") + sample), "TANK", files);
        ASSERT_EQ(w.exit_code, 0);
        EXPECT_EQ(w.files.at("TANK.RTI"), "STAT 1\n");
        const std::string nw = w.files.count("TANKnw.erf") ? w.files.at("TANKnw.erf") : "";
        EXPECT_EQ(nw.find("#NO"), std::string::npos) << nw;
    }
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

// A section read before the analysis and again by the design step is read
// alike by both. A remark behind "/" on the 0 and the count line of
// 2DETAILPOINTS (tankrc, lines 73 and 74) and behind the first line of a
// rule's text (tankrules, line 58) is read by both: the outputs of the
// sample. A remark glued to the number (" 0/Bemerkung") makes the field no
// number: refused before the analysis (5001) naming the section, the line
// and the field, as every other design section refuses it.
TEST_F(TextForms, BothReadersOfASectionTakeItsRemarksAlike)
{
    struct Edit {
        const char* sample;
        const char* from;
        const char* to;
        const char* refused;  // "": the outputs of the sample
    } cases[] = {
        {"tankrc", "2DETAILPOINTS\n 0\n 1\n", "2DETAILPOINTS\n 0 /Bemerkung\n 1 / Anzahl\n", ""},
        {"tankrules", "4 0 0 1 0 0 0 0 1 1 0\n", "4 0 0 1 0 0 0 0 1 1 0 / Bemerkung\n", ""},
        {"tankrc", "2DETAILPOINTS\n 0\n", "2DETAILPOINTS\n 0/Bemerkung\n",
         "Lesefehler: Abschnitt 2DETAILPOINTS, Zeile 73: erwartet: die 0 am Anfang des Abschnitts (eine ganze Zahl), "
         "gefunden: \"0/Bemerkung\"."},
        {"tankrc", "2DETAILPOINTS\n 0\n 1\n", "2DETAILPOINTS\n 0\n 1/Anzahl\n",
         "Lesefehler: Abschnitt 2DETAILPOINTS, Zeile 74: erwartet: die Anzahl der Detailpunkte (eine ganze Zahl), "
         "gefunden: \"1/Anzahl\"."},
    };
    int n = 0;
    for (const Edit& c : cases) {
        SCOPED_TRACE(c.to);
        const std::map<std::string, std::string> plain = sample_files(c.sample);
        std::map<std::string, std::string> edited = plain;
        std::string& job = edited["TANKXXNX.EIN"];
        ASSERT_NE(job.find(c.from), std::string::npos);
        job.replace(job.find(c.from), std::strlen(c.from), c.to);
        const fs::path b = dir / ("edited" + std::to_string(n++));
        const sameoutputs::Run rb = sameoutputs::run_job(NOXA_EXE, b, "TANK", edited);
        if (*c.refused) {
            EXPECT_EQ(rb.exit_code, 3);
            EXPECT_EQ(rb.files.at("TANK.RTI").substr(0, 7), "STAT 3\n");
            EXPECT_NE(rb.files.at("TANK.ERF").find("#NO 5001"), std::string::npos);
            EXPECT_NE(rb.files.at("TANK.ERF").find(std::string("\n#TX\n") + c.refused + "\n"), std::string::npos)
                << rb.files.at("TANK.ERF");
            EXPECT_EQ(rb.files.count("TANKsyst.rvw"), 0u);  // stopped before the analysis
            continue;
        }
        const sameoutputs::Run ra = sameoutputs::run_job(NOXA_EXE, dir / ("plain" + std::to_string(n)), "TANK", plain);
        ASSERT_EQ(rb.exit_code, 0) << read_file(b / "out.txt");
        EXPECT_EQ(rb.files.at("TANK.RTI"), "STAT 1\n");
        EXPECT_EQ(sameoutputs::differing(ra, rb), "");
    }
}

}  // namespace
