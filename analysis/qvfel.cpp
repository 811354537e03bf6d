// QVFEL: element loads of block "ABSC" -> load records.
#include "analysis/qvfel.h"

#include "analysis/blockline.h"
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/j0050.h"
#include "analysis/lastvk.h"
#include "analysis/qv05.h"
#include "analysis/qvilnr.h"
#include "analysis/qvisnr.h"

#include <cstdio>
#include <string>

namespace {

// A real as the messages show it ("%g").
std::string text_of_real(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The values v1 .. v4 a load type uses (0, 3 and other types have no
// effect), and whether it reads the direction.
int values_used(int type)
{
    return type == 1 || type == 2 ? 2 : type == 4 ? 3 : type == 5 ? 1 : type == 11 || type == 12 ? 4 : 0;
}

bool uses_direction(int type) { return type == 1 || type == 11 || type == 12; }

// Warning 1538 for the liquid line the last BLKLIN call took.
void warn_liquid_weight(double gamma)
{
    const long line = BLK_Last_Line_Number();
    int code = -kWarnLiquidWeight;
    FEHLE(code);
    int v[2] = {-kWarnLiquidWeight, line > 9999999L ? 9999999 : (int)line};
    FEHREC_3I7(v, 2);
    char why[400];
    std::snprintf(why, sizeof why,
                  "Wichte der Flüssigkeit v2 = %g kN/m³ ist größer als die jeder Flüssigkeit (die schwerste, "
                  "Quecksilber, hat etwa 133 kN/m³): wohl die Dichte in kg/m³ (%g kg/m³ sind %.3g kN/m³; Wasser "
                  "1000 kg/m³ = 10 kN/m³); die Wichte wird in kN/m³ angegeben",
                  gamma, gamma, gamma * 9.81e-3);
    const std::string text = "Block ABSC, Zeile " + std::to_string(line) + ": " + why + ": \"" +
                             BLK_Last_Line_Text() + "\"";
    FEHTXT(text.data(), (int)text.size());
}

} // namespace

void QVFEL(int32_t &, int32_t &N, int32_t &first, int32_t &count, int32_t &found)
{
    count = 0;
    if (found <= 0)
        return;
    int32_t record = first;
    int shell = 0, lc = 0, type = 0;
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    char dir = ' ';
    std::string letter; // the direction as the line gives it (empty: left out)
    // A line needs the values and the direction its load type uses.
    static const char *const kNames[] = {"Schale", "Lastfall", "Lasttyp", "v1", "v2", "v3", "v4", "Richtung"};
    BlkFields fields{"iiirrrra", kNames};
    while (BLK_List_Line("ABSC", "iiirrrra", [&](fio::Reader &r) {
               letter.clear();
               r.i(shell).i(lc).i(type).reals(v, 4).a(letter);
               fields.optional = 0;
               for (int i = values_used(type); i < 4; ++i)
                   fields.optional |= 1u << (3 + i);
               if (!uses_direction(type))
                   fields.optional |= 1u << 7;
           }, &fields) == 0 &&
           shell >= 0) {
        // The direction is one capital letter; a value more in front of it
        // ("0.0 G") or a lower-case letter would make a global load local.
        if (!letter.empty() && !BLK_Is_Direction(letter))
            BLK_Field_Error("ABSC", "Richtung", letter, "ist kein Großbuchstabe (L, G oder S)");
        // A lone or empty quote reads as no text: it would keep the letter
        // of the line before although the line gives a direction.
        if (letter.empty()) {
            const std::string &text = BLK_Last_Line_Text();
            const size_t quote = text.find_first_of("'\"");
            if (quote != std::string::npos && quote < text.find('/'))
                BLK_Field_Error("ABSC", "Richtung", text.substr(quote, text.find_first_of(" \t,", quote) - quote),
                                "ist kein Großbuchstabe (L, G oder S)");
        }
        if (!letter.empty())
            dir = letter[0];
        // The values the load type uses (type 0, 3 and others have no effect).
        static const char *const kNames[4] = {"v1", "v2", "v3", "v4"};
        const int used = values_used(type);
        for (int i = 0; i < used; ++i)
            BLK_Check_Load_Value("ABSC", kNames[i], v[i]);
        // A liquid presses on the shell, it never pulls: a negative unit
        // weight (the sign of the self-weight, type 5, carried over) would
        // pull the wall toward the liquid.
        if (type == 4 && v[1] < 0.0)
            BLK_Field_Error("ABSC", "Wichte v2", text_of_real(v[1]),
                            "ist negativ: eine Flüssigkeit drückt, sie zieht nie (Wichte gamma >= 0 in kN/m³, Wasser "
                            "10; einen Druck auf die andere Seite der Schale gibt die umgekehrte Zeichenrichtung oder "
                            "eine Last vom Typ 11)");
        if (type == 4 && v[1] > kLiquidWeightLimit)
            warn_liquid_weight(v[1]);
        // The distances of a partial load are taken from the end nodes into
        // the shell: a negative one would start (or end) the load law beyond
        // the shell, so that the values at its ends are no longer p_a and
        // p_b.
        if (type == 11 || type == 12) {
            if (v[0] < 0.0)
                BLK_Field_Error("ABSC", "Abstand a (v1)", text_of_real(v[0]),
                                "ist negativ: die Teillast begänne vor dem Anfangsknoten und ihr Lastgesetz reichte "
                                "über die Schale hinaus (a und b sind Abstände von den Endknoten, >= 0; a = b = 0 "
                                "belastet die ganze Schale)");
            if (v[2] < 0.0)
                BLK_Field_Error("ABSC", "Abstand b (v3)", text_of_real(v[2]),
                                "ist negativ: die Teillast endete hinter dem Endknoten und ihr Lastgesetz reichte "
                                "über die Schale hinaus (a und b sind Abstände von den Endknoten, >= 0; a = b = 0 "
                                "belastet die ganze Schale)");
        }
        LoadRecord rec;
        int32_t s = shell, l = lc;
        rec.I1 = QVISNR(s) + 1;
        rec.I2 = QVILNR(l, "ABSC");
        rec.I3 = type;
        rec.D1 = 1.0;
        for (int i = 0; i < 4; ++i)
            rec.V1[i] = v[i];
        rec.D2 = dir == 'G' ? 2.1 : (dir == 'S' ? 3.1 : 1.1);
        const int32_t write = -1;
        LASTIO(record, rec, write);
        QV05_Check_Element_Load(rec.I1, rec.I2, type, v, dir);
        if (rec.I2 > N)
            N = rec.I2;
        ++count;
        ++record;
    }
}
