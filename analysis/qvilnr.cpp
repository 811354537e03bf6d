// QVILNR: load-case number -> running load-case index through the design
// bridge, error 1507 when the design data do not know it.
#include "analysis/qvilnr.h"

#include "analysis/blockline.h"
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/j0050.h"
#include "design/designbridge.h"
#include "design/sectionread.h"
#include "platform/plat_os.h"

#include <cstdio>
#include <string>

namespace {

// " (die Eingabedatei hat keinen Abschnitt LOADCASES)" when no line of the
// input file begins with the design reader's key of the load cases.
std::string loadcases_missing_note()
{
    const std::string name = fio::unit_name(IOUT(1));
    FILE *f = name.empty() ? nullptr : plat_fopen_text(name.c_str());
    if (!f)
        return std::string(); // nothing to say
    const std::string note = Section_Missing_Note(f, "LOADCASES");
    std::fclose(f);
    return note;
}

} // namespace

int32_t QVILNR(int32_t &number, const char *key)
{
    int32_t n = number;
    const int index = Get_LoadCase_Index(n);
    if (index > 0)
        return index;
    int v[2] = {1507, number};
    FEHREC_3I7(v, 2);
    // The text names the load line and, when the design sections have no
    // load cases at all, the missing section (a misspelt key).
    std::string text = "Lastfall " + std::to_string(number) + " ist kein Lastfall von LOADCASES oder ADDLOADS";
    text += loadcases_missing_note();
    if (key && BLK_Last_Line_Number() > 0)
        text = "Block " + std::string(key, 4) + ", Zeile " + std::to_string(BLK_Last_Line_Number()) + ": " + text +
               ": \"" + BLK_Last_Line_Text() + "\"";
    else
        text += ".";
    FEHTXT(text.data(), (int)text.size());
    int e = 1507;
    FEHLE(e);
    return 0;
}
