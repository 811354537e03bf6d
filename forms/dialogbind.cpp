// Value bindings of the dialog levels: three tables of 99 entries, each entry
// tagged with its level.
#include "forms/dialogbind.h"

#include "forms/dialog.h"
#include "forms/message.h"

#include <cmath>

namespace {

// Entries live in three fixed tables, one for each kind of binding, and carry the level from
// Dialog_Depth() at binding time. Binding searches the current level first, so a page built again
// finds its entry instead of adding another. Committing writes values back through the target
// pointers, so a target must outlive its level.
struct Scaled {
    double* target;
    double factor;
    int level;
};
struct Shadow {
    int* target;
    double shadow;
    int level;
};
struct Bounded {
    double* target;
    double lower, upper;
    int level;
};

template <class E>
struct Table {
    E e[MAX_DIALOG_BINDINGS];
    int count = 0;
    E* find(const void* target, int level)
    {
        // A negative level matches entries of all levels; the oldest entry then wins.
        for (int i = 0; i < count; ++i)
            if (e[i].target == target && (level < 0 || e[i].level == level)) return &e[i];
        return nullptr;
    }
    int of_level(int level) const
    {
        int k = 0;
        for (int i = 0; i < count; ++i) k += e[i].level == level;
        return k;
    }
    void release(int level)
    {
        // Compacts in place and keeps the order: levels 1, 2, 1 without 2 become 1, 1. Entries
        // behind a released one move forward, so shadow pointers and indices to them no longer
        // fit.
        int j = 0;
        for (int i = 0; i < count; ++i)
            if (e[i].level != level) e[j++] = e[i];
        count = j;
    }
    bool full(const char* what)
    {
        if (count < MAX_DIALOG_BINDINGS) return false;
        // The literal is split because the hex escape would otherwise swallow the following c as
        // another digit.
        Print_Fehler("Zu viele %s in den offenen Dialogen (h\x94" "chstens %d)", what, MAX_DIALOG_BINDINGS);
        return true;
    }
};

Table<Scaled> g_scaled;
Table<Shadow> g_shadows;
Table<Bounded> g_bounded;
// Merely stored for callers; Commit_Level_Bindings obeys its argument instead.
int g_release = 1;

}  // namespace

// Negative values need trunc: -7.4 gives -7.9 and then -7, where floor would give -8.
int Round_Shadow(double x) { return static_cast<int>(x >= 0 ? std::floor(x + 0.5) : std::trunc(x - 0.5)); }

void Bind_Scaled_Double(double* p, double factor)
{
    if (!p || factor == 1.0) return;
    int level = Dialog_Depth();
    // A full table must leave *p unscaled, since no entry would divide it back.
    if (g_scaled.find(p, level) || g_scaled.full("skalierte Felder")) return;
    g_scaled.e[g_scaled.count++] = Scaled{p, factor, level};
    *p *= factor;
}

double* Bind_Int_As_Double(int* p)
{
    if (!p) return nullptr;
    int level = Dialog_Depth();
    if (Shadow* s = g_shadows.find(p, level)) {
        *p = Round_Shadow(s->shadow);
        return &s->shadow;
    }
    if (g_shadows.full("ganzzahlige Felder")) return nullptr;
    Shadow& s = g_shadows.e[g_shadows.count++];
    s = Shadow{p, static_cast<double>(*p), level};
    return &s.shadow;
}

void Set_Bound_Int(int* p, int value)
{
    // Both values change together, otherwise the next bind or commit would overwrite the int with
    // the old shadow. An int without shadow stays as it is.
    if (Shadow* s = g_shadows.find(p, -1)) {
        *p = value;
        s->shadow = value;
    }
}

int Get_Bound_Int(const int* p) { return g_shadows.find(p, -1) ? *p : UNBOUND_INT; }

int Bind_Bounded_Double(double* p, double lower, double upper)
{
    if (!p) return -1;
    int level = Dialog_Depth();
    // A repeated call keeps the first bounds.
    if (Bounded* b = g_bounded.find(p, level)) return static_cast<int>(b - g_bounded.e);
    if (g_bounded.full("begrenzte Felder")) return -1;
    g_bounded.e[g_bounded.count] = Bounded{p, lower, upper, level};
    return g_bounded.count++;
}

int Clamp_Bounded_Float(double* p)
{
    Bounded* b = p ? g_bounded.find(p, Dialog_Depth()) : nullptr;
    if (!b) return g_bounded.count;
    if (*p < b->lower) *p = b->lower;
    else if (*p > b->upper) *p = b->upper;
    return static_cast<int>(b - g_bounded.e);
}

void Commit_Level_Bindings(int level, bool release_ints)
{
    // Released right after dividing, as a second commit would divide again: 2.5 with factor 100
    // shows 250 and returns to 2.5 once. Shadows may stay, because writing them back twice does no
    // harm.
    for (int i = 0; i < g_scaled.count; ++i)
        if (g_scaled.e[i].level == level) *g_scaled.e[i].target /= g_scaled.e[i].factor;
    g_scaled.release(level);
    for (int i = 0; i < g_shadows.count; ++i)
        if (g_shadows.e[i].level == level) *g_shadows.e[i].target = Round_Shadow(g_shadows.e[i].shadow);
    if (release_ints) g_shadows.release(level);
}

void Close_Level_Bindings(int level)
{
    // The level ends: its shadows go whatever the release flag says.
    Commit_Level_Bindings(level, true);
    g_bounded.release(level);
}

void Set_Binding_Release_Flag(int flag) { g_release = flag; }
int Binding_Release_Flag() { return g_release; }
int Scaled_Binding_Count(int level) { return g_scaled.of_level(level); }
int Int_Shadow_Count(int level) { return g_shadows.of_level(level); }
int Bounded_Binding_Count(int level) { return g_bounded.of_level(level); }

double Scaled_Binding_Factor(int level, const double* p)
{
    Scaled* s = g_scaled.find(p, level);
    return s ? s->factor : 0.0;
}

void Reset_Dialog_Bindings()
{
    // Nothing is written back; scaled targets keep their multiplied values.
    g_scaled.count = g_shadows.count = g_bounded.count = 0;
    g_release = 1;
}
