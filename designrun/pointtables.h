// Point tables of the design run: the member stations and the nodes of the
// system extract syst.xtr with their parallel columns, the sorted distinct
// member and node numbers, and the marks that make a point a detail point or
// an export point. The batch loop moves a window over each table; consumers
// address the points of the current window by their index within it.
//
// One set of tables per process (module state below, reset by
// Free_Syst_Xtr). A member or node number that comes back after another one
// is recorded once, so every number stands once in its sorted table.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Mark value bit of an export point in syst.xtr.
constexpr int32_t SYST_EXPORT_BIT = 0x10000000;

// Per-point constants of the run: reals per station and per node record,
// coordinates of a member design point and of a node.
struct PointConstants {
    int32_t station_reals = 1;   // the station abscissa
    int32_t member_coords = 1;   // s
    int32_t node_reals = 5;      // x, z and three support values
    int32_t node_coords = 2;     // x and z
};

// One table (stations or nodes).
struct PointTable {
    int32_t number_count = 0;             // distinct numbers found
    std::vector<int32_t> numbers;         // distinct numbers, ascending
    std::vector<int32_t> order;           // order of first appearance of each
    int32_t total = 0;                    // point records
    std::vector<int32_t> index;           // per point: index into numbers (-1: none)
    std::vector<int32_t> signed_number;   // per point as stored (stations: negative at a member's ends)
    std::vector<int32_t> detail_number, detail_ordinal;   // -1 when unmarked
    std::vector<int32_t> export_number, export_ordinal;   // -1 when unmarked
    std::vector<float> reals;             // reals per point, point after point
    int32_t reals_per_point = 0;
    std::vector<std::vector<unsigned char>> blob;   // per point, empty = none
    int32_t detail_points = 0;            // points with a detail mark
    int32_t export_points = 0;            // points with an export mark
    int32_t window_first = 0;
    int32_t window_count = 0;
};

struct PointTables {
    PointTable stations;
    PointTable nodes;
    PointConstants constants;
};

// The run's tables.
const PointTables &Point_Tables();
// Changes whenever the tables are released or rebuilt.
uint32_t Point_Tables_Generation();

// View of a window: the columns from its first point on.
struct PointWindow {
    int32_t first = 0;
    int32_t count = 0;
    const int32_t *index = nullptr;          // member index / node index
    const int32_t *signed_number = nullptr;
    const int32_t *detail_number = nullptr;
    const int32_t *detail_ordinal = nullptr;
    const int32_t *export_number = nullptr;
    const int32_t *export_ordinal = nullptr;
    const float *reals = nullptr;            // reals_per_point per point
    int32_t reals_per_point = 0;
    const std::vector<unsigned char> *blob = nullptr;
};
PointWindow Station_Window();
PointWindow Node_Window();

// Reads syst.xtr from the stream's position: 1 when the whole extract was
// read, 0 otherwise (the tables are then empty). Any earlier tables are
// released first. Both windows cover their whole table afterwards. An
// extract the parser refuses (counts beyond the bytes, a point number
// -2147483648, which names no member or node) is named in the design run's
// protocol as a text "Lesefehler: Datei <prefix>syst.xtr, Byte <n>: ...".
int32_t Read_Syst_Xtr(FILE *stream);
// The same, for embedding programs.
int32_t Read_Syst_Xtr_Extern(FILE *stream);

// Releases every column and blob, zeroes all counts and resets the constants.
void Free_Syst_Xtr();
void Free_Syst_Xtr_Extern();

// Window over the stations / nodes: a negative count counts as 0; the window
// is cut at the table's end; a first at or beyond the end gives an empty
// window at the end; a negative first shortens the window and starts it at 0.
void Set_Station_Window(int32_t first, int32_t count);
void Set_Node_Window(int32_t first, int32_t count);

// 1-based number of batch point i for labels: first + i + 1.
int32_t Get_Station_Label_Nummer(int32_t i);
int32_t Get_Node_Label_Nummer(int32_t i);

// Member number and reals of batch station i: 1, or 0 when i lies outside the
// window or the station has no valid member index (the outputs may be null).
int32_t Get_Batch_Station(int32_t i, int32_t *member, const float **reals);
// Node number and reals of batch node i, the same way.
int32_t Get_Batch_Node(int32_t i, int32_t *node, const float **reals);

// ---- Building the tables from a description instead of the file -----------------------
// Each callback is called for i = 0 .. count - 1 with the user word.
typedef int32_t (*Syst_Point_Callback)(int32_t i, void *user, int32_t *number, int32_t *flags, float *reals);
typedef int32_t (*Syst_Mark_Callback)(int32_t i, void *user, int32_t *value, int32_t *index);

struct SystDescription {
    int32_t member_capacity;
    int32_t stations;
    int32_t station_reals;
    int32_t member_coords;
    int32_t station_detail_marks;
    int32_t station_export_marks;
    int32_t node_capacity;
    int32_t nodes;
    int32_t node_reals;
    int32_t node_coords;
    int32_t node_detail_marks;
    int32_t node_export_marks;
    Syst_Point_Callback station;          // member number, flags (bit 0: positive), reals
    Syst_Mark_Callback station_detail;    // value, station index
    Syst_Mark_Callback station_export;
    Syst_Point_Callback node;             // node number (stored as its absolute value), flags, reals
    Syst_Mark_Callback node_detail;
    Syst_Mark_Callback node_export;
    void *user;
};
// Fills the tables and the per-point constants from the description: 1 when
// built, 0 for a missing description, a negative count, a missing callback
// for a non-zero count, a callback answering 0 or a point number
// -2147483648 (the tables are then empty).
int32_t Build_Syst_Tables(const SystDescription *d);
