// Object model of the general cross-section (see sectobj.h): headers, the
// section with its four lists, nodes, edges and parts.  The four lists share
// one generic implementation over the common header; the numbering rule is
// shared by all of them.
#include "section/sectobj.h"

#include <cstring>

#include "base/memhelp.h"
#include "section/sectlaw.h"
#include "section/sectstate.h"

namespace {

// Creates, links and frees the records of a section and keeps them in its four lists. Edges count
// references on their nodes, and parts on their law and on the nodes or edges they use. The counts
// only record use: reaching zero frees nothing. A section owns what is in its lists, and removing
// an object hands it back to the caller. Objects are built from the bottom up, nodes before edges
// and laws before parts, and freed the other way round, since freeing a record still touches the
// ones it refers to.
const char* const UNIT = "sectobj";

// Appends an item record at index count; false when the store did not land.
bool append(PtrArr* list, void* item)
{
    int n = PtrArr_Count(list);
    PtrArr_Set(list, n, item);
    // Success is read back from the list: the count must have grown by exactly one and the new
    // slot must hold the item. Callers that allocated an item free it when this fails.
    return PtrArr_Count(list) == n + 1 && PtrArr_Get(list, n) == item;
}

// The cast relies on the header being the first member of the listed objects.
SectionObjectHeader* hdr_of(void* object) { return static_cast<SectionObjectHeader*>(object); }

// Numbering rule of every add: numbers shared by all lists of a section.
void number_object(Querschnitt* s, SectionObjectHeader* h)
{
    // With highest = 7 an unnumbered object becomes 8, a given 12 is kept and raises highest to
    // 12, and a given 5 is kept without a search for duplicates.
    if (h->number <= 0)
        h->number = ++s->highest;
    else if (h->number > s->highest)
        s->highest = h->number;
}

// The member pointer selects the list, so the four public adders share this body. An object may be
// added only once, because Free_Querschnitt frees list entry by list entry.
template <class T>
int list_add(Querschnitt* s, PtrArr* Querschnitt::*list, T* object)
{
    if (!s || !object) return 0;
    // The number is assigned before the store, so an object whose store fails keeps it and the
    // counter stays advanced.
    number_object(s, &object->hdr);
    return append(s->*list, object) ? 1 : 0;
}

// Takes the pointer out of the list without freeing it or changing its reference count. From then
// on the caller is responsible for it, as Free_Querschnitt no longer finds it.
template <class T>
T* list_remove(Querschnitt* s, PtrArr* Querschnitt::*list, int i)
{
    if (!s) return nullptr;
    return static_cast<T*>(PtrArr_Remove(s->*list, i));
}

int list_count(const Querschnitt* s, PtrArr* Querschnitt::*list) { return s ? PtrArr_Count(s->*list) : 0; }

// Compares addresses, so a different record with the same id is not a match; -1 stands for absent
// as well as for null arguments.
int list_index(const Querschnitt* s, PtrArr* Querschnitt::*list, const void* object)
{
    if (!s || !object) return -1;
    const PtrArr* a = s->*list;
    for (int k = 0; k < a->count; ++k)
        if (a->items[k] == object) return k;
    return -1;
}

template <class T>
T* list_item(const Querschnitt* s, PtrArr* Querschnitt::*list, int i)
{
    if (!s) return nullptr;
    return static_cast<T*>(PtrArr_Get(s->*list, i));
}

// Linear search that returns the first match. Numbers share one counter over the lists, but only
// the chosen list is searched: asking the edges for a node's number gives null.
template <class T>
T* list_find(const Querschnitt* s, PtrArr* Querschnitt::*list, int32_t value, bool by_number)
{
    if (!s) return nullptr;
    const PtrArr* a = s->*list;
    for (int k = 0; k < a->count; ++k) {
        SectionObjectHeader* h = hdr_of(a->items[k]);
        if (h && (by_number ? h->number : h->id) == value) return static_cast<T*>(a->items[k]);
    }
    return nullptr;
}

const double* b35_values()
{
    const Spannungsdehnungslinie* law = Find_Material("B35");
    return law ? law->values : nullptr;
}

Querschnittsgruppe* new_part(int32_t id, Spannungsdehnungslinie* law, int32_t kind)
{
    // A part is always created with a law, though Set_Gruppe_Material may later take it away.
    if (!law) return nullptr;
    Querschnittsgruppe* p =
        static_cast<Querschnittsgruppe*>(Mem_Calloc(UNIT, __LINE__, "Querschnittsgruppe", 1, sizeof(Querschnittsgruppe)));
    if (!p) return nullptr;
    Init_Named_Ref(&p->hdr, &SECTION_KIND_PART, id, 0);
    p->kind = kind;
    // A circle is described by centre and radius and has no item list, so code that walks items
    // has to allow for null.
    if (kind != QS_CIRCLE) {
        p->items = PtrArr_New(0);
        // The law is counted only after this point, so a failed creation leaves its count
        // unchanged.
        if (!p->items) {
            Mem_Free(UNIT, __LINE__, "Querschnittsgruppe", p);
            return nullptr;
        }
    }
    p->law = law;
    Inc_Ref_Count(&law->hdr);
    // Set explicitly because the zeroed block would leave the second value at 0 instead of 1.0.
    p->scaling = PartScaling{0, 1.0};
    return p;
}

}  // namespace

// Headers store the address of one of these records, so an object's kind can be told by comparing
// pointers.
const SectionObjectKind SECTION_KIND_LAW = {"Spannungsdehnungslinie", "M", 0};
const SectionObjectKind SECTION_KIND_NODE = {"Querschnittsknoten", "N", 1};
const SectionObjectKind SECTION_KIND_EDGE = {"Querschnittskante", "E", 2};
const SectionObjectKind SECTION_KIND_PART = {"Querschnittsgruppe", "G", 3};
const SectionObjectKind SECTION_KIND_SECTION = {"Querschnitt", "Q", 4};

// ---- header ----

void Init_Named_Ref(SectionObjectHeader* h, const SectionObjectKind* kind, int32_t id, int32_t count)
{
    // The number is left at 0, which makes the first add to a section assign one.
    if (!h) return;
    h->kind = kind;
    h->id = id;
    h->number = 0;
    h->references = count;
}

void Copy_Named_Ref(SectionObjectHeader* h, const SectionObjectHeader* source)
{
    // Copies the whole header, including number and reference count. A record that is to stand on
    // its own needs its count set anew, as the copied one counts users of the source.
    if (h && source) *h = *source;
}

void Set_Ref_Number(SectionObjectHeader* h, int32_t number)
{
    if (h) h->number = number;
}

int32_t Get_Ref_Number(const SectionObjectHeader* h) { return h ? h->number : 0; }
int32_t Get_Ref_Id(const SectionObjectHeader* h) { return h ? h->id : 0; }
int32_t Get_Ref_Count(const SectionObjectHeader* h) { return h ? h->references : 0; }
const SectionObjectKind* Get_Ref_Kind(const SectionObjectHeader* h) { return h ? h->kind : nullptr; }

void Inc_Ref_Count(SectionObjectHeader* h)
{
    if (h) h->references++;
}

void Dec_Ref_Count(SectionObjectHeader* h)
{
    // Only lowers the counter; freeing remains with the section or the caller.
    if (h) h->references--;
}

// ---- section ----

Querschnitt* New_Querschnitt(int32_t id, int32_t user_length)
{
    // A negative length is treated as no user data. The next test keeps the sum of record and user
    // bytes within a 32-bit size.
    if (user_length < 0) user_length = 0;
    if (user_length > INT32_MAX - static_cast<int32_t>(sizeof(Querschnitt))) return nullptr;
    // Section and user data share one zeroed block, so they are released together and
    // Get_Querschnitt_Benutzerdaten finds the data right behind the record.
    Querschnitt* s = static_cast<Querschnitt*>(
        Mem_Calloc(UNIT, __LINE__, "Querschnitt", 1, static_cast<int>(sizeof(Querschnitt)) + user_length));
    if (!s) return nullptr;
    Init_Named_Ref(&s->hdr, &SECTION_KIND_SECTION, id, 0);
    s->user_length = user_length;
    s->nodes = PtrArr_New(0);
    s->edges = PtrArr_New(0);
    s->laws = PtrArr_New(0);
    s->parts = PtrArr_New(0);
    // A section has its four lists or is not created. Later code reads s->parts->count and the
    // like without a test because of this.
    if (!s->nodes || !s->edges || !s->laws || !s->parts) {
        PtrArr_Delete(s->nodes);
        PtrArr_Delete(s->edges);
        PtrArr_Delete(s->laws);
        PtrArr_Delete(s->parts);
        Mem_Free(UNIT, __LINE__, "Querschnitt", s);
        return nullptr;
    }
    return s;
}

// A section marked QS_KEEP is left untouched. Otherwise parts go first, because freeing them
// lowers counts in laws, edges and nodes; edges go before nodes for the same reason.
void Free_Querschnitt(Querschnitt* s)
{
    if (!s || (s->flags & QS_KEEP)) return;
    for (int k = 0; k < s->parts->count; ++k) Free_Querschnittsgruppe(static_cast<Querschnittsgruppe*>(s->parts->items[k]));
    PtrArr_Delete(s->parts);
    // Superposed laws may stand anywhere in the list: every reference between
    // laws is dropped before the first record goes.
    for (int k = 0; k < s->laws->count; ++k) {
        // Passing null with weight 0 ends the link to a superposed law, so no law refers to a
        // record that has already gone.
        Spannungsdehnungslinie* law = static_cast<Spannungsdehnungslinie*>(s->laws->items[k]);
        if (law) Set_Spannungsdehnungslinie_Zusatz(law, nullptr, 0.0);
    }
    for (int k = 0; k < s->laws->count; ++k)
        Free_Spannungsdehnungslinie(static_cast<Spannungsdehnungslinie*>(s->laws->items[k]));
    PtrArr_Delete(s->laws);
    for (int k = 0; k < s->edges->count; ++k) Free_Querschnittskante(static_cast<Querschnittskante*>(s->edges->items[k]));
    PtrArr_Delete(s->edges);
    for (int k = 0; k < s->nodes->count; ++k) Free_Querschnittsknoten(static_cast<Querschnittsknoten*>(s->nodes->items[k]));
    PtrArr_Delete(s->nodes);
    Mem_Free(UNIT, __LINE__, "HullBuffer", s->hull);
    Mem_Free(UNIT, __LINE__, "Querschnitt", s);
}

void* Get_Querschnitt_Benutzerdaten(Querschnitt* s)
{
    // Null when no user data was requested, since s + 1 would then point past the block.
    if (!s || s->user_length <= 0) return nullptr;
    return s + 1;
}

// ---- nodes and edges ----

Querschnittsknoten* New_Querschnittsknoten(int32_t id, double y, double z)
{
    Querschnittsknoten* n =
        static_cast<Querschnittsknoten*>(Mem_Calloc(UNIT, __LINE__, "Querschnittsknoten", 1, sizeof(Querschnittsknoten)));
    if (!n) return nullptr;
    Init_Named_Ref(&n->hdr, &SECTION_KIND_NODE, id, 0);
    // The placed coordinates start equal to the given ones, so a node can be used before any
    // placement is applied.
    n->y = n->yp = y;
    n->z = n->zp = z;
    return n;
}

int Set_Querschnittsknoten_Koordinaten(Querschnittsknoten* n, double y, double z)
{
    if (!n) return 0;
    // Only the given coordinates change. yp and zp keep their old values until the placement is
    // refreshed.
    n->y = y;
    n->z = z;
    return 1;
}

void Free_Querschnittsknoten(Querschnittsknoten* n) { Mem_Free(UNIT, __LINE__, "Querschnittsknoten", n); }

Querschnittskante* New_Querschnittskante(int32_t id, Querschnittsknoten* start, Querschnittsknoten* end, double stich)
{
    // Both ends are required, which lets the other edge code use start and end without a test. If
    // both are the same node it is counted twice and released twice.
    if (!start || !end) return nullptr;
    Querschnittskante* e =
        static_cast<Querschnittskante*>(Mem_Calloc(UNIT, __LINE__, "Querschnittskante", 1, sizeof(Querschnittskante)));
    if (!e) return nullptr;
    Init_Named_Ref(&e->hdr, &SECTION_KIND_EDGE, id, 0);
    e->start = start;
    e->end = end;
    Inc_Ref_Count(&start->hdr);
    Inc_Ref_Count(&end->hdr);
    Set_Querschnittskante_Stich(e, stich);
    return e;
}

int Set_Querschnittskante_Stich(Querschnittskante* e, double stich)
{
    if (!e) return 0;
    e->stich = stich;
    // The type follows from the value: 1 for a non-zero stich, 0 otherwise. Writing e->stich
    // directly would let the two drift apart.
    e->type = stich != 0.0 ? 1 : 0;
    return 1;
}

void Free_Querschnittskante(Querschnittskante* e)
{
    if (!e) return;
    // Both nodes must still exist here, so an edge has to be freed before its nodes.
    Dec_Ref_Count(&e->start->hdr);
    Dec_Ref_Count(&e->end->hdr);
    Mem_Free(UNIT, __LINE__, "Querschnittskante", e);
}

// ---- parts ----

Querschnittsgruppe* New_Querschnittspunktgruppe(int32_t id, Spannungsdehnungslinie* law)
{
    return new_part(id, law, QS_POINTS);
}

Querschnittsgruppe* New_Querschnittsflaeche(int32_t id, Spannungsdehnungslinie* law)
{
    return new_part(id, law, QS_AREA);
}

Querschnittsgruppe* New_Querschnittsliniengruppe(int32_t id, Spannungsdehnungslinie* law)
{
    return new_part(id, law, QS_LINES);
}

Querschnittsgruppe* New_Querschnittskreis(int32_t id, Spannungsdehnungslinie* law, Querschnittsknoten* centre,
                                          double radius)
{
    // The centre is checked before the part is made, so a refused call has neither allocated
    // anything nor changed a count.
    if (!law || !centre) return nullptr;
    Querschnittsgruppe* p = new_part(id, law, QS_CIRCLE);
    if (!p) return nullptr;
    p->centre = centre;
    Inc_Ref_Count(&centre->hdr);
    p->radius = radius;
    return p;
}

int Set_Querschnittskreis_Radius(Querschnittsgruppe* p, double radius)
{
    // Other kinds are refused. The sign is not checked; Get_Part_Extent takes the absolute value.
    if (!p || p->kind != QS_CIRCLE) return 0;
    p->radius = radius;
    return 1;
}

int Set_Gruppe_Material(Querschnittsgruppe* p, Spannungsdehnungslinie* law)
{
    if (!p) return 0;
    // Setting the same law again changes no count. A null law is accepted and leaves the part
    // without one, and such a part is skipped by the strain extremes and the hull.
    if (p->law == law) return 1;
    if (p->law) Dec_Ref_Count(&p->law->hdr);
    p->law = law;
    if (law) Inc_Ref_Count(&law->hdr);
    return 1;
}

PointItem* Add_Punktgruppe_Punkt(Querschnittsgruppe* p, Querschnittsknoten* node, double area)
{
    // The kind decides what the items are, and Free_Querschnittsgruppe casts by it, so a point may
    // only enter a point group.
    if (!p || !node || p->kind != QS_POINTS) return nullptr;
    PointItem* item = static_cast<PointItem*>(Mem_Malloc(UNIT, __LINE__, "PointItem", sizeof(PointItem)));
    if (!item) return nullptr;
    item->node = node;
    item->area = area;
    // The node is counted only after the item is in the list; on failure the item is freed and the
    // node's count is unchanged.
    if (!append(p->items, item)) {
        Mem_Free(UNIT, __LINE__, "PointItem", item);
        return nullptr;
    }
    Inc_Ref_Count(&node->hdr);
    return item;
}

int Add_Querschnittsflaeche_Kante(Querschnittsgruppe* p, Querschnittskante* e)
{
    if (!p || !e || p->kind != QS_AREA) return 0;
    // An area lists the edge itself, without a record of its own around it, because it has no
    // value to keep per edge.
    if (!append(p->items, e)) return 0;
    Inc_Ref_Count(&e->hdr);
    return 1;
}

LineItem* Add_Liniengruppe_Linie(Querschnittsgruppe* p, Querschnittskante* e, double thickness)
{
    if (!p || !e || p->kind != QS_LINES) return nullptr;
    LineItem* item = static_cast<LineItem*>(Mem_Malloc(UNIT, __LINE__, "LineItem", sizeof(LineItem)));
    if (!item) return nullptr;
    // The thickness belongs to this use of the edge, so one edge can serve several line groups
    // with different values.
    item->edge = e;
    item->thickness = thickness;
    if (!append(p->items, item)) {
        Mem_Free(UNIT, __LINE__, "LineItem", item);
        return nullptr;
    }
    Inc_Ref_Count(&e->hdr);
    return item;
}

int Set_Gruppenelement_Wert(PointItem* item, double area)
{
    if (!item) return 0;
    item->area = area;
    return 1;
}

int Set_Gruppenelement_Wert(LineItem* item, double thickness)
{
    if (!item) return 0;
    item->thickness = thickness;
    return 1;
}

int Get_Punktgruppe_Anzahl(const Querschnittsgruppe* p)
{
    // Another kind of part reports 0 instead of its item count, so a loop over points simply
    // doesn't run for an area.
    return p && p->kind == QS_POINTS ? PtrArr_Count(p->items) : 0;
}

PointItem* Get_Punktgruppe_Punkt(const Querschnittsgruppe* p, int i)
{
    // The returned item still belongs to the part and is valid until the part is freed.
    return p && p->kind == QS_POINTS ? static_cast<PointItem*>(PtrArr_Get(p->items, i)) : nullptr;
}

int Get_Querschnittsflaeche_Anzahl(const Querschnittsgruppe* p)
{
    return p && p->kind == QS_AREA ? PtrArr_Count(p->items) : 0;
}

Querschnittskante* Get_Querschnittsflaeche_Kante(const Querschnittsgruppe* p, int i)
{
    return p && p->kind == QS_AREA ? static_cast<Querschnittskante*>(PtrArr_Get(p->items, i)) : nullptr;
}

int Get_Liniengruppe_Anzahl(const Querschnittsgruppe* p)
{
    return p && p->kind == QS_LINES ? PtrArr_Count(p->items) : 0;
}

LineItem* Get_Liniengruppe_Linie(const Querschnittsgruppe* p, int i)
{
    return p && p->kind == QS_LINES ? static_cast<LineItem*>(PtrArr_Get(p->items, i)) : nullptr;
}

// Releases what the part refers to and then the part. The section's list is not changed, so a part
// that is in one must be taken out first.
void Free_Querschnittsgruppe(Querschnittsgruppe* p)
{
    if (!p) return;
    if (p->items) {
        for (int k = 0; k < p->items->count; ++k) {
            void* it = p->items->items[k];
            if (!it) continue;
            if (p->kind == QS_POINTS) {
                PointItem* pi = static_cast<PointItem*>(it);
                if (pi->node) Dec_Ref_Count(&pi->node->hdr);
                Mem_Free(UNIT, __LINE__, "PointItem", pi);
            } else if (p->kind == QS_LINES) {
                LineItem* li = static_cast<LineItem*>(it);
                if (li->edge) Dec_Ref_Count(&li->edge->hdr);
                Mem_Free(UNIT, __LINE__, "LineItem", li);
            } else if (p->kind == QS_AREA) {
                // The entry is an edge owned by the section. It only loses a reference here,
                // whereas point and line items belong to the part and are freed.
                Dec_Ref_Count(&static_cast<Querschnittskante*>(it)->hdr);
            }
        }
        PtrArr_Delete(p->items);
    }
    if (p->kind == QS_CIRCLE && p->centre) Dec_Ref_Count(&p->centre->hdr);
    if (p->law) Dec_Ref_Count(&p->law->hdr);
    Mem_Free(UNIT, __LINE__, "Querschnittsgruppe", p);
}

PartScaling Swap_Gruppe_Skalierung(Querschnittsgruppe* p, const PartScaling* block)
{
    // Without a part or a new block nothing is changed and the neutral scaling is returned.
    // Otherwise the caller gets the old block and can put it back later with the same call.
    if (!p || !block) return PartScaling{0, 1.0};
    PartScaling previous = p->scaling;
    p->scaling = *block;
    return previous;
}

PartScaling Get_Gruppe_Skalierung(const Querschnittsgruppe* p)
{
    return p ? p->scaling : PartScaling{0, 1.0};
}

// Reads the law values of a part and, if source is given, replaces them. They lie in the law
// record, so other parts with the same law see the change too.
int Get_Material_Law_Values(double* dest, Querschnittsgruppe* p, const double* source)
{
    if (!dest) return 0;
    // Without a part the built-in B35 values serve as default; 0 is returned if that record isn't
    // found.
    if (!p) {
        const double* b35 = b35_values();
        if (!b35) return 0;
        std::memcpy(dest, b35, sizeof(double) * LAW_VALUES);
        return 1;
    }
    // A part without a law reads as zeros, and source is ignored because there is no record to
    // write to.
    if (!p->law) {
        std::memset(dest, 0, sizeof(double) * LAW_VALUES);
        return 1;
    }
    // The old values go out before the new ones come in. source must therefore not be the same
    // array as dest, or the law would get its old values back. memmove allows source to overlap
    // the law's own values.
    std::memcpy(dest, p->law->values, sizeof(double) * LAW_VALUES);
    if (source) std::memmove(p->law->values, source, sizeof(double) * LAW_VALUES);
    return 1;
}

int Get_Material_Law_Record(double* dest, const Querschnittsgruppe* p)
{
    // Casting const away is harmless here, as a null source means that the law is only read.
    return Get_Material_Law_Values(dest, const_cast<Querschnittsgruppe*>(p), nullptr);
}

int Set_Gruppe_Vordehnung(Querschnittsgruppe* p, const PartPrestrain* plane)
{
    if (!p) return 0;
    // Active only if the option is on, the plane carries the flag and at least one component is
    // non-zero. The option is read at the time of the call, so switching it on later doesn't bring
    // back a plane that was dropped.
    const bool active = plane && (Get_Querschnitt_Optionen() & QS_OPT_PART_PRESTRAIN) &&
                        (plane->flags & QS_OPT_PART_PRESTRAIN) &&
                        (plane->eps0 != 0.0 || plane->ky != 0.0 || plane->kz != 0.0);
    if (active)
        p->prestrain = *plane;
    else
        p->prestrain = PartPrestrain{0.0, 0.0, 0.0, 0};
    return 1;
}

// ---- lists ----

int Add_Querschnittsknoten(Querschnitt* s, Querschnittsknoten* n) { return list_add(s, &Querschnitt::nodes, n); }
// Edges and point items that use the node keep their pointer to it, so the node must outlive them;
// its reference count shows how many there are.
Querschnittsknoten* Remove_Querschnittsknoten(Querschnitt* s, int i)
{
    return list_remove<Querschnittsknoten>(s, &Querschnitt::nodes, i);
}
int Get_Querschnittsknoten_Anzahl(const Querschnitt* s) { return list_count(s, &Querschnitt::nodes); }
int Get_Querschnittsknoten_Index(const Querschnitt* s, const Querschnittsknoten* n)
{
    return list_index(s, &Querschnitt::nodes, n);
}
Querschnittsknoten* Get_Querschnittsknoten(const Querschnitt* s, int i)
{
    return list_item<Querschnittsknoten>(s, &Querschnitt::nodes, i);
}
// Ids come from the caller and are not checked when adding, so with duplicates the first in list
// order is returned.
Querschnittsknoten* Find_Querschnittsknoten_Id(const Querschnitt* s, int32_t id)
{
    return list_find<Querschnittsknoten>(s, &Querschnitt::nodes, id, false);
}
Querschnittsknoten* Find_Querschnittsknoten_Nummer(const Querschnitt* s, int32_t number)
{
    return list_find<Querschnittsknoten>(s, &Querschnitt::nodes, number, true);
}

int Add_Querschnittskante(Querschnitt* s, Querschnittskante* e) { return list_add(s, &Querschnitt::edges, e); }
// Areas and line groups that contain the edge are not changed, and its end nodes remain counted
// until the edge is freed.
Querschnittskante* Remove_Querschnittskante(Querschnitt* s, int i)
{
    return list_remove<Querschnittskante>(s, &Querschnitt::edges, i);
}
int Get_Querschnittskanten_Anzahl(const Querschnitt* s) { return list_count(s, &Querschnitt::edges); }
int Get_Querschnittskante_Index(const Querschnitt* s, const Querschnittskante* e)
{
    return list_index(s, &Querschnitt::edges, e);
}
Querschnittskante* Get_Querschnittskante(const Querschnitt* s, int i)
{
    return list_item<Querschnittskante>(s, &Querschnitt::edges, i);
}
Querschnittskante* Find_Querschnittskante_Id(const Querschnitt* s, int32_t id)
{
    return list_find<Querschnittskante>(s, &Querschnitt::edges, id, false);
}
Querschnittskante* Find_Querschnittskante_Nummer(const Querschnitt* s, int32_t number)
{
    return list_find<Querschnittskante>(s, &Querschnitt::edges, number, true);
}

int Add_Spannungsdehnungslinie(Querschnitt* s, Spannungsdehnungslinie* law)
{
    return list_add(s, &Querschnitt::laws, law);
}
// Parts that use the law still point to it. Give them another one with Set_Gruppe_Material before
// the law is freed.
Spannungsdehnungslinie* Remove_Spannungsdehnungslinie(Querschnitt* s, int i)
{
    return list_remove<Spannungsdehnungslinie>(s, &Querschnitt::laws, i);
}
int Get_Spannungsdehnungslinien_Anzahl(const Querschnitt* s) { return list_count(s, &Querschnitt::laws); }
int Get_Spannungsdehnungslinie_Index(const Querschnitt* s, const Spannungsdehnungslinie* law)
{
    return list_index(s, &Querschnitt::laws, law);
}
Spannungsdehnungslinie* Get_Spannungsdehnungslinie(const Querschnitt* s, int i)
{
    return list_item<Spannungsdehnungslinie>(s, &Querschnitt::laws, i);
}
Spannungsdehnungslinie* Find_Spannungsdehnungslinie_Id(const Querschnitt* s, int32_t id)
{
    return list_find<Spannungsdehnungslinie>(s, &Querschnitt::laws, id, false);
}
Spannungsdehnungslinie* Find_Spannungsdehnungslinie_Nummer(const Querschnitt* s, int32_t number)
{
    return list_find<Spannungsdehnungslinie>(s, &Querschnitt::laws, number, true);
}

int Add_Section_Part(Querschnitt* s, Querschnittsgruppe* p) { return list_add(s, &Querschnitt::parts, p); }
// The part keeps its references to law, nodes and edges. Freeing it afterwards lowers their
// counts, so this has to happen while they still exist.
Querschnittsgruppe* Remove_Section_Part(Querschnitt* s, int i)
{
    return list_remove<Querschnittsgruppe>(s, &Querschnitt::parts, i);
}
int Get_Section_Part_Count(const Querschnitt* s) { return list_count(s, &Querschnitt::parts); }
int Get_Section_Part_Index(const Querschnitt* s, const Querschnittsgruppe* p)
{
    return list_index(s, &Querschnitt::parts, p);
}
Querschnittsgruppe* Get_Section_Part(const Querschnitt* s, int i)
{
    return list_item<Querschnittsgruppe>(s, &Querschnitt::parts, i);
}
// The first match in part order is returned, or null for a null section or an unknown id.
Querschnittsgruppe* Find_Section_Part_Id(const Querschnitt* s, int32_t id)
{
    return list_find<Querschnittsgruppe>(s, &Querschnitt::parts, id, false);
}
Querschnittsgruppe* Find_Section_Part_Number(const Querschnitt* s, int32_t number)
{
    return list_find<Querschnittsgruppe>(s, &Querschnitt::parts, number, true);
}
