// The shear-design record and the entry of the shear design: result reset,
// refusal of a current concrete class under old DIN 1045, turning of a
// T-section given wide-first, validation and dispatch.
#include "rcdesign/shear.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "material/mattypes.h"
#include "rcdesign/shearcur.h"
#include "rcdesign/shearold.h"

void Init_Querkraft_Data(QuerkraftData* q)
{
    if (!q) return;
    std::memset(q, 0, sizeof *q);
    q->alpha = 90.0;
    q->steelStressLimit = 300.0;
    q->vminSwitch = 1;
    q->roughness = 2;
    q->jointShare = 1.0;
    q->ringFactor = 1.0;
    q->compressionLimitFactor = 1.0;
}

int Shear_Refusal_Word(const QuerkraftData* q)
{
    if (!q) return SHEAR_REFUSED;
    const bool v = std::fabs(q->V) > 0.001, t = std::fabs(q->T) > 0.001;
    return SHEAR_REFUSED + (v ? 8 : 0) + (t ? 32 : 0) + (v && t ? 64 : 0);
}

double Shear_Negligible_Normal_Force(const MaterialModel* m)
{
    const double halfStep = 0.001;      // cm²/m: half the rounding step of the bending results
    const double floor = 0.001;         // kN/m: the design's own zero of a force
    const double fyd = m && m->steel && m->steelCount > 0 ? m->steel[0].fyd : 0.0;   // MN/m²
    // 1 cm²/m at 1 MN/m² carries 0.1 kN/m.
    return std::max(floor, 0.1 * halfStep * (std::isfinite(fyd) ? fyd : 0.0));
}

static void reset_results(QuerkraftData* q)
{
    for (int i = 0; i < 3; ++i) {
        q->vrdc[i] = q->rhoL[i] = q->designForce[i] = -1.0;
        q->asw[i] = q->torsionStirrups[i] = q->torsionLongitudinal[i] = q->interaction[i] = 0.0;
        q->range[i] = 0;
    }
    q->additionalForce = q->vrdmax = q->thetaResult = q->trdmax = -1.0;
    q->torsionChecks[0] = q->torsionChecks[1] = -1.0;
    for (int i = 0; i < 6; ++i) q->joint[i] = -1.0;
    q->joint[JOINT_ASI] = 0.0;
    q->jointRange = 0;
}

// A T-section whose web is wider than its flange is turned upside down.
static void turn_t_section(QuerkraftData* q)
{
    if (q->sectionType != 1 || q->width <= q->width2) return;
    std::swap(q->width, q->width2);
    q->flange1 = q->height - q->flange1;
    q->topDepth = q->height - q->topDepth;
    std::swap(q->d1, q->d2);
    std::swap(q->wall[0], q->wall[1]);
    std::swap(q->wall[2], q->wall[3]);
}

static bool valid_input(const QuerkraftData* q)
{
    // Every number the design reads is finite.
    const double inputs[] = {q->width, q->width2, q->width3, q->height, q->flange1, q->flange2, q->xd,
                             q->zd, q->depth, q->topDepth, q->d1, q->d2, q->wall[0], q->wall[1],
                             q->wall[2], q->wall[3], q->cover, q->flangeFactor[0], q->flangeFactor[1],
                             q->alpha, q->N, q->M, q->asl, q->V, q->V2, q->Vstrut, q->T,
                             q->flangeLength, q->flangeForceChange, q->providedShear, q->theta,
                             q->jointTheta, q->jointShare, q->jointNormalForce, q->jointWidth,
                             q->ringFactor, q->compressionLimitFactor, q->wallThickness};
    // v * 0 is NaN exactly for an infinite or NaN v, so one sum tells.
    double probe = 0.0;
    for (double v : inputs) probe += v * 0.0;
    if (!std::isfinite(probe)) return false;
    const double least = 0.001;
    return q->width >= least && q->height >= least && (q->sectionType == 3 || q->d1 >= least) &&
           q->d2 >= least && q->depth >= least && q->sizes[0] >= least && q->sizes[1] >= least;
}

int Calc_Querkraftbemessung(int method, QuerkraftData* q)
{
    if (!q) return SHEAR_REFUSED;
    reset_results(q);
    const MaterialModel* m = q->material;
    const bool haveConcrete = m && m->concreteCount > 0 && m->concrete;
    // Old DIN 1045 cannot design a concrete of the current classes; no design
    // runs without the concrete of the check.
    bool refused = !haveConcrete || (method == 0 && m->concrete[0].classNo >= 5);
    turn_t_section(q);
    if (!valid_input(q)) refused = true;
    if (refused) return Shear_Refusal_Word(q);
    if (q->ratioOption < 0) return Calc_Querkraft_Ungerissen(q);
    if (method == 0) return Calc_Querkraftbemessung_DIN1045(q);
    return Calc_Querkraft_Current(q);
}
