// End-to-end runs with the package's annex (NAD/Deutschland.NAD in the folder
// that DATA names) cut at the boundary of a section: such a file reads whole,
// but a block whose section it lacks would keep the recommended values under
// the name "Deutschland". A run whose checks or rule groups read a section the
// file lacks stops before the analysis as for a damaged file (5001, naming
// the file and the section); a run that reads only sections the file holds
// takes their values.
#include "analysis/extract.h"
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = NOXA_SOURCE_DIR;

// The package's annex up to the line of the key (the whole file for null).
std::string cut_before(const std::string &annex, const char *key)
{
    if (!key)
        return annex;
    const size_t at = annex.find(std::string("\n") + key + "\n");
    return at == std::string::npos ? std::string() : annex.substr(0, at + 1);
}

std::string missing(const fs::path &file, const char *key, const char *readers)
{
    return "Lesefehler: Datei " + file.string() + ", Abschnitt " + key +
           ": der Abschnitt fehlt (die Datei ist abgeschnitten oder unvollst\x84ndig); " + readers +
           " lesen aus ihm ihre Werte.";
}

class PackageAnnex : public frametest::ScratchDir {
protected:
    fs::path data() const { return dir / "data"; }
    fs::path annex_file() const { return data() / "NAD" / "Deutschland.NAD"; }
    // The sample's job in the folder, the package folder with the annex text
    // and the check-type definitions; answers the exit code.
    int run(const char *example, const std::string &annex, const std::string &prefix = "TANK")
    {
        fs::remove_all(data());
        fs::create_directories(data() / "NAD");
        fs::copy_file(kSource / "data" / "nachweis.def", data() / "nachweis.def");
        write_file(annex_file(), annex);
        for (const auto &e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().filename() != (prefix + "_EC2.NAD"))
                fs::remove(e.path());
        const std::string job = prefix + "XXNX.EIN";
        write_file(dir / job, read_file(kSource / "examples" / example / job));
        return run_in(dir, NOXA_EXE, {prefix}, {{"DATA", data().string()}});
    }
    void expect_stop(const std::string &prefix, const std::string &said)
    {
        EXPECT_EQ(read_file(prefix + ".RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
        EXPECT_EQ(read_file(prefix + ".ERF"), "#NO 5001\n#TX\n" + said + "\n");
        EXPECT_NE(read_file("out.txt").find("noxa: Abbruch wegen Fehler 5001: Lesefehler: Datei "), std::string::npos)
            << read_file("out.txt");
        EXPECT_FALSE(fs::exists(prefix + "BEMS.RVW")) << "the job was designed";
    }
};

// examples/tankde: check 41 (EN 1992-1-1) of a C30/37 wall, d = 250 mm,
// A_sl = 10.05 cm2/m, no annex file of its own. With the German #EC2:
// f_cd = alpha_cc f_ck / gamma_c = 0.85 * 30 / 1.5 = 17.0 MN/m2 and
// v_Rd,ct = max((0.15/1.5) k (100 rho_l f_ck)^(1/3), (0.0525/1.5) k^1.5
// f_ck^0.5) b d with k = 1 + sqrt(200/250) = 1.894, rho_l = 0.00402:
// max(108.61, 124.96) = 124.96 kN/m. The recommended values the block would
// keep without its section: alpha_cc 1.0, f_cd 20.0, and C_Rd,c 0.18/1.5,
// v_Rd,ct = 0.12 * 1.894 * 2.2935 * 250 = 130.33 kN/m.
TEST_F(PackageAnnex, AnEN1992CheckNeedsTheSectionEC2)
{
    const std::string annex = read_file(kSource / "data" / "NAD" / "Deutschland.NAD");
    const std::string said = missing(annex_file(), "#EC2", "die Nachweise nach EN 1992");
    const struct {
        const char *cut;     // the file cut in front of this key (null: whole)
        bool own_annex;      // the job brings the whole German annex as TANK_EC2.NAD
        bool stops;
    } cases[] = {
        {nullptr, false, false},
        {"#EC0", false, true},   // behind the header
        {"#EC2", false, true},
        {"#EC3", false, false},  // #EC0 and #EC2 there
        {"#EC2", true, false},   // the job's own #EC2 replaces the package's
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.cut ? c.cut : "whole") + (c.own_annex ? ", own annex" : ""));
        const std::string text = cut_before(annex, c.cut);
        ASSERT_FALSE(text.empty());
        fs::remove("TANK_EC2.NAD");
        if (c.own_annex)
            write_file("TANK_EC2.NAD", annex);
        const int code = run("tankde", text);
        if (c.stops) {
            EXPECT_EQ(code, 3);
            expect_stop("TANK", said);
            continue;
        }
        EXPECT_EQ(code, 0) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI").rfind("STAT 1\n", 0), 0u) << read_file("TANKnw.erf");
        const std::string detail = read_file("TANKNWLB.DAD");
        EXPECT_NE(detail.find("Beton f\xCE\\cd\xCEr = 17.0 MN/m"), std::string::npos) << detail;
        EXPECT_NE(detail.find("v\xCE\\Rdct\xCEr = 124.96 kN/m"), std::string::npos) << detail;
    }
}

// examples/hopper: check 211 (EN 1993) reads #EC3 (gamma_M0, gamma_M1) of
// the package's annex.
TEST_F(PackageAnnex, AnEN1993CheckNeedsTheSectionEC3)
{
    const std::string annex = read_file(kSource / "data" / "NAD" / "Deutschland.NAD");
    for (const char *cut : {"#EC0", "#EC3"}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(run("hopper", cut_before(annex, cut), "HOPP"), 3);
        expect_stop("HOPP", missing(annex_file(), "#EC3", "die Nachweise nach EN 1993"));
    }
    EXPECT_EQ(run("hopper", cut_before(annex, "#EC5"), "HOPP"), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("HOPP.RTI").rfind("STAT 1\n", 0), 0u) << read_file("HOPPnw.erf");
}

// examples/tankrules (G, water W, wind S; EN 1990 (6.10)) under a package
// annex whose #EC0 gives the permanent and the variable actions gamma_sup
// 2.0 (the German 1.35 and 1.5): the generated governing base moment is
// 2.0 m_G + 2.0 m_W + 0.6 * 2.0 m_S = 1.340 + 44.706 + 0.265 = 46.31 kNm/m
// (the README's LK 4 with these factors). The file cut in front of #EC2
// keeps it; cut behind its header (no #EC0) the generation would take the
// built-in factors, 34.63 kNm/m: the run stops instead.
TEST_F(PackageAnnex, ARuleGroupNeedsTheSectionEC0)
{
    std::string annex = read_file(kSource / "data" / "NAD" / "Deutschland.NAD");
    const std::string rows = "#EC0\n 1.35 1.00\n 1.50 0.00\n";
    ASSERT_NE(annex.find(rows), std::string::npos);
    annex.replace(annex.find(rows), rows.size(), "#EC0\n 2.00 1.00\n 2.00 0.00\n");
    for (const char *cut : {static_cast<const char *>(nullptr), "#EC2"}) {
        SCOPED_TRACE(cut ? cut : "whole");
        ASSERT_EQ(run("tankrules", cut_before(annex, cut)), 0) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n") << read_file("TANKnw.erf");
        ExtractReader r;
        ASSERT_EQ(r.open("TANKlast.xtr"), XTR_OK);
        double m[3];
        for (int id = 1; id <= 3; ++id) {
            std::vector<double> b;
            ASSERT_EQ(r.read_block(r.find(id), b), XTR_OK);
            ASSERT_GE(b.size(), 10u);
            m[id - 1] = b[5];
        }
        const double hand = 2.0 * m[0] + 2.0 * m[1] + 0.6 * 2.0 * m[2];
        EXPECT_NEAR(hand, 46.31, 0.005);
        const auto rows_g = viewer_rows("TANKG000.RVW");
        ASSERT_FALSE(rows_g.empty());
        EXPECT_NEAR(rows_g[0][10 + 5], hand, 2e-5 * hand);
    }
    EXPECT_EQ(run("tankrules", cut_before(annex, "#EC0")), 3);
    expect_stop("TANK", missing(annex_file(), "#EC0", "die Generierungsregeln der Lastkollektivgruppen"));
    EXPECT_FALSE(fs::exists("TANKG000.RVW"));
}

}  // namespace
