// Binary result extracts of the load cases: creation, appending of blocks and
// the checked reader. See extract.h for the layout.
#include "analysis/extract.h"

#include "analysis/filehnd.h"

#include <cstring>

namespace {

void put_i32(unsigned char *p, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<unsigned char>(u);
    p[1] = static_cast<unsigned char>(u >> 8);
    p[2] = static_cast<unsigned char>(u >> 16);
    p[3] = static_cast<unsigned char>(u >> 24);
}

int32_t get_i32(const unsigned char *p)
{
    const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(u);
}

void put_f64(unsigned char *p, double v)
{
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int k = 0; k < 8; ++k)
        p[k] = static_cast<unsigned char>(u >> (8 * k));
}

double get_f64(const unsigned char *p)
{
    uint64_t u = 0;
    for (int k = 0; k < 8; ++k)
        u |= uint64_t(p[k]) << (8 * k);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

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
bool decode_header(const unsigned char *b, ExtractHeader &h)
{
    h.blocks = get_i32(b);
    h.max_id = get_i32(b + 4);
    h.items = get_i32(b + 8);
    h.values = get_i32(b + 12);
    h.block_values = get_i32(b + 16);
    h.block0 = get_i32(b + 20);
    if (h.blocks < 0 || h.items < 0 || h.values < 1 || h.block_values < 0)
        return false;
    if (int64_t(h.items) * h.values != h.block_values)
        return false;
    if (h.block0 < XTR_HEADER_BYTES || h.block0 % 4 != 0)
        return false;
    return h.blocks <= (h.block0 - XTR_HEADER_BYTES) / 4;
}

} // namespace

int32_t Extract_Block0_Offset(int32_t max_blocks) { return 4 * (6 + max_blocks); }

int Extract_Create(const std::string &name, int32_t items, int32_t values, int32_t max_blocks)
{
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
    if (Seek_File_Handle(slot, 0, 0) != 0 || !read_all(slot, b, sizeof b))
        rc = XTR_IO_FAILED;
    else if (!decode_header(b, h))
        rc = XTR_BAD_HEADER;
    else if (h.blocks >= (h.block0 - XTR_HEADER_BYTES) / 4)
        rc = XTR_TABLE_FULL;
    else if (nvalues != h.block_values || (nvalues > 0 && !values))
        rc = XTR_WRONG_SIZE;
    if (rc == XTR_OK) {
        const int32_t max_id = h.max_id > id ? h.max_id : id;
        const int64_t at = int64_t(h.block0) + 8 * int64_t(h.blocks) * h.block_values;
        bool ok = write_i32_at(slot, XTR_HEADER_BYTES + 4 * int64_t(h.blocks), id);
        // The whole block in one write, its values converted field by field.
        std::vector<unsigned char> block(8 * size_t(h.block_values));
        for (int64_t k = 0; k < h.block_values; ++k)
            put_f64(block.data() + 8 * k, values[k]);
        ok = ok && Write_File_At(slot, at, block.data(), int64_t(block.size())) == int64_t(block.size());
        ok = ok && write_i32_at(slot, 0, h.blocks + 1) && write_i32_at(slot, 4, max_id);
        if (!ok)
            rc = XTR_IO_FAILED;
    }
    if (Close_File_Handle(slot) != 0 && rc == XTR_OK)
        rc = XTR_IO_FAILED;
    return rc;
}

// ---- Reader ------------------------------------------------------------------------

ExtractReader::~ExtractReader() { close(); }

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
    const int64_t size = Seek_File_Handle(slot_, 0, 2);
    const bool fits = decode_header(b, h) && size >= 0
        && size >= int64_t(h.block0) + 8 * int64_t(h.blocks) * h.block_values;
    if (!fits) {
        close();
        return XTR_BAD_HEADER;
    }
    std::vector<unsigned char> t(4 * size_t(h.blocks));
    if (Seek_File_Handle(slot_, XTR_HEADER_BYTES, 0) != XTR_HEADER_BYTES
        || !read_all(slot_, t.data(), int64_t(t.size()))) {
        close();
        return XTR_IO_FAILED;
    }
    h_ = h;
    ids_.resize(size_t(h.blocks));
    for (int32_t i = 0; i < h.blocks; ++i)
        ids_[size_t(i)] = get_i32(t.data() + 4 * i);
    return XTR_OK;
}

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
    if (Seek_File_Handle(slot_, at, 0) != at || !read_all(slot_, b.data(), int64_t(b.size())))
        return XTR_IO_FAILED;
    out.resize(size_t(h_.block_values));
    for (int32_t k = 0; k < h_.block_values; ++k)
        out[size_t(k)] = get_f64(b.data() + 8 * size_t(k));
    return XTR_OK;
}

// ---- System extract ------------------------------------------------------------------

namespace {

// Cursor over the bytes of a file; every read checks the length.
struct Cursor {
    const std::vector<unsigned char> &b;
    size_t at = 0;
    bool ok = true;
    int32_t i32()
    {
        if (at + 4 > b.size()) {
            ok = false;
            return 0;
        }
        const int32_t v = get_i32(b.data() + at);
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
    // A count that the rest of the file can hold with `bytes` per entry.
    bool count(int32_t n, size_t bytes) const { return n >= 0 && size_t(n) * bytes <= b.size() - at; }
};

} // namespace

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
    Cursor c{bytes};
    out.members = c.i32();
    out.stations = c.i32();
    out.nodes = c.i32();
    const int32_t nodes2 = c.i32();
    if (!c.ok || out.members < 0 || out.nodes != nodes2 || !c.count(out.stations, 8))
        return XTR_BAD_HEADER;
    for (int32_t k = 0; k < out.stations; ++k) {
        out.station_mark.push_back(c.i32());
        out.station_abscissa.push_back(c.f32());
    }
    const int32_t p = c.i32();
    if (!c.ok || !c.count(p, 8))
        return XTR_BAD_HEADER;
    for (int32_t k = 0; k < p; ++k) {
        out.point_station.push_back(c.i32());
        out.point_number.push_back(c.i32());
    }
    if (!c.count(out.nodes, 24))
        return XTR_BAD_HEADER;
    for (int32_t k = 0; k < out.nodes; ++k) {
        out.node_number.push_back(c.i32());
        out.node_r.push_back(c.f32());
        out.node_z.push_back(c.f32());
        out.node_sr.push_back(c.f32());
        out.node_sz.push_back(c.f32());
        out.node_sbeta.push_back(c.f32());
    }
    const int32_t q = c.i32();
    if (!c.ok || !c.count(q, 8))
        return XTR_BAD_HEADER;
    for (int32_t k = 0; k < q; ++k) {
        out.node_point_index.push_back(c.i32());
        out.node_point_number.push_back(c.i32());
    }
    if (!c.ok || c.at != bytes.size())
        return XTR_BAD_HEADER;
    return XTR_OK;
}
