// Reinforced-concrete section from plain arrays (see sectrc.h).
#include "section/sectrc.h"

#include "section/sectlaw.h"
#include "section/sectobj.h"

namespace {

// Longest chain of superposed laws copied with a law.
const int SUPERPOSED_DEPTH_MAX = 8;

// The section's own copy of a law. Its number and reference count are those
// of the caller's section; the new section numbers the copy afresh. A
// superposed law is copied into the section as well (ahead of the law, as the
// text form wants it), so that the section points to no law of the caller.
Spannungsdehnungslinie* add_law_copy(Querschnitt* s, const Spannungsdehnungslinie* law, int depth = 0)
{
    Spannungsdehnungslinie* superposed = nullptr;
    if (law->superposed) {
        // Bounds the recursion, also for a chain that leads back to itself. Eight superposed laws
        // below the first are copied; a ninth makes the whole copy fail.
        if (depth >= SUPERPOSED_DEPTH_MAX) return nullptr;
        superposed = add_law_copy(s, law->superposed, depth + 1);
        if (!superposed) return nullptr;
    }
    Spannungsdehnungslinie* copy = Copy_Spannungsdehnungslinie(law);
    if (!copy) return nullptr;
    copy->hdr.number = 0;
    copy->hdr.references = 0;
    // Links to the copy made above, with the weight taken from the source law.
    if (superposed) Set_Spannungsdehnungslinie_Zusatz(copy, superposed, law->weight);
    if (!Add_Spannungsdehnungslinie(s, copy)) {
        // Until the section has accepted the copy it belongs to this function, which must release
        // it. Superposed copies added earlier stay with the section.
        Free_Spannungsdehnungslinie(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace

// On success the section owns the node and the returned pointer is only borrowed; a node that is
// refused is released here.
Querschnittsknoten* Add_Stahlbeton_Knoten(Querschnitt* s, int32_t id, double y, double z)
{
    Querschnittsknoten* node = New_Querschnittsknoten(id, y, z);
    if (node && !Add_Querschnittsknoten(s, node)) {
        Free_Querschnittsknoten(node);
        return nullptr;
    }
    return node;
}

// Builds the closed polygon as nodes, straight edges (stich 0) and one area. A null result can
// leave the area and some nodes and edges in the section, so the caller has to discard the
// section, as New_Stahlbeton_Querschnitt does.
Querschnittsgruppe* Add_Stahlbeton_Umriss(Querschnitt* s, int n, const double* y, const double* z,
                                          Spannungsdehnungslinie* law)
{
    if (!s || n < 3 || !y || !z) return nullptr;
    // Offset of the outline's nodes in the list, so the section may already hold others. With 3
    // nodes present and n = 4, the edges join list positions 3-4, 4-5, 5-6 and 6-3.
    const int before = Get_Querschnittsknoten_Anzahl(s);
    Querschnittsgruppe* area = New_Querschnittsflaeche(1, law);
    if (!area) return nullptr;
    if (!Add_Section_Part(s, area)) {
        Free_Querschnittsgruppe(area);
        return nullptr;
    }
    Querschnittsknoten* first = nullptr;
    for (int i = 0; i < n; ++i) {
        Querschnittsknoten* node = Add_Stahlbeton_Knoten(s, i + 1, y[i], z[i]);
        if (!node) return nullptr;
        if (!first) first = node;
    }
    for (int i = 0; i < n; ++i) {
        Querschnittsknoten* a = Get_Querschnittsknoten(s, before + i);
        // The last edge returns to the first node, so the input must not repeat the first point at
        // its end.
        Querschnittsknoten* b = i + 1 < n ? Get_Querschnittsknoten(s, before + i + 1) : first;
        Querschnittskante* edge = New_Querschnittskante(i + 1, a, b, 0.0);
        if (!edge) return nullptr;
        if (!Add_Querschnittskante(s, edge)) {
            Free_Querschnittskante(edge);
            return nullptr;
        }
        if (Add_Querschnittsflaeche_Kante(area, edge) != 1) return nullptr;
    }
    return area;
}

namespace {

bool add_bars(Querschnitt* s, int m, const double* y, const double* z, const double* area,
              Spannungsdehnungslinie* law)
{
    for (int k = 0; k < m; ++k) {
        Querschnittsknoten* node = Add_Stahlbeton_Knoten(s, k + 1, y[k], z[k]);
        if (!node) return false;
        // Each bar becomes a point group of its own with a single point. Part id 1 is the
        // outline's, so the bars get 2, 3 and so on, even in a section without an outline.
        Querschnittsgruppe* bar = New_Querschnittspunktgruppe(k + 2, law);
        if (!bar) return false;
        if (!Add_Section_Part(s, bar)) {
            Free_Querschnittsgruppe(bar);
            return false;
        }
        if (!Add_Punktgruppe_Punkt(bar, node, area[k])) return false;
    }
    return true;
}

}  // namespace

// With n below 3 there is no outline and with m below 1 there are no bars; the arrays concerned
// may then be null. The caller keeps its laws, since the section works on copies, and owns the
// returned section.
Querschnitt* New_Stahlbeton_Querschnitt(int32_t id, int n, const double* y, const double* z, int m,
                                        const double* barY, const double* barZ, const double* barArea,
                                        const Spannungsdehnungslinie* concrete, const Spannungsdehnungslinie* steel)
{
    if (n > 2 && (!y || !z || !concrete)) return nullptr;
    if (m > 0 && (!barY || !barZ || !barArea || !steel)) return nullptr;
    // Reached with a null law only when the matching part is absent, so a default never silently
    // replaces the material of an outline or bar. The section thus holds both laws in every case,
    // concrete ahead of steel.
    if (!concrete) concrete = Find_Material("B25");
    if (!steel) steel = Find_Material("BSt 500 SA");

    Querschnitt* s = New_Querschnitt(id, 0);
    if (!s) return nullptr;
    Spannungsdehnungslinie* concreteCopy = add_law_copy(s, concrete);
    Spannungsdehnungslinie* steelCopy = concreteCopy ? add_law_copy(s, steel) : nullptr;
    bool ok = steelCopy != nullptr;
    if (ok && n > 2) ok = Add_Stahlbeton_Umriss(s, n, y, z, concreteCopy) != nullptr;
    if (ok && m > 0) ok = add_bars(s, m, barY, barZ, barArea, steelCopy);
    if (ok) return s;
    // One call is enough after a failure at any stage, because everything built so far was handed
    // to the section's owned lists or already released by the helper that failed.
    Free_Querschnitt(s);
    return nullptr;
}
