// The syntax of the detail-point lines, which the check before the analysis
// and the design step both parse with Parse_Detail_Line: every value one
// whole field, a remark only as a field of its own behind "/", the 0 and
// the counts in range, and what stands behind the values a line counts.
#include "design/detailline.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
