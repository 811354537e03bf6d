// Triangulation of the outlines of the thin-walled model: every wall line's
// outline (spokes, corners and faces) is covered with triangles whose nodes
// carry the unit stresses of the section forces at their points, so that
// stresses can be taken to their extremes over the real wall area. Also the
// point evaluation of a line point that gives those coefficients.
#pragma once

#include "steel/dwqb.h"

#include <cstdint>

struct TriNode {
    int32_t index;          // own position in the node array
    int32_t line_position;  // position of its line in the model's line order
    int32_t line_number;
    double y, z;            // input system
    double omega;           // warping ordinate
    double xi, eta;         // along the line, across it (limited to [-1, 1])
    double c_N, c_My, c_Mz; // normal stress per unit N, M_y, M_z
    double c_Vy, c_Vz, c_T; // shear stress per unit V_y, V_z, T_t
    double c_Mw;            // normal stress per unit bimoment
    double c_Tw;            // shear stress per unit T_w
};

struct TriTriangle {
    int32_t index;
    int32_t line_position;
    int32_t line_number;
    int32_t node[3];
};

struct DwqbTriangulation {
    int32_t n_nodes;
    int32_t n_triangles;
    TriNode* nodes;
    TriTriangle* triangles;
    int32_t node_capacity;
    int32_t triangle_capacity;
};

// Divisions of a line's middle zone and end zones, subdivision level of each
// triangle (1 none, 2 four, 3 nine) and flags (bit 0: also the lines of kind
// 1, the weld seams).
struct TriOptions {
    int32_t middle_min, middle_max;
    int32_t end_min, end_max;
    int32_t level;
    int32_t flags;
};
constexpr TriOptions kTriDefaultOptions = {10, 20, 1, 10, 1, 0};

// What a point is evaluated for: the point where N acts, the angle of the
// moment and shear axes and the pole of torsion and warping, each with its
// system (0 input, 1 centroid, for the angle: principal axes, 2 the model's
// reference point).
struct TriEvaluation {
    int32_t force_system;
    double force_y, force_z;
    int32_t axis_system;
    double angle;
    int32_t reference_system;
    double reference_y, reference_z;
};

// Flags of the point evaluation.
constexpr int TRI_SKIP_NORMAL = 0x1;
constexpr int TRI_SKIP_SHEAR = 0x2;
constexpr int TRI_SKIP_WARPING = 0x4;

struct TriPointResult {
    int32_t flags;
    int32_t line_number;
    double y, z;
    double xi, eta;
    TriEvaluation given;             // systems and values as given
    double force_y, force_z;         // force point in the input system
    double reference_y, reference_z; // reference point in the input system
    double t, t_inv;                 // local wall thickness and 1/t (0 when t is 0)
    double omega;
    double c_N, c_My, c_Mz;
    double c_Vy, c_Vz;
    double c_T;
    double c_Mw;
    double c_Tw;
};

// N, M_y, M_z, V_y, V_z, T_t, M_w, T_w.
struct NodeStressForces {
    double N, M_y, M_z, V_y, V_z, T_t, M_w, T_w;
};

// The triangulation of all lines, or null (plastic switch off, a line
// without outline, memory); options null: the defaults.
DwqbTriangulation* Calc_DWQB_Outline_Triangulation(int force_system, double force_y, double force_z,
                                                   int axis_system, double angle, int reference_system,
                                                   double reference_y, double reference_z,
                                                   const TriOptions* options);
void Free_DWQB_Outline_Triangulation(DwqbTriangulation* tri);

// Evaluation of the point (y, z) of the line; 0 when the line is not there
// (the result then holds only the point and the arguments).
int Calc_DWQB_Point_Coefficients(int32_t line_number, double y, double z, int flags, const TriEvaluation* eval,
                                 TriPointResult* result);
// c_N, c_My, c_Mz of the point from the root's section values.
void Calc_DWQB_Point_Normal_Coefficients(double y, double z, const TriEvaluation* eval, TriPointResult* result);

// Node indices, or -1 when the array cannot grow.
int Add_Tri_Node_At_Line_Point(DwqbTriangulation* tri, int32_t line_position, int32_t line_number,
                               const DwqbLine* line, double xi, double eta, const TriEvaluation* eval);
int Add_Tri_Node_On_Edge(DwqbTriangulation* tri, int32_t line_position, int32_t line_number,
                         const DwqbOutlinePiece* edge, double t, const TriEvaluation* eval);
int Add_Tri_Triangle(DwqbTriangulation* tri, int32_t line_position, int32_t line_number, int a, int b, int c);
int Add_Tri_Triangle_Subdivided(DwqbTriangulation* tri, int32_t line_position, int32_t line_number, int a, int b,
                                int c, int level, const TriEvaluation* eval);

// Node indices of a strip's ends: edge A start and end, edge B start and
// end (B runs opposite to A), centre line start and end; -1 = not made yet.
enum { TRI_A0, TRI_A1, TRI_B0, TRI_B1, TRI_C0, TRI_C1 };
// One zone of a line between edge A and edge B (either may be null, its two
// end nodes then given); 1, 0 on failure.
int Calc_Tri_Strip(const DwqbLine* line, int32_t line_position, int32_t line_number, DwqbTriangulation* tri,
                   const TriEvaluation* eval, int32_t* ends, const DwqbOutlinePiece* edge_a,
                   const DwqbOutlinePiece* edge_b, int min_divisions, int max_divisions, int level);

// out = {sigma, tau, sigma_v}; 0 (out untouched) on null input.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(const TriNode* node, const NodeStressForces* forces, double* out);
// Smallest and largest sigma, tau, sigma_v over the nodes (separately);
// 0 with zero triples on null input or when no node qualifies.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(const TriNode* nodes, int count,
                                                         const NodeStressForces* forces, double* min, double* max);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses_MinMax(const DwqbTriangulation* tri, int32_t line_position,
                                                         const NodeStressForces* forces, double* min, double* max);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(const DwqbTriangulation* tri, int32_t line_number,
                                                            const NodeStressForces* forces, double* min,
                                                            double* max);

// ---- Line scans (services of the point values and scans of the model) ------------------
// Smallest and largest unit stresses (s_N, s_1, s_2) over the outline points
// of all lines for the force point and the moment axis angle with their
// systems (see DwqbStressExtremesContext); 1, 0 for null outputs.
int Calc_DWQB_Outline_Stress_Extremes(int point_type, double y, double z, int angle_type, double angle, double* min,
                                      double* max);
// The five unit shear values of the line at s (Calc_DWQB_Line_Shear_Point);
// 0 when the line is not there.
int Calc_DWQB_Line_Shear_Values(int32_t line_number, int kind, double s, double angle, int stress_flag, double* out);
// The warping values of the line at s about the pole (Calc_DWQB_Line_Warping_Point).
int Calc_DWQB_Line_Warping_Values(int32_t line_number, int kind, double s, double y_P, double z_P, int stress_flag,
                                  double* out);
// Extremes of the five unit shear values over all lines: flows, stresses (n
// points per line, 11 when n < 2).
int Calc_DWQB_Shear_Flow_Extremes(int kind, int n, double angle, double* min, double* max);
int Calc_DWQB_Shear_Stress_Extremes(int kind, int n, double angle, double* min, double* max);
// Extremes of the five warping values over all lines about the pole.
int Calc_DWQB_Warping_Flow_Extremes(int kind, int n, double y_P, double z_P, double* min, double* max);
int Calc_DWQB_Warping_Stress_Extremes(int kind, int n, double y_P, double z_P, double* min, double* max);
