// Binary result extracts of the load cases: creation, appending of blocks and
// the checked reader. See extract.h for the layout.
#include "analysis/extract.h"

#include "analysis/filehnd.h"

#include <algorithm>
#include <climits>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {

// Shifting the unsigned image gives the same four bytes on either host byte order, and negative
// values keep their two's complement form: -2 is stored as FE FF FF FF. Xtr_Get_I32 is the
// inverse.
void put_i32(unsigned char *p, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<unsigned char>(u);
    p[1] = static_cast<unsigned char>(u >> 8);
    p[2] = static_cast<unsigned char>(u >> 16);
    p[3] = static_cast<unsigned char>(u >> 24);
}


[[maybe_unused]] void put_f64(unsigned char *p, double v)
{
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int k = 0; k < 8; ++k)
        p[k] = static_cast<unsigned char>(u >> (8 * k));
}


// A transfer shorter than n counts as a failure just like an error, so callers need no handling
// for partial reads or writes.
bool write_all(int slot, const void *p, int64_t n) { return Write_File_Handle(slot, p, n) == n; }
bool read_all(int slot, void *p, int64_t n) { return Read_File_Handle(slot, p, n) == n; }

bool write_i32_at(int slot, int64_t pos, int32_t v)
{
    unsigned char b[4];
    put_i32(b, v);
    return Seek_File_Handle(slot, pos, 0) == pos && write_all(slot, b, 4);
}

// Header from its 24 bytes; false when the words cannot describe an extract
// (independent of the file length).
// The writer's own files hold at least one value per item, exactly w3 x w4
// values per block and block 0 on a word boundary.
bool decode_header(const unsigned char *b, ExtractHeader &h)
{
    Extract_Header_From_Bytes(b, h);
    // This is stricter than Extract_Header_Check, which lets w5 exceed w3 x w4. Extract_Append and
    // ExtractReader::open both come through here, so with 5 items of 6 values they take w5 = 30
    // and refuse 32, though the general check would accept it.
    if (h.blocks < 0 || h.items < 0 || h.values < 1 || h.block_values < 0)
        return false;
    if (int64_t(h.items) * h.values != h.block_values)
        return false;
    if (h.block0 < XTR_HEADER_BYTES || h.block0 % 4 != 0)
        return false;
    // The gap between the header and block 0 is the capacity of the id table. With block 0 at 424
    // it holds (424 - 24) / 4 = 100 ids, and a header counting 101 blocks is refused.
    return h.blocks <= (h.block0 - XTR_HEADER_BYTES) / 4;
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

} // namespace

int32_t Xtr_Get_I32(const unsigned char *p)
{
    // Each byte is widened to uint32_t before the shift. A plain unsigned char would be promoted
    // to int, and a high byte of 0x80 or more would then be shifted into the sign bit.
    const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(u);
}

float Xtr_Get_F32(const unsigned char *p)
{
    const uint32_t u = static_cast<uint32_t>(Xtr_Get_I32(p));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

double Xtr_Get_F64(const unsigned char *p)
{
    uint64_t u = 0;
    for (int k = 0; k < 8; ++k)
        u |= uint64_t(p[k]) << (8 * k);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

void Xtr_Get_F64_Array(const unsigned char *src, double *dst, int64_t n)
{
    if (n <= 0)
        return;
    if constexpr (kLittleEndian) {
        std::memcpy(dst, src, size_t(n) * 8);
    } else {
        for (int64_t k = 0; k < n; ++k)
            dst[k] = Xtr_Get_F64(src + 8 * k);
    }
}

void Xtr_F64_In_Place(double *values, int64_t n)
{
    if constexpr (!kLittleEndian) {
        unsigned char b[8];
        for (int64_t k = 0; k < n; ++k) {
            // The bytes are copied out first because the result goes back to the same eight bytes
            // they came from.
            std::memcpy(b, values + k, 8);
            values[k] = Xtr_Get_F64(b);
        }
    } else {
        (void)values;
        (void)n;
    }
}

void Extract_Header_From_Bytes(const unsigned char *b, ExtractHeader &h)
{
    h.blocks = Xtr_Get_I32(b);
    h.max_id = Xtr_Get_I32(b + 4);
    h.items = Xtr_Get_I32(b + 8);
    h.values = Xtr_Get_I32(b + 12);
    h.block_values = Xtr_Get_I32(b + 16);
    h.block0 = Xtr_Get_I32(b + 20);
}

// The tests build on each other: signs first, then block size, table end and file length, so the
// later sums work on non-negative counts. Only the first fault found is reported.
bool Extract_Header_Check(const ExtractHeader &h, int64_t size, char *why, size_t n)
{
    // The lambda returns false with or without a text buffer, which is how Extract_Header_Readable
    // can pass nullptr and still get the full check.
    const auto fail = [why, n](const char *format, auto... args) {
        if (why && n > 0)
            std::snprintf(why, n, format, args...);
        return false;
    };
    const struct {
        int32_t value;
        int offset;
        const char *name;
    } words[] = {{h.blocks, 0, "Anzahl der Blöcke"},
                 {h.max_id, 4, "größte Kennung"},
                 {h.items, 8, "Anzahl der Punkte je Block"},
                 {h.values, 12, "Anzahl der Werte je Punkt"},
                 {h.block_values, 16, "Anzahl der Werte je Block"}};
    for (const auto &w : words)
        if (w.value < 0)
            return fail("Byte %d: %s %d ist negativ.", w.offset, w.name, w.value);
    const int64_t item_values = int64_t(h.items) * h.values;
    if (h.block_values < item_values)
        return fail("Byte 16: Anzahl der Werte je Block %d ist kleiner als %d Punkte mal %d Werte.", h.block_values,
                    h.items, h.values);
    const int64_t table_end = XTR_HEADER_BYTES + 4 * int64_t(h.blocks);
    if (int64_t(h.block0) < table_end)
        return fail("Byte 20: Block 0 bei Byte %d liegt in der Kennungstabelle (Anzahl der Blöcke %d, Tabelle bis "
                    "Byte %lld).",
                    h.block0, h.blocks, (long long)table_end);
    if (size < table_end)
        return fail("Byte %lld: die Datei endet in der Kennungstabelle (Anzahl der Blöcke %d, Tabelle bis Byte %lld).",
                    (long long)size, h.blocks, (long long)table_end);
    // The blocks the header counts: the last one may end after its items,
    // nothing may stand behind the last one.
    const int64_t full_end = int64_t(h.block0) + 8 * int64_t(h.blocks) * h.block_values;
    // Example: block 0 at 424, two blocks, w3 x w4 = 30 and w5 = 32. The items of the last block
    // end at 424 + 8 x (32 + 30) = 920 and its full length at 936, so sizes from 920 to 936 pass.
    if (h.blocks > 0) {
        const int64_t end = int64_t(h.block0) + 8 * ((int64_t(h.blocks) - 1) * h.block_values + item_values);
        if (end > size)
            return fail("Byte %lld: die Datei endet vor dem Ende des letzten Blocks (Anzahl der Blöcke %d, Ende bei "
                        "Byte %lld).", (long long)size,
                        h.blocks, (long long)end);
    }
    const int64_t counted = std::max<int64_t>(full_end, XTR_HEADER_BYTES);
    // With no blocks the counted end is block 0 itself, so the bare 24-byte file left by
    // Extract_Create passes here.
    if (size > counted)
        return fail("Byte %lld: die Datei ist %lld Byte länger, als ihr Kopf zählt (Anzahl der Blöcke %d, Block 0 "
                    "bei Byte %d).",
                    (long long)counted, (long long)(size - counted), h.blocks, h.block0);
    return true;
}

bool Extract_Header_Readable(const ExtractHeader &h, int64_t size) { return Extract_Header_Check(h, size, nullptr, 0); }

int32_t Extract_Block0_Offset(int32_t max_blocks) { return 4 * (6 + max_blocks); }

int Extract_Create(const std::string &name, int32_t items, int32_t values, int32_t max_blocks)
{
    // The bound on max_blocks keeps 4 x (6 + max_blocks) within an int32, and the product is
    // tested in 64 bits before it is formed in 32 bits below. Zero items are allowed, but zero
    // values are not, since decode_header would refuse such a file later.
    if (items < 0 || values < 1 || max_blocks < 0 || max_blocks > (INT32_MAX / 4) - 6
        || int64_t(items) * values > INT32_MAX)
        return -1;
    Delete_File(name.c_str());
    const int slot = Create_File_Handle(name.c_str());
    if (slot < 0)
        return -1;
    unsigned char b[XTR_HEADER_BYTES];
    put_i32(b, 0);
    put_i32(b + 4, 0);
    put_i32(b + 8, items);
    put_i32(b + 12, values);
    put_i32(b + 16, items * values);
    put_i32(b + 20, Extract_Block0_Offset(max_blocks));
    // Only the header is written. The id table and the blocks take their places beyond it through
    // Extract_Append, which finds them from w6.
    const bool ok = write_all(slot, b, sizeof b);
    const bool closed = Close_File_Handle(slot) == 0;
    return ok && closed ? 0 : -1;
}

int Extract_Append(const std::string &name, int32_t id, const double *values, int64_t nvalues)
{
    const int slot = Open_File_Handle(name.c_str(), 2);
    if (slot < 0)
        return XTR_OPEN_FAILED;
    int rc = XTR_OK;
    unsigned char b[XTR_HEADER_BYTES];
    ExtractHeader h{};
    // All tests come before the first write, so a refused block leaves the file unchanged. The
    // first failing test decides the result: a full table is reported even if the size is wrong
    // too.
    if (Seek_File_Handle(slot, 0, 0) != 0 || !read_all(slot, b, sizeof b))
        rc = XTR_IO_FAILED;
    else if (!decode_header(b, h))
        rc = XTR_BAD_HEADER;
    else if (h.blocks >= (h.block0 - XTR_HEADER_BYTES) / 4)
        rc = XTR_TABLE_FULL;
    else if (nvalues != h.block_values || (nvalues > 0 && !values))
        rc = XTR_WRONG_SIZE;
    if (rc == XTR_OK) {
        // w2 starts at 0 and never falls. Appending ids 3, 100002 and 5 leaves it at 3, 100002 and
        // 100002; a negative id does not change it.
        const int32_t max_id = h.max_id > id ? h.max_id : id;
        const int64_t at = int64_t(h.block0) + 8 * int64_t(h.blocks) * h.block_values;
        // The id and the block go in before the counts. With w1 = 2, w5 = 30 and block 0 at 424,
        // the id lands at byte 32 and the block at 904. If writing stops before w1 is raised, the
        // next append uses the same two places again.
        bool ok = write_i32_at(slot, XTR_HEADER_BYTES + 4 * int64_t(h.blocks), id);
        // The whole block in one write: on a little-endian machine the values
        // are their own byte image, otherwise converted field by field.
        const int64_t bytes = 8 * int64_t(h.block_values);
        if constexpr (kLittleEndian) {
            ok = ok && Write_File_At(slot, at, values, bytes) == bytes;
        } else {
            std::vector<unsigned char> block(static_cast<size_t>(bytes));
            for (int64_t k = 0; k < h.block_values; ++k)
                put_f64(block.data() + 8 * k, values[k]);
            ok = ok && Write_File_At(slot, at, block.data(), bytes) == bytes;
        }
        // The short circuit keeps w1 from being raised after a failed id or block write; otherwise
        // the header would count a block that is not complete.
        ok = ok && write_i32_at(slot, 0, h.blocks + 1) && write_i32_at(slot, 4, max_id);
        if (!ok)
            rc = XTR_IO_FAILED;
    }
    // A failed close turns a success into an I/O error, but does not replace an error found
    // earlier.
    if (Close_File_Handle(slot) != 0 && rc == XTR_OK)
        rc = XTR_IO_FAILED;
    return rc;
}

// ---- Reader ------------------------------------------------------------------------

ExtractReader::~ExtractReader() { close(); }

// The slot is set to -1, so repeated calls and the destructor do not close the handle twice. The
// ids and header are emptied with it.
void ExtractReader::close()
{
    if (slot_ >= 0)
        Close_File_Handle(slot_);
    slot_ = -1;
    ids_.clear();
    h_ = ExtractHeader{};
}

int ExtractReader::open(const std::string &name)
{
    // A reader can be reused for another file. Each failing path below leaves it closed and empty,
    // because the header and ids are stored only after the table has been read.
    close();
    slot_ = Open_File_Handle(name.c_str(), 0);
    if (slot_ < 0)
        return XTR_OPEN_FAILED;
    unsigned char b[XTR_HEADER_BYTES];
    if (!read_all(slot_, b, sizeof b)) {
        close();
        return XTR_IO_FAILED;
    }
    ExtractHeader h{};
    // Seeking to the end yields the length and leaves the position there, so the table read below
    // has to seek back. A negative result fails the length check.
    const int64_t size = Seek_File_Handle(slot_, 0, 2);
    const bool fits = decode_header(b, h) && Extract_Header_Readable(h, size);
    if (!fits) {
        close();
        return XTR_BAD_HEADER;
    }
    // The header check has already shown that the whole table lies inside the file, so this
    // allocation is bounded by the file's length.
    std::vector<unsigned char> t(4 * size_t(h.blocks));
    if (Seek_File_Handle(slot_, XTR_HEADER_BYTES, 0) != XTR_HEADER_BYTES
        || !read_all(slot_, t.data(), int64_t(t.size()))) {
        close();
        return XTR_IO_FAILED;
    }
    h_ = h;
    ids_.resize(size_t(h.blocks));
    for (int32_t i = 0; i < h.blocks; ++i)
        ids_[size_t(i)] = Xtr_Get_I32(t.data() + 4 * i);
    return XTR_OK;
}

// Extract_Append does not refuse an id that is already present, so with duplicates the earliest
// block is returned and later ones are reached only by index.
int32_t ExtractReader::find(int32_t id) const
{
    for (size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id)
            return int32_t(i);
    return -1;
}

int ExtractReader::read_block(int32_t i, std::vector<double> &out) const
{
    if (slot_ < 0)
        return XTR_OPEN_FAILED;
    if (i < 0 || i >= h_.blocks)
        return XTR_WRONG_SIZE;
    const int64_t at = int64_t(h_.block0) + 8 * int64_t(i) * h_.block_values;
    std::vector<unsigned char> b(8 * size_t(h_.block_values));
    // The bytes go into a separate buffer, and `out` is resized only after the read succeeded, so
    // a failed call leaves the caller's values as they were.
    if (Seek_File_Handle(slot_, at, 0) != at || !read_all(slot_, b.data(), int64_t(b.size())))
        return XTR_IO_FAILED;
    out.resize(size_t(h_.block_values));
    Xtr_Get_F64_Array(b.data(), out.data(), h_.block_values);
    return XTR_OK;
}

// ---- System extract ------------------------------------------------------------------

namespace {

// Cursor over the bytes of a file; every read checks the length.
struct Cursor {
    const unsigned char *b;
    size_t n;
    size_t at = 0;
    bool ok = true;
    size_t left() const { return n - at; }
    int32_t i32()
    {
        // The failure flag is sticky: once a read runs short, later reads return 0 and the
        // position stays put. Callers can therefore read several fields and test `ok` once.
        if (!ok || left() < 4) {
            ok = false;
            return 0;
        }
        const int32_t v = Xtr_Get_I32(b + at);
        at += 4;
        return v;
    }
    float f32()
    {
        const int32_t u = i32();
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    // A count that the rest of the bytes can hold with `bytes` per entry.
    bool count(int32_t c, size_t bytes)
    {
        // The sign is tested before the conversion to size_t, where a negative count would become
        // huge. The position does not move; this only checks the room.
        ok = ok && c >= 0 && size_t(c) * bytes <= left();
        return ok;
    }
};

// Records of one kind (stations or nodes) with their blobs, then their marks.
// A point number of -2147483648 stops the parse at its word (*bad_index the
// point).
void parse_points(Cursor &c, int32_t count, int32_t reals, int32_t blob_flag, std::vector<int32_t> &number,
                  std::vector<float> &real, std::vector<std::vector<unsigned char>> &blob,
                  std::vector<int32_t> &marks, int32_t *bad_index)
{
    // This is the smallest size of a record: 8 bytes for a station with one real, 24 for a node
    // with five, and 4 more for the size word when blobs are present. Blob bytes are checked one
    // by one below.
    const size_t per = 4 + 4 * size_t(reals) + (blob_flag > 0 ? 4 : 0);
    // With no points the mark count is not read either, so a zero count word stays for the caller
    // to deal with.
    if (count == 0 || !c.count(count, per))
        return;
    number.reserve(size_t(count));
    real.reserve(size_t(count) * size_t(reals));
    if (blob_flag > 0)
        blob.resize(size_t(count));
    for (int32_t k = 0; k < count && c.ok; ++k) {
        number.push_back(c.i32());
        if (c.ok && number.back() == INT32_MIN) {
            // Stepping back puts the cursor on the offending word, so `end` reports its byte. The
            // number itself stays in the list as its last entry.
            c.at -= 4;
            c.ok = false;
            *bad_index = k;
            return;
        }
        for (int32_t r = 0; r < reals; ++r)
            real.push_back(c.f32());
        if (blob_flag > 0) {
            const int32_t size = c.i32();
            if (size > 0 && c.count(size, 1)) {
                blob[size_t(k)].assign(c.b + c.at, c.b + c.at + size);
                c.at += size_t(size);
            }
        }
    }
    // After a failed record this yields 0 and the count test then fails, so no marks are taken
    // from a broken list. Each mark needs 8 bytes, two words.
    const int32_t m = c.i32();
    if (!c.count(m, 8))
        return;
    marks.reserve(2 * size_t(m));
    for (int32_t k = 0; k < 2 * m; ++k)
        marks.push_back(c.i32());
}

} // namespace

int Parse_System_Extract(const unsigned char *b, size_t n, int32_t r1, int32_t r2, SystemExtractRecords &out)
{
    out = SystemExtractRecords{};
    Cursor c{b, n};
    const int32_t w0 = c.i32();
    // Example: a first word of 0x10000001 gives blob flag 1 and the member count comes from the
    // next word; a first word of 12 is itself the member count.
    if (c.ok && (w0 & XTR_SYST_BLOB_BIT) != 0) {
        out.blob_flag = w0 & ~XTR_SYST_BLOB_BIT;
        out.members = c.i32();
    } else {
        out.members = w0;
    }
    out.stations = c.i32();
    out.node_numbers = c.i32();
    out.nodes = c.i32();
    if (!c.ok || out.stations < 0 || out.nodes < 0 || r1 < 0 || r2 < 0) {
        out.end = c.at;
        return XTR_BAD_HEADER;
    }
    int32_t bad = -1;
    parse_points(c, out.stations, r1, out.blob_flag, out.station_number, out.station_reals, out.station_blob,
                 out.station_marks, &bad);
    if (bad >= 0) {
        out.bad_number_kind = 1;
        out.bad_number_index = bad;
    }
    // The empty mark count of the writer when there are no stations.
    if (c.ok && out.stations == 0 && out.nodes > 0 && c.left() >= 4 && Xtr_Get_I32(b + c.at) == 0)
        c.at += 4;
    if (c.ok)
        parse_points(c, out.nodes, r2, out.blob_flag, out.node_number, out.node_reals, out.node_blob,
                     out.node_marks, &bad);
    // `bad` still holds the station's index if the stations failed, so the kind already set keeps
    // it from being reported as a node.
    if (bad >= 0 && out.bad_number_kind == 0) {
        out.bad_number_kind = 2;
        out.bad_number_index = bad;
    }
    out.end = c.at;
    return c.ok ? XTR_OK : XTR_BAD_HEADER;
}

int Read_System_Extract(const std::string &name, SystemExtractData &out)
{
    out = SystemExtractData{};
    const int slot = Open_File_Handle(name.c_str(), 0);
    if (slot < 0)
        return XTR_OPEN_FAILED;
    const int64_t size = Seek_File_Handle(slot, 0, 2);
    std::vector<unsigned char> bytes(size > 0 ? size_t(size) : 0);
    const bool read = size >= 0 && Seek_File_Handle(slot, 0, 0) == 0
        && read_all(slot, bytes.data(), int64_t(bytes.size()));
    Close_File_Handle(slot);
    if (!read)
        return XTR_IO_FAILED;
    // The writer's form: no blobs, one abscissa per station, five reals per
    // node, both mark counts, nothing behind them.
    SystemExtractRecords r;
    if (Parse_System_Extract(bytes.data(), bytes.size(), 1, 5, r) != XTR_OK || r.blob_flag != 0
        || r.members < 0 || r.node_numbers != r.nodes)
        return XTR_BAD_HEADER;
    // Both mark counts stand in the file; one the parser did not need must be 0.
    const size_t expected = 16 + 8 * size_t(r.stations) + 4 + 4 * r.station_marks.size()
        + 24 * size_t(r.nodes) + 4 + 4 * r.node_marks.size();
    // Example: 3 stations, 2 nodes and no marks need 16 + 24 + 4 + 48 + 4 = 96 bytes. The sum is
    // at least 24, so once it matches, both count words read below lie inside the buffer.
    if (expected != bytes.size())
        return XTR_BAD_HEADER;
    // Without stations their mark count directly follows the four header words, at byte 16.
    if (r.stations == 0 && Xtr_Get_I32(bytes.data() + 16) != 0)
        return XTR_BAD_HEADER;
    if (r.nodes == 0 && Xtr_Get_I32(bytes.data() + bytes.size() - 4) != 0)
        return XTR_BAD_HEADER;
    out.members = r.members;
    out.stations = r.stations;
    out.nodes = r.nodes;
    out.station_mark = std::move(r.station_number);
    out.station_abscissa = std::move(r.station_reals);
    // The marks arrive as a flat list of pairs and are split into two parallel lists: 4, 1, 9, 2
    // becomes stations 4, 9 and points 1, 2.
    for (size_t k = 0; k + 1 < r.station_marks.size(); k += 2) {
        out.point_station.push_back(r.station_marks[k]);
        out.point_number.push_back(r.station_marks[k + 1]);
    }
    out.node_number = std::move(r.node_number);
    for (int32_t k = 0; k < r.nodes; ++k) {
        // The parser was asked for five reals per node, so node k starts at 5k; the order r, z,
        // sr, sz, sbeta must match the file.
        const float *q = r.node_reals.data() + 5 * size_t(k);
        out.node_r.push_back(q[0]);
        out.node_z.push_back(q[1]);
        out.node_sr.push_back(q[2]);
        out.node_sz.push_back(q[3]);
        out.node_sbeta.push_back(q[4]);
    }
    for (size_t k = 0; k + 1 < r.node_marks.size(); k += 2) {
        out.node_point_index.push_back(r.node_marks[k]);
        out.node_point_number.push_back(r.node_marks[k + 1]);
    }
    return XTR_OK;
}
