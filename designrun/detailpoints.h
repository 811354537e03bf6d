// Detail points of the design run: the sections "2DETAILPOINTS" (member
// points) and "4DETAILPOINTS" (nodes) of the input file give up to 18
// switches per point that decide how much detailed output the point gets;
// points without a line use the default records. Which points are detail
// points comes from the marks of the system extract (pointtables.h). Also
// the lookups by batch point, the nearest marked station of a member, the
// node lookup by number, the provenance flags and the detail-mask record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// 26 words: 0 the point's index in the full station or node table (-1 in the
// defaults), 1..18 the switches, 19 kind, 20 point number, 21 mode, 22 a
// further integer, 23 a real stored bit for bit, 24 reserved; word 25 (the
// owned text, freed when the lists are cleared) is `text`.
struct DetailpointRecord {
    int32_t w[25];
    char *text;
};

// The defaults the driver passes.
const DetailpointRecord &Member_Detail_Default();
const DetailpointRecord &Node_Detail_Default();

struct DetailpointLists {
    std::vector<DetailpointRecord> members;
    std::vector<DetailpointRecord> nodes;
    DetailpointRecord member_default;
    DetailpointRecord node_default;
    int32_t member_provenance = 0;   // switched on by export stations or switch 9
    int32_t node_provenance = 0;     // by export nodes or switch 9 or 18
};
const DetailpointLists &Detailpoint_Lists();
// Frees the lists and texts, restores the built-in defaults and clears the
// flags and the detail-mask cache (tests and a new run).
void Reset_Detailpoints();

// Reads the node section (node key, node reals per line) and the member
// section (member key, member reals), each when present; 1 on success or when
// a section is absent, 0 on a read error (the records read so far stay; the
// error is written as a warning naming the section, the line number and the
// line).
int32_t Read_Detailpoints(FILE *stream, const char *member_key, int32_t member_reals,
                          const DetailpointRecord *member_default, const char *node_key, int32_t node_reals,
                          const DetailpointRecord *node_default);
// The newer form "CONTROLPOINTS" (key null) with both kinds in one section.
int32_t Read_Controlpoints(FILE *stream, const char *key, int32_t member_kind,
                           const DetailpointRecord *member_default, int32_t node_kind,
                           const DetailpointRecord *node_default);

// The member record of batch station i (the default when it has none), the
// node record of batch node i.
const DetailpointRecord *Find_Controlpoint(int32_t i);
const DetailpointRecord *Find_Detailpoint(int32_t i);

// Station index of the station of the member nearest to the reals (member
// coordinates per design point) among the stations marked (0 or more) in
// column a or column b (full-table columns; null = none); -1 when none. Of
// equally near stations the first in table order.
int32_t Find_Nearest_Designpoint(int32_t member, const float *reals, const int32_t *column_a,
                                 const int32_t *column_b);
// Index in the full node table of the detail node with that node number, or -1;
// the same for export nodes and for nodes with either mark (the first in
// table order).
int32_t Find_Knoten_Detailpunkt(int32_t number);
int32_t Find_Knoten_Exportpunkt(int32_t number);
int32_t Find_Knoten_Detail_Oder_Exportpunkt(int32_t number);
// Station index of the station of the member nearest to the reals among the
// detail stations, the export stations, or the stations with either mark;
// -1 when there is none.
int32_t Find_Stab_Detailpunkt(int32_t member, const float *reals);
int32_t Find_Stab_Exportpunkt(int32_t member, const float *reals);
int32_t Find_Stab_Detail_Oder_Exportpunkt(int32_t member, const float *reals);

// Detail mask of a batch station (shared cache).
struct DetailMaskRecord {
    int32_t station;     // global station index the record belongs to (-1 none)
    int32_t mask;        // 0 without switch 11, else 1 + 2 (switch 12) + 4 (switch 13)
    int32_t switch18;    // 0x10000 when switches 11 and 18 are on
    int32_t switch14;    // value of switch 14
};
const DetailMaskRecord *Get_Detail_Mask_Record(int32_t i);
// Refreshes the same record; switch 14 when the mask is not 0, else 0.
int32_t Get_Detail_Mask_Switch14(int32_t i);

// Member table state of the combination tables, from a record's switches.
struct MemberTableState {
    int32_t point;           // -1 none
    int32_t groups;          // bit 0 displacements, 1 forces, 2 factorisation column
    int32_t row_mode;        // switch 10
    int32_t first_edge;      // 10
    int32_t right_edge;
    int32_t start_column;
    int32_t width;
};
void Build_Stab_Tabellen_Zustand(const DetailpointRecord *record, int32_t point, MemberTableState *state);
// 2 stays 2, anything else gives 1.
int32_t Map_Zeilenmodus(int32_t value);
