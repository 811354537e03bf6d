// Tests of the numbered record files: the byte layout of the .DAT/.DIR pair on
// disk, growth of the last record only, positioning, cutting, tags, the
// refusal of bad pairs and names, the ten open slots and the data-end limit.
#include "analysis/filehnd.h"
#include "analysis/recfile.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

class RecFileTest : public ::testing::Test {
protected:
    std::string dir;
    std::string field;   // the pair's name as a blank-padded field
    void SetUp() override
    {
        dir = frametest::make_temp_dir("dntest").string();
        ASSERT_FALSE(dir.empty());
        field = name("WORK");
        DN_Reset();
        FileHandle_Reset();
    }
    void TearDown() override
    {
        DN_Reset();
        FileHandle_Reset();
        std::string cmd = "rm -rf '" + dir + "'";
        (void)!system(cmd.c_str());
    }
    std::string name(const std::string &n) const { return dir + "/" + n + "          "; }
    std::string file(const std::string &n, const char *ext) const { return dir + "/" + n + ext; }
    static std::string get(const std::string &p) { return frametest::read_file(p); }
    static void put(const std::string &p, const std::string &bytes) { frametest::write_file(p, bytes); }
    static int32_t le(const std::string &b, size_t at)
    {
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i) u = u << 8 | uint8_t(b.at(at + size_t(i)));
        return int32_t(u);
    }
    static std::string le4(int32_t v)
    {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i) s[size_t(i)] = char(uint32_t(v) >> (8 * i));
        return s;
    }
    int16_t create_and_open(const std::string &f, int16_t mode = 2)
    {
        const int16_t ign = 0;
        EXPECT_EQ(DNCREA(f.c_str(), ign, int(f.size())), 0);
        return DNOPEN(f.c_str(), mode, int(f.size()));
    }
    // .DIR decoded: count, data end, directory offset, then the entries.
    std::vector<int32_t> dir_words(const std::string &n = "WORK") const
    {
        const std::string b = get(file(n, ".DIR"));
        std::vector<int32_t> w;
        for (size_t at = 4; at + 4 <= b.size(); at += 4) w.push_back(le(b, at));
        return w;
    }
    static int32_t wr(int16_t s, const std::string &bytes)
    {
        const int32_t n = int32_t(bytes.size());
        return DNWRIT(s, bytes.data(), n);
    }
    static int32_t seek(int16_t s, int32_t n, int16_t origin = 0) { return DNSEEK(s, n, origin); }
};

TEST_F(RecFileTest, NewPairByteForByte)
{
    const int16_t ign = 0;
    ASSERT_EQ(DNCREA(field.c_str(), ign, int(field.size())), 0);
    EXPECT_EQ(get(file("WORK", ".DAT")), "BSQF");
    EXPECT_EQ(get(file("WORK", ".DIR")), std::string("BSQF") + le4(0) + le4(4) + le4(16) + le4(4));
    EXPECT_EQ(DNEXST(field.c_str(), int(field.size())), 1);
    // A second create is refused and leaves the existing pair untouched.
    put(file("WORK", ".DAT"), "BSQFdata");
    EXPECT_EQ(DNCREA(field.c_str(), ign, int(field.size())), -1);
    EXPECT_EQ(get(file("WORK", ".DAT")), "BSQFdata");
    EXPECT_EQ(get(file("WORK", ".DIR")).size(), 20u);
}

TEST_F(RecFileTest, AppendingTheFirstRecord)
{
    const int16_t s = create_and_open(field);
    ASSERT_EQ(s, 1);
    char buf[200];
    const int32_t all = -1;
    EXPECT_EQ(DNREAD(s, buf, all), -1);   // nothing to read
    EXPECT_EQ(wr(s, std::string(100, 'a')), 100);
    EXPECT_EQ(DNRCNT(s), 1);
    EXPECT_EQ(DNSIZE(s), 104);
    EXPECT_EQ(DNCREC(s), 1);
    // On disk: count 1, data end 104, offset 16, entry 0 starts at 4, end entry 104.
    const std::vector<int32_t> w = dir_words();
    ASSERT_GE(w.size(), 6u);
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 104);
    EXPECT_EQ(w[2], 16);
    EXPECT_EQ(w[3], 4);
    EXPECT_EQ(w[5], 104);
    EXPECT_EQ(get(file("WORK", ".DAT")), "BSQF" + std::string(100, 'a'));
    EXPECT_EQ(seek(s, 0), 0);
    EXPECT_EQ(DNREAD(s, buf, all), 100);
    EXPECT_EQ(DNCREC(s), 1);
}

TEST_F(RecFileTest, OnlyTheLastRecordGrows)
{
    const int16_t s = create_and_open(field);
    ASSERT_EQ(wr(s, std::string(100, 'a')), 100);
    ASSERT_EQ(wr(s, std::string(100, 'b')), 100);
    EXPECT_EQ(seek(s, 0), 0);
    EXPECT_EQ(wr(s, std::string(150, 'c')), 100);   // cut to its length
    EXPECT_EQ(DNRLEN(s, 0), 100);
    EXPECT_EQ(seek(s, 1), 1);
    EXPECT_EQ(wr(s, std::string(150, 'd')), 150);   // the last record grows
    EXPECT_EQ(DNRLEN(s, 1), 150);
    EXPECT_EQ(DNSIZE(s), 254);
    EXPECT_EQ(DNRCNT(s), 2);
    EXPECT_EQ(get(file("WORK", ".DAT")), "BSQF" + std::string(100, 'c') + std::string(150, 'd'));
    const std::vector<int32_t> w = dir_words();
    EXPECT_EQ(w[0], 2);
    EXPECT_EQ(w[1], 254);
    EXPECT_EQ(w[3], 4);
    EXPECT_EQ(w[5], 104);
    EXPECT_EQ(w[7], 254);
    // A shorter write leaves the record's length.
    EXPECT_EQ(seek(s, 1), 1);
    EXPECT_EQ(wr(s, "xy"), 2);
    EXPECT_EQ(DNRLEN(s, 1), 150);
    // Reading with a maximum, and the whole record.
    char buf[300];
    EXPECT_EQ(seek(s, 1), 1);
    const int32_t ten = 10, all = -1;
    EXPECT_EQ(DNREAD(s, buf, ten), 10);
    EXPECT_EQ(std::string(buf, 3), "xyd");
    EXPECT_EQ(seek(s, 0), 0);
    EXPECT_EQ(DNREAD(s, buf, all), 100);
    EXPECT_EQ(DNREAD(s, buf, all), 150);
    EXPECT_EQ(DNREAD(s, buf, all), -1);
    EXPECT_EQ(DNCREC(s), 2);
}

TEST_F(RecFileTest, EmptyRecordsAndPositioning)
{
    const int16_t s = create_and_open(field);
    ASSERT_EQ(wr(s, "abc"), 3);
    EXPECT_EQ(wr(s, ""), 0);   // at the end: an empty record is appended
    EXPECT_EQ(DNRCNT(s), 2);
    EXPECT_EQ(DNRLEN(s, 1), 0);
    EXPECT_EQ(DNRLEN(s, 2), -1);
    char buf[8];
    EXPECT_EQ(seek(s, 1), 1);
    const int32_t all = -1;
    EXPECT_EQ(DNREAD(s, buf, all), 0);
    // Beyond the end: -1, the current record stays at the end.
    EXPECT_EQ(seek(s, 3), -1);
    EXPECT_EQ(DNCREC(s), 2);
    EXPECT_EQ(seek(s, -1), -1);
    EXPECT_EQ(DNCREC(s), 0);
    EXPECT_EQ(seek(s, -1, 2), 1);   // origin 2, n = -1: the last record
    EXPECT_EQ(seek(s, -1, 1), 0);
    EXPECT_EQ(seek(s, 2, 1), 2);
    EXPECT_EQ(seek(s, 0, 3), -1);
    const int32_t neg = -5;
    EXPECT_EQ(DNWRIT(s, "x", neg), -1);
}

TEST_F(RecFileTest, CutAndAppendBehindIt)
{
    const int16_t s = create_and_open(field);
    ASSERT_EQ(wr(s, std::string(20, 'a')), 20);
    ASSERT_EQ(wr(s, std::string(30, 'b')), 30);
    ASSERT_EQ(wr(s, std::string(40, 'c')), 40);
    EXPECT_EQ(DNTRUN(s), 0);   // at the end nothing is removed
    EXPECT_EQ(seek(s, 1), 1);
    EXPECT_EQ(DNTRUN(s), 2);
    EXPECT_EQ(DNRCNT(s), 1);
    EXPECT_EQ(DNSIZE(s), 24);   // the former start of record 1
    EXPECT_EQ(DNCREC(s), 1);
    // The files keep their length; the header says where the data end.
    EXPECT_EQ(get(file("WORK", ".DAT")).size(), 94u);
    std::vector<int32_t> w = dir_words();
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 24);
    EXPECT_EQ(wr(s, std::string(10, 'z')), 10);
    EXPECT_EQ(DNRCNT(s), 2);
    EXPECT_EQ(DNRLEN(s, 1), 10);
    EXPECT_EQ(DNSIZE(s), 34);
    w = dir_words();
    EXPECT_EQ(w[5], 24);   // record 1 starts at the old data end
    EXPECT_EQ(w[7], 34);
    EXPECT_EQ(get(file("WORK", ".DAT")).substr(24, 12), std::string(10, 'z') + "bb");
}

TEST_F(RecFileTest, Tags)
{
    const int16_t s = create_and_open(field);
    ASSERT_EQ(wr(s, "r0"), 2);
    ASSERT_EQ(wr(s, "r1"), 2);
    ASSERT_EQ(seek(s, 0), 0);
    const int32_t r1 = 1, t151 = 151, r2 = 2;
    EXPECT_EQ(DNSTAG(s, r1, t151), 0);
    EXPECT_EQ(DNCREC(s), 0);   // the current record stays
    int32_t tag = 0;
    EXPECT_EQ(DNGTAG(s, r1, tag), 0);
    EXPECT_EQ(tag, 151);
    EXPECT_EQ(DNSTAG(s, r2, t151), -1);
    EXPECT_EQ(DNGTAG(s, r2, tag), -1);
    EXPECT_EQ(le(get(file("WORK", ".DIR")), 16 + 8 + 4), 151);
    // A 4-character tag.
    int32_t chars;
    std::memcpy(&chars, "ELEM", 4);
    const int32_t r0 = 0;
    EXPECT_EQ(DNSTAG(s, r0, chars), 0);
    EXPECT_EQ(get(file("WORK", ".DIR")).substr(20, 4), "ELEM");
    // Search by tag from the current record.
    const int32_t step = 1, back = -1, zero = 0;
    EXPECT_EQ(DNFIND(s, step, t151), 1);
    EXPECT_EQ(DNCREC(s), 1);
    EXPECT_EQ(DNFIND(s, back, chars), 0);
    EXPECT_EQ(DNFIND(s, zero, chars), -1);
    // The tags survive a reopen.
    const int16_t closed = DNCLOS(s);
    EXPECT_EQ(closed, 0);
    const int16_t rd = 0;
    const int16_t s2 = DNOPEN(field.c_str(), rd, int(field.size()));
    ASSERT_GE(s2, 1);
    EXPECT_EQ(DNGTAG(s2, r1, tag), 0);
    EXPECT_EQ(tag, 151);
    EXPECT_EQ(wr(s2, "no"), -1);   // opened for reading
}

TEST_F(RecFileTest, PartialAccess)
{
    const int16_t s = create_and_open(field);
    const int32_t n = 5;
    EXPECT_EQ(DNAPPN(s, "hello", n), 5);
    EXPECT_EQ(DNCREC(s), 1);
    EXPECT_EQ(DNXTND(s, " world", 6), 6);   // appended to the last record
    EXPECT_EQ(DNRLEN(s, 0), 11);
    EXPECT_EQ(DNCREC(s), 0);
    char buf[16] = {};
    const int32_t off = 6, max = 100;
    EXPECT_EQ(DNRDPT(s, off, buf, max), 5);
    EXPECT_EQ(std::string(buf, 5), "world");
    EXPECT_EQ(DNWRPT(s, off, "W", 1), 1);
    EXPECT_EQ(DNCREC(s), 0);
    const int32_t all = -1;
    EXPECT_EQ(DNREAD(s, buf, all), 11);
    EXPECT_EQ(std::string(buf, 11), "hello World");
}

TEST_F(RecFileTest, BadPairsAreRefusedWithNothingLeftOpen)
{
    const int16_t upd = 2;
    // Missing pair: refused, and update mode creates nothing.
    EXPECT_EQ(DNOPEN(field.c_str(), upd, int(field.size())), -1);
    EXPECT_EQ(DNEXST(field.c_str(), int(field.size())), 0);
    EXPECT_EQ(get(file("WORK", ".DAT")), "");
    const int16_t ign = 0;
    ASSERT_EQ(DNCREA(field.c_str(), ign, int(field.size())), 0);
    const std::string dirbytes = get(file("WORK", ".DIR"));
    struct Case {
        const char *what;
        std::string dat, dir;
    } cases[] = {
        {"bad .DAT magic", "BSQX", dirbytes},
        {"short .DAT", "BS", dirbytes},
        {"bad .DIR magic", "BSQF", "XSQF" + dirbytes.substr(4)},
        {"short .DIR", "BSQF", dirbytes.substr(0, 10)},
        {"negative count", "BSQF", "BSQF" + le4(-1) + le4(4) + le4(16) + le4(4)},
        {"data end beyond the limit", "BSQF", "BSQF" + le4(0) + le4(2000000001) + le4(16) + le4(4)},
        {"directory offset", "BSQF", "BSQF" + le4(0) + le4(4) + le4(12) + le4(4)},
    };
    for (const Case &c : cases) {
        put(file("WORK", ".DAT"), c.dat);
        put(file("WORK", ".DIR"), c.dir);
        EXPECT_EQ(DNOPEN(field.c_str(), upd, int(field.size())), -1) << c.what;
        EXPECT_EQ(FileHandle_Open_Count(), 0) << c.what;
    }
    // The slot of a refused open is free again: a good pair gets slot 1.
    put(file("WORK", ".DAT"), "BSQF");
    put(file("WORK", ".DIR"), dirbytes);
    EXPECT_EQ(DNOPEN(field.c_str(), upd, int(field.size())), 1);
    const int16_t bad = 1;
    EXPECT_EQ(DNOPEN(field.c_str(), bad, int(field.size())), -1);   // write-only mode is not offered
}

TEST_F(RecFileTest, DamagedDirectoryEntriesGiveErrors)
{
    const int16_t s0 = create_and_open(field);
    ASSERT_EQ(wr(s0, std::string(8, 'a')), 8);
    ASSERT_EQ(DNCLOS(s0), 0);
    // Entry 0 starting beyond the data end, and a count larger than the directory.
    put(file("WORK", ".DIR"), "BSQF" + le4(1) + le4(12) + le4(16) + le4(400) + le4(0) + le4(12));
    const int16_t upd = 2;
    int16_t s = DNOPEN(field.c_str(), upd, int(field.size()));
    ASSERT_EQ(s, 1);
    char buf[16];
    const int32_t all = -1;
    EXPECT_EQ(DNREAD(s, buf, all), -1);
    EXPECT_EQ(DNWRIT(s, "x", 1), -1);
    ASSERT_EQ(DNCLOS(s), 0);
    put(file("WORK", ".DIR"), "BSQF" + le4(1000) + le4(12) + le4(16) + le4(4));
    s = DNOPEN(field.c_str(), upd, int(field.size()));
    const int32_t r500 = 500;
    EXPECT_EQ(seek(s, 500), -1);
    EXPECT_EQ(DNRLEN(s, r500), -1);
}

TEST_F(RecFileTest, TenOpenPairs)
{
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i) names.push_back(name('P' + std::to_string(i)));
    const int16_t ign = 0, upd = 2;
    ASSERT_EQ(DNCREA(names[10].c_str(), ign, int(names[10].size())), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(create_and_open(names[size_t(i)]), i + 1);
    EXPECT_EQ(DNOPEN(names[10].c_str(), upd, int(names[10].size())), -1);   // the eleventh
    EXPECT_EQ(FileHandle_Open_Count(), 20);
    const int16_t four = 4;
    EXPECT_EQ(DNCLOS(four), 0);
    EXPECT_EQ(DNCLOS(four), -1);
    EXPECT_EQ(DNOPEN(names[10].c_str(), upd, int(names[10].size())), 4);
    const int16_t eleven = 11, zero = 0;
    EXPECT_EQ(DNCLOS(eleven), -1);
    EXPECT_EQ(DNRCNT(zero), -1);
}

TEST_F(RecFileTest, Names)
{
    const int16_t ign = 0, upd = 2;
    // Exactly 60 characters are accepted; 61 (after removing trailing blanks) are not.
    std::string n60 = dir + "/";
    n60 += std::string(60 - n60.size(), 'q');
    ASSERT_EQ(n60.size(), 60u);
    const std::string f60 = n60 + "     ";
    const std::string f61 = n60 + "r   ";
    EXPECT_EQ(DNCREA(f60.c_str(), ign, int(f60.size())), 0);
    EXPECT_EQ(DNEXST(f60.c_str(), int(f60.size())), 1);
    EXPECT_EQ(DNCREA(f61.c_str(), ign, int(f61.size())), -1);
    EXPECT_EQ(DNEXST(f61.c_str(), int(f61.size())), 0);
    EXPECT_EQ(DNOPEN(f61.c_str(), upd, int(f61.size())), -1);
    EXPECT_EQ(DNDEL(f61.c_str(), int(f61.size())), -1);
    const std::string blank(12, ' ');
    EXPECT_EQ(DNCREA(blank.c_str(), ign, int(blank.size())), -1);
    EXPECT_EQ(DNOPEN(blank.c_str(), upd, int(blank.size())), -1);
    EXPECT_EQ(DNEXST(blank.c_str(), int(blank.size())), 0);
    // Delete removes both files; a second delete fails.
    EXPECT_EQ(DNDEL(f60.c_str(), int(f60.size())), 0);
    EXPECT_EQ(DNEXST(f60.c_str(), int(f60.size())), 0);
    EXPECT_EQ(DNDEL(f60.c_str(), int(f60.size())), -1);
}

TEST_F(RecFileTest, DataEndLimit)
{
    // A pair whose last record ends 10 bytes below the limit (the .DAT is sparse).
    const int32_t end = 1999999990;
    put(file("WORK", ".DAT"), "BSQF");
    put(file("WORK", ".DIR"), "BSQF" + le4(1) + le4(end) + le4(16) + le4(4) + le4(0) + le4(end));
    const int16_t upd = 2;
    const int16_t s = DNOPEN(field.c_str(), upd, int(field.size()));
    ASSERT_EQ(s, 1);
    EXPECT_EQ(seek(s, 0, 2), 1);
    EXPECT_EQ(wr(s, std::string(11, 'x')), -1);   // would end at 2,000,000,001
    EXPECT_EQ(DNRCNT(s), 1);
    EXPECT_EQ(DNSIZE(s), end);
    EXPECT_EQ(get(file("WORK", ".DAT")).size(), 4u);   // nothing written
    EXPECT_EQ(dir_words()[0], 1);
    EXPECT_EQ(seek(s, 0, 2), 1);
    EXPECT_EQ(wr(s, std::string(10, 'y')), 10);   // exactly the limit
    EXPECT_EQ(DNSIZE(s), 2000000000);
    EXPECT_EQ(DNRCNT(s), 2);
}

} // namespace

// The memory mode against the files: the same random sequence of operations
// on a pair opened with DNOPEN and on pairs held in memory (whole, spilling
// early, spilling at once) answers the same results and bytes, and the pairs
// on the disk are byte for byte equal after the close.
TEST_F(RecFileTest, MemoryModeBehavesLikeTheFiles)
{
    const int64_t limits[] = {int64_t(1) << 30, 3000, 0};
    for (const int64_t limit : limits) {
        DN_Reset();
        FileHandle_Reset();
        const std::string a = name("DISK"), b = name("HELD");
        const int16_t ign = 0, update = 2;
        ASSERT_EQ(DNCREA(a.c_str(), ign, int(a.size())), 0);
        ASSERT_EQ(DNCREA(b.c_str(), ign, int(b.size())), 0);
        const int16_t sa = DNOPEN(a.c_str(), update, int(a.size()));
        const int16_t sb = DNOPEN_Memory(b.c_str(), int(b.size()), limit);
        ASSERT_GT(sa, 0);
        ASSERT_GT(sb, 0);
        uint32_t seed = 12345u + uint32_t(limit);
        auto rnd = [&](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % uint32_t(n));
        };
        std::vector<unsigned char> data(600), ra(1 << 16), rb(1 << 16);
        for (int step = 0; step < 4000; ++step) {
            for (auto &c : data) c = (unsigned char)rnd(256);
            const int32_t n = rnd(7) - 2, len = rnd(500), off = rnd(300);
            const int16_t origin = (int16_t)rnd(3);
            int32_t r1 = 0, r2 = 0, t1 = 0, t2 = 0;
            std::fill(ra.begin(), ra.end(), 0);
            std::fill(rb.begin(), rb.end(), 0);
            switch (rnd(11)) {
            case 0: r1 = DNSEEK(sa, n, origin); r2 = DNSEEK(sb, n, origin); break;
            case 1: { const int32_t m = rnd(3) == 0 ? -1 : len; r1 = DNREAD(sa, ra.data(), m); r2 = DNREAD(sb, rb.data(), m); break; }
            case 2: case 3: r1 = DNWRIT(sa, data.data(), len); r2 = DNWRIT(sb, data.data(), len); break;
            case 4: if (rnd(8) == 0) { r1 = DNTRUN(sa); r2 = DNTRUN(sb); } break;
            case 5: { const int32_t rec = rnd(40); r1 = DNSTAG(sa, rec, len); r2 = DNSTAG(sb, rec, len); break; }
            case 6: { const int32_t rec = rnd(40); r1 = DNGTAG(sa, rec, t1); r2 = DNGTAG(sb, rec, t2); break; }
            case 7: r1 = DNAPPN(sa, data.data(), len); r2 = DNAPPN(sb, data.data(), len); break;
            case 8: r1 = DNXTND(sa, data.data(), len % 50); r2 = DNXTND(sb, data.data(), len % 50); break;
            case 9: r1 = DNWRPT(sa, off, data.data(), len); r2 = DNWRPT(sb, off, data.data(), len); break;
            default: r1 = DNRDPT(sa, off, ra.data(), len); r2 = DNRDPT(sb, off, rb.data(), len); break;
            }
            ASSERT_EQ(r1, r2) << "limit " << limit << " step " << step;
            ASSERT_EQ(t1, t2);
            ASSERT_TRUE(ra == rb) << "limit " << limit << " step " << step;
            ASSERT_EQ(DNRCNT(sa), DNRCNT(sb));
            ASSERT_EQ(DNCREC(sa), DNCREC(sb));
            ASSERT_EQ(DNSIZE(sa), DNSIZE(sb));
        }
        if (limit == 0)
            EXPECT_EQ(DN_Held_Bytes(sb), 0);   // spilled at the first record
        else if (limit == 3000)
            EXPECT_EQ(DN_Held_Bytes(sb), 0);   // spilled on the way
        else
            EXPECT_GT(DN_Held_Bytes(sb), 3000);
        EXPECT_EQ(DNCLOS(sa), 0);
        EXPECT_EQ(DNCLOS(sb), 0);
        EXPECT_TRUE(get(file("DISK", ".DAT")) == get(file("HELD", ".DAT"))) << limit;
        EXPECT_TRUE(get(file("DISK", ".DIR")) == get(file("HELD", ".DIR"))) << limit;
        const int da = DNDEL(a.c_str(), int(a.size())), db = DNDEL(b.c_str(), int(b.size()));
        EXPECT_EQ(da + db, 0);
    }
}

// A held pair reaches the disk only when it is flushed, closed, or the
// process ends (an error stop ends it through exit()).
TEST_F(RecFileTest, MemoryModeWritesTheDiskAtFlushCloseAndExit)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const int16_t ign = 0;
    ASSERT_EQ(DNCREA(field.c_str(), ign, int(field.size())), 0);
    const int16_t s = DNOPEN_Memory(field.c_str(), int(field.size()), 1 << 20);
    ASSERT_GT(s, 0);
    const std::string rec(100, 'r');
    ASSERT_EQ(DNWRIT(s, rec.data(), 100), 100);
    EXPECT_EQ(get(file("WORK", ".DAT")), "BSQF");
    EXPECT_EQ(DNFLSH(s), 0);
    EXPECT_EQ(get(file("WORK", ".DAT")), "BSQF" + rec);
    EXPECT_EQ(get(file("WORK", ".DIR")), "BSQF" + le4(1) + le4(104) + le4(16) + le4(4) + le4(0) + le4(104));
    const std::string more(50, 'm');
    ASSERT_EQ(DNWRIT(s, more.data(), 50), 50);
    EXPECT_EXIT(std::exit(3), ::testing::ExitedWithCode(3), "");
    // The child that exited flushed its copy of the images: two records.
    EXPECT_EQ(get(file("WORK", ".DAT")), "BSQF" + rec + more);
    EXPECT_EQ(le(get(file("WORK", ".DIR")), 4), 2);
    EXPECT_EQ(DNCLOS(s), 0);
    EXPECT_EQ(get(file("WORK", ".DAT")), "BSQF" + rec + more);
}

// A held pair closed for deletion leaves its images unwritten: the files keep
// what they held when opened, the slot is free, and the pair deletes.
TEST_F(RecFileTest, DiscardingCloseLeavesTheHeldImagesUnwritten)
{
    const int16_t ign = 0;
    ASSERT_EQ(DNCREA(field.c_str(), ign, int(field.size())), 0);
    const std::string dat0 = get(file("WORK", ".DAT")), dir0 = get(file("WORK", ".DIR"));
    const int16_t s = DNOPEN_Memory(field.c_str(), int(field.size()), 1 << 20);
    ASSERT_GT(s, 0);
    const std::string rec(100, 'r');
    ASSERT_EQ(DNWRIT(s, rec.data(), 100), 100);
    EXPECT_EQ(DNCLOS_Discard(s), 0);
    EXPECT_EQ(get(file("WORK", ".DAT")), dat0);
    EXPECT_EQ(get(file("WORK", ".DIR")), dir0);
    EXPECT_EQ(DNCLOS(s), -1);           // the slot is no longer open
    EXPECT_EQ(DNCLOS_Discard(s), -1);
    EXPECT_EQ(DNDEL(field.c_str(), int(field.size())), 0);
    EXPECT_EQ(DNEXST(field.c_str(), int(field.size())), 0);
}
