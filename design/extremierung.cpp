// Extremizations: the record with its option set, its lines (an action or a
// load case with two partial factors and two combination coefficients) and
// its sub-extremizations, which are records of the same kind, with the
// hierarchical number "3/1/2" of a sub-extremization.
#include <cstdio>
#include <cstring>

#include "base/memhelp.h"
#include "design/checkmodel.h"

// Builds and takes apart the tree of extremizations. A record owns its lines and its
// sub-extremizations through two pointer lists, while a line merely points to the action or load
// case it refers to. Add_Unterextremierung sets the parent link that Format_Extremierung_Nummer
// later climbs. Freeing a record frees the whole tree below it.
#define EX_UNIT "design/extremierung.cpp"

namespace {

const int OPTION_INTS = 10;
const int OPTION_REALS = 10;

}  // namespace

Extremierung* New_Extremierung(int32_t type, int32_t number, int32_t index, const char* name)
{
    auto* e = static_cast<Extremierung*>(Mem_Calloc(EX_UNIT, __LINE__, "Extremierung", 1, sizeof(Extremierung)));
    if (!e) return nullptr;
    // Header and option set are initialized before the first step that can fail, so the one
    // failure branch below can release both, whichever step broke.
    ObjHeader_Init(&e->header);
    ParamSet_Init(&e->options);
    e->zeilen = PtrArr_New(0);
    e->unter = PtrArr_New(0);
    if (!e->zeilen || !e->unter || !ParamSet_Resize(&e->options, OPTION_INTS, OPTION_REALS, 0) ||
        !ObjHeader_Set(type, number, index, name, &e->header)) {
        PtrArr_Delete(e->zeilen);
        PtrArr_Delete(e->unter);
        ParamSet_Free(&e->options);
        ObjHeader_Free(&e->header);
        Mem_Free(EX_UNIT, __LINE__, "Extremierung", e);
        return nullptr;
    }
    return e;
}

// Recurses through the sub-extremizations. It does not take e out of its parent's list, so a sub
// that is still listed has to go through Delete_Unterextremierung; otherwise the parent would free
// it a second time.
void Free_Extremierung(Extremierung* e)
{
    if (!e) return;
    if (e->zeilen) {
        for (int i = 0; i < e->zeilen->count; ++i)
            Free_Extremierung_Zeile(static_cast<ExtremierungZeile*>(e->zeilen->items[i]));
        PtrArr_Delete(e->zeilen);
    }
    if (e->unter) {
        for (int i = 0; i < e->unter->count; ++i) Free_Extremierung(static_cast<Extremierung*>(e->unter->items[i]));
        PtrArr_Delete(e->unter);
    }
    ParamSet_Free(&e->options);
    ObjHeader_Free(&e->header);
    Mem_Free(EX_UNIT, __LINE__, "Extremierung", e);
}

// Sets the owner link but does not enter the line in the owner's list; until it is appended, the
// caller has to free it.
ExtremierungZeile* New_Extremierung_Zeile(Extremierung* owner, int32_t kind, void* object, double factor1,
                                          double factor2, double accompanying, double leading)
{
    if (!owner || !object) return nullptr;
    auto* z = static_cast<ExtremierungZeile*>(
        Mem_Calloc(EX_UNIT, __LINE__, "ExtremierungZeile", 1, sizeof(ExtremierungZeile)));
    if (!z) return nullptr;
    z->kind = kind;
    z->object = object;
    z->factor1 = factor1;
    z->factor2 = factor2;
    z->accompanying = accompanying;
    z->leading = leading;
    z->owner = owner;
    return z;
}

void Free_Extremierung_Zeile(ExtremierungZeile* z) { Mem_Free(EX_UNIT, __LINE__, "ExtremierungZeile", z); }

int Add_Extremierung_Zeile(Extremierung* e, int32_t kind, void* object, double factor1, double factor2,
                           double accompanying, double leading)
{
    if (!e || !object) return 0;
    ExtremierungZeile* z = New_Extremierung_Zeile(e, kind, object, factor1, factor2, accompanying, leading);
    if (!z) return 0;
    if (!Append_Liste(e->zeilen, z)) {
        // No list holds the line yet, so it is freed here or lost.
        Free_Extremierung_Zeile(z);
        return 0;
    }
    return 1;
}

int Get_Extremierung_Zeilen_Anzahl(const Extremierung* e) { return e ? Get_Liste_Anzahl(e->zeilen) : 0; }

ExtremierungZeile* Get_Extremierung_Zeile(const Extremierung* e, int i)
{
    return e ? static_cast<ExtremierungZeile*>(Get_Liste_Element(e->zeilen, i)) : nullptr;
}

// Drops every line of e that refers to the object, duplicates included; the object itself stays
// alive and the sub-extremizations are not searched.
void Remove_Extremierung_Zeilen_Objekt(Extremierung* e, const void* object)
{
    if (!e || !e->zeilen) return;
    // Running backwards keeps the indexes still to be visited valid when an entry is taken out.
    for (int i = e->zeilen->count - 1; i >= 0; --i) {
        auto* z = static_cast<ExtremierungZeile*>(e->zeilen->items[i]);
        if (z && z->object == object) Free_Extremierung_Zeile(static_cast<ExtremierungZeile*>(PtrArr_Remove(e->zeilen, i)));
    }
}

void Remove_Extremierung_Zeile(Extremierung* e, ExtremierungZeile* z)
{
    if (!e || !z) return;
    const int i = Get_Liste_Position(e->zeilen, z);
    // A line that is not in this list is left untouched, not freed.
    if (i < 0) return;
    PtrArr_Remove(e->zeilen, i);
    Free_Extremierung_Zeile(z);
}

// Takes ownership of sub: when the append fails, sub is freed with everything below it, and the
// caller must not use it again.
int Add_Unterextremierung(Extremierung* e, Extremierung* sub)
{
    if (!e || !sub) return 0;
    if (!Append_Liste(e->unter, sub)) {
        Free_Extremierung(sub);
        return 0;
    }
    sub->parent = e;
    return 1;
}

int Get_Unterextremierung_Anzahl(const Extremierung* e) { return e ? Get_Liste_Anzahl(e->unter) : 0; }

Extremierung* Get_Unterextremierung(const Extremierung* e, int i)
{
    return e ? static_cast<Extremierung*>(Get_Liste_Element(e->unter, i)) : nullptr;
}

// Acts on direct children alone; a sub from a deeper level is not found and stays as it is.
void Delete_Unterextremierung(Extremierung* e, Extremierung* sub)
{
    if (!e || !sub) return;
    const int i = Get_Liste_Position(e->unter, sub);
    if (i < 0) return;
    PtrArr_Remove(e->unter, i);
    Free_Extremierung(sub);
}

void Format_Extremierung_Nummer(char* buffer, const Extremierung* e)
{
    if (!buffer) return;
    buffer[0] = '\0';
    if (!e) return;
    char* end = buffer;
    // The ancestors are written first, then '/' replaces their terminating zero. For id 2 below 1
    // below 3 the buffer grows from "3" to "3/1" to "3/1/2".
    if (e->parent) {
        Format_Extremierung_Nummer(buffer, e->parent);
        end = buffer + std::strlen(buffer);
        *end++ = '/';
    }
    std::sprintf(end, "%d", e->header.id);
}
