// Binary result extracts of the load cases (`ExtractFile`): last.xtr and
// lkom.xtr (one record of 10 values per member station), klst.xtr and
// klkm.xtr (one record of 6 values per node).
//
// Layout (little-endian; int32 words, 8-byte reals; offsets in bytes):
//   0  w1 blocks written so far        4  w2 largest block id written (0 empty)
//   8  w3 items per block             12  w4 values per item
//  16  w5 values per block (w3 x w4)  20  w6 offset of block 0
//  24 + 4i  id of block i (room for (w6 - 24) / 4 ids)
//  w6 + 8 x w5 x i  block i: w3 items of w4 reals
// The header words w1 and w2 are rewritten after every block, so the file is
// consistent after each load case. A writer never lets the id table run into
// block 0: the table is sized when the file is created, and an append to a
// full table is refused. Readers find block 0 through w6 and check every
// count against the file before they trust it.
//
// All access goes through the table of file handles (filehnd.h); every
// field is converted to little-endian explicitly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t XTR_HEADER_BYTES = 24;
constexpr int32_t XTR_STATION_VALUES = 10;   // values per member station
constexpr int32_t XTR_NODE_VALUES = 6;       // values per node
constexpr int32_t XTR_LOADCASE_BLOCKS = 100; // id table of last.xtr / klst.xtr (at least)
constexpr int32_t XTR_COMBINATION_BLOCKS = 1000; // id table of lkom.xtr / klkm.xtr
// A block id splits into a kind (id / 100000) and a number (id mod 100000);
// the load cases of the analysis have kind 0.
constexpr int32_t XTR_ID_KIND = 100000;

struct ExtractHeader {
    int32_t blocks;        // w1
    int32_t max_id;        // w2
    int32_t items;         // w3
    int32_t values;        // w4
    int32_t block_values;  // w5
    int32_t block0;        // w6
};

// Offset of block 0 for a table of max_blocks ids: 4 x (6 + max_blocks).
int32_t Extract_Block0_Offset(int32_t max_blocks);

// Deletes the file, creates it and writes the six header words with
// w1 = w2 = 0 and w6 from max_blocks. 0, or -1 when the file cannot be
// created or written (or the counts are negative or overflow 32 bits).
int Extract_Create(const std::string &name, int32_t items, int32_t values, int32_t max_blocks);

// Results of Extract_Append.
constexpr int XTR_OK = 0;
constexpr int XTR_OPEN_FAILED = -1;   // the file cannot be opened for update
constexpr int XTR_IO_FAILED = -2;     // a read, seek or write failed
constexpr int XTR_BAD_HEADER = -3;    // the header does not describe an extract
constexpr int XTR_TABLE_FULL = -4;    // no room for a further id
constexpr int XTR_WRONG_SIZE = -5;    // the block has not w3 x w4 values

// Appends one block with its id: reads the header, writes the id at
// 24 + 4 w1 and the block at w6 + 8 w1 w5 (one write per item), then w1 + 1
// and max(w2, id). `values` holds nvalues reals, items after each other.
int Extract_Append(const std::string &name, int32_t id, const double *values, int64_t nvalues);

// ---- Field reading and header checks shared by every reader of the extracts --------
// Little-endian fields from their bytes.
int32_t Xtr_Get_I32(const unsigned char *p);
float Xtr_Get_F32(const unsigned char *p);
double Xtr_Get_F64(const unsigned char *p);
// n reals from 8 n bytes (one copy on a little-endian host).
void Xtr_Get_F64_Array(const unsigned char *src, double *dst, int64_t n);
// Sets the values stored in place as little-endian bytes to host order (the
// buffer was filled by a raw read); nothing to do on a little-endian host.
void Xtr_F64_In_Place(double *values, int64_t n);
// The six header words from the first 24 bytes, unchecked.
void Extract_Header_From_Bytes(const unsigned char *b, ExtractHeader &h);
// Whether a reader can take what the header describes from a file of `size`
// bytes: no count negative, at least w3 x w4 values per block, the id table
// between the header and block 0, every value of every block inside the
// file, and no byte behind the last counted block (offsets in 64 bits): a
// file longer than its blocks holds a block the header does not count (a
// count too small, block 0 moved into the id table). Block sizes larger than
// w3 x w4 are allowed; the last block may end after its items.
bool Extract_Header_Readable(const ExtractHeader &h, int64_t size);
// The same check; when it fails, `why` (n bytes) gets the reason with the
// byte offset it concerns, for a read error that names the file:
// "Byte 20: Block 0 bei Byte 28 liegt in der Kennungstabelle (Anzahl der
// Blöcke 2, Tabelle bis Byte 32)." and the like.
bool Extract_Header_Check(const ExtractHeader &h, int64_t size, char *why, size_t n);

// Reader of an extract: header, id table and blocks, checked against the
// length of the file.
class ExtractReader {
public:
    ExtractReader() = default;
    ~ExtractReader();
    ExtractReader(const ExtractReader &) = delete;
    ExtractReader &operator=(const ExtractReader &) = delete;

    // Opens the file for reading and checks it: XTR_OK, XTR_OPEN_FAILED,
    // XTR_IO_FAILED or XTR_BAD_HEADER (counts that do not agree with each
    // other or with the file length).
    int open(const std::string &name);
    void close();
    const ExtractHeader &header() const { return h_; }
    const std::vector<int32_t> &ids() const { return ids_; }
    // Index of the first block with that id, or -1.
    int32_t find(int32_t id) const;
    // Reads block i (0 .. w1 - 1) into out (w5 reals). XTR_OK or an error.
    int read_block(int32_t i, std::vector<double> &out) const;

private:
    int slot_ = -1;
    ExtractHeader h_{};
    std::vector<int32_t> ids_;
};

// ---- System extract (syst.xtr) -----------------------------------------------------
// The records of syst.xtr in the general form that readers accept: word 0 is
// the member count, or 0x10000000 + blob flag followed by the member count; a
// blob flag above 0 puts an int32 size and that many bytes behind every station
// and node record. Marks (pairs of point index and value) follow the stations
// only when there are stations and the nodes only when there are nodes; the
// writer of this program always puts the two counts there, so with no
// stations a zero word before the node records is taken as that empty count.
constexpr int32_t XTR_SYST_BLOB_BIT = 0x10000000;
struct SystemExtractRecords {
    int32_t blob_flag = 0;           // 0 without blobs
    int32_t members = 0;             // header count (capacity of distinct members)
    int32_t stations = 0;
    int32_t node_numbers = 0;        // header count (capacity of distinct node numbers)
    int32_t nodes = 0;
    std::vector<int32_t> station_number;            // signed, per station
    std::vector<float> station_reals;               // r1 per station
    std::vector<std::vector<unsigned char>> station_blob; // per station when blob_flag > 0
    std::vector<int32_t> station_marks;             // pairs (index, value)
    std::vector<int32_t> node_number;
    std::vector<float> node_reals;                  // r2 per node
    std::vector<std::vector<unsigned char>> node_blob;
    std::vector<int32_t> node_marks;
    size_t end = 0;                  // bytes taken; on a fault the byte where it stands
    // A point number -2147483648 (no magnitude: no member or node it could
    // name): 1 of a station, 2 of a node, with the point's index from 0.
    int32_t bad_number_kind = 0;
    int32_t bad_number_index = -1;
};
// Reads the records from b[0..n): XTR_OK, or XTR_BAD_HEADER for a negative
// count, a count or blob that the rest of the bytes cannot hold, a short
// read or a point number -2147483648; every count is checked against the
// bytes left before anything is allocated. `out` then holds what was read
// before the fault.
int Parse_System_Extract(const unsigned char *b, size_t n, int32_t r1, int32_t r2,
                         SystemExtractRecords &out);

// The contents of syst.xtr as the design run reads them (layout in sysxtr.h).
struct SystemExtractData {
    int32_t members = 0, stations = 0, nodes = 0;
    std::vector<int32_t> station_mark;      // -m at a member's start and end, +m inside
    std::vector<float> station_abscissa;    // distance from the member's start + group position
    std::vector<int32_t> point_station;     // nearest station of each design point
    std::vector<int32_t> point_number;      // 1..P
    std::vector<int32_t> node_number;
    std::vector<float> node_r, node_z, node_sr, node_sz, node_sbeta;
    std::vector<int32_t> node_point_index;  // node index (from 0) of each kind-4 point
    std::vector<int32_t> node_point_number; // 1..Q
};
// Reads and checks syst.xtr: XTR_OK, XTR_OPEN_FAILED, or XTR_BAD_HEADER when a
// count is negative, the two node counts differ, or the file is shorter or
// longer than its counts say (a zero header: an interrupted write).
int Read_System_Extract(const std::string &name, SystemExtractData &out);
