// Partial factors, correction and set-up of a material model, and the factor
// push and pop of the serviceability evaluations.
#include "material/matsetup.h"

#include <cmath>
#include <cstring>

#include "base/memhelp.h"
#include "material/matmodel.h"
#include "material/matstate.h"
#include "material/matvalues.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "nad/nadrecord.h"

namespace {

// Turns the classes, types and partial factors of a material model into characteristic and design
// values. Setup_Stress_Strain is the core: it undoes an earlier nonlinear scaling, fills the EC2
// block, corrects the input with Check_Material_Model, then sets up the concrete layers before the
// steel layers, which use the concrete's ultimate strain. Push_Material_Factors saves the model's
// values in Material_State() and puts other factors in force; Pop_Material_Factors restores them
// and runs the set-up again. One push can be open at a time.
const ConcreteClassTables& T = Concrete_Class_Tables;

// Reduction for high strengths: 1 up to 50, then falling, 0.94 at 80 and 0.9 at 100. It reaches 0
// at 550, so the callers stop at 549.5 before dividing by it.
double strength_reduction(double fck) { return fck < 50.00000000000004 ? 1.0 : 1.1 - 0.002 * fck; }

// The target needs room for 24 characters; longer texts are cut to 23.
void set_name(char* target, const char* text)
{
    std::strncpy(target, text, 23);
    target[23] = 0;
}

}  // namespace

// gammaC and gammaS are both input and output, since some cases keep the value passed in. Either
// may be null: 1.0 is then assumed and nothing is written back.
void Get_Partial_Factors(int normCode, double fck, int situation, double* gammaC,
                         double* gammaS, const NAD_EC2* block)
{
    double gc = gammaC ? *gammaC : 1.0;
    double gs = gammaS ? *gammaS : 1.0;
    if (normCode == 0) {
        gc = gs = 1.0;
    } else if (Eurocode_Norm_Code(normCode)) {
        // Under a Eurocode the block supplies the factors, with fixed values when there is none.
        // Situation 2 matches no branch, so the given factors stay.
        if (situation == 0) {
            gc = block ? block->gamma_c[0] : 1.5;
            gs = block ? block->gamma_s[0] : 1.15;
        } else if (situation == 1) {
            gc = block ? block->gamma_c[3] : 1.2;
            gs = block ? block->gamma_s[3] : 1.0;
        } else if (situation != 2) {
            gc = block ? block->gamma_c_sls : 1.0;
            gs = block ? block->gamma_s_sls : 1.0;
        }
    } else if (fck > 549.5000000000001) {
        gc = gs = 1.0;
    } else {
        // Outside the Eurocodes high strength raises the concrete factor: fck 80 gives 1.5 / 0.94
        // = 1.596 in situation 0.
        double b = strength_reduction(fck);
        if (situation == 0) {
            gc = 1.5 / b;
            gs = 1.15;
        } else if (situation == 1) {
            gc = 1.3 / b;
            gs = 1.0;
        } else if (situation == 2) {
            // Divides the factor that was passed in, so feeding the result into a second call
            // would apply the reduction twice.
            gc = gc / b;
        } else {
            gc = gs = 1.0;
        }
    }
    if (gammaC) *gammaC = gc;
    if (gammaS) *gammaS = gs;
}

// Cases 0 and 1 are raised for high strength, e.g. 1.8 / 0.94 = 1.915 at fck 80. Case 2 scales the
// given factor without that reduction, and other cases give 1.0.
double Get_Gamma_Concrete(int caseNo, double fck, double given)
{
    if (fck > 549.5000000000001) return given;
    double b = strength_reduction(fck);
    switch (caseNo) {
    case 0: return 1.8 / b;
    case 1: return 1.55 / b;
    case 2: return 1.2 * given;
    default: return 1.0;
    }
}

// Number of the rule set passed to the formulas for material values. The order decides: code 0
// comes first, and a Eurocode outranks the Austrian flag.
int Get_Material_Law_Code(const MaterialModel* model)
{
    if (!model || model->code == 0) return 0;
    if (Eurocode_Check(model->ec2Code, model->ec2BridgeCode)) return 4;
    return model->austrianCode ? 3 : 1;
}

// Corrects the model in place, so that afterwards the class and type numbers fit the tables and no
// factor is near 0. The set-up relies on this when it indexes the tables and divides by the
// factors. The answer is 0 in every case.
int Check_Material_Model(MaterialModel* model)
{
    if (!model) return 0;
    MaterialModel& m = *model;
    if (m.code != 0 && m.bridgeCode) Set_DIN1045_Edition(0);
    if (m.code < 0) m.code = 0;
    if (m.code > 1) m.code = 1;
    bool old = m.code == 0;
    if (old) {
        // The old norm excludes the others; clearing their codes keeps later tests from taking a
        // Eurocode or Austrian branch.
        m.ec2Code = m.ec2BridgeCode = m.austrianCode = m.bridgeCode = 0;
        m.gammaC = m.gammaS = 1.0;
    } else {
        bool sls = Eurocode_Check(m.ec2Code, m.ec2BridgeCode) && m.ec2Block;
        // A factor below 0.001 counts as not given and is replaced by the serviceability value of
        // the block, or by 1.0 without a Eurocode.
        if (m.gammaC < 0.001) m.gammaC = sls ? m.ec2Block->gamma_c_sls : 1.0;
        if (m.gammaS < 0.001) m.gammaS = sls ? m.ec2Block->gamma_s_sls : 1.0;
    }
    if (m.concrete)
        for (int i = 0; i < m.concreteCount; ++i) {
            ConcreteLayer& c = m.concrete[i];
            if (c.classNo < 0) c.classNo = 0;
            if (old) {
                c.lightweight = 0;
                c.density = 2200.0;
                c.alphaCC = 1.0;
                // The old norm knows classes 0 to 4; anything above becomes class 1.
                if (c.classNo > 4) c.classNo = 1;
            } else if (m.austrianCode) {
                c.alphaCC = 1.0;
                c.lightweight = 0;
                c.density = 2200.0;
                if (c.classNo > USER_CONCRETE_CLASS) c.classNo = 22;
                // Classes 14 to 19, C55/67 to C100/115, are replaced by the highest Austrian one,
                // 29.
                if (c.classNo >= 14 && c.classNo <= 19) c.classNo = 29;
            } else {
                if (c.classNo > USER_CONCRETE_CLASS) {
                    c.classNo = 7;
                    c.lightweight = 0;
                    // Density and flag are made to agree, and the order of the tests matters. A
                    // density of 1800 makes the concrete lightweight even without the flag; 2100
                    // becomes 2000 with the flag and 2200 without it. Bridges get normal concrete
                    // whatever was given.
                    c.density = 2200.0;
                } else if (c.density > 2200.0 || m.bridgeCode || m.ec2BridgeCode) {
                    c.lightweight = 0;
                    c.density = 2200.0;
                } else if (c.density < 800.0) {
                    c.lightweight = 1;
                    c.density = 800.0;
                } else if (c.lightweight) {
                    c.lightweight = 1;
                    if (c.density > 2000.0) c.density = 2000.0;
                } else if (c.density < 2001.0) {
                    c.lightweight = 1;
                } else {
                    c.lightweight = 0;
                    c.density = 2200.0;
                }
                // Runs after the lightweight flag is settled, because the coefficient of the norm
                // depends on it.
                c.alphaCC = Given_Or_Norm_Alpha_CC(&m, &c, c.alphaCC);
            }
            // The exponent of a concrete of the user's values left 0 is
            // taken from f_ck by the set-up, as the other values left 0.
            const bool derived = c.classNo == USER_CONCRETE_CLASS && std::fabs(c.n) < 0.001;
            if (c.n < 1.0 && !derived) c.n = 1.0;
        }
    if (m.steel)
        for (int i = 0; i < m.steelCount; ++i) {
            SteelLayer& s = m.steel[i];
            if (s.typeNo < 0) s.typeNo = 0;
            if (old) {
                // The old norm has types 0 to 2, and the corrections below do not apply to it.
                if (s.typeNo > 2) s.typeNo = 2;
                continue;
            }
            if (m.austrianCode) {
                if (s.typeNo > USER_STEEL_TYPE) s.typeNo = 12;
                if (s.typeNo == 6) s.typeNo = 11;
            } else if (s.typeNo > USER_STEEL_TYPE) {
                s.typeNo = 3;
            }
            // One layer of type 5 changes the situation and the steel factor of the whole model.
            // That is why all layers are corrected before the first one is set up. Once the
            // situation is 2 the test fails, so a steel factor given later is kept.
            if (s.typeNo == 5 && (m.situation == 0 || m.situation == 1)) {
                m.situation = 2;
                m.gammaS = 2.0;
            }
        }
    return 0;
}

// Undoes what a nonlinear set-up left in the model, so that a repeated set-up
// starts from the factors it was first given.  Tabulated values are derived
// afresh anyway; the user-given strengths are scaled back unless the layer was
// refilled since (a refill leaves fcd or fyd at 0).
static void undo_nonlinear(MaterialModel& m)
{
    if (!m.nlApplied) return;
    m.nlApplied = 0;
    // Factors that differ from nlG were set after the nonlinear set-up and count as newly given.
    if (m.gammaC != m.nlG || m.gammaS != m.nlG) return;
    // The inverse of the scaling at the end of Setup_Stress_Strain: with 1.5 given and 1.3 in
    // force rc is 0.8667, and an fck of 26 returns to 30.
    double rc = m.nlG / m.nlGivenGammaC, rs = m.nlG / m.nlGivenGammaS;
    m.gammaC = m.nlGivenGammaC;
    m.gammaS = m.nlGivenGammaS;
    if (m.concrete)
        for (int i = 0; i < m.concreteCount; ++i) {
            ConcreteLayer& c = m.concrete[i];
            if (c.classNo < USER_CONCRETE_CLASS || c.fcd == 0.0) continue;
            c.fck /= rc;
            c.fctm /= rc;
            c.fcm /= rc;
            c.ecm /= rc;
        }
    if (m.steel)
        for (int i = 0; i < m.steelCount; ++i) {
            SteelLayer& s = m.steel[i];
            if (s.typeNo < USER_STEEL_TYPE || s.fyd == 0.0) continue;
            s.fyk /= rs;
            s.ftk /= rs;
        }
}

// Fills one layer in one of three ways: an old class from its tables, a newer class from its
// strength and the formulas, or a user's concrete by adding what is missing. Needs a checked
// model, since the class indexes the tables and gammaC is a divisor.
static void setup_concrete(MaterialModel& m, ConcreteLayer& c, int law)
{
    double gc = m.gammaC, alpha = c.alphaCC;
    bool old = m.code == 0;
    int cls = c.classNo;
    if (cls < OLD_CLASS_COUNT) {
        set_name(c.name, T.concreteName[cls]);
        c.lightweight = 0;
        c.epsC2 = -2.0;
        c.epsCu2 = -3.5;
        c.n = 2.0;
        c.density = 2200.0;
        c.eta1 = 1.0;
        c.ecm = T.oldE[cls];
        if (old) {
            c.fck = T.oldNominal[cls];
            c.fcd = T.oldBetaR[cls];
            // The mean strength adds 5 under the old norm and 8 under the newer ones, from a
            // strength of 12 upwards.
            c.fcm = c.fck < 12.0 ? c.fck : c.fck + 5.0;
            c.fctm = c.fctk005 = 0.25 * std::pow(c.fck, 2.0 / 3.0);
        } else {
            c.fck = T.oldFck[cls];
            // For class 1 with alpha 0.85 and gammaC 1.5 this is 20 * 0.85 / 1.5 = 11.33.
            c.fcd = c.fck * alpha / gc;
            c.fcm = c.fck < 12.0 ? c.fck : c.fck + 8.0;
            c.fctm = Calc_Fctm(law, cls, c.fck, 2200.0, 0.0);
            c.fctk005 = 0.7 * c.fctm;
        }
    } else {
        bool light = c.lightweight && !m.austrianCode && !m.bridgeCode;
        if (!light) c.lightweight = 0;
        // Strength factor of lightweight concrete by density: 1800 gives 0.4 + 0.6 * 0.818 =
        // 0.891.
        c.eta1 = light ? 0.4 + 0.6 * c.density / 2200.0 : 1.0;
        if (cls < USER_CONCRETE_CLASS) {
            set_name(c.name, T.concreteName[cls]);
            c.fck = T.fck[cls - OLD_CLASS_COUNT];
            c.fcd = c.fck * alpha / gc;
            // Also stores the ultimate strain in epsCu2.
            c.epsC2 = Get_Eps_C2(law, cls, c.fck, c.density, &c.epsCu2);
            c.n = Get_Exponent_N(law, cls, c.fck);
            c.ecm = Calc_Ecm(law, cls, c.fck, c.density, nullptr);
            c.fcm = Calc_Fcm(law, c.fck, c.density);
            c.fctm = Calc_Fctm(law, cls, c.fck, c.density, 0.0);
        } else {
            set_name(c.name, " frei");
            // For a user's concrete, values below 0.001 count as not given and are derived; the
            // others stay. What was derived once is therefore taken as given by the next set-up.
            if (c.ecm < 0.001) c.ecm = Calc_Ecm(law, cls, c.fck, c.density, nullptr);
            if (c.fctm < 0.001) c.fctm = Calc_Fctm(law, cls, c.fck, c.density, 0.0);
            if (c.fcm < 0.001) c.fcm = Calc_Fcm(law, c.fck, c.density);
            if (c.n < 0.001) c.n = Get_Exponent_N(law, cls, c.fck);
            User_Concrete_Strains(law, c.fck, c.density, &c.epsC2, &c.epsCu2);
            // A design strength already present is kept. Set_Layer_Values zeroes it so that it is
            // computed again.
            if (c.fcd < 0.001) c.fcd = c.fck * alpha / gc;
        }
        c.fctk005 = 0.7 * c.fctm;
    }
    // Resets the curve type that Push_Material_Factors may have switched to 1.
    c.lawType = 0;
}

// A Eurocode model with the recommended values of the norm rather than a
// national annex.
static bool recommended_values(const MaterialModel& m)
{
    return m.code != 0 && Eurocode_Check(m.ec2Code, m.ec2BridgeCode) && m.ec2Block && m.ec2Block->mode_flag == 0;
}

// B500A under the recommended values: the design strain ends at
// eps_ud = 0.9 eps_uk = 22.5 per mille (EN 1992-1-1, 3.2.7 (2)), on the
// inclined branch that still runs from (eps_yd, f_yd) to (eps_uk, k f_yk /
// gamma_s). The law ends where the branch is cut: f_td is the stress there.
static void limit_to_recommended_strain(SteelLayer& s)
{
    const double epsUk = s.epsUk, epsUd = 0.9 * epsUk;
    const double epsYd = s.es > 0.0 ? 1000.0 * s.fyd / s.es : 0.0;
    // A steel that yields only at or beyond epsUk has no inclined branch to cut.
    if (!(epsUk > epsYd)) return;
    // With fyk 500, gamma_s 1.15 and es 200000 the yield strain is 2.174. Between 434.8 at that
    // strain and 456.5 at 25, the stress at 22.5 is 454.1.
    s.ftd = s.fyd + (s.ftd - s.fyd) * (epsUd - epsYd) / (epsUk - epsYd);
    // Overwrites the characteristic strain, so a second call on the same values would shorten it
    // again. setup_steel avoids this by setting 25 anew before each call.
    s.epsUk = epsUd;
}

// Answers 1 when the limit strain had to be cut by more than 0.001.
static int setup_steel(MaterialModel& m, SteelLayer& s)
{
    double gs = m.gammaS;
    int type = s.typeNo;
    s.auxStress = 0.0;
    // Types 0 to 2 have no hardening: yield and tensile strength are equal.
    if (type < 3) {
        set_name(s.name, T.steelName[type]);
        s.fy2 = s.fyk = s.ftk = T.steelFyk[type];
        s.fyd = s.ftd = s.fyk / gs;
        s.es = 210000.0;
        s.epsUk = 5.0;
    } else if (type < USER_STEEL_TYPE) {
        set_name(s.name, T.steelName[type]);
        s.fy2 = s.fyk = T.steelFyk[type];
        s.fyd = s.fyk / gs;
        s.es = T.steelEs[type];
        if (type == 5) {
            s.ftk = s.fyk;
            // Type 5 stays elastic up to failure, so its ultimate strain is where the line reaches
            // fyd: 580 / 2.0 = 290 at a modulus of 60000 gives 4.83 per mille.
            s.epsUk = 1000.0 * s.fyd / s.es;
        } else if (type == 6) {
            s.ftk = s.fyk;
            s.epsUk = 25.0;
        } else if (type == 11 || type == 12) {
            s.epsUk = T.steelEpsUk[type];
            s.ftk = T.steelRatio[type] * s.fyk;
        } else {
            // The remaining types, 4 among them, get 25 and 1.05 here instead of the table's
            // strain and ratio. Push_Material_Factors changes type 4 to 1.08 and 50 for its
            // evaluations.
            s.epsUk = 25.0;
            s.ftk = 1.05 * s.fyk;
        }
        s.ftd = s.ftk / gs;
        if (type == 3 && recommended_values(m)) limit_to_recommended_strain(s);
    } else {
        set_name(s.name, " frei");
        if (s.es < 0.001) s.es = 200000.0;
        // fy2 may not exceed fyk; a missing or larger value falls back to it.
        if (s.fy2 < 0.001 || s.fy2 > s.fyk) s.fy2 = s.fyk;
        if (s.ftk < 0.001) s.ftk = s.fyk;
        // A limit strain above the ultimate strain widens the latter for a user's steel, so it is
        // not cut further down.
        if (s.epsLim > s.epsUk) s.epsUk = s.epsLim;
        s.fyd = s.fyk / gs;
        s.ftd = s.ftk / gs;
    }
    if (m.code == 0) {
        s.epsLim = 3.0;
    } else if (m.xiLim < 0.001) {
        // Without a given limit for the compression zone the limit strain is the yield strain.
        s.epsLim = 1000.0 * s.fyd / s.es;
    } else if (m.xiLim > 0.999) {
        s.epsLim = 0.0;
    } else {
        double ecu = m.concrete && m.concreteCount > 0 ? m.concrete[0].epsCu2 : -3.5;
        // Steel strain at which the relative depth of the compression zone equals xiLim, by
        // similar triangles: 0.45 with -3.5 gives (1 - 2.222) * -3.5 = 4.28. The first concrete
        // layer must be set up by now.
        s.epsLim = (1.0 - 1.0 / m.xiLim) * ecu;
    }
    int cut = 0;
    if (s.epsLim > s.epsUk) {
        // Differences up to 0.001 are levelled without being reported, so rounding does not raise
        // the flag.
        if (s.epsLim - s.epsUk > 0.001) cut = 1;
        s.epsLim = s.epsUk;
    }
    return cut;
}

int Setup_Stress_Strain(MaterialModel* model, int readAnnex)
{
    if (!model) return 0;
    MaterialModel& m = *model;
    // Comes first, so that the check and all derived values start from the factors originally
    // given.
    undo_nonlinear(m);
    if (m.ec2Block) {
        if (m.code != 0 && Eurocode_Check(m.ec2Code, m.ec2BridgeCode)) {
            // Without readAnnex the block keeps its present values, which is how
            // Pop_Material_Factors avoids replacing them. The block is filled before the check,
            // which takes missing factors and alpha from it.
            if (readAnnex) {
                const NAD_EC2* active = Get_Active_NAD_EC2();
                if (active) Copy_NAD_EC2(m.ec2Block, active);
                else Get_NAD_EC2_Deutschland(m.ec2Block);
            }
        } else {
            Get_EC2_Parameters_For_Code(1, m.ec2Block);
        }
    }
    Check_Material_Model(&m);
    // Read after the check, which may have cleared the norm codes.
    int law = Get_Material_Law_Code(&m);
    if (m.concrete)
        for (int i = 0; i < m.concreteCount; ++i) setup_concrete(m, m.concrete[i], law);
    int answer = 0;
    if (m.steel)
        for (int i = 0; i < m.steelCount; ++i) answer |= setup_steel(m, m.steel[i]);
    if (m.code == 0) {
        m.xiLim = 0.0;
    } else if (m.steel && m.steelCount > 0 && m.concrete && m.concreteCount > 0) {
        const SteelLayer& s = m.steel[0];
        double ecu = m.concrete[0].epsCu2;
        // Inverse of the limit strain in setup_steel: -3.5 / (-3.5 - 2.174) = 0.617. Recomputed
        // when no limit was given or when the strain was cut to epsUk. The result stays in the
        // model and counts as given in the next set-up.
        if ((m.xiLim < 0.001 || s.epsLim == s.epsUk) && ecu - s.epsLim != 0.0)
            m.xiLim = ecu / (ecu - s.epsLim);
        if (m.xiLim > 0.999) m.xiLim = 1.0;
    }
    // The nonlinear law uses one common factor g and scales the strengths so that the design
    // values hold: fck 30 at 1.5 becomes 26 at 1.3, and with alpha 0.85 both give 17. A gammaC up
    // to 1.01 leaves the model as it is.
    if (m.code != 0 && m.nonlinearLaw && m.gammaC > 1.01) {
        double g = m.situation == 0 ? 1.3 : 1.1;
        double rc = g / m.gammaC, rs = g / m.gammaS;
        if (m.concrete)
            for (int i = 0; i < m.concreteCount; ++i) {
                ConcreteLayer& c = m.concrete[i];
                // Scaled before the strains are looked up, as those depend on the reduced
                // strength.
                c.fck *= rc;
                c.epsC2 = Get_Eps_C1(law, c.classNo, c.fck, c.density, &c.epsCu2);
                c.fctm *= rc;
                c.fcm *= rc;
                c.ecm *= rc;
                c.fcd = c.fck * c.alphaCC / g;
            }
        if (m.steel)
            for (int i = 0; i < m.steelCount; ++i) {
                SteelLayer& s = m.steel[i];
                s.fyk *= rs;
                s.ftk *= rs;
                s.fyd = s.fyk / g;
                s.ftd = s.ftk / g;
            }
        m.nlApplied = 1;
        // The given factors are stored before g replaces them; undo_nonlinear needs both to
        // reverse the scaling.
        m.nlGivenGammaC = m.gammaC;
        m.nlGivenGammaS = m.gammaS;
        m.nlG = g;
        m.gammaC = m.gammaS = g;
    }
    return answer;
}

// Saves the first concrete layer, all steel layers and both factors, then derives design values
// for the new factors directly in the model. Returns 1 when the push is open and 0 when nothing
// was changed.
int Push_Material_Factors(MaterialModel* model, double gammaC, double gammaS, int mode)
{
    if (!model || !model->concrete || model->concreteCount < 1) return 0;
    MaterialModel& m = *model;
    MaterialState& st = Material_State();
    // The saved state has room for one model, so a second push before the pop is refused.
    if (st.pushOpen) return 0;
    int law = Get_Material_Law_Code(&m);
    int steelCount = m.steel ? m.steelCount : 0;
    // Room for at least one entry is requested, so a model without steel does not ask for zero
    // bytes. If the request fails, the model is still untouched.
    if (steelCount > st.steelCapacity || !st.steel) {
        SteelSave* area = static_cast<SteelSave*>(Mem_Realloc(
            __FILE__, __LINE__, "push", st.steel, (steelCount > 0 ? steelCount : 1) * sizeof(SteelSave)));
        if (!area) return 0;
        st.steel = area;
        st.steelCapacity = steelCount > 0 ? steelCount : 1;
    }
    ConcreteLayer& c = m.concrete[0];
    st.concreteClass = c.classNo;
    st.concreteLawType = c.lawType;
    st.fck = c.fck;
    st.alphaCC = c.alphaCC;
    st.epsC2 = c.epsC2;
    st.epsCu2 = c.epsCu2;
    st.n = c.n;
    st.ecm = c.ecm;
    st.density = c.density;
    st.fctm = c.fctm;
    st.fcm = c.fcm;
    st.gammaC = m.gammaC;
    st.gammaS = m.gammaS;
    for (int i = 0; i < steelCount; ++i) {
        const SteelLayer& s = m.steel[i];
        // fyd and ftd are left out, as the set-up run by the pop derives them for every type.
        st.steel[i] = {s.typeNo, s.fyk, s.fy2, s.ftk, s.epsLim, s.epsUk, s.es, s.auxStress};
    }
    st.steelSaved = steelCount;
    st.pushOpen = 1;

    double gc = gammaC, gs = gammaS;
    // Mode 1 ignores the factors passed in, takes the serviceability values and drops the
    // reduction by alphaCC.
    if (mode == 1) {
        bool sls = Eurocode_Check(m.ec2Code, m.ec2BridgeCode) && m.ec2Block;
        gc = sls ? m.ec2Block->gamma_c_sls : 1.0;
        gs = sls ? m.ec2Block->gamma_s_sls : 1.0;
        c.alphaCC = 1.0;
    }
    // A missing factor counts as 1.0 rather than dividing by zero.
    if (!(gc > 0.001)) gc = 1.0;
    if (!(gs > 0.001)) gs = 1.0;
    // Choice 4 keeps the layer strengths and strains as they are and puts just the factors in
    // force.
    if (m.concreteLawChoice != 4) {
        for (int i = 0; i < steelCount; ++i) {
            SteelLayer& s = m.steel[i];
            s.fyd = s.fyk / gs;
            if (s.typeNo == 4) {
                s.ftk = 1.08 * s.fyk;
                s.epsUk = 50.0;
            }
            s.ftd = s.ftk / gs;
            s.epsLim = s.es > 0.0 ? 1000.0 * s.fyd / s.es : 0.0;
        }
        // The class is remembered before it is overwritten, because the strain formulas below
        // still need the original one.
        int cls = c.classNo;
        int choice = m.concreteLawChoice;
        c.classNo = USER_CONCRETE_CLASS;
        if (choice == 2 || choice == 3) {
            c.fcd = c.alphaCC * c.fck / gc;
            double e = 0.0;
            // Choices 2 and 3 give a straight line up to fcd. Its slope is the concrete's own
            // modulus or the steel's divided by the modular ratio: 200000 / 15 = 13333 for gc 1.
            if (choice == 2 && c.ecm > 0.001) e = c.ecm / gc;
            if (choice == 3 && m.modularRatio > 0.001 && steelCount > 0)
                e = m.steel[0].es / (m.modularRatio * gc);
            if (e > 0.0) {
                // Strain where the line reaches fcd: 30 at a slope of 13333 gives -2.25 per mille.
                // fmax keeps it from passing the ultimate strain, as both are negative.
                c.epsC2 = std::fmax(-1000.0 * c.fcd / e, c.epsCu2);
            } else {
                // Without a usable modulus the strain comes from the formulas, and the slope
                // follows from it.
                c.epsC2 = Get_Eps_C3(law, cls, c.fck, c.density, &c.epsCu2);
                e = c.epsC2 != 0.0 ? -1000.0 * c.fcd / c.epsC2 : 0.0;
            }
            c.ecm = e;
            c.n = 1.0;
            c.lawType = 0;
        } else if (choice == 1) {
            // Choice 1 works with the mean strength and the curved law. The modulus is divided
            // first, since the factor computed below takes the reduced one; a user's concrete
            // keeps its own strains and exponent.
            c.fcd = c.fcm / gc;
            c.ecm = c.ecm / gc;
            if (cls < USER_CONCRETE_CLASS) {
                c.epsC2 = Get_Eps_C1(law, cls, c.fck, c.density, &c.epsCu2);
                c.n = Calc_Concrete_Factor(law, c.fcm / gc, c.ecm, c.epsC2);
            }
            c.lawType = 1;
        } else {
            c.fcd = c.alphaCC * c.fck / gc;
            c.ecm = c.ecm / gc;
            c.lawType = 0;
        }
        c.fctm = c.fctm / gc;
        if (c.creepCoeff > 0.001) {
            // Creep stretches the strains and softens the modulus by the same factor: a
            // coefficient of 2 turns -2 into -6 and leaves a third of the modulus.
            c.epsC2 *= 1.0 + c.creepCoeff;
            c.epsCu2 *= 1.0 + c.creepCoeff;
            c.ecm /= 1.0 + c.creepCoeff;
        }
        c.preStrain = c.shrinkStrain < -0.001 ? -c.shrinkStrain : 0.0;
    }
    m.gammaC = gc;
    m.gammaS = gs;
    return 1;
}

// Undoes the open push. Push_Material_Factors keeps no reference to its model, so the caller has
// to pass the same one. Returns 0 without an open push.
int Pop_Material_Factors(MaterialModel* model)
{
    MaterialState& st = Material_State();
    if (!model || !st.pushOpen) return 0;
    MaterialModel& m = *model;
    if (m.concrete && m.concreteCount > 0) {
        ConcreteLayer& c = m.concrete[0];
        c.classNo = st.concreteClass;
        c.lawType = st.concreteLawType;
        c.fck = st.fck;
        c.alphaCC = st.alphaCC;
        c.epsC2 = st.epsC2;
        c.epsCu2 = st.epsCu2;
        c.n = st.n;
        c.ecm = st.ecm;
        c.density = st.density;
        c.fctm = st.fctm;
        c.fcm = st.fcm;
    }
    m.gammaC = st.gammaC;
    m.gammaS = st.gammaS;
    // The smaller of both counts, in case the number of steel layers changed in between.
    int count = m.steel ? (m.steelCount < st.steelSaved ? m.steelCount : st.steelSaved) : 0;
    for (int i = 0; i < count; ++i) {
        SteelLayer& s = m.steel[i];
        const SteelSave& v = st.steel[i];
        s.typeNo = v.typeNo;
        s.fyk = v.fyk;
        s.fy2 = v.fy2;
        s.ftk = v.ftk;
        s.epsLim = v.epsLim;
        s.epsUk = v.epsUk;
        s.es = v.es;
        s.auxStress = v.auxStress;
    }
    // Derives the remaining values from those restored. The factors must be back by now, since
    // undo_nonlinear compares them with nlG.
    Setup_Stress_Strain(&m, 0);
    st.pushOpen = 0;
    st.steelSaved = 0;
    Mem_Free(__FILE__, __LINE__, "push", st.steel);
    st.steel = nullptr;
    // A capacity of 0 goes with the released array and makes the next push allocate again.
    st.steelCapacity = 0;
    return 1;
}

// Picks the coefficient in fixed order: lightweight concrete outside the Eurocodes, then the
// building values of the block, then its bridge value. Without a model, a block or a Eurocode it
// is 0.85.
double Annex_Alpha_CC(const MaterialModel* model, const ConcreteLayer* layer)
{
    if (Din_Lightweight_Layer(model, layer)) return DIN_LIGHTWEIGHT_ALPHA_PARABOLA;
    const NAD_EC2* block = model ? model->ec2Block : nullptr;
    if (!model || !block) return 0.85;
    if (model->ec2Code) return layer && layer->lightweight ? block->alpha_lcc : block->alpha_cc;
    if (model->ec2BridgeCode) return block->alpha_cc_bridges;
    return 0.85;
}

// A coefficient below 0.001 counts as not given.
double Given_Or_Norm_Alpha_CC(const MaterialModel* model, const ConcreteLayer* layer, double given)
{
    return given >= 0.001 ? given : Annex_Alpha_CC(model, layer);
}

// True for lightweight concrete of a newer class under code 1 without Austrian, bridge or Eurocode
// rules; a null model or layer gives false.
bool Din_Lightweight_Layer(const MaterialModel* model, const ConcreteLayer* layer)
{
    // The classes of the old DIN 1045 stay normal concrete whatever the
    // density (the set-up clears their flag).
    return model && layer && layer->lightweight && layer->classNo >= OLD_CLASS_COUNT && model->code != 0 &&
           !model->austrianCode && !model->bridgeCode && !Eurocode_Check(model->ec2Code, model->ec2BridgeCode);
}
