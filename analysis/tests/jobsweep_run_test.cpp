// End to end: every sample job of examples/ is read as it is written, also
// when it is written otherwise.
// - A line without a value (a blank line, a remark alone, commas alone)
//   before any line of a job (the analysis blocks and the design sections)
//   adds nothing: the run gives the intact job's files, or it is refused
//   naming the line (where a block counts its lines and the inserted line
//   stands in the place of one).
// - A data line of an analysis block cut behind any of its fields: a value
//   left out keeps its value from the line before in the same block (in
//   "SYST" from the same line of the shell before; "KOOR" advances z and r by
//   the dz and dr of the line before). Where a line before gives every field
//   cut away (or the field has a value of its own at first, or the line does
//   not use it), the run gives the files of the job with those values written
//   out; otherwise it is refused naming the line.
// The reference of the rule is written here from the job-file description,
// field by field; the runs go in child processes, a few at a time.
#include "frame_testutil.h"
#include "tankjob.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

namespace fs = std::filesystem;

namespace {

struct Sample {
    std::string name, prefix;
    std::vector<std::string> lines; // the job file, line by line
};

std::vector<std::string> split_lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &l : lines)
        text += l + "\n";
    return text;
}

std::vector<Sample> samples()
{
    std::vector<Sample> out;
    for (const auto &entry : fs::directory_iterator(fs::path(NOXA_SOURCE_DIR) / "examples")) {
        if (!fs::exists(entry.path() / "PREFIX"))
            continue;
        Sample s;
        s.name = entry.path().filename().string();
        s.prefix = frametest::read_file(entry.path() / "PREFIX").substr(0, 4);
        s.lines = split_lines(frametest::read_file(entry.path() / (s.prefix + "XXNX.EIN")));
        out.push_back(s);
    }
    std::sort(out.begin(), out.end(), [](const Sample &a, const Sample &b) { return a.name < b.name; });
    return out;
}

// What a run leaves: its exit code, its status and every file it wrote.
struct Outcome {
    int exit_code = -1;
    std::string status, protocol;          // PREFIX.RTI, the messages (ERF, nw.erf, standard output)
    std::map<std::string, std::string> files; // the result files (not the messages)
};

bool message_file(const std::string &name, const std::string &prefix)
{
    return name == "out.txt" || name == prefix + ".ERF" || name == prefix + "nw.erf";
}

// Runs every job text of `texts` as the job of `sample` in a folder of its
// own under `root`, four at a time.
std::vector<Outcome> run_all(const Sample &sample, const std::vector<std::string> &texts, const fs::path &root)
{
    const fs::path src = fs::path(NOXA_SOURCE_DIR) / "examples" / sample.name;
    std::set<std::string> inputs;
    for (const auto &e : fs::directory_iterator(src))
        inputs.insert(e.path().filename().string());
    std::vector<Outcome> out(texts.size());
    std::vector<std::pair<pid_t, size_t>> running;
    auto finish = [&](size_t k, int status) {
        const fs::path dir = root / std::to_string(k);
        Outcome &o = out[k];
        o.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.status = frametest::read_file(dir / (sample.prefix + ".RTI"));
        for (const auto &e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (inputs.count(name))
                continue;
            if (message_file(name, sample.prefix))
                o.protocol += frametest::read_file(e.path());
            else
                o.files[name] = frametest::read_file(e.path());
        }
        fs::remove_all(dir);
    };
    auto wait_one = [&]() {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        for (size_t j = 0; j < running.size(); ++j)
            if (running[j].first == pid) {
                finish(running[j].second, status);
                running.erase(running.begin() + (long)j);
                return;
            }
    };
    for (size_t k = 0; k < texts.size(); ++k) {
        const fs::path dir = root / std::to_string(k);
        fs::create_directories(dir);
        fs::copy(src, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        frametest::write_file(dir / (sample.prefix + "XXNX.EIN"), texts[k]);
        if (running.size() >= 4)
            wait_one();
        // posix_spawn: a fork of the test process, with its sanitizer's
        // shadow memory, would cost more than the run itself.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, (dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> env_text;
        for (char **e = environ; *e; ++e)
            if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0)
                env_text.emplace_back(*e);
        env_text.emplace_back("ASAN_OPTIONS=detect_leaks=0");
        std::vector<char *> env;
        for (std::string &e : env_text)
            env.push_back(e.data());
        env.push_back(nullptr);
        std::string exe = NOXA_EXE, prefix = sample.prefix;
        char *argv[] = {exe.data(), prefix.data(), nullptr};
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, NOXA_EXE, &actions, nullptr, argv, env.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "posix_spawn " << NOXA_EXE;
            continue;
        }
        running.emplace_back(pid, k);
    }
    while (!running.empty())
        wait_one();
    return out;
}

// True when the messages of the run name line `line` of the job file.
bool names_line(const Outcome &o, long line)
{
    for (const char *form : {"Zeile %ld:", "Zeile %ld ", "Zeile %ld.", "Zeile %ld,", "Zeile %ld)"}) {
        char text[40];
        std::snprintf(text, sizeof text, form, line);
        if (o.protocol.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// The analysis part of a job (its lines before "SCHLUSS") without the title
// behind "AUFT", which no result depends on; and the number of its lines.
std::string analysis_part(const std::vector<std::string> &lines, size_t &count)
{
    std::string text;
    for (count = 0; count < lines.size() && lines[count].compare(0, 7, "SCHLUSS") != 0; ++count)
        if (!(count > 0 && lines[count - 1].compare(0, 4, "AUFT") == 0))
            text += lines[count] + "\n";
    return text;
}

bool refused(const Outcome &o) { return o.exit_code != 0 && o.status.find("STAT 3") != std::string::npos; }

class JobSweep : public frametest::ScratchDir {};

// The line `forms[k % forms.size()]` before each line k of each sample: the
// run gives the intact job's files, or it is refused naming the line (or
// one of the two behind it, where a block counts the line whatever it holds:
// the title behind AUFT, the text behind PROG-ID, the two lines of check
// data behind a check head, which move the lines behind them by one).
void sweep_lines_without_value(const fs::path &root, const std::vector<std::string> &forms)
{
    // The job with a line of `forms` before each of the lines `at`.
    auto with_lines = [&](const Sample &s, const std::vector<size_t> &at) {
        std::vector<std::string> lines;
        for (size_t k = 0; k < s.lines.size(); ++k) {
            if (std::find(at.begin(), at.end(), k) != at.end())
                lines.push_back(forms[k % forms.size()]);
            lines.push_back(s.lines[k]);
        }
        return joined(lines);
    };
    // Samples that share their analysis part read it alike: its lines are
    // swept in the first of them.
    std::set<std::string> swept;
    for (const Sample &s : samples()) {
        size_t analysis = 0;
        const bool seen = !swept.insert(analysis_part(s.lines, analysis)).second;
        // First the inserted lines before each of a run of five lines at
        // once: a job that gives the intact job's files passes them all;
        // the lines of any other run get a job each.
        std::vector<std::vector<size_t>> runs_of_lines;
        for (size_t k = seen ? analysis + 1 : 0; k < s.lines.size(); k += 5) {
            runs_of_lines.emplace_back();
            for (size_t j = k; j < std::min(k + 5, s.lines.size()); ++j)
                runs_of_lines.back().push_back(j);
        }
        std::vector<std::string> texts = {joined(s.lines)};
        for (const std::vector<size_t> &at : runs_of_lines)
            texts.push_back(with_lines(s, at));
        const std::vector<Outcome> grouped = run_all(s, texts, root / s.name);
        const Outcome &intact = grouped[0];
        ASSERT_EQ(intact.exit_code, 0) << s.name << intact.protocol;
        ASSERT_FALSE(intact.files.empty()) << s.name;
        std::vector<size_t> single;
        for (size_t g = 0; g < runs_of_lines.size(); ++g)
            if (!(grouped[g + 1].files == intact.files && grouped[g + 1].status == intact.status))
                single.insert(single.end(), runs_of_lines[g].begin(), runs_of_lines[g].end());
        texts.clear();
        for (size_t k : single)
            texts.push_back(with_lines(s, {k}));
        const std::vector<Outcome> runs = run_all(s, texts, root / s.name);
        for (size_t j = 0; j < single.size(); ++j) {
            const size_t k = single[j];
            const Outcome &o = runs[j];
            const long put = (long)k + 1; // the inserted line's number; the line it stands before is put + 1
            const std::string what = "\"" + forms[k % forms.size()] + "\" before line " + std::to_string(put) +
                                     " \"" + s.lines[k] + "\"";
            if (refused(o)) {
                EXPECT_TRUE(names_line(o, put) || names_line(o, put + 1) || names_line(o, put + 2))
                    << s.name << ": " << what << " refused without naming it:\n" << o.protocol;
                continue;
            }
            EXPECT_EQ(o.status, intact.status) << s.name << ": " << what << "\n" << o.protocol;
            EXPECT_TRUE(o.files == intact.files) << s.name << ": " << what << " changes the results";
        }
    }
}

// A blank line (empty, or of blanks) before each line of each sample.
TEST_F(JobSweep, ABlankLineAnywhereAddsNothing) { sweep_lines_without_value(dir, {"", "   "}); }

// A line that holds a remark alone, or commas or counts of left-out values
// ("3*") alone, before each line of each sample: no line, as a blank one
// (read as a line that leaves out every value it would repeat the line
// before: a load case applied twice). The remarks hold what a remark may: a
// decimal comma, a quote, a name in apostrophes, a number.
TEST_F(JobSweep, ARemarkAloneAnywhereAddsNothing)
{
    sweep_lines_without_value(dir, {" /", " / Ende", "/ Schnee folgt", " ,", "\t, / Wasser bis 6,0 m",
                                    " / 'Wand' 1 2 3", " ,, / \" -1", " 3*"});
}

// Value `column` (1 to 10: u in mm, w*, beta, n_s, n_theta, m_s, m_theta,
// q_s, ...) of station 1 (the base of the wall) in the load-case table
// `table` of a run; NaN when the table has no such row.
double base_value(const Outcome &o, const std::string &table, int column)
{
    const auto f = o.files.find(table);
    if (f == o.files.end())
        return std::nan("");
    std::istringstream in(f->second);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> v;
        for (std::string x; fields >> x;)
            v.push_back(x);
        if (v.size() == 12 && v[0] == "1")
            return std::stod(v[(size_t)column + 1]);
    }
    return std::nan("");
}

// Meridional moment at the clamped base of a long cylinder wall under a
// liquid of unit weight g standing h high (h short of the top by several
// 1/beta): the wall a beam on an elastic foundation k = E t / r^2 with
// bending stiffness D, the load g (h - x) below the level and 0 above. The
// membrane deflection p / k has a kink at the level; its correction is the
// influence of that kink on the infinite beam, and the clamp adds the
// decaying solution that brings deflection and slope at the base to 0.
double clamped_base_moment(double e, double nu, double t, double r, double g, double h)
{
    const double d = e * t * t * t / (12.0 * (1.0 - nu * nu)), k = e * t / (r * r);
    const double beta = std::pow(k / (4.0 * d), 0.25), u = beta * h, decay = std::exp(-u);
    const double w0 = g * h / k + g * decay * (std::cos(u) - std::sin(u)) / (4.0 * beta * k);
    const double slope0 = -g / k + g * decay * std::cos(u) / (2.0 * k);
    const double c1 = -w0, c2 = c1 - slope0 / beta;
    const double curvature0 = -2.0 * beta * beta * c2 + g * beta * decay * (std::cos(u) + std::sin(u)) / (2.0 * k);
    return d * curvature0; // positive: the inner face (the w* side) stretched
}

// Lines without a value in the lists of a job: each job gives the files
// of the job without that line (no load case applied twice, no ring load or
// support displacement doubled), and the value the line used to double is
// the hand value. A decimal comma in a remark is no value and says nothing.
TEST_F(JobSweep, ALineWithoutAValueAppliesNoLoadTwice)
{
    const std::string check = tankjob::example("tankcheck"), comb = tankjob::example("tankcomb");
    // tankcheck with a ring load at the top (load case 1) and a settlement of
    // the base (load case 2).
    const std::string knot_stue = tankjob::with_replaced(
        check, " -1\nSCHLUSS", " -1\nKNOT\n 2 1 -20.0 0.0 0.0 0.0\n -1\nSTUE\n 1 2 -0.01 0.0 0.0 0.0\n -1\nSCHLUSS");
    // Water 3 m and 6 m high in the wall of r 5 m, t 0.30 m, E 3.0e7, nu 0.2.
    const double wall_moment = clamped_base_moment(3.0e7, 0.2, 0.30, 5.0, 10.0, 3.0); // 8.933 kNm/m
    const double full_moment = clamped_base_moment(3.0e7, 0.2, 0.30, 5.0, 10.0, 6.0);
    struct Case {
        const char *name, *sample;
        std::string intact, from, to; // the job, and the line without a value put in
        const char *table;           // a table of the run, its value at the base
        int column;
        double hand, tolerance;
    } cases[] = {
        {"remark before the end line of ABSC: load case 2 once", "tankcheck", check, " 1 2 4  0.0 10.0 3.0 0.0 L\n",
         " 1 2 4  0.0 10.0 3.0 0.0 L\n / Bemerkung\n", "TANKL002.rvw", 6, wall_moment, 0.02},
        {"remark between the load lines of ABSC: load case 1 once", "tankcheck", check, " 1 1 4  0.0 10.0 6.0 0.0 L\n",
         " 1 1 4  0.0 10.0 6.0 0.0 L\n /\n", "TANKL001.rvw", 6, full_moment, 0.03},
        {"remark behind the self-weight: n_s = -25 * 0.30 * 6", "tankcomb", comb, " 1 1 5  -25.0 0.0 0.0 0.0 L\n",
         " 1 1 5  -25.0 0.0 0.0 0.0 L\n / Wasser\n", "TANKL001.rvw", 4, -45.0, 5e-4},
        {"commas alone behind the self-weight", "tankcomb", comb, " 1 1 5  -25.0 0.0 0.0 0.0 L\n",
         " 1 1 5  -25.0 0.0 0.0 0.0 L\n ,\n", "TANKL001.rvw", 4, -45.0, 5e-4},
        {"remark behind the ring load of KNOT: n_s = -20", "tankcheck", knot_stue, " 2 1 -20.0 0.0 0.0 0.0\n",
         " 2 1 -20.0 0.0 0.0 0.0\n / Schnee folgt\n", "TANKL001.rvw", 4, -20.0, 5e-4},
        {"remark behind the displacement of STUE: u = -10 mm once", "tankcheck", knot_stue,
         " 1 2 -0.01 0.0 0.0 0.0\n", " 1 2 -0.01 0.0 0.0 0.0\n / Ende\n", "TANKL002.rvw", 1, -10.0, 5e-4},
        {"decimal comma in a remark: no 1510", "tank", tankjob::tank(), " 1 1 4  0.0 10.0 6.0 0.0 L\n",
         " 1 1 4  0.0 10.0 6.0 0.0 L / Wasser bis 6,0 m\n", "TANKL001.rvw", 6, full_moment, 0.03},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Sample s{c.sample, "TANK", {}};
        const std::vector<Outcome> runs =
            run_all(s, {c.intact, tankjob::with_replaced(c.intact, c.from, c.to)}, dir / "cases");
        const Outcome &intact = runs[0], &o = runs[1];
        ASSERT_EQ(intact.status, tankjob::kDone) << intact.protocol;
        EXPECT_EQ(o.exit_code, 0);
        EXPECT_EQ(o.status, tankjob::kDone) << o.protocol;
        EXPECT_EQ(o.protocol.find("1510"), std::string::npos) << o.protocol;
        EXPECT_TRUE(o.files == intact.files);
        EXPECT_NEAR(base_value(intact, c.table, c.column), c.hand, c.tolerance);
        EXPECT_NEAR(base_value(o, c.table, c.column), c.hand, c.tolerance);
    }
}

// The fields of the lines of the analysis blocks, as the job-file
// description gives them.
struct LineKind {
    std::string id;            // block and line of the block
    int fields;                // the fields of a full line
    std::set<int> own;         // fields with a value of their own at first (0-based)
    std::set<int> every;       // fields every line gives itself (no carry-over)
};

// The fields of a line split as the free format splits them (blanks, a name
// in apostrophes as one field); `ends` gets the end of each field.
std::vector<std::string> fields_of(const std::string &line, std::vector<size_t> &ends)
{
    std::vector<std::string> out;
    ends.clear();
    size_t p = 0;
    while (p < line.size()) {
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
            ++p;
        if (p >= line.size() || line[p] == '/')
            break;
        size_t e = p;
        if (line[p] == '\'') {
            e = line.find('\'', p + 1);
            e = e == std::string::npos ? line.size() : e + 1;
        } else {
            while (e < line.size() && line[e] != ' ' && line[e] != '\t')
                ++e;
        }
        out.push_back(line.substr(p, e - p));
        ends.push_back(e);
        p = e;
    }
    return out;
}

// The fields of an "ABSC" line its load type uses: v1 .. v4 by type and the
// direction for the types whose load has one.
std::set<int> unused_of_load_type(int type)
{
    const int values = type == 1 || type == 2 ? 2 : type == 4 ? 3 : type == 5 ? 1 : type == 11 || type == 12 ? 4 : 0;
    std::set<int> unused;
    for (int i = values; i < 4; ++i)
        unused.insert(3 + i);
    if (!(type == 1 || type == 11 || type == 12))
        unused.insert(7);
    return unused;
}

struct DataLine {
    size_t index;    // in the job's lines
    LineKind kind;
    int shell = 0;   // for a division line: the shell it belongs to
};

// The data lines of the analysis blocks of a job (not their end lines).
std::vector<DataLine> data_lines(const std::vector<std::string> &lines)
{
    std::vector<DataLine> out;
    std::string block;
    int syst = 0, shell = 0; // line of the shell in "SYST" (0..2, 3 divisions)
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string &l = lines[k];
        if (l.compare(0, 7, "SCHLUSS") == 0)
            break;
        if (!l.empty() && l[0] >= 'A' && l[0] <= 'Z') {
            block = l.substr(0, 4);
            syst = 0;
            continue;
        }
        std::vector<size_t> ends;
        const std::vector<std::string> f = fields_of(l, ends);
        if (f.empty() || block == "AUFT")
            continue;
        const bool end_line = f[0][0] == '-';
        if (block == "ALLG")
            out.push_back({k, {"ALLG", 3, {0}, {}}});
        else if (block == "KOOR" && !end_line)
            out.push_back({k, {"KOOR", 5, {3, 4}, {}}});
        else if (block == "FEST" && !end_line)
            out.push_back({k, {"FEST", 4, {}, {}}});
        else if (block == "ABSC" && !end_line)
            out.push_back({k, {"ABSC", 8, {}, {}}});
        else if (block == "SYST") {
            if (syst == 0) {
                ++shell;
                out.push_back({k, {"SYST1", 2, {1}, {}}});
            } else if (syst == 1) {
                out.push_back({k, {"SYST2", 9, {}, {}}});
            } else if (syst == 2) {
                out.push_back({k, {"SYST3", 2, {}, {}}});
            } else if (!end_line) {
                out.push_back({k, {"DIV", 5, {3, 4}, {0, 1, 2}}, shell});
            }
            syst = syst >= 3 && end_line ? 0 : syst + (syst < 3 ? 1 : 0);
        }
    }
    return out;
}

// A data line cut behind each of its fields: equal to the job with the
// values that the cut line keeps from the lines before written out, or
// refused naming the line when no line before gives one of them.
TEST_F(JobSweep, ALineCutShortKeepsTheValuesOfTheLineBeforeOrIsRefused)
{
    // Samples that share their analysis part read it alike: it is cut in
    // the first of them.
    std::set<std::string> swept;
    for (const Sample &s : samples()) {
        size_t analysis = 0;
        if (!swept.insert(analysis_part(s.lines, analysis)).second)
            continue;
        const std::vector<DataLine> data = data_lines(s.lines);
        ASSERT_FALSE(data.empty()) << s.name;
        struct Case {
            long line;          // its number in the file
            std::string cut;    // the cut line
            bool expect_refusal;
            size_t reference;   // the run whose files it must give
        };
        std::vector<std::string> texts = {joined(s.lines)};
        std::vector<Case> cases;
        for (size_t d = 0; d < data.size(); ++d) {
            const DataLine &dl = data[d];
            std::vector<size_t> ends;
            const std::vector<std::string> full = fields_of(s.lines[dl.index], ends);
            ASSERT_EQ((int)full.size(), dl.kind.fields) << s.name << ": " << s.lines[dl.index];
            std::set<int> unused = dl.kind.own;
            if (dl.kind.id == "ABSC")
                unused = unused_of_load_type(std::stoi(full[2]));
            // The lines of the same kind before it in the block (for a
            // division line: of the same shell); all samples give full lines.
            std::vector<std::vector<std::string>> before;
            for (size_t b = 0; b < d; ++b)
                if (data[b].kind.id == dl.kind.id && (dl.kind.id != "DIV" || data[b].shell == dl.shell)) {
                    std::vector<size_t> e;
                    before.push_back(fields_of(s.lines[data[b].index], e));
                }
            for (int keep = 1; keep < dl.kind.fields; ++keep) {
                Case c;
                c.line = (long)dl.index + 1;
                c.cut = s.lines[dl.index].substr(0, ends[(size_t)keep - 1]);
                // The line with the values it keeps written out.
                std::vector<std::string> filled = full;
                c.expect_refusal = false;
                for (int f = keep; f < dl.kind.fields; ++f) {
                    if (dl.kind.every.count(f)) {
                        c.expect_refusal = true;
                    } else if (!before.empty()) {
                        const std::vector<std::string> &prev = before.back();
                        if (dl.kind.id == "KOOR" && (f == 1 || f == 2))
                            filled[(size_t)f] = std::to_string(std::stod(prev[(size_t)f]) + std::stod(prev[(size_t)f + 2]));
                        else
                            filled[(size_t)f] = prev[(size_t)f];
                    } else if (dl.kind.own.count(f)) {
                        filled[(size_t)f] = dl.kind.id == "SYST1" ? "' '" : "0.0";
                    } else if (!unused.count(f)) {
                        c.expect_refusal = true;
                    }
                }
                c.reference = 0;
                if (!c.expect_refusal && filled != full) {
                    std::string text;
                    for (const std::string &x : filled)
                        text += " " + x;
                    std::vector<std::string> lines = s.lines;
                    lines[dl.index] = text;
                    c.reference = texts.size();
                    texts.push_back(joined(lines));
                }
                std::vector<std::string> lines = s.lines;
                lines[dl.index] = c.cut;
                texts.push_back(joined(lines));
                cases.push_back(c);
            }
        }
        const std::vector<Outcome> runs = run_all(s, texts, dir / s.name);
        ASSERT_EQ(runs[0].exit_code, 0) << s.name << runs[0].protocol;
        size_t run = 1;
        for (const Case &c : cases) {
            if (c.reference == run)
                ++run;
            const Outcome &o = runs[run++], &ref = runs[c.reference];
            if (c.expect_refusal) {
                EXPECT_TRUE(refused(o) && names_line(o, c.line))
                    << s.name << ": line " << c.line << " cut to \"" << c.cut
                    << "\" leaves out a value no line before gives, and is not refused naming it:\n"
                    << o.status << o.protocol;
                continue;
            }
            EXPECT_EQ(o.status, ref.status) << s.name << ": line " << c.line << " cut to \"" << c.cut << "\"\n"
                                            << o.protocol;
            EXPECT_TRUE(o.files == ref.files || (refused(o) && refused(ref)))
                << s.name << ": line " << c.line << " cut to \"" << c.cut
                << "\" gives other results than the line with the values of the line before";
        }
    }
}

} // namespace
