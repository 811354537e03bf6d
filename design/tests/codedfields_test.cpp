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

}  // namespace
