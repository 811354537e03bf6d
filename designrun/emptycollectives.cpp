// Empty load collectives of the checks (see emptycollectives.h).
#include "designrun/emptycollectives.h"

#include "design/checkmodel.h"
#include "design/lkregel.h"
#include "design/nwerror.h"
#include "designrun/checkinput.h"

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

int Drop_Empty_Rule_Groups(Nachweisgruppe* checks)
{
    int dropped = 0;
    for (int c = 0; checks && c < Get_Nachweis_Anzahl(checks); ++c) {
        Nachweis* check = Get_Nachweis(checks, c);
        for (int i = 0; check && i < Get_Lastkollektivgruppen_Anzahl(check);) {
            Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, i);
            // The count generates the rule's collectives (said there when
            // they cannot be generated or there are none).
            if (!g || g->type_number != GRUPPENTYP_REGEL_ID || Get_LastkollektivGruppe_Lk_Anzahl(g) > 0) {
                ++i;
                continue;
            }
            Delete_Nachweis_Lastkollektivgruppe(check, g);
            ++dropped;
        }
    }
    return dropped;
}

namespace {

// 1 when the extremization or one of its sub-extremizations has a line.
bool has_line(const Extremierung* e)
{
    if (!e)
        return false;
    if (Get_Extremierung_Zeilen_Anzahl(e) > 0)
        return true;
    for (int i = 0; i < Get_Unterextremierung_Anzahl(e); ++i)
        if (has_line(Get_Unterextremierung(e, i)))
            return true;
    return false;
}

// 1 when the check data flag at least one object (member) for the check.
bool names_member(const Nachweis* check)
{
    const Nachweisdaten* d = Get_Nachweisdaten(check);
    if (!d || !d->object_flags)
        return false;
    for (int32_t k = 0; k < d->object_count; ++k)
        if (d->object_flags[k] & 1)
            return true;
    return false;
}

}  // namespace

int Drop_Empty_Checks(Nachweisgruppe* checks)
{
    int dropped = 0;
    for (int c = 0; checks && c < Get_Nachweis_Anzahl(checks);) {
        Nachweis* check = Get_Nachweis(checks, c);
        if (!check) {
            ++c;
            continue;
        }
        for (int i = 0; i < Get_Extremierung_Anzahl(check);) {
            Extremierung* e = Get_Extremierung(check, i);
            if (!e || has_line(e)) {
                ++i;
                continue;
            }
            Write_Nachweis_Error(0, NW_ERROR_WARNING,
                                 "Nachweis %d: Extremierung %d hat keine Zeile: sie wird nicht bemessen und erhält "
                                 "keine Ergebniszeilen.",
                                 check->header.id, e->header.id);
            Delete_Nachweis_Extremierung(check, e);
            ++dropped;
        }
        const bool items = Get_Extremierung_Anzahl(check) > 0 || Get_Lastkollektiv_Anzahl(check) > 0 ||
                           Get_Lastkollektivgruppen_Anzahl(check) > 0;
        // A check that designs no member (a type the program does not
        // design) still gives its node results without an object line.
        const bool members = names_member(check) || !Is_Designed_Nachweistyp(check->type_number);
        if (items && members) {
            ++c;
            continue;
        }
        if (!items)
            Write_Nachweis_Error(0, NW_ERROR_WARNING,
                                 "Nachweis %d hat weder Extremierung noch Lastkollektiv noch Lastkollektivgruppe: er "
                                 "wird nicht bemessen und erhält keine Ergebnistabelle.",
                                 check->header.id);
        else
            Write_Nachweis_Error(0, NW_ERROR_WARNING,
                                 "Nachweis %d nennt keinen Stab (keine Objektzeile): er wird nicht bemessen und "
                                 "erhält keine Ergebnistabelle.",
                                 check->header.id);
        // In input order; the removed check's place is taken by the next.
        if (Nachweis* removed = Remove_Nachweis(checks, c)) {
            Free_Nachweisdaten(static_cast<Nachweisdaten*>(removed->data));
            removed->data = nullptr;
            Free_Nachweis(removed);
        }
        ++dropped;
    }
    return dropped;
}
