// The conical shell element of the analysis core.
//
// An element is a conical frustum between two nodes a and b of the meridian,
// given by its geometry (z_a, r_a, z_b, r_b): z the axial coordinate, r the
// radius. Local degrees of freedom per node: u along the meridian (direction
// (cos phi, sin phi) in (z, r)), w normal to it (direction (-sin phi, cos phi))
// and the rotation beta = dw/ds; global ones: displacement along z, along r,
// rotation. Stiffness and nodal loads are full-ring quantities (the integrals
// carry 2 pi r); section values are per unit length of the ring.
//
// This header holds the layout of the element record (203 8-byte words in the
// work file, with the 20-word material and load block), the strain matrices
// BMATK / BMATR, the stiffness with elastic bedding and the equivalent nodal
// loads ELSTIF, the section values ELKRAF, the direction check STDRW and the
// record transfer ELREAD / ELWRIT. Matrices are stored column by
// column: entry (row i, column j), 1-based, of an m-row matrix is
// M[(j - 1) * m + (i - 1)]. Every argument is taken by reference; arrays are
// passed by their first word.
#pragma once

#include <cstdint>
#include <cstring>

// ---- Element record ---------------------------------------------------------------
// Words are counted from 1. Words 1-30 are an integer area of 32-bit integers;
// their 4-byte words are counted from 1 as well (4-byte word j covers bytes
// 4(j-1) .. 4j-1 of the record), so that in the work array's integer view the
// 4-byte word j of a record starting at real index R is integer index 2(R-1)+j
// (FELD-INDIZES word 2 = 2R is 4-byte word 2).
constexpr int kElRecWords = 203;
// Integer area (4-byte words).
constexpr int kElIntShellStart = 2;  // shell start node, position + 1
constexpr int kElIntShellEnd = 3;    // shell end node, position + 1
constexpr int kElIntNodeA = 4;       // element node a, renumbered, from 0
constexpr int kElIntNodeB = 5;       // element node b, renumbered, from 0
constexpr int kElIntEquations = 6;   // 6 equation numbers: 3a+1..3a+3, 3b+1..3b+3
// Real words.
constexpr int kElCoordShell = 31;    // z, r of the shell start (31, 32) and end (33, 34)
constexpr int kElGeometry = 35;      // z_a, r_a, z_b, r_b of the element (35-38)
constexpr int kElShellData = 49;     // shell data, 16 words (49-64)
constexpr int kElShellThickA = 49, kElShellThickE = 50, kElShellAlpha = 51;
constexpr int kElShellKuA = 52, kElShellKuE = 53, kElShellKwA = 54, kElShellKwE = 55;
constexpr int kElShellNu = 56;
constexpr int kElDirDr = 61, kElDirDz = 62, kElDirLength = 63, kElDirAngle = 64;
constexpr int kElElementData = 65;   // element data, 16 words (65-80)
constexpr int kElThickness = 65, kElKu = 66, kElKw = 67, kElAlpha = 70, kElNu = 71;
constexpr int kElE = 74, kElLength = 75, kElDr = 76, kElDz = 77, kElAngle = 78;
constexpr int kElDisplacement = 122; // element displacements, 6 words (122-127)
constexpr int kElSectionA = 128;     // section values at node a, 6 words (128-133)
constexpr int kElSectionB = 134;     // section values at node b, 6 words (134-139)
constexpr int kElLoadVector = 140;   // equivalent element load, global, 6 words (140-145)
constexpr int kElBlock = 146;        // material and load block, 20 words (146-165)
constexpr int kElStiffness = 166;    // stiffness 6 x 6, global, column by column (166-201)

// Material and load block (20 words; the element routines read words 1-19).
constexpr int kBlkWords = 20;
constexpr int kBlkE = 1;             // modulus of elasticity
constexpr int kBlkNu = 2;            // Poisson's ratio
constexpr int kBlkThick = 3;         // thickness
constexpr int kBlkKu = 4, kBlkKw = 5, kBlkKbeta = 6;  // bedding moduli per unit area
constexpr int kBlkAlpha = 7;         // coefficient of thermal expansion
constexpr int kBlkTemp = 8;          // uniform temperature T of the load case
constexpr int kBlkDTemp = 9;         // temperature half-difference dT = (tu - to)/2
constexpr int kBlkLoadA = 10;        // distributed load at node a: p_u, p_w, p_beta (10-12)
constexpr int kBlkLoadB = 13;        // distributed load at node b (13-15)
constexpr int kBlkGradient = 16;     // load gradients per unit of z: u, w, beta (16-18)
constexpr int kBlkZref = 19;         // reference level of the gradients
constexpr int kBlkFirstLoadWord = 8; // words 8-20 belong to the current load case

// 32-bit integer at 4-byte word j (1-based) of a record window.
inline int32_t ElRec_Int(const double *rec, int j)
{
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const unsigned char *>(rec) + 4 * (j - 1), 4);
    return v;
}
inline void ElRec_Set_Int(double *rec, int j, int32_t v)
{
    std::memcpy(reinterpret_cast<unsigned char *>(rec) + 4 * (j - 1), &v, 4);
}

// One element record as a value (tests, callers that keep a copy); in the
// run the record lives in its window of the work array.
struct ElementRecord {
    double word[kElRecWords];
    double &operator()(int k) { return word[k - 1]; }           // word k, 1-based
    double operator()(int k) const { return word[k - 1]; }
    double *at(int k) { return word + (k - 1); }
    const double *at(int k) const { return word + (k - 1); }
    int32_t intWord(int j) const { return ElRec_Int(word, j); }
    void setIntWord(int j, int32_t v) { ElRec_Set_Int(word, j, v); }
    double *geometry() { return at(kElGeometry); }
    double *block() { return at(kElBlock); }
    double *stiffness() { return at(kElStiffness); }
};
static_assert(sizeof(ElementRecord) == kElRecWords * 8, "element record must be 203 words");

// ---- Element routines --------------------------------------------------------------
// 4 x 6 strain-displacement matrix at xi (rows eps_s, eps_theta, kappa_s,
// kappa_theta; columns u_a, w_a, beta_a, u_b, w_b, beta_b), cleared first.
// mode 2: w enters the hoop strain linearly, the rotations not at all; other
// modes: cubic Hermite. The curvatures always use the cubic functions. On the
// axis (r(xi) = 0) the hoop terms are 0.
void BMATK(const double *geo, const double &xi, const int32_t &mode, double *B);
// 4 x 6 derivative along the meridian (d/ds, s = xi L) of the interpolation
// factors of BMATK, with 1/r, sin phi and cos phi held at their values at xi.
void BMATR(const double *geo, const double &xi, const int32_t &mode, double *Bp);
// Global 6 x 6 stiffness K (column by column) with elastic bedding, and the
// global equivalent nodal loads Fp of the distributed loads and FT of the
// temperature (6 words each), integrated with n Gauss points (1..10). K, Fp
// and FT are cleared first. blk is the material and load block.
void ELSTIF(const double *geo, const double *blk, const int32_t &n, double *K, double *Fp,
            double *FT);
// Section values S = (nl, ml, nm, mm, ql, qm) per unit ring length at xi
// from the local element displacements v (u, w, beta at a, then at b),
// cleared first. Moments are positive for tension on the +w face; ql is the
// transverse force in +w on the face whose outward normal points along +s
// (the sign of the element's end forces): ql = d(ml)/ds + (ml - mm) sin phi/r.
// At a point on the axis (r = 0) the hoop strain and hoop curvature are their
// limits for a shell closing there (d u_r/dr and kappa_s), so a plate centre
// shows the equal-biaxial state; ql there has no hoop correction term.
void ELKRAF(const double *geo, const double *blk, const double &xi, const double *v, double *S);
// ELKRAF at both ends, xi = 0 into Sa and xi = 1 into Sb (the same numbers),
// with the direction and the rigidities formed once.
void ELKRAF_Ends(const double *geo, const double *blk, const double *v, double *Sa, double *Sb);

// Direction angle atan2(d2, d1) of an element (the system input passes
// d1 = delta r, d2 = delta z). When both are exactly 0 the element has no
// length: error record "('#NO',i7)" with 9925 and FEHLE(9925), which ends the
// run; angle is then 0 should FEHLE return.
void STDRW(const double &d1, const double &d2, double &angle);

// Element records in the work file (logical file IOUT-COMMON word 5): the
// work-array words first..last (real view, 1-based) are read from / written
// as the record with that number (= element number), tag 100. Failures are
// reported by the record layer, which ends the run.
constexpr int32_t kElRecTag = 100;
void ELREAD(const int32_t &first, const int32_t &last, const int32_t &number);
void ELWRIT(const int32_t &first, const int32_t &last, const int32_t &number);
// Element record `number` for work in place: its words in the memory of the
// record layer when the work file holds them there, otherwise the element
// window of the work array with the record read into it. Word k of the
// record is at [k - 1]; ElRec_Int gives its 4-byte words. ELPUT after a
// change: writes the window back (nothing to do for a record in place). The
// pointer serves until the next record of the work file is added.
double *ELGET(const int32_t &number);
void ELPUT(const int32_t &number, const double *rec);
// Only the load vectors of ELSTIF (Fp, FT, the same numbers), for a later
// load case whose element stiffness is already in the record.
void ELLOAD(const double *geo, const double *blk, const int32_t &n, double *Fp, double *FT);
