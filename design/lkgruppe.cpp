// Load-collective groups: the record with its container extremization, the
// operations that go through the group type (count, item, flags, removal of
// references) and the largest number of points whose group result stays
// within the size limit of the result records.
#include <algorithm>

#include "base/memhelp.h"
#include "design/checkmodel.h"

// Sends questions about a group to the function table of its type, so that different kinds of
// group can keep their collectives in their own way behind one record. The type is looked up in
// the active table at creation and stays with the group, whatever table is active later. A missing
// group, type or function gives zero, null or no action. The point limits build on these answers
// and take the minimum over groups and checks.
#define LG_UNIT "design/lkgruppe.cpp"

Lastkollektivgruppe* New_Lastkollektivgruppe(int32_t type, int32_t number, int32_t index, const char* name,
                                             int32_t type_number, void* type_data)
{
    const NachweistypTabelle table = Get_Nachweistyp_Tabelle_Aktiv();
    const ParameterTyp* t = table.lastkollektivgruppe ? table.lastkollektivgruppe(type_number) : nullptr;
    auto* g = static_cast<Lastkollektivgruppe*>(
        Mem_Calloc(LG_UNIT, __LINE__, "Lastkollektivgruppe", 1, sizeof(Lastkollektivgruppe)));
    if (g) {
        ObjHeader_Init(&g->header);
        g->type_number = type_number;
        g->type = t;
        g->type_data = type_data;
        g->container = New_Extremierung(NW_TYP_GRUPPENCONTAINER, number, index, name);
    }
    // The new group takes over type_data, even on failure: the type's free function releases it
    // here, so the caller must not free it again.
    if (!g || !g->container || !ObjHeader_Set(type, number, index, name, &g->header)) {
        if (t && t->free && type_data) t->free(type_data, t);
        if (g) {
            Free_Extremierung(g->container);
            ObjHeader_Free(&g->header);
            Mem_Free(LG_UNIT, __LINE__, "Lastkollektivgruppe", g);
        }
        return nullptr;
    }
    // Runs last because create receives the group itself, by now with header and container; data
    // passed in is kept.
    if (!g->type_data && t && t->create) g->type_data = t->create(g);
    return g;
}

void Free_Lastkollektivgruppe(Lastkollektivgruppe* g)
{
    if (!g) return;
    if (g->type && g->type->free && g->type_data) g->type->free(g->type_data, g->type);
    Free_Extremierung(g->container);
    ObjHeader_Free(&g->header);
    Mem_Free(LG_UNIT, __LINE__, "Lastkollektivgruppe", g);
}

// Not always a plain read: for a rule-based group the first count can run the whole file exchange
// with the editors.
int32_t Get_LastkollektivGruppe_Lk_Anzahl(Lastkollektivgruppe* g)
{
    return g && g->type && g->type->count ? g->type->count(g, g->type) : 0;
}

Lastkollektiv* Get_LastkollektivGruppe_Lk(Lastkollektivgruppe* g, int32_t index)
{
    if (!g || index < 0 || !g->type || !g->type->item) return nullptr;
    return g->type->item(g, index, g->type);
}

// Matches the header id, not the position; with duplicate ids the first one wins.
Lastkollektiv* Find_LastkollektivGruppe_Lk(Lastkollektivgruppe* g, int32_t number)
{
    if (!g || !g->type || !g->type->count || !g->type->item) return nullptr;
    const int32_t n = g->type->count(g, g->type);
    for (int32_t i = 0; i < n; ++i) {
        Lastkollektiv* lk = g->type->item(g, i, g->type);
        if (lk && lk->header.id == number) return lk;
    }
    return nullptr;
}

int32_t Get_LastkollektivGruppe_Flags(Lastkollektivgruppe* g)
{
    return g && g->type && g->type->flags ? g->type->flags(g, g->type) : 0;
}

void Remove_LastkollektivGruppe_Ref(Lastkollektivgruppe* g, void* object)
{
    if (g && object && g->type && g->type->remove_ref) g->type->remove_ref(g, object, g->type);
}

int32_t Max_Punkte_LastkollektivGruppe(Lastkollektivgruppe* g, int32_t n_lf, int32_t n_nw)
{
    const int64_t a = n_lf, b = n_nw;
    const int64_t n = (Get_LastkollektivGruppe_Flags(g) & LKGRUPPE_EINZELWERTE) ? Get_LastkollektivGruppe_Lk_Anzahl(g)
                                                                                 : 2 * a;
    // In 64 bits, as the products can exceed int32_t. Without single values, n_lf = 3 and n_nw = 2
    // give n = 6 and 6 * 5 + 18 + 8 = 56 values, so 452 bytes.
    const int64_t values = n * (a + b) + 2 * a * a + 2 * b * b;
    // The added 4 also keeps the divisor above zero when there are no values.
    const uint64_t bytes = 8 * static_cast<uint64_t>(std::max<int64_t>(0, values)) + 4;
    return static_cast<int32_t>(static_cast<uint64_t>(MAX_PUNKTE_UNBEGRENZT) / bytes);
}

int32_t Max_Punkte_Nachweis(const Nachweis* n, int32_t n_lf, int32_t n_nw)
{
    // Stays the result when the check has no groups.
    int32_t best = MAX_PUNKTE_UNBEGRENZT;
    for (int i = 0; i < Get_Lastkollektivgruppen_Anzahl(n); ++i) {
        Lastkollektivgruppe* g = Get_Lastkollektivgruppe(n, i);
        if (g) best = std::min(best, Max_Punkte_LastkollektivGruppe(g, n_lf, n_nw));
    }
    return best;
}

int32_t Max_Punkte_Nachweisgruppe(const Nachweisgruppe* group, int32_t n_lf, int32_t n_nw)
{
    int32_t best = MAX_PUNKTE_UNBEGRENZT;
    for (int i = 0; i < Get_Nachweis_Anzahl(group); ++i) best = std::min(best, Max_Punkte_Nachweis(Get_Nachweis(group, i), n_lf, n_nw));
    return best;
}
