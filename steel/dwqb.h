// The thin-walled section model: a steel cross-section as a plane graph of
// wall lines. Nodes carry coordinates y, z; a line joins two nodes as a
// straight wall or a circular arc whose thickness varies linearly from its
// start to its end, with optional end-cut rotations and corner radii. One
// model exists per process (module state); every function of the thin-walled
// analysis works on it. This file holds its records, the section record it
// shares with the profile builder, the building and query functions and the
// profile section request with its comparison and copy.
//
// Calling order: Init_DWQB_Section_Record or Reset_DWQB_Model, all nodes,
// then the lines (a line finds only nodes added before it), then the
// calculation and the queries. Records are never freed: a reset moves them
// to free lists from which the next nodes and lines are taken first.
// Lengths are in the caller's unit, angles in radians.
#pragma once

#include <cstdint>
#include <vector>

struct DwqbLine;
struct DwqbLineResult;   // the line's block in the part tree of the calculation

// Geometry block of a line, straight or arc (filled by the line geometry).
struct DwqbLineGeometry {
    double y1, z1;          // start point
    double y2, z2;          // end point
    double rise;            // sagitta of the arc, positive when it bulges to the left
    double half_t_mean;     // (t_start + t_end) / 4
    double half_t_slope;    // (t_end - t_start) / 4
    double length;          // chord or arc length
    double half_chord;      // half the chord (straight only)
    double yc, zc;          // chord midpoint (straight) or centre of the circle (arc)
    double radius;          // signed radius of the arc, 0 when straight
    double chord_angle;     // atan2(dz, dy) of the chord
    double half_angle;      // half central angle, signed like the rise
    double cos_a, sin_a;    // direction of the chord
    double tol;             // straightness tolerance relative to the chord
    int32_t n_seg;          // polygon segments of an arc, 0 when straight
};

// Flags of an outline piece; the low 4 bits hold the piece index once all
// outlines are built.
constexpr uint32_t DWQB_PIECE_PRESENT = 0x10000000u;
constexpr uint32_t DWQB_PIECE_CURVED = 0x20000000u;
constexpr uint32_t DWQB_PIECE_JOINED = 0x40000000u;
constexpr uint32_t DWQB_PIECE_EMPTY = 0x80000000u;

// One of the ten pieces of the closed outline of a line: spokes, corners and
// faces in the order start spoke, corner, right face, corner, end spoke, then
// the same back along the left face.
struct DwqbOutlinePiece {
    uint32_t flags;
    int32_t n_seg;               // segments of a curved piece
    double y1, z1, y2, z2;       // start and end point
    double rise;                 // rise of a rounded corner
    double x1, x2;               // local parameters of start and end on the line
    double d1, d2;               // offsets of start and end in half thicknesses
    DwqbLine* line;              // line whose offset curve a face follows, else null
};
constexpr int DWQB_OUTLINE_PIECES = 10;

// Number of sample points of the result rows along a line (xi = 0, 0.1 ... 1).
constexpr int DWQB_ROW = 11;

struct DwqbNode {
    int32_t number;       // user node number
    int32_t degree;       // line ends at the node
    int32_t mark;         // scratch of the calculation walks
    double y, z;
    double y_c, z_c;      // relative to the centroid
    double flow_z;        // first moment arriving in the first-moment walk
    double flow_y;        // the same with y_c; the warping step keeps omega here
    double flow_w;        // warping moment arriving in the warping walk
    DwqbNode* prev;
    DwqbNode* next;       // also links the free list
    uint32_t flags;       // 0x1000 static moment known, 0x2000 value known
    double value;         // value propagated by the warping of parts
    double scratch[3];
};

// Kinds of a line.
constexpr int32_t DWQB_WALL = 0;         // wall line
constexpr int32_t DWQB_NO_OUTLINE = 1;   // line without an outline of its own

struct DwqbLine {
    int32_t number;
    DwqbNode* start_node;   // null when the number was not found
    DwqbNode* end_node;
    int32_t kind;
    double t_start, t_end;
    double rot_start, rot_end;   // end-cut rotations, 0 = square cut
    double r_start_left, r_start_right, r_end_left, r_end_right;   // corner radii, 0 = sharp
    int32_t mark;
    int32_t chain_start_free, chain_end_free;
    int32_t chain_first, chain_last;
    int32_t chain_support;
    double t_mean;               // (t_start + t_end) / 2
    double chain_t, chain_c;     // plate chain thickness and length
    double length;
    double area;
    double omega_start, omega_end;
    double cell_psi;
    double stat_z[DWQB_ROW], stat_y[DWQB_ROW], stat_w[DWQB_ROW];
    double q_vz[DWQB_ROW], q_vy[DWQB_ROW], q_w[DWQB_ROW];
    DwqbLine* prev;
    DwqbLine* next;              // also links the free list
    uint32_t flags_left, flags_right;
    DwqbLine* wing_start_next;   // winged-edge links at the start node
    DwqbLine* wing_start_prev;
    DwqbLine* wing_end_prev;     // and at the end node
    DwqbLine* wing_end_next;
    DwqbLine* cell_left;         // representative lines of the outlines of both sides
    DwqbLine* cell_right;
    DwqbLine* part_root;         // first line of the connected part
    DwqbLineGeometry geometry;
    DwqbOutlinePiece outline[DWQB_OUTLINE_PIECES];
    DwqbLineResult* result;
    double chain_cut_start, chain_cut_end;
    // Stress ratios at the line's ends from the plastic and partial-force
    // analyses, read by the tension cuts of the plate chains: source A and B,
    // each enabled by DWQB_RATIO_SET in its state word.
    uint32_t ratio_state[2];
    double ratio_a[2], ratio_b[2];   // first and second ratio of each source
    // The plate of a folded chain the line lies in (the chain's lines
    // between its folds of DWQB_PLATE_FOLD and more), classified beside its
    // chain by its own stresses: support code, list positions of its first
    // and last line, free flags, length and thickness as for the chain;
    // the code is negative on its further lines and -2 where the chain has
    // no such fold.
    int32_t plate_support, plate_first, plate_last, plate_start_free, plate_end_free;
    double plate_c, plate_t;
    // The run of plate chains the line lies in (chains joined end to end at
    // nodes of two lines by folds of DWQB_CHAIN_FOLD up to DWQB_RUN_FOLD or
    // by the fold of a lip that holds its flange less than wholly; or the
    // plates of a chain free at both ends folded below DWQB_CHAIN_FOLD),
    // classified by its pieces (Get_DWQB_Run_Pieces), whose folds support
    // them by their share: support code, list positions, free flags,
    // tension cuts, length and thickness of the whole run as for the chain;
    // the code is negative on its further lines and -2 where the chain is
    // in no run; run_lead the list position of the run's first line in
    // list order (its row).
    int32_t run_support, run_first, run_last, run_start_free, run_end_free, run_lead;
    double run_c, run_t, run_cut_start, run_cut_end;
};
constexpr uint32_t DWQB_RATIO_SET = 0x10000000u;

// Section values of the model: the number of closed cells, then 49 values.
struct DwqbSectionValues {
    int32_t n_cells;
    double A;
    double y_s, z_s;                 // centroid
    double int_y, int_z;             // first moments about the origin
    double I_y0, I_z0, I_yz0;        // second moments about the origin
    double I_T;                      // St. Venant torsion constant
    double I_y, I_z, I_yz;           // about the centroid
    double I_p;                      // I_1 + I_2
    double alpha, I_1, I_2;          // principal angle and moments
    double W1_plus, W1_minus, W2_plus, W2_minus;   // moduli about the principal axes
    double r1, r2;                   // Wagner integrals / I_1, I_2
    double y_M, z_M;                 // shear centre
    double i_p2;                     // polar radius of gyration squared
    double wagner;                   // Wagner ratio
    double int_omega_z, int_omega_y; // warping products about the pole
    double omega_centroid;           // centroid warping product
    double I_w;                      // warping constant
    double y_pl, z_pl;               // equal-area axes
    double kappa_y, kappa_z;         // shear deformation factors A / A_s
    double W_pl_y, W_pl_z;           // plastic moduli about the equal-area axes
    double omega_min, omega_max, psi_min, psi_max;
    double q_min, q_max;             // extremes of the unit shear flows
    double tau_min, tau_max;         // and of the unit shear stresses
    double y_min, y_max, z_min, z_max;   // box including the wall thickness
    double t_max;                    // largest mean wall thickness
};

// The values a caller may prescribe, kept at the start of every calculation.
struct DwqbGivenValues {
    double A, y_s, z_s;
    double alpha, I_1, I_2;
    double W1_plus, W1_minus, W2_plus, W2_minus;
    double I_T, I_w;
    double wagner, int_omega_z, int_omega_y, omega_centroid;
    double y_M, z_M;
    double W_pl_y, W_pl_z;
};

// Flags of the section record.
constexpr uint32_t Flag_Wall_Corners = 0x1;   // extreme fibres include the wall corners
constexpr uint32_t Flag_Centroid_Given = 0x2;
constexpr uint32_t Flag_IT_Given = 0x4;
constexpr uint32_t Flag_Iw_Given = 0x8;
constexpr uint32_t Flag_Plastic_Moduli_Given = 0x10;
constexpr uint32_t Flag_Shear_Centre_Given = 0x20;
constexpr uint32_t Flag_Outline_Analysis = 0x1000;

// Capacity of the saved arrays of the section record.
constexpr int DWQB_SAVED = 100;

// Section record shared with the profile builder, with a compact copy of a
// model of at most 100 nodes and 100 lines.
struct DwqbSectionRecord {
    char name[28];
    int32_t profile[3];          // set by the profile builder; -1 after a reset
    uint32_t flags;
    int32_t n_saved_lines;
    int32_t n_saved_nodes;
    int32_t saved_node_number[DWQB_SAVED];
    int32_t saved_line_number[DWQB_SAVED];
    int32_t saved_line_start[DWQB_SAVED];   // index into the node arrays, -1 for none
    int32_t saved_line_end[DWQB_SAVED];
    float saved_node_y[DWQB_SAVED];
    float saved_node_z[DWQB_SAVED];
    float saved_line_t[DWQB_SAVED];         // mean thickness
    DwqbSectionValues values;
};

// Status of the model: 0 ready, 6 a line named a node that is not there,
// 1 to 5 set by the calculation. The calculation runs only on status 0.
constexpr int32_t DWQB_STATUS_MISSING_NODE = 6;

// The two offset curves whose intersection the outline steps solve for, and
// the squared distance at which the solve stops.
struct DwqbIntersection {
    const DwqbLineGeometry* a;
    const DwqbLineGeometry* b;
    double d_a, d_b;
    double tol2;
    int stopped;          // the function stopped the solve within tol2 ...
    double x_stop[2];     // ... at these parameters
};

// ---- Topology: cells, parts and the part tree --------------------------------

// Side flags of a line (flags_left for side A, flags_right for side B).
constexpr uint32_t DWQB_SIDE_A = 0x1;          // the outline runs along side A
constexpr uint32_t DWQB_SIDE_B = 0x2;          // ... along side B
constexpr uint32_t DWQB_TURN_NEXT = 0x4;       // turning rule of the outline walk
constexpr uint32_t DWQB_TURN_PREV = 0x8;
constexpr uint32_t DWQB_STARTED_B = 0x10;      // the outline was started on side B
constexpr uint32_t DWQB_STARTED_A = 0x20;      // ... on side A of its representative
constexpr uint32_t DWQB_IN_CELL = 0x10000;     // the side lies in a closed cell
constexpr uint32_t DWQB_OPEN_OUTLINE = 0x20000;   // ... on an open or outer outline

// Number of values of the values block of every node of the part tree.
constexpr int DWQB_PART_VALUES = 50;

struct DwqbLineItem;

// A node of the part tree: a group (kind 3) with its children and line items,
// or the result block of one line (kind 1, kind 2 for a line without an
// outline of its own), see DwqbLineResult.
struct DwqbPart {
    int32_t kind;
    int32_t n_children;     // 1 for a line result block
    int32_t n_lines;        // line items of a group
    int32_t count;          // set by the tree pass
    DwqbPart** children;    // group: its child references
    DwqbLineItem* lines;    // group: view on its line items
    DwqbLine* line;         // line result block: its line
    DwqbLineItem* item;     // line result block: the item of its line
    double values[DWQB_PART_VALUES];
};
constexpr int32_t DWQB_PART_GROUP = 3;
constexpr int32_t DWQB_PART_LINE = 1;
constexpr int32_t DWQB_PART_LINE_NO_OUTLINE = 2;

// Slots of the values block.
constexpr int DWQB_SLOT_OUTLINE = 0;     // 10 moments of the outline polygons
constexpr int DWQB_SLOT_BOX = 10;        // y min, y max, z min, z max of the outline
constexpr int DWQB_SLOT_T = 14;          // t min, t max
constexpr int DWQB_SLOT_OMEGA = 16;      // omega min, max
constexpr int DWQB_SLOT_WALL = 18;       // 10 wall values along the centre lines
constexpr int DWQB_SLOT_WARPING = 28;    // 7 warping sums
constexpr int DWQB_SLOT_IT_OPEN = 45;    // torsion constant of the open walls
constexpr int DWQB_SLOT_IT_CELLS = 46;   // ... of the closed cells
constexpr int DWQB_SLOT_IT_CORNER = 47;  // ... of the lines with their corners
constexpr int DWQB_SLOT_PERIMETER_OUTER = 48;
constexpr int DWQB_SLOT_PERIMETER_INNER = 49;

// The result block of a line: the part head and values, then its own results.
struct DwqbLineResult : DwqbPart {
    double sector_area;             // 2 area(origin, start, end) of the centre line
    double flexibility;             // integral of ds / t
    double torsion_term;            // twice the swept area
    double shear_int_y, shear_int_z;   // shear-flow integrals for unit Vy, Vz
    double omega_start, omega_end;  // warping ordinates
    double q_y_start, q_y_end;      // unit shear flows for Vy
    double q_z_start, q_z_end;      // ... and for Vz
    double cell_flow_start, cell_flow_end;   // constant cell flow of St. Venant torsion (per unit torque
                                             // once the tree pass has scaled it)
    double psi;                     // the same per unit twist, as the warping ordinate uses it
    double omega_pole_y, omega_pole_z;       // pole of the line-local ordinates
    double q_y_dev[4], q_z_dev[4];  // deviations of the unit shear flows at -0.6, -0.2, 0.2, 0.6
    double stat_omega[6];    // warping static moment: start, deviations at -0.6, -0.2, 0.2, 0.6, end;
                             // the warping shear flow once scaled, the cell torsion flows added
                             // at start and end
};

// One entry of the cell buffer: a cell is its representative line with the
// side flags of that side.
struct DwqbCell {
    DwqbLine* line;
    uint32_t flags;
};

// The cell buffer of a part: n entries, then an n x n matrix (row-major) and
// three right-hand-side columns of n; the views follow n.
struct DwqbCellBuffer {
    void* block;
    int32_t capacity;       // entries the block is sized for
    int32_t n;
    DwqbCell* cells;
    double* matrix;
    double* rhs;
    int32_t n_clear;        // n * n + 3 n doubles to clear before assembling
};

// One oriented segment of a cell of the cycle basis.
struct DwqbCellSegment {
    DwqbNode* from;
    DwqbNode* to;
    DwqbLine* line;
    DwqbCellSegment* prev;
    DwqbCellSegment* next;
};

// A node of the spanning tree (records in discovery order). Links and
// children are record indexes; link 0 is the parent (the root has none
// until a cycle closes at it). The lists grow as needed.
struct DwqbSpanRecord {
    DwqbNode* node;
    int32_t parent;          // record index, -1 for the root
    int32_t n_links, n_children;
    int32_t cap_links, cap_children;
    int32_t* links;
    DwqbLine** link_lines;   // the line to each link
    int32_t* children;
    int32_t cut;             // cut count, set by the calculation
};

// The cycle basis: one segment list per cell, the span records and the
// iterator state of Next_DWQB_Cell_Line (set by the caller).
struct DwqbCellLists {
    DwqbCellSegment** heads;
    int32_t cap_heads;
    int32_t last_cell;            // index of the last cell made, -1 for none
    DwqbCellSegment* free_segments;
    DwqbSpanRecord* span;
    int32_t cap_span;
    int32_t n_span;
    DwqbCellSegment* cursor;
    int32_t select;               // cell index of the iterator, < 0 for none
};

// An entry of the line-item table: a line in the order of its shear group.
struct DwqbLineItem {
    uint32_t flags;
    DwqbLine* line;
};
constexpr uint32_t DWQB_ITEM_FORWARD = 0x1;      // walked from its start to its end node
constexpr uint32_t DWQB_ITEM_BACKWARD = 0x2;     // walked from its end to its start node
constexpr uint32_t DWQB_ITEM_FREE_START = 0x20000;   // the chain starts at a free end
constexpr uint32_t DWQB_ITEM_CUT_START = 0x30000;    // the chain starts at a cut of a loop
constexpr uint32_t DWQB_ITEM_LAST = 0x40000;         // last item of its chain

// The part tree of the outline analysis in one block (root, all-lines part,
// the parts, the line result blocks, the child references) and the line-item
// table; both only grow and are laid out afresh by every analysis.
struct DwqbResultBuffer {
    void* block;
    int32_t capacity;            // bytes
    DwqbPart* root;              // null when the tree could not be laid out
    DwqbPart* all_lines;
    DwqbLineItem* items;
    int32_t item_capacity;       // entries
};

// A principal moment of the section vanishes (below 0.0001): the values are
// written, but the section cannot carry bending about that axis.
constexpr int32_t DWQB_STATUS_NO_BENDING = 5;

// A node record or a line record could not be allocated: the model is
// incomplete and is not calculated.
constexpr int32_t DWQB_STATUS_NO_MEMORY = 7;

// What the calculation hands to the section values and the warping of the
// centre-line model: the area and centroid of the centre lines (set before
// Calc_DWQB_Section_Values), the centroidal moments it writes, the torsion
// flow of every cell for a unit twist (cell index order, set before
// Calc_DWQB_Warping; cells beyond n_cell_flows count 0) and the last
// computed warping constant.
struct DwqbCentreLine {
    double A, y_s, z_s;
    double I_y, I_z, I_yz;
    const double* cell_flows;
    int32_t n_cell_flows;
    double I_w_last;
    // 1 when every line lies on one straight line (a flat plate: the centre
    // lines have no second moment across it), with the unit normal of that
    // line (normal_y, normal_z); set with the second moments.
    int32_t flat;
    double normal_y, normal_z;
};

struct DwqbPartSectionValues;
struct DwqbShearCentre;

struct DwqbModel {
    DwqbNode* first_node;
    DwqbNode* last_node;
    DwqbNode* free_nodes;
    DwqbLine* first_line;
    DwqbLine* last_line;
    DwqbLine* free_lines;
    int32_t status;
    int32_t cache_number;        // number and line of the last line lookup
    DwqbLine* cache_line;
    DwqbSectionRecord section;
    DwqbGivenValues given;
    int32_t calc_flags;
    int32_t outline_mode;
    DwqbIntersection intersection;
    const DwqbNode* angle_node;   // node of the angle comparison
    DwqbCellBuffer cell_buffer;
    DwqbCellLists cell_lists;
    DwqbResultBuffer result;
    DwqbCentreLine centre;
    const DwqbPartSectionValues* part_values;   // current part values of the unit stresses
    const DwqbShearCentre* shear_centre;       // current shear centre of the point values
};

// The one model of the process.
DwqbModel& Get_DWQB_Model();

// Empties the model: lines and nodes go to the free lists, status 0, the
// lookup cache empties. The section record stays.
void Reset_DWQB_Model();
// Reset_DWQB_Model, then the section record: name " ", values 0, the profile
// integers -1, flags 0, no saved arrays.
void Init_DWQB_Section_Record();
// Appends a node (a released record first); null when no record can be had:
// the model then gets status 7 and is not calculated.
DwqbNode* Add_DWQB_Node(int32_t number, double y, double z);
// Appends a line between the nodes of these numbers; values: t_start, t_end,
// rise of the arc, rot_start, rot_end, r_start_left, r_start_right,
// r_end_left, r_end_right (all 0 for null). Each node with the start or end
// number gains a line end (a line from a node to itself two); a number not
// in the model leaves that end null and sets status 6. The geometry block is
// computed when both nodes are there. Null when no record can be had: the
// model then gets status 7 (unless it has an earlier status) and is not
// calculated.
DwqbLine* Add_DWQB_Line(int32_t number, int32_t kind, int32_t start, int32_t end, const double* values);
// A straight wall line of constant thickness.
DwqbLine* Add_DWQB_Line_Const(int32_t number, int32_t start, int32_t end, double t);

// The first line of the number, answered from the last lookup when it asked
// for the same number; null when there is none.
DwqbLine* Find_DWQB_Line(int32_t number);
// Its first outline piece (the ten follow in order), or null.
DwqbOutlinePiece* Get_DWQB_Line_Outline(int32_t number);
// omega_start and omega_end of the first line of the number (a null out
// pointer is skipped); 1 when found, else 0 with the outputs untouched.
int Get_DWQB_Line_Omega(int32_t number, double* omega_start, double* omega_end);
// The kind of the line, 0 for null.
int32_t Get_DWQB_Line_Kind(const DwqbLine* line);

// Copies the model into the saved arrays of the section record (coordinates
// and mean thicknesses as float32; each node's mark takes its index). 0 when
// it fitted; 1 when there were more than 100 nodes (the first 100 nodes are
// kept, no lines) or more than 100 lines (the first 100 are kept).
int Save_DWQB_Model_Arrays();

// ---- Profile section request ------------------------------------------------
// What the profile builder was asked for last: compared with each new request
// and copied when it differs. The data block is owned by the request.
struct ProfileSectionRequest {
    int32_t kind;            // 0 named profile, -1 closed form, 1-14 parametric, 99 imported
    int32_t named;
    int32_t placed;          // 1 when a placement is given
    float values[36];
    double placement[3];     // y0, z0, angle
    char name[36];
    char axis;               // ' ' or '-' (turned by 90 degrees)
    int32_t data_length;
    int32_t data_capacity;
    unsigned char* data;
};

// 0 when equal: the fields up to the data length compared one by one (never
// the padding), then, for a positive length, the data blocks over that length
// (a missing block sorts first). Otherwise the sign tells which sorts first;
// a null request sorts before any other, two nulls are equal.
int Compare_Profile_Request(const ProfileSectionRequest* a, const ProfileSectionRequest* b);
// Copies the fields up to the data length and the data block; the target
// keeps its capacity and block, which grows when it is too small. 1 on
// success; 0 for a null request, a failed growth or a positive length without
// a source block (the target's length is 0 then).
int Copy_Profile_Request(ProfileSectionRequest* target, const ProfileSectionRequest* source);
// Frees the data block and leaves the request without one.
void Free_Profile_Request(ProfileSectionRequest* request);

// ---- Line geometry and outlines -----------------------------------------------
// A point of a line is addressed by its parameter x in [-1, 1] (start to end,
// linear in the chord or in the angle of the arc) and its offset d in half
// thicknesses (+1 left face, -1 right face; left is the chord direction turned
// by +90 degrees).

// Fills the geometry of a line from its end points, the rise of the arc (0 or
// at most tol times the chord: straight), the end thicknesses and the
// straightness tolerance (0.001). A null out does nothing.
void Calc_Line_Geometry(double y1, double z1, double y2, double z2, double rise, double t_start, double t_end,
                        double tol, DwqbLineGeometry* g);
// Point at (x, d); (0, 0) for a null geometry; null outputs are skipped. The
// radius term also shifts a straight geometry along its left normal.
void Calc_Geometry_Point(double x, double d, const DwqbLineGeometry* g, double* y, double* z);
// Derivative of that point by x.
void Calc_Geometry_Tangent(double x, double d, const DwqbLineGeometry* g, double* dy, double* dz);
// Parameter and offset of a point (the inverse of Calc_Geometry_Point).
void Calc_Geometry_Local(double y, double z, const DwqbLineGeometry* g, double* x, double* d);
// Calls f for every polygon segment of the centre line (n segments, the
// geometry's own count when n < 0, at least 1); the walk ends with 0 as soon
// as f answers 0, else the last answer. 0 for a null geometry or function.
using DwqbSegmentFunction = int (*)(double y_a, double z_a, double y_b, double z_b, double x_a, double x_b,
                                    void* user);
int Walk_Geometry_Segments(const DwqbLineGeometry* g, int n, DwqbSegmentFunction f, void* user);
// Point of an outline piece at c in [-1, 1]; (0, 0) for a null piece.
void Calc_Line_Point(double c, const DwqbOutlinePiece* piece, double* y, double* z);

// Residuals (iflag 1) and Jacobian (iflag 2) of the intersection of the two
// offset curves of the context (the problem pointer, else the model's). At
// iflag 1 it answers -1 once the squared distance is within the tolerance.
int Line_Intersection_Fcn(void* problem, int n, const double* x, double* f, double* J, int ldJ, int iflag);
// Intersection of the two curves of the model's intersection context from
// the start values; 1 when found. Both parameters are written back.
int Solve_Outline_Intersection(double* x_a, double* x_b, double start_a, double start_b);
// Where the face of the line at the offset meets the straight cut through the
// node perpendicular to the direction angle: 1 with x set to its parameter,
// else 0 (message, x unchanged).
int _Calc_Line_Node_Rot_Outline(const DwqbNode* node, double* x, const DwqbLine* line, double angle, double offset);
// Removes a spoke that folds back at the corner where b starts (a's end),
// seen from the reference point.
void Clip_DWQB_Outline_Corner(DwqbOutlinePiece* a, DwqbOutlinePiece* b, double y_ref, double z_ref);

// Chain codes of a line at a node: chain A runs along the right face from
// the start to the end node, chain B back along the left face.
constexpr int DWQB_CHAIN_A = 5;
constexpr int DWQB_CHAIN_B = 10;

// The four pieces at the node where line X (arriving along its chain) passes
// to line Y (leaving along its chain); either line may be null.
void _Line_Outline(const DwqbNode* node, DwqbLine* X, int chain_x, DwqbOutlinePiece* x_corner,
                   DwqbOutlinePiece* x_spoke, DwqbLine* Y, int chain_y, DwqbOutlinePiece* y_spoke,
                   DwqbOutlinePiece* y_corner);
// Builds the outlines of all lines along their winged-edge links.
void _Set_Line_Outlines();

// ---- Winged-edge topology, cells and parts ----------------------------------------

// Wings (lines in angular order around each node), connected parts
// (part_root), the outline walks with their cell flags and the Euler check.
// Answers n_nodes + n_cells - n_lines (= the number of parts when the check
// holds); -1 with status 7 when its work arrays cannot be had.
int _Winged_Edge_Structure();
// Walks one outline starting on side A (flags 0x29) or side B (0x16) of the
// line; the line when it marked the start side, else null.
DwqbLine* _Winged_Edge_Outline(DwqbLine* line, uint32_t flags);
// Next line and flags of an outline walk at the node it arrives at; null
// (after the message) on an inconsistent link.
DwqbLine* _Next_Winged_Outline_Line(DwqbLine* line, uint32_t* flags);
// Order of two lines by their direction leaving the model's angle node.
int Compare_Line_Angle_At_Node(const DwqbLine* a, const DwqbLine* b);
// The cycle basis from a spanning tree of the nodes: one consistently
// oriented segment list per cell. The cell count goes to the section values:
// the number of cells, -1 when the model is not connected, -2 when memory
// fails (the segments made are released).
void Find_DWQB_Cells();
// Puts the cell segment lists back on the free list: no cell, no span record.
void Release_DWQB_Cells();
// Iterator over the segment list under the cursor (see DwqbCellLists).
DwqbLine* Next_DWQB_Cell_Line(double* sign);
// Node where the next branch of the shear-flow walk starts; line gets the
// line to start with when it is a cut of a cell, else null.
DwqbNode* Next_DWQB_Flow_Start(DwqbLine** line);
// Appends a cell to the cell buffer; 1, or 0 when memory fails (the buffer
// stays as it was). The user pointer lets it serve as a visitor callback.
int REALLOC_DWQB_CELLS_BUFFER(DwqbLine* cell_line, uint32_t side_flags, void* user = nullptr);

// Callbacks on the cells of a part; a callback answers 0 to stop, a null
// slot is skipped.
struct DwqbCellVisitor {
    int (*before)(DwqbLine* cell_line, uint32_t side_flags, void* user);
    int (*line_side)(DwqbLine* line, DwqbLine* cell_line, uint32_t side_flags, void* user2);
    int (*after)(DwqbLine* cell_line, uint32_t side_flags, void* user);
    void* user;
    void* user2;
};
// Visits one cell: before, every side of a child line that lies in it, after.
int Visit_DWQB_Cell(DwqbPart** children, int n_children, DwqbLine* cell_line, uint32_t side_flags,
                    const DwqbCellVisitor* visitor);
// Visits every cell of a group part once; 0 when a callback stopped it.
int Visit_DWQB_Part_Cells(const DwqbPart* part, const DwqbCellVisitor* visitor);

// ---- Result buffer and part tree --------------------------------------------------

// Section values of a part (38 values).
struct DwqbPartSectionValues {
    double A;
    double y_s, z_s;
    double int_y, int_z;
    double int_zz, int_yy, int_yz;     // about the origin
    double I_y, I_z, I_yz;             // about the centroid
    double alpha, I_1, I_2;
    double wagner_eta, wagner_zeta;
    double dy_min, dy_max, dz_min, dz_max;   // extents from the centroid
    double t_min, t_max;
    double W_y_min, W_y_max, W_z_min, W_z_max;
    double W_My_min, W_My_max, W_Mz_min, W_Mz_max;   // with the product of inertia
    double eta_min, eta_max, zeta_min, zeta_max;
    double W_1_min, W_1_max, W_2_min, W_2_max;
};
static_assert(sizeof(DwqbPartSectionValues) == 38 * sizeof(double));

// Shear centre of a part.
struct DwqbShearCentre {
    double y_M, z_M;
    double omega_min, omega_max;
    double I_w, I_w_S;
    double O, K;                  // the two centroid products
    double wagner;
    double* values;               // values block of the root
    double omega_min_all, omega_max_all;   // over the lines of the current part
    int32_t omega_set;            // the current part's extremes are set
    // Sums of the warping shear-flow pass: moment of the warping shear flow
    // about the shear centre, its integrals along y and z and int q^2/t ds.
    double flow_moment, flow_y, flow_z, flow_qq;
    int32_t root_omega_set;       // the root's extremes (slots 16, 17) are set
};

// Lays out the part tree: the root with one part per connected component (in
// the order of their first lines), the all-lines part and a result block per
// line, and orders every part's lines into chains of line items. 0 when laid
// out (count problems are printed and the tree stands as far as it got);
// status 7 when the memory could not be had: the tree is then empty (root
// and all-lines part null, no line result) and the model gets status 7.
int _Init_Result_Buffer();

// Callbacks of the part walks; each answers 0 to stop, a null slot is skipped.
struct DwqbPartVisitor {
    int (*root_before)(DwqbPart* part, void* user);
    int (*part_before)(DwqbPart* part, void* user);
    int (*child)(DwqbLine* line, int32_t kind, void* user);
    int (*item)(DwqbLineItem* item, void* user);
    int (*part_after)(DwqbPart* part, void* user);
    int (*root_after)(DwqbPart* part, void* user);
    void* root_user;
    void* part_user;
    void* child_user;
    void* item_user;
};
// One group part: before, its children, its line items, after; 1 when walked.
int Visit_DWQB_Part(DwqbPart* part, const DwqbPartVisitor* visitor);
// The root and every part below it.
int Visit_DWQB_Parts(const DwqbPartVisitor* visitor);
// Bottom-up sums of the values block (see the slot constants).
void Sum_DWQB_Part_Values(DwqbPart* part);
// Adds slots 28-34 of the children (the caller clears the part's own first).
void Sum_DWQB_Part_Torsion_Values(DwqbPart* part);

// Child callbacks of the cell equations on the model's cell buffer.
int Add_DWQB_Cell_Torsion_Terms(DwqbLine* line, int32_t kind, void* user);
int Distribute_DWQB_Cell_Torsion_Flows(DwqbLine* line, int32_t kind, void* user);
int Add_DWQB_Cell_Shear_Terms(DwqbLine* line, int32_t kind, void* user);
int Distribute_DWQB_Cell_Shear_Flows(DwqbLine* line, int32_t kind, void* user);
// Gauss elimination in place without pivot search (row-major n x n); an
// unknown whose diagonal is 0 comes back 0 and the rest are solved as if it
// were absent. Mode 3 solves the three right-hand sides, any other the first.
void Solve_DWQB_Cell_Equations(double* matrix, double* rhs, int n);
void Solve_DWQB_Equations(double* matrix, double* rhs1, double* rhs2, double* rhs3, int n, int mode);

// Item callbacks.
int Scale_DWQB_Line_Shear_Flow(DwqbLineItem* item, void* factor);   // factor: double*
int Count_DWQB_Line_Items(DwqbLineItem* item, void* counter);       // counter: int32_t*
struct DwqbItemSearch {
    DwqbLine* line;
    int32_t count;   // running count; the code once found
    int32_t sign;
};
int Find_DWQB_Line_Item_Code(DwqbLineItem* item, void* search);    // search: DwqbItemSearch*
// Sort comparison of two int32 values: negative, 0 or positive.
int Compare_Int(const void* a, const void* b);

// ---- Section values -----------------------------------------------------------------

// Centre-line values of the piece of a line from its start to the parameter s
// in [-1, 1] (1 the whole line) with the linear thickness, without the terms
// of the thickness squared; arcs along their arc. Null outputs are skipped;
// a null line gives zeros.
void Calc_DWQB_Line_Part_Values(const DwqbLine* line, double s, double* A, double* int_y, double* int_z,
                                double* int_yy, double* int_zz, double* int_yz);
// 12 times the second moments int z^2, int y^2, int yz of the rectangle of
// width t centred on the segment (zeros for a segment of length 0).
void Calc_Strip_Moments(double* zz12, double* yy12, double* yz12, double y_s, double y_e, double z_s, double z_e,
                        double t);
// Integrals over the triangle (origin, P0, P1), signed positive when it runs
// counter-clockwise: z^k (k 0-3), y z^k (k 0-2), y^2 z^k (k 0, 1), y^3.
double Calc_Edge_Moment(int k, double y0, double z0, double y1, double z1);
double Calc_Edge_Moment_Z(int k, double y0, double z0, double y1, double z1);
double Calc_Edge_Moment_Y(int k, double y0, double z0, double y1, double z1);
double Calc_Edge_Moment_Y3(double y0, double z0, double y1, double z1);

// Moments of a closed outline polygon summed edge by edge: A, int y, int z,
// int y^2, int yz, int z^2, int y^3, int y^2 z, int y z^2, int z^3, then its box.
struct OutlineMoments {
    double m[10];
    double y_min, y_max, z_min, z_max;
};
// Adds the edge P0 -> P1; the first edge (*first 0) opens the box and sets *first.
void Add_Outline_Edge_Values(OutlineMoments* moments, int* first, double y0, double z0, double y1, double z1);

// Area and first moments of an outline walk of one line, with a check that
// every edge starts where the last one ended.
struct ShearConstantProbe {
    int32_t line;            // line number of the message
    int32_t started;
    double parameter;        // value printed in the message
    double last_y, last_z;
    double A, int_y, int_z;
};
int Apply_Init_Line_Shear_Constants(double y0, double z0, double y1, double z1, double s0, double s1,
                                    ShearConstantProbe* probe);

// Second moments, principal axes, extreme fibres, moduli and Wagner integrals
// of the centre-line model into the section record (module state in
// DwqbModel::centre); status 5 when a principal moment vanishes.
void Calc_DWQB_Section_Values();
// Sets the flat-plate mark of the centre-line values (every line straight
// and on one straight line, with the unit normal of that line) from the
// lines and their lengths.
void Find_DWQB_Flat_Plate();
// How far (cm) a line end or the sagitta of a line may lie off the straight
// line of a flat plate: a store writes its co-ordinates with two decimals,
// so a point of a straight plate lies up to 0.005 * sqrt 2 cm off it.
constexpr double kFlatPlateTolerance = 0.01;
// Product 1/(Imin Imax) of the principal moments (the product itself when it
// is not positive); 1 when regular, 0 when a negligible principal moment was
// replaced by 1e-6 times the other and the inputs rebuilt from the new pair.
int Calc_Principal_Axes(double* I_y, double* I_z, double* I_yz, double* out);
// From the wall slots of a values block: A, y_c, z_c, int y, int z, int z^2,
// int y^2, int yz, I_y, I_z, I_yz, alpha, I_1, I_2.
void Calc_DWQB_Part_Principal_Values(const double* values, double* out);
// Unit normal stresses at (y, z) from the model's current part values:
// {1/A, zeta/I_1, -eta/I_2}, 0 where a divisor is 0 and without part values.
void Calc_Unit_Normal_Stress_Factors(double* out, double y, double z);

// The section summary handed to callers: the part's number of children and
// kind, then 85 values; values[i] is row i + 2 of the summary table.
struct DwqbSectionSummary {
    int32_t n_children;
    int32_t identifier;
    double values[85];
};
static_assert(sizeof(DwqbSectionSummary) == 86 * sizeof(double));
int Fill_DWQB_Section_Summary(DwqbSectionSummary* summary, const DwqbPart* part, const DwqbPartSectionValues* V,
                              const DwqbShearCentre* centre);

// ---- Warping, shear centre and warping constant --------------------------------------

// Warping ordinates of the centre-line model about the pole at the centre-line
// centroid with the cell corrections, the warping constant about the shear
// centre (y_M, z_M of the section record), the ordinates re-referenced to it,
// a prescribed warping constant (Flag_Iw_Given) and the Wagner ratio.
void Calc_DWQB_Warping();
// Makes the line-local ordinates of a part continuous over its line items;
// the number of line items (0 without items).
int _Calc_Part_Warping(DwqbPart* part);
// Shift of the ordinates of a line: the shift and the new pole.
struct DwqbWarpingShift {
    double shift;
    double pole_y, pole_z;
};
int Shift_DWQB_Line_Warping(DwqbLineItem* item, void* shift);   // shift: DwqbWarpingShift*
// Line-local ordinate at s in [-1, 1].
double Calc_DWQB_Line_Omega(const DwqbLine* line, double s);
// Integrand of the warping static moment of a piece of a line.
struct DwqbWarpingIntegrand {
    const DwqbLine* line;
    int32_t kind;              // 0 as given, 1 reference moved by the centroid, 2 by the shear centre
    double lambda;
    double y_R, z_R;
};
void Calc_DWQB_Line_Warping_Integrand(double* result, const DwqbWarpingIntegrand* context, double x);
// Item callback: warping static moment of a line (six-point form) and its
// ordinate extremes about the shear centre; record: DwqbShearCentre*.
int Calc_DWQB_Curved_Warping(DwqbLineItem* item, void* record);
// Shear centre, warping constant and products of a part from its values block.
void Calc_Part_Shear_Centre(const double* values, DwqbShearCentre* out);
int Calc_DWQB_Shear_Centre(DwqbPart* part, DwqbShearCentre* out);
// Part-before callback: record is the DwqbShearCentre of the part.
int Calc_Part_Shear_Centre_Callback(DwqbPart* part, void* record);

// ---- Plastic axes and plate chains -------------------------------------------------

// Equal-area axes parallel to z and y (searched from y0 and z0 by the mean of
// bisection and regula falsi) and the plastic moduli about them into the
// section record: W_pl_y = int |z - z_pl| dA, W_pl_z = int |y - y_pl| dA.
void Calc_DWQB_Plastic_Axes(double A, double y0, double z0);
// Maximal straight runs of lines between supports with their support code,
// width c and thickness t (tension parts cut with with_stress); the number
// of chains.
int Calc_DWQB_Plate_Chains(int with_stress, int sign_flag);
// Lines of a plate chain: at a node of two lines the chain runs on where
// the second lies within DWQB_CHAIN_FOLD (rad) of the first's direction,
// straight on or folded back onto it (the fold is the smaller of the turn
// and pi less the turn: a line folded back onto the one before, a hem, is
// no fold); a fold of that and more, a node of three lines and more are
// supports, a line's free end is free. Within a chain a fold of
// DWQB_PLATE_FOLD and more (beyond the round-off of a store's
// co-ordinates, 0.01 cm across 10 cm) bounds a plate of its own for the
// classification. Chains joined by folds below DWQB_RUN_FOLD (45°, from
// which EN 1993-1-3 5.5.3.2(1) takes an edge fold as a stiffener), or by
// the fold of a lip whose share is below 1, form a run, whose folds
// support its plates only by their share; so do the plates of a chain free
// at both ends (its folds below DWQB_CHAIN_FOLD, of no share).
constexpr double DWQB_CHAIN_FOLD = 0.1;
constexpr double DWQB_PLATE_FOLD = 1e-3;
constexpr double DWQB_RUN_FOLD = 0.78539816339744831;
// The share (0 ... 1) by which a fold of the given angle (rad) between
// plates of the slenderness c_t (c/t, the least of the two) supports the
// edges of the plates it bounds: 0 below DWQB_CHAIN_FOLD, 1 from
// DWQB_RUN_FOLD on, in between below the share of linear buckling
// analyses of folded plates (a run with a free end: outstand, else
// internal), which grows with c_t sin(fold). Each piece of a run is
// classified by the product of (1 - share) of its folds as one plate and
// by the rest as its chains (the folds supports). lip: at the fold of a
// lip (an edge fold between a chain free at its other end and its
// flange), the lip's length over the flange's, else negative: from
// DWQB_RUN_FOLD on (a lip of 45° to 135°) the lip holds its flange by a
// share of its stiffness over lip sin(fold) (none up to 0.2, EN 1993-1-3
// 5.2), below it the share goes over to that of the lip at DWQB_RUN_FOLD.
double Get_DWQB_Fold_Support(int outstand, double fold, double c_t, double lip);
// The line continuing the chain at the node from the line r arriving there
// (p when r is null): within DWQB_CHAIN_FOLD of r's direction; never p, r
// or a line between the two nodes of either; null when none.
DwqbLine* Find_Chain_Next_Line(const DwqbLine* p, const DwqbLine* r, const DwqbNode* node);

// ---- Values at points of a line ----------------------------------------------------

// Degree-5 polynomial through f(-1), f(1) and the straight line plus the
// deviations d[0..3] at -0.6, -0.2, 0.2, 0.6.
double Interpolate_DWQB_Six_Points(const double* d, double f_start, double f_end, double s);
// out: [0] Vy flow, [1] Vz flow, [2] cell flow, [3] open-wall torsion value,
// [4] 1/t (not written where t is 0); kind 1 adds the principal angle; with
// stress_flag the flows become stresses. 1, 0 for a null line or out.
int Calc_DWQB_Line_Shear_Point(const DwqbLine* line, int kind, double* out, double s, double angle, int stress_flag);
// Point of the centre line at s; (0, 0) for a null geometry.
void Calc_DWQB_Line_Point(const DwqbLineGeometry* g, double* z, double* y, double s);
// out: [0] warping ordinate (per unit bimoment with stress_flag), [1], [2]
// its pole, [3] warping static moment (stress with stress_flag), [4] 1/t.
int Calc_DWQB_Line_Warping_Point(const DwqbLine* line, int kind, double* out, double s, double y_P, double z_P,
                                 int stress_flag);
// Scan record of the extreme scans.
struct DwqbExtremeScan {
    int32_t kind;
    int32_t n_points;
    int32_t stress_flag;
    double angle_or_pole_y;
    double pole_z;
    int32_t started;
    double min[5], max[5];
};
// Child callbacks of the part visitor; scan: DwqbExtremeScan*.
int Scan_DWQB_Line_Shear_Extremes(DwqbLine* line, int32_t kind, void* scan);
int Scan_DWQB_Line_Warping_Extremes(DwqbLine* line, int32_t kind, void* scan);
// Extremes of the unit shear values over all lines (n below 2: 11 points).
int Calc_DWQB_Shear_Extremes(int kind, int n, double* out_min, double angle, double* out_max, int stress_flag);

// ---- Line and part results of the outline analysis ----------------------------------

// Values of every line result block of the all-lines part: outline moments
// and box, thickness range, centre-line moments to third order, perimeters
// on open or outer outlines and in cells, I_T as a strip and with corners.
void Calc_DWQB_Line_Results();
// Torsion constant of a line with its corners at joined nodes.
double Calc_DWQB_Line_Corner_Torsion(const DwqbLine* line);
// Section values from a part's integrals (outline set, box, thickness
// range); with a part also its extreme fibres over the outline points of its
// line blocks (kind 1). 0 without part (or out), 1 with.
int Calc_DWQB_Part_Section_Values(const DwqbPart* part, const double* integrals, DwqbPartSectionValues* out);
// The extreme-fibre walk over a part and its sub-parts (context of
// Calc_DWQB_Part_Section_Values).
void Calc_DWQB_Part_Extremes(const DwqbPart* part, void* context);

// The three accumulators of the outline analysis: the section values of the
// root, its centre-line principal values and the shear-centre (reference
// point) record; the model's part_values and shear_centre point at them once
// Clear_DWQB_Accumulators ran.
struct DwqbAccumulators {
    DwqbPartSectionValues values;
    double principal[14];   // as Calc_DWQB_Part_Principal_Values
    DwqbShearCentre centre;
};
DwqbAccumulators& Get_DWQB_Accumulators();
void Clear_DWQB_Accumulators();

// ---- Shear and warping flows of the parts (outline analysis) ------------------------

// Shared record of the tree pass over the parts. The second moments are
// those of the centre lines, the same integrals the static moments of the
// lines come from, so that the unit flows carry exactly the unit forces.
struct DwqbTreePass {
    double I_y, I_z, I_yz;        // whole section about its centroid
    double y_r, z_r;              // centroid of the whole section
    double part[14];              // current part: Calc_DWQB_Part_Principal_Values
    double I_y_p, I_z_p, I_yz_p;  // the part's second moments about (y_r, z_r)
    // int q_y dy, int q_z dy, int q_y dz, int q_z dz, int q_y^2/t ds,
    // int q_z^2/t ds, int q_y q_z/t ds, the closed-cell torsion moment.
    double sums[8];
    int32_t n_cells;
    int32_t n_items;              // line items walked
};

// The first n (1-11) integrands at x of a line: q_y L/t, q_z L/t, L/t,
// q_y T_y, q_z T_y, q_y T_z, q_z T_z, (y T_z - z T_y) q_c, q_y^2 L/t,
// q_z^2 L/t, q_y q_z L/t with T = L times the unit tangent.
void Calc_Line_Shear_Flow_Integrands(double* out, int n, const DwqbLine* line, double x);
// Sums the first n integrands along the line (5-point Gauss on the line's
// segment count limited to 1-4 intervals): n integrals int f ds.
void Integrate_DWQB_Line(void (*f)(double*, int, const DwqbLine*, double), int n, const DwqbLine* line,
                         double* sums);
// Static moments of a part -> unit shear flows of Vy, Vz in the axes of the
// whole section, closed cells corrected, their integrals into the lines, the
// part and the sums of the record.
void Calc_Part_Shear_Flow_Values(DwqbPart* part, DwqbTreePass* record);
int Calc_Part_Shear_Flow_Values_Callback(DwqbPart* part, void* record);   // record: DwqbTreePass*
// q_w L/t, moment about the shear centre, F_y, F_z, q_w^2 L/t (n 1-5).
void Calc_Line_Warping_Flow_Integrands(double* out, int n, const DwqbLine* line, double x);
// Part-after callback of the warping pass: warping shear flows per unit
// warping torsion (k = -1/I_w, 0 when I_w is 0), closed cells corrected;
// record: DwqbShearCentre*.
int Calc_Part_Warping_Flow_Values(DwqbPart* part, void* record);
// Warping integrals (slots 28-34) of every line, their sums, the combination
// of the parts to one reference and the shear centre of the root.
int Calc_DWQB_Line_Omega_Integrals();
// The warping shear-flow pass with the final shear centre of the root.
int Calc_DWQB_Warping_Flow_Pass();

// Context of the combination of the parts' warping ordinates; m, y_bar,
// z_bar serve as the DwqbWarpingShift of the line items.
struct DwqbCombineContext {
    double* parent;        // values block of the root
    double m;              // shift of the current part's ordinates
    double y_bar, z_bar;   // pole of the shifted ordinates
    double g[7];           // sums of I_y, I_z, I_yz, I_z y_M, I_yz y_M, I_yz z_M, I_y z_M (centre lines)
    double h[7];           // the same with the outline values
    double y_ref, z_ref;
    int32_t mode;
    int32_t count;         // number of parts
};
void Combine_DWQB_Part_Shear(DwqbPart* part, DwqbCombineContext* context);
int Combine_DWQB_Part_Shear_Callback(DwqbPart* part, void* context);

// ---- Tree pass of the outline analysis -------------------------------------------------

// Static moments, shear flows and cell torsion of every part, then the
// warping integrals and the shear centre; 1.
int Calc_DWQB_Part_Tree_Results();
int Begin_DWQB_Part_Pass(DwqbPart* part, void* record);   // record: DwqbTreePass*
int End_DWQB_Part_Pass(DwqbPart* part, void* record);
int Calc_DWQB_Line_Item_Moments(DwqbLineItem* item, void* record);

// ---- Thin-walled section calculation ---------------------------------------------------

// Codes of the calculation besides 0 and the model's own (6, 7).
constexpr int32_t DWQB_STATUS_EMPTY = 1;          // no node or no line
constexpr int32_t DWQB_STATUS_ZERO_LENGTH = 2;    // a line of zero length
constexpr int32_t DWQB_STATUS_NO_THICKNESS = 3;   // a line with mean thickness <= 0
constexpr int32_t DWQB_STATUS_DISCONNECTED = 4;   // the lines do not form one section (Find_DWQB_Shape_Fault)
// The cell tables of the centre-line analysis.
constexpr int DWQB_MAX_CELLS = 99;

// What a section must be for the calculation (Find_DWQB_Shape_Fault): the
// first fault found, by the numbers of its lines and nodes.
constexpr int32_t DWQB_SHAPE_SOUND = 0;
constexpr int32_t DWQB_SHAPE_ZERO_LENGTH = 1;   // line `first`: its nodes `node`, `other_node` at one point
constexpr int32_t DWQB_SHAPE_NODE_AT_NODE = 2;  // node `first` at the point of node `second`
constexpr int32_t DWQB_SHAPE_CROSSING = 3;      // line `first` crosses or touches line `second` off their nodes
constexpr int32_t DWQB_SHAPE_OVERLAP = 4;       // line `first` lies on line `second`: its node `node` at
                                                // `distance` from it, less than their mean thickness `limit`
constexpr int32_t DWQB_SHAPE_LONE_NODE = 5;     // node `first` at no line
constexpr int32_t DWQB_SHAPE_NOT_JOINED = 6;    // line `first` not joined with the first line `second`
struct DwqbShapeFault {
    int32_t kind = DWQB_SHAPE_SOUND;
    int32_t first = 0, second = 0;
    int32_t node = 0, other_node = 0;
    double distance = 0.0, limit = 0.0;
};
// The first fault of the model that no analysis can take, in this order: a
// line of no length; two nodes at one point; two straight lines that cross
// or touch where neither has a node; a straight wall whose end node lies
// closer to another straight wall than their mean thickness (by more than
// 0.0001 cm, the round-off of single-precision numbers), where that
// node is no node of the other wall and lies farther along the lines from
// the other's nodes than the two thicknesses together (plates lying on each
// other, not at their joint), or two walls between the same two nodes; a
// node at no line; a line not joined with the first. Lines without both
// nodes are the model's own status: none is found then.
DwqbShapeFault Find_DWQB_Shape_Fault();

// The calculation of the model: 0 when it ran, else the stored status
// (returned at once when it is set on entry). The outline analysis runs with
// Flag_Outline_Analysis or the extended-section switch.
int Calc_DWQB_Result();
// Calc_DWQB_Result, then the last profile request is invalidated.
int Calc_DWQB();
// The extended-section switch of the plastic analysis (off at start).
int Get_DWQB_Extended_Section();

// The profile builder's last request (kind 99999 while empty) and its reset.
ProfileSectionRequest& Get_Last_Profile_Request();
void Invalidate_Profile_Request();

// ---- Result transfer, section summary and point stresses ------------------------------

// Position code of the line's item in the part tree (0 and found 0 when
// the line is not in the model; found is the item's sign otherwise).
int Get_DWQB_Line_Item_Code(int32_t number, int32_t* found);
// Summary of the whole section after an outline analysis; 0 when there is none.
int Get_DWQB_Section_Summary(DwqbSectionSummary* summary);
// A stress point: flags (0x1 no normal, 0x2 no shear, 0x4 no warping
// stresses) and the unit stresses c1 .. c8 of the eight forces.
struct DwqbPointStress {
    uint32_t flags;
    double c[8];
};
// {sigma, tau, sigma_v} of the forces F[8]; 1, 0 without point, forces or out.
int Calc_Point_Stresses(const DwqbPointStress* point, const double* F, double* out);
// The transfer step of the outline analysis into the section values.
void Set_DWQB_Section_Record_Values();

// ---- Outline walkers, outline points and section groups ------------------------------

struct Querschnitt;
struct Querschnittsgruppe;
struct Querschnittsknoten;

// Chord callback: end points, the line coordinates of both ends and user data.
using DwqbChordFunction = int (*)(double y1, double z1, double y2, double z2, double x_a, double x_b, void* user);
// Every chord of a piece (n < 0: its own segment count, at least 1); stops at
// the first 0 and returns it; 0 for a null piece or callback.
int Walk_Outline_Piece_Segments(const DwqbOutlinePiece* piece, int n, DwqbChordFunction f, void* user);
// The outline of a line up to x_cut, closed across the line at x_cut through
// its centre-line point (x_cut 1: the whole outline, -1: the start cap).
int Walk_DWQB_Line_Outline_Cut(const DwqbLine* line, double x_cut, DwqbChordFunction f, void* user);
// Centre + |d| (face - centre): d <= 0 the right face, d > 0 the left face.
void Calc_DWQB_Outline_Point(const DwqbLine* line, double x, double d, double* y, double* z);
void Calc_DWQB_Centre_Point(const DwqbLine* line, double x, double* y, double* z);
// Inverse of the two above: parameter and offset in half thicknesses.
void Calc_DWQB_Line_Local(const DwqbLine* line, double y, double z, double* x, double* d);

struct DwqbStressExtremesContext {
    int32_t first;        // 0 until the first point was evaluated
    int32_t point_type;   // force point: 0 input system, 1 centroid, 2 reference point
    int32_t angle_type;   // 1: the moment axis angle counts from the first principal axis
    double y, z;          // force point
    double angle;         // moment axis angle
    double* minimum;      // s_N, s_1, s_2
    double* maximum;
};
// Per-line callback: extremes of the unit stresses over the line's outline points; 1.
int DWQB_Outline_Stress_Extremes(DwqbLine* line, int32_t unused, void* context);

struct DwqbGroupContext {
    Querschnitt* section;
    Querschnittsgruppe* group;
    Querschnittsknoten* first;
    Querschnittsknoten* last;
    const double* law;        // 14 law values of the material
    int32_t n_groups, n_nodes, n_edges;
    double p1, p2;            // pole of the warping field (y_M, z_M)
    // int f^2, int plane^2, int plane, int y plane, int z plane (dA).
    double sums[5];
};
// Per-line callback of the section conversion: one area group "DWQB" per
// line with the outline polygon in metres and the least-squares plane of the
// warping field as its pre-strain; 1, 0 when an object cannot be made.
int DWQB_Line_To_Section_Group(DwqbLineItem* item, void* context);

// ---- Stress points of a profile and services for the profile builder -------------------

// The profile line list is the saved line list of the section record.
constexpr int DWQB_PROFILE_LINES = 100;
struct DwqbStressPoints {
    int32_t n_lines, n_stations, n_points;
    double psi[DWQB_PROFILE_LINES], omega_start[DWQB_PROFILE_LINES], omega_end[DWQB_PROFILE_LINES];
    double q_vy[DWQB_PROFILE_LINES * 11], q_vz[DWQB_PROFILE_LINES * 11], q_w[DWQB_PROFILE_LINES * 11];
    double y[DWQB_PROFILE_LINES * 33], z[DWQB_PROFILE_LINES * 33], omega[DWQB_PROFILE_LINES * 33],
        t[DWQB_PROFILE_LINES * 33];
    double s_N[DWQB_PROFILE_LINES * 33], s_1[DWQB_PROFILE_LINES * 33], s_2[DWQB_PROFILE_LINES * 33],
        s_B[DWQB_PROFILE_LINES * 33];
    double tau_V1[DWQB_PROFILE_LINES * 33], tau_V2[DWQB_PROFILE_LINES * 33], tau_T[DWQB_PROFILE_LINES * 33],
        tau_Tw[DWQB_PROFILE_LINES * 33];
    double alpha, y_s, z_s, y_M, z_M, cos_a, sin_a;
};
struct DwqbChainRows {
    int32_t n;
    int32_t chain_type[DWQB_PROFILE_LINES];   // -2 none, 0 support 2, 1 support 1, 2 support 3
    double c_t[DWQB_PROFILE_LINES];
    int32_t chain_points[DWQB_PROFILE_LINES][2];
    double chain_cuts[DWQB_PROFILE_LINES][2];
    double chain_t[DWQB_PROFILE_LINES];       // thickness of the chain (c / t = c_t)
    // The plates of folded chains (DwqbLine::plate_support), as the chains.
    int32_t plate_type[DWQB_PROFILE_LINES];
    double plate_c_t[DWQB_PROFILE_LINES], plate_t[DWQB_PROFILE_LINES];
    int32_t plate_points[DWQB_PROFILE_LINES][2];
    // The runs of chains (DwqbLine::run_support), as the chains; chain_run:
    // the row of the run a chain's row lies in (-1 none).
    int32_t run_type[DWQB_PROFILE_LINES];
    double run_c_t[DWQB_PROFILE_LINES], run_t[DWQB_PROFILE_LINES];
    int32_t run_points[DWQB_PROFILE_LINES][2];
    double run_cuts[DWQB_PROFILE_LINES][2];
    int32_t chain_run[DWQB_PROFILE_LINES];
};
DwqbStressPoints& Get_DWQB_Stress_Points();
DwqbChainRows& Get_DWQB_Chain_Rows();
// The part type of a support code (1 start, 2 end, 3 both supported): 1,
// 0, 2, -2 for none.
int Get_DWQB_Part_Type(int32_t support);

// The pieces of the runs (Calc_DWQB_Plate_Chains): every sequence of two
// and more neighbouring chains of a run, the whole run among them, as one
// plate (support code, list positions of its first and last line, free
// flags, length, thickness and tension cuts as for the run) with its
// weight, the product of (1 - share) of the folds inside it
// (Get_DWQB_Fold_Support of each fold alone, between the c/t of its two
// chains), and its chains as rows of the part table
// (chain_rows[chain_first ... chain_last]). run: the row of its run.
struct DwqbRunPiece {
    int32_t run, support, first_pos, last_pos, start_free, end_free, chain_first, chain_last;
    double weight, c, t, cut_start, cut_end;
};
struct DwqbRunPieces {
    std::vector<DwqbRunPiece> pieces;
    std::vector<int32_t> chain_rows;
};
const DwqbRunPieces& Get_DWQB_Run_Pieces();

// Box of the lines with half their mean thickness projected across each
// line (both faces of every end point); 0 and all zero without a line.
int Calc_DWQB_Line_Box(double* y_min, double* y_max, double* z_min, double* z_max);
// 0: the stored box is valid and returned; 1: computed.
int Calc_DWQB_Outline_Box(double* y_min, double* z_min, double* y_max, double* z_max);
// Moves every node by (dy, dz), then turns it by the angle about the origin; 1.
int Move_DWQB_Model(const double* move);
// 0, or 10 when a profile line is not in the model (or the list has more than 100 lines).
int Calc_DWQB_Stress_Points();
// 0, or 11 as above.
int Calc_DWQB_Chain_Rows();
int Get_DWQB_Line_Chain_Values(int32_t number, int32_t* support, int32_t* first, int32_t* start_free,
                               double* cut_start, int32_t* last, int32_t* end_free, double* cut_end, double* c,
                               double* t);
int Is_DWQB_Line_Start_Node(const DwqbLine* line, const DwqbNode* node);
int Is_DWQB_Line_End_Node(const DwqbLine* line, const DwqbNode* node);

// ---- Plastic interface and plastic section of the thin-walled model ---------------------

// Shares of the section forces carried by one line (or one segment of a
// curved line, as a sub-record).
struct LineShareRecord;
struct LineShareSub {
    LineShareRecord* items;
    int32_t count, capacity;
};
struct LineShareRecord {
    int32_t line_number;
    int32_t line_kind;
    double y, z;                 // centroid of the line's outline (cm)
    double angle;                // direction of the line
    double a_yy, a_yz;           // shares of Vy and Vz carried as force in y
    double a_zy, a_zz;           // ... as force in z
    double w_y, w_z;             // shares of the secondary torsion as force in y, z
    double t_share;              // share of the primary torsion as own torsional moment
    double s_y, s_z;             // line force per unit primary torsion
    double weight;               // area of the line
    double k_y, k_z;             // line force -> mean shear stress (1 / area)
    double k_t;                  // own torsional moment -> shear stress
    double warping, thickness, length;
    LineShareSub* sub;           // segments of a curved line, or null
};
struct LineShareList {
    LineShareRecord* items;
    int32_t count, capacity;
    int32_t cells;
    double y_ref, z_ref;
    double sums[16];             // S1 .. S16 (S12-S15 stay 0)
};

// One record for a line from its result block (0 without); with a curved
// line of n = round(|phi| 16 / pi) >= 2 segments the sub-records.
int Fill_Line_Share_Record(const DwqbLine* line, LineShareRecord* record);
// Clears the record and fills it; 0 without line.
int Get_Line_Share_Record(const DwqbLine* line, LineShareRecord* record);
// Item callback: appends the record of the item's line to the list
// (LineShareList*); 0 when full, 1 for an item without line.
int Add_Line_Share_Record(DwqbLineItem* item, void* list);
// The list of all lines with the control sums and the share correction;
// the caller frees it with Free_Line_Share_List. 1, 0 (list null) on failure.
int Get_Line_Share_List(LineShareList** list, int min_capacity);
int Sort_Line_Share_List(LineShareList* list);
void Free_Line_Share_Segments(LineShareRecord* record);
void Free_Line_Share_List(LineShareList* list);
// Sums of a record tree: sums[0..15] as S1..S16, *weight the leaves' weight.
void Sum_Plastic_Tree_Resultants(double* sums, double* weight, const LineShareRecord* record, double y0, double z0);
// Adds (a, b, c, d) times each record's weight to a_yy, a_yz, a_zy, a_zz of
// the record and of every sub-record.
void Add_Plastic_Tree_Increment(LineShareRecord* record, double a, double b, double c, double d);

// Coordinates of the model's systems: 0 input, 1 centroid, 2 reference point.
int Transform_DWQB_Point(int system, double y, double z, double* y_out, double* z_out);
int Transform_DWQB_Angle(int system, double angle, double* out);

// The extended-section switch (set by the import and catalogue links;
// nothing clears it).
void Set_DWQB_Extended_Section();
// Plastic services are on: model flag 0x1000 or the extended-section switch.
int Is_DWQB_Plastic_On();

struct PlasticSteelParams {
    double f_y;        // kN/cm^2
    double E;          // kN/cm^2
    double eps_lim;    // per mille, <= 0: 150
    double ratio;      // hardening modulus = ratio f_y / eps_lim
    double sw;         // plastic switch value of the section settings
};
struct DwqbPlasticHooks {
    intptr_t (*build)(const double* key, void* user);
    int (*evaluate)(intptr_t handle, void* options, void* forces, void* steel, void* result, void* lines,
                    void* user);
    void (*release)(intptr_t handle, void* user);
    void* user;
};
const DwqbPlasticHooks* Set_DWQB_Plastic_Hooks(const DwqbPlasticHooks* table);
const DwqbPlasticHooks* Get_DWQB_Plastic_Hooks();
intptr_t Get_DWQB_Plastic_Handle(const double* key);
intptr_t Get_DWQB_Plastic_Handle_Cached();
int Calc_DWQB_Plastic_Hook(intptr_t handle, void* options, void* forces, void* steel, void* result, void* lines);

Querschnitt* Get_Plastic_Section(const PlasticSteelParams* params);
Querschnitt* Get_Plastic_Section_Cached();
Querschnittsgruppe* Get_Plastic_Section_Item(Querschnitt* section, int32_t id);
// The default-steel section (index 0), or null.
Querschnitt* Get_Default_Plastic_Section();
// The default steel law (14 values); all zeros when grade 5 was not found.
const double* Get_DWQB_Default_Law();
// Test hook of the grade lookup of the default steel (null: the steel table).
struct SteelGradeRecord;
using DwqbGradeLookup = const SteelGradeRecord* (*)(int32_t id);
DwqbGradeLookup Set_DWQB_Grade_Lookup(DwqbGradeLookup lookup);
// Frees both plastic sections and releases the external handle (model reset).
void Release_DWQB_Plastic_State();

// Eight records of 11 doubles: the limits about the axes 0, pi/2, alpha,
// alpha + pi/2 through the centroid (first records 0-3, second 4-7).
int Calc_Plastic_Limits_At_Angles(double (*out)[11]);
int Make_Plastic_Section_From_DWQB(const double* law);
int Add_Plastic_Group(DwqbPart* part, void* context);
int Fit_Plastic_Section_To_DWQB(DwqbPart* root, void* context);
void Calc_Plastic_Limits(Querschnitt* section, double* out1, double* out2, double f, double y, double z,
                         double angle);
void Calc_Plastic_Limit_At_Angle(Querschnitt* section, double* out, const void* settings, double f, double y,
                                 double z, double angle, const double* saved_factors, int mode);
