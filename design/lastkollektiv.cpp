// Load collectives: the record with its option set and its lines (an action
// or a load case with two factors), and the independent copy of a collective.
#include "base/memhelp.h"
#include "design/checkmodel.h"

#define LK_UNIT "design/lastkollektiv.cpp"

// Starts from zeroed memory, so check and group are unset and the caller has to fill them in. The
// result has an empty line list; on any failure everything built so far is released and null is
// returned.
Lastkollektiv* New_Lastkollektiv(int32_t type, int32_t number, int32_t index, const char* name)
{
    auto* lk = static_cast<Lastkollektiv*>(Mem_Calloc(LK_UNIT, __LINE__, "Lastkollektiv", 1, sizeof(Lastkollektiv)));
    if (!lk) return nullptr;
    // Header and options are initialised before the first step that can fail, because the shared
    // error path frees both whichever step it was.
    ObjHeader_Init(&lk->header);
    ParamSet_Init(&lk->options);
    lk->zeilen = PtrArr_New(0);
    if (!lk->zeilen || !ParamSet_Resize(&lk->options, 10, 10, 0) ||
        !ObjHeader_Set(type, number, index, name, &lk->header)) {
        PtrArr_Delete(lk->zeilen);
        ParamSet_Free(&lk->options);
        ObjHeader_Free(&lk->header);
        Mem_Free(LK_UNIT, __LINE__, "Lastkollektiv", lk);
        return nullptr;
    }
    return lk;
}

// Releases the lines with the collective, but not the actions or load cases they point to. A list
// that still holds the collective is not updated, so the caller must take it out there.
void Free_Lastkollektiv(Lastkollektiv* lk)
{
    if (!lk) return;
    if (lk->zeilen) {
        for (int i = 0; i < lk->zeilen->count; ++i)
            Free_Lastkollektiv_Zeile(static_cast<LastkollektivZeile*>(lk->zeilen->items[i]));
        PtrArr_Delete(lk->zeilen);
    }
    ParamSet_Free(&lk->options);
    ObjHeader_Free(&lk->header);
    Mem_Free(LK_UNIT, __LINE__, "Lastkollektiv", lk);
}

// The copy owns its own options and lines, while the line objects, check and group are shared
// pointers. It is not entered in the group's list; the caller owns it.
Lastkollektiv* Copy_Lastkollektiv(const Lastkollektiv* lk)
{
    if (!lk) return nullptr;
    Lastkollektiv* c = New_Lastkollektiv(lk->header.type, lk->header.id, lk->header.key, lk->header.name);
    if (!c) return nullptr;
    bool ok = ParamSet_Copy(&c->options, &lk->options) != 0;
    // ok ends the loop at the first line that cannot be added, and the partial copy is then freed
    // as a whole. Empty slots are skipped, so the copy can have fewer entries than its source.
    for (int i = 0; ok && lk->zeilen && i < lk->zeilen->count; ++i) {
        auto* z = static_cast<const LastkollektivZeile*>(lk->zeilen->items[i]);
        if (!z) continue;
        ok = Add_Lastkollektiv_Zeile(c, z->kind, z->object, z->factor1, z->factor2) != 0;
    }
    if (!ok) {
        Free_Lastkollektiv(c);
        return nullptr;
    }
    c->check = lk->check;
    c->group = lk->group;
    return c;
}

// Sets the owner but does not enter the line in the owner's list; Add_Lastkollektiv_Zeile does
// both.
LastkollektivZeile* New_Lastkollektiv_Zeile(Lastkollektiv* owner, int32_t kind, void* object, double factor1,
                                            double factor2)
{
    if (!owner || !object) return nullptr;
    auto* z = static_cast<LastkollektivZeile*>(
        Mem_Calloc(LK_UNIT, __LINE__, "LastkollektivZeile", 1, sizeof(LastkollektivZeile)));
    if (!z) return nullptr;
    z->kind = kind;
    z->object = object;
    z->factor1 = factor1;
    z->factor2 = factor2;
    z->owner = owner;
    return z;
}

void Free_Lastkollektiv_Zeile(LastkollektivZeile* z) { Mem_Free(LK_UNIT, __LINE__, "LastkollektivZeile", z); }

int Add_Lastkollektiv_Zeile(Lastkollektiv* lk, int32_t kind, void* object, double factor1, double factor2)
{
    if (!lk || !object) return 0;
    LastkollektivZeile* z = New_Lastkollektiv_Zeile(lk, kind, object, factor1, factor2);
    if (!z) return 0;
    // Until the append succeeds nothing else refers to the line, so it must be freed here.
    if (!Append_Liste(lk->zeilen, z)) {
        Free_Lastkollektiv_Zeile(z);
        return 0;
    }
    return 1;
}

int Get_Lastkollektiv_Zeilen_Anzahl(const Lastkollektiv* lk) { return lk ? Get_Liste_Anzahl(lk->zeilen) : 0; }

LastkollektivZeile* Get_Lastkollektiv_Zeile(const Lastkollektiv* lk, int i)
{
    return lk ? static_cast<LastkollektivZeile*>(Get_Liste_Element(lk->zeilen, i)) : nullptr;
}

void Remove_Lastkollektiv_Zeilen_Objekt(Lastkollektiv* lk, const void* object)
{
    if (!lk || !lk->zeilen) return;
    // Runs backwards so that a removal shifts only entries already visited. For lines on A, B, A
    // and object A, index 2 goes, 1 stays, 0 goes.
    for (int i = lk->zeilen->count - 1; i >= 0; --i) {
        auto* z = static_cast<LastkollektivZeile*>(lk->zeilen->items[i]);
        if (z && z->object == object)
            Free_Lastkollektiv_Zeile(static_cast<LastkollektivZeile*>(PtrArr_Remove(lk->zeilen, i)));
    }
}

// A line that is not in this collective is left alone and not freed. After a successful call z is
// no longer valid.
void Remove_Lastkollektiv_Zeile(Lastkollektiv* lk, LastkollektivZeile* z)
{
    if (!lk || !z) return;
    const int i = Get_Liste_Position(lk->zeilen, z);
    if (i < 0) return;
    PtrArr_Remove(lk->zeilen, i);
    Free_Lastkollektiv_Zeile(z);
}
