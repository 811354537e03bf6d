// Assembly of the element matrices and load terms (ASSEMB, ASSEMK), the
// support conditions (RANDB) and the gather/scatter of element vectors
// (VGATH). Every node keeps its three equations: a fixed degree of freedom is
// made inert by clearing its row and column, which the solver recognises by
// the zero diagonal.
#include "analysis/assemb.h"

#include "analysis/druri.h"
#include "analysis/element.h"
#include "analysis/h3659.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "analysis/vecops.h"

#include <algorithm>

namespace {

constexpr int32_t kTagMatrix = 150;
constexpr int32_t kTagConstrained = 151;
constexpr int32_t kTagLoad = 200;

void dump(const char *label, int32_t start)
{
    if (Core().debug[1] != 0) {
        const int32_t rows = 3, columns = GLOB(3) / 3, kind = 1;
        DRURI(label, start, rows, columns, kind, 4);
    }
}

void rec_write(int32_t number, const double *buf, int32_t count, int32_t tag)
{
    const int32_t file = IOUT(8), mark = 0;
    H1125H(file, number, mark, buf, count, tag);
}

void rec_read(int32_t number, double *buf, int32_t count)
{
    const int32_t file = IOUT(8), mark = 0;
    int32_t tag = 0;
    H1124H(file, number, mark, buf, count, tag);
}

} // namespace

void VGATH(const int32_t *LM, double *e, const int32_t &n, double *g, const int32_t &mode)
{
    const int32_t one = 1;
    const double f = 1.0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = LM[i];
        if (j < 1) continue;
        if (mode == 0)
            e[i] = g[j - 1];
        else if (mode == 2)
            g[j - 1] += e[i];
        else
            VECOP(e + i, one, g + (j - 1), one, one, f, mode);
    }
}

void ASSEMK(double *K, const int32_t *MAXA, const double *Se, const int32_t *LM, const int32_t &n)
{
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t li = LM[i - 1];
        if (li <= 0) continue;
        for (int32_t j = 1; j <= n; ++j) {
            const int32_t lj = LM[j - 1];
            if (lj <= 0 || li < lj) continue;
            // Packed position of (min(i, j), max(i, j)), row by row.
            const int32_t a = i < j ? i : j, b = i < j ? j : i;
            const int32_t kp = (a - 1) * n - (a - 1) * (a - 2) / 2 + (b - a);
            K[MAXA[li - 1] + (li - lj) - 1] += Se[kp];
        }
    }
}

void RANDB(double *K, const double *S, const int32_t *MAXA, const int32_t &neq)
{
    const int32_t n = neq < 0 ? -neq : neq;
    for (int32_t j = 1; j <= n; ++j) {
        const double s = S[j - 1];
        if (s > 0.0) {
            if (neq >= 0) K[MAXA[j - 1] - 1] += s;
        } else if (s < 0.0) {
            for (int32_t p = MAXA[j - 1]; p < MAXA[j]; ++p) K[p - 1] = 0.0;
            for (int32_t jj = j + 1; jj <= n; ++jj) {
                const int32_t p = MAXA[jj - 1] + (jj - j);
                if (p < MAXA[jj]) K[p - 1] = 0.0;
            }
        }
    }
}

void ASSEMB(int32_t &mode)
{
    const int32_t neq = GLOB(3), nwk = GLOB(4);
    const int32_t nelem = FELD(42);
    double *F = WA_RP(FELD(28));
    double *K = WA_RP(FELD(35));
    const int32_t *MAXA = WA_IP(FELD(21));
    const int32_t six = 6, gauss = 5, add = 2;
    for (int32_t e = 1; e <= nelem; ++e) {
        dump("L-L-", FELD(28));
        // The record in place (or in the element window).
        double *rec = ELGET(e);
        const double *geo = rec + kElGeometry - 1;
        const double *blk = rec + kElBlock - 1;
        double *Ke = rec + kElStiffness - 1;
        double *Fe = rec + kElLoadVector - 1;
        const int32_t *LM = reinterpret_cast<const int32_t *>(rec) + (kElIntEquations - 1);
        double FT[6];
        // The element stiffness does not change with the load case: formed
        // with the matrix in the first load case, later only the loads.
        if (mode >= 0)
            ELSTIF(geo, blk, gauss, Ke, Fe, FT);
        else
            ELLOAD(geo, blk, gauss, Fe, FT);
        for (int i = 0; i < 6; ++i) Fe[i] += FT[i];
        // An element without loads adds only zeros, which leave F as it is
        // (F, summed from +0, is never -0).
        if (Fe[0] != 0.0 || Fe[1] != 0.0 || Fe[2] != 0.0 || Fe[3] != 0.0 || Fe[4] != 0.0 || Fe[5] != 0.0)
            VGATH(LM, Fe, six, F, add);
        if (mode >= 0) {
            // Upper triangle row by row: K_e(i, j), j >= i.
            double Se[21];
            int k = 0;
            for (int i = 0; i < 6; ++i)
                for (int j = i; j < 6; ++j) Se[k++] = Ke[j * 6 + i];
            ASSEMK(K, MAXA, Se, LM, six);
        }
        ELPUT(e, rec);
    }
    // Prescribed support displacements: F -= K v_p with the matrix before
    // the support conditions. A load case without one (v_p all 0) leaves F
    // as it is: K v_p holds only zeros then, and F, summed from +0, is
    // never -0, so subtracting them changes no bit of F.
    if (GLOB(22) != 0) {
        double *scratch = WA_RP(FELD(36));
        double *vp = WA_RP(FELD(29));
        const int32_t one = 1;
        const double zero = 0.0, minus = -1.0;
        const bool displaced = std::any_of(vp, vp + neq, [](double x) { return x != 0.0; });
        if (displaced) {
            RFILL(scratch, one, neq, zero);
            if (mode < 0) rec_read(GLOB(31), K, nwk);
        }
        dump("STUV", FELD(29));
        if (displaced) {
            SKYMV(K, vp, scratch, MAXA, neq, nwk);
            VECOP(scratch, one, F, one, neq, minus, add);
        }
        dump("STUV", FELD(28));
    }
    if (mode > 0) {
        rec_write(GLOB(31), K, nwk, kTagMatrix);
        RANDB(K, WA_RP(FELD(25)), MAXA, neq);
        // The record of the factors follows; the run sequence overwrites it
        // with the factorised matrix of the same length.
        rec_write(GLOB(32), K, nwk, kTagConstrained);
    }
    rec_write(GLOB(26), F, neq, kTagLoad);
}
