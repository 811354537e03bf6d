// Result tree store of the result documents: a list of result nodes, each
// holding the results of one check item (load collective, extremization) for
// a set of points in the column layout of the viewer tables, with saving and
// restoring of the list, sub-lists taken out of it, and the long and short
// names of the tree's entries for a front end. The calculation run never
// enters this unit.
#pragma once

#include <cstddef>
#include <cstdint>

struct ValueBlock;
struct MinMaxBlock;
struct ViewerColumn;
struct Nachweisgruppe;

// One entry of a node's item list: its entry code (kind = code % 100), the
// item's number (for a load collective the packed collective key until it is
// resolved) and the item's object (null until resolved).
struct ResultItem {
    int32_t code;
    int32_t number;
    void *object;
};
struct ResultItemList {
    ResultItem *items;
    int32_t count;
};

// One result node. Its storage block holds, in order: b reals per point, the
// value tables (c column sets of n rows by d values), the point codes (c sets
// of n rows by a integers), the combined flags (c sets of a integers) and
// three arrays of c integers (set numbers 1..c, two words per set).
struct ResultNode {
    int32_t number;   // running node number
    void *owner;
    int32_t key;
    int32_t points;   // n
    int32_t ints;     // a: integers per point and set
    int32_t reals;    // b: reals per point
    int32_t columns;  // d: value columns per point and set
    int32_t sets;     // c: column sets
    int32_t stride;   // values from one value row to the next (d)
    double *real_values;
    double *values;
    int32_t *codes;
    int32_t *flags;
    int32_t *set_numbers;
    int32_t *words1;
    int32_t *words2;
    ResultItemList *items;  // the node's item list (not owned; null: none)
    ResultNode *prev;
    ResultNode *next;
};

// First and last node of a list (a sub-list, or a saved global list).
struct ResultNodeList {
    ResultNode *first;
    ResultNode *last;
};

// Entry kinds (code modulo 100).
enum : int32_t {
    EINTRAG_LASTFALL = 2,
    EINTRAG_ZUSAMMENFASSUNG = 5,
    EINTRAG_EXTREMIERUNG = 6,    // to 9
    EINTRAG_LASTKOLLEKTIV = 10,  // to 13
    EINTRAG_NACHWEIS = 14,       // to 17
    EINTRAG_GENERIERUNG = 20,    // to 23
    EINTRAG_EINWIRKUNG = 60
};

// Flags of the long entry names.
enum : int32_t {
    EINTRAG_NW_NUMMER = 0x1,
    EINTRAG_NW_NAME = 0x2,
    EINTRAG_NUMMER = 0x10,
    EINTRAG_NAME = 0x20
};

// ---- Node list --------------------------------------------------------------------
// Appends a node (negative sizes count as 0); null when the sizes overflow or
// memory is short, the list unchanged.
ResultNode *New_Result_Node(void *owner, int32_t key, int32_t points, int32_t ints, int32_t reals, int32_t columns,
                            int32_t sets);
ResultNode *Find_Result_Node(const void *owner, int32_t key);
void Free_Result_Node(ResultNode *node);
void Free_Result_Nodes();
int32_t Count_Result_Nodes();
int64_t Sum_Result_Points();
ResultNode *First_Result_Node();
ResultNode *Last_Result_Node();

// Visit function: a negative answer removes and frees the node, 0 stops the
// walk, a positive answer goes on.
typedef int32_t (*ResultNode_Fn)(ResultNode *node, void *user);
// Answers the last answer of the function (0 for an empty list); when the
// removed node was the last one the walk ends with the negated answer.
int32_t ForEach_Result_Node(ResultNode_Fn fn, void *user);
// ORs the point codes of every point into the combined flags of each set.
void Update_Node_Flags(ResultNode *node);

// ---- Filling -------------------------------------------------------------------------
// A node of one column set for `points` points: the point codes (ints per
// point) and the reals (reals per point) copied (zeros for a null array),
// each point's value table filled through the column descriptors as the
// viewer rows read them, every value cleaned (Clean_Viewer_Value); the three
// words go into the first entries of the three integer arrays; the combined
// flags are updated. A column that reads beyond the values of a block and a
// point beyond a block's rows give 0. Null when the node cannot be created.
//
// Collective form: plain rows of load-case and check values. Kind 0 reads the
// load-case row, kind 1 the check row at the index; the row is the minimum and
// the maximum of itself, so kinds 2/3 read the load-case value, 4/5 the check
// value at the index, and kinds 9 to 12 value j of that same row.
ResultNode *Fill_Lastkollektiv_Node(void *owner, int32_t key, int32_t points, const int32_t *codes, int32_t ints,
                                    const double *reals, int32_t reals_per_point, const ValueBlock *lf,
                                    const ValueBlock *nw, const ViewerColumn *cols, int32_t count, int32_t word0,
                                    int32_t word1, int32_t word2);
// Extremization form: minimum/maximum blocks of load-case and check values,
// read with kinds 2 to 5 and 9 to 12 as the four-array viewer rows.
ResultNode *Fill_Extremierung_Node(void *owner, int32_t key, int32_t points, const int32_t *codes, int32_t ints,
                                   const double *reals, int32_t reals_per_point, const MinMaxBlock *lf,
                                   const MinMaxBlock *nw, const ViewerColumn *cols, int32_t count, int32_t word0,
                                   int32_t word1, int32_t word2);

// ---- Item lists --------------------------------------------------------------------
// Fills the missing objects of the item list by kind: 5 the check list itself;
// 7, 15 and 21 the first extremization, check or load-collective generation
// of the item's number in the checks; 11 the load collective of the packed
// key (a collective of a generation for a group number, else one of the
// check's own), whose unpacked number then replaces the key. Items of other
// kinds and items not found stay as they are. Answers the number of items
// left without an object.
int32_t Resolve_Node_Items(Nachweisgruppe *checks, ResultItemList *list);
// The same for the item list of every node of the global list; answers the
// number of items left without an object.
int32_t Resolve_All_Nodes(Nachweisgruppe *checks);

// ---- Views -------------------------------------------------------------------------
// The set's value table (n rows, d columns, stride d) or one point's row of it;
// the min/max form has halves d/2 wide (minimum at 0, maximum at d/2). 1, or 0
// with the view cleared for a set or point outside the node.
int32_t Get_Node_Set_Values(const ResultNode *node, int32_t set, ValueBlock *out);
int32_t Get_Node_Set_MinMax(const ResultNode *node, int32_t set, MinMaxBlock *out);
int32_t Get_Node_Cell_Values(const ResultNode *node, int32_t set, int32_t point, ValueBlock *out);
int32_t Get_Node_Cell_MinMax(const ResultNode *node, int32_t set, int32_t point, MinMaxBlock *out);

// ---- Saving ------------------------------------------------------------------------
// Takes the global list into the record and leaves the global list empty.
void Save_Result_List(ResultNodeList *record);
// Frees the current list and installs the saved one (an empty list for a null
// record); the record is cleared.
void Restore_Result_List(ResultNodeList *record);

// ---- Sub-lists (a null list stands for the global list) ---------------------------
void Unlink_Sub_Node(ResultNodeList *list, ResultNode *node);
void Free_Sub_List(ResultNodeList *list);
// Moves the source's nodes behind `after` of the destination (to its front for
// a null `after`); the source ends empty.
void Splice_Sub_List(ResultNodeList *dst, ResultNodeList *src, ResultNode *after);
int32_t ForEach_Sub_Node(ResultNodeList *list, ResultNode_Fn fn, void *user);
// Nodes with a positive answer move into the returned list, nodes with a
// negative answer are freed; a 0 answer stops and leaves that node and the rest.
ResultNodeList Extract_Result_Nodes(ResultNodeList *list, ResultNode_Fn fn, void *user);

// ---- Entry kinds and names -------------------------------------------------------------
int32_t Get_Eintrag_Klasse(int32_t code);
int32_t Pack_Lastkollektiv_Key(int32_t group, int32_t collective);
void Unpack_Lastkollektiv_Key(int32_t key, int32_t *group, int32_t *collective);
// Long name (flags above); 1 when a text was produced, else 0 and "".
int32_t Format_Eintrag_Name(char *buffer, size_t length, int32_t flags, int32_t code, const void *object);
// Short name; 1 when a text was produced, else 0 and "".
int32_t Format_Eintrag_Kurzname(char *buffer, size_t length, int32_t code, const void *object);

// Frees the list and restarts the node numbers (tests).
void Reset_Result_Tree();
