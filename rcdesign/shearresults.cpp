// Shear results of the design kind and their report (see shearresults.h).
//
// Block of design cases of a slot: c cases (2 membrane, 4 plate, 8 shell),
// the first half belongs to reinforcement direction 1, the second half to
// direction 2. The engine has handed the governing case of each group its
// results, so the driver reads case 0 (direction 1) and, for a design per
// direction, case c/2 (direction 2).
#include "rcdesign/shearresults.h"

#include <algorithm>
#include <cmath>

#include "base/formula.h"
#include "designrun/detailtext.h"
#include "rcdesign/checkcode.h"
#include "rcdesign/designentry.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/driversteps.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/resulttexts.h"
#include "rcdesign/slotstatus.h"

namespace {

const char* const kPrefix = "   ";
const double TOL = 0.001;
// Results use -1.0 for not determinable. The threshold sits between that mark and 0, so a true
// zero, even slightly negative from rounding, still counts as determined.
const double DETERMINED = -0.1;         // a value above it counts as determined
const double PI = 3.14159265358979323846;

// Indices of a combination force row: the principal shear force, its
// direction and the principal compressive force of a membrane.
const int ROW_SHEAR = 16;
const int ROW_SHEAR_DIRECTION = 17;
const int ROW_COMPRESSION = 18;

// Value row, shear part.
const int V_ASQ = 21;
// These places are written by the current codes as named. The old code reuses several for other
// quantities, so a reader of the row must know the code family.
const int V_DIRECTION = 22;
const int V_VED = 23;
const int V_VRDCT = 24;
const int V_VRDMAX = 25;
const int V_RANGE = 26;
const int V_ASQ1 = 27;
const int V_ASQ2 = 28;
const int V_STRUT = 29;
const int V_BASE_SHEAR = 31;
const int V_INCREASE = 32;
const int V_JOINT = 33;

const int MODE_MEMBRANE = 6;
const int32_t DESIGN_PLAIN = 4;

// Joint results of a case.
const int J_VEDI = 0;
const int J_VRDIC = 1;
const int J_STRUT = 2;
const int J_ASI = 3;
const int J_VRDIMAX = 4;
const int J_LEVER = 5;

const uint32_t ONLY_BOND = COMB_SHEAR_STATUS_800;   // only bond reinforcement across the joint
const uint32_t RATIO_KNOWN = COMB_SHEAR_LONGITUDINAL | COMB_NO_SHEAR_WITH_LONGITUDINAL;

// True when at least one of the given bits is set, not when the whole mask matches; RATIO_KNOWN
// depends on that.
bool has(int32_t word, uint32_t bits) { return (uint32_t(word) & bits) != 0; }
bool current(const DesignPointRecord& r) { return r.material.code == 1; }
bool active(const ResultSlot& s) { return s.status && s.status[0] != 0; }
bool determined(double v) { return v > DETERMINED; }

// The joint rule of one direction (current families with a joint, strut
// capacity not exceeded): when the joint needs more reinforcement than the
// web, or cannot be designed, its results replace the case's shear values.
// True when the joint governs.
bool joint_rule(CombinationRecord& k)
{
    const double asqf = k.jointResults[J_ASI];
    // Two reasons let the joint govern: its reinforcement is marked not determinable, or it
    // exceeds that of the web. At equal values the web keeps its own results.
    if (!(asqf < DETERMINED || asqf > k.shearArea[0]))
        return false;
    const double z = k.jointResults[J_LEVER];
    k.shearRange[0] = k.jointRange;
    // Stress times lever arm in cm times 0.01 gives the force per metre: a joint stress of 400
    // kN/m² at z = 30 cm becomes 120 kN/m. The same step turns both resistances into forces, so
    // the report can print them like those of the web.
    k.shearForce[0] = k.jointResults[J_VEDI] * z * 0.01;
    k.shearVRdc = k.jointResults[J_VRDIC] * z * 0.01;
    k.shearVRdmax = k.jointResults[J_VRDIMAX] * z * 0.01;
    k.strutAngle = k.jointResults[J_STRUT];
    k.leverArm = z;
    k.shearRhoL[0] = 0.0;
    const bool undetermined = has(k.status2, COMB2_JOINT_STRUT_LOW);
    k.shearArea[0] = undetermined ? -1.0 : asqf;
    if (undetermined || asqf < DETERMINED)
        k.status |= int32_t(COMB_SHEAR_STRUT_EXCEEDED);
    return true;
}

// Bending values that a longitudinal reinforcement raised by the shear
// design lifts: cases [from, to) with flag 0x800000 raise the bottom and top
// bending value of direction dir (values 15/16 and 13/14), the increase over
// the element's base (7/8, 5/6), the totals (2/3, 0/1) and the record's base
// reinforcement; the ratio (value 4) follows the totals.
void raise_longitudinal(DesignPointRecord& r, double* v, const CombinationRecord* block, int from, int to, int dir)
{
    double& baseBottom = dir == 0 ? r.baseReinforcement.bottom1 : r.baseReinforcement.bottom2;
    double& baseTop = dir == 0 ? r.baseReinforcement.top1 : r.baseReinforcement.top2;
    for (int i = from; i < to; ++i) {
        const CombinationRecord& k = block[i];
        if (!has(k.status, COMB_VRDC_LONGITUDINAL_RAISED))
            continue;
        if (k.area[0] > v[15 + dir]) {
            v[15 + dir] = k.area[0];
            // The increase is counted over the base and never negative. Base 5 and required 8 give
            // an increase of 3 and a total of 8; base 5 and required 4 give 0 and 5.
            v[7 + dir] = std::max(k.area[0] - v[11 + dir], 0.0);
            v[2 + dir] = v[11 + dir] + v[7 + dir];
            baseBottom = std::max(baseBottom, v[2 + dir]);
        }
        if (k.area[1] > v[13 + dir]) {
            v[13 + dir] = k.area[1];
            v[5 + dir] = std::max(k.area[1] - v[9 + dir], 0.0);
            v[0 + dir] = v[9 + dir] + v[5 + dir];
            baseTop = std::max(baseTop, v[0 + dir]);
        }
    }
    if (r.thicknessM > 0.0)
        v[4] = (v[0] + v[1] + v[2] + v[3]) / r.thicknessM * 0.01;
}

// Base shear reinforcement a_sq0: value 31, and a determined value 21 below
// it is raised to it (value 32 the increase over it).
void base_shear(const DesignPointRecord& r, double* v)
{
    const double a0 = r.baseShearReinforcement;
    v[V_BASE_SHEAR] = a0;
    // A value of -1.0 must stay as it is: raising it to the base reinforcement would hide a failed
    // design behind a plausible number.
    if (!determined(v[V_ASQ]))
        return;
    // With a base of 3, a required 2 becomes 3 with increase 0, while a required 5 stays 5 with
    // increase 2.
    if (a0 > v[V_ASQ]) {
        v[V_ASQ] = a0;
        v[V_INCREASE] = 0.0;
    } else {
        v[V_INCREASE] = v[V_ASQ] - a0;
    }
}

// Utilisation of the principal compressive stress: stress / limit, -1.0 for
// a stress without limit; a stress of (about) zero without limit leaves the
// value alone.
void membrane_utilisation(double* v, double sigma, double limit)
{
    if (limit > TOL)
        v[V_VRDCT] = sigma / limit;
    else if (sigma > TOL)
        v[V_VRDCT] = -1.0;
}

// Direction 2 of a design per direction: its own value 28, the sum into 21
// and 33, and the values of both directions combined.
void second_direction(DesignPointRecord& r, double* v, CombinationRecord* block, int half,
                      ShearSlotOutcome& out)
{
    CombinationRecord& k = block[half];
    if (has(k.status, COMB_SHEAR_STRUT_EXCEEDED)) {
        k.shearArea[0] = -1.0;
        v[V_ASQ2] = v[V_ASQ] = -1.0;
    } else {
        if (r.shearJoint)
            out.jointGoverns[1] = joint_rule(k);
        // Tested a second time because joint_rule may just have set the bit.
        if (has(k.status, COMB_SHEAR_STRUT_EXCEEDED)) {
            v[V_ASQ2] = v[V_ASQ] = -1.0;
        } else {
            v[V_ASQ2] = k.shearArea[0];
            // If direction 1 failed, the sum stays at -1.0 although direction 2 keeps its own
            // value.
            if (determined(v[V_ASQ])) {
                v[V_ASQ] += k.shearArea[0];
                if (r.shearJoint)
                    v[V_JOINT] += k.jointResults[J_ASI];
            }
        }
    }
    // angle2 is measured from angle1, so d is the direction of the second reinforcement in the
    // same system as the shear direction e.
    const double c = r.angle1;
    const double d = r.angle1 + r.angle2;
    const double e = v[V_DIRECTION];
    auto both = [](double a, double b) { return determined(a) && determined(b); };
    if (both(v[V_VED], k.shearForce[0])) {
        double x = 0.0;
        Combine_Direction_Values(&x, 0, v[V_VED], k.shearForce[0], c, d, e);
        // Away from the joint both directions come from one shear force, so the resultant of the
        // slot's forces replaces a combined value that differs by more than 0.002. Where a joint
        // governs, the forces were rebuilt from joint stresses and the combined value stands.
        if (!out.jointGoverns[0] && !out.jointGoverns[1] && std::fabs(x - out.resultant) > 0.002)
            x = out.resultant;
        v[V_VED] = x;
    } else {
        v[V_VED] = -1.0;
    }
    if (both(v[V_VRDCT], k.shearVRdc))
        Combine_Direction_Values(&v[V_VRDCT], 1, v[V_VRDCT], k.shearVRdc, c, d, e);
    else
        v[V_VRDCT] = -1.0;
    if (both(v[V_VRDMAX], k.shearVRdmax))
        Combine_Direction_Values(&v[V_VRDMAX], 1, v[V_VRDMAX], k.shearVRdmax, c, d, e);
    else
        v[V_VRDMAX] = -1.0;
    // The less favourable direction is reported: the higher range and the smaller strut angle, or
    // -1.0 as soon as one of them is not determined.
    v[V_RANGE] = determined(v[V_RANGE]) && k.shearRange[0] >= 0 ? std::max(v[V_RANGE], double(k.shearRange[0])) : -1.0;
    v[V_STRUT] = both(v[V_STRUT], k.strutAngle) ? std::min(v[V_STRUT], k.strutAngle) : -1.0;
}

// ---- Report ---------------------------------------------------------------------------

struct Writer : Rc_Text_Writer {
    const ShearReport& rep;
    const DesignPointRecord& r;
    const double* v;
    bool current;
    const char* S;
    char V;
    int half;

    Writer(FILE* stream, const ShearReport& report)
        : Rc_Text_Writer(stream), rep(report), r(*report.record), v(report.values), current(report.record->material.code == 1),
          S(current ? "Ed" : ""), V(current ? 'v' : 'q'),
          half(Design_Rows_Per_Combination(report.record->calcMode) / 2)
    {
    }

    const char* sym(unsigned char byte) const { return Rc_Symbol(byte); }
    double w(int k) const { return rep.load->w[k]; }
    bool unreinforced() const { return r.designMode == DESIGN_PLAIN; }

    void forces()
    {
        // These are the slot's forces from index 6 on, as Run_Shear_Results passes them. x[6] and
        // x[7] are therefore the entries 12 and 13 from which the resultant is formed.
        const double* x = rep.forces;
        const char* label = "Bemessungsschnittgrößen:  ";
        const char* blanks = "                          ";
        bool used = false;
        // The first call returns the label and later calls blanks of the same width, so
        // continuation lines align under the first one.
        auto L = [&] {
            const char* s = used ? blanks : label;
            used = true;
            return s;
        };
        const int32_t kind = rep.elementKind;
        if (kind == 5) {
            put("%s%s%c╬\\l%s╬r = %.2f kN/m\n", kPrefix, L(), V, S, x[6]);
            put("%s%s(n╬\\l%s╬r = %.2f kN/m,  n╬\\m%s╬r = %.2f kN/m,", kPrefix, L(), S, x[0], S, x[1]);
            put("  m╬\\l%s╬r = %.2f kNm/m,  m╬\\m%s╬r = %.2f kNm/m)\n", S, x[3], S, x[4]);
        } else if (kind == 0 || kind == 2) {
            put("%s%s%c╬\\x%s╬r = %.2f kN/m,  %c╬\\y%s╬r  = %.2f kN/m\n", kPrefix, L(), V, S, x[6], V, S, x[7]);
            if (kind == 2) {
                put("%s%s(n╬\\xx%s╬r = %.2f kN/m,  n╬\\yy%s╬r = %.2f kN/m,  n╬\\xy%s╬r = %.2f kN/m", kPrefix, L(), S,
                    x[0], S, x[1], S, x[2]);
                put(",\n");
            }
            // Kind 2 has opened its bracket on the line of the normal forces, so just kind 0 opens
            // one here; the closing one in the next line serves both.
            put(kind == 0 ? "%s%s(" : "%s%s ", kPrefix, L());
            put("m╬\\xx%s╬r = %.2f kNm/m,  m╬\\yy%s╬r = %.2f kNm/m,  m╬\\xy%s╬r = %.2f kNm/m)\n", S, x[3], S, x[4], S,
                x[5]);
            put("%sHauptschnittgrößen:  %c╬\\1%s╬r = %.2f kN/m,  %s╬\\%c%s╬r  = %.2f°\n", kPrefix, V, S, w(ROW_SHEAR),
                sym(0xBA), V, S, w(ROW_SHEAR_DIRECTION));
        } else {
            put("%s%s(n╬\\xx%s╬r = %.2f kN/m,  n╬\\yy%s╬r = %.2f kN/m,  n╬\\xy%s╬r = %.2f kN/m", kPrefix, L(), S, x[0],
                S, x[1], S, x[2]);
            put(")\n");
            put("%sHauptdruckkraft:  n╬\\d╬r = %.2f kN/m\n", kPrefix, w(ROW_COMPRESSION));
        }
    }

    // Principal compressive stress of a membrane (both families).
    void principal_compression()
    {
        const CombinationRecord& k = rep.cases[0];
        if (current)
            put("%sNachweis der Hauptdruckspannungen%s:  ", kPrefix, rep.elementKind == 1 ? "" : " (Scheibe)");
        else
            put("%sNachweis der Hauptdruckspannungen:  ", kPrefix);
        // Without compression, meaning a principal force that is not negative, there is nothing to
        // check and the comparison with the limit is left out.
        if (!(w(ROW_COMPRESSION) < 0.0)) {
            if (current)
                put("  nicht erforderlich !");
            else
                put("  %s  nicht erforderlich !", sym(0x88));
            put("\n");
            return;
        }
        // For a membrane the case record carries the principal compressive stress in
        // shearTensileForce and its limit in shearVRdmax, the same fields Store_Shear_Values
        // reads.
        const double sigma = k.shearTensileForce;
        const double limit = k.shearVRdmax;
        // Without a limit the utilisation is not determinable.
        const double ratio = limit > TOL ? sigma / limit : -1.0;
        put("|%s╬/I╬r╬\\2╬r| = %.2f MN/m╬/2╬r %s %.2f MN/m╬/2╬r", sym(0xCC), sigma,
            Relation_Sign_Le(float(sigma), float(limit)), limit);
        if (current)
            put(" = %s╬\\1╬r%sf╬\\cd╬r", sym(0xC1), "╬/.╬r");
        else
            put(" = %s╬\\R╬r/2.1", sym(0xBB));
        put("  %s  U╬\\%s2I╬r = %.2f %s 1.0", sym(0x88), sym(0xCC), ratio, Relation_Sign_Le(float(ratio), 1.0f));
        if (has(k.status, COMB_SHEAR_STRUT_EXCEEDED))
            put("\n%s %s  Grenzspannungen überschritten !", kPrefix, sym(0x88));
        put("\n");
    }

    // The largest longitudinal reinforcement that the shear design raised
    // over the cases [from, to).
    double raised_longitudinal(int from, int to) const
    {
        double m = 0.0;
        for (int i = from; i < to; ++i) {
            const CombinationRecord& k = rep.cases[i];
            if (has(k.status, COMB_VRDC_LONGITUDINAL_RAISED))
                m = std::max({m, k.shearLongitudinal[0], k.shearLongitudinal[1]});
        }
        return m;
    }

    void remarks(int dir, const CombinationRecord& k, bool joint)
    {
        // The first case decides for both directions whether the joint needs bond reinforcement
        // alone. Then the other remarks are dropped, and direction 2 repeats the note if its own
        // case has the bit.
        const bool firstOnlyBond = has(rep.cases[0].status, ONLY_BOND);
        if (joint && firstOnlyBond) {
            if (dir == 0 || has(k.status, ONLY_BOND))
                put(", nur Verbundbew.");
            return;
        }
        if (has(k.status2, COMB2_UNCRACKED_2000))
            put(", unbewehrt (Querschn.reduz.)");
        if (has(k.status, COMB_SHEAR_STRUT_BY_TENSION))
            put(dir == 0 ? ", Querschnitt überzogen" : ",  Querschnitt überzogen");
        if (has(k.status, COMB_SHEAR_MINIMUM_GOVERNS))
            put(", Mindestbewehrung");
        if (has(k.status2, COMB2_VMIN_GOVERNS))
            put(", min v╬\\Rdct╬r");
    }

    // The lines of one direction (current families); dir 1 only for a design
    // per direction.
    void direction(int dir)
    {
        const bool perDirection = r.shearInDirections != 0;
        const CombinationRecord& k = rep.cases[dir * half];
        const bool joint = rep.outcome.jointGoverns[dir];
        const char* number = perDirection ? (dir == 0 ? "1" : "2") : "";
        const char* indent = perDirection ? "    " : "                     ";
        const double vEd = k.shearForce[0];
        const double asq = k.shearArea[0];
        // The failure text depends on the cause: a joint with a negative strut angle has no
        // admissible angle, otherwise the joint's capacity is exceeded; without a governing joint,
        // the second direction of plain concrete names another resistance than the strut capacity.
        if (has(k.status, COMB_SHEAR_STRUT_EXCEEDED)) {
            if (joint) {
                put("Fuge: v╬\\Ed╬r = %.2f kN/m,  z = %.1f cm,  ", vEd, k.leverArm);
                if (k.strutAngle < DETERMINED)
                    put("zul cot %s < 1  %s  Verfahren nicht zulässig !\n", sym(0xCA), sym(0x88));
                else
                    put("max. Tragf. überschritten (v╬\\Rdmax╬r = %.2f kN/m) !\n", k.shearVRdmax);
            } else if (dir == 1 && unreinforced()) {
                put("v╬\\Ed╬r = %.2f kN/m,  maximale Tragfähigkeit überschritten (v╬\\Rdct╬r = %.2f kN/m) !\n", vEd,
                    k.shearVRdc);
            } else {
                put("v╬\\Ed╬r = %.2f kN/m,  maximale Tragfähigkeit überschritten (v╬\\Rdmax╬r = %.2f kN/m) !\n", vEd,
                    k.shearVRdmax);
            }
            return;
        }
        // Reached without a failure but with neither a shear force nor a reinforcement to report.
        if (!(vEd > 0.0 || asq > TOL)) {
            put("???\n");
            return;
        }
        if (joint)
            put("Fuge: ");
        // The longitudinal ratio: in per mille where the shear design knew the
        // longitudinal reinforcement, none for the joint or plain concrete.
        char ratio[64] = "";
        // The ratio is stored in percent, so times 10 it prints in per mille: 0.5 appears as 5.0.
        if (!joint && has(k.status, RATIO_KNOWN))
            Rc_Format(ratio, sizeof ratio, " (%s╬\\l╬r = %.2lf%s)", sym(0xCB), k.shearRhoL[0] * 10.0, sym(0x89));
        else if (!joint && !unreinforced())
            Rc_Format(ratio, sizeof ratio, " (%s╬\\l╬r = 0 !)", sym(0xCB));
        put("v╬\\Ed╬r = %.2f kN/m,  v╬\\Rdct╬r = %.2f kN/m%s,  z = %.1lf cm,", vEd, k.shearVRdc, ratio, k.leverArm);
        put("  %s = %.1f°,", sym(0xCA), k.strutAngle);
        if (perDirection) {
            put("  v╬\\Rdmax╬r = %.2f kN/m,\n", k.shearVRdmax);
            put("%s    AB = %d,", kPrefix, k.shearRange[0]);
            if (r.shearJoint)
                put("  a╬\\sqf%s╬r = %.2f cm╬/2╬r/m╬/2╬r,", number, k.jointResults[J_ASI]);
            put("  a╬\\sq%s╬r = %.2f cm╬/2╬r/m╬/2╬r", number, asq);
        } else {
            put("\n%s                     v╬\\Rdmax╬r = %.2f kN/m,  AB = %d,", kPrefix, k.shearVRdmax, k.shearRange[0]);
            if (r.shearJoint)
                put("  a╬\\sqf╬r = %.2f cm╬/2╬r/m╬/2╬r,", k.jointResults[J_ASI]);
            put("  a╬\\sq╬r = %.2f cm╬/2╬r/m╬/2╬r", asq);
        }
        remarks(dir, k, joint);
        put("\n");
        if (has(k.status, COMB_NO_SHEAR_WITH_LONGITUDINAL)) {
            // A design per direction looks at its own half of the cases; a single design looks at
            // both halves, since its increase may lie in either reinforcement direction.
            const int from = perDirection ? dir * half : 0;
            const int to = perDirection ? from + half : 2 * half;
            const double raised = raised_longitudinal(from, to);
            if (raised > TOL) {
                put("%s%s%sZuglängsbewehrung erhöht (a╬\\s%s,zug╬r = %.2f cm╬/2╬r/m)", kPrefix, indent,
                    joint ? "Querkraftbemessung: " : "", number, raised);
                put(" !\n");
            }
        }
        // Per direction this line is left to current_shear, which knows the sum of both.
        if (!perDirection && r.baseShearReinforcement > 0.01)
            put("%seinschl. Grundbewehrung:  a╬\\sq╬r = %.2f cm╬/2╬r/m\n", kPrefix, v[V_ASQ]);
    }

    void current_shear()
    {
        if (!r.shearInDirections) {
            put("%sQuerkraftbemessung%s:  ", kPrefix, "");
            direction(0);
            return;
        }
        put("%sQuerkraftbemessung%s für Bewehrungsrichtung ...\n", kPrefix, "");
        put("%s1:  ", kPrefix);
        direction(0);
        put("%s2:  ", kPrefix);
        direction(1);
        // The total makes sense just when both directions have a result. It is formed from values
        // 28 and 27 and not read from value 21, because value 21 may already be raised to the base
        // reinforcement, which gets its own line below.
        if (determined(rep.cases[0].shearArea[0]) && determined(rep.cases[half].shearArea[0])) {
            put("%s %s  a╬\\sq╬r = a╬\\sq1╬r+a╬\\sq2╬r = %.2f cm╬/2╬r/m╬/2╬r", kPrefix, sym(0x88), v[V_ASQ1] + v[V_ASQ2]);
            put(",  ║╬\\q╬r = %.2f°,  v╬\\Rdct╬r = %.2f kN/m,  v╬\\Rdmax╬r = %.2f kN/m", v[V_DIRECTION], v[V_VRDCT],
                v[V_VRDMAX]);
            if (r.shearJoint)
                put(",  a╬\\sqf╬r = %.2f cm╬/2╬r/m╬/2╬r", v[V_JOINT]);
            put("\n");
            if (r.baseShearReinforcement > 0.01)
                put("%seinschl. Grundbewehrung:  a╬\\sq╬r = %.2f cm╬/2╬r/m\n", kPrefix, v[V_ASQ]);
        } else {
            put("%s %s  a╬\\sq╬r nicht ermittelbar !\n", kPrefix, sym(0x88));
        }
    }

    void old_shear()
    {
        // For the old code the case holds tau_0 in shearVRdc and the design stress in
        // shearRhoL[0]. The bit that marks minimum reinforcement in the current codes here marks a
        // section fully in compression.
        const CombinationRecord& k = rep.cases[0];
        const double tau0 = k.shearVRdc;
        const double tau = k.shearRhoL[0];
        const double sigma = std::max(k.shearTensileForce, 0.0);
        char limit[32];
        if (r.shearOption1 != 0)
            Rc_Format(limit, sizeof limit, "0.25%s╬\\WN╬r", sym(0xBB));
        else
            Rc_Format(limit, sizeof limit, "2%s╬\\03╬r", sym(0xD6));
        const bool compressed = has(k.status, COMB_SHEAR_MINIMUM_GOVERNS);
        if (has(k.status, COMB_SHEAR_STRUT_EXCEEDED)) {
            put("%sQuerkraftbemessung:  Grenzspannungen überschritten ", kPrefix);
            if (compressed) {
                put("(%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r) !\n", sym(0xCC), k.shearTensileForce);
                put("%sQuerschnitt überdrückt !\n", kPrefix);
            } else {
                put("(%s╬\\0╬r = %.3f MN/m╬/2╬r) !\n", sym(0xD6), tau0);
            }
        } else if (tau0 > 0.0 || tau > 0.0) {
            put("%sQuerkraftbemessung:  q╬\\1╬r = %.2f kN/m,  ", kPrefix, rep.outcome.resultant);
            if (compressed) {
                put("%s = %s╬/I╬r╬\\1╬r = %.3f MN/m╬/2╬r  %s  0.4 %s╬\\0╬r = %.3f\n", sym(0xD6), sym(0xCC), tau0,
                    sym(0xF3), sym(0xD6), 0.4 * tau0);
                put("%s %s  a╬\\sq╬r = %.2f cm╬/2╬r/m╬/2╬r(%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r < %s), Querschnitt überdrückt !\n",
                    kPrefix, sym(0x88), k.shearArea[0], sym(0xCC), sigma, limit);
            } else {
                put("z = %.1f cm,  %s╬\\0╬r = %.3f MN/m╬/2╬r,  SB = %d,  %s = %.3f MN/m╬/2╬r\n", k.leverArm, sym(0xD6),
                    tau0, k.shearRange[0], sym(0xD6), tau);
                put("%s %s  a╬\\sq╬r = %.2f cm╬/2╬r/m╬/2╬r", kPrefix, sym(0x88), k.shearArea[0]);
                put(has(k.status, COMB_SHEAR_STRUT_BY_TENSION) ? ", Querschnitt überzogen !\n" : "\n");
            }
        } else if (compressed) {
            put("%sQuerkraftbemessung:  q╬\\1╬r = %.2f kN/m,  ", kPrefix, rep.outcome.resultant);
            put("%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r < %s, Querschnitt überdrückt !\n", sym(0xCC), sigma, limit);
        }
    }
};

int32_t shear_bits(const DesignPointRecord& r)
{
    return current(r) && r.shearInDirections ? SLOT_SHEAR | SLOT_SHEAR_SEPARATE : SLOT_SHEAR;
}

// Slots that did not get a shear result: the shear bits, and the shear
// reinforcement not determinable unless an earlier pass gave the slot one.
void mark_without_shear(const DesignPointRecord& r, ResultSlot& s, int32_t extra)
{
    // The bit has to be tested before it is set below; the other way round, a slot without a
    // result would keep an old number instead of -1.0.
    if (!(s.status[1] & SLOT_SHEAR) && s.values)
        s.values[V_ASQ] = -1.0;
    s.status[1] |= shear_bits(r) | extra;
}

// The slot is one of the pass: active, of the design kind, without a shear
// result yet and (current families) of the pass's situation.
bool taken(const DesignPointRecord& r, const ResultSlot& s, int32_t situation)
{
    if (!active(s) || !s.values || !Is_Slot_Of_Check(&s, CHECK_KIND_DESIGN))
        return false;
    if ((s.status[1] & (SLOT_BENDING | SLOT_SHEAR)) == (SLOT_BENDING | SLOT_SHEAR))
        return false;
    return !(current(r) && situation >= 0 && Slot_Situation(&s) != situation);
}

// The record asks for the design without the longitudinal increase: a
// result double of its shear block above 0.001 while a case avoided the shear
// reinforcement by the increase.
bool repeat_without_increase(const DesignPointRecord& r)
{
    if (!current(r) || !r.increaseLongitudinal || !(r.shearResults[0] > TOL) || !r.combinations)
        return false;
    for (int32_t i = 0; i < r.designLoads.outCount; ++i)
        if (has(r.combinations[i].status, COMB_NO_SHEAR_WITH_LONGITUDINAL))
            return true;
    return false;
}

} // namespace

// Each direction's value is projected back onto the shear direction e by the sine rule; angles are
// in degrees. With c = 0, d = 90 and e = 30, forces 86.6 and 50 both lead back to 100. Mode 0
// averages the two, other modes take the smaller, as resistances need. Inputs come by value, so
// out may point to the place a was read from.
void Combine_Direction_Values(double* out, int32_t mode, double a, double b, double c, double d, double e)
{
    if (!out)
        return;
    const double rad = PI / 180.0;
    const double s1 = std::fabs(std::sin((d - e) * rad));
    const double s2 = std::fabs(std::sin((e - c) * rad));
    const double S = std::fabs(std::sin((d - c) * rad));
    // Shear along one reinforcement direction makes the other's sine zero; the value of the
    // aligned direction is then taken as it is, which also avoids the division.
    if (s1 < 1e-8) {
        *out = b;
        return;
    }
    if (s2 < 1e-8) {
        *out = a;
        return;
    }
    const double r1 = a * S / s1;
    const double r2 = b * S / s2;
    *out = mode == 0 ? (r1 + r2) / 2.0 : std::min(r1, r2);
}

// Moves the results of a block into the value row and changes more than that: the joint rule and
// the failure marks rewrite the block, and a raised longitudinal reinforcement changes the record.
// The report has to be written afterwards from the same block, with the returned outcome. Missing
// input leaves everything as it was and returns an empty outcome.
ShearSlotOutcome Store_Shear_Values(DesignPointRecord* record, ResultSlot* slot, CombinationRecord* block,
                                    const CombinationForceRow* load)
{
    ShearSlotOutcome out{{false, false}, 0.0};
    if (!record || !slot || !slot->values || !slot->status || !block || !load)
        return out;
    DesignPointRecord& r = *record;
    double* v = slot->values;
    if (slot->forces)
        out.resultant = std::hypot(slot->forces[12], slot->forces[13]);
    const int c = Design_Rows_Per_Combination(r.calcMode);
    const int half = c / 2;
    CombinationRecord& k = block[0];
    const double a0 = r.baseShearReinforcement;
    if (r.calcMode == MODE_MEMBRANE) {
        // A membrane whose compressive stress exceeds the limit has no valid reinforcement either,
        // so the four longitudinal totals are marked.
        if (has(k.status, COMB_SHEAR_STRUT_EXCEEDED))
            for (int j = 0; j < 4; ++j) v[j] = -1.0;
        const double sigma = k.shearTensileForce;
        // The stress goes to value 23 for the current codes and to value 25 for the old code, the
        // utilisation to value 24 for both.
        if (current(r)) {
            v[V_VED] = sigma;
            membrane_utilisation(v, sigma, k.shearVRdmax);
            base_shear(r, v);
        } else {
            v[V_VRDMAX] = sigma;
            membrane_utilisation(v, sigma, k.shearVRdmax);
            if (determined(v[V_ASQ]) && a0 > v[V_ASQ])
                v[V_ASQ] = a0;
        }
    } else if (current(r)) {
        if (has(k.status, COMB_SHEAR_STRUT_EXCEEDED))
            k.shearArea[0] = -1.0;
        else if (r.shearJoint)
            out.jointGoverns[0] = joint_rule(k);
        // Read after the joint rule, so these values already belong to whichever of web and joint
        // governs.
        v[V_ASQ] = k.shearArea[0];
        v[V_DIRECTION] = load->w[ROW_SHEAR_DIRECTION];
        v[V_VED] = k.shearForce[0];
        v[V_VRDCT] = k.shearVRdc;
        v[V_VRDMAX] = k.shearVRdmax;
        v[V_RANGE] = k.shearRange[0];
        v[V_STRUT] = k.strutAngle;
        if (r.shearInDirections)
            v[V_ASQ1] = k.shearArea[0];
        if (r.shearJoint)
            v[V_JOINT] = k.jointResults[J_ASI];
        // The first case opens the raise for direction 1 and, in a single design, for direction 2
        // as well; a design per direction asks the first case of its second half.
        if (has(k.status, COMB_NO_SHEAR_WITH_LONGITUDINAL)) {
            raise_longitudinal(r, v, block, 0, half, 0);
            if (!r.shearInDirections)
                raise_longitudinal(r, v, block, half, c, 1);
        }
        if (r.shearInDirections) {
            second_direction(r, v, block, half, out);
            if (determined(v[V_ASQ]) && has(block[half].status, COMB_NO_SHEAR_WITH_LONGITUDINAL))
                raise_longitudinal(r, v, block, half, c, 1);
        }
        // Comes last because the base reinforcement is compared with the sum of both directions;
        // applied earlier, it would be added to direction 2.
        base_shear(r, v);
    } else {
        if (has(k.status, COMB_SHEAR_MINIMUM_GOVERNS)) {
            k.shearRange[0] = 0;
            k.shearVRdc = 0.0;
        }
        if (has(k.status, COMB_SHEAR_STRUT_EXCEEDED)) {
            k.shearArea[0] = -1.0;
            k.shearRhoL[0] = -1.0;
        }
        v[V_ASQ] = k.shearArea[0];
        v[V_DIRECTION] = load->w[ROW_SHEAR_DIRECTION];
        // The old code's places: value 23 holds the shear range, 24 the design stress, 25 tau_0
        // and 26 a fixed 45.0.
        v[V_VED] = k.shearRange[0];
        v[V_VRDCT] = k.shearRhoL[0];
        v[V_VRDMAX] = k.shearVRdc;
        v[V_RANGE] = 45.0;
        if (determined(v[V_ASQ]) && a0 > v[V_ASQ])
            v[V_ASQ] = a0;
    }
    // Runs over the whole block after the joint rule, so a failure that rule has marked raises the
    // slot's message too.
    for (int i = 0; i < c; ++i)
        if (has(block[i].status, COMB_SHEAR_STRUT_EXCEEDED))
            slot->status[1] |= SLOT_MSG_SHEAR;
    return out;
}

// Returns 0 when an input is missing or the writer reports a failure at the end, otherwise 1.
int Write_Shear_Report(FILE* stream, const ShearReport& report)
{
    if (!stream || !report.record || !report.values || !report.forces || !report.load || !report.cases)
        return 0;
    Writer w(stream, report);
    w.forces();
    const DesignPointRecord& r = *report.record;
    if (r.calcMode == MODE_MEMBRANE)
        w.principal_compression();
    else if (w.current)
        w.current_shear();
    else
        w.old_shear();
    return w.finish() ? 1 : 0;
}

int Write_Shear_Opening(FILE* stream, const DesignPointRecord& r, bool bendingFailed)
{
    if (!stream)
        return 0;
    const bool membrane = r.calcMode == MODE_MEMBRANE;
    if (bendingFailed) {
        if (membrane)
            return Rc_Print(stream, "%s  Fehler bei der Bemessung ... kein Hauptdruckspannungsnachweis\n", kPrefix);
        return Rc_Print(stream, "%s  Fehler bei der Biegebemessung ... keine Schubbemessung\n\n", kPrefix);
    }
    // Old codes and membranes have no opening line, which counts as success and not as a failed
    // print.
    if (!current(r) || membrane)
        return 1;
    const ElementLayerValues& b = r.baseReinforcement;
    return Rc_Print(stream,
                    "%sEingangsbewehrung in cm╬/2╬r/m:  a╬\\s01o╬r = %.2f,  a╬\\s01u╬r = %.2f,  a╬\\s02o╬r = %.2f,  "
                    "a╬\\s02u╬r = %.2f\n",
                    kPrefix, b.top1, b.bottom1, b.top2, b.bottom2);
}

// Runs the section design once for the point, then hands each slot of the pass its block of cases,
// stores the values and writes the report. It returns 0 without designing when shear is switched
// off or bending has failed, and a negative design status at once, with the slots unmarked. A
// positive status is returned after the slots are marked as having no result.
int Run_Shear_Results(DesignPointRecord* record, ResultSlotList* list, const ShearPass& pass)
{
    if (!record || !list || !list->slots)
        return 0;
    DesignPointRecord& r = *record;
    const bool membrane = r.calcMode == MODE_MEMBRANE;
    if (pass.shearEnable == 0 || (membrane && pass.elementKind != 1))
        return 0;
    r.shearEnable = pass.shearEnable;

    // Heading of the shear part of the point.
    bool heading = false;
    if (Get_Detailausgabe_Flags(pass.point) != 0 && CurrentDetailStream) {
        heading = true;
        Rc_Print(CurrentDetailStream, "\n");
        Write_Detail_Heading(pass.point, membrane       ? "Hauptdruckspannungsnachweis:"
                                         : r.shearJoint ? "Schub- und Verbundbemessung:"
                                                        : "Schubbemessung:");
    }
    const bool failed = pass.bendingFailed;
    if (heading && CurrentDetailStream)
        Write_Shear_Opening(CurrentDetailStream, r, failed);
    // A failed bending design leaves nothing to base the shear design on, so the active design
    // slots get the shear bits and, unless an earlier pass gave them a value, -1.0.
    if (failed) {
        for (int32_t i = 0; i < list->count; ++i) {
            ResultSlot& s = list->slots[i];
            if (active(s) && Is_Slot_Of_Check(&s, CHECK_KIND_DESIGN))
                mark_without_shear(r, s, 0);
        }
        return 0;
    }

    RcdesignState& st = Rcdesign_State();
    int status = Calc_Nachweis_Punkt(&r, st.abortStream);
    if (status == 0 && repeat_without_increase(r)) {
        // The switch stays off in the record, so the design is repeated at most once here and
        // later passes on this record start without the increase.
        r.increaseLongitudinal = 0;
        status = Calc_Nachweis_Punkt(&r, st.abortStream);
    }
    if (status < 0)
        return status;

    const int c = Design_Rows_Per_Combination(r.calcMode);
    // k counts the slots served, not the slots in the list: the design loads are expected in the
    // order in which taken accepts slots. Changing that filter alone would give slots the results
    // of others.
    int32_t k = 0;
    for (int32_t i = 0; i < list->count; ++i) {
        ResultSlot& s = list->slots[i];
        if (!taken(r, s, pass.situation))
            continue;
        // The block must lie fully inside the output: with 8 cases per slot, k = 2 needs at least
        // 24 cases. A slot out of range does not advance k, so the following ones are marked as
        // well. The 64-bit product cannot overflow.
        const bool inRange = r.combinations && k < r.designLoads.count && int64_t(k + 1) * c <= r.designLoads.outCount;
        if (status != 0 || !inRange) {
            // No usable result of the section design for this slot.
            mark_without_shear(r, s, SLOT_MSG_SHEAR);
            continue;
        }
        s.status[1] |= shear_bits(r);
        if (current(r) && r.shearJoint)
            s.status[1] |= SLOT_JOINT;
        CombinationRecord* block = r.combinations + int64_t(k) * c;
        const CombinationForceRow& load = r.designLoads.loads[k];
        ++k;
        // Storing comes before reporting, since the report prints the row and the block as the
        // joint rule and the base reinforcement have left them.
        const ShearSlotOutcome outcome = Store_Shear_Values(&r, &s, block, &load);
        Write_Slot_Heading(pass.point, s);
        if (CurrentDetailStream && s.forces) {
            ShearReport report{&r, s.values, s.forces + 6, &load, block, pass.elementKind, outcome};
            Write_Shear_Report(CurrentDetailStream, report);
        }
    }
    return status;
}
