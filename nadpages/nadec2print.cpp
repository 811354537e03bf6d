// The EN 1992 print tables of the active annex: buildings (EN 1992-1-1), fire
// (EN 1992-1-2) and concrete bridges (EN 1992-2), with the rows the EC2 page
// shows for the current application and every parameter in the form its mode
// selects.
#include "nad/nadec2.h"
#include "nad/nadrecord.h"
#include "nadpages/nadec2page.h"
#include "nadpages/nadpage.h"
#include "otools/outtools.h"
#include "platform/dadovarevaz.h"

namespace {

// Gives the row flags of the EC2 page state, indexed 0 to 32. The values are those of the last
// Set_NAD_EC2_Row_Flags() call, so each public print function makes that call before it or a line
// printer reads a flag.
const int32_t* flags() { return NAD_Page_State(NAD_PAGE_EC2).flags; }

// The three forms of a parameter with a mode and an NA-DE rule: the constant
// (mode 1), "s. NA-DE" without a value (switch set), or the function.
void moded(FILE* doc, const NAD_EC2* b, int32_t mode, double value, const char* constant, const char* na_de,
           const char* function)
{
    // Mode 1 is tested first, so a constant is printed with its number even when the NA-DE switch
    // is set. The caller's constant and function texts are used as formats and must each hold
    // exactly one double conversion, while na_de goes through %s and is printed as plain text. No
    // form ends with a newline, because the caller adds the description and closes the line.
    if (mode == 1)
        Dad_Printf(doc, constant, value);
    else if (b->mode_flag)
        Dad_Printf(doc, "%s", na_de);
    else
        Dad_Printf(doc, function, value);
}

// Shared by the building and bridge tables. With all_situations set, both arrays need four entries
// in this order: persistent and transient, fatigue, earthquake, accidental. Without it only entry
// 0 is read. The callers pass flag k1, where any nonzero value counts as true.
void partial_factors(FILE* doc, const double* gc, const double* gs, bool all_situations)
{
    Dad_Printf(doc, " 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und Betonstahl\n");
    Dad_Printf(doc, "              └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        ständige und vorübergehende Bemessungssituation\n", gc[0], gs[0]);
    if (!all_situations) return;
    Dad_Printf(doc, "              └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        Bemessungssituation für Ermüdung\n", gc[1], gs[1]);
    Dad_Printf(doc, "              └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        Bemessungssituation für Erdbeben\n", gc[2], gs[2]);
    Dad_Printf(doc, "              └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        außergewöhnliche Bemessungssituation\n", gc[3], gs[3]);
}

// 6.2.2 resistance without shear reinforcement (buildings "(1)", bridges "(101)").
void shear_622(FILE* doc, const char* first, double c_rd_c, int32_t mode_v_min, double v_min, double k1)
{
    // The caller's line is the format itself, since the clause number differs between buildings
    // and bridges. It must take exactly one double.
    Dad_Printf(doc, first, c_rd_c);
    // In mode 1 the number is the finished resistance. Otherwise it is the coefficient of a
    // formula and gets a fourth decimal, because such coefficients are small: 0.0525 over a
    // concrete factor of 1.5 gives 0.035, and three decimals would already drop a digit of the
    // input.
    if (mode_v_min == 1)
        Dad_Printf(doc, "              Ã╬\\min╬r = %-5.3lf                  \n", v_min);
    else
        Dad_Printf(doc, "              Ã╬\\min╬r = %6.4lf/└╬\\c╬r k╬/3/2╬r f╬\\ck╬r╬/1/2╬r  \n", v_min);
    Dad_Printf(doc, "              k╬\\1╬r = %-5.2lf                    \n", k1);
}

// 6.2.3 struts and nu1 (buildings "(3)", bridges "(103)").
void shear_623(FILE* doc, double cot_min, double cot_max, const char* alpha_line, double alpha_cw, int32_t mode_nu1,
               double nu1)
{
    // Both limits are cotangents, so the smaller number belongs to the steeper strut.
    Dad_Printf(doc, " 6.2.3(2)     min cot ░ = %-5.2lf             untere Grenze der Druckstrebenneigung\n", cot_min);
    Dad_Printf(doc, "              max cot ░ = %-5.2lf             obere Grenze der Druckstrebenneigung\n", cot_max);
    Dad_Printf(doc, alpha_line, alpha_cw);
    // Mode 1 prints the value as it stands, otherwise it is the factor in front of (1 - fck/250).
    // With 0.6 and fck = 30 the formula gives 0.6 * 0.88 = 0.528. Both branches leave the line
    // open for the description printed after them.
    if (mode_nu1 == 1)
        Dad_Printf(doc, "              Ã╬\\1╬r = %-5.3lf                    ", nu1);
    else
        Dad_Printf(doc, "              Ã╬\\1╬r = %-5.3lf(1 - f╬\\ck╬r/250)       ", nu1);
    Dad_Printf(doc, "Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n");
}

// 9.5.2 minimum reinforcement of columns (buildings and bridges).
void columns_952(FILE* doc, int32_t mode, double factor, double min_factor)
{
    // In mode 1 the factor is the steel area itself. Otherwise it multiplies NEd/fyd, for example
    // 0.15 * NEd/fyd. Neither branch ends the line, so that the optional lower bound and the
    // description can follow.
    if (mode == 1)
        Dad_Printf(doc, " 9.5.2(2)     A╬\\s,min╬r = %-5.2lf        ", factor);
    else
        Dad_Printf(doc, " 9.5.2(2)     A╬\\s,min╬r = %5.3lf N╬\\Ed╬r/f╬\\yd╬r", factor);
    // The lower bound is a share of the concrete area and goes on a line of its own, which is why
    // this format begins with a newline. A bound of 0 means there is none: 0.002 is printed, while
    // anything up to 0.0001 is skipped and the description stays on the first line.
    if (min_factor > 0.0001) Dad_Printf(doc, "\n                     ‗ %-5.3lf A╬\\c╬r     ", min_factor);
    Dad_Printf(doc, "        Mindestbewehrung für Stützen [cm²]\n");
}

// Prints the building rows, each group under its own flag. Flag k30 is required in addition for
// the groups that bridge_lines prints from separate bridge fields: partial factors, both concrete
// strength factors, 6.2.2 and 6.2.3 shear, the fatigue factor k1 and the column reinforcement. A
// group added to both tables needs the same pairing. The block must not be null and the flags must
// be current.
void building_lines(FILE* doc, const NAD_EC2* b)
{
    const int32_t* k = flags();
    if (k[30] && k[0]) {
        partial_factors(doc, b->gamma_c, b->gamma_s, k[1]);
        // The serviceability factors follow k0 and k30 only, so they are printed even when k1 is
        // off and the three additional design situations are left out.
        Dad_Printf(doc, " 2.4.2.4(2)   └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        Grenzzustand der Gebrauchstauglichkeit\n", b->gamma_c_sls, b->gamma_s_sls);
    }
    if (k[30] && k[2])
        Dad_Printf(doc, " 3.1.6(1)P    Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n", b->alpha_cc);
    if (k[30] && k[3])
        Dad_Printf(doc, " 3.1.6(2)P    Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n", b->alpha_ct);
    // The cover table has twelve exposure classes. The first two rows are written out because
    // their lines also carry clause numbers and the column explanations.
    if (k[6]) {
        Dad_Printf(doc, " 4.4.1.2(5)   Exp.Kl.  C╬\\min,dur╬r  úc╬\\dur,└╬r    Mindestbetondeckung in Abhängigkeit von der\n");
        Dad_Printf(doc, "              %5s      %-5.2lf     %-5.2lf    Expositionsklasse C╬\\min,dur╬r [cm]\n", b->exposure_class[0], b->c_min_dur[0], b->dc_dur_gamma[0]);
        Dad_Printf(doc, " 4.4.1.2(6)   %5s      %-5.2lf     %-5.2lf    Mindestbetondeckung: additives Sicherheitselement úc╬\\dur,└╬r [cm]\n", b->exposure_class[1], b->c_min_dur[1], b->dc_dur_gamma[1]);
        // Starts at 2 because entries 0 and 1 are already printed, and runs to entry 11, so the
        // three arrays need twelve elements each.
        for (int i = 2; i < 12; ++i)
            Dad_Printf(doc, "              %5s      %-5.2lf     %-5.2lf    \n", b->exposure_class[i], b->c_min_dur[i], b->dc_dur_gamma[i]);
        Dad_Printf(doc, " 4.4.1.2(7)   úc╬\\dur,st╬r  = %-5.2lf             Mindestbetondeckung: Verwendung von rostfreiem Stahl [cm]\n", b->dc_dur_st);
        Dad_Printf(doc, " 4.4.1.2(8)   úc╬\\dur,add╬r = %-5.2lf             Mindestbetondeckung: Beton mit zusätzlichem Schutz [cm]\n", b->dc_dur_add);
        Dad_Printf(doc, " 4.4.1.3(1)P  úc╬\\dev╬r     = %-5.2lf             Vorhaltemaß für die Betondeckung [cm]\n", b->dc_dev);
    }
    // The block holds the denominator of the inclination, not the angle: a stored 200 is printed
    // as 1/200. The format has no decimals, so a fractional denominator appears rounded.
    if (k[32])
        Dad_Printf(doc, " 5.2(6)       ░╬\\0╬r = 1/%-5.0lf                  Imperfektion: Grundwert der Schiefstellung\n", b->theta0_denominator);
    if (k[7]) {
        Dad_Printf(doc, " 5.5(4)       k╬\\1╬r = %-5.2lf                    Umlagerung: Beiwerte zur Ermittlung des erlaubten\n", b->k1);
        // k2 and k4 have independent selectors. With 1 the number is the coefficient itself,
        // otherwise it is multiplied by (0.6 + 0.0014/ecu2). For an ultimate strain of 0.0035 the
        // bracket is 0.6 + 0.4 = 1.0, so a stored 1.25 stays 1.25; a smaller strain raises it.
        if (b->sel_k2 == 1)
            Dad_Printf(doc, "              k╬\\2╬r = %-5.2lf                    ", b->k2_x);
        else
            Dad_Printf(doc, "              k╬\\2╬r = %-5.2lf(0.6+0.0014/¥╬\\cu2╬r)   ", b->k2_x);
        Dad_Printf(doc, "            Umlagerungsverhältnisses\n");
        Dad_Printf(doc, "              k╬\\3╬r = %-5.2lf                                \n", b->k3);
        if (b->sel_k4 == 1)
            Dad_Printf(doc, "              k╬\\4╬r = %-5.2lf                    ", b->k4_x);
        else
            Dad_Printf(doc, "              k╬\\4╬r = %-5.2lf(0.6+0.0014/¥╬\\cu2╬r)   ", b->k4_x);
        Dad_Printf(doc, "            \n");
        Dad_Printf(doc, "              k╬\\5╬r = %-5.2lf                                \n", b->k5);
        Dad_Printf(doc, "              k╬\\6╬r = %-5.2lf                                \n", b->k6);
    }
    if (k[8]) {
        // In the function form the stored number is divided by the square root of the relative
        // axial force n: 16 at n = 0.25 gives a limit of 32. All three texts are padded so that
        // the description starts in the same column.
        moded(doc, b, b->sel_lambda_lim, b->lambda_lim_x, " 5.8.3.1(1)   ┼╬\\lim╬r = %-5.2lf                  ",
              " 5.8.3.1(1)   ┼╬\\lim╬r s. NA-DE                 ",
              " 5.8.3.1(1)   ┼╬\\lim╬r = %-5.2lf / n╬/1/2╬r           ");
        Dad_Printf(doc, "Grenzwert der Schlankheit für Einzeldruckglieder\n");
    }
    if (k[9]) {
        Dad_Printf(doc, " 5.8.6(3)     └╬\\cE╬r = %-5.2lf                   Teilsicherheitsbeiwert für den E-Modul beim Nachweis\n", b->gamma_ce);
        Dad_Printf(doc, "                                            der Knicksicherheit (Th. II. O. im Zust. 2)\n");
    }
    // Only the 6.2.2(1) group depends on k30. The strength reduction factor of 6.2.2(6) below
    // needs k10 alone, because the bridge table does not repeat it.
    if (k[10] && k[30])
        shear_622(doc, " 6.2.2(1)     C╬\\Rd,c╬r = %5.2lf / └╬\\c╬r            Beiwerte zur Ermittlung des Querkraftwiderstandes\n",
                  b->c_rd_c, b->sel_v_min, b->v_min_x, b->k1_shear);
    if (k[10]) {
        if (b->sel_nu == 1)
            Dad_Printf(doc, " 6.2.2(6)     Ã╬\\V╬r = %-5.3lf                    ", b->nu_x);
        else
            Dad_Printf(doc, " 6.2.2(6)     Ã╬\\V╬r = %-5.3lf(1 - f╬\\ck╬r/250)       ", b->nu_x);
        Dad_Printf(doc, "Festigkeitsabminderungsbeiwert für Querkraft\n");
    }
    if (k[11]) {  // also without k10
        // Torsion uses the same selector as shear in 6.2.2(6) but has its own value. Changing
        // sel_nu therefore switches both rows between constant and formula.
        if (b->sel_nu == 1)
            Dad_Printf(doc, " 6.3.2(4)     Ã╬\\T╬r = %-5.3lf                    ", b->nu_torsion_x);
        else
            Dad_Printf(doc, " 6.3.2(4)     Ã╬\\T╬r = %-5.3lf(1 - f╬\\ck╬r/250)       ", b->nu_torsion_x);
        Dad_Printf(doc, "Festigkeitsabminderungsbeiwert für Torsion\n");
    }
    if (k[10] && k[30])
        shear_623(doc, b->min_cot_theta, b->max_cot_theta,
                  " 6.2.3(3)     Ó╬\\cw╬r = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im Druckgurt\n",
                  b->alpha_cw, b->sel_nu1, b->nu1_x);
    // Flange connections are part of the shear rows, so k15 has no effect while k10 is off. The
    // same holds for k16 and the joints below.
    if (k[10] && k[15]) {
        Dad_Printf(doc, " 6.2.4(4)     cot ░╬\\fz╬r = %-5.2lf               Anschlüsse: Druckstrebenneigung für Zuggurte\n", b->cot_theta_f_tension);
        Dad_Printf(doc, "              cot ░╬\\fd╬r = %-5.2lf               Anschlüsse: Druckstrebenneigung für Druckgurte\n", b->cot_theta_f_compression);
        Dad_Printf(doc, " 6.2.4(6)     k = %-5.2lf                     Anschlüsse: Beiwert für die aufnehmbare Zugspannung ohne\n", b->k_flanges);
        Dad_Printf(doc, "                                                        Anschlussbewehrung\n");
    }
    if (k[10] && k[16]) {
        // The first of four joint categories carries the clause number and the explanation, the
        // loop prints the other three. The format appends "e Fugen" to the category text, so the
        // text has to be stored without its ending: "glatt" becomes "glatte Fugen".
        Dad_Printf(doc, " 6.2.5(1)     c = %-4.2lf, ã = %-4.2lf, Ã = %-4.2lf  Fugen: Rauhigkeitsbeiwerte für %se Fugen\n",
                   b->c_joint[0], b->mu_joint[0], b->nu_joint[0], b->surface_category[0]);
        for (int i = 1; i < 4; ++i)
            Dad_Printf(doc, "              c = %-4.2lf, ã = %-4.2lf, Ã = %-4.2lf         %se Fugen\n", b->c_joint[i],
                       b->mu_joint[i], b->nu_joint[i], b->surface_category[i]);
    }
    // The factor on the fatigue actions needs only k17. The concrete fatigue factor k1 is split
    // off because bridges have a value of their own for it.
    if (k[17])
        Dad_Printf(doc, " 6.8.4(1)     └╬\\F,fat╬r = %-5.2lf                Ermüdung: Sicherheitsbeiwert für die Einwirkungen\n", b->gamma_f_fat);
    if (k[17] && k[30]) {
        Dad_Printf(doc, " 6.8.7(1)     k╬\\1╬r = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n", b->k1_fatigue);
        Dad_Printf(doc, "                                                      Betons\n");
    }
    if (k[18]) {
        Dad_Printf(doc, " 7.3.4(3)     k╬\\3╬r = %-5.2lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n", b->k3_cracks);
        Dad_Printf(doc, "                                                   abgeschlossenem Rissbild\n");
        Dad_Printf(doc, "              k╬\\4╬r = %-5.3lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n", b->k4_cracks);
        Dad_Printf(doc, "                                                   abgeschlossenem Rissbild\n");
    }
    if (k[19]) {
        // The five support systems come from two places in the block: four from slenderness_k and
        // the cantilever from coeff_b. The order here must match the names in the five print lines
        // below.
        const double K[5] = {b->slenderness_k[0], b->slenderness_k[1], b->slenderness_k[2], b->slenderness_k[3],
                             b->coeff_b};
        // The name is padded and cut to 11 characters, which keeps the equals signs in one column:
        // "Einfeld" gets four blanks. A longer name would be truncated rather than shift the
        // value.
        Dad_Printf(doc, " 7.4.2(2)     K╬\\%-11.11s╬r = %-5.2lf          Verformungen ohne direkte Berechnung (Biegeschlankheit):\n", "Einfeld", K[0]);
        Dad_Printf(doc, "              K╬\\%-11.11s╬r = %-5.2lf          Beiwert zur Berücksichtigung des statischen Systems\n", "Endfeld", K[1]);
        Dad_Printf(doc, "              K╬\\%-11.11s╬r = %-5.2lf\n", "Mittelfeld", K[2]);
        Dad_Printf(doc, "              K╬\\%-11.11s╬r = %-5.2lf\n", "Flachdecke", K[3]);
        Dad_Printf(doc, "              K╬\\%-11.11s╬r = %-5.2lf\n", "Kragträger", K[4]);
    }
    if (k[20]) {
        Dad_Printf(doc, " 8.2(2)       k╬\\1╬r = %-5.2lf                    Stababstände: Beiwert für den lichten Abstand zwischen\n", b->k1_bar_spacing);
        Dad_Printf(doc, "                                                          parallelen Betonstählen oder Stahllagen\n");
    }
    if (k[21]) {
        // This follows the order of moded(), constant first and then the NA-DE switch, but is
        // written out because the function form takes two lines.
        if (b->sel_as_min_beams == 1) {
            Dad_Printf(doc, " 9.2.1.1(1)   A╬\\s,min╬r = %-5.2lf                ", b->as_min_beams_x);
        } else if (b->mode_flag) {
            Dad_Printf(doc, " 9.2.1.1(1)   A╬\\s,min╬r s. NA-DE               ");
        } else {
            // The second line is the fixed floor of 0.0013 bt d, which is not read from the block.
            // With 0.26, fctm = 2.9 and fyk = 500 the first term gives about 0.0015 and governs;
            // with fctm = 2.2 it gives about 0.0011 and the floor governs.
            Dad_Printf(doc, " 9.2.1.1(1)   A╬\\s,min╬r = %5.2lf f╬\\ctm╬r/f╬\\yk╬r b╬\\t╬r d\n", b->as_min_beams_x);
            Dad_Printf(doc, "                     ‗ 0.0013 b╬\\t╬r d          ");
        }
        Dad_Printf(doc, "Mindestbewehrung für Balken und Platten [cm²]\n");
    }
    if (k[22]) {
        Dad_Printf(doc, " 9.2.1.2(1)   ╗╬\\1╬r = %-5.2lf                    Mindeststützmomente an gelenkigen Endauflagern:\n", b->beta1);
        Dad_Printf(doc, "                                            Anteil des größten Feldmoments am Stützmoment\n");
    }
    if (k[23]) {
        Dad_Printf(doc, " 9.2.1.4(1)   ╗╬\\2╬r = %-5.2lf                    Verankerung der unteren Bewehrung an Endauflagern:\n", b->beta2);
        Dad_Printf(doc, "                                            Mindestanteil der größten Feldbewehrung an der unteren Bew.\n");
    }
    if (k[24]) {
        // The function form multiplies the stored number by the square root of fck and divides by
        // fyk: 0.08 with fck = 25 and fyk = 500 gives 0.08 * 5 / 500 = 0.0008.
        moded(doc, b, b->sel_rho_w_min, b->rho_w_min_x, " 9.2.2(5)     ╦╬\\w,min╬r = %-5.3lf                ",
              " 9.2.2(5)     ╦╬\\w,min╬r s. NA-DE               ",
              " 9.2.2(5)     ╦╬\\w,min╬r = %5.3lf f╬\\ck╬r╬/1/2╬r / f╬\\yk╬r   ");
        Dad_Printf(doc, "Mindestbewehrungsgrad der Querkraftbewehrung\n");
    }
    if (k[25] && k[30]) columns_952(doc, b->sel_as_min_columns, b->as_min_columns_x, b->min_as_min_columns);
    if (k[26]) {
        // As a constant the number is the steel area, as a function it is a share of the concrete
        // area, so the same field changes its meaning with the mode.
        moded(doc, b, b->sel_as_vmin_walls, b->as_vmin_walls_x, " 9.6.2(1)     A╬\\s,vmin╬r = %-5.2lf               ",
              " 9.6.2(1)     A╬\\s,vmin╬r s. NA-DE              ",
              " 9.6.2(1)     A╬\\s,vmin╬r = %5.3lf A╬\\c╬r            ");
        Dad_Printf(doc, "Vertikale Mindestbewehrung für Wände [cm²]\n");
    }
    if (k[4]) {
        Dad_Printf(doc, " 11.3.5(1)    Ó╬\\lcc╬r = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betondruckfestigkeit\n", b->alpha_lcc);
        Dad_Printf(doc, " 11.3.5(2)    Ó╬\\lct╬r = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betonzugfestigkeit\n", b->alpha_lct);
    }
    if (k[14]) {
        Dad_Printf(doc, " 11.6.1(1)    C╬\\lRd,c╬r = %4.2lf / └╬\\c╬r            Leichtbeton: Beiwerte zur Ermittlung des Querkraftwiderstandes\n", b->c_lrd_c);
        // Works like the normal concrete resistance in shear_622(), but the formula is printed
        // without division by the concrete partial factor, so the stored coefficient has to be the
        // complete one.
        if (b->sel_vl_min == 1)
            Dad_Printf(doc, "              Ã╬\\l,min╬r = %-5.3lf                ", b->vl_min_x);
        else
            Dad_Printf(doc, "              Ã╬\\l,min╬r = %6.4lf k╬/3/2╬r f╬\\lck╬r╬/1/2╬r  ", b->vl_min_x);
        Dad_Printf(doc, "             \n");
        Dad_Printf(doc, "              k╬\\l1╬r = %4.2lf                                 \n", b->k1_light);
        // sel_nu1_light governs this row and the torsion row below, each with its own value. In
        // the formula form the factor is multiplied by eta1 and by (1 - flck/250).
        if (b->sel_nu1_light == 1)
            Dad_Printf(doc, " 11.6.1(2)    Ã╬\\l╬r = %-5.3lf ┴╬\\1╬r                 ", b->nu1_light_shear_x);
        else
            Dad_Printf(doc, " 11.6.1(2)    Ã╬\\l╬r = %5.3lf ┴╬\\1╬r (1 - f╬\\lck╬r/250)  ", b->nu1_light_shear_x);
        Dad_Printf(doc, "Leichtbeton: Festigkeitsabminderungsbeiwert für Querkraft\n");
    }
    if (k[12]) {  // also without k14
        if (b->sel_nu1_light == 1)
            Dad_Printf(doc, "              Ã╬\\l╬r = %-5.3lf ┴╬\\1╬r                 ", b->nu1_light_torsion_x);
        else
            Dad_Printf(doc, "              Ã╬\\l╬r = %5.3lf ┴╬\\1╬r (1 - f╬\\lck╬r/250)  ", b->nu1_light_torsion_x);
        Dad_Printf(doc, "Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n");
    }
    // k14 is tested a second time so that the torsion row, which has its own flag, can stand
    // between the two groups of lightweight shear rows.
    if (k[14]) {
        // The strut factor of 11.6.2 has a selector separate from the one for 11.6.1, so one can
        // be a constant while the other is a formula.
        if (b->sel_nu1_light_1162 == 1)
            Dad_Printf(doc, " 11.6.2(1)    Ã╬\\1l╬r = %-5.3lf ┴╬\\1╬r                ", b->nu1_light_x);
        else
            Dad_Printf(doc, " 11.6.2(1)    Ã╬\\1l╬r = %5.3lf ┴╬\\1╬r (1 - f╬\\lck╬r/250) ", b->nu1_light_x);
        Dad_Printf(doc, "Leichtbeton: Beiwert zur Ermittlung der maximalen\n");
        Dad_Printf(doc, "                                                         Querkrafttragfähigkeit\n");
    }
    if (k[5]) {
        Dad_Printf(doc, " 12.3.1(1)    Ó╬\\cc,pl╬r = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betondruckfestigkeit\n", b->alpha_cc_pl);
        Dad_Printf(doc, "              Ó╬\\ct,pl╬r = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betonzugfestigkeit\n", b->alpha_ct_pl);
    }
    if (k[13]) {
        // kp has no mode, so the NA-DE switch alone decides. Unlike the moded() parameters, a set
        // switch hides the number in every case.
        if (b->mode_flag)
            Dad_Printf(doc, " 12.6.3(2)    k╬\\p╬r s. NA-DE                   unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n");
        else
            Dad_Printf(doc, " 12.6.3(2)    k╬\\p╬r = %-5.2lf                    unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n", b->kp);
        Dad_Printf(doc, "                                                         bei der Querkraftbemessung\n");
    }
}

// Prints the fire rows without testing k27, which the caller has to check. Within the table only
// the two high-strength concrete factors depend on flags, k28 and k29, and each can appear without
// the other.
void fire_lines(FILE* doc, const NAD_EC2* b)
{
    const int32_t* k = flags();
    Dad_Printf(doc, " 2.3(2)       └╬\\M,fi╬r = %-5.2lf                 Materialsicherheitsbeiwert\n", b->gamma_m_fi);
    // Class X is chosen by the value 1 alone; any other value prints class N. Both texts are
    // exactly 16 characters long, so the description column does not move.
    Dad_Printf(doc, " 3.2.3(5)     Klasse %16s       Betonstahl-Klasse zur Beschreibung der Spannungs-Dehnungs-\n",
               b->steel_class_fire == 1 ? "X (Tabelle 3.2b)" : "N (Tabelle 3.2a)");
    Dad_Printf(doc, "                                            beziehung bei erhöhten Temperaturen\n");
    // With 1 the conductivity is one of the two limit curves, picked in the design options, and no
    // number is printed. Otherwise the stored number interpolates between them: 0 gives the lower
    // limit, 1 the upper and 0.5 the middle.
    if (b->sel_lambda_c == 1) {
        Dad_Printf(doc, " 3.3.3(1)     ┼╬\\c╬r = ┼╬\\co╬r oder ┼╬\\cu╬r             ");
        Dad_Printf(doc, "thermische Leitfähigkeit des Betons\n");
        Dad_Printf(doc, "              s. Bemessungsoptionen         ┼╬\\co╬r oberer Grenzwert, ┼╬\\cu╬r unterer Grenzwert n. 3.3.3(2)\n");
    } else {
        Dad_Printf(doc, " 3.3.3(1)     ┼╬\\c╬r = ┼╬\\cu╬r + %5.3lf (┼╬\\co╬r-┼╬\\cu╬r)    ", b->lambda_c_x);
        Dad_Printf(doc, "thermische Leitfähigkeit des Betons\n");
        Dad_Printf(doc, "                                            ┼╬\\co╬r oberer Grenzwert, ┼╬\\cu╬r unterer Grenzwert n. 3.3.3(2)\n");
    }
    Dad_Printf(doc, " 6.1(5)       Klasse %1d (Tabelle 6.1N)       hochfester Beton: Beton-Klasse zur Beschreibung der\n", b->hs_class_fire);
    Dad_Printf(doc, "                                                              Festigkeitsreduktion\n");
    if (k[28])
        Dad_Printf(doc, " 6.4.2.1(3)   k = %-5.3lf                     hochfester Beton: Beiwert für die Querschnittsreduktion\n", b->k_high_strength);
    if (k[29]) {
        Dad_Printf(doc, " 6.4.2.2(2)   k╬\\m╬r = %-5.3lf                    hochfester Beton: Beiwert für die Momententragfähigkeit\n", b->km_high_strength);
        Dad_Printf(doc, "                                                              bei Brandbeanspruchung in der Zugzone\n");
    }
}

// Prints the bridge rows from the fields kept for bridges. It shares the row flags with the
// building table but never looks at k30, so both tables can show the same clause with different
// values. The caller checks k31.
void bridge_lines(FILE* doc, const NAD_EC2* b)
{
    const int32_t* k = flags();
    if (k[0]) {
        partial_factors(doc, b->gamma_c_bridges, b->gamma_s_bridges, k[1]);
        // The prestress scatter factors have no flag of their own and appear together with the
        // partial factors under k0.
        Dad_Printf(doc, " 5.10.9(1)P                                 Streuung der Vorspannkraft\n");
        Dad_Printf(doc, "              P╬\\sup╬r = %-5.2lf  P╬\\inf╬r = %-5.2lf    Sofortiger oder ohne Verbund\n", b->r_sup_immediate, b->r_inf_immediate);
        // The post-tensioning line does not depend on k1 (the page's row does).
        Dad_Printf(doc, "              P╬\\sup╬r = %-5.2lf  P╬\\inf╬r = %-5.2lf    Nachträglicher Verbund\n", b->r_sup_post, b->r_inf_post);
    }
    if (k[2])
        Dad_Printf(doc, " 3.1.6(101)P  Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n", b->alpha_cc_bridges);
    if (k[3])
        Dad_Printf(doc, " 3.1.6(102)P  Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n", b->alpha_ct_bridges);
    // k10 alone brings both shear groups here. The helpers are the ones used for buildings; only
    // the first line of 6.2.2 and the chord stress line of 6.2.3 are passed in, since their clause
    // numbers differ.
    if (k[10]) {
        shear_622(doc, " 6.2.2(101)   C╬\\Rd,c╬r = %5.2lf / └╬\\c╬r            Beiwerte zur Ermittlung des Querkraftwiderstandes\n",
                  b->c_rd_c_bridges, b->sel_v_min_bridges, b->v_min_x_bridges, b->k1_bridges);
        shear_623(doc, b->min_cot_theta_bridges, b->max_cot_theta_bridges,
                  " 6.2.3(103)   Ó╬\\cw╬r = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im Druckgurt\n",
                  b->alpha_cw_bridges, b->sel_nu1_bridges, b->nu1_x_bridges);
    }
    if (k[17]) {
        Dad_Printf(doc, " 6.8.7(101)   k╬\\1╬r = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n", b->k1_fatigue_bridges);
        Dad_Printf(doc, "                                                      Betons\n");
    }
    // The stress limits share flag k2 with the compressive strength factor above and are printed
    // here to keep the clauses in ascending order. The array is zero-based while the labels count
    // from one, so s[0] is k1 and s[4] is k5.
    if (k[2]) {
        const double* s = b->k_stresses;
        Dad_Printf(doc, " 7.2(102)     k╬\\1╬r = %-5.2lf                    Beiwert zur Ermittlung der zul. Betondruckspannung\n", s[0]);
        Dad_Printf(doc, " 7.2(3)       k╬\\2╬r = %-5.2lf                    Beiwert zur Ermittlung der Betondruckspannung für\n", s[1]);
        Dad_Printf(doc, "                                                        lineares Kriechen\n");
        Dad_Printf(doc, " 7.2(3)       k╬\\3╬r = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung\n", s[2]);
        Dad_Printf(doc, " 7.2(3)       k╬\\4╬r = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung für\n", s[3]);
        Dad_Printf(doc, "                                                        indirekte Einwirkungen\n");
        Dad_Printf(doc, " 7.2(3)       k╬\\5╬r = %-5.2lf                    Beiwert zur Ermittlung der Spannstahlspannung\n", s[4]);
    }
    if (k[25])
        columns_952(doc, b->sel_as_min_columns_bridges, b->as_min_columns_x_bridges, b->min_as_min_columns_bridges);
}

// The fire and bridge tables: reserve, designation without the annex name,
// margins, the value table.
void sub_table(FILE* doc, int norm, void (*lines)(FILE*, const NAD_EC2*), const NAD_EC2* b)
{
    DAD_reserveSpaceCM(doc, 4.0);
    NAD_Print_Designation(doc, norm, 0);
    DAD_setMarginsCM(doc, 1, 0, 0);
    NAD_Print_Table_Begin(doc);
    // The callback gets the block unchecked and reads the flags itself, so the calling print
    // function must already have tested the block and recomputed the flags. Its rows have to stay
    // between the begin and end calls of the table.
    lines(doc, b);
    NAD_Print_Table_End(doc);
}

}  // namespace

void Print_NAD_EC2_Parameters(FILE* doc)
{
    // Tested before the first output, so a missing block does not leave a title without tables in
    // the document.
    if (!doc || !Get_Active_NAD_EC2()) return;
    NAD_Print_Start(doc);
    NAD_Print_Title(doc, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n");
    // The two tests below read the flags directly, so they must be current here and not depend on
    // the building table recomputing them.
    Set_NAD_EC2_Row_Flags();
    Print_NAD_EC2_Building_Table(doc);
    if (flags()[27]) Print_NAD_EC2_Fire_Table(doc);
    if (flags()[31]) Print_NAD_EC2_Bridge_Table(doc);
}

void Print_NAD_EC2_Building_Table(FILE* doc)
{
    const NAD_EC2* b = Get_Active_NAD_EC2();
    // Each table can also be printed on its own, so it repeats the null checks and the flag update
    // that Print_NAD_EC2_Parameters() makes.
    if (!doc || !b) return;
    Set_NAD_EC2_Row_Flags();
    // The last argument is 1 here and 0 in sub_table(), so the annex name stands only over the
    // building table, which comes first in the full print.
    NAD_Print_Designation(doc, 4, 1);
    NAD_Print_Table_Begin(doc);
    building_lines(doc, b);
    NAD_Print_Table_End(doc);
}

void Print_NAD_EC2_Fire_Table(FILE* doc)
{
    const NAD_EC2* b = Get_Active_NAD_EC2();
    if (!doc || !b) return;
    Set_NAD_EC2_Row_Flags();
    // The flag can be read only after the update above. Leaving here, before sub_table(), avoids
    // reserved space and a heading for a table that is not shown.
    if (!flags()[27]) return;
    sub_table(doc, 10, fire_lines, b);
}

void Print_NAD_EC2_Bridge_Table(FILE* doc)
{
    const NAD_EC2* b = Get_Active_NAD_EC2();
    if (!doc || !b) return;
    Set_NAD_EC2_Row_Flags();
    // A direct call prints nothing unless the current application has bridge rows, the same
    // condition that the full print tests before calling.
    if (!flags()[31]) return;
    sub_table(doc, 21, bridge_lines, b);
}
