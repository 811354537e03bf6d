// The syntax of the detail-point lines, which the check before the analysis
// and the design step both parse with Parse_Detail_Line: every value one
// whole field, a remark only as a field of its own behind "/", the 0 and
// the counts in range, and what stands behind the values a line counts.
#include "design/detailline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(DetailLine, LinesAreParsedAsOneSyntaxSays)
{
    struct Case {
        const char* line;
        DetailLineKind kind;
        int nreals;
        bool ok;
        const char* fault;    // Detail_Line_Fault of a line that fails
        const char* surplus;  // Detail_Line_Surplus of a line that parses
    } cases[] = {
        {" 0", DETAIL_LINE_ZERO, 1, true, "", ""},
        {" 0 /Bemerkung", DETAIL_LINE_ZERO, 1, true, "", ""},
        {" 0 / eine Bemerkung", DETAIL_LINE_ZERO, 1, true, "", ""},
        {" 0/Bemerkung", DETAIL_LINE_ZERO, 1, false,
         "erwartet: die 0 am Anfang des Abschnitts (eine ganze Zahl), gefunden: \"0/Bemerkung\"", ""},
        {" 1", DETAIL_LINE_ZERO, 1, false, "erwartet: die 0 am Anfang des Abschnitts, gefunden: 1", ""},
        {"", DETAIL_LINE_ZERO, 1, false,
         "erwartet: die 0 am Anfang des Abschnitts (eine ganze Zahl), gefunden: das Zeilenende", ""},
        {" 0 5", DETAIL_LINE_ZERO, 1, true, "", "\"5\" steht hinter den Werten der Zeile"},
        {" 2 / zwei", DETAIL_LINE_COUNT, 1, true, "", ""},
        {" 2/zwei", DETAIL_LINE_COUNT, 1, false,
         "erwartet: die Anzahl der Detailpunkte (eine ganze Zahl), gefunden: \"2/zwei\"", ""},
        {" -1", DETAIL_LINE_COUNT, 1, false, "erwartet: die Anzahl der Detailpunkte (0 oder mehr), gefunden: -1", ""},
        {" 1 0.0 2 1 0", DETAIL_LINE_POINT, 1, true, "", ""},
        {" 1 0.0 2 1 0 / Fuss", DETAIL_LINE_POINT, 1, true, "", ""},
        {" 1 0.0 2 1 0 1", DETAIL_LINE_POINT, 1, true, "",
         "\"1\" steht hinter den 2 Schaltern, die die Zeile zählt"},
        {" 1 0x10 0", DETAIL_LINE_POINT, 1, false,
         "erwartet: die Stelle s des Detailpunktes in m (eine endliche Zahl), gefunden: \"0x10\"", ""},
        {" 1 0.0 2 1", DETAIL_LINE_POINT, 1, false,
         "erwartet: der Schalter 2 von 2 (eine ganze Zahl), gefunden: das Zeilenende", ""},
        {" 1 0.0 2 1 0/x", DETAIL_LINE_POINT, 1, false,
         "erwartet: der Schalter 2 von 2 (eine ganze Zahl), gefunden: \"0/x\"", ""},
        {" 20 1 2 3 0", DETAIL_LINE_POINT, 3, true, "", ""},
        {" 20 1 2 nan 0", DETAIL_LINE_POINT, 3, false,
         "erwartet: ein Wert des Detailpunktes (eine endliche Zahl), gefunden: \"nan\"", ""},
        {" 7 1.0 19 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", DETAIL_LINE_POINT, 1, true, "", "mehr als 18 Schalter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DetailLine line;
        EXPECT_EQ(c.ok, Parse_Detail_Line(c.line, c.kind, c.nreals, &line));
        if (!c.ok) {
            EXPECT_EQ(c.fault, Detail_Line_Fault(line));
            continue;
        }
        EXPECT_EQ(c.surplus, Detail_Line_Surplus(line, c.kind));
    }
    // The values of a point line: number, reals, m and the switches read
    // (at most 18).
    DetailLine p;
    ASSERT_TRUE(Parse_Detail_Line(" 7 1.5 19 1 0 1 0 1 0 1 0 1 0 1 0 1 2 1 0 1 0 1", DETAIL_LINE_POINT, 1, &p));
    EXPECT_EQ(7, p.number);
    EXPECT_EQ(1.5, p.reals[0]);
    EXPECT_EQ(19, p.count);
    EXPECT_EQ(0, p.switches[1]);
    EXPECT_EQ(2, p.switches[13]);
    EXPECT_EQ(0, p.switches[17]);
    // A NUL inside a field makes it no number.
    EXPECT_FALSE(Parse_Detail_Line(std::string(" 1 0.0 1 1\0x", 12), DETAIL_LINE_POINT, 1, &p));
    EXPECT_EQ("erwartet: der Schalter 1 von 1 (eine ganze Zahl), gefunden: \"1?x\"", Detail_Line_Fault(p));
}

// The one walk of a section that both steps take: the key line found
// whatever its length (its rest no line of the section), every line read
// whole, each line handed on with its line number; a line missing at the end
// of the file has the number a line there would have.
TEST(DetailLine, TheWalkOfASectionTakesEveryLineWhole)
{
    const std::string point = " 7 2.5 3 1 0 1" + std::string(3000, ' ') + "/ " + std::string(2000, 'r');
    struct Case {
        const char* what;
        std::string file;
        int result;
        std::vector<int> lines;  // the line of each line handed on
        int32_t last_number;     // the number of the last point line handed on (0: none)
        bool last_missing;
    } cases[] = {
        {"a key line of 13 characters", "KNTO\n2DETAILPOINTS\n 0\n 1\n" + point + "\n", 1, {3, 4, 5}, 7, false},
        {"a key line of 511 characters", "KNTO\n2DETAILPOINTS" + std::string(498, ' ') + "\n 0\n 1\n" + point + "\n", 1,
         {3, 4, 5}, 7, false},
        {"a key line of 5000 characters with CR LF",
         "KNTO\r\n2DETAILPOINTS" + std::string(4987, ' ') + "\r\n 0\r\n 1\r\n" + point + "\r\n", 1, {3, 4, 5}, 7,
         false},
        {"the key inside a long line is none", std::string(600, 'x') + "2DETAILPOINTS\n 0\n 0\n", -1, {}, 0, false},
        {"the last point missing, the file ends with its feed", "2DETAILPOINTS\n 0\n 2\n" + point + "\n", 0,
         {2, 3, 4, 5}, 0, true},
        {"the last point missing behind a last line without feed", "2DETAILPOINTS\n 0\n 2\n" + point, 0,
         {2, 3, 4, 4}, 0, true},
        {"a count that is none", "2DETAILPOINTS\n 0\n zwei\n", 0, {2, 3}, 0, false},
        // A blank line is no line of the section: each line keeps its number.
        {"blank lines between the lines", "2DETAILPOINTS\n\n 0\n  \n\t\n 1\n\n" + point + "\n", 1, {3, 6, 8}, 7, false},
        {"blank lines where the last point is due", "2DETAILPOINTS\n 0\n 1\n\n  \n", 0, {2, 3, 6}, 0, true},
        // Nor is a line that holds a remark alone, or commas alone.
        {"remarks alone between the lines", "2DETAILPOINTS\n / Kopf\n 0\n ,\n 1\n / Ende\n" + point + "\n", 1,
         {3, 5, 7}, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(c.file.data(), 1, c.file.size(), f);
        std::vector<int> lines;
        DetailSectionStep last;
        const int result = Walk_Detail_Section(f, "2DETAILPOINTS", 1, [&](const DetailSectionStep& s) {
            lines.push_back(s.line_no);
            last = s;
            return true;
        });
        std::fclose(f);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(last.missing, c.last_missing);
        if (c.last_number == 0) continue;
        ASSERT_TRUE(last.parsed);
        EXPECT_EQ(last.text.size(), point.size());
        EXPECT_EQ(last.line.number, c.last_number);
        EXPECT_EQ(last.line.reals[0], 2.5);
        EXPECT_EQ(last.line.count, 3);
        EXPECT_EQ(last.line.switches[1], 0);
        EXPECT_EQ(Detail_Line_Surplus(last.line, DETAIL_LINE_POINT), "");
    }
}

}  // namespace
