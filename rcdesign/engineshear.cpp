// Shear step of the section design engine (see engineshear.h). Per row: the
// skip rules, the section values (blended over both directions for plates
// and shells designed in the principal shear direction), the longitudinal
// tension reinforcement, the shear record, the design, the copy of its
// results with the status bits and the envelope. Then per group the
// governing row, the longitudinal raise and the combined shear
// reinforcement. Nothing is allocated.
#include "rcdesign/engineshear.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "material/matmodel.h"
#include "nad/nadec2.h"
#include "platform/zudizarada.h"
#include "rcdesign/engineimpl.h"
#include "rcdesign/shear.h"
#include "rcdesign/shearold.h"
#include "rcdesign/shearside.h"

namespace {

const double kDegree = 3.14159265358979323846 / 180.0;
const double kLargest = 3.4028234663852886e38;  // start of the smallest V_Rd,max
const double kUndetermined = -0.5;                // below it a value is the mark -1.0
const double DRIVER_ZERO_SHEAR = 0.002;           // the driver's stand-in for a zero shear component
const double LEVER_ARM_OPTION = 0.9;              // z/d of the lever-arm option of the current codes

// Words of the combination's load row and elements of a design row.
const int LOAD_N = 1, LOAD_M = 4, LOAD_PHI0 = 17, LOAD_PRINCIPAL_COMPRESSION = 18, LOAD_V0 = 16;
const int ROW_N = 1, ROW_M = 2, ROW_V = 7, ROW_T = 8;

// Status bits of a row that governs its group at once.
const uint32_t COMB_SHEAR_GOVERNS_AT_ONCE = COMB_SHEAR_SKIPPED | COMB_SHEAR_STRUT_EXCEEDED;

bool over_both_directions(const DesignPointRecord& r)
{
    return (r.calcMode == 5 || r.calcMode == 7) && r.shearInDirections == 0;
}

uint32_t bits(int32_t status) { return static_cast<uint32_t>(status); }

const CombinationForceRow* load_row(const DesignPointRecord& r, int combination)
{
    const CheckLoadVector& v = r.designLoads;
    return v.loads && combination >= 0 && combination < v.count ? &v.loads[combination] : nullptr;
}

double load_word(const DesignPointRecord& r, int combination, int word)
{
    const CombinationForceRow* row = load_row(r, combination);
    return row ? row->w[word] : 0.0;
}

double cos2(double degrees)
{
    double c = std::cos(degrees * kDegree);
    return c * c;
}

// An envelope value: once not determinable (-1.0) it stays so.
void raise(double& envelope, double value)
{
    if (envelope > kUndetermined) envelope = std::max(envelope, value);
}

// The section values and forces handed to the shear design of one row.
struct RowInput {
    double N, M, V, d, xd, zd, top, bottom;
    double ownN;            // the normal force of the row's own bending design
    double faceArea[2];     // bottom, top: the areas for A_sl
    double faceMinimum[2];  // the fixed minimum of those faces
};

// Step 1 end: a row whose bending result is unusable carries no shear
// result; a compressed-section row is marked.
void end_of_row(CombinationRecord& c)
{
    if (bits(c.status) & COMB_FAILURE_MASK) {
        for (double* v : {c.shearRhoL, c.shearArea, c.shearLongitudinal, c.jointResults, c.shearForce,
                          c.torsionStirrups, c.torsionLongitudinal, c.interaction})
            for (int k = 0; k < (v == c.jointResults ? 6 : 3); ++k) v[k] = -1.0;
        for (double* v : {&c.shearVRdc, &c.flangeStrutCapacity[0], &c.flangeStrutCapacity[1], &c.shearTensileForce,
                          &c.shearVRdmax, &c.webWidth, &c.strutAngle, &c.shiftLength, &c.leverArm,
                          &c.shearMinimumArea, &c.shearBeforeMinimum, &c.shearAuxiliary, &c.torsionCapacity,
                          &c.torsionResults[0], &c.torsionResults[1], &c.torsionWall, &c.torsionCentreline,
                          &c.fctd})
            *v = -1.0;
        c.jointRange = -1;
        for (int k = 0; k < 3; ++k) c.shearRange[k] = -1;
    }
    if (bits(c.status) & COMB_COMPRESSED_ZETA) c.status2 |= COMB2_COMPRESSED_ZETA_SHEAR;
}

// The face (0 bottom, 1 top) on the tension side of the shear direction: a
// positive moment stretches the bottom face. Without a moment the face whose
// layer lies nearer to the middle (the smaller effective depth) is taken.
int tension_face(const RowInput& in)
{
    if (in.M > ENGINE_TOL) return 0;
    if (in.M < -ENGINE_TOL) return 1;
    return in.top > in.bottom ? 1 : 0;
}

// Effective depth of the layer on the tension side: h - c.
double tension_depth(double h, const RowInput& in)
{
    return h - (tension_face(in) == 1 ? in.top : in.bottom);
}

// Current families: the effective depth of the shear design is measured to
// the reinforcement on the tension side. The bending result of a row without
// tension steel carries the depth of its neutral axis (up to h), which no
// layer reaches, and a row without a compression zone takes the layer that
// is stretched most. The lever arm and x/d follow the new depth (z never
// exceeds d, x stays where it is).
void limit_depth(const DesignPointRecord& r, const CombinationRecord& c, bool blended, RowInput& in)
{
    const double dt = tension_depth(r.thickness, in);
    if (!(dt > ENGINE_TOL)) return;
    const double before = in.d;
    if (!blended && c.xi < ENGINE_TOL && c.strainMin > 0.0)
        in.d = dt;
    else
        in.d = std::min(in.d, dt);
    if (!(before > ENGINE_TOL) || std::fabs(in.d - before) <= ENGINE_EPS) return;
    in.xd *= before / in.d;
    if (in.zd >= ENGINE_TOL) in.zd = std::min(in.zd * before, in.d) / in.d;
}

// Whether a row over both directions takes the resultant shear force: its
// direction's component carries a share of it. Old DIN 1045 designs the
// shear with the lever arm of the loaded direction's row and lets the
// largest tau_0 govern, so a component that only holds the driver's stand-in
// for zero (0.002 kN/m, which keeps the shear design on) does not count.
bool shear_loaded(const EngineCall& call, double component)
{
    const double placeholder = call.current ? 0.0 : DRIVER_ZERO_SHEAR;
    return std::fabs(component) > placeholder + ENGINE_TOL;
}

// Step 4: longitudinal tension reinforcement A_sl; determined: the row gets
// the bit of a determined A_sl.
double tension_reinforcement(const EngineCall& call, CombinationRecord& c, const RowInput& in)
{
    const DesignPointRecord& r = *call.record;
    double asl;
    if (r.shearSpare1 > ENGINE_TOL) {
        // A given longitudinal reinforcement lies on the tension face (half
        // on each face of a member in tension), so A_sl is the whole of it.
        asl = r.shearSpare1;
    } else if (!call.current || c.steelStrainMax < -ENGINE_EPS) {
        return 0.0;
    } else {
        double face[2];
        for (int f = 0; f < 2; ++f) face[f] = std::max(in.faceArea[f], in.faceMinimum[f]);
        // A section in tension over its whole depth counts the layer on the
        // tension side only, as the ratio rho_l of the norms does.
        bool bothInTension = c.steelStrainMin > ENGINE_EPS;
        asl = face[bothInTension ? tension_face(in) : (c.mainLayer == 1 ? 1 : 0)];
    }
    c.status |= static_cast<int32_t>(COMB_SHEAR_LONGITUDINAL);
    return asl < 0.005 ? 0.0 : asl;
}

// Step 5: the shear record of the row.
// app: the application number of the job, read once per call of the shear
// step (only asked for with a lever-arm rule below 1).
void fill_record(const EngineCall& call, const CombinationRecord& c, const RowInput& in, double asl, double T,
                 int app, QuerkraftData& q)
{
    const DesignPointRecord& r = *call.record;
    const bool old = !call.current;
    const bool membrane = r.calcMode == 6;
    const bool plain = r.designMode == 4;
    Init_Querkraft_Data(&q);
    q.sectionType = 0;
    q.width = r.stripWidth;
    q.width2 = 0.0;
    q.width3 = r.beamDims2[0];
    q.height = r.thickness;
    q.xd = in.xd;
    q.zd = in.zd;
    q.depth = in.d;
    q.sizes[0] = r.thicknessM * 1e4;
    q.sizes[1] = r.sectionInertia * 1e4;
    q.topDepth = r.centroidDepth;
    if (old) {
        q.d1 = (r.axisTop1 + r.axisTop2) / 2.0;
        q.d2 = (r.axisBottom1 + r.axisBottom2) / 2.0;
    } else {
        q.d1 = in.top;
        q.d2 = in.bottom;
    }
    // The cover of the longitudinal reinforcement: with the lever-arm option
    // the rule z = 0.9 d, and in every case the cap of the truss's z.
    const double cover = Shear_Lever_Cover(r);
    q.cover = r.leverArmRule >= 1 ? cover : 0.0;
    q.coverLimit = old ? 0.0 : cover;
    q.flangeFactor[0] = r.shearResults[0];
    q.flangeFactor[1] = r.shearResults[1];
    q.alpha = r.shearAlpha;
    q.N = in.N;
    q.M = in.M;
    q.asl = asl;
    q.V = q.Vstrut = in.V;
    q.T = T;
    q.flangeLength = r.shearSpare3[1];
    q.flangeForceChange = r.shearSpare3[0];
    q.providedShear = r.baseShearArea;
    q.material = &r.material;
    q.memberKind = !old && r.shearRule > 0 ? 2 : r.shearRule;
    q.steelType = r.shearSteelType;
    q.minimumSwitch = (r.calcMode == 5 || r.calcMode == 7) && r.shearInDirections ? 0 : r.shearMinimum;
    q.principalSwitch = plain ? 1 : 0;
    q.ratioOption = membrane ? -1 : (old ? r.shearOption1 : r.increaseLongitudinal);
    q.depthSwitch = old ? r.principalCheckRule : 1;
    q.vminSwitch = r.vrdctMinimum;
    q.jointSwitch = r.shearJoint;
    q.roughness = r.jointSurface;
    q.jointOption = r.shearBridgeFlag;
    q.noDesign = r.shearWorkInt;
    q.fixedAngle = r.simplifiedAssumption;
    q.theta = old ? static_cast<double>(r.shearRange) : r.strutAngle;
    q.jointTheta = r.strutAngleCopy;
    q.jointShare = r.shearFactor;
    q.jointNormalForce = r.jointFactor;
    q.jointWidth = r.shearWidth;
    q.ringFactor = r.shearWork;
    q.compressionLimitFactor = r.membraneShearFactor;
    q.wallThickness = 0.0;

    const bool compressed = (bits(c.status) & COMB_COMPRESSED_ZETA) != 0;
    // A normal force too small to move the bending design counts as none
    // (current families, not a membrane, whose N is its principal
    // compression): the section in tension or in compression throughout that
    // such a force alone makes would otherwise take the lever arm of a
    // normal force (h - d1 - d2, 2/3 h), a step away from that of the row
    // without one. Where it also made the row's own bending compressed
    // throughout, that is no state of the section either: the row takes the
    // bending's values without a normal force (no compression zone, z = d).
    // A row over both directions whose own direction is compressed keeps
    // that state.
    const double negligible = Shear_Negligible_Normal_Force(&r.material);
    const bool noNormalForce = !old && !membrane && std::fabs(in.N) <= negligible;
    if (noNormalForce) {
        q.N = 0.0;
        if (compressed && std::fabs(in.ownN) <= negligible) {
            q.xd = 0.0;
            q.zd = 1.0;
        }
    }
    if (r.leverArmRule < 1 && app == 242) q.zd = old ? 0.875 : LEVER_ARM_OPTION;
    if (r.leverArmRule == 1) {
        // The option changes the lever arm only. Whether the section has a
        // compression zone is read from the x/d handed to the design: over
        // both directions that is the blended one, which a row of the other
        // direction (its own bending in tension throughout) must not drop,
        // or it would lose its longitudinal reinforcement in V_Rd,c.
        if (noNormalForce) {
            // No normal force: whatever the moment (where a wall's meridian
            // moment changes sign it is 0 or a small remainder, whose
            // compression zone the bending design puts below its tolerance)
            // the truss takes the rule's z = 0.9 d with the code's cap, like
            // the rows around it, not the z = d of a vanishing compression
            // zone.
            q.zd = LEVER_ARM_OPTION;
            if (q.xd < ENGINE_TOL) q.xd = 0.0;
        } else if (in.xd >= ENGINE_TOL) {
            q.zd = 0.0;
        } else {
            // The normal force is the one of the shear direction and keeps
            // its sign: a row stretched in its own direction may lie in a
            // wall compressed in the direction of the shear force.
            q.zd = 1.0;
            if (!compressed) q.xd = 0.0;
        }
    }
    if (plain) {
        q.vminSwitch = q.jointSwitch = q.minimumSwitch = 0;
        q.flangeLength = 0.0;
        if (membrane && !old) q.ratioOption = 0;
    }
}

// Step 7: the results into the row's record.
void copy_results(const EngineCall& call, QuerkraftData& q, CombinationRecord& c)
{
    for (int k = 0; k < 3; ++k) {
        c.shearRhoL[k] = q.rhoL[k];
        c.shearArea[k] = q.asw[k];
        c.shearForce[k] = q.designForce[k];
        c.torsionStirrups[k] = q.torsionStirrups[k];
        c.torsionLongitudinal[k] = q.torsionLongitudinal[k];
        c.interaction[k] = q.interaction[k];
        c.shearRange[k] = q.range[k];
    }
    c.shearVRdc = q.vrdc[0];
    c.flangeStrutCapacity[0] = q.vrdc[1];
    c.flangeStrutCapacity[1] = q.vrdc[2];
    c.webWidth = q.width;
    c.shearTensileForce = q.additionalForce;
    c.shearVRdmax = q.vrdmax;
    c.strutAngle = q.thetaResult;
    const bool shift = q.ratioOption >= 0 && call.current && q.additionalForce > 0.0 && std::fabs(q.Vstrut) > ENGINE_TOL;
    c.shiftLength = shift ? q.additionalForce * q.leverArm / std::fabs(q.Vstrut) : 0.0;
    c.torsionCapacity = q.trdmax;
    c.torsionResults[0] = q.torsionChecks[0];
    c.torsionResults[1] = q.torsionChecks[1];
    c.leverArm = q.leverArm;
    c.torsionWall = q.wallThickness;
    c.torsionCentreline = q.centreline;
    for (int k = 0; k < 6; ++k) c.jointResults[k] = q.joint[k];
    c.jointRange = q.jointRange;
    c.shearMinimumArea = q.aswMin;
    c.shearBeforeMinimum = q.aswBeforeMinimum;
    c.fctd = q.fctd;
    // The resistance normalises the record's angle of the shear
    // reinforcement and changes nothing else: the record keeps its own.
    const double alpha = q.alpha;
    c.shearAuxiliary = Calc_VRd_Bewehrung(&q, q.asw[0], 0);
    q.alpha = alpha;
}

// Step 8: the ShearStatus word as status bits of the row.
void map_status(const EngineCall& call, int32_t s, const QuerkraftData& q, CombinationRecord& c)
{
    const DesignPointRecord& r = *call.record;
    const bool beam = r.calcMode >= 0 && r.calcMode <= 4;
    uint32_t st = 0, st2 = 0;
    if (s & SHEAR_STRUT_EXCEEDED) {
        st |= COMB_SHEAR_STRUT_EXCEEDED;
        for (double& a : c.shearArea) a = 0.0;
    }
    if (s & SHEAR_STRUT_BY_TENSION) st |= COMB_SHEAR_STRUT_BY_TENSION;
    if (s & SHEAR_MINIMUM_GOVERNS) st |= COMB_SHEAR_MINIMUM_GOVERNS;
    if (s & SHEAR_UNCRACKED) st2 |= COMB2_UNCRACKED_8000;
    if (s & SHEAR_UNCRACKED_ZONE) st2 |= COMB2_UNCRACKED_2000;
    if (s & SHEAR_UNCRACKED_TORSION) st2 |= COMB2_SHEAR_STATUS_4000;
    if (s & SHEAR_VMIN_GOVERNS) st2 |= COMB2_VMIN_GOVERNS;
    if (s & SHEAR_STRUT_AT_CAPACITY) st2 |= COMB2_STRUT_AT_CAPACITY;
    if (s & SHEAR_STRUT_ADAPTED) st2 |= COMB2_STRUT_ADAPTED;
    if ((s & SHEAR_WIDTH_RATIO) && beam) st |= COMB_BEAM_SHEAR_400;
    if ((s & SHEAR_BY_LONGITUDINAL_RATIO) && call.current) {
        st |= COMB_NO_SHEAR_WITH_LONGITUDINAL;
        // The longitudinal reinforcement of the tension layer at the ratio
        // the design found; the third value when no layer is in tension.
        double as = 0.01 * c.webWidth * q.rhoL[0] * q.depth;
        bool layerKnown = (c.mainLayer == 0 || c.mainLayer == 1) && c.steelStrainMax >= -ENGINE_EPS;
        int slot = layerKnown ? c.mainLayer : 2;
        c.shearLongitudinal[slot] = as;
        if (beam && layerKnown && as > c.area[slot]) {
            c.area[slot] = as;
            double& req = call.record->results.requiredULS.v[slot];
            req = std::max(req, as);
            st |= COMB_VRDC_LONGITUDINAL_RAISED;
        }
    }
    if (s & SHEAR_NO_DESIGN) st |= COMB_SHEAR_STATUS_800;
    if (s & SHEAR_JOINT_STRUT_LOW) st2 |= COMB2_JOINT_STRUT_LOW;
    if (s & SHEAR_JOINT_LIMITED) st2 |= COMB2_JOINT_LIMITED;
    if (s & SHEAR_JOINT_TENSION_IGNORED) st2 |= COMB2_JOINT_TENSION_IGNORED;
    if (s & (SHEAR_NO_TORSION_REINFORCEMENT | SHEAR_TORSION_UNDETERMINED)) {
        for (int k = 0; k < 3; ++k) c.torsionStirrups[k] = c.torsionLongitudinal[k] = 0.0;
        if (s & SHEAR_NO_TORSION_REINFORCEMENT) st |= COMB_SHEAR_STATUS_10;
        if (s & SHEAR_TORSION_UNDETERMINED) st |= COMB_SHEAR_TORSION_UNDETERMINED;
    }
    if (s & SHEAR_INTERACTION_EXCEEDED) st |= COMB_SHEAR_TORSION_INTERACTION;
    c.status |= static_cast<int32_t>(st);
    c.status2 |= static_cast<int32_t>(st2);
}

// Step 9: the envelope of the shear results over the rows.
void envelope(const EngineCall& call, int32_t s, const CombinationRecord& c)
{
    const DesignPointRecord& r = *call.record;
    if (!(call.current ? over_both_directions(r) : true)) return;
    DesignPointResults& res = call.record->results;
    const double base = r.baseShearArea;
    const bool jointCounts = call.current && r.shearJoint != 0 && r.jointCheck == 1;
    const double asi = c.jointResults[JOINT_ASI];

    double before = jointCounts ? std::max(c.shearBeforeMinimum, asi) : c.shearBeforeMinimum;
    raise(res.shearRequired, std::max({base, c.shearMinimumArea, 2.0 * c.torsionStirrups[0] + before}));
    for (int k = 0; k < 2; ++k) raise(res.flangeShearRequired[k], 2.0 * c.torsionStirrups[1 + k] + c.shearArea[1 + k]);
    raise(res.jointRequired, asi);
    raise(res.shearWebRequired, jointCounts ? std::max({base, c.shearArea[0], asi}) : std::max(base, c.shearArea[0]));
    raise(res.torsionStirrupsRequired, c.torsionStirrups[0]);
    for (int k = 0; k < 3; ++k) raise(res.torsionLongitudinalRequired[k], c.torsionLongitudinal[k]);

    if (s & SHEAR_FAILED) {
        res.shearRequired = -1.0;
        if (s & SHEAR_FLANGE_EXCEEDED) res.flangeShearRequired[0] = res.flangeShearRequired[1] = -1.0;
        for (double& v : res.torsionLongitudinalRequired) v = -1.0;
    }
    if (asi < kUndetermined || ((s & SHEAR_STRUT_EXCEEDED) && res.shearWebRequired > kUndetermined))
        res.jointRequired = res.shearWebRequired = -1.0;
    if (s & SHEAR_TORSION_UNDETERMINED) res.torsionStirrupsRequired = -1.0;
}

// The shear design of the last row of a call: the rows of a combination
// often hand the design the same record (equal rows of a direction, the
// blended values of both directions), and within one call of the shear
// step the material, the annex and the job do not change, so a record of the
// same bytes has the same design.
struct ShearMemo {
    bool set = false;
    int32_t status = 0;
    QuerkraftData in;
    QuerkraftData out;
};

int32_t shear_design(int32_t code, QuerkraftData& q, ShearMemo& memo)
{
    if (memo.set && std::memcmp(&memo.in, &q, sizeof q) == 0) {
        std::memcpy(static_cast<void*>(&q), &memo.out, sizeof q);
        return memo.status;
    }
    std::memcpy(static_cast<void*>(&memo.in), &q, sizeof q);
    const int32_t s = Calc_Querkraftbemessung(code, &q);
    std::memcpy(static_cast<void*>(&memo.out), &q, sizeof q);
    memo.status = s;
    memo.set = true;
    return s;
}

// Steps 1 to 9 for row i; blend: the combination's values over both
// directions (null for the other rows).
void shear_row(EngineCall& call, int i, const ShearBlend* blend, int app, ShearMemo& memo)
{
    DesignPointRecord& r = *call.record;
    CombinationRecord& c = r.combinations[i];
    const DesignForceRow& row = r.designLoads.out[i];
    const int direction = Engine_Row_Direction(call, i);
    const int offset = direction == 1 ? 0 : call.layerCount / 2;

    bool skip = (bits(c.status) & COMB_NOT_DESIGNED) || c.area[0] < 0.0 || c.area[1] < 0.0 || (blend && blend->skip);
    RowInput in{};
    if (!skip && blend) {
        in.N = blend->N;
        in.M = blend->M;
        in.V = shear_loaded(call, row.w[ROW_V]) ? blend->v0 : 0.0;
        in.d = blend->depth;
        in.xd = blend->xd;
        in.top = blend->top;
        in.bottom = blend->bottom;
        in.faceArea[0] = blend->areaBottom;
        in.faceArea[1] = blend->areaTop;
        in.faceMinimum[0] = blend->minimumBottom;
        in.faceMinimum[1] = blend->minimumTop;
    } else if (!skip) {
        in.N = row.w[ROW_N];
        in.M = row.w[ROW_M];
        in.V = row.w[ROW_V];
        if (r.calcMode == 6) {
            // A membrane checks its principal compression; in tension there
            // is nothing to check.
            double nd = load_word(r, i / call.rowsPerCombination, LOAD_PRINCIPAL_COMPRESSION);
            in.N = nd;
            in.M = 0.0;
            skip = nd > -ENGINE_TOL;
        }
        in.d = c.effectiveDepth;
        in.xd = c.xi;
        in.top = direction == 1 ? r.axisTop1 : r.axisTop2;
        in.bottom = direction == 1 ? r.axisBottom1 : r.axisBottom2;
        for (int f = 0; f < 2; ++f) {
            in.faceArea[f] = c.area[f];
            in.faceMinimum[f] = call.fixedMinimum.v[offset + f];
        }
    }
    if (skip) {
        c.status |= static_cast<int32_t>(COMB_SHEAR_SKIPPED);
        end_of_row(c);
        return;
    }
    in.zd = c.zeta;
    in.ownN = row.w[ROW_N];
    if (call.current) limit_depth(r, c, blend != nullptr, in);

    double asl = tension_reinforcement(call, c, in);
    // Old DIN 1045 reads this field as the factor from the given to the
    // design forces. The rows carry service forces and tau_0 = Q / (b z)
    // is taken under service load, so the factor is the global 1.75 itself,
    // not the factor the row's bending design reached (which for a
    // compressed wall without steel is the load factor of the concrete).
    if (!call.current) asl = DIN1045_SERVICE_FACTOR;
    QuerkraftData q;
    fill_record(call, c, in, asl, row.w[ROW_T], app, q);
    int32_t s = shear_design(r.material.code, q, memo);
    copy_results(call, q, c);
    map_status(call, s, q, c);
    end_of_row(c);
    if (!(bits(c.status) & COMB_FAILURE_MASK)) envelope(call, s, c);
}

// ---- Governing row per group.

// The fields a row takes from its group's governing row.
void take_governing(CombinationRecord& to, const CombinationRecord& from)
{
    to.shearRhoL[0] = from.shearRhoL[0];
    to.shearArea[0] = from.shearArea[0];
    to.shearForce[0] = from.shearForce[0];
    to.torsionStirrups[0] = from.torsionStirrups[0];
    to.torsionLongitudinal[0] = from.torsionLongitudinal[0];
    to.interaction[0] = from.interaction[0];
    to.shearVRdc = from.shearVRdc;
    to.shearTensileForce = from.shearTensileForce;
    to.shearVRdmax = from.shearVRdmax;
    to.webWidth = from.webWidth;
    to.strutAngle = from.strutAngle;
    to.shiftLength = from.shiftLength;
    for (int k = 0; k < 3; ++k) to.shearLongitudinal[k] = from.shearLongitudinal[k];
    to.leverArm = from.leverArm;
    for (int k = 0; k < 6; ++k) to.jointResults[k] = from.jointResults[k];
    to.shearMinimumArea = from.shearMinimumArea;
    to.shearBeforeMinimum = from.shearBeforeMinimum;
    to.shearAuxiliary = from.shearAuxiliary;
    to.torsionCapacity = from.torsionCapacity;
    to.torsionResults[0] = from.torsionResults[0];
    to.torsionResults[1] = from.torsionResults[1];
    to.fctd = from.fctd;
    to.jointRange = from.jointRange;
    to.shearRange[0] = from.shearRange[0];
    // The status words are the governing row's; a row keeps the marks of its
    // own unusable bending result, which the failure scan needs.
    to.status = static_cast<int32_t>(bits(from.status) | (bits(to.status) & COMB_FAILURE_MASK));
    to.status2 = from.status2;
}

// The empty result of an old-code group without a governing row.
void take_empty(CombinationRecord& c)
{
    CombinationRecord empty{};
    empty.status = 0;
    take_governing(c, empty);
}

// A row set of one group: the rows [first, end) of one combination, of one
// direction or of both (direction 0).
struct Group {
    int first, end, direction;
};

bool in_group(const EngineCall& call, const Group& g, int i)
{
    return g.direction == 0 || Engine_Row_Direction(call, i) == g.direction;
}

// Current families: the governing row, -1 when no row qualifies. Every row
// whose shear design ran competes: V_Rd,c = 0 is a resistance like any
// other (DIN 1045-1:2001 has no minimum, so a row without longitudinal
// reinforcement and axial compression has none), and the links of such a
// row are the section's. At equal links a row that carries the shear force
// goes before one that does not: over both directions the rows of the
// direction without a share of the resultant are designed for V = 0, and
// their V_Rd,max (at their own lever arm) says nothing of the section's
// shear, nor does their v_Ed of 0.
int governing_current(const EngineCall& call, const Group& g)
{
    const CombinationRecord* rows = call.record->combinations;
    int best = -1;
    bool bestLoaded = false;
    double bestAsw = 0.0, bestVmax = kLargest, bestPair = 0.0, bestThird = 0.0;
    for (int i = g.first; i < g.end; ++i) {
        if (!in_group(call, g, i)) continue;
        const CombinationRecord& c = rows[i];
        if (bits(c.status) & COMB_SHEAR_GOVERNS_AT_ONCE) return i;
        if (!(c.shearVRdc > kUndetermined)) continue;
        double asw = c.shearArea[0], vmax = c.shearVRdmax;
        double pair = std::max(c.shearLongitudinal[0], c.shearLongitudinal[1]), third = c.shearLongitudinal[2];
        const bool loaded = std::fabs(c.shearForce[0]) > ENGINE_EPS;
        bool take = asw > bestAsw + ENGINE_TOL;
        if (!take && std::fabs(asw - bestAsw) <= ENGINE_TOL) {
            if (loaded != bestLoaded) {
                take = loaded;
            } else {
                take = vmax < bestVmax - ENGINE_TOL;
                if (!take && std::fabs(vmax - bestVmax) <= ENGINE_TOL)
                    take = pair > bestPair + ENGINE_TOL || third > bestThird + ENGINE_TOL;
            }
        }
        if (take) {
            best = i;
            bestLoaded = loaded;
            bestAsw = asw;
            bestVmax = vmax;
            bestPair = pair;
            bestThird = third;
        }
    }
    return best;
}

// Old DIN 1045: the governing row; -1 when the group keeps its own values,
// -2 when every row takes the empty result.
int governing_old(const EngineCall& call, const Group& g)
{
    const CombinationRecord* rows = call.record->combinations;
    struct Best {
        int row = -1;
        double asw = 0.0, vrdc = 0.0;
    } sub[2];
    bool firstPresent = false;
    for (int i = g.first; i < g.end; ++i) {
        if (!in_group(call, g, i)) continue;
        const CombinationRecord& c = rows[i];
        int k = bits(c.status) & (COMB_SHEAR_MINIMUM_GOVERNS | COMB_SHEAR_STRUT_BY_TENSION) ? 1 : 0;
        if (k == 0) firstPresent = true;
        Best& b = sub[k];
        bool bestFailed = b.row >= 0 && (bits(rows[b.row].status) & COMB_SHEAR_GOVERNS_AT_ONCE);
        if (bits(c.status) & COMB_SHEAR_GOVERNS_AT_ONCE) {
            if (!bestFailed) b.row = i;
            continue;
        }
        // A failed row stays the best of its subgroup.
        if (bestFailed) continue;
        double asw = c.shearArea[0], vrdc = c.shearVRdc;
        bool take = asw > b.asw + ENGINE_TOL || (std::fabs(asw - b.asw) <= ENGINE_TOL && vrdc > b.vrdc + ENGINE_TOL);
        if (take) {
            b.row = i;
            b.asw = asw;
            b.vrdc = vrdc;
        }
    }
    if (sub[0].row >= 0) return sub[0].row;
    if (sub[1].row < 0) return -1;
    return firstPresent ? -2 : sub[1].row;
}

void raise_area(DesignPointRecord& r, CombinationRecord& c, int layer, int face, double value)
{
    if (!(c.area[face] > -ENGINE_TOL) || !(value > c.area[face])) return;
    c.area[face] = value;
    double& req = r.results.requiredULS.v[layer];
    req = std::max(req, value);
    c.status |= static_cast<int32_t>(COMB_VRDC_LONGITUDINAL_RAISED);
}

// The longitudinal reinforcement that makes V_Rd,c sufficient raises the
// bending areas (current families).
void raise_longitudinal(EngineCall& call, const Group& g, int gov)
{
    DesignPointRecord& r = *call.record;
    CombinationRecord& top = r.combinations[gov];
    if (!(bits(top.status) & COMB_NO_SHEAR_WITH_LONGITUDINAL)) return;
    const double* sl = top.shearLongitudinal;
    bool pair = sl[0] >= ENGINE_TOL || sl[1] >= ENGINE_TOL;
    double bottom = pair ? sl[0] : sl[2], topFace = pair ? sl[1] : sl[2];
    if (!over_both_directions(r)) {
        int offset = Engine_Row_Direction(call, gov) == 1 ? 0 : call.layerCount / 2;
        raise_area(r, top, offset, 0, bottom);
        raise_area(r, top, offset + 1, 1, topFace);
        return;
    }
    // Split between the directions so that the projection of step 2 gives
    // back the value: c1 A1 + c2 A2 = A.
    double phi0 = load_word(r, g.first / call.rowsPerCombination, LOAD_PHI0);
    double c1 = cos2(phi0 - r.angle1), c2 = cos2(r.angle1 + r.angle2 - phi0);
    double S = c1 * c1 + c2 * c2;
    double share[2] = {S > ENGINE_EPS ? c1 / S : 1.0, S > ENGINE_EPS ? c2 / S : 1.0};
    double value[2][2];
    for (int k = 0; k < 2; ++k) {
        value[k][0] = share[k] * bottom;
        value[k][1] = share[k] * topFace;
        if (r.designMode == 3) value[k][0] = value[k][1] = std::max(value[k][0], value[k][1]);
    }
    for (int i = g.first; i < g.end; ++i) {
        int k = Engine_Row_Direction(call, i) - 1;
        int offset = k == 0 ? 0 : call.layerCount / 2;
        for (int f = 0; f < 2; ++f) raise_area(r, r.combinations[i], offset + f, f, value[k][f]);
    }
}

void govern_group(EngineCall& call, const Group& g)
{
    DesignPointRecord& r = *call.record;
    int gov = call.current ? governing_current(call, g) : governing_old(call, g);
    if (gov == -1) return;
    for (int i = g.first; i < g.end; ++i) {
        if (!in_group(call, g, i) || i == gov) continue;
        if (gov == -2)
            take_empty(r.combinations[i]);
        else
            take_governing(r.combinations[i], r.combinations[gov]);
    }
    if (gov >= 0 && call.current) raise_longitudinal(call, g, gov);
}

// Step 11 for the rows [first, end) of one combination.
void combine_directions(EngineCall& call, int first, int end)
{
    DesignPointRecord& r = *call.record;
    double most[2] = {0.0, 0.0}, required[2] = {0.0, 0.0};
    for (int i = first; i < end; ++i) {
        const CombinationRecord& c = r.combinations[i];
        int k = Engine_Row_Direction(call, i) - 1;
        double asw = c.shearArea[0];
        double req = r.jointCheck == 1 ? std::max(asw, c.jointResults[JOINT_ASI]) : asw;
        bool undetermined = asw < kUndetermined || (r.jointCheck == 1 && c.jointResults[JOINT_ASI] < kUndetermined);
        if (most[k] > kUndetermined) most[k] = asw < kUndetermined ? -1.0 : std::max(most[k], asw);
        if (required[k] > kUndetermined) required[k] = undetermined ? -1.0 : std::max(required[k], req);
    }
    double A = 0.0, R = 0.0;
    for (int k = 0; k < 2; ++k) {
        if (most[k] > ENGINE_TOL) A += most[k];
        if (required[k] < kUndetermined) R = -1.0;
        else if (R > kUndetermined && required[k] > ENGINE_TOL) R += required[k];
    }
    if (r.shearMinimum && R > ENGINE_TOL && A > ENGINE_TOL) {
        double minimum = Engine_Combined_Shear_Minimum(r);
        if (minimum < kUndetermined) {
            R = -1.0;
        } else {
            if (A < minimum)
                for (int i = first; i < end; ++i) {
                    CombinationRecord& c = r.combinations[i];
                    if (!(c.shearArea[0] > ENGINE_TOL)) continue;
                    c.status |= static_cast<int32_t>(COMB_SHEAR_MINIMUM_GOVERNS);
                    c.shearArea[0] *= minimum / A;
                }
            R = std::max(R, minimum);
        }
    }
    if (R < kUndetermined)
        r.results.shearRequired = -1.0;
    else
        raise(r.results.shearRequired, R);
}

}  // namespace

void Shear_Direction_Weights(double phi0, double angle1, double angle2, double* w1, double* w2)
{
    double p = std::isfinite(phi0) ? phi0 : angle1;
    p -= 180.0 * std::floor((p - angle1) / 180.0);
    if (p >= angle1 + 180.0) p -= 180.0;
    if (p < angle1) p += 180.0;
    double a, b;
    if (p <= angle1 + angle2) {
        a = angle1 + angle2 - p;
        b = p - angle1;
        while (a < 0.0) a += 360.0;
        while (b < 0.0) b += 360.0;
    } else {
        a = p - angle1 - angle2;
        b = angle1 + 180.0 - p;
    }
    *w1 = a;
    *w2 = b;
}

ShearBlend Engine_Shear_Blend(const EngineCall& call, int first, int end)
{
    const DesignPointRecord& r = *call.record;
    ShearBlend b{};
    const int half = call.layerCount / 2;
    double most[2][2] = {{-HUGE_VAL, -HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL}};
    double xdSmallest[2] = {HUGE_VAL, HUGE_VAL}, depthOf[2] = {0.0, 0.0}, depthLeast[2] = {HUGE_VAL, HUGE_VAL};
    for (int i = first; i < end; ++i) {
        const CombinationRecord& c = r.combinations[i];
        int k = Engine_Row_Direction(call, i) - 1;
        for (int f = 0; f < 2; ++f) {
            double a = c.area[f], minimum = call.fixedMinimum.v[k * half + f];
            if (a > ENGINE_TOL && a < minimum) a = minimum;
            most[k][f] = std::max(most[k][f], a);
        }
        double xd = c.xi * c.effectiveDepth;
        if (xd > ENGINE_TOL && xd < xdSmallest[k]) {
            xdSmallest[k] = xd;
            depthOf[k] = c.effectiveDepth;
        }
        if (c.effectiveDepth > ENGINE_TOL) depthLeast[k] = std::min(depthLeast[k], c.effectiveDepth);
    }
    double xd[2], d[2];
    for (int k = 0; k < 2; ++k) {
        for (int f = 0; f < 2; ++f) {
            if (most[k][f] == -HUGE_VAL)
                most[k][f] = 0.0;
            else if (most[k][f] < -ENGINE_TOL)
                b.skip = true;
        }
    }

    const int combination = first / call.rowsPerCombination;
    const double phi0 = load_word(r, combination, LOAD_PHI0);
    // Forces in the shear direction.
    const double theta = (phi0 + 90.0) * kDegree;
    const double cc = std::cos(theta) * std::cos(theta), ss = std::sin(theta) * std::sin(theta),
                 s2 = std::sin(2.0 * theta);
    auto along = [&](int word) {
        double x = load_word(r, combination, word), y = load_word(r, combination, word + 1),
               xy = load_word(r, combination, word + 2);
        return cc * y + ss * x - s2 * xy;
    };
    b.M = along(LOAD_M);
    b.N = r.calcMode == 7 ? along(LOAD_N) : 0.0;
    b.v0 = load_word(r, combination, LOAD_V0);

    for (int k = 0; k < 2; ++k) {
        // A direction without a compression zone takes the depth of its
        // layer on the tension side of the shear direction (old DIN 1045:
        // the least effective depth of its rows).
        bool found = xdSmallest[k] < HUGE_VAL;
        xd[k] = found ? xdSmallest[k] : 0.0;
        if (found) {
            d[k] = depthOf[k];
        } else if (call.current) {
            RowInput layers{};
            layers.M = b.M;
            layers.top = k == 0 ? r.axisTop1 : r.axisTop2;
            layers.bottom = k == 0 ? r.axisBottom1 : r.axisBottom2;
            d[k] = tension_depth(r.thickness, layers);
        } else {
            d[k] = depthLeast[k] < HUGE_VAL ? depthLeast[k] : 0.0;
        }
    }
    Shear_Direction_Weights(phi0, r.angle1, r.angle2, &b.w1, &b.w2);
    const double sum = b.w1 + b.w2;
    auto blend = [&](double one, double two) { return sum > ENGINE_EPS ? (b.w1 * one + b.w2 * two) / sum : 0.0; };
    const double c1 = cos2(b.w2), c2 = cos2(b.w1);
    b.areaBottom = c1 * most[0][0] + c2 * most[1][0];
    b.areaTop = c1 * most[0][1] + c2 * most[1][1];
    b.minimumBottom = c1 * call.fixedMinimum.v[LAYER_1U] + c2 * call.fixedMinimum.v[half];
    b.minimumTop = c1 * call.fixedMinimum.v[LAYER_1O] + c2 * call.fixedMinimum.v[half + 1];
    b.depth = blend(d[0], d[1]);
    double xdBlend = blend(xd[0], xd[1]);
    b.xd = b.depth > ENGINE_TOL ? xdBlend / b.depth : 0.0;
    b.top = blend(r.axisTop1, r.axisTop2);
    b.bottom = blend(r.axisBottom1, r.axisBottom2);
    return b;
}

double Engine_Combined_Shear_Minimum(const DesignPointRecord& r)
{
    const MaterialModel& m = r.material;
    if (m.concreteCount < 1 || !m.concrete) return -1.0;
    int norm = m.ec2BridgeCode ? 21 : m.ec2Code ? 4 : m.bridgeCode ? 2 : 1;
    double alpha = r.shearAlpha;
    double sinAlpha = alpha > 89.0 || alpha < 0.001 ? 1.0 : alpha < 45.0 ? 0.70710678 : std::sin(alpha * kDegree);
    int type = r.shearSteelType;
    double fyk = 0.0;
    if (type >= 0 && type <= 12)
        fyk = Get_Bewehrung_Fyk(type);
    else if (type == 13 && m.steelCount > 0 && m.steel)
        fyk = m.steel[0].fyd * m.gammaS;
    else if (type == 14)
        fyk = 420.0;
    // Without the strength of the shear reinforcement no minimum can be
    // formed.
    if (!(fyk >= ENGINE_TOL)) return -1.0;
    const ConcreteLayer& c = m.concrete[0];
    // 60 % of the beam value after the German rules for slabs; the recommended
    // values of the Eurocodes keep the full rho_w,min of 9.2.2(5).
    const bool recommended = Eurocode_Norm_Code(norm) && !(m.ec2Block && m.ec2Block->mode_flag);
    const double share = recommended ? 100.0 : 60.0;
    return share * r.stripWidth * sinAlpha * Calc_Min_Schubbewehrungsgrad(norm, c.fck, c.fctm, fyk, m.ec2Block);
}

void Engine_Shear_Rows(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    const int rpc = call.rowsPerCombination;
    const bool blended = over_both_directions(r);
    ShearBlend blend{};
    const int app = r.leverArmRule < 1 ? CurOb_Application_Number() : 0;
    ShearMemo memo;
    for (int i = 0; i < call.firstMinimumRow; ++i) {
        if (blended && i % rpc == 0) blend = Engine_Shear_Blend(call, i, std::min(i + rpc, call.firstMinimumRow));
        shear_row(call, i, blended ? &blend : nullptr, app, memo);
    }
}

void Engine_Shear_Governing(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    const int rpc = call.rowsPerCombination;
    const bool perDirection = call.current && r.shearInDirections != 0;
    for (int first = 0; first < call.firstMinimumRow; first += rpc) {
        int end = std::min(first + rpc, call.firstMinimumRow);
        if (perDirection) {
            govern_group(call, Group{first, end, 1});
            govern_group(call, Group{first, end, 2});
        } else {
            govern_group(call, Group{first, end, 0});
        }
        if (r.shearInDirections != 0) combine_directions(call, first, end);
    }
    if (r.shearInDirections != 0 && r.results.shearRequired > kUndetermined)
        r.results.shearRequired = std::max(r.results.shearRequired, r.baseShearArea);
    if (r.shearInDirections != 0) r.results.shearWebRequired = r.results.shearRequired;
}
