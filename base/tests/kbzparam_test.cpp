// Tests of the object headers and parameter sets: the text form written and
// read back equal (names between 0xAE and 0xAF, comments as text blocks
// closed by "#EOC"), the exact bytes of the set's lines, the readers' count
// rules and limits, and resizing, copying and the value maps.
#include "base/kbzparam.h"

#include "base/memhelp.h"
#include "scratch_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using basetest::Scratch;

char* heap(const char* t) { return Mem_Strdup(__FILE__, __LINE__, "null", t); }

}  // namespace

TEST(ObjectHeader, WrittenAndReadBackEqual)
{
    ObjectHeader h;
    ASSERT_EQ(ObjHeader_Init(&h), 1);
    ASSERT_EQ(ObjHeader_Set(0x12, 3, 0, "Eigengewicht", &h), 1);
    Scratch s;
    ASSERT_EQ(ObjHeader_Write(s.f, &h), 1);
    EXPECT_EQ(s.all(), "0x12 3 \xAE" "Eigengewicht\xAF 0 0\n");

    ASSERT_EQ(ObjHeader_Set(0x80000001, -4, 17, "Wind «quer»", &h), 1);  // CP850 guillemets
    ASSERT_EQ(ObjHeader_Set_Comment(heap("erste Zeile\nzweite Zeile"), &h), 1);
    Scratch c;
    ASSERT_EQ(ObjHeader_Write(c.f, &h), 1);
    std::fputs("NEXT\n", c.f);
    std::string bytes = c.all();
    EXPECT_EQ(bytes.substr(0, 13), "0x80000001 -4");
    EXPECT_NE(bytes.find(" 17 1\nTXB24\n\xAE" "erste Zeile\x01zweite Zeile\xAF\n#EOC\nNEXT\n"), std::string::npos);

    ObjectHeader r;
    ASSERT_EQ(ObjHeader_Read(c.f, &r), 1);
    EXPECT_EQ(static_cast<uint32_t>(r.type), 0x80000001u);
    EXPECT_EQ(r.id, -4);
    EXPECT_EQ(r.key, 17);
    // Guillemets inside a name cannot be carried; they come back as < and >
    // and the rest of the object stays in step.
    EXPECT_STREQ(r.name, "Wind <quer>");
    EXPECT_STREQ(r.comment, "erste Zeile\nzweite Zeile");
    EXPECT_EQ(c.rest(), "NEXT\n");  // positioned after "#EOC"
    ObjHeader_Free(&r);
    ObjHeader_Free(&h);
}

TEST(ObjectHeader, ReaderForms)
{
    ObjectHeader h;
    ObjHeader_Init(&h);
    Scratch s;
    ASSERT_EQ(ObjHeader_Write(s.f, &h), 1);  // null name
    EXPECT_EQ(s.all(), "0x0 0 \xAE\xAF 0 0\n");
    ObjectHeader r;
    ASSERT_EQ(ObjHeader_Read(s.f, &r), 1);
    ASSERT_NE(r.name, nullptr);
    EXPECT_STREQ(r.name, "");
    EXPECT_EQ(r.comment, nullptr);
    ObjHeader_Free(&r);

    // Hexadecimal, octal and decimal types; a long name keeps 199 bytes and
    // the reader continues after its closing byte; missing key and flag are 0.
    std::string longName(250, 'n');
    Scratch m;
    m.put("0x1a 5 \xAE" + longName + "\xAF 9 0\n010 6 \xAE" "x\xAF\r\n12 7\n");
    ASSERT_EQ(ObjHeader_Read(m.f, &r), 1);
    EXPECT_EQ(r.type, 26);
    EXPECT_EQ(r.id, 5);
    EXPECT_EQ(std::string(r.name), std::string(199, 'n'));
    EXPECT_EQ(r.key, 9);
    ObjHeader_Free(&r);
    ASSERT_EQ(ObjHeader_Read(m.f, &r), 1);
    EXPECT_EQ(r.type, 8);
    EXPECT_EQ(r.key, 0);
    ObjHeader_Free(&r);
    ASSERT_EQ(ObjHeader_Read(m.f, &r), 1);  // no name: empty, line's numbers follow
    EXPECT_EQ(r.type, 12);
    EXPECT_EQ(r.id, 7);
    ObjHeader_Free(&r);

    Scratch bad;
    bad.put("KNOT 1\n");
    EXPECT_EQ(ObjHeader_Read(bad.f, &r), 0);
    EXPECT_EQ(r.name, nullptr);
    EXPECT_EQ(ObjHeader_Init(nullptr), 0);
    EXPECT_EQ(ObjHeader_Set(1, 1, 1, "x", nullptr), 0);
    EXPECT_EQ(ObjHeader_Write(nullptr, &h), 0);
}

TEST(ParamSet, WriteBytesAndRoundTrip)
{
    ParamSet p;
    ParamSet_Init(&p);
    ASSERT_EQ(ParamSet_Resize(&p, 2, 0, 1), 1);
    p.ints[0] = 1;
    p.ints[1] = 2;
    Scratch s;
    ASSERT_EQ(ParamSet_Write(s.f, &p), 1);
    EXPECT_EQ(s.all(), "2 0 1\n 1 2\n\xAE\xAF\n");

    // A whole object: header, then set; read back equal.
    ObjectHeader h;
    ObjHeader_Init(&h);
    ObjHeader_Set(0x2004, 12, 3, "Nachweis Biegung", &h);
    ObjHeader_Set_Comment(heap("Bemerkung\nmit Umbruch"), &h);
    ASSERT_EQ(ParamSet_Resize(&p, 3, 2, 2), 1);
    p.ints[2] = -7;
    p.doubles[0] = 1.5;
    p.doubles[1] = -2.25e-3;
    p.strings[0] = heap("C30/37");
    p.strings[1] = heap("BSt 500");
    Scratch o;
    ASSERT_EQ(ObjHeader_Write(o.f, &h), 1);
    ASSERT_EQ(ParamSet_Write(o.f, &p), 1);
    o.all();

    ObjectHeader rh;
    ParamSet rp;
    ASSERT_EQ(ObjHeader_Read(o.f, &rh), 1);
    ASSERT_EQ(ParamSet_Read(o.f, 0, 0, 0, &rp, PARAMSET_READ_FILE_COUNTS), 1);
    EXPECT_EQ(rh.type, h.type);
    EXPECT_EQ(rh.id, h.id);
    EXPECT_EQ(rh.key, h.key);
    EXPECT_STREQ(rh.name, h.name);
    EXPECT_STREQ(rh.comment, h.comment);
    ASSERT_EQ(rp.nInt, 3);
    ASSERT_EQ(rp.nDouble, 2);
    ASSERT_EQ(rp.nString, 2);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rp.ints[k], p.ints[k]);
    EXPECT_EQ(rp.doubles[0], 1.5);
    EXPECT_EQ(rp.doubles[1], -2.25e-3);
    EXPECT_STREQ(rp.strings[0], "C30/37");
    EXPECT_STREQ(rp.strings[1], "BSt 500");
    ObjHeader_Free(&rh);
    ObjHeader_Free(&h);
    ParamSet_Free(&rp);
    ParamSet_Free(&p);
    EXPECT_EQ(p.nInt, 0);
    EXPECT_EQ(p.ints, nullptr);
}

// A string of the longest length the reader keeps (99 bytes) does not put the
// strings after it out of step.
TEST(ParamSet, StringOfNinetyNineBytesKeepsTheNextStrings)
{
    const std::string longest(99, 'L');
    ParamSet p;
    ParamSet_Init(&p);
    ASSERT_EQ(ParamSet_Resize(&p, 0, 0, 3), 1);
    p.strings[0] = heap(longest.c_str());
    p.strings[1] = heap("B");
    p.strings[2] = heap("C");
    Scratch s;
    ASSERT_EQ(ParamSet_Write(s.f, &p), 1);
    s.all();
    ParamSet r;
    ASSERT_EQ(ParamSet_Read(s.f, 0, 0, 3, &r, 0), 1);
    ASSERT_EQ(r.nString, 3);
    EXPECT_EQ(std::string(r.strings[0]), longest);
    EXPECT_STREQ(r.strings[1], "B");
    EXPECT_STREQ(r.strings[2], "C");
    ParamSet_Free(&r);
    ParamSet_Free(&p);
}

TEST(ParamSet, ReadCountRules)
{
    ParamSet p;
    {
        Scratch s;  // expected (1, 0, 0): 7 stored, 8 and 9 read and dropped
        s.put("3 0 0\n 7 8 9\nREST");
        ASSERT_EQ(ParamSet_Read(s.f, 1, 0, 0, &p, 0), 1);
        ASSERT_EQ(p.nInt, 1);
        EXPECT_EQ(p.ints[0], 7);
        EXPECT_EQ(s.rest(), "\nREST");
        ParamSet_Free(&p);
    }
    {
        Scratch s;  // expected more than the file holds: the rest stays zero
        s.put("1 1 1\n 4\n 2.5e+00\n\xAEx\xAF\n");
        ASSERT_EQ(ParamSet_Read(s.f, 3, 2, 2, &p, 0), 1);
        EXPECT_EQ(p.nInt, 3);
        EXPECT_EQ(p.ints[0], 4);
        EXPECT_EQ(p.ints[2], 0);
        EXPECT_EQ(p.doubles[1], 0.0);
        EXPECT_STREQ(p.strings[0], "x");
        EXPECT_EQ(p.strings[1], nullptr);
        ParamSet_Free(&p);
    }
    {
        Scratch s;  // negative expected count: no such count in the file
        s.put("2 0\n 5 6\n");
        ASSERT_EQ(ParamSet_Read(s.f, 2, -1, 0, &p, 0), 1);
        EXPECT_EQ(p.nDouble, 0);
        EXPECT_EQ(p.ints[1], 6);
        ParamSet_Free(&p);
    }
    struct Bad { const char* bytes; int flags; };
    const Bad bad[] = {
        {"2 0 0\n 5\n", 0},            // fewer ints than announced
        {"0 2 0\n 1.0 x\n", 0},        // fewer doubles
        {"x 0 0\n", 0},                // no count
        {"2000000000 0 0\n 1\n", 1},   // absurd count from a damaged file
        {"0 0 2000000000\n", 0},
    };
    for (const Bad& b : bad) {
        Scratch s;
        s.put(b.bytes);
        EXPECT_EQ(ParamSet_Read(s.f, 1, 1, 1, &p, b.flags), 0) << b.bytes;
        ParamSet_Free(&p);
    }
}

TEST(ParamSet, ResizeCopyAndAccess)
{
    ParamSet p;
    ParamSet_Init(&p);
    EXPECT_EQ(ParamSet_Has_Values(&p), 0);
    ASSERT_EQ(ParamSet_Resize(&p, 0, 0, 3), 1);
    p.strings[0] = heap("a");
    p.strings[1] = heap("b");
    p.strings[2] = heap("c");
    EXPECT_EQ(ParamSet_Has_Values(&p), 1);
    ASSERT_EQ(ParamSet_Resize(&p, -2, 0, 1), 1);  // frees slots 1 and 2 (ASan checks the leak-free path)
    EXPECT_EQ(p.nString, 1);
    EXPECT_EQ(p.nInt, 0);
    ASSERT_EQ(ParamSet_Resize(&p, 2, 1, 4), 1);  // grown entries are zero
    EXPECT_EQ(p.ints[1], 0);
    EXPECT_EQ(p.doubles[0], 0.0);
    EXPECT_STREQ(p.strings[0], "a");
    EXPECT_EQ(p.strings[3], nullptr);

    EXPECT_EQ(ParamSet_Get_String(&p, 3), nullptr);   // inside: the slot itself
    EXPECT_STREQ(ParamSet_Get_String(&p, 4), "");     // beyond: empty, never null
    EXPECT_STREQ(ParamSet_Get_String(&p, -1), "");
    EXPECT_STREQ(ParamSet_Get_String(nullptr, 0), "");
    EXPECT_EQ(ParamSet_Get_Int(&p, 2), 0);
    EXPECT_EQ(ParamSet_Get_Double(nullptr, 0), 0.0);

    ParamSet q;
    ParamSet_Init(&q);
    ASSERT_EQ(ParamSet_Resize(&q, 0, 0, 1), 1);
    q.strings[0] = heap("old");
    p.ints[0] = 5;
    ASSERT_EQ(ParamSet_Copy(&q, &p), 1);
    EXPECT_EQ(q.nInt, 2);
    EXPECT_EQ(q.ints[0], 5);
    ASSERT_NE(q.strings[0], p.strings[0]);  // independent copies
    EXPECT_STREQ(q.strings[0], "a");
    EXPECT_EQ(ParamSet_Copy(&q, &q), 1);    // copying onto itself keeps it
    EXPECT_STREQ(q.strings[0], "a");
    ParamSet_Clear(&q);
    EXPECT_EQ(q.nString, 4);
    EXPECT_EQ(ParamSet_Has_Values(&q), 0);
    ASSERT_EQ(ParamSet_Copy(&q, nullptr), 1);
    EXPECT_EQ(q.nInt + q.nDouble + q.nString, 0);
    ParamSet_Free(&q);
    ParamSet_Free(&p);
}

TEST(ParamSet, GetAndSetValuesThroughMaps)
{
    ParamSet p;
    ParamSet_Init(&p);
    const int ints[3] = {10, 20, 30};
    const int srcMap[3] = {2, 0, -1};
    const int tgtMap[3] = {4, 1, 0};
    const double dbl[2] = {0.5, 0.25};
    const char* const strs[2] = {"eins", nullptr};
    const int strTgt[2] = {1, -1};
    ASSERT_EQ(ParamSet_Set_Values(&p, ints, srcMap, 3, tgtMap, dbl, nullptr, 2, nullptr, strs, nullptr, 2, strTgt), 1);
    ASSERT_EQ(p.nInt, 5);  // largest target index + 1
    const int wantInts[5] = {0, 10, 0, 0, 30};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(p.ints[k], wantInts[k]) << k;
    EXPECT_EQ(p.nDouble, 2);
    EXPECT_EQ(p.doubles[1], 0.25);
    EXPECT_EQ(p.nString, 2);
    EXPECT_EQ(p.strings[0], nullptr);
    EXPECT_STREQ(p.strings[1], "eins");

    int outI[7];
    const int defI[7] = {-1, -2, -3, -4, -5, -6, -7};
    double outD[3];
    const char* outS[3];
    const char* const defS[3] = {"d0", "d1", "d2"};
    ASSERT_EQ(ParamSet_Get_Values(&p, outI, defI, 7, outD, nullptr, 3, outS, defS, 3), 1);
    EXPECT_EQ(outI[4], 30);
    EXPECT_EQ(outI[5], -6);
    EXPECT_EQ(outI[6], -7);
    EXPECT_EQ(outD[1], 0.25);
    EXPECT_EQ(outD[2], 0.0);
    EXPECT_EQ(outS[0], nullptr);      // the set's own slot
    EXPECT_EQ(outS[1], p.strings[1]); // borrowed, not a copy
    EXPECT_STREQ(outS[2], "d2");
    EXPECT_EQ(ParamSet_Get_Values(nullptr, outI, nullptr, 1, nullptr, nullptr, 0, nullptr, nullptr, 0), 0);
    ParamSet_Free(&p);
}
