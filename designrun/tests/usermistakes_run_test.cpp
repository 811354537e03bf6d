// End-to-end runs of the reinforced-concrete sample tank with the mistakes a
// new user makes most: a mistyped check-section key, a check switched off at
// its member, a thickness typed in mm or differing from "SYST", a crack width
// typed in m, a crack check without the width it designs for, an error stop
// whose reason must be readable on standard error. Each either ends STAT 2
// with a warning that names the field, or is refused; none passes as done.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/sameoutputs.h"
#include "designrun/tests/walljob.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

const std::string kWarned = "STAT 2\n";
const std::string kAborted = "STAT 3\n";

// The job of examples/tankrc: one wall member of design kind 2 (DIN 1045-1),
// checks 31, 34 and 32 (crack width, direct calculation, w_k 0.15 mm).
std::string sample() { return read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrc/TANKXXNX.EIN"); }

// The line of the member block after " 77 110" (k = 0: the integers, 1: the
// reals) with its value at 1-based place `place` replaced.
void set_value(std::string& job, int k, int place, const std::string& value)
{
    ASSERT_TRUE(walljob::set_member_value(job, k, place, value)) << k << " " << place;
}

void replace(std::string& job, const std::string& from, const std::string& to)
{
    const size_t at = job.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    job.replace(at, from.size(), to);
}

class UserMistakes : public frametest::ScratchDir {
protected:
    // Runs noxa on the job; standard output to out.txt, standard error to
    // err.txt. Returns the exit code (-1 when it did not exit).
    int run(const std::string& job, const std::string& prefix = "TANK")
    {
        write_file(prefix + "XXNX.EIN", job);
        return start(prefix);
    }
    // Runs noxa with the argument as it stands, on the job files there are.
    int start(const std::string& prefix)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            if (!std::freopen("out.txt", "w", stdout) || !std::freopen("err.txt", "w", stderr)) _exit(127);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            execl(NOXA_EXE, NOXA_EXE, prefix.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    std::string status() { return read_file("TANK.RTI"); }
    std::string protocol() { return read_file("TANKnw.erf"); }
};

// 1 (a): the check section's key mistyped. The member carries design data,
// so nothing designed is warned, naming the line of the unknown key.
TEST_F(UserMistakes, MistypedCheckSectionKeyIsNamedWithItsLine)
{
    std::string job = sample();
    const size_t at = job.find("#NACHWEISE\n");
    ASSERT_NE(at, std::string::npos);
    const int line = 1 + int(std::count(job.begin(), job.begin() + long(at), '\n'));
    replace(job, "#NACHWEISE\n", "#NACHWIESE\n");
    EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
    EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
    EXPECT_NE(protocol().find("#NO -5011  Abschnitt #NACHWEISE nicht gelesen: Zeile " + std::to_string(line) +
                              " \"#NACHWIESE\" ist kein bekannter Abschnitt (bekannt: #NACHWEISE); 1 Stab mit "
                              "Bemessungsdaten wird nicht bemessen."),
              std::string::npos)
        << protocol();
    EXPECT_NE(read_file("TANK.ERF").find("-5120"), std::string::npos);
}

// 1 (b): the crack check (type 32) on a member whose crack switch is 0. The
// DIN 1045-1 layout reads the switch at check key 31, the member's section
// word 31, which is integer 31 - 10 + 1 = 22 of the member block.
TEST_F(UserMistakes, CheckSwitchedOffAtItsMemberIsWarned)
{
    std::string job = sample();
    set_value(job, 0, 22, "0");
    EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
    EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
    EXPECT_NE(protocol().find("#NO -5012  Nachweis 3 (Typ 32), Stab 1: der Schalter des Rissnachweises an Stelle 22 "
                              "der ganzen Zahlen ist 0; der Nachweis bemisst den Stab nicht."),
              std::string::npos)
        << protocol();
    // The same switch on at the EN 1992-1-1 place (integer 41) only: still
    // said and not refused (a job checking both families may leave the
    // member out of one family's check), with both places named.
    set_value(job, 0, 41, "1");
    EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
    EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
    EXPECT_NE(protocol().find("#NO -5012  Nachweis 3 (Typ 32), Stab 1: Schalter des Rissnachweises an Stelle 22 der "
                              "ganzen Zahlen ist 0, an Stelle 41 steht 1 der EN 1992-1-1: ein Nachweis der DIN 1045-1 "
                              "liest den Wert an Stelle 22; der Nachweis bemisst den Stab nicht."),
              std::string::npos)
        << protocol();
    // The design switch (integer 2) off: every check of the member is said.
    job = sample();
    set_value(job, 0, 2, "0");
    EXPECT_EQ(run(job), 0) << read_file("out.txt");
    EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
    for (const char* check : {"Nachweis 1 (Typ 31)", "Nachweis 2 (Typ 34)", "Nachweis 3 (Typ 32)"})
        EXPECT_NE(protocol().find(std::string(check) +
                                  ", Stab 1: der Bemessungsschalter an Stelle 2 der ganzen Zahlen ist 0"),
                  std::string::npos)
            << check << "\n" << protocol();
}

// 1 (b): the EN 1993 check (type 211) of examples/hopper reads only the von
// Mises switch, integer 7 of the steel block (version 2.00); at 0 the check
// designs nothing.
TEST_F(UserMistakes, SteelCheckSwitchedOffAtItsMemberIsWarned)
{
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/hopper/HOPPXXNX.EIN");
    replace(job, "\n 7 0 5 0 0 1 0 0 1\n", "\n 7 0 5 0 0 1 0 0 0\n");
    EXPECT_EQ(run(job, "HOPP"), 0) << read_file("out.txt") << read_file("err.txt");
    EXPECT_EQ(read_file("HOPP.RTI").substr(0, kWarned.size()), kWarned);
    EXPECT_NE(read_file("HOPPnw.erf").find("#NO -5012  Nachweis 1 (Typ 211), Stab 1: der Schalter der "
                                           "Vergleichsspannung an Stelle 7 der ganzen Zahlen ist 0; der Nachweis "
                                           "bemisst den Stab nicht."),
              std::string::npos)
        << read_file("HOPPnw.erf");
}

// 2: a wall thickness typed in mm in the member line (300 for 0.30 m). The
// wall is a cylinder of radius 5 m (KOOR), whose elements' second principal
// radius is r = 5 m; 300 m exceeds both 5 m and that radius, and differs
// from the SYST thickness 0.30 m.
TEST_F(UserMistakes, ThicknessTypedInMillimetresIsWarned)
{
    std::string job = sample();
    replace(job, " 1 0 0 2  6.0 0.30 0.30 ", " 1 0 0 2  6.0 300 300 ");
    EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
    EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
    const std::string p = protocol();
    EXPECT_NE(p.find("#NO -5013  Stab 1: Bemessungsdicke am Anfang = 300 m (Stelle 6 der Stabzeile in BEAMBEM_PROPS) "
                     "ist größer als 5 m und als der Krümmungsradius 5 m der Schale; die Dicke wird in m angegeben."),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("Stab 1: Bemessungsdicke am Ende = 300 m (Stelle 7 der Stabzeile"), std::string::npos) << p;
    EXPECT_NE(p.find("#NO -5014  Stab 1: Bemessungsdicke am Anfang = 300 m (Stelle 6 der Stabzeile in BEAMBEM_PROPS) "
                     "weicht von der Dicke der Schale in SYST ab (0.3 m)."),
              std::string::npos)
        << p;
}

// 2: SYST says 0.25 m, the member block 0.30 m: the mismatch is named; a
// plausible thickness is not called implausible.
TEST_F(UserMistakes, ThicknessDifferingFromSystIsWarned)
{
    std::string job = sample();
    replace(job, " 1 2  0.30 0.30 ", " 1 2  0.25 0.25 ");
    EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
    EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
    const std::string p = protocol();
    EXPECT_NE(p.find("#NO -5014  Stab 1: Bemessungsdicke am Anfang = 0.3 m (Stelle 6 der Stabzeile in BEAMBEM_PROPS) "
                     "weicht von der Dicke der Schale in SYST ab (0.25 m)."),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("Bemessungsdicke am Ende = 0.3 m (Stelle 7"), std::string::npos) << p;
    EXPECT_EQ(p.find("-5013"), std::string::npos) << p;
}

// 2: the same slips on a member without design data (examples/tankcomb:
// design kind 0, its combinations only handed on by a check of type 4): the
// member line's thickness typed in mm (300 for 0.30 m: above 5 m and the
// wall's radius 5 m, and other than SYST's 0.30 m), and SYST's thickness
// typed in mm (300 m against the member line's 0.30 m; the analysis then
// works on a wall 1000 times too thick). The sample itself says nothing.
TEST_F(UserMistakes, ThicknessOfAMemberWithoutDesignDataIsWarned)
{
    const std::string thick = "#NO -5013  Stab 1: Bemessungsdicke am Anfang = 300 m (Stelle 6 der Stabzeile in "
                              "BEAMBEM_PROPS) ist größer als 5 m und als der Krümmungsradius 5 m der Schale; die "
                              "Dicke wird in m angegeben.";
    const std::string member_differs = "#NO -5014  Stab 1: Bemessungsdicke am Anfang = 300 m (Stelle 6 der Stabzeile "
                                       "in BEAMBEM_PROPS) weicht von der Dicke der Schale in SYST ab (0.3 m).";
    const std::string syst_differs = "#NO -5014  Stab 1: Bemessungsdicke am Anfang = 0.3 m (Stelle 6 der Stabzeile "
                                     "in BEAMBEM_PROPS) weicht von der Dicke der Schale in SYST ab (300 m).";
    const struct {
        const char* name;
        std::string from, to;
        std::vector<std::string> said;  // empty: STAT 1, neither 5013 nor 5014
    } cases[] = {
        {"sample", "", "", {}},
        {"member line in mm", " 1 0 0 0  6.0 0.30 0.30 ", " 1 0 0 0  6.0 300 300 ", {thick, member_differs}},
        {"SYST in mm", " 1 2  0.30 0.30 ", " 1 2  300 300 ", {syst_differs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcomb/TANKXXNX.EIN");
        if (!c.from.empty()) replace(job, c.from, c.to);
        fs::remove("TANKnw.erf");
        EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
        const std::string p = protocol();
        if (c.said.empty()) {
            EXPECT_EQ(status().substr(0, 7), "STAT 1\n");
            EXPECT_EQ(p.find("-5013"), std::string::npos) << p;
            EXPECT_EQ(p.find("-5014"), std::string::npos) << p;
            continue;
        }
        EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
        for (const std::string& w : c.said) EXPECT_NE(p.find(w), std::string::npos) << p;
        // Each warning for both ends, and 5013 only where the member line is
        // above 5 m.
        EXPECT_NE(p.find("Bemessungsdicke am Ende"), std::string::npos) << p;
        EXPECT_EQ(p.find("-5013") != std::string::npos, c.said.size() == 2) << p;
    }
}

// A cone that closes at the axis: a conical roof at its apex, a hopper at its
// outlet. The element at the axis has a larger r of a few centimetres, so the
// shell's smallest radius of curvature says nothing of its size; a thickness
// typed in cm or mm exceeds the largest one, r / cos of the meridian's angle
// to the axis at the wide end. By hand: the roof r 8.39 m, rise 10 m:
// 8.39 * sqrt(8.39^2 + 10^2) / 10 = 10.95 m; the hopper from the axis to r 6
// m at 30 degrees to the horizontal: 6 / cos 60 = 12 m; a small roof r 2 m,
// rise 1.5 m: 2 * 2.5 / 1.5 = 3.333 m. The shells as meant run STAT 1 with
// design data (steel check 211) and without (type 4, design kind 0); 8 (cm)
// on the roof lies above 5 m only, 50 (mm) on the hopper above both, 4 (cm)
// on the small roof above its radius only.
std::string cone_job(double r_wide, double rise, bool apex, const char* division, const char* meant,
                     const char* typed, bool design)
{
    // The roof from its eaves (z 0) up to the apex; the hopper from its
    // outlet on the axis (z 0) up to its rim; held at the wide end. SYST
    // holds the thickness meant, the member line the one typed.
    char text[900];
    std::snprintf(text, sizeof text,
                  "AUFT\n Kegel\nALLG\n 0 1 2\nKOOR\n 1  0.0  %g  0.0  0.0\n 2  %g  %g  0.0  0.0\n -1\n"
                  "FEST\n %d  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Kegel'\n 1 2  %s %s  0.0  0.0 0.0  0.0 0.0\n"
                  " 0.3  2.1E8\n%s -1\nABSC\n 1 1 5  -78.5 0.0 0.0 0.0 L\n -1\nSCHLUSS \nPROG-ID\n"
                  " 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 %d  %.4f %s %s  0.0 0.0 0.0 0.0\n%s",
                  apex ? r_wide : 0.0, rise, apex ? 0.0 : r_wide, apex ? 1 : 2, meant, meant, division,
                  design ? 1 : 0, std::hypot(r_wide, rise), typed, typed,
                  design ? " 7 0 5 0 0 1 0 0 1\n" : " 0 0\n");
    return std::string(text) +
           "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 1\n 1 0.0\n 0\n 0\nEINWIRK\n 1\n 1 0 0 0 'Eigengewicht'\n"
           "LOADCASES\n 1\n 1 0 1 0 'Eigengewicht'\n#NACHWEISE\n 1\n" +
           (design ? " 211 0 1 1 'Spannungen EN 1993' 0\n 1.0 1.0\n 1\n 1 0 1 'Eigengewicht' 0\n 1 1.35 1.0\n"
                   : " 4 1 0 1 'Lastkombinationen' 0\n /\n /\n 1 0 1 'G' 0\n 1 1.0 1.0 1.35 1.0\n") +
           " 1 -1\n 0\n";
}

TEST_F(UserMistakes, ThicknessOfAConeClosingAtTheAxisIsMeasuredAgainstItsLargestRadius)
{
    const char* roof = " 0 200 1.0\n";                   // 200 equal elements up to the apex
    const char* hopper = " 0 20 0.25\n 0 100 1.0\n";    // 120 elements, fine at the outlet
    const std::string above = "; die Dicke wird in m angegeben.";
    const struct {
        const char* name;
        double r, rise;
        bool apex;
        const char* division;
        const char *meant, *typed;
        bool design;
        std::string said;  // the start's 5013 (empty: STAT 1 without a word)
    } cases[] = {
        {"roof", 8.39, 10.0, true, roof, "0.08", "0.08", false, ""},
        {"roof with design data", 8.39, 10.0, true, roof, "0.08", "0.08", true, ""},
        {"hopper", 6.0, 3.4641, false, hopper, "0.05", "0.05", false, ""},
        {"hopper with design data", 6.0, 3.4641, false, hopper, "0.05", "0.05", true, ""},
        {"roof in cm", 8.39, 10.0, true, roof, "0.08", "8", false,
         "= 8 m (Stelle 6 der Stabzeile in BEAMBEM_PROPS) ist größer als 5 m" + above},
        {"roof in cm with design data", 8.39, 10.0, true, roof, "0.08", "8", true,
         "= 8 m (Stelle 6 der Stabzeile in BEAMBEM_PROPS) ist größer als 5 m" + above},
        {"hopper in mm", 6.0, 3.4641, false, hopper, "0.05", "50", true,
         "= 50 m (Stelle 6 der Stabzeile in BEAMBEM_PROPS) ist größer als 5 m und als der Krümmungsradius 12 m der "
         "Schale" + above},
        {"small roof in cm", 2.0, 1.5, true, " 0 50 1.0\n", "0.04", "4", false,
         "= 4 m (Stelle 6 der Stabzeile in BEAMBEM_PROPS) ist größer als der Krümmungsradius 3.333 m der "
         "Schale" + above},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove("TANKnw.erf");
        EXPECT_EQ(run(cone_job(c.r, c.rise, c.apex, c.division, c.meant, c.typed, c.design)), 0)
            << read_file("out.txt") << read_file("err.txt");
        const std::string p = fs::exists("TANKnw.erf") ? protocol() : "";
        if (c.said.empty()) {
            EXPECT_EQ(status().substr(0, 7), "STAT 1\n") << p;
            EXPECT_EQ(p.find("#NO -"), std::string::npos) << p;
            continue;
        }
        EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
        // 5014 says the member line's slip against SYST as well.
        EXPECT_NE(p.find("#NO -5013  Stab 1: Bemessungsdicke am Anfang " + c.said), std::string::npos) << p;
        EXPECT_NE(p.find("#NO -5013  Stab 1: Bemessungsdicke am Ende " +
                         std::string(c.said).replace(c.said.find("Stelle 6"), 8, "Stelle 7")),
                  std::string::npos)
            << p;
    }
}

// 2: crack widths outside 0.01 to 1.0 mm. DIN 1045-1 reads w_ku at key 31
// and w_ko at key 88: section values 31 and 88, reals 31 - 10 + 1 = 22 and
// 88 - 10 + 1 = 79 of the member block. A w_ko typed in m (0.0002) would be
// taken as empty (the check then uses w_ku); 2 mm is no crack width either.
TEST_F(UserMistakes, CrackWidthOutsideItsRangeIsWarned)
{
    std::string job = sample();
    set_value(job, 1, 22, "2");
    set_value(job, 1, 79, "0.0002");
    EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
    EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
    const std::string p = protocol();
    EXPECT_NE(p.find("#NO -5015  Nachweis 3 (Typ 32), Stab 1: Rissbreite w_ku = 2 mm an Stelle 22 der "
                     "Gleitkommazahlen liegt nicht im Bereich 0.01 bis 1.0 mm."),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("#NO -5015  Nachweis 3 (Typ 32), Stab 1: Rissbreite w_ko = 0.0002 mm an Stelle 79 der "
                     "Gleitkommazahlen liegt nicht im Bereich 0.01 bis 1.0 mm."),
              std::string::npos)
        << p;
}

// 2 and 3: w_ku typed in m (0.0002 for 0.2 mm) is no width for the check,
// which would fail at every point (6113): refused, naming the range.
TEST_F(UserMistakes, CrackWidthTypedInMetresIsRefused)
{
    std::string job = sample();
    set_value(job, 1, 22, "0.0002");
    set_value(job, 1, 79, "0.0002");
    EXPECT_EQ(run(job), 3) << read_file("out.txt");
    EXPECT_EQ(status().substr(0, kAborted.size()), kAborted);
    EXPECT_NE(read_file("TANK.ERF").find("Fehler: Nachweis 3 (Typ 32), Stab 1: das Rissverfahren 4 (w0 der "
                                         "Nachweisdaten) braucht eine Rissbreite, die Rissbreite w_k an Stelle 22 der "
                                         "Gleitkommazahlen ist 0.0002 mm (nicht im Bereich 0.01 bis 1.0 mm; "
                                         "Rissbreiten in mm)."),
              std::string::npos)
        << read_file("TANK.ERF");
}

// 3: the DIN 1045-1 requirement class 3 ("classes A-D, 0.20 mm") without
// widths: the check of this family designs for the widths of the reals
// only, so every point would fail. Refused before any point is designed,
// naming method, width and class (integer 25 + 1 = 26: check key 35); the
// reason also stands on standard error.
TEST_F(UserMistakes, CrackCheckWithoutItsWidthIsRefusedNamingTheFields)
{
    std::string job = sample();
    set_value(job, 0, 26, "3");
    set_value(job, 1, 22, "0");
    set_value(job, 1, 79, "0");
    EXPECT_EQ(run(job), 3) << read_file("out.txt");
    EXPECT_EQ(status().substr(0, kAborted.size()), kAborted);
    const std::string why =
        "Fehler: Nachweis 3 (Typ 32), Stab 1: das Rissverfahren 4 (w0 der Nachweisdaten) braucht eine Rissbreite, die "
        "Rissbreite w_k an Stelle 22 der Gleitkommazahlen ist 0 mm; die Anforderungsklasse 3 an Stelle 26 der ganzen "
        "Zahlen gibt bei DIN 1045-1 keine Rissbreite (nur DIN 1045 mit den Verfahren 1 und 4).";
    EXPECT_NE(read_file("TANK.ERF").find(why), std::string::npos) << read_file("TANK.ERF");
    // Standard error, in UTF-8: the stop line with number and text.
    EXPECT_NE(read_file("err.txt").find("noxa: Abbruch wegen Fehler 5003: " + why.substr(0, 60)), std::string::npos)
        << read_file("err.txt");
    EXPECT_EQ(read_file("out.txt").find("noxa: Abbruch"), std::string::npos);
}

// 3: with the widths given, the class is not read by DIN 1045-1: the echo of
// the detail point names the width the check uses, not the class's 0.20 mm.
TEST_F(UserMistakes, EchoNamesTheCrackWidthTheCheckUses)
{
    std::string job = sample();
    set_value(job, 0, 26, "3");
    EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
    const std::string detail = read_file("TANKNWLB.DAD");
    EXPECT_NE(detail.find("(direkte Berechnung), Rissbreite 0.15 mm"), std::string::npos) << detail;
    EXPECT_EQ(detail.find("Anforderungskl."), std::string::npos) << detail;
    // Different widths of the two faces are both named.
    job = sample();
    set_value(job, 1, 79, "0.2");
    run(job);
    EXPECT_NE(read_file("TANKNWLB.DAD").find("Rissbreite w\xCE\\ko\xCEr = 0.20 mm, w\xCE\\ku\xCEr = 0.15 mm"),
              std::string::npos);
}

// 3: the water-tightness check (type 35) of the tank. The hoop of a circular
// tank is in tension at every station; the echo says whether a through crack
// passes (w2 of the check data) and the depth required (real 105 + 1 = 106,
// key 115; 0 means 30 mm).
TEST_F(UserMistakes, WaterTightnessEchoNamesTheThroughCrackRule)
{
    for (int through : {0, 1}) {
        std::string job = sample();
        set_value(job, 0, 75, "1");   // water-tightness allowed (key 84)
        replace(job, " 1 -1\n 0\n2DETAILPOINTS",
                " 1 -1\n 4\n 35 0 1 1 'Dichtigkeit' 0\n 1.0 1.0\n 0 0 " + std::to_string(through) +
                    " 0 0 0 0\n 1 0 1 'Wasser' 0\n 1 1.0 1.0\n 1 -1\n 0\n2DETAILPOINTS");
        run(job);
        const std::string detail = read_file("TANKNWLB.DAD");
        const std::string line = std::string("zul x\xCE\\min\xCEr = 30.0 mm\xCEr, durchgehender Riss (x = 0) ") +
                                 (through ? "zulässig\n" : "nicht zulässig\n");
        EXPECT_NE(detail.find(line), std::string::npos) << through << "\n" << detail;
    }
}

// 1 (c): an error stop of the analysis says its reason on standard error:
// the block KOOR missing stops with 9998, a record without text, which is
// said in words.
TEST_F(UserMistakes, ErrorStopNamesItsReasonOnStandardError)
{
    std::string job = sample();
    replace(job, "KOOR\n", "KOXR\n");
    EXPECT_EQ(run(job), 3);
    EXPECT_NE(read_file("err.txt").find("noxa: Abbruch wegen Fehler 9998: Block KOOR fehlt in der Eingabedatei"),
              std::string::npos)
        << read_file("err.txt");
    EXPECT_NE(read_file("out.txt").find("Abbruch wegen FEHLER"), std::string::npos);
}

// A material whose strength, modulus or density the design
// needs is refused when that value is 0 (not given), naming the code, the
// member and the places, before any point is designed. DIN 1045-1 reads the
// concrete at integer 18, the steel at 19, the density at real 18, the
// user concrete's f_ck at real 27 and the user steel's f_yk and eps_su at
// reals 32 and 34.
TEST_F(UserMistakes, MaterialWithoutItsValuesIsRefused)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, std::pair<int, const char*>>> values;   // (k, (place, value))
        std::string why;
    } cases[] = {
        // "C30" typed as the code 30: lightweight LC50/55, whose E_cm scales
        // with its density.
        {"code 30 without density",
         {{0, {18, "30"}}},
         "die Betonklasse 30 (LC50/55, Leichtbeton) an Stelle 18 der ganzen Zahlen braucht die Rohdichte an Stelle 18 "
         "der Gleitkommazahlen (Wert 0 kg/m³)"},
        {"user concrete without values",
         {{0, {18, "40"}}},
         "die Betonklasse 40 (Beton mit eigenen Werten) an Stelle 18 der ganzen Zahlen braucht die Festigkeit f_ck an "
         "Stelle 27 der Gleitkommazahlen (Wert 0 MN/m²)"},
        {"user concrete without density",
         {{0, {18, "40"}}, {1, {27, "30"}}},
         "die Betonklasse 40 (Beton mit eigenen Werten) an Stelle 18 der ganzen Zahlen braucht die Rohdichte (unter "
         "2200 kg/m³ Leichtbeton; Normalbeton: 2200 oder mehr) an Stelle 18 der Gleitkommazahlen (Wert 0 kg/m³)"},
        {"user steel without yield strength",
         {{0, {19, "4"}}},
         "der Betonstahl 4 (Stahl mit eigenen Werten) an Stelle 19 der ganzen Zahlen braucht die Streckgrenze f_yk an "
         "Stelle 32 der Gleitkommazahlen (Wert 0 MN/m²)"},
        // f_yk, f_tk and E_s given, eps_su (real 34) left 0: the steel's
        // law would end at a strain of 0 and every station fail (6112).
        {"user steel without ultimate strain",
         {{0, {19, "4"}}, {1, {32, "500"}}, {1, {33, "525"}}, {1, {35, "200000"}}},
         "der Betonstahl 4 (Stahl mit eigenen Werten) an Stelle 19 der ganzen Zahlen braucht die Bruchdehnung eps_su "
         "an Stelle 34 der Gleitkommazahlen (Wert 0 Promille)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string job = sample();
        for (const auto& v : c.values) set_value(job, v.first, v.second.first, v.second.second);
        EXPECT_EQ(run(job), 3) << read_file("out.txt");
        EXPECT_EQ(status().substr(0, kAborted.size()), kAborted);
        const std::string why = "Fehler: Nachweis 1 (Typ 31), Stab 1: " + c.why + ".";
        EXPECT_NE(read_file("TANK.ERF").find(why), std::string::npos) << read_file("TANK.ERF");
    }
    // With the values given, the same codes design.
    const std::vector<std::vector<std::pair<int, std::pair<int, const char*>>>> given = {
        {{0, {18, "30"}}, {1, {18, "1800"}}},
        {{0, {18, "40"}}, {1, {27, "30"}}, {1, {18, "2400"}}},
        {{0, {19, "4"}}, {1, {32, "500"}}, {1, {33, "525"}}, {1, {34, "25"}}, {1, {35, "200000"}}},
    };
    for (const auto& values : given) {
        std::string job = sample();
        for (const auto& v : values) set_value(job, v.first, v.second.first, v.second.second);
        EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("TANK.ERF");
    }
}

// A factor of a load collective typed 15 for 1.5 is warned
// once, naming the check, the collective and the line; the design's
// message of the compression reinforcement it brings (6121) names the point
// and the value.
TEST_F(UserMistakes, FactorAboveThreeIsWarnedAndCompressionReinforcementNamed)
{
    std::string job = sample();
    const int line = 1 + int(std::count(job.begin(), job.begin() + long(job.find(" 1 1.5 1.0\n")), '\n'));
    replace(job, " 1 1.5 1.0\n", " 1 15 1.0\n");
    EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
    EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
    const std::string p = protocol();
    const std::string factor = "#NO -5017  Nachweis 1: Lastkollektiv 1: Faktor 15 hat einen Betrag über 3 "
                               "(Teilsicherheits- und Kombinationsbeiwerte liegen darunter; ein Dezimalpunkt "
                               "vergessen?). Abschnitt #NACHWEISE, Zeile " +
                               std::to_string(line) + ".";
    EXPECT_NE(p.find(factor), std::string::npos) << p;
    EXPECT_EQ(p.find("-5017", p.find(factor) + factor.size()), std::string::npos) << "warned once\n" << p;
    // A liquid level typed in mm: the wall is far beyond its section.
    job = sample();
    replace(job, " 1 1 4  0.0 10.0 6.0 0.0 L", " 1 1 4  0.0 10.0 6000.0 0.0 L");
    EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
    const std::string q = protocol();
    const size_t at = q.find("#NO -6121  Stab 1 bei s = ");
    ASSERT_NE(at, std::string::npos) << q;
    const size_t value = q.find(": Druckbewehrung erforderlich (bis ", at);
    ASSERT_NE(value, std::string::npos) << q;
    EXPECT_GT(std::atof(q.c_str() + value + 35), 0.0) << q.substr(at, 200);
    EXPECT_EQ(q.find("#NO -6121 \n"), std::string::npos) << q;
}

// A load collective marked accidental (flag word 256) in a job without an
// accidental action (EINWIRK kind 99) is designed in the persistent and
// transient situation, as a rule group of that situation is, and said (5024,
// STAT 2). The hand value of the sample's README at z = 3 m: the hoop force
// 1.5 * 162.8 kN/m needs N / f_td in the two hoop layers together, f_td =
// f_tk / gamma_s with gamma_s of the check data's persistent pair (1.5 /
// 1.15): 244.2 / 45.65 = 5.35 cm²/m, not 244.2 / 52.5 = 4.65 with the
// accidental pair (1.3 / 1.0). With an accidental action in the job the flag
// holds and the accidental pair designs: 4.65.
TEST_F(UserMistakes, AccidentalCollectiveWithoutAnAccidentalActionIsDesignedPersistent)
{
    const double nEd = 1.5 * 162.8, ftk = 525.0;  // kN/m, MN/m²
    const double gammaS[2] = {1.15, 1.0};            // persistent, accidental pair of the check data
    const auto hoop_at_3m = [this]() {
        const std::string detail = read_file("TANKNWLB.DAD");
        const size_t mid = detail.find("Detailnachweispunkt 2:  Stab 1 bei s = 3.00 m");
        const size_t bending = detail.find("Nachweis 1:  Biegung und Querkraft", mid);
        if (mid == std::string::npos || bending == std::string::npos) return -1.0;
        double sum = 0.0;
        for (const char* label : {"a\xCE\\sb2o\xCEr = ", "a\xCE\\sb2u\xCEr = "}) {
            const size_t at = detail.find(label, bending);
            if (at == std::string::npos) return -1.0;
            sum += std::strtod(detail.c_str() + at + std::string(label).size(), nullptr);
        }
        return sum;
    };
    for (int withAction = 0; withAction < 2; ++withAction) {
        SCOPED_TRACE(withAction ? "with an accidental action" : "without an accidental action");
        std::string job = sample();
        replace(job, " 1 0 1 'Wasser' 0\n", " 1 256 1 'Wasser' 0\n");  // the collective of check 31
        const int line = 1 + int(std::count(job.begin(), job.begin() + long(job.find(" 1 256 1 'Wasser'")), '\n'));
        if (withAction) replace(job, "EINWIRK\n 1\n", "EINWIRK\n 2\n 2 1 0 0 'Anprall' 1 99 1 0 0\n");
        EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("err.txt");
        const double hand = nEd / (ftk / gammaS[withAction] / 10.0);
        ASSERT_NEAR(hand, withAction ? 4.65 : 5.35, 0.005);
        EXPECT_NEAR(hoop_at_3m(), hand, 0.02 * hand);
        const std::string warning =
            "#NO -5024  Nachweis 1: Lastkollektiv 1 (Wasser): Das Kennwort 256 verlangt die au\xe1" "ergew\x94hnliche "
            "Bemessungssituation, aber keine Einwirkung ist von der Art 99 (au\xe1" "ergew\x94hnliche Einwirkung); das "
            "Lastkollektiv wird in der st\x84ndigen und vor\x81" "bergehenden Bemessungssituation bemessen. Abschnitt "
            "#NACHWEISE, Zeile " + std::to_string(line) + ".";
        if (withAction) {
            EXPECT_EQ(status(), "STAT 1\nHIST Berechnung durchgef\x81hrt\n") << protocol();
        } else {
            EXPECT_EQ(status().substr(0, kWarned.size()), kWarned);
            const std::string p = protocol();
            EXPECT_NE(p.find(warning), std::string::npos) << p;
            EXPECT_EQ(p.find("-5024", p.find(warning) + warning.size()), std::string::npos) << "said once\n" << p;
        }
    }
}

// Two checks with the same number would give two tables of
// one name; the second is refused, naming both lines.
TEST_F(UserMistakes, SecondCheckOfTheSameNumberIsRefused)
{
    std::string job = sample();
    const auto line_of = [&](const std::string& needle) {
        return 1 + int(std::count(job.begin(), job.begin() + long(job.find(needle)), '\n'));
    };
    const int first = line_of("#NACHWEISE\n") + 1;
    replace(job, " 2\n 34 0 1 1 'Spannungen'", " 1\n 34 0 1 1 'Spannungen'");
    const int second = line_of(" 1\n 34 0 1 1 'Spannungen'");
    EXPECT_EQ(run(job), 3) << read_file("out.txt");
    EXPECT_EQ(status().substr(0, kAborted.size()), kAborted);
    const std::string why = "Fehler: Nachweis 1 steht zweimal im Abschnitt, zuerst in Zeile " + std::to_string(first) +
                            "; die Nummer eines Nachweises kommt nur einmal vor. Abschnitt #NACHWEISE, Zeile " +
                            std::to_string(second) + ".";
    EXPECT_NE(read_file("TANK.ERF").find("#NO 5001"), std::string::npos) << read_file("TANK.ERF");
    EXPECT_NE(read_file("TANK.ERF").find(why), std::string::npos) << read_file("TANK.ERF");
}

// A check head written on the closing 0 of the check section (the fourth
// check of the sample, or a word) would be dropped with the rest of that
// line: the run stops before the analysis (5001) naming the line and the
// first field behind the 0.
TEST_F(UserMistakes, FieldsOnTheClosingZeroOfTheCheckSectionAreRefused)
{
    for (const char* behind : {" 31 0 1 1 'Biegung' 0", " x"}) {
        SCOPED_TRACE(behind);
        std::string job = sample();
        replace(job, " 1 -1\n 0\n2DETAILPOINTS", std::string(" 1 -1\n 0") + behind + "\n2DETAILPOINTS");
        const int line = 1 + int(std::count(job.begin(), job.begin() + long(job.find("2DETAILPOINTS")), '\n')) - 1;
        EXPECT_EQ(run(job), 3) << read_file("out.txt");
        EXPECT_EQ(status().substr(0, kAborted.size()), kAborted);
        const std::string field = std::string(behind).substr(1, std::string(behind).find(' ', 1) - 1);
        const std::string why = "Lesefehler: Felder hinter der abschließenden 0. Abschnitt #NACHWEISE, Zeile " +
                                std::to_string(line) + ": \"" + field + "\" steht hinter den Werten des Abschnitts.";
        EXPECT_NE(read_file("TANK.ERF").find("#NO 5001"), std::string::npos) << read_file("TANK.ERF");
        EXPECT_NE(read_file("TANK.ERF").find(why), std::string::npos) << read_file("TANK.ERF");
    }
}

// A field behind the values of a line of a design section, where the reader
// used to skip the rest of the line: the field would be dropped unseen (a
// count line "0 1", a version "V2.00 1", an option word written twice). Each
// stops the run before the analysis with 5001 naming section, line and field;
// a remark behind "/" stays allowed, and so does the group number of a
// load-case line of a job without load-case groups.
TEST_F(UserMistakes, AFieldBehindTheValuesOfADesignLineIsRefused)
{
    struct Case {
        const char* sample;  // examples/<sample>/TANKXXNX.EIN
        const char* before;  // the text in front of the line, to find the one meant
        const char* line;    // the whole line as it stands there
        const char* behind;  // appended to it
        const char* head;    // the message up to " Abschnitt"
        const char* section;
        const char* field;   // the field named
    };
    const Case cases[] = {
        {"tankrc", "", " V2.00", " 1", "Lesefehler: Zeile der Version.", "PROG-ID", "1"},
        {"tankrc", "GROUPS\n", " 0", " 1", "Lesefehler: Anzahl Gruppen.", "GROUPS", "1"},
        {"tankrc", " 1 3.0\n", " 0", " 1", "Lesefehler: Anzahl Nachweispunkte der Art 3.", "NACHWEISPUNKTE", "1"},
        {"tankrc", "", " 1 0.0", " 5", "Lesefehler: 1. Nachweispunkt der Art 2.", "NACHWEISPUNKTE", "5"},
        {"tankrc", "EINWIRK\n", " 1", " 1", "Lesefehler: Anzahl Einwirkungen.", "EINWIRK", "1"},
        {"tankrc", "LOADCASES\n", " 1", " 1", "Lesefehler: Anzahl Lastfälle.", "LOADCASES", "1"},
        {"tankrc", "", " 1 0 1 0 'Wasserdruck voll'", " 0 1", "Lesefehler: 1. Lastfall (Nummer 1).", "LOADCASES",
         "1"},
        {"tankrc", "", " 31 0 1 1 'Biegung und Querkraft' 0", " 1",
         "Lesefehler: Nachweis 1: Anzahl der Lastkollektivgruppen nG.", "#NACHWEISE", "1"},
        {"tankrc", "", " 1 0 0 0 2 0 0", " 0 0 0 7", "Lesefehler: Nachweis 1: Nachweisparameter.", "#NACHWEISE", "7"},
        {"tankrc", "", " 1 0 1 'Wasser' 0", " 1", "Lesefehler: Nachweis 1: 1. Lastkollektiv: Option.", "#NACHWEISE",
         "1"},
        {"tankrc", "2DETAILPOINTS\n", " 0", " 1", "Lesefehler:", "2DETAILPOINTS", "1"},
        {"tankrules", "", " 3 1 0 0 'Wind' 1 2 8 0 0", " 1", "Lesefehler: 3. Einwirkung (Nummer 3).", "EINWIRK",
         "1"},
        {"tankrules", "", " 7 0 100 'EN 1990 (6.10)'", " 1", "Lesefehler: Nachweis 1: Lastkollektivgruppe 7.",
         "#NACHWEISE", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + ": " + c.line + c.behind);
        const std::string original = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / c.sample / "TANKXXNX.EIN");
        const std::string text = std::string(c.before) + c.line + "\n";
        const size_t at = original.find(text);
        ASSERT_NE(at, std::string::npos);
        const size_t end = at + text.size() - 1;
        const int line = 1 + int(std::count(original.begin(), original.begin() + long(end), '\n'));
        std::string job = original;
        job.insert(end, c.behind);
        EXPECT_EQ(run(job), 3) << read_file("out.txt");
        EXPECT_EQ(status().substr(0, kAborted.size()), kAborted);
        const std::string erf = read_file("TANK.ERF");
        EXPECT_NE(erf.find("#NO 5001"), std::string::npos) << erf;
        const std::string place = std::string(" Abschnitt ") + c.section + ", Zeile " + std::to_string(line) + ": \"" +
                                  c.field + "\" steht hinter den Werten der Zeile.";
        const std::string head = c.head;
        EXPECT_NE(erf.find(head == "Lesefehler:" ? "Lesefehler:" + place : head + place), std::string::npos) << erf;

        // The same line with a remark behind "/", and with a group number
        // where the job has no load-case groups, is read as the sample.
        job = original;
        job.insert(end, head.find("Lastfall (") != std::string::npos ? " 0 / Bemerkung" : " /Bemerkung");
        EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("TANK.ERF");
    }
}

// The variable field of an action and the kind behind its name say the same
// twice: an extremization reads the one, a rule group the other. A line where
// they differ would make one action permanent for the one and variable for
// the other in the same check; it is refused naming the action and the line.
TEST_F(UserMistakes, AnActionWhoseKindContradictsItsVariableFieldIsRefused)
{
    struct Case {
        const char* from;
        const char* to;
        const char* why;
    };
    const Case cases[] = {
        {" 3 1 0 0 'Wind' 1 2 8 0 0", " 3 0 0 0 'Wind' 1 2 8 0 0",
         "Lesefehler: 3. Einwirkung (Nummer 3): Art 2 (nicht ständig) widerspricht dem zweiten Wert 0 (ständig) der "
         "Zeile; ständig ist nur die Art 1. Abschnitt EINWIRK, Zeile "},
        {" 3 1 0 0 'Wind' 1 2 8 0 0", " 3 1 0 0 'Wind' 1 1 1 0 0",
         "Lesefehler: 3. Einwirkung (Nummer 3): Art 1 (ständig) widerspricht dem zweiten Wert 1 (nicht ständig) der "
         "Zeile; ständig ist nur die Art 1. Abschnitt EINWIRK, Zeile "},
    };
    const std::string original = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankrules/TANKXXNX.EIN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const size_t at = original.find(c.from);
        ASSERT_NE(at, std::string::npos);
        const int line = 1 + int(std::count(original.begin(), original.begin() + long(at), '\n'));
        std::string job = original;
        job.replace(at, std::string(c.from).size(), c.to);
        EXPECT_EQ(run(job), 3) << read_file("out.txt");
        EXPECT_EQ(status().substr(0, kAborted.size()), kAborted);
        EXPECT_NE(read_file("TANK.ERF").find(c.why + std::to_string(line) + "."), std::string::npos)
            << read_file("TANK.ERF");
    }
    // The variable field may hold any value other than 0 for a variable kind.
    std::string job = original;
    replace(job, " 3 1 0 0 'Wind' 1 2 8 0 0", " 3 7 0 0 'Wind' 1 2 8 0 0");
    EXPECT_EQ(run(job), 0) << read_file("out.txt") << read_file("TANK.ERF");
}

// A member is object kind -1 as the samples write it and 0 as the checks
// editor writes the members' catalogue, with a remark " /" behind it: every
// object line written so gives the sample's outputs byte for byte.
TEST_F(UserMistakes, ObjectLinesAsTheChecksEditorWritesThemGiveTheSampleOutputs)
{
    std::string edited = sample();
    int lines = 0;
    for (size_t at = edited.find("\n 1 -1\n"); at != std::string::npos; at = edited.find("\n 1 -1\n", at + 1)) {
        edited.replace(at + 1, 5, "    1 0 /");
        ++lines;
    }
    ASSERT_EQ(lines, 3);
    const sameoutputs::Run hand = sameoutputs::run_job(NOXA_EXE, dir / "hand", "TANK", {{"TANKXXNX.EIN", sample()}});
    const sameoutputs::Run editor =
        sameoutputs::run_job(NOXA_EXE, dir / "editor", "TANK", {{"TANKXXNX.EIN", edited}});
    ASSERT_EQ(hand.exit_code, 0);
    EXPECT_EQ(hand.files.at("TANK.RTI").substr(0, 7), "STAT 1\n");
    EXPECT_EQ(editor.exit_code, 0);
    EXPECT_EQ("", sameoutputs::differing(hand, editor));
}

// An object line of a kind the input does not know (a member is -1 or 0):
// 5 in place of -1 would be passed over, and the member designed or not as
// if the line said -1. The run stops before the analysis (5001) naming the
// line and the kinds a member has.
TEST_F(UserMistakes, ObjectKindOtherThanAMemberIsRefused)
{
    for (const char* kind : {"5", "-2", "1 /"}) {
        SCOPED_TRACE(kind);
        std::string job = sample();
        const std::string head = " 31 0 1 1 'Biegung und Querkraft' 0\n";
        const size_t check = job.find(head);
        ASSERT_NE(check, std::string::npos);
        const size_t object = job.find(" 1 -1\n", check);
        ASSERT_NE(object, std::string::npos);
        job.replace(object, 6, std::string(" 1 ") + kind + "\n");
        const int line = 1 + int(std::count(job.begin(), job.begin() + long(object), '\n'));
        EXPECT_EQ(run(job), 3) << read_file("out.txt");
        EXPECT_EQ(status().substr(0, kAborted.size()), kAborted);
        const std::string value = std::string(kind).substr(0, std::string(kind).find(' '));
        const std::string why = "Lesefehler: Nachweis 1: 1. Nachweisobjekt (Stab 1): Objektart = " + value +
                                " liegt nicht in den erlaubten Werten -1, 0. Abschnitt #NACHWEISE, Zeile " +
                                std::to_string(line) + ".";
        EXPECT_NE(read_file("TANK.ERF").find("#NO 5001"), std::string::npos) << read_file("TANK.ERF");
        EXPECT_NE(read_file("TANK.ERF").find(why), std::string::npos) << read_file("TANK.ERF");
    }
}

// The prefix given in other letters than the job file's name
// ("tank" for TANKXXNX.EIN): the results are written under the spelling of
// the file read, over those of an earlier run, and none under the other.
TEST_F(UserMistakes, PrefixInOtherLettersWritesUnderTheJobFilesSpelling)
{
    EXPECT_EQ(run(sample()), 0) << read_file("out.txt");
    fs::remove("TANK.RTI");
    EXPECT_EQ(start("tank"), 0) << read_file("out.txt") << read_file("err.txt");
    EXPECT_EQ(status(), "STAT 1\nHIST Berechnung durchgeführt\n");
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string().rfind("tank", 0), 0u) << e.path();
    EXPECT_TRUE(fs::exists("TANKsyst.xtr"));
}

}  // namespace
