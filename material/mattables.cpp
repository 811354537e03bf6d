// Material tables of a material model (see mattables.h).
#include "material/mattables.h"

#include <cstdarg>
#include <cstdio>

#include "base/formula.h"
#include "material/matmodel.h"
#include "material/matvalues.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

namespace {

// The symbol text of a byte of the formula symbols ("" when it is none).
const char* symbol(unsigned char byte)
{
    // The cast is needed where plain char is signed: a table byte 0xBB would read as -69 there and
    // never equal the unsigned 187 that is passed in.
    for (const auto& s : FormulaSymbols)
        if (static_cast<unsigned char>(s[0]) == byte) return s;
    // Empty text rather than null, because the result goes straight into %s arguments.
    return "";
}

// Writes into the document and remembers whether every write and layout
// call succeeded.
struct Doc {
    FILE* f;
    // Only ever goes from true to false. Writing continues after a failure, and the caller learns
    // of it from the final return value.
    bool ok = true;
    // The implicit this counts as argument 1, so the format string is argument 2 and the variable
    // arguments start at 3.
    void put(const char* fmt, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list args;
        va_start(args, fmt);
        if (std::vfprintf(f, fmt, args) < 0) ok = false;
        va_end(args);
    }
    void layout(int rc)
    {
        // Zero and positive return codes both count as success.
        if (rc < 0) ok = false;
    }
};

struct Symbols {
    const char* eps = SYM_EPSILON;
    const char* promille = SYM_PROMILLE;
    const char* beta = symbol(0xBB);
    const char* gamma = SYM_GAMMA;
    const char* sigma = SYM_SIGMA;
    const char* rho = symbol(0xCB);
    const char* ge = SYM_GE;
};

// Decides on heading, unit and value of the density column alike. All three places must ask this
// same test, or the columns no longer line up.
bool has_density_column(const ConcreteLayer& c) { return c.lightweight || c.classNo == USER_CONCRETE_CLASS; }

const char* concrete_name(const ConcreteLayer& c)
{
    // Lightweight names are stored from index 0 for class 5 on, so class 7 reads lightName[2]. A
    // class number outside the table falls back to the layer's own name.
    if (c.lightweight && c.classNo >= 5 && c.classNo < 5 + LIGHT_CLASS_COUNT)
        return Concrete_Class_Tables.lightName[c.classNo - 5];
    return c.name;
}

// Writes headings, units and one value row for the first concrete layer only. The table written
// last, values or legend, stays open for the caller to close.
void concrete_current(Doc& d, const MaterialModel& m, bool nonlinear, bool legends)
{
    const Symbols s;
    const ConcreteLayer& c = m.concrete[0];
    const bool austrian = m.austrianCode != 0;
    const bool density = has_density_column(c);
    d.put("#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n8.5\n");
    if (nonlinear)
        d.put(" Beton     f╬\\ck╬r   f╬\\cm╬r  %s╬\\c1╬r   %s╬\\c1u╬r   n╬\\c╬r ", s.eps, s.eps);
    else
        d.put(" Beton     f╬\\ck╬r   %s   %s╬\\c2╬r   %s╬\\c2u╬r   n╬\\c╬r ", austrian ? "Í╬\\d╬r" : "║ ", s.eps,
              s.eps);
    if (density) d.put("  %s╬\\c╬r ", s.rho);
    d.put("    E╬\\cm╬r   f╬\\ctm╬r \n");
    if (nonlinear)
        d.put("          MN/m╬/2╬r MN/m╬/2╬r  %s     %s     -   ", s.promille, s.promille);
    else
        d.put("          MN/m╬/2╬r %s  %s     %s     -   ", austrian ? "MN/m╬/2╬r" : " -   ", s.promille,
              s.promille);
    if (density) d.put("kg/m╬/3╬r");
    d.put("  MN/m╬/2╬r  MN/m╬/2╬r\n");

    // The nonlinear columns are headed c1 and c1u but are filled from epsC2 and epsCu2, so these
    // fields have to hold the strains of the nonlinear law when the flag is set.
    if (nonlinear)
        d.put("%-8s%6.1lf%6.1lf%6.2lf%6.2lf%s", concrete_name(c), c.fck, c.fcm, c.epsC2, c.epsCu2,
              Format_Exponent(c.n));
    else
        d.put("%-8s%6.1lf%6.3lf%6.2lf%6.2lf%s", concrete_name(c), c.fck,
              austrian ? Get_Schubfaktor_Beton(c.classNo, c.fck) : c.alphaCC, c.epsC2, c.epsCu2,
              Format_Exponent(c.n));
    if (density) d.put("%5.0lf", c.density);
    d.put("%9.1lf%6.3lf\n", c.ecm, c.fctm);

    // Returning here leaves the value table open. With legends it is closed below and the legend
    // becomes the open table, so the caller writes exactly one end mark in either case.
    if (!legends) return;
    d.put("#END_OF_TEXT\n");
    d.layout(DAD_setYPositionCM(d.f, 1, -0.5));
    // The last number equals the count of legend lines that follow: four, or five with the extra
    // Austrian line. Adding or dropping a line means changing it too.
    d.put("#SHOWTABLE\n0 0 %d\n", austrian ? 5 : 4);
    if (nonlinear)
        d.put(" Charakteristische Druckfestigkeit f╬\\ck╬r, Mittelwert der Zylinderdruckfestigkeit f╬\\cm╬r\n");
    else
        d.put(" Bemessungswert der Zylinderdruckfestigkeit f╬\\cd╬r = %sf╬\\ck╬r / %s╬\\c╬r\n",
              austrian ? "" : "║╬\\c╬r ", s.gamma);
    if (austrian) d.put("  Rechenwert der Schubspannungen Í╬\\d╬r\n");
    d.put(" Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\c2╬r,  Bruchdehnung %s╬\\c2u╬r\n", s.eps, s.eps);
    // Example for the printed law: with n = 2 and a strain of half c2 the stress is 1 - 0.5
    // squared, or 0.75 of fcd. From c2 on it stays at fcd.
    d.put(" Betonspannungen %s╬\\c╬r = f╬\\cd╬r (1-(1-%s╬\\c╬r/%s╬\\c2╬r)╬/n╬r) für 0%s%s╬\\c╬r>%s╬\\c2╬r  und  "
          "%s╬\\c╬r = f╬\\cd╬r für %s╬\\c2╬r%s%s╬\\c╬r>%s╬\\c2u╬r\n",
          s.sigma, s.eps, s.eps, s.ge, s.eps, s.eps, s.sigma, s.eps, s.ge, s.eps, s.eps);
    d.put(" Elastizitätsmodul E╬\\cm╬r, Mittelwert der zentrischen Zugfestigkeit f╬\\ctm╬r");
    if (density) d.put(", Rohdichte %s╬\\c╬r", s.rho);
    d.put("\n0 0 -1 -1\n");
}

// Counterpart of concrete_current for code 0, leaving its last table open in the same way. The
// design strength is printed directly from fcd, so no safety factor appears in the legend.
void concrete_old(Doc& d, const MaterialModel& m, bool legends)
{
    const Symbols s;
    const ConcreteLayer& c = m.concrete[0];
    d.put("#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n5.5\n");
    d.put(" Beton   %s╬\\WN╬r    %s╬\\R╬r    %s╬\\b1╬r     n       E╬\\b╬r\n", s.beta, s.beta, s.eps);
    d.put("        MN/m╬/2╬r  MN/m╬/2╬r   %s      -      MN/m╬/2╬r\n", s.promille);
    d.put(" %s %6.1lf %6.1lf%6.2lf%8.2lf%9.1lf\n", c.name, c.fck, c.fcd, c.epsC2, c.n, c.ecm);
    if (!legends) return;
    // The legend is a table of its own: the concrete table is closed first.
    d.put("#END_OF_TEXT\n");
    d.put("#SHOWTABLE\n0 0 3\n");
    d.put("  Würfeldruckfestigkeit %s╬\\WN╬r,  Rechenwert der Betondruckfestigkeit %s╬\\R╬r\n", s.beta, s.beta);
    d.put("  Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\b1╬r,  Elastizitätsmodul E╬\\b╬r\n", s.eps);
    d.put("  Betonspannungen %s╬\\b╬r = %s╬\\R╬r (1-(1-%s╬\\b╬r/%s╬\\b1╬r)╬/n╬r) für 0%s%s╬\\b╬r>%s╬\\b1╬r  und  "
          "%s╬\\b╬r = %s╬\\R╬r für %s╬\\b1╬r%s%s╬\\b╬r>%s╬\\b1u╬r\n",
          s.sigma, s.beta, s.eps, s.eps, s.ge, s.eps, s.eps, s.sigma, s.beta, s.eps, s.ge, s.eps, s.eps);
    d.put("0 0 -1 -1\n");
}

// A missing layer gives -1, which equals no shear type from 0 up, so callers can compare both
// layers without checking the count first.
int steel_type(const MaterialModel& m, int layer) { return layer < m.steelCount ? m.steel[layer].typeNo : -1; }

void steel_row_current(Doc& d, const SteelLayer& l, const char* suffix)
{
    char name[64];
    // A name too long for the buffer is cut, not overrun.
    std::snprintf(name, sizeof name, "%s%s", l.name, suffix);
    d.put("%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", name, l.fyk, l.ftk, l.epsUk, l.es);
}

// Continues a table that the caller has already opened and leaves the last one open again. Rows
// come from the steel layers, then from the class tables for a shear type not among the layers.
void steel_current(Doc& d, const MaterialModel& m, int shearType, bool designed, bool legends)
{
    const Symbols s;
    const int t0 = steel_type(m, 0), t1 = steel_type(m, 1);
    d.put(" Bewehrung     f╬\\yk╬r    f╬\\tk╬r   %s╬\\su╬r     E╬\\s╬r\n", s.eps);
    d.put("              MN/m╬/2╬r  MN/m╬/2╬r   %s     MN/m╬/2╬r\n", s.promille);
    if (!designed) {
        steel_row_current(d, m.steel[0], "");
    } else {
        steel_row_current(d, m.steel[0], t0 == USER_STEEL_TYPE ? " ╬T(unten)╬r" : "");
        // Equal types normally share one row, but two layers of USER_STEEL_TYPE can carry
        // different values under the same number, so they get a row each, told apart by the
        // suffix.
        if (m.steelCount > 1 && (t1 != t0 || t1 == USER_STEEL_TYPE))
            steel_row_current(d, m.steel[1], t1 == USER_STEEL_TYPE ? " ╬T(oben)╬r " : "");
    }
    // The range test also guards the table indexing below, since shearType may be any number when
    // there is no shear reinforcement.
    if (shearType >= 0 && shearType < STEEL_TYPE_COUNT && shearType != t0 && shearType != t1) {
        const ConcreteClassTables& t = Concrete_Class_Tables;
        const double fyk = t.steelFyk[shearType];
        // From type 3 on the tensile strength is the ratio times fyk: a ratio of 1.08 on 500 would
        // print 540. Below 3 it equals fyk, with fixed strain and modulus.
        if (shearType >= 3)
            d.put("%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", t.steelName[shearType], fyk, t.steelRatio[shearType] * fyk,
                  t.steelEpsUk[shearType], t.steelEs[shearType]);
        else
            d.put("%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", t.steelName[shearType], fyk, fyk, 5.0, 210000.0);
    }
    if (!legends) return;
    d.put("#END_OF_TEXT\n");
    d.layout(DAD_setYPositionCM(d.f, 1, -0.5));
    d.put("#SHOWTABLE\n0 0 3\n");
    d.put(" Bemessungswert der Streckgrenze f╬\\yd╬r = f╬\\yk╬r / %s╬\\s╬r\n", s.gamma);
    d.put(" Bemessungswert der Zugfestigkeit f╬\\td╬r = f╬\\tk╬r / %s╬\\s╬r\n", s.gamma);
    d.put(" Stahlbruchdehnung %s╬\\su╬r, Elastizitätsmodul E╬\\s╬r\n", s.eps);
    d.put("0 0 -1 -1\n");
}

// Same contract as steel_current: the caller opens the first table and closes the last. The yield
// value of a layer is its fyd, while the shear row takes the table's fyk.
void steel_old(Doc& d, const MaterialModel& m, int shearType, bool legends)
{
    const Symbols s;
    const int t0 = steel_type(m, 0), t1 = steel_type(m, 1);
    d.put(" Bewehrung      %s╬\\S╬r      E╬\\s╬r\n", s.beta);
    d.put("               MN/m╬/2╬r   MN/m╬/2╬r\n");
    d.put("%-13s %6.1lf%9.1lf\n", m.steel[0].name, m.steel[0].fyd, m.steel[0].es);
    if (m.steelCount > 1 && t1 != t0) d.put("%-13s %6.1lf%9.1lf\n", m.steel[1].name, m.steel[1].fyd, m.steel[1].es);
    if (shearType >= 0 && shearType <= 2 && m.steelCount > 1 && shearType != t0 && shearType != t1)
        d.put("%-13s %6.1lf%9.1lf\n", Concrete_Class_Tables.steelName[shearType],
              Concrete_Class_Tables.steelFyk[shearType], 210000.0);
    if (!legends) return;
    d.put("#END_OF_TEXT\n");
    d.layout(DAD_setYPositionCM(d.f, 1, -0.5));
    d.put("#SHOWTABLE\n0 0 2\n");
    d.put(" Streckgrenze der Bewehrung %s╬\\S╬r\n", s.beta);
    d.put(" Elastizitätsmodul E╬\\s╬r\n");
    d.put("0 0 -1 -1\n");
}

// Opens and closes its own table, so the previous one must be closed already. The text has to end
// in a newline, because the closing number line follows it directly.
void note(Doc& d, const char* text)
{
    d.layout(DAD_setYPositionCM(d.f, 1, -0.6));
    d.put("#SHOWTABLE\n0 0 1\n%s0 0 -1 -1\n#END_OF_TEXT\n", text);
}

char g_exponent[FORMAT_NUMBER_SIZE];

}  // namespace

const char* Format_Exponent(double n)
{
    if (n < 0.0) {
        std::snprintf(g_exponent, sizeof g_exponent, "  --- ");
    } else if (n >= 100.0) {
        // With so large an exponent the curve is practically a rectangle: at 5 percent of the c2
        // strain, 1 - 0.95 to the power 100 already gives about 0.994 of the full stress.
        std::snprintf(g_exponent, sizeof g_exponent, " Block");
    } else {
        formatNumber(n, 0, 6, 2, 2, g_exponent);
    }
    return g_exponent;
}

int Write_Material_Tabellen(FILE* document, const MaterialModel* model, int shearType, int designed,
                            int nonlinearLaw, int legends, double margin, double rightMargin)
{
    if (!document || !model) return 0;
    Doc d{document};
    const MaterialModel& m = *model;
    // The order of the tests matters: the count and the pointer are checked before the first layer
    // is read. A negative class number means no concrete.
    const bool concrete = m.concreteCount > 0 && m.concrete && m.concrete[0].classNo >= 0;
    const bool steel = m.steelCount > 0 && m.steel && m.steel[0].typeNo >= 0;
    const bool current = m.code >= 1;

    d.layout(DAD_setMarginsChar(document, 1, margin, rightMargin, 0, rightMargin));
    d.layout(DAD_resetMaxMargin(document));
    d.layout(DAD_reserveSpaceCM(document, 3.5));
    if (concrete) {
        // Slot 8 remembers the height at which the concrete table starts. The restore below uses
        // the same slot, so the reinforcement table begins level with it.
        d.layout(DAD_storeYPosition(document, 8));
        if (current)
            concrete_current(d, m, nonlinearLaw != 0, legends != 0);
        else
            concrete_old(d, m, legends != 0);
        d.put("#END_OF_TEXT\n");
        // Without reinforcement the work ends here, so neither a shear row nor a note is written.
        if (!steel) return d.ok ? 1 : 0;
        d.layout(DAD_restoreYPosition(document, 8));
        d.layout(DAD_setMarginsChar(document, 0x80001, 1.5, 7, 0, 7));
    } else if (!steel) {
        // Neither material present: only the layout calls were made, and their success alone
        // decides the result.
        return d.ok ? 1 : 0;
    }

    // Opens the table for both steel variants, which begin directly with their heading rows.
    d.put("#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n");
    if (current)
        steel_current(d, m, shearType, designed != 0, legends != 0);
    else
        steel_old(d, m, shearType, legends != 0);
    d.put("#END_OF_TEXT\n");
    if (concrete) {
        // Puts back the caller's margins, which were changed only to place the reinforcement
        // beside the concrete.
        d.layout(DAD_setMarginsChar(document, 1, margin, rightMargin, 0, rightMargin));
        d.layout(DAD_setYPositionCM(document, 4, 0));
    }

    // Steel is certain to exist at this point. Each note appears at most once, even when both
    // layers have the type.
    const int t0 = steel_type(m, 0), t1 = steel_type(m, 1);
    if (t0 == 5 || t1 == 5)
        note(d, " ComBAR GFK: Bewehrung aus glasfaserverstärktem Kunststoff von Schöck Bauteile GmbH "
                "(Zulassung Z-1.6-238 vom 8.7.2019)\n");
    if (t0 == 6 || t1 == 6 || shearType == 6)
        note(d, " Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 N/mm╬/2╬r (weitere Informationen s. "
                "Handbuch)\n");
    return d.ok ? 1 : 0;
}
