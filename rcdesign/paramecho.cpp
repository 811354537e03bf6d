// Echo of the check parameters of a design point (see paramecho.h).
#include "rcdesign/paramecho.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "design/checkmodel.h"
#include "designrun/nwdpfile.h"
#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/matvalues.h"
#include "nad/nadnorm.h"
#include "rcdesign/checkcode.h"
#include "rcdesign/checkparam.h"
#include "rcdesign/elementvalues.h"
#include "rcdesign/resulttexts.h"

// Every write goes through Rc_Print (format checked); the first failed write
// stops the rest.
#define OUT(...) (ok = ok && Rc_Print(f, __VA_ARGS__))

namespace {

// Indent passed as the first %s of the formats that start a line, so changing it here shifts the
// whole echo.
const char* const P = "  ";

// Indexed by the class number that Map_Concrete_Class answers, or by section word 13 for the old
// DIN 1045. Places 0 to 4 hold the B classes, 5 to 19 the C classes and 20 to 29 the Austrian
// ones, so the order must not change. Each name carries its own leading blank because it follows
// "Material:" directly.
const char* const kConcrete[30] = {
    " B15",      " B25",      " B35",       " B45",       " B55",       " C12/15",    " C16/20",   " C20/25",
    " C25/30",   " C30/37",   " C35/45",    " C40/50",    " C45/55",    " C50/60",    " C55/67",   " C60/75",
    " C70/85",   " C80/95",   " C90/105",   " C100/115",  " Ö-B15",     " Ö-B20",     " Ö-B25",    " Ö-B30",
    " Ö-C30/37", " Ö-B40",    " Ö-C35/45",  " Ö-B50",     " Ö-C45/55",  " Ö-B60"};
// Shares the class numbers 5 to 17 with normal concrete and is read with the class number less 5:
// class 8 is " C25/30" in kConcrete, but with the lightweight flag it is place 3, " LC25/28".
const char* const kLightweight[13] = {" LC12/13", " LC16/18", " LC20/22", " LC25/28", " LC30/33",
                                      " LC35/38", " LC40/44", " LC45/50", " LC50/55", " LC55/60",
                                      " LC60/66", " LC70/77", " LC80/88"};
// Steel types 0 to 12. A bending steel of 13 or more has no name here and is printed with its
// typed values instead.
const char* const kSteel[13] = {" BSt 220/340", " BSt 420",   " BSt 500",    " B500A    ", " B500B    ",
                                " ComBAR GFK",  " Gitterträger", " B550A    ", " B550B    ", " B600A    ",
                                " B600B    ",   " Ö-BSt 550", " Ö-BSt 600"};
const char* const kJoint[4] = {"verzahnt", "rau", "glatt", "sehr glatt"};

// An index outside the table gives an empty text, so a section word that fits no entry prints
// nothing instead of reading past the end.
const char* name_of(const char* const* table, int count, int index) { return index >= 0 && index < count ? table[index] : ""; }

// Element kinds (section word 3).
const int32_t E_PLATE = 0, E_MEMBRANE = 1, E_FOLDED = 2, E_SHELL = 5;

// What the printing helpers share: the decoded check, the point's section data and the check's own
// words. The pointers are borrowed and nothing is freed here. Print_Parameter_Echo fills it once,
// and the helpers take it as const.
struct Echo {
    FILE* f;
    int32_t point;
    const int32_t* words;
    const float* values;
    CheckCodeInfo info;
    // A fire check is stored here as a design check, so the helpers never see a kind of its own
    // for it.
    int kind;
    // True when the decoded check has result 1; false leads to the branches of the old DIN 1045,
    // which mostly read words and values by fixed place instead of by key.
    bool current;
    bool eurocode;          // EN 1992-1-1 or EN 1992-2
    bool bridge;            // DIN-Fachbericht 102
    int32_t E;
    // Copy of the check's whole numbers, with 0 for those not given. The meaning of a place
    // changes with the kind and partly with the element. For a design check w[0] is cleared when
    // the section data switch shear off.
    int32_t w[7];
    const double* factors;  // factor block (may be null)
    int32_t nFactors;

    // Whole numbers and reals have separate key ranges: pi(27) is the concrete class while pr(27)
    // is the density, and pi(30) switches shear while pr(30) is the steel stress limit. The place
    // a key stands at depends on the parameter set.
    int pi(int key) const { return Get_Check_Param_Int(words, info.paramSet, key); }
    double pr(int key) const { return Get_Check_Param_Real(values, info.paramSet, key); }
    // n counts from 1. A missing block or an n outside it gives 0, which design_block prints as
    // "variabel" for the first global factor.
    double factor(int n) const { return factors && n >= 1 && n <= nFactors ? factors[n - 1] : 0.0; }
    bool slab_like() const { return E == E_PLATE || E == E_FOLDED || E == E_SHELL; }
    // The stress-strain word of the serviceability kinds.
    int32_t law_word() const
    {
        // The word stands at a different place in each kind. Value 1 makes material_lines add
        // f_cm, k_c and the strain at the peak, and the value also picks the column of kLaw. A
        // design check has no such word and gets 0.
        switch (kind) {
        case 2: return w[4];
        case 3: return w[3];
        case 4: return w[3];
        case 5: return w[1];
        default: return 0;
        }
    }
    // Whether a fatigue check runs the check of the links: with the fatigue
    // of the reinforcement and a stress range of the links; plates and
    // folded plates also switch it with w4, a shell (whose w4 is the
    // edition) with the range alone; a membrane has no links.
    bool link_fatigue() const
    {
        // A stress range of 0.01 MN/m² or less counts as not given. The leading tests also keep
        // w[4] from being read for a kind in which it means something else.
        if (kind != CHECK_KIND_FATIGUE || !current || w[1] == 0 || !(pr(109) > 0.01)) return false;
        return E == E_SHELL || ((E == E_PLATE || E == E_FOLDED) && w[4] != 0);
    }
    // The design word of the kind (bending design before the check).
    int32_t design_word() const
    {
        switch (kind) {
        case 2: return w[1];
        case 3: return w[0];
        case 4: return w[2];
        case 5: return w[0];
        default: return 0;
        }
    }
};

// Turns the check's own edition word into the value for Set_DIN1045_Edition. The word's numbering
// differs from the setting's: 0 and 1 both become 1, 2 becomes 0, and a higher word such as 3
// passes unchanged.
int edition_of(const Echo& e)
{
    if (e.bridge) return 0;
    int32_t word = 0;
    switch (e.kind) {
    // The edition word of a design check moves with the element: w6 for a folded plate, w5 for a
    // plate, w4 for the others.
    case 1: word = e.E == E_FOLDED ? e.w[6] : (e.E == E_PLATE ? e.w[5] : e.w[4]); break;
    case 2: word = e.w[5]; break;
    case 3: word = e.E == E_SHELL ? e.w[4] : e.w[5]; break;
    // This kind has no edition word to read, so the setting is fixed to 1.
    case 4: return 1;
    default: return 0;
    }
    if (word == 0 || word == 1) return 1;
    if (word == 2) return 0;
    return word;
}

// The annex whose values the Eurocode checks of the run use.
bool annex_line(FILE* f)
{
    bool ok = true;
    // Without an annex in the run the name is empty, which leads to the same line as the
    // recommended values.
    const char* name = Get_Run_NAD_EC2() ? Get_Run_NAD_Name() : "";
    // Only the first 11 characters are compared, so a longer name that begins with "EC-Standard"
    // also counts as the recommended values.
    if (!name[0] || std::strncmp(name, "EC-Standard", 11) == 0)
        OUT(" %sDie im Eurocode empfohlenen Parameter werden ohne nationalen Bezug berücksichtigt.\n", P);
    else if (Run_NAD_From_Project_File())
        OUT(" %sDer nationale Anhang \"%s\" der Projektdatei _EC2.NAD wird berücksichtigt.\n", P, name);
    else
        OUT(" %sDer nationale Anhang \"%s\" wird berücksichtigt.\n", P, name);
    return ok;
}

// The code number the material functions expect: 0 for the old DIN 1045, 1 for DIN 1045-1 and the
// bridge code, 4 for a Eurocode.
int law_code(const Echo& e) { return e.current ? (e.eurocode ? 4 : 1) : 0; }

// The concrete of class `classNo` as the design takes it, by the same
// material set-up as the design's. A concrete of the user's values: the
// values typed, and those left 0 derived from f_ck and the density (E_cm,
// f_ctm, n and the strains of EN 1992-1-1 Table 3.1); a class of the table:
// its values, with the alpha typed (0: the norm's).
ConcreteLayer concrete_as_designed(const Echo& e, int classNo, int32_t lightweight)
{
    // Stays all zero when the layers cannot be allocated, and is then returned that way.
    ConcreteLayer c{};
    MaterialModel m;
    // The model must be reset before the layers are allocated, because Free_Material_Layers runs
    // below whether or not the allocation succeeded.
    Reset_Material_Model(&m);
    if (Alloc_Material_Layers(&m, 1, 1) == 0) {
        m.code = 1;
        m.bridgeCode = e.info.bridgeFlag;
        m.austrianCode = e.info.reservedFlag;
        m.ec2Code = e.info.ec2Flag;
        m.ec2BridgeCode = e.info.en1992_2Flag;
        ConcreteLayer& layer = m.concrete[0];
        layer.classNo = classNo;
        layer.lightweight = lightweight;
        // Only lightweight concrete takes the typed density; any other is set up with 2200 kg/m³
        // whatever was typed.
        layer.density = lightweight ? e.pr(27) : 2200.0;
        const double fck = e.pr(36);
        // A user's concrete gets alpha times f_ck as its design strength input: alpha 0.85 with
        // f_ck 30 passes 25.5. A table class gets alpha alone, since its strengths come from the
        // set-up.
        if (classNo == USER_CONCRETE_CLASS)
            Set_Layer_Values(&m, 0, 0, fck, e.pr(37) * fck, e.pr(38), e.pr(39), e.pr(40), e.pr(56), e.pr(116));
        else
            layer.alphaCC = e.pr(37);
        // Fills in the values left 0, so it has to come after the norm flags, the class and the
        // typed values are in place.
        Setup_Stress_Strain(&m, 0);
        // The layer belongs to the model and goes with it, so it is copied out before the layers
        // are freed.
        c = layer;
    }
    Free_Material_Layers(&m);
    return c;
}

// Writes the material names first and then, for table materials, a line of their values. A user's
// material has its values written in place of the name, so the later lines skip it. With plain
// set, "unbewehrt" replaces the name of the steel.
bool material_lines(const Echo& e, bool plain)
{
    FILE* f = e.f;
    bool ok = true;
    int32_t lightweight = 0;
    // The mapped class decides the form of the text: below 5 a B class, 5 to 17 with the
    // lightweight flag an LC class, the rest below 30 a plain name, and from 30 on the user's
    // values. The branches are tested in this order because the LC and C classes overlap.
    const int ci = Map_Concrete_Class(e.pi(27), e.info.ruleFamily, &lightweight);
    const int si = Map_Steel_Type(e.pi(28), e.info.ruleFamily);
    OUT(" %sMaterial:", P);
    if (ci < 5) {
        OUT("%s,", name_of(kConcrete, 30, ci));
    } else if (lightweight && ci < 18) {
        // Under DIN 1045-1 with the alpha the design takes (0 takes the
        // norm's: 0.75 for lightweight concrete, not the 0.85 of normal
        // concrete).
        OUT("%s (Leichtbeton %s╬\\c╬r = %.0f kg/m╬/3╬r", name_of(kLightweight, 13, ci - 5), Rc_Symbol(0xCB),
            e.pr(27));
        if (e.info.paramSet == PARAM_SET_DIN1045_1)
            OUT(", %s = %.3f", Rc_Symbol(0xBA), concrete_as_designed(e, ci, lightweight).alphaCC);
        OUT("),");
    } else if (ci < 30) {
        OUT("%s,", name_of(kConcrete, 30, ci));
    } else {
        // The values the design takes, not the zeros of those left to it
        // (alpha too: 0 takes the norm's, 0.75 for lightweight concrete
        // under DIN 1045-1).
        const int32_t light = ci == USER_CONCRETE_CLASS && e.pr(27) < 2200.0 ? 1 : lightweight;
        const ConcreteLayer c = concrete_as_designed(e, USER_CONCRETE_CLASS, light);
        OUT("\n %s Beton mit %s╬\\c╬r = %.0f kg/m╬/3╬r, f╬\\ck╬r = %.1f MN/m╬/2╬r, %s = %.3f, %s╬\\c2╬r = %.2f%s, "
            "%s╬\\c2u╬r = %.2f%s, n╬\\c╬r = %.2f,\n %s E╬\\c╬r = %.1f MN/m╬/2╬r, f╬\\ctm╬r = %.1f MN/m╬/2╬r",
            P, Rc_Symbol(0xCB), e.pr(27), e.pr(36), Rc_Symbol(0xBA),
            e.info.paramSet == PARAM_SET_DIN1045_1 ? c.alphaCC : 1.0, Rc_Symbol(0xBE), c.epsC2, Rc_Symbol(0x89),
            Rc_Symbol(0xBE), c.epsCu2, Rc_Symbol(0x89), c.n, P, c.ecm, c.fctm);
        // A user's steel begins with a line break of its own, so the separator is written only
        // before a steel name.
        if (si < 13) OUT(",  ");
    }
    if (plain) {
        OUT(" unbewehrt\n");
    } else {
        if (si < 13) {
            OUT("%s", name_of(kSteel, 13, si));
        } else {
            OUT("\n %s Betonstahl mit f╬\\yk╬r = %.1f MN/m╬/2╬r, f╬\\tk╬r = %.1f MN/m╬/2╬r, %s╬\\su╬r = %.2f%s, "
                "E╬\\s╬r = %.1f MN/m╬/2╬r",
                P, e.pr(41), e.pr(42), Rc_Symbol(0xBE), e.pr(43), Rc_Symbol(0x89), e.pr(44));
        }
        // Relies on w[0] having been cleared by the caller when shear is switched off; otherwise a
        // shear steel would be named for a check that designs no shear.
        if (e.kind == 1 && e.w[0] != 0 && e.slab_like()) {
            const int shear = Map_Steel_Type(e.pi(29), e.info.ruleFamily);
            // Type 13 for the shear steel is printed as the same steel as for bending; a type
            // above 13 is printed as a lattice girder. With bending type 2 and shear type 3 the
            // line reads "BSt 500 (Biegung), B500A (Schub)".
            if (shear == si || shear == 13)
                OUT(" (Biegung+Schub)");
            else if (shear < 13)
                OUT(" (Biegung),%s (Schub)", name_of(kSteel, 13, shear));
            else
                OUT(" (Biegung), Gitterträger (Schub)");
        }
        OUT("\n");
    }

    // Values of a table concrete and a table steel.
    if (ci < 30) {
        // These values come from the same code number as the check, so one class can print
        // different strains and moduli under DIN 1045-1 and under a Eurocode.
        const int code = law_code(e);
        const double density = lightweight ? e.pr(27) : 2200.0;
        const double fck = Get_Class_Fck(1, ci);
        double epsCu2 = 0.0, e0 = 0.0, epsC1u = 0.0;
        const double epsC2 = Get_Eps_C2(code, ci, fck, density, &epsCu2);
        const double n = Get_Exponent_N(code, ci, fck);
        const double ecm = Calc_Ecm(code, ci, fck, density, &e0);
        const double fctm = Calc_Fctm(code, ci, fck, density, 0.0);
        OUT(" %s Beton: f╬\\ck╬r = %.1f MN/m╬/2╬r, %s╬\\c2╬r = %.2f%s, %s╬\\c2u╬r = %.2f%s, n╬\\c╬r = %.2f,", P, fck,
            Rc_Symbol(0xBE), epsC2, Rc_Symbol(0x89), Rc_Symbol(0xBE), epsCu2, Rc_Symbol(0x89), n);
        OUT(" E╬\\cm╬r = %.1f MN/m╬/2╬r, f╬\\ctm╬r = %.2f MN/m╬/2╬r", ecm, fctm);
        // These three values describe the curved law that kLaw names in its middle column, so they
        // appear only when the check's law word is 1. The factor k_c is computed last because it
        // needs f_cm, E_cm and the peak strain.
        if (e.kind != 1 && e.law_word() == 1) {
            const double fcm = Calc_Fcm(code, fck, density);
            const double epsC1 = Get_Eps_C1(code, ci, fck, density, &epsC1u);
            const double k = Calc_Concrete_Factor(code, fcm, ecm, epsC1);
            OUT(",\n %s   f╬\\cm╬r = %.1f MN/m╬/2╬r, k╬\\c╬r = %.2f, %s╬\\c1╬r = %.2f%s", P, fcm, k, Rc_Symbol(0xBE),
                epsC1, Rc_Symbol(0x89));
        }
        OUT("\n");
    }
    if (si < 13) {
        const double fyk = Get_Bewehrung_Fyk(si);
        double epsUk = 0.0;
        const double ftk = Get_Bewehrung_Duktilitaet(si, fyk, &epsUk);
        OUT(" %s Betonstahl: f╬\\yk╬r = %.1f MN/m╬/2╬r, f╬\\tk╬r = %.1f MN/m╬/2╬r, %s╬\\su╬r = %.2f%s, "
            "E╬\\s╬r = %.1f MN/m╬/2╬r\n",
            P, fyk, ftk, Rc_Symbol(0xBE), epsUk, Rc_Symbol(0x89), Get_Bewehrung_Es(si));
    }
    // Creep and shrinkage are named only for the serviceability kinds, and only when whole number
    // 80 switches them on.
    if (e.kind != 1 && e.pi(80) != 0)
        OUT(" %sVerformungsberechnungen: Kriechbeiwert ┌╬\\ý,t0╬r = %.3lf und Schwindmaß ¥╬\\cs╬r = %.3lfë\n", P,
            e.pr(111), e.pr(112));
    return ok;
}

// The base-reinforcement line of the four layers (values a_s01o, a_s02o,
// a_s01u, a_s02u, printed in the order 1o, 1u, 2o, 2u).
bool reinforcement_line(FILE* f, const double* v)
{
    bool ok = true;
    // The middle two values change places on output: v = {1, 2, 3, 4} prints 1, 3, 2, 4. Exactly
    // four values are read, so a caller with a longer array passes the address of its first layer
    // value.
    OUT(" %sGrundbewehrung in cm╬/2╬r/m: a╬\\s01o╬r = %.2f,  a╬\\s01u╬r = %.2f,  a╬\\s02o╬r = %.2f,  "
        "a╬\\s02u╬r = %.2f\n",
        P, v[0], v[2], v[1], v[3]);
    return ok;
}

// Continues the line the caller has already indented. The order is heading, minimum reinforcement,
// base reinforcement and then shear, with an early return wherever nothing further applies to the
// check.
bool design_block(const Echo& e, bool plain)
{
    FILE* f = e.f;
    bool ok = true;
    const int32_t* sw = e.words;
    const float* sv = e.values;
    char suffix[64] = "";
    if (!e.current) {
        // Without a factor block this is 0 as well, so the text then says "variabel".
        const double g = e.factor(FACTOR_GLOBAL_1);
        if (g != 0.0)
            Rc_Format(suffix, sizeof suffix, " (%s╬\\b╬r = %.2f)", Rc_Symbol(0xC0), g);
        else
            Rc_Format(suffix, sizeof suffix, " (%s╬\\b╬r variabel)", Rc_Symbol(0xC0));
    }
    // Both formats take the same single argument, the suffix, which is empty for a current check.
    OUT(e.E == E_MEMBRANE ? "Bemessung%s:" : "Biegebemessung%s:", suffix);
    if (plain) return ok && Rc_Print(f, " Nachweis für unbewehrten Beton\n");
    // Above 0 it asks for a minimum: 2 is that of plates, 3 that of walls, any other value leaves
    // the choice between plate and wall open. A negative value means plain concrete, which has
    // already returned above.
    const int p38 = e.pi(38);
    if (e.current) {
        if (e.w[1] != 0) {
            if (p38 > 0) {
                OUT(" Mindestbewehrung (%s", p38 == 2 ? "für Platten" : (p38 == 3 ? "für Wände" : "Platte/Wand"));
                // The direction is named only where a wall minimum is possible; with the plate
                // rule alone it is left out.
                if (p38 != 2) {
                    const int p42 = e.pi(42);
                    if (p42 == 0)
                        OUT(" für beide Bew.-Ri.");
                    else if (p42 == 1 || p42 == 2)
                        OUT(" für Bew.-Ri. B%d", p42);
                }
                OUT(")");
            }
            // The value is a ratio, so 0.2 prints as 20%. The tests on p38 and the element only
            // choose between a comma and a new line, to keep the longer texts of folded plates and
            // shells apart.
            if (e.pr(54) > 0.001) {
                if (p38 > 0) {
                    if (e.E == E_FOLDED || e.E == E_SHELL)
                        OUT("\n %s", P);
                    else
                        OUT(", ");
                }
                OUT(" %.0lf%% Querbewehrung", e.pr(54) * 100.0);
            }
        }
        // Read by its place in the section values and not through a key, so it depends on the
        // layout of the Eurocode member block.
        if (e.eurocode && sv[95] > 0.01f) {
            if (p38 > 0 && e.E == E_FOLDED)
                OUT(", ");
            else
                OUT("\n %s", P);
            OUT("zul. bezogene Druckzonenhöhe x╬\\d╬r/d = %.3lf", double(sv[95]));
        }
    } else {
        OUT(sw[37] == 2 ? " Druckglied (min A╬\\s╬r=0.8%%*A╬\\b,stat╬r)" : " Biegeglied (keine Mindestbew.)");
        if (sv[53] > 0.001f) OUT(", %.0lf%% Querbewehrung", double(sv[53]) * 100.0);
    }
    OUT("\n");
    // Places 1 to 4 hold the four layers and place 5 the links, which is why base + 1 is passed on
    // and base[5] is printed with the shear text.
    double base[6] = {};
    Get_Element_Grundbewehrung(e.point, base, 6);
    ok = ok && reinforcement_line(f, base + 1);
    // From here on the text is about shear, which w[0] switches.
    if (e.w[0] == 0 || !ok) return ok;

    // Shear.
    if (e.E == E_MEMBRANE) {
        OUT(" %sNachweis der Hauptdrucksp. nach ", P);
        if (!e.current) return ok && Rc_Print(f, "DIN 1045, 23.2\n");
        OUT(e.bridge ? "DIN-Fb 102, 4.3.8.2 (2)*P a)\n" : (e.eurocode ? "EC 2, 6.5.2(1)\n" : "DIN 1045-1, 10.6.2(2) a)\n"));
        // For a membrane real 57 is the factor on f_cd; for the other elements the same key holds
        // the angle of the shear reinforcement, printed further down. The membrane branch must
        // therefore return before that use.
        OUT(" %smit ╠╬\\1d╬r ¾ ╠╬\\Rd╬r = %.2lf f╬\\cd╬r\n", P, e.pr(57));
        return ok;
    }
    if (e.current) {
        OUT(" %sSchubbemessung", P);
        if (plain) return ok && Rc_Print(f, "\n");
        OUT(":");
        // With the minimum switched on by w[1], 0 prints "mit" and 1 prints "ohne"; any other
        // value prints neither. With w[1] at 0 the text is "ohne" whatever stands here.
        const int p40 = e.pi(40);
        if (e.w[1] != 0 && p40 == 0)
            OUT(" mit Mindestbewehrung,");
        else if (p40 == 1 || e.w[1] == 0)
            OUT(" ohne Mindestbewehrung,");
        // The small addition keeps the cut to a whole number from losing a degree: 44.99999 gives
        // 45, not 44. An angle of 0 means the smallest one allowed is sought.
        const int angle = static_cast<int>(e.pr(52) + 0.1);
        OUT(" gewählter Druckstrebenwinkel %s = %d°", Rc_Symbol(0xB0), angle);
        if (angle == 0) OUT(" (minimal)");
        if (e.pi(63) != 0) OUT(", vereinfachte Annahme");
        OUT("\n  %sInnerer Hebelarm ", P);
        // With w[2] set, the cap is stated instead. For d = 20 cm and a cover of 2 cm it is
        // max(16, 15) = 16 cm, which is below 0.9 d = 18 cm and so governs.
        if (e.w[2] == 0) {
            OUT("z aus Biegebemessung,");
        } else {
            // The cap the shear design applies (DIN 1045-1 10.3.4 (2), the
            // German annex 6.2.3 (1)): z <= max(d - 2 c, d - c - 3 cm).
            OUT("z = 0.9 d ¾ max(d - 2 c╬\\v,D╬r, d - c╬\\v,D╬r - 3 cm), ");
            // A cover of 0.1 cm or less counts as not given, and the text then states the
            // assumption made in its place.
            if (e.pr(108) > 0.1)
                OUT("Annahme: c╬\\v,D╬r = %.1lf cm", e.pr(108));
            else
                OUT("Annahme: c╬\\v,D╬r = h╬\\s,D╬r - 1 cm ¾ 3 cm");
            if (e.eurocode) OUT(" (nur NA-DE)");
        }
        OUT("\n");
        // The word stands directly before the edition word of the same element (compare
        // edition_of): w5 for a folded plate, w4 for a plate, w3 for the others. Here 0 means the
        // minimum value is wanted.
        const bool asked = e.E == E_FOLDED ? e.w[5] == 0 : (e.E == E_PLATE ? e.w[4] == 0 : e.w[3] == 0);
        // Reads the edition of the run, which Print_Parameter_Echo has set to that of this check
        // beforehand.
        if (Vrdct_Minimum_Applies(e.info, asked, Get_DIN1045_Edition()))
            OUT("  %sDer Mindestwert von V╬\\Rdct╬r soll eingehalten werden.\n", P);
        OUT(e.w[3] != 0 ? "  %sBemessung in Hauptquerkraftrichtung" : "  %sBemessung in den Bewehrungsrichtungen", P);
        // The joint and the angle are both optional, so the separators depend on which of them
        // follow: a new line after the note on the longitudinal reinforcement, otherwise a comma.
        const bool joint = e.pi(44) != 0;
        const bool angled = e.pr(57) > 1.0;
        if (e.pi(43) != 0) {
            OUT("\n  %sZur Vermeidung von Schubbewehrung ist ggf. die Längsbewehrung zu erhöhen.", P);
            if (joint || angled) OUT("\n  %s", P);
        } else if (joint || angled) {
            OUT(",  ");
        }
        if (joint) {
            OUT("Fuge: Oberflächenbeschaffenheit %s", name_of(kJoint, 4, e.pi(45)));
            if (e.pi(65) != 0) OUT(", Zugfuge");
        }
        if (angled) {
            if (joint) OUT("\n  %s", P);
            OUT("Winkel der Querkraftbewehrung %s╬\\q╬r = %.1lf°", Rc_Symbol(0xBA), e.pr(57));
        }
        OUT("\n");
        if (base[5] > 0.01) OUT("  %sGrundbewehrung: a╬\\sq0╬r = %.2f cm╬/2╬r/m╬/2╬r\n", P, base[5]);
        OUT("  %sBei angehängten Lasten ist die Aufhängebewehrung separat zu ermitteln.\n", P);
        return ok;
    }
    // Old DIN 1045.
    OUT(" %sSchubbemessung (%s╬\\s╬r = %.2f)", P, Rc_Symbol(0xC0), e.factor(FACTOR_GLOBAL_2));
    if (sw[17] != 0) OUT(", gestaffelte Feldbewehrung");
    // Word 19 is printed as the index of k in the formula, so it appears as a number inside the
    // symbol.
    OUT(" Schubbewehrung für %s╬\\0╬r > k╬\\%d╬r %s╬\\011╬r\n", Rc_Symbol(0xD6), sw[19], Rc_Symbol(0xD6));
    // Word 18 chooses the shear cover: 0 the reduced one, 2 the full one in shear range 2, any
    // other value the full one in all ranges.
    if (sw[18] == 0)
        OUT("  %sverminderte Schubdeckung, ", P);
    else
        OUT("  %svolle Schubdeckung%s", P, sw[18] == 2 ? " im Schubbereich 2, " : " in allen Schubbereichen, ");
    if (sw[21] == 1) OUT("Fertigteil mit Ortbetonergänzung\n  %s", P);
    OUT("ggf. Nachweis der Hauptdrucksp. nach %s\n",
        e.w[1] != 1 ? "Heft 400, DAfStb" : "Heft 320, DAfStb");
    return ok;
}

// The crack widths after ", Rissbreite ", as the check designs for them: an
// empty w_ko takes w_ku, and w_ko is named whenever it prints otherwise.
bool crack_widths(const Echo& e)
{
    FILE* f = e.f;
    bool ok = true;
    const double bottom = e.pr(31);
    const double top = e.pr(88) < 0.001 ? bottom : e.pr(88);
    // Half of the last printed digit: a smaller difference is treated as equal and only the bottom
    // width is written. Bottom 0.30 with top 0.20 prints both; bottom 0.30 with an empty top
    // prints "0.30 mm" alone.
    if (std::fabs(top - bottom) >= 0.005) OUT("w╬\\ko╬r = %.2f mm, w╬\\ku╬r = ", top);
    OUT("%.2f mm", bottom);
    return ok;
}

// The array input holds the reinforcement on entry and is used only for the old DIN 1045 with
// restraint, where the line is written here and the caller must leave it out.
bool crack_block(const Echo& e, const double* input)
{
    FILE* f = e.f;
    bool ok = true;
    const int32_t* sw = e.words;
    // Methods 1 and 4 follow the norm, without and with direct calculation; 2 and 3 are the two
    // methods from the literature. Any other value writes no method line, and the text goes
    // straight on with the age factors.
    const int method = e.w[0];
    if (method == 1 || method == 4) {
        if (e.current) {
            OUT(e.eurocode ? "Verfahren nach EC 2, 7.3"
                           : (e.bridge ? "Verfahren nach DIN-Fb 102, 4.4.2" : "Verfahren nach DIN 1045-1, 11.2"));
            OUT(method == 1 ? " (ohne direkte Berechnung)" : " (direkte Berechnung)");
            // The check of these families designs for the given widths
            // whatever the requirement class says: the echo names them.
            OUT(", Rissbreite ");
            ok = ok && crack_widths(e);
        } else {
            OUT("Verfahren nach DIN 1045, 17.6");
            // Below 0 the typed widths apply. 0 to 3 are rows 1 to 4 of table 10, so 2 prints
            // "Zeile 3" with 0.25 mm and only 0 gives 0.40 mm. 4 stands for 0.20 mm and anything
            // higher for 0.15 mm.
            const int k = sw[24];
            if (k < 0) {
                OUT(", Rissbreite ");
                ok = ok && crack_widths(e);
            } else if (k > 3)
                OUT(", Umweltbedingung nach Tabelle 17.6-1, Heft 400, DAfStb, w╬\\cal╬r = %s mm",
                    k == 4 ? "0.20" : "0.15");
            else
                OUT(", Umweltbedingung nach Tabelle 10, Zeile %d, w╬\\cal╬r = %s mm", k + 1, k == 0 ? "0.40" : "0.25");
        }
        OUT("\n");
    } else if (method == 2 || method == 3) {
        OUT(method == 2 ? "Verfahren nach P. Schießl, Heft 400, DAfStb"
                        : "Verfahren nach P. Noakowski, Beton- und Stahlbetonbau 80");
        OUT(", Rissbreite ");
        ok = ok && crack_widths(e);
        OUT(", %s Verbundeigenschaften\n", e.pi(36) != 0 ? "schlechte" : "gute");
    }
    // The factors as the check uses them: an empty k_z,t counts as 1.0, and
    // k_z,t0 is at least k_z,t.
    OUT(" %sFaktoren zur Berücksichtigung des Betonalters k╬\\z,t╬r = %.2f (Zwang), k╬\\z,t0╬r = %.2f (Last)\n", P,
        Crack_Age_Factor_Restraint(e.pr(51)), Crack_Age_Factor_Load(e.pr(51), e.pr(85)));
    // The keys run top 1, top 2, bottom 1, bottom 2, while the line prints top and bottom of each
    // direction together, hence the order 32, 34, 33, 35.
    OUT(" %sGrenzdurchmesser d╬\\sr1o╬r = %.0f mm,  d╬\\sr1u╬r = %.0f mm,  d╬\\sr2o╬r = %.0f mm,  "
        "d╬\\sr2u╬r = %.0f mm\n",
        P, e.pr(32), e.pr(34), e.pr(33), e.pr(35));
    if (e.current) {
        const int t = e.pi(34);
        const bool known = t == 1 || t == 2 || t == 3 || t == 11 || t == 12 || t == 13;
        if (e.w[2] != 0 && t > 0 && known) {
            // The ones digit is the kind of restraint and an added 10 its origin: 12 gives base 2,
            // so "aus Biegezwang" with "(außerhalb induz.)", while 2 gives the same kind with
            // "(selbst induz.)". Kind 3 or 13 has no origin to name.
            const int base = t > 10 ? t - 10 : t;
            OUT(" %sErstrissbildung %s%s\n", P, base == 1 ? "aus Zugzwang" : (base == 2 ? "aus Biegezwang" : "ohne Zwang"),
                t == 11 || t == 12 ? " (außerhalb induz.)" : (t == 1 || t == 2 ? " (selbst induz.)" : ""));
            if ((e.bridge || e.E == E_SHELL) && t != 3 && t != 13)
                OUT(" %sFür Begrenzung der Rissbreite k╬\\z,t╬r = 1.0\n", P);
            if (method == 1 || method == 4) {
                if (e.pi(85) != 0) OUT(" %sLangsam erhärtender Beton (Reduktion der Mindestbewehrung)\n", P);
                OUT(" %s%sfristige Lasteinwirkung\n", P, e.pi(67) != 0 ? "Kurz" : "Lang");
            }
        } else if (e.w[2] != 0 && t > 0) {
            // Values without a restraint kind of their own get no line.
        } else {
            OUT(" %sHinweis: keine Ermittlung der Mindestbewehrung infolge Zwang !\n", P);
        }
    } else {
        // The old family keeps the kind of restraint in section word 26, with no separate switch:
        // below 1 means none.
        const int t = sw[26];
        if (t < 1) {
            OUT(" %sHinweis: keine Ermittlung der Mindestbewehrung infolge Zwang !\n", P);
        } else {
            OUT(" %sErstrissbildung %s\n", P, t == 1 ? "aus Zugzwang" : (t == 2 ? "aus Biegezwang" : "ohne Zwang"));
            ok = ok && reinforcement_line(f, input);
        }
    }
    return ok;
}

}  // namespace

// Writes the parameter text of one check at one point to the open result file. It decodes the
// check into an Echo, sets the norm edition of the check for the run, writes the material, the
// block of the kind and the closing notes, and puts the edition back. The answer is 0 on each
// path, also when there is nothing to print or a write fails.
int Print_Parameter_Echo(int32_t point, Nachweisdaten* data)
{
    FILE* f = Get_NWDP_File();
    const int32_t* words = nullptr;
    const float* values = nullptr;
    // The section lookup stands last because it fills words and values, which are read only after
    // this test.
    if (!f || !data || !Get_Plane_Section(point, &words, &values)) return 0;
    Echo e{};
    e.f = f;
    e.point = point;
    e.words = words;
    e.values = values;
    e.E = words[3];
    // These two element kinds get no echo.
    if (e.E == 3 || e.E == 4) return 0;
    e.info = Decode_Check_Info(data->type_number);
    // A fire check is echoed as a design check, and the range test that follows already sees the
    // replaced kind.
    e.kind = e.info.kind == CHECK_KIND_FIRE ? CHECK_KIND_DESIGN : e.info.kind;
    if (e.kind < CHECK_KIND_DESIGN || e.kind > CHECK_KIND_WATER) return 0;
    e.current = e.info.result == 1;
    e.eurocode = Eurocode_Check(e.info.ec2Flag, e.info.en1992_2Flag);
    e.bridge = e.info.bridgeFlag != 0;
    // A check with fewer than seven whole numbers, or with none, reads 0 for the rest.
    for (int k = 0; k < 7; ++k) e.w[k] = data->ints && k < data->m ? data->ints[k] : 0;
    e.factors = data->reals;
    e.nFactors = data->reals ? data->n : 0;

    // The edition is a setting of the whole run that the material and shear texts depend on. It is
    // kept here and restored at the end, so a return added in between would leave later checks
    // with the wrong edition.
    const int edition = Get_DIN1045_Edition();
    Set_DIN1045_Edition(edition_of(e));
    bool ok = true;
    // Plain concrete is marked by a negative minimum rule, and only for a current design check.
    const bool plain = e.current && e.kind == CHECK_KIND_DESIGN && e.pi(38) < 0;
    // Four layer values followed by that of the links in place 4.
    double input[5] = {};
    if (e.kind != CHECK_KIND_DESIGN) Get_Eingangsbewehrung(point, input);

    if (e.current) {
        OUT(" %s%s\n", P, Build_Norm_Designation(e.info.paramSet, 1, 0));
        if (e.eurocode) ok = ok && annex_line(f);
        // Has to come before material_lines and design_block, which both take w[0] as the switch
        // of the shear design.
        if (e.kind == CHECK_KIND_DESIGN && e.pi(30) == 0) e.w[0] = 0;
        ok = ok && material_lines(e, plain);
    } else {
        // The old family names its materials straight from section words 13 to 15, without the
        // class and steel maps.
        OUT(" %sMaterial:%s,%s", P, name_of(kConcrete, 30, words[13]), name_of(kSteel, 13, words[14]));
        if (e.kind == CHECK_KIND_DESIGN && e.w[0] != 0 && words[16] != 0 && e.slab_like())
            OUT(" (Biegung),%s (Schub)", name_of(kSteel, 13, words[15]));
        if (e.kind == CHECK_KIND_DESIGN && words[16] == 0) e.w[0] = 0;
        OUT("\n");
    }

    // Only the indent is written here; the block of each kind continues on the same line.
    OUT(" %s", P);
    switch (e.kind) {
    case CHECK_KIND_DESIGN: ok = ok && design_block(e, plain); break;
    case CHECK_KIND_CRACK: ok = ok && crack_block(e, input); break;
    case CHECK_KIND_FATIGUE:
        if (!e.current) {
            OUT("Schwingbreite %s%s = %.1f MN/m╬/2╬r\n", Rc_Symbol(0xA3), Rc_Symbol(0xCC), double(values[26]));
            break;
        }
        if (e.w[1] != 0) {
            OUT("Spannungsschwingbreite %s%s╬\\Rsk╬r = %.1f MN/m╬/2╬r", Rc_Symbol(0xA3), Rc_Symbol(0xCC), e.pr(28));
            if (e.w[2] != 0) OUT(", ");
        }
        // A day below 1 counts as not given and prints 28.
        if (e.w[2] != 0) OUT("Zeitpunkt der Erstbelastung des Betons t╬\\0╬r = %d d", e.pi(41) < 1 ? 28 : e.pi(41));
        OUT("\n");
        if (e.link_fatigue())
            OUT(" %sSpannungsschwingbreite der Querkraftbewehrung %s%s╬\\Rsk,V╬r = %.1f MN/m╬/2╬r\n", P,
                Rc_Symbol(0xA3), Rc_Symbol(0xCC), e.pr(109));
        break;
    case CHECK_KIND_STRESS:
        if (e.w[0] != 0) {
            OUT("Betondruckspannung lim %s╬\\c╬r = %.1f MN/m╬/2╬r", Rc_Symbol(0xCC), e.pr(29));
            if (e.w[1] != 0) OUT(",  ");
        }
        if (e.w[1] != 0) OUT("Stahlzugspannung lim %s╬\\s╬r = %.1f MN/m╬/2╬r", Rc_Symbol(0xCC), e.pr(30));
        OUT(e.w[0] == 0 && e.w[1] == 0 ? "nicht geführt !\n" : "\n");
        break;
    default:
        // The depth the check requires (where none is given that of the
        // code, named so) and whether a section cracked through its whole
        // depth (x = 0) passes.
        // A DIN 1045-1 check takes its 30 mm from no annex: the annex list
        // is read only for a Eurocode check.
        {
            const NAD_EC2* annex = Water_Default_Annex(e.eurocode);
            // A required depth below 0.001 mm counts as not given. The default is then derived
            // from the first section value, and the text names EN 1992-3 only if that default is
            // the recommended one.
            const double depth =
                e.pr(115) < 0.001 ? Water_Default_Zone_Depth(e.eurocode, annex, e.values[0]) : e.pr(115);
            if (e.pr(115) < 0.001 && Water_Default_Is_Recommended(e.eurocode, annex))
                OUT("zulässige minimale Druckzonendicke zul x╬\\min╬r = %.1f mm╬r (nicht vorgegeben: %s nach EN 1992-3, "
                    "7.3.1 (111)), durchgehender Riss (x = 0) %s\n",
                    depth, Water_Zone_Text(true), e.w[2] != 0 ? "zulässig" : "nicht zulässig");
            else
                OUT("zulässige minimale Druckzonendicke zul x╬\\min╬r = %.1f mm╬r, durchgehender Riss (x = 0) %s\n",
                    depth, e.w[2] != 0 ? "zulässig" : "nicht zulässig");
        }
        break;
    }

    if (e.kind != CHECK_KIND_DESIGN) {
        // The old DIN 1045 crack check with restraint has written it already.
        const bool written = e.kind == CHECK_KIND_CRACK && !e.current && words[26] >= 1;
        if (!written) ok = ok && reinforcement_line(f, input);
        // The links are the fifth value on entry. If the preceding shear design could not
        // determine them, a note replaces the number.
        if (e.link_fatigue() && Input_Links_Undetermined(point))
            OUT(" %s  für die Querkraftbewehrung: a╬\\sq0╬r nicht ermittelbar (Querkraftbemessung) !\n", P);
        else if (e.link_fatigue())
            OUT(" %s  für die Querkraftbewehrung: a╬\\sq0╬r = %.2f cm╬/2╬r/m╬/2╬r\n", P, input[4]);
        if (e.current) {
            // Rows are DIN 1045-1, the bridge code and the Eurocode; columns are the values 0, 1
            // and 2 of the law word.
            static const char* const kLaw[3][3] = {
                {"nach 9.1.6", "nach 9.1.5", "linear mit ║ = E╬\\s╬r/E╬\\cm╬r"},
                {"nach 4.2.1.3.3 b)", "nach 4.2.1.3.3 a)", "linear mit ║ = E╬\\s╬r/E╬\\cm╬r"},
                {"nach 3.1.7", "nach 3.1.5", "linear mit ║ = E╬\\s╬r/E╬\\cm╬r"}};
            const int family = e.eurocode ? 2 : (e.bridge ? 1 : 0);
            const int32_t lw = e.law_word();
            // A law word outside 0 to 2 is printed as 0, which also keeps the index inside the
            // table.
            OUT(" %sDie Spannungsdehnungslinie des Betons wird %s angenommen.\n", P,
                kLaw[family][lw >= 0 && lw <= 2 ? lw : 0]);
        }
        if (e.design_word() != 0)
            OUT(" %sZur Kontrolle der Grundbewehrung erfolgt vorab eine Bemessung der Nachweis-Schnittgrößen - \n"
                " %sder Startvektor der Bewehrung wird ggf. angepasst\n",
                P, P);
        if (e.kind == CHECK_KIND_FATIGUE)
            OUT(" %sDer Nachweis wird für alle Lastkombinationen zusammen geführt.\n", P);
        else
            OUT(" %sDer Nachweis wird extremierungsweise geführt; die Teilergebnisse werden anschließend "
                "extremiert.\n",
                P);
    }
    // Reached after a failed write too, because OUT only skips the remaining output and does not
    // return.
    Set_DIN1045_Edition(edition);
    return 0;
}
