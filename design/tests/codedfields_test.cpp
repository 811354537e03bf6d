// The domain table of the job file: its rows against docs/input.md (each
// field's allowed values stand there as the table gives them), and the
// rendering and test of allowed values.
#include "design/codedfields.h"
#include "design/tests/docpositions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using docpositions::cells;
using docpositions::doc_lines;

// Every row of the table is documented with the values the program takes:
// a cell of the row that holds the anchor, or the values in parentheses
// right behind the anchor.
TEST(CodedFields, TableAndDocsGiveTheSameValues)
{
    const std::vector<std::string>& lines = doc_lines();
    ASSERT_GT(lines.size(), 100u);
    for (int i = 0; i < Coded_Field_Count(); ++i) {
        const CodedField& f = Coded_Field_At(i);
        SCOPED_TRACE(f.id);
        const std::string allowed = Coded_Allowed_Doc(f);
        if (f.doc == CODED_DOC_INLINE) {
            const std::string want = std::string(f.anchor) + " (" + allowed + ")";
            bool found = false;
            for (const std::string& l : lines) found = found || l.find(want) != std::string::npos;
            EXPECT_TRUE(found) << "docs/input.md lacks \"" << want << "\"";
            continue;
        }
        const std::string* row = nullptr;
        for (const std::string& l : lines)
            if (l.find(f.anchor) != std::string::npos) {
                EXPECT_EQ(row, nullptr) << "anchor twice: " << f.anchor;
                if (!row) row = &l;
            }
        ASSERT_NE(row, nullptr) << "docs/input.md lacks the row \"" << f.anchor << "\"";
        std::vector<std::string> c = cells(*row);
        while (!c.empty() && c.back().empty()) c.pop_back();
        ASSERT_GT(c.size(), size_t(f.cell));
        EXPECT_EQ(allowed, f.cell == 0 ? c.back() : c[size_t(f.cell)]) << *row;
    }
}

// The positions of every field of the member block per norm family are
// those of docs/input.md: a position moved in the table (the EN 1992 bond
// 45 to 46) would check another field than the design reads.
TEST(CodedFields, PositionsAreThoseOfTheDocs)
{
    int rows = 0;
    for (int i = 0; i < Coded_Field_Count(); ++i) {
        const CodedField& f = Coded_Field_At(i);
        if (f.part != CODED_MEMBER || std::string(f.id).rfind("rc.", 0) != 0) continue;
        SCOPED_TRACE(f.id);
        if (std::string(f.id) == "rc.concrete_bridge") {
            // The bridge families read the concrete where DIN 1045-1 and
            // EN 1992-1-1 do.
            const CodedField& c = Coded_Field("rc.concrete");
            EXPECT_EQ(c.at.din, f.at.din);
            EXPECT_EQ(c.at.en, f.at.en);
            continue;
        }
        const auto doc = docpositions::positions(f);
        ASSERT_TRUE(doc.has_value()) << "docs/input.md has no table row holding \"" << f.anchor << "\"";
        EXPECT_EQ(f.at.din, (*doc)[0]) << "DIN 1045-1";
        EXPECT_EQ(f.at.en, (*doc)[1]) << "EN 1992";
        // Old DIN 1045 reads its own concrete and steel codes there (0..4,
        // 0..2: its own table, not these values).
        const bool own = std::string(f.id) == "rc.concrete" || std::string(f.id) == "rc.steel";
        EXPECT_EQ(f.at.old, own ? 0 : (*doc)[2]) << "DIN 1045";
        ++rows;
    }
    EXPECT_GT(rows, 30);
}

TEST(CodedFields, KeysAreUniqueAndFound)
{
    std::set<std::string> keys;
    for (int i = 0; i < Coded_Field_Count(); ++i) {
        const CodedField& f = Coded_Field_At(i);
        EXPECT_TRUE(keys.insert(f.id).second) << f.id;
        EXPECT_EQ(&f, &Coded_Field(f.id));
        EXPECT_GT(f.n_spans, 0);
        for (int k = 0; k < f.n_spans; ++k) EXPECT_LE(f.spans[k].lo, f.spans[k].hi) << f.id;
        if (f.part == CODED_MEMBER && f.id[0] == 'r') {
            EXPECT_GT(f.at.din + f.at.en + f.at.old, 0) << f.id << " has no position";
        }
    }
    EXPECT_EQ(nullptr, Find_Coded_Field("no.such.field"));
}

TEST(CodedFields, ValuesAndTexts)
{
    const CodedField& restraint = Coded_Field("rc.restraint");
    for (double v : {1.0, 2.0, 3.0, 11.0, 12.0, 13.0}) EXPECT_TRUE(Coded_Value_Allowed(restraint, v)) << v;
    for (double v : {0.0, 4.0, -3.0, 30.0, 10.0, 14.0}) EXPECT_FALSE(Coded_Value_Allowed(restraint, v)) << v;
    EXPECT_EQ("1 bis 3, 11 bis 13", Coded_Allowed_Text(restraint));
    EXPECT_EQ("1..3, 11..13", Coded_Allowed_Doc(restraint));

    const CodedField& concrete = Coded_Field("rc.concrete");
    for (double v : {5.0, 21.0, 33.0, -1.0}) EXPECT_FALSE(Coded_Value_Allowed(concrete, v)) << v;
    for (double v : {6.0, 10.0, 20.0, 22.0, 32.0, 34.0, 99.0}) EXPECT_TRUE(Coded_Value_Allowed(concrete, v)) << v;
    EXPECT_EQ("6 bis 20, 22 bis 32, 34 und mehr", Coded_Allowed_Text(concrete));

    const CodedField& kind = Coded_Field("action.kind");
    EXPECT_EQ("1 bis 5, 99, 100", Coded_Allowed_Text(kind));
    for (double v : {0.0, 6.0, 7.0, 50.0, 98.0, 101.0}) EXPECT_FALSE(Coded_Value_Allowed(kind, v)) << v;

    const CodedField& kzt = Coded_Field("rc.k_zt");
    EXPECT_TRUE(Coded_Value_Allowed(kzt, 0.5));
    EXPECT_TRUE(Coded_Value_Allowed(kzt, 0.0));
    EXPECT_FALSE(Coded_Value_Allowed(kzt, 5.0));
    EXPECT_FALSE(Coded_Value_Allowed(kzt, std::nan("")));
    EXPECT_EQ("Betonalterfaktor k_z,t (Stelle 42 der Gleitkommazahlen) = 5 liegt nicht in den erlaubten Werten 0 bis 1",
              Coded_Outside_Text(kzt, 5.0, "Stelle 42 der Gleitkommazahlen"));
    EXPECT_EQ("0, 1", Coded_Allowed_Text(Coded_Field("rc.bond")));
    EXPECT_EQ("0 und mehr", Coded_Allowed_Text(Coded_Field("rule.lines")));
    EXPECT_EQ("0 and above", Coded_Allowed_Doc(Coded_Field("rule.lines")));

    // The water-tightness depth x_min in mm: 0 (none given: 30 mm) or 10 mm
    // and more; a negative depth, and 5 or 0.05 (50 mm typed in cm or m),
    // are no depth in mm. The note follows the allowed values; what 0
    // takes depends on the check's family and annex, which the member check
    // puts before it.
    const CodedField& depth = Coded_Field("rc.x_min");
    for (double v : {0.0, 10.0, 30.0, 300.0}) EXPECT_TRUE(Coded_Value_Allowed(depth, v)) << v;
    for (double v : {-30.0, -0.001, 0.05, 5.0, 9.99, std::nan("")}) EXPECT_FALSE(Coded_Value_Allowed(depth, v)) << v;
    EXPECT_EQ("0, 10 and above", Coded_Allowed_Doc(depth));
    EXPECT_EQ("Mindesth\x94he der Druckzone x_min in mm (Stelle 110 der Gleitkommazahlen) = 5 liegt nicht in den erlaubten "
              "Werten 0, 10 und mehr (5 cm oder 0.05 m sind 50 mm)",
              Coded_Outside_Text(depth, 5.0, "Stelle 110 der Gleitkommazahlen"));
}

// Every range of a real of the member block holds the extreme values the
// norms give for a real structure, in both families (each computed here
// from its clause), and refuses the same value typed in the next unit.
TEST(CodedFields, RangesHoldTheNormsExtremes)
{
    const double etaE800 = std::pow(800.0 / 2200.0, 2.0);
    const double eta1At800 = 0.4 + 0.6 * 800.0 / 2200.0;
    // EN 1992-1-1 E_cm = 22 (f_cm/10)^0.3 GPa, f_cm = f_ck + 8.
    auto enEcm = [](double fck) { return 22000.0 * std::pow((fck + 8.0) / 10.0, 0.3); };
    // Annex B: phi_0 = phi_RH beta(f_cm) beta(t_0), RH 40 %, h_0 50 mm,
    // f_cm 20, t_0 of half a day; non-linear creep at 0.6 f_ck (3.1.4
    // (4)); lightweight up to LC16/18 1.3 (11.3.3 (2)).
    const double phi0 = (1.0 + 0.6 / (0.1 * std::cbrt(50.0))) * 16.8 / std::sqrt(20.0) / (0.1 + std::pow(0.5, 0.2));
    // Annex B drying shrinkage, cement class R (alpha_ds1 6, alpha_ds2
    // 0.11), f_cm 20, RH 40 %, k_h 1.0; lightweight 1.5 times (11.3.10).
    const double epsCd = 0.85 * (220.0 + 110.0 * 6.0) * std::exp(-0.11 * 2.0) * 1.55 * (1.0 - std::pow(0.4, 3.0)) * 1e-3;
    const struct {
        const char* id;
        double value;
        const char* what;
    } extremes[] = {
        {"rc.e_c_light", 21800.0 * etaE800, "DIN 1045-1 LC12/13 at 800 kg/m³: Table 9 C12/15 times eta_E"},
        {"rc.e_c_light", enEcm(12.0) * etaE800, "EN 1992-1-1 LC12/13 at 800 kg/m³ (11.3.2)"},
        {"rc.e_c_light", enEcm(80.0), "EN 1992-1-1 LC80/88 at 2200 kg/m³"},
        {"rc.e_c", 0.7 * 21800.0, "DIN 1045-1 C12/15, sandstone"},
        {"rc.e_c", 1.2 * 45200.0, "DIN 1045-1 C100/115, basalt"},
        {"rc.e_c", 1.2 * enEcm(90.0), "EN 1992-1-1 C90/105, basalt"},
        {"rc.eps_cs", -2.5 * (12.0 - 10.0) * 1e-3, "C12/15 under water: eps_ca(inf) alone"},
        {"rc.eps_cs", -(1.5 * epsCd + 2.5 * (12.0 - 10.0) * 1e-3), "LC12/13, RH 40 %, cement class R"},
        {"rc.phi", phi0 * std::exp(1.5 * 0.15) * 1.3, "Annex B at its ends, non-linear, lightweight"},
        {"rc.loading_age", 30 * 365, "30 years"},
        {"rc.loading_age", 50 * 365, "50 years"},
        {"rc.loading_age", 36525, "a service life of 100 years"},
        {"rc.density_light", 800.0, "EN 206 D1.0"},
        {"rc.density_light", 2200.0, "EN 1992-1-1 11.1.1"},
        {"rc.density", 800.0, "the lightest lightweight concrete"},
        {"rc.density", 6000.0, "heavy concrete"},
        {"rc.theta", std::atan(1.0 / 3.0) * 180.0 / M_PI, "cot theta 3.0"},
        {"rc.theta", std::atan(1.0 / 0.58) * 180.0 / M_PI, "cot theta 0.58"},
        {"rc.fatigue_range", 35.0, "splicing devices"},
        {"rc.fatigue_range", 195.0, "DIN 1045-1 Table 16, straight bars"},
        {"rc.fatigue_range_v", 162.5, "bent bars, EN 1992-1-1 Table 6.3N"},
        {"rc.f_ctm", 0.30 * std::pow(12.0, 2.0 / 3.0) * eta1At800, "LC12/13 at 800 kg/m³ (11.3.1)"},
        {"rc.f_ctm", 5.2, "DIN 1045-1 C100/115"},
        {"rc.eps_cu2", -3.5 * eta1At800, "LC at 800 kg/m³: 3.5 eta_1"},
        {"rc.eps_cu2", -2.6, "EN 1992-1-1 C90/105"},
        {"rc.n", 1.4, "EN 1992-1-1 C90/105"},
        {"rc.cover_vd", 1.0, "EN 1992-1-1 4.4.1.2 (2): c_min at least 10 mm"},
    };
    for (const auto& e : extremes) {
        SCOPED_TRACE(std::string(e.id) + ": " + e.what + " = " + std::to_string(e.value));
        const CodedField& f = Coded_Field(e.id);
        EXPECT_TRUE(Coded_Value_Allowed(f, e.value));
        EXPECT_TRUE(Coded_Value_Allowed(f, double(float(e.value))));
    }
    // The same values in the next unit: GPa, a ratio, minutes, per cent.
    EXPECT_FALSE(Coded_Value_Allowed(Coded_Field("rc.e_c_light"), 2.883));
    EXPECT_FALSE(Coded_Value_Allowed(Coded_Field("rc.eps_cs"), -0.000005));
    EXPECT_FALSE(Coded_Value_Allowed(Coded_Field("rc.eps_cs"), -0.0014));
    EXPECT_FALSE(Coded_Value_Allowed(Coded_Field("rc.loading_age"), 28.0 * 1440.0));
    EXPECT_FALSE(Coded_Value_Allowed(Coded_Field("rc.phi"), 250.0));
    EXPECT_FALSE(Coded_Value_Allowed(Coded_Field("rc.density_light"), 1.8));
    EXPECT_FALSE(Coded_Value_Allowed(Coded_Field("rc.density_light"), 2400.0));
}

}  // namespace
