// Plastic check of a thin-walled section under all eight section forces:
// shear and torsion carried line by line reduce each line's yield strength
// (von Mises), normal force and moments are carried by the general section
// of the outline with the reduced strengths; the load factor lambda with
// lambda = f(lambda) is searched.
#pragma once

#include "steel/tsv_ex.h"
#include "steel/stahloptionen.h"
#include "section/sectequil.h"
#include "steel/dwqbtri.h"

#include <cstdint>

struct PloOptions {
    int32_t flags;           // 0x1 warping off, 0x2 combined first guess, 0x4 warping on
    int32_t unused;
    double alpha;            // principal-axis angle
    double y_S, z_S;         // centroid
    double y_M, z_M;         // shear centre
    double tolerance;        // 0.001
    double L;                // 100.0, length of the warping decision
    double reserved;
};
static_assert(sizeof(PloOptions) == 9 * sizeof(double));

constexpr int32_t PLO_EVALUATED = 0x10;
constexpr int32_t PLO_LOAD_FACTOR = 0x1000001;
constexpr int32_t PLO_NO_NORMAL = 0x1000;
constexpr int32_t PLO_NO_SHEAR = 0x2000;
constexpr int32_t PLO_NO_WARPING = 0x10000;
constexpr int32_t PLO_NO_SHEAR_ITERATION = 0x20000;

struct PloResult {
    int32_t flags;
    int32_t unused;
    double f_tau;            // load factor reached by the shear utilisation (lambda)
    double f_sigma;          // load factor of the normal stresses on the reduced section
    double f;                // the smaller
    double U;                // utilisation (-1 before the evaluation)
    StrainPlane plane;       // limit strain plane
    double axis_angle;       // neutral axis
    double y_0, z_0;         // its foot point (cm)
    double N;
    double V_y, V_z, T_t;    // lambda times the shear forces and the primary torsion
    double M_y, M_z;         // kNcm, principal-axis system
    double T_w;              // lambda T_w
    double M_w;              // bimoment at the limit state
};
static_assert(sizeof(PloResult) == 20 * sizeof(double));

struct PloLineResult {
    int32_t line_number;
    int32_t kind;            // 1 weld seam
    PartialForceRecord forces;
    double area;
};
struct PloLineResultList {
    PloLineResult* items;
    int32_t count;
    int32_t capacity;
};

// The plastic section for steel[1..5] with each line's law reduced by
// sqrt(1 - h^2), h = lambda U_i cut to [0, 0.9999995]; null without section.
Querschnitt* Get_DWQB_PLO_TSG_Querschnitt(const double* steel, const PartialForceSet* partials, double lambda);
// Load factor of the bending load on the section reduced for lambda.
int Calc_DWQB_PLO_Load_Factor(const SectionForceSet* forces, const double* steel, const SolverOptions* settings,
                              double lambda, int warping, const PartialForceSet* partials, double target,
                              LimitStateResult* result, int engine_flags, int32_t* out_flags);
// steel: [1] f_y, [2] E, [3] limit strain, [4] hardening ratio, [5] plastic switch, [6] target.
int Calc_DWQB_PLO_Check(const SectionForceSet* forces, const double* steel, const PloOptions* options,
                        PloResult* result, PloLineResultList** line_results);
PloLineResult* Find_DWQB_PLO_Line_Result(const PloLineResultList* list, int32_t line_number, int* index);
void Free_DWQB_PLO_Line_Results(PloLineResultList* list);
// Options from the check record: flags = its method code, tolerance = the
// third float of its method block, L 100, the model's axes.
int Calc_DWQB_PLO_Check_Method(const SectionForceSet* forces, const double* steel, const void* context,
                               const StahlNachweisRecord* record, int ignored, PloResult* result,
                               PloLineResultList** line_results);
// The report: neutral axis and twist derivative of the limit state, with a
// line list the limit strains and stresses at the nodes of the outline
// triangulation (overall and line by line, MN/m^2), then load factors,
// warping imbalance and utilisation.
int Print_DWQB_PLO_Check(FILE* stream, int ignored, const char* indent, const SectionForceSet* forces,
                         const PloResult* result, const PloLineResultList* line_results);

// Limit state at a node of the outline triangulation: strain (per mille) and
// stresses[3] = sigma, tau = lambda tau_i of the node's line, sigma_v (kN/cm^2)
// on the reduced plastic section and the group of the node's line. 1, or 0
// with zeros for missing input or a failing evaluation.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const TriNode* node, const Querschnitt* section,
                                                    const Querschnittsgruppe* group, const PloResult* result,
                                                    const PloLineResultList* line_results, double* strain,
                                                    double* stresses);
// The same on the cached plastic section and the group of the node's line.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_Cached(const TriNode* node, const PloResult* result,
                                                           const PloLineResultList* line_results, double* strain,
                                                           double* stresses);
// Extremes over all nodes (strain, and sigma, tau, sigma_v in the arrays of
// three); zeros without nodes. A node that fails is named on the standard
// output and makes the answer 0.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const DwqbTriangulation* tri, const PloResult* result,
                                                           const PloLineResultList* line_results,
                                                           double* strain_min, double* strain_max,
                                                           double* stress_min, double* stress_max);
// The same over the nodes of the line at a position of the model's line order.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_PLO_Result_MinMax(const DwqbTriangulation* tri, int32_t line_position,
                                                           const PloResult* result,
                                                           const PloLineResultList* line_results,
                                                           double* strain_min, double* strain_max,
                                                           double* stress_min, double* stress_max);
// The same over the nodes of a line number.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(const DwqbTriangulation* tri, int32_t line_number,
                                                              const PloResult* result,
                                                              const PloLineResultList* line_results,
                                                              double* strain_min, double* strain_max,
                                                              double* stress_min, double* stress_max);

// Method record of the strain iteration; the default is {0, 0.001, 150, 0.001, 1.0}.
struct PloMethod {
    int32_t flags;
    double tolerance;
    double eps_lim;          // limit strain, per mille
    double ratio;            // hardening ratio
    double target;           // target utilisation
};
// The same test as Is_TSV_Ex_Applicable.
int Is_DWQB_PLO_Applicable(const ProfileDescription* desc, const char* text);
// Writes the method block (1.0, 1.0, tolerance, limit strain, hardening
// ratio, target) and code (flags & 0xFFFFF | 0x1000000) into the check
// record: 4; 2 with block and code cleared when the method does not apply.
// method null: the default record.
int Set_DWQB_PLO_Method(const PloMethod* method, const ProfileDescription* desc, StahlNachweisRecord* record,
                        const char* text);
