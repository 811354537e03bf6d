// Reading a calculated thin-walled model: the transfer of the outline
// analysis into the section values, the section summary, the position code
// of a line in the part tree and the stresses at a stress point.
#include "steel/dwqb.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int Get_DWQB_Line_Item_Code(int32_t number, int32_t* found)
{
    // Returns the count gathered by the search visitor over the part tree and hands out its sign
    // through found. An unknown line number gives 0 for both, while the sign of a search starts at
    // 1.
    DwqbLine* L = Find_DWQB_Line(number);
    if (!L) {
        if (found)
            *found = 0;
        return 0;
    }
    DwqbItemSearch s{L, 0, 1};
    DwqbPartVisitor v{};
    v.item = Find_DWQB_Line_Item_Code;
    v.item_user = &s;
    Visit_DWQB_Parts(&v);
    if (found)
        *found = s.sign;
    return s.count;
}

int Get_DWQB_Section_Summary(DwqbSectionSummary* summary)
{
    if (!summary)
        return 0;
    // Cleared before the checks, so a model without results leaves a summary of zeros and the
    // return value 0.
    std::memset(summary, 0, sizeof *summary);
    const DwqbModel& m = Get_DWQB_Model();
    if (!m.result.root || !m.part_values || !m.shear_centre)
        return 0;
    return Fill_DWQB_Section_Summary(summary, m.result.root, m.part_values, m.shear_centre);
}

int Calc_Point_Stresses(const DwqbPointStress* point, const double* F, double* out)
{
    if (!out)
        return 0;
    out[0] = out[1] = out[2] = 0.0;
    if (!point || !F)
        return 0;
    const double* c = point->c;
    double sigma = 0.0, tau = 0.0;
    // Flag bits switch contributions off: 0x1 the normal stress of F[0] to F[2], 0x2 the shear
    // stress of F[3] to F[5], 0x4 both warping parts. Contributions are added with their signs and
    // may cancel.
    if (!(point->flags & 0x1))
        sigma = c[0] * F[0] + c[1] * F[1] + c[2] * F[2];
    if (!(point->flags & 0x2))
        tau = c[5] * F[5] + c[3] * F[3] + c[4] * F[4];
    if (!(point->flags & 0x4)) {
        sigma += c[6] * F[6];
        tau += c[7] * F[7];
    }
    out[0] = sigma;
    out[1] = tau;
    // Equivalent stress after von Mises: sigma = 100 and tau = 50 give the root of 17500, about
    // 132.3.
    out[2] = std::sqrt(sigma * sigma + 3.0 * tau * tau);
    return 1;
}

void Set_DWQB_Section_Record_Values()
{
    DwqbModel& m = Get_DWQB_Model();
    DwqbSectionValues& v = m.section.values;
    const DwqbGivenValues& g = m.given;
    Save_DWQB_Model_Arrays();
    // Reset before the early return below, so a model without a result shows no cells.
    v.n_cells = 0;
    DwqbAccumulators& acc = Get_DWQB_Accumulators();
    // A working copy: given values replace calculated ones here without touching the accumulators.
    DwqbPartSectionValues W = acc.values;
    if (m.calc_flags & Flag_Centroid_Given) {
        W.A = g.A;
        W.y_s = g.y_s;
        W.z_s = g.z_s;
        W.alpha = g.alpha;
        W.I_1 = g.I_1;
        W.I_2 = g.I_2;
        W.W_1_max = g.W1_plus;
        W.W_1_min = g.W1_minus;
        W.W_2_max = g.W2_plus;
        W.W_2_min = g.W2_minus;
        W.int_y = W.A * W.y_s;
        W.int_z = W.A * W.z_s;
        // Axes through the origin without rotation need no transformation, and the second moments
        // about origin and centroid coincide.
        if (W.y_s == 0.0 && W.alpha == 0.0 && W.z_s == 0.0) {
            W.I_y = W.int_zz = W.I_1;
            W.I_z = W.int_yy = W.I_2;
            W.I_yz = W.int_yz = 0.0;
        } else {
            const double c = std::cos(W.alpha), s = std::sin(W.alpha);
            // Principal values turned back by alpha. I_1 = 100, I_2 = 20 and 30 degrees give I_y =
            // 80, I_z = 40 and I_yz = -34.6; the sum of 120 is kept.
            W.I_y = W.I_1 * c * c + W.I_2 * s * s;
            W.I_z = W.I_1 * s * s + W.I_2 * c * c;
            W.I_yz = c * s * (W.I_2 - W.I_1);
            // Parallel axis terms lead from the centroid to the origin of the model.
            W.int_zz = W.I_y + W.A * W.z_s * W.z_s;
            W.int_yy = W.I_z + W.A * W.y_s * W.y_s;
            W.int_yz = W.I_yz + W.A * W.y_s * W.z_s;
        }
    }
    const DwqbPart* root = m.result.root;
    DwqbSectionSummary S;
    std::memset(&S, 0, sizeof S);
    if (!root || !m.shear_centre || !Fill_DWQB_Section_Summary(&S, root, &W, m.shear_centre))
        return;
    // Rows are numbered from 2, so row(2) is the first value of the summary.
    auto row = [&](int k) -> double& { return S.values[k - 2]; };
    if ((m.calc_flags & Flag_IT_Given) && g.I_T > 0.0)
        row(71) = g.I_T;
    if ((m.calc_flags & Flag_Iw_Given) && g.I_w > 0.0) {
        row(62) = g.I_w;
        // Uses the rows as calculated, so it has to run before a given shear centre replaces them.
        // The maximum keeps the value from falling below the given I_w.
        row(61) = std::max(g.I_w, g.I_w + (row(55) - row(24)) * row(64) + (row(25) - row(56)) * row(65));
    }
    if (m.calc_flags & Flag_Shear_Centre_Given) {
        // Written last, so these givens win over the row 61 derived just above.
        row(61) = g.omega_centroid;
        row(55) = g.y_M;
        row(56) = g.z_M;
        row(86) = g.wagner;
        row(64) = g.int_omega_z;
        row(65) = g.int_omega_y;
    }
    int cells = 0;
    for (int i = 0; root->children && i < root->n_children; ++i)
        if (root->children[i])
            cells += root->children[i]->count;
    v.n_cells = cells;
    v.y_min = row(2);
    v.y_max = row(3);
    v.z_min = row(4);
    v.z_max = row(5);
    v.t_max = row(19);
    v.I_T = row(71);
    v.kappa_y = row(74);
    v.kappa_z = row(75);
    v.A = W.A;
    v.y_s = W.y_s;
    v.z_s = W.z_s;
    v.I_y0 = W.int_zz;
    v.I_z0 = W.int_yy;
    v.I_yz0 = W.int_yz;
    v.I_y = W.I_y;
    v.I_z = W.I_z;
    v.I_yz = W.I_yz;
    v.alpha = W.alpha;
    v.I_1 = W.I_1;
    v.I_2 = W.I_2;
    v.W1_plus = W.W_1_max;
    v.W1_minus = W.W_1_min;
    v.W2_plus = W.W_2_max;
    v.W2_minus = W.W_2_min;
    v.int_y = W.A * W.y_s;
    v.int_z = W.A * W.z_s;
    v.I_p = W.I_1 + W.I_2;
    v.y_M = row(55);
    v.z_M = row(56);
    v.I_w = row(62);
    v.omega_centroid = row(61);
    v.int_omega_z = row(64);
    v.int_omega_y = row(65);
    v.wagner = row(86);
    v.r1 = W.wagner_zeta;
    v.r2 = W.wagner_eta;
    // An area near zero gives 0 instead of an arbitrarily large quotient.
    v.i_p2 = std::fabs(W.A) > 0.001 ? (W.I_1 + W.I_2) / W.A : 0.0;
    v.omega_min = row(66);
    v.omega_max = row(67);

    // Extremes of the unit shear values: stresses, then flows.
    double lo[5], hi[5];
    Calc_DWQB_Shear_Extremes(0, 0, lo, 0.0, hi, 1);
    // The unit values change sign here, so the largest becomes the minimum: hi of 0.3 and 0.5 give
    // tau_min = -0.5. The cell component in psi keeps its sign.
    v.tau_min = -std::max(hi[0], hi[1]);
    v.tau_max = -std::min(lo[0], lo[1]);
    v.psi_min = lo[2];
    v.psi_max = hi[2];
    Calc_DWQB_Shear_Extremes(0, 0, lo, 0.0, hi, 0);
    v.q_min = -std::max(hi[0], hi[1]);
    v.q_max = -std::min(lo[0], lo[1]);

    // Takes the area and centroid just stored, so given values also count for the plastic axes.
    Calc_DWQB_Plastic_Axes(v.A, v.y_s, v.z_s);
    // Given plastic moduli are stored after that call and only as a pair; if one of them is zero,
    // neither is used.
    if ((m.calc_flags & Flag_Plastic_Moduli_Given) && g.W_pl_y != 0.0 && g.W_pl_z != 0.0) {
        v.W_pl_y = g.W_pl_y;
        v.W_pl_z = g.W_pl_z;
    }
}
