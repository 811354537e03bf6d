// Empty load collectives of the checks (see emptycollectives.h).
#include "designrun/emptycollectives.h"

#include "design/checkmodel.h"
#include "design/nwerror.h"

int Drop_Empty_Lastkollektive(Nachweisgruppe* checks)
{
    int dropped = 0;
    for (int c = 0; checks && c < Get_Nachweis_Anzahl(checks); ++c) {
        Nachweis* check = Get_Nachweis(checks, c);
        if (!check)
            continue;
        // In input order; a removed collective's place is taken by the next.
        for (int i = 0; i < Get_Lastkollektiv_Anzahl(check);) {
            Lastkollektiv* lk = Get_Lastkollektiv(check, i);
            if (!lk || Get_Lastkollektiv_Zeilen_Anzahl(lk) > 0) {
                ++i;
                continue;
            }
            Write_Nachweis_Error(0, NW_ERROR_WARNING,
                                 "Nachweis %d: Lastkollektiv %d hat keine Zeile (Zeilen mit negativer Lastfallnummer "
                                 "werden übergangen): es wird nicht bemessen und erhält keine Ergebniszeilen.",
                                 check->header.id, lk->header.id);
            Delete_Nachweis_Lastkollektiv(check, lk);
            ++dropped;
        }
    }
    return dropped;
}
