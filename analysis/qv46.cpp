// Result evaluation of a load case: element displacements, end forces and
// section values, averaged over the elements of a shell at each node.
#include "analysis/qv46.h"

#include <cmath>
#include <vector>

#include "analysis/assemb.h"
#include "analysis/element.h"
#include "analysis/j0050.h"
#include "analysis/lastvk.h"
#include "analysis/vecops.h"
#include "analysis/xbusy.h"

namespace {

constexpr double kPi = 3.14159265358979323846;


} // namespace

void QV46()
{
    const int32_t neq = GLOB(3);
    const int32_t nodes = neq / 3;
    const int32_t nelem = FELD(42);
    const int32_t one = 1;
    const double fone = 1.0, zero = 0.0;
    double *v = WA_RP(FELD(28));
    double *table = WA_RP(FELD(35));
    // 1. The displacements include the prescribed support displacements.
    const int32_t add = 2;
    VECOP(WA_RP(FELD(29)), one, v, one, neq, fone, add);
    const int32_t nshells = GLOB(16);
    const int32_t words = 7 * nodes;
    // The node table is cleared once; each shell then clears only the rows of
    // its own nodes behind it, so the evaluation stays linear in the shells.
    RFILL(table, one, words, zero);
    std::vector<int32_t> touched;
    // The records of the shell's elements that lie in place in the record
    // layer's memory (null: read into the element window), for the second pass.
    std::vector<double *> in_place;
    const double *window = WA_RP(FELD(1));
    for (int32_t s = 1; s <= nshells; ++s) {
        int32_t e0 = 0, e1 = -1;
        Shell_Element_Range(s, e0, e1);
        if (e0 < 1) e0 = 1;
        if (e1 > nelem) e1 = nelem;
        if (e1 < e0) continue;
        touched.clear();
        in_place.clear();
        for (int32_t e = e0; e <= e1; ++e) {
            // The record in place (or in the element window).
            double *rec = ELGET(e);
            in_place.push_back(rec != window ? rec : nullptr);
            const int32_t *LM = reinterpret_cast<const int32_t *>(rec) + (kElIntEquations - 1);
            const double *geo = rec + kElGeometry - 1;
            const double *blk = rec + kElBlock - 1;
            double *ve = rec + kElDisplacement - 1;
            const double *Ke = rec + kElStiffness - 1;
            double *Fe = rec + kElLoadVector - 1;
            double *Sa = rec + kElSectionA - 1;
            double *Sb = rec + kElSectionB - 1;
            const double za = geo[0], ra = geo[1], zb = geo[2], rb = geo[3];
            const double L = std::sqrt((zb - za) * (zb - za) + (rb - ra) * (rb - ra));
            const double c = L > 0.0 ? (zb - za) / L : 1.0;
            const double sn = L > 0.0 ? (rb - ra) / L : 0.0;
            // The element's displacements (VGATH), the end forces
            // f = K_e v_e - F_e (global directions, full ring) with the sums
            // of MMULT and the subtraction of VECOP, written out for the
            // 6 x 6 element.
            for (int i = 0; i < 6; ++i)
                if (LM[i] >= 1)
                    ve[i] = v[LM[i] - 1];
            double f[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
            for (int k = 0; k < 6; ++k) {
                const double vk = ve[k];
                for (int i = 0; i < 6; ++i) f[i] += Ke[k * 6 + i] * vk;
            }
            for (int i = 0; i < 6; ++i) f[i] -= fone * Fe[i];
            // Per unit ring length; on the axis the forces are 0.
            const double fa = ra != 0.0 ? -1.0 / (2.0 * kPi * ra) : 0.0;
            const double fb = rb != 0.0 ? 1.0 / (2.0 * kPi * rb) : 0.0;
            for (int i = 0; i < 3; ++i) {
                f[i] *= fa;
                f[i + 3] *= fb;
            }
            // Local directions: u along the meridian, w normal to it.
            for (int k = 0; k < 6; k += 3) {
                const double fz = f[k], fr = f[k + 1];
                f[k] = fz * c + fr * sn;
                f[k + 1] = fr * c - fz * sn;
                const double dz = ve[k], dr = ve[k + 1];
                ve[k] = dz * c + dr * sn;
                ve[k + 1] = dr * c - dz * sn;
            }
            ELKRAF_Ends(geo, blk, ve, Sa, Sb);
            // Meridional values from the end forces. The end moment has the
            // opposite sign of the strain moment of ELKRAF. At a node on the
            // axis the ring force per unit length has no value of its own:
            // nl and ml take the limit values of the strains there (a plate
            // centre carries the same moment in both directions, not 0), in
            // the sign of the end moments; ql is 0 by symmetry.
            if (ra != 0.0) { Sa[0] = f[0]; Sa[1] = f[2]; } else { Sa[1] = -Sa[1]; }
            Sa[4] = f[1];
            if (rb != 0.0) { Sb[0] = f[3]; Sb[1] = f[5]; } else { Sb[1] = -Sb[1]; }
            Sb[4] = f[4];
            ELPUT(e, rec);
            const int32_t na = ElRec_Int(rec, kElIntNodeA), nb = ElRec_Int(rec, kElIntNodeB);
            const double *S[2] = {Sa, Sb};
            const int32_t n[2] = {na, nb};
            for (int t = 0; t < 2; ++t) {
                if (n[t] < 0 || n[t] >= nodes) continue;
                double *row = table + 7 * n[t];
                if (row[6] == 0.0)
                    touched.push_back(n[t]);
                for (int i = 0; i < 6; ++i) row[i] += S[t][i];
                row[6] += 1.0;
            }
        }
        for (const int32_t k : touched) {
            double *row = table + 7 * k;
            if (row[6] >= 1.0)
                for (int i = 0; i < 6; ++i) row[i] /= row[6];
        }
        for (int32_t e = e0; e <= e1; ++e) {
            // A record in place is used again (the look-up of ELGET skipped,
            // its step of the busy button kept).
            double *rec = in_place[size_t(e - e0)];
            if (rec)
                BBSTEP();
            else
                rec = ELGET(e);
            double *Sa = rec + kElSectionA - 1;
            double *Sb = rec + kElSectionB - 1;
            const int32_t na = ElRec_Int(rec, kElIntNodeA), nb = ElRec_Int(rec, kElIntNodeB);
            if (na >= 0 && na < nodes)
                for (int i = 0; i < 6; ++i) Sa[i] = table[7 * na + i];
            if (nb >= 0 && nb < nodes)
                for (int i = 0; i < 6; ++i) Sb[i] = table[7 * nb + i];
            ELPUT(e, rec);
        }
        for (const int32_t k : touched)
            RFILL(table + 7 * k, one, 7, zero);
    }
}
