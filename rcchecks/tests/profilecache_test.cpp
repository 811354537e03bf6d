// Tests of the temperature-profile cache and its text store: the key and its
// tolerances, the copy on a hit, the wrap after 100 entries, the store's
// format byte for byte (written out by hand from the line formats) and the
// refusal of damaged stores (run under ASan).
#include "rcchecks/profilecache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/memhelp.h"
#include "platform/plat_test.h"
#include "rcchecks/firestate.h"

namespace {

// Builds one row of cells linked left and right, with -1 for no neighbour. For n = 3 the
// left/right pairs are -1/1, 0/2 and 1/-1, y is 0, 2.5, 5 and the temperatures are 100, 101, 102.
// The memory comes from Mem_Calloc, so it has to be released through the matching memory helpers
// and not with free.
TemperatureCell* new_cells(int32_t n)
{
    auto* c = static_cast<TemperatureCell*>(Mem_Calloc(__FILE__, __LINE__, "test cells", n, sizeof(TemperatureCell)));
    for (int32_t i = 0; i < n; ++i) {
        c[i].number = i + 1;
        c[i].kind = CELL_INSIDE;
        c[i].y = 2.5 * i;
        c[i].temperature = 100.0 + i;
        c[i].left = i - 1;
        c[i].right = i + 1 < n ? i + 1 : -1;
        c[i].up = c[i].down = -1;
    }
    return c;
}

// Cells compared field by field: the record has padding behind `kind`,
// which a byte comparison would read as whatever the heap held there.
void expect_same_cells(const TemperatureCell* got, const TemperatureCell* want, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const TemperatureCell& a = got[i];
        const TemperatureCell& b = want[i];
        EXPECT_EQ(a.number, b.number) << "cell " << i;
        EXPECT_EQ(a.flags, b.flags) << "cell " << i;
        EXPECT_EQ(a.kind, b.kind) << "cell " << i;
        // Exact comparison of doubles also holds after a trip through the text store, because the
        // test values survive its six decimals unchanged, for example 640.25.
        EXPECT_EQ(a.y, b.y) << "cell " << i;
        EXPECT_EQ(a.z, b.z) << "cell " << i;
        EXPECT_EQ(a.temperature, b.temperature) << "cell " << i;
        EXPECT_EQ(a.left, b.left) << "cell " << i;
        EXPECT_EQ(a.right, b.right) << "cell " << i;
        EXPECT_EQ(a.up, b.up) << "cell " << i;
        EXPECT_EQ(a.down, b.down) << "cell " << i;
    }
}

// Text of the whole store as Write_Temperature_Profiles should give it.
std::string written()
{
    char* buf = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&buf, &len);
    EXPECT_EQ(Write_Temperature_Profiles(f), 1);
    // The stream must be closed before buf and len are read, since open_memstream only guarantees
    // them after a flush or close. The buffer then belongs to the caller and is released with
    // free.
    std::fclose(f);
    std::string text(buf, len);
    std::free(buf);
    return text;
}

// Replaces the first occurrence only. A missing pattern fails the test, because the unchanged text
// would otherwise pass for a damaged one.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

int32_t read_text(const std::string& text)
{
    // fmemopen takes a non-const buffer and reads from it directly, so the copy has to live until
    // the stream is closed. Its size leaves out the terminating zero, which would otherwise be
    // read as part of the store.
    std::string copy = text;
    FILE* f = fmemopen(copy.data(), copy.size(), "r");
    int32_t result = Read_Temperature_Profiles(f);
    std::fclose(f);
    return result;
}

// Gives each test an empty cache and a record of its own with a three-cell field. Tests change rec
// freely, store it, and then look it up through query records that carry the same inputs.
class ProfileCacheTest : public ::testing::Test {
protected:
    FireRecord rec;

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Fire_State();
        // Must come before fill, which starts with Init_Brand_Data: that call releases what the
        // record holds, and the pointers of a fresh rec are indeterminate until they are zeroed.
        std::memset(&rec, 0, sizeof rec);
        fill(rec, 3);
    }
    void TearDown() override
    {
        // Releases the field of rec; the cache holds its own copies, which go with the fire state.
        Init_Brand_Data(&rec);
        Reset_Fire_State();
        plat_test_reset();
    }

    // A T-section record with a field of n cells; every field its own value.
    static void fill(FireRecord& r, int32_t n)
    {
        Init_Brand_Data(&r);
        r.sectionType = 2;
        r.exposedSides = 11;
        r.duration = 90;
        r.depthPoints = 3;
        r.memberKind = 1;
        r.aggregate = 1;
        r.reserved1 = 1;
        r.conductivityLimit = 1;
        r.lawSet = 0;
        r.gridRefinement = 1;
        r.resultMode = 1;
        r.temperatureMode = -1;
        r.fireCurve = 2;
        // The store spreads these six over three lines: 30 and 60 in the first, 100 and 15 in the
        // second, and the last two in a line after the cells.
        const double dims[6] = {30, 60, 100, 15, 0, 0};
        for (int i = 0; i < 6; ++i) r.dimension[i] = dims[i];
        r.density = 2300;
        r.convection = 25;
        r.emissivity = 0.7;
        r.moisture = 1.5;
        r.criticalTemperature = 500;
        r.reserved2 = 4;
        r.conductivityMode = 1;
        r.strengthClass = 0;
        r.conductivityFactor = 0.5;
        r.highStrengthFactor = 1.1;
        // With key 3 the stored record ends in a line with the fire curve; with key 2 that line is
        // left out.
        r.profile.key = 3;
        r.profile.count = n;
        r.profile.cells = new_cells(n);
        r.profile.cellWidth = 2.5;
        r.profile.cellHeight = 1.25;
        r.profile.lastStep = 0.125;
        r.profile.angle = 90;
    }
    // A query: the record's inputs, no field, key -1.
    static void query(FireRecord& q, const FireRecord& from)
    {
        // The plain copy duplicates pointers as well, so they are cleared right after it.
        // Otherwise q and the source would both own the same field, and releasing q would free the
        // cells of the source. Whatever q held before is overwritten without release, so it must
        // own nothing on entry.
        std::memcpy(&q, &from, sizeof q);
        q.profile.cells = nullptr;
        q.profile.count = 0;
        // -1 matches a stored profile of key 3, whereas an explicit key has to be equal.
        q.profile.key = -1;
        q.pointTemperatures = q.pointFactors = nullptr;
    }
    // Looks up a copy of rec's inputs after one change. The parameter is a plain function pointer,
    // so the lambdas passed in cannot capture anything. A hit gives q its own field, which
    // Init_Brand_Data releases again.
    bool hits(void (*change)(FireRecord&))
    {
        FireRecord q;
        query(q, rec);
        change(q);
        const bool hit = Find_Temperature_Profile(&q) == 1;
        Init_Brand_Data(&q);
        return hit;
    }
};

}  // namespace

// One entry is stored, and each case asks for it with a fresh query, so no change carries over
// into the next case.
TEST_F(ProfileCacheTest, KeyAndTolerances)
{
    ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    struct Case {
        const char* what;
        void (*change)(FireRecord&);
        bool hit;
    };
    // The pairs bracket the tolerances: dimension 100 still matches at 100.09 while 30 misses at
    // 29.89, and density 2300 matches at 2300.0009 but misses at 2300.0011. The sixth dimension
    // counts too, although it is 0 in the stored record.
    const Case cases[] = {
        {"same inputs", [](FireRecord&) {}, true},
        {"dimension 0.09 larger", [](FireRecord& q) { q.dimension[2] += 0.09; }, true},
        {"dimension 0.11 smaller", [](FireRecord& q) { q.dimension[0] -= 0.11; }, false},
        {"sixth dimension 0.2", [](FireRecord& q) { q.dimension[5] = 0.2; }, false},
        {"density 0.0009 larger", [](FireRecord& q) { q.density += 0.0009; }, true},
        {"density 0.0011 larger", [](FireRecord& q) { q.density += 0.0011; }, false},
        {"emissivity 0.701", [](FireRecord& q) { q.emissivity = 0.701; }, false},
        {"convection", [](FireRecord& q) { q.convection = 26; }, false},
        {"moisture", [](FireRecord& q) { q.moisture = 1.502; }, false},
        {"conductivity factor", [](FireRecord& q) { q.conductivityFactor = 0.49; }, false},
        {"section type", [](FireRecord& q) { q.sectionType = 0; }, false},
        {"exposure", [](FireRecord& q) { q.exposedSides = 15; }, false},
        {"duration", [](FireRecord& q) { q.duration = 91; }, false},
        {"depth points", [](FireRecord& q) { q.depthPoints = 4; }, false},
        {"aggregate", [](FireRecord& q) { q.aggregate = 0; }, false},
        {"conductivity limit", [](FireRecord& q) { q.conductivityLimit = 0; }, false},
        {"law set", [](FireRecord& q) { q.lawSet = 1; }, false},
        {"grid refinement", [](FireRecord& q) { q.gridRefinement = 2; }, false},
        {"fire curve", [](FireRecord& q) { q.fireCurve = 0; }, false},
        {"reserved2", [](FireRecord& q) { q.reserved2 = 5; }, false},
        {"conductivity mode", [](FireRecord& q) { q.conductivityMode = 0; }, false},
        {"strength class", [](FireRecord& q) { q.strengthClass = 1; }, false},
        {"profile key 3", [](FireRecord& q) { q.profile.key = 3; }, true},
        {"profile key 2", [](FireRecord& q) { q.profile.key = 2; }, false},
        {"not part of the key", [](FireRecord& q) {
             // All six fields change together and the lookup still hits, so a profile can be
             // reused between records that differ only in these.
             q.memberKind = 0;
             q.reserved1 = 0;
             q.resultMode = 3;
             q.temperatureMode = 1;
             q.criticalTemperature = 300;
             q.highStrengthFactor = 2;
         }, true},
    };
    for (const Case& c : cases) EXPECT_EQ(hits(c.change), c.hit) << c.what;
}

TEST_F(ProfileCacheTest, HitCopiesTheFieldOnly)
{
    ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    FireRecord q;
    query(q, rec);
    // Find_Temperature_Profile has to replace this field, not write into it or keep its count of
    // 7.
    q.profile.cells = new_cells(7);  // an earlier, larger field
    q.profile.count = 7;
    q.damagedDepth = 4.5;
    q.resultMode = 2;
    ASSERT_EQ(Find_Temperature_Profile(&q), 1);
    EXPECT_EQ(q.profile.count, 3);
    EXPECT_EQ(q.profile.key, 3);
    EXPECT_EQ(q.profile.angle, 90);
    EXPECT_EQ(q.profile.cellWidth, 2.5);
    EXPECT_EQ(q.profile.cellHeight, 1.25);
    EXPECT_EQ(q.profile.lastStep, 0.125);
    expect_same_cells(q.profile.cells, rec.profile.cells, 3);
    // Cache and query each release their own cells, so a hit must hand out a copy. A shared
    // pointer would be freed twice.
    EXPECT_NE(q.profile.cells, Fire_State().profileCache.entries[0].profile.cells);
    // These two belong to the query and not to the temperature field; a hit that copied the whole
    // record would overwrite them.
    EXPECT_EQ(q.damagedDepth, 4.5);
    EXPECT_EQ(q.resultMode, 2);
    Init_Brand_Data(&q);

    // A record without cells is not stored.
    FireRecord empty;
    // The query copy has a null cells pointer and a count of 0, which is what makes the store
    // refuse it.
    query(empty, rec);
    EXPECT_EQ(Store_Temperature_Profile(&empty), 0);
    EXPECT_EQ(Store_Temperature_Profile(nullptr), 0);
    EXPECT_EQ(Fire_State().profileCache.count, 1);
}

// count serves both as the position of the next store and as the limit of the search. After 100
// entries it starts again, so the 101st store leaves it at 1 and hides the 99 old entries behind
// entry 0.
TEST_F(ProfileCacheTest, TheHundredAndFirstStoreLandsInEntryZero)
{
    for (int32_t d = 1; d <= 100; ++d) {
        rec.duration = d;
        ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    }
    // A reference to the live cache, so the checks below see the effect of each later store.
    const TemperatureProfileCache& cache = Fire_State().profileCache;
    EXPECT_EQ(cache.count, 100);
    rec.duration = 101;
    ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    EXPECT_EQ(cache.count, 1);
    EXPECT_EQ(cache.entries[0].duration, 101);
    // Entry 1 still holds duration 2 but is no longer searched.
    EXPECT_EQ(cache.entries[1].duration, 2);
    EXPECT_FALSE(hits([](FireRecord& q) { q.duration = 2; }));
    EXPECT_TRUE(hits([](FireRecord& q) { q.duration = 101; }));
    rec.duration = 102;
    // This overwrites entry 1, which still holds the field of duration 2 from the first round.
    ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    EXPECT_EQ(cache.count, 2);
    EXPECT_EQ(cache.entries[1].duration, 102);
}

TEST_F(ProfileCacheTest, StoreNewAndProfileKey)
{
    EXPECT_EQ(Get_Temperature_Profile_Key(), -1);
    EXPECT_EQ(Store_New_Temperature_Profile(&rec), 1);
    EXPECT_EQ(Fire_State().profileCache.count, 1);
    FireRecord q;
    query(q, rec);
    EXPECT_EQ(Store_New_Temperature_Profile(&q), 0);  // exists: q takes its field
    EXPECT_EQ(q.profile.count, 3);
    EXPECT_EQ(Fire_State().profileCache.count, 1);
    q.duration = 30;
    // Releases the field q received from the hit; query would overwrite the pointer and leak it.
    Init_Brand_Data(&q);
    query(q, rec);
    q.duration = 30;
    // The return value 1 says that no matching profile was found, not that one was stored: without
    // cells the count stays at 1.
    EXPECT_EQ(Store_New_Temperature_Profile(&q), 1);  // new, but no cells
    EXPECT_EQ(Fire_State().profileCache.count, 1);
    Init_Brand_Data(&q);

    struct Case {
        std::initializer_list<int32_t> keys;
        int32_t expected;
    };
    // Leading entries of key -1 are passed over, but after the first real key every entry must
    // agree. So -1, 3, 3 gives 3, while 3, -1 gives -1, just like the mixed 3, 2.
    const Case cases[] = {{{3}, 3}, {{-1, 3, 3}, 3}, {{3, 2}, -1}, {{-1, -1}, -1}, {{3, -1}, -1}, {{-1, 2}, 2}};
    for (const Case& c : cases) {
        // The answer depends on all entries in the cache, so each case starts from an empty one.
        Clear_Temperature_Profiles();
        for (int32_t k : c.keys) {
            rec.profile.key = k;
            ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
        }
        EXPECT_EQ(Get_Temperature_Profile_Key(), c.expected) << c.keys.size();
    }
}

TEST_F(ProfileCacheTest, AskBeforeClearing)
{
    Ask_Clear_Temperature_Profiles();
    EXPECT_EQ(plat_journal_find(nullptr, nullptr), 0);  // an empty cache asks nothing
    ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    // Storing the same record twice makes two entries. Store_Temperature_Profile doesn't look for
    // duplicates; Store_New_Temperature_Profile does.
    ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    Ask_Clear_Temperature_Profiles();
    // With no answer queued the question is journalled with "no", and both profiles stay.
    EXPECT_EQ(plat_journal_find("ASK", "Es befinden sich 2 Temperaturprofile im Programmspeicher.|Sollen alle "
                                       "gespeicherten Temperaturprofile gelöscht werden? -> no"),
              1);
    EXPECT_EQ(Fire_State().profileCache.count, 2);
    // Queues a "yes" for the next question, which is the one that clears the cache.
    plat_answer_push(true);
    Ask_Clear_Temperature_Profiles();
    EXPECT_EQ(Fire_State().profileCache.count, 0);

    // The writer asks above five entries; the headless answer keeps them.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    // Removes the earlier questions, so that the count of 1 below can only come from the writer.
    plat_journal_clear();
    EXPECT_EQ(written().substr(0, 11), " 6\n#TEMP_0\n");
    EXPECT_EQ(plat_journal_find("ASK", "6 Temperaturprofile"), 1);
    plat_answer_push(true);
    // The "yes" clears the cache before anything is written, which leaves just the record count 0.
    EXPECT_EQ(written(), " 0\n");
}

TEST_F(ProfileCacheTest, StoreFormatByteForByteAndBack)
{
    // The three-cell field from SetUp has to be released before its pointer is replaced.
    Mem_Free(__FILE__, __LINE__, "test cells", rec.profile.cells);
    rec.profile.count = 2;
    rec.profile.cells = new_cells(2);
    // Flags are written in decimal: 0x19 appears as 25 and 0x1a as 26 in the cell lines below.
    rec.profile.cells[0].flags = 0x19;
    rec.profile.cells[0].temperature = 812.5;
    rec.profile.cells[1].flags = 0x1a;
    rec.profile.cells[1].kind = CELL_DAMAGED;
    rec.profile.cells[1].temperature = 640.25;
    ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    // A profile line holds key, cell count, angle, cell width, cell height and last step. A cell
    // line holds number, flags, kind, y, z, temperature and then the left, right, upper and lower
    // neighbours as zero-based indices. The closing 2 is the fire curve, present because the key
    // is 3.
    const std::string expected =
        " 1\n"
        "#TEMP_0\n"
        " 2 30.000000 60.000000 3 11 1.500000 90 2300.000000 25.000000 0.700000 1 1 0 1 0\n"
        " 1 0.500000 4 100.000000 15.000000\n"
        " 3 2 90 2.500000 1.250000 0.125000\n"
        " 1 25 1 0.000000 0.000000 812.500000 -1 1 -1 -1\n"
        " 2 26 2 2.500000 0.000000 640.250000 0 -1 -1 -1\n"
        " 0.000000 0.000000\n"
        " 2\n";
    const std::string text = written();
    EXPECT_EQ(text, expected);

    // Empties the cache first, so that the entry checked below can only come from the text.
    Clear_Temperature_Profiles();
    ASSERT_EQ(read_text(text), 1);
    const TemperatureProfileCache& cache = Fire_State().profileCache;
    ASSERT_EQ(cache.count, 1);
    const FireRecord& e = cache.entries[0];
    EXPECT_EQ(e.sectionType, 2);
    EXPECT_EQ(e.exposedSides, 11);
    EXPECT_EQ(e.duration, 90);
    EXPECT_EQ(e.fireCurve, 2);
    EXPECT_EQ(e.reserved2, 4);
    EXPECT_EQ(e.conductivityFactor, 0.5);
    EXPECT_EQ(e.dimension[2], 100.0);
    EXPECT_EQ(e.profile.angle, 90);
    ASSERT_EQ(e.profile.count, 2);
    expect_same_cells(e.profile.cells, rec.profile.cells, 2);
    EXPECT_TRUE(hits([](FireRecord&) {}));
    // Read again: the record is there already and is not stored twice.
    ASSERT_EQ(read_text(text), 1);
    EXPECT_EQ(cache.count, 1);

    // Key 2: no fire-curve line; read back, the fire curve stays 0.
    Clear_Temperature_Profiles();
    rec.profile.key = 2;
    ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    const std::string key2 = written();
    // The 25 characters are the end of the last cell line (6) and the line with the fifth and
    // sixth dimensions (19); nothing follows them.
    EXPECT_EQ(key2.substr(key2.size() - 25), "-1 -1\n 0.000000 0.000000\n");
    Clear_Temperature_Profiles();
    ASSERT_EQ(read_text(key2), 1);
    // rec still has fire curve 2, so the 0 shows that the value is not carried in a key 2 store.
    EXPECT_EQ(cache.entries[0].fireCurve, 0);
    EXPECT_EQ(cache.entries[0].profile.key, 2);

    // A store of no records; no stream.
    Clear_Temperature_Profiles();
    EXPECT_EQ(read_text(" 0\n"), 1);
    EXPECT_EQ(cache.count, 0);
    EXPECT_EQ(Read_Temperature_Profiles(nullptr), 1);
    EXPECT_EQ(Write_Temperature_Profiles(nullptr), 1);
    EXPECT_EQ(Read_Fire_Profile_Record(nullptr, &rec), 1);
    EXPECT_EQ(Write_Fire_Profile_Record(nullptr, nullptr), 1);
}

TEST_F(ProfileCacheTest, DamagedStoresAreRefused)
{
    const std::string head = " 1\n#TEMP_0\n 0 30.000000 60.000000 3 15 1.500000 90 2300.000000 25.000000 "
                             "0.700000 0 0 0 0 0\n 0 0.000000 1 0.000000 0.000000\n";
    // Builds the profile part for a grid of 2 x 2 cells, with the cell count and the third cell
    // line exchangeable. Cell 0 has 1 to its right and 2 above it, cell 3 has 2 to its left and 1
    // below it.
    auto profile = [](const char* count, const char* cell3) {
        return std::string(" 3 ") + count + " 0 10.000000 10.000000 1.000000\n" +
               " 1 9 1 0.000000 0.000000 900.000000 -1 1 2 -1\n" +
               " 2 10 1 10.000000 0.000000 900.000000 0 -1 3 -1\n" + cell3 +
               " 4 6 1 10.000000 10.000000 900.000000 2 -1 -1 1\n";
    };
    const char* cell3 = " 3 5 1 0.000000 10.000000 900.000000 -1 3 -1 0\n";
    const std::string tail = " 0.000000 0.000000\n 0\n";
    const std::string good = head + profile("4", cell3) + tail;
    // The unchanged text has to be accepted first; otherwise a refusal below could come from the
    // template and not from the damage.
    ASSERT_EQ(read_text(good), 1);
    ASSERT_EQ(Fire_State().profileCache.count, 1);

    const std::string longWord = replaced(good, "2300.000000", std::string(10000, '7'));
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a 10,000-character word", longWord},
        {"a neighbour 999 of 4 cells",
         head + profile("4", " 3 5 1 0.000000 10.000000 900.000000 -1 999 -1 0\n") + tail},
        {"a temperature that is not a number",
         head + profile("4", " 3 5 1 0.000000 10.000000 nan -1 3 -1 0\n") + tail},
        {"an infinite cell width", replaced(good, " 3 4 0 10.000000", " 3 4 0 inf")},
        {"cell count -5", head + profile("-5", cell3) + tail},
        {"record count -5", " -5" + good.substr(2)},
        {"a short line", head + profile("4", " 3 5 1 0.000000 10.000000 900.000000 -1 3 -1\n") + tail},
        {"an upper neighbour before the cell (a loop of links)",
         head + profile("4", " 3 5 1 0.000000 10.000000 900.000000 -1 3 0 0\n") + tail},
        {"a left neighbour two cells back",
         head + profile("4", " 3 5 1 0.000000 10.000000 900.000000 0 3 -1 0\n") + tail},
        {"a kind of 3", head + profile("4", " 3 5 3 0.000000 10.000000 900.000000 -1 3 -1 0\n") + tail},
        {"a missing fire-curve line", head + profile("4", cell3) + " 0.000000 0.000000\n"},
        {"fewer cells than counted", head + profile("5", cell3) + tail},
        {"a count beyond 32 bits", head + profile("99999999999", cell3) + tail},
        {"a huge count, no lines", head + profile("2000000000", cell3) + tail},
        {"letters for the count", "zwei\n" + good.substr(3)},
    };
    // Both results matter: the read reports 0, and no partly read record remains in the cache.
    for (const Case& c : cases) {
        Clear_Temperature_Profiles();
        EXPECT_EQ(read_text(c.text), 0) << c.what;
        EXPECT_EQ(Fire_State().profileCache.count, 0) << c.what;
    }

    // A sound record before a damaged one stays stored; the read reports 0.
    Clear_Temperature_Profiles();
    // The second record reuses the template: substr(11) drops " 1\n#TEMP_0\n", which is 3 + 8
    // characters. Its cell count of -5 stops the read after the first record is in the cache, so a
    // return of 0 does not mean that nothing was loaded.
    std::string two = " 2" + good.substr(2) + "#TEMP_1\n" + head.substr(11) + profile("-5", cell3) + tail;
    EXPECT_EQ(read_text(two), 0);
    EXPECT_EQ(Fire_State().profileCache.count, 1);
}

TEST_F(ProfileCacheTest, WriterChecks)
{
    ASSERT_EQ(Store_Temperature_Profile(&rec), 1);
    char buffer[64] = {};
    // Opened for reading only, so writes to it fail and the writer has to report 0.
    FILE* f = fmemopen(buffer, sizeof buffer, "r");
    EXPECT_EQ(Write_Temperature_Profiles(f), 0);
    std::fclose(f);

    // A profile that counts cells it does not hold is written as empty.
    TemperatureProfile empty{3, 5, nullptr, 1.0, 2.0, 0.5, 0};
    char* text = nullptr;
    size_t len = 0;
    f = open_memstream(&text, &len);
    // The profile claims 5 cells with a null pointer. The line written gives 0 as the count, so
    // that a reader won't expect cell lines that are not there.
    EXPECT_EQ(Write_Temperature_Profile(f, &empty), 1);
    // A null profile is refused and adds nothing to the stream, as the comparison of the whole
    // text shows.
    EXPECT_EQ(Write_Temperature_Profile(f, nullptr), 0);
    std::fclose(f);
    EXPECT_EQ(std::string(text, len), " 3 0 0 1.000000 2.000000 0.500000\n");
    std::free(text);
}

TEST_F(ProfileCacheTest, CopiesOfFieldsAndPoints)
{
    TemperatureProfile to{};
    // The target brings its own cells, and its count tells the copy how many it has room for.
    to.count = 3;
    to.cells = new_cells(3);
    // new_cells gives both fields the same values, so without this change the check could not tell
    // a copy from the target's old contents.
    rec.profile.cells[1].temperature = 777.0;
    EXPECT_EQ(Copy_Temperature_Profile(&to, &rec.profile), 1);
    EXPECT_EQ(to.cells[1].temperature, 777.0);
    EXPECT_EQ(to.key, 3);
    EXPECT_EQ(to.angle, 90);
    EXPECT_EQ(to.lastStep, 0.125);
    EXPECT_EQ(Copy_Temperature_Profile(nullptr, &rec.profile), 0);
    EXPECT_EQ(Copy_Temperature_Profile(&to, nullptr), 0);
    to.count = 2;  // too small for three cells
    EXPECT_EQ(Copy_Temperature_Profile(&to, &rec.profile), 0);
    // Restores the true size of the allocation after the trial with 2, before the field is
    // released.
    to.count = 3;
    Clear_Temperature_Profile(&to);

    TemperaturPunkt a[3] = {{1, 1.0, 2.0, 3.0}, {2, 4.0, 5.0, 6.0}, {3, 7.0, 8.0, 9.0}}, b[3] = {};
    // A count of 0 or a null target returns 0. A negative count returns 1 but copies nothing, so
    // b[0] keeps its zero.
    EXPECT_EQ(Copy_Temperatur_Punkte(b, a, 0), 0);
    EXPECT_EQ(Copy_Temperatur_Punkte(nullptr, a, 2), 0);
    EXPECT_EQ(Copy_Temperatur_Punkte(b, a, -1), 1);
    EXPECT_EQ(b[0].number, 0);
    // Copies exactly two points; b[2] stays zero, which would show a write past the count.
    EXPECT_EQ(Copy_Temperatur_Punkte(b, a, 2), 1);
    EXPECT_EQ(b[1].value, 6.0);
    EXPECT_EQ(b[2].number, 0);
    // Clears the first two points only, and the negative count further down clears none, so a[2]
    // keeps number 3 and value 9.
    Clear_Temperatur_Punkte(2, a);
    EXPECT_EQ(a[1].number, 0);
    EXPECT_EQ(a[1].y, 0.0);
    EXPECT_EQ(a[1].value, 0.0);
    EXPECT_EQ(a[2].value, 9.0);
    Clear_Temperatur_Punkte(-1, a);
    EXPECT_EQ(a[2].number, 3);
}
