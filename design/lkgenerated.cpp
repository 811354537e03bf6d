// Generated load-collective groups and the group-type lookups (see
// lkgenerated.h).  The two variants of the generated type are copies of it
// with only the flags entry replaced, made once on first use.
#include "design/lkgenerated.h"

#include "base/memhelp.h"
#include "base/streamio.h"
#include "design/lkregel.h"
#include "design/sectionread.h"
#include "platform/zudizarada.h"

#define GN_UNIT "design/lkgenerated.cpp"

namespace {

const int NAME_SIZE = 100;

// Gives the group's data only if its type id matches that of the type asked for. The variants are
// copies of kGenerated and share its id, so data made by gen_create is accepted through each of
// them. A mismatch makes gen_count answer 0 and gen_item null.
LastkollektivGruppeDaten* data_of(Lastkollektivgruppe* g, const ParameterTyp* t)
{
    auto* d = g ? static_cast<LastkollektivGruppeDaten*>(g->type_data) : nullptr;
    return d && t && d->type_id == t->id ? d : nullptr;
}

void* gen_create(void* owner) { return owner ? New_LastkollektivGruppe_Data(static_cast<Lastkollektivgruppe*>(owner)) : nullptr; }

void gen_free(void* data, const ParameterTyp* t)
{
    auto* d = static_cast<LastkollektivGruppeDaten*>(data);
    if (!d || !t) return;
    if (d->type_id == t->id) Free_LastkollektivGruppe_Data(d);
    else Mem_Free(GN_UNIT, __LINE__, "LastkollektivGruppeDaten", d);
}

void* gen_read(FILE* f, void* owner, Einwirkungsgruppe* actions)
{
    return owner ? Read_LastkollektivGruppe_Data(f, static_cast<Lastkollektivgruppe*>(owner), actions) : nullptr;
}

// Data and type are ignored: the writer asks the group itself for its collectives.
int gen_write(FILE* f, void* owner, void*, const ParameterTyp*)
{
    return Write_LastkollektivGruppe_Data(f, static_cast<Lastkollektivgruppe*>(owner));
}

void gen_remove_ref(Lastkollektivgruppe*, void*, const ParameterTyp*) {}

int32_t gen_count(Lastkollektivgruppe* g, const ParameterTyp* t)
{
    const LastkollektivGruppeDaten* d = data_of(g, t);
    return d ? Get_LastkollektivGruppe_Data_Anzahl(d) : 0;
}

Lastkollektiv* gen_item(Lastkollektivgruppe* g, int32_t i, const ParameterTyp* t)
{
    const LastkollektivGruppeDaten* d = data_of(g, t);
    return d ? Get_LastkollektivGruppe_Data_Lk(d, i) : nullptr;
}

// The three flags functions answer a constant whatever the group, so the choice of type record
// alone fixes the behaviour.
int32_t gen_flags(Lastkollektivgruppe*, const ParameterTyp*) { return 0; }
int32_t flags_einzelwerte(Lastkollektivgruppe*, const ParameterTyp*) { return LKGRUPPE_EINZELWERTE; }
int32_t flags_einzelwerte_hooks(Lastkollektivgruppe*, const ParameterTyp*)
{
    return LKGRUPPE_EINZELWERTE | LKGRUPPE_LK_HOOKS;
}

// Filled by position, so the order must follow the members of ParameterTyp. The leading 0 is the
// id that New_LastkollektivGruppe_Data_Kap stamps on new data and that data_of compares.
const ParameterTyp kGenerated = {0,        gen_create, gen_free, gen_read,  gen_write,
                                 gen_remove_ref, gen_count, gen_item, gen_flags, nullptr};

// A copy of the generated type with another flags entry.
ParameterTyp variant(ParameterTyp_Flags flags)
{
    ParameterTyp t = kGenerated;
    t.flags = flags;
    return t;
}

// The local static gives the same address on every call, and the record lives until the program
// ends. This variant and variant_einzelwerte share id 0, so the id does not tell them apart.
const ParameterTyp* variant_hooks()
{
    static const ParameterTyp t = variant(flags_einzelwerte_hooks);
    return &t;
}

const ParameterTyp* variant_einzelwerte()
{
    static const ParameterTyp t = variant(flags_einzelwerte);
    return &t;
}

// The third entry ignores its number argument, so this table leads to the per-collective variant
// for every number.
const NachweistypTabelle kTableEinzelwerte = {Nachweistyp_Null_1, Nachweistyp_Null_2, Get_Gruppentyp_Einzelwerte};
const NachweistypTabelle kTableLeer = {Nachweistyp_Null_3, Nachweistyp_Null_4, Nachweistyp_Null_5};

// Reads one collective of the text into the data; false after a message.
bool read_collective(FILE* f, Lastkollektivgruppe* g, Einwirkungsgruppe* actions, LastkollektivGruppeDaten* d,
                     int32_t i)
{
    const int32_t G = g->header.id;
    // Used in messages only; 0 stands for a group without a check.
    const int32_t N = g->check ? g->check->header.id : 0;
    int32_t L, w, nz;
    char name[NAME_SIZE];
    // Every number is one field as a whole (sectionread.h); a failure names
    // the line and the text read.
    SectionField field = {};
    if (!Read_Section_Int(f, &L, &field) || !Read_Section_Int(f, &w, &field) || !Read_Section_Int(f, &nz, &field)) {
        Report_Section_Error(f, nullptr, &field, "Lesefehler: Lastkollektivgruppe %d: %d. Lastkollektiv.", G, i + 1);
        return false;
    }
    // Remembers the place before the name, so that a message about a missing name can go back to
    // it.
    const long head = std::ftell(f);
    if (Read_Section_Name(f, name, NAME_SIZE) < 0) {
        // The search for the apostrophe passes over the line end: the
        // message names the collective's own line.
        const long stop = std::ftell(f);
        // A failed ftell gives -1, in which case no seek is tried and the message refers to the
        // current place.
        if (head >= 0) std::fseek(f, head, SEEK_SET);
        Report_Section_Error(f, nullptr, nullptr, "Lesefehler: Lastkollektivgruppe %d: %d. Lastkollektiv: Name in "
                             "Apostrophen fehlt.", G, i + 1);
        // Puts the stream back where the search ended, so that reporting does not change the
        // reading position.
        if (stop >= 0) std::fseek(f, stop, SEEK_SET);
        return false;
    }
    int option = 0;
    // The option field may be absent: a line that ends here is accepted and option keeps its 0.
    // Any other failure, such as text that is no number, is an error.
    if (!Read_Section_Int_Line(f, &option, 1, &field) && field.result != SECTION_FIELD_END) {
        Report_Section_Error(f, nullptr, &field, "Lesefehler: Lastkollektivgruppe %d: %d. Lastkollektiv.", G, i + 1);
        return false;
    }
    int32_t type = 0;
    if (w & 0x100) type |= NW_TYP_AUSSERGEWOEHNLICH;
    if (w & 0x200) type |= NW_TYP_ERDBEBEN;
    // A situation without its action in the job is the persistent one (the
    // validating read of the check section has said so).
    type &= ~Situation_Ohne_Einwirkung(type, actions);
    // With the situation bits gone, what remains tells what the lines name. For example 0x201 sets
    // NW_TYP_ERDBEBEN and leaves 1, so the lines name actions; 0x100 sets NW_TYP_AUSSERGEWOEHNLICH
    // and leaves 0, so they name load cases.
    w &= ~0x300;
    type += w == 0 ? ZEILE_LASTFALL : ZEILE_EINWIRKUNG;
    // The running index continues from the group's own: with key 20 the third collective, i = 2,
    // gets 22. The number L comes from the text and is independent of it.
    Lastkollektiv* lk = New_Lastkollektiv(type, L, g->header.key + i, name);
    // From a successful append on, d owns the collective. The later error returns therefore do not
    // free it; the caller frees d with everything in it. Only here, where the append may have
    // failed, is it freed directly.
    if (!lk || !Append_Liste(d->lks, lk)) {
        Free_Lastkollektiv(lk);
        Report_Design_Read_Error("Interner Fehler: Lastkollektivgruppe %d: Lastkollektiv %d.", G, L);
        return false;
    }
    // The options are read into a scratch set and then copied, and the scratch set is released
    // whether or not this worked.
    if (option & 1) {
        ParamSet scratch;
        const bool ok = ParamSet_Read(f, 10, 10, 0, &scratch, 0) && ParamSet_Copy(&lk->options, &scratch);
        ParamSet_Free(&scratch);
        if (!ok) return false;
    }
    if (option != 0) File_Skip_Line(f);
    lk->check = g->check;
    lk->group = g;
    // The low 16 bits hold the kind of line and the situation bits lie above them. The writer
    // separates the two with the same mask.
    const int32_t kind = type & 0xFFFF;
    // Counts from 1 because z appears in the messages. A count of 0 or less reads no lines.
    for (int32_t z = 1; z <= nz; ++z) {
        int32_t R;
        double r1, r2;
        if (!Read_Section_Int(f, &R, &field) || !Read_Section_Real(f, &r1, &field) ||
            !Read_Section_Real(f, &r2, &field)) {
            Report_Section_Error(f, nullptr, &field, "Lesefehler: Lastkollektivgruppe %d: Lastkollektiv %d.", G, L);
            return false;
        }
        void* object = nullptr;
        if (kind == ZEILE_EINWIRKUNG) {
            if (!(object = Find_Einwirkung_Nummer(actions, R))) {
                Report_Design_Read_Error("Fehler: Lastkollektivgruppe %d: Lastkollektiv %d: Einwirkung %d existiert nicht.", G, L, R);
                return false;
            }
        } else if (R < 0) {
            // Maps -n to the load case IMPERFECTION_OFFSET + n. The sum is formed in 64 bits
            // because negating the smallest int32_t would overflow; a result above INT32_MAX is
            // reported as not existing before it is narrowed.
            const int64_t id = int64_t(IMPERFECTION_OFFSET) - int64_t(R);
            // Named with the group and the line: the check before the
            // analysis does not look the imperfection up.
            if (id > INT32_MAX || !(object = Find_Lastfall_Nummer(actions, static_cast<int32_t>(id)))) {
                Report_Section_Error(f, nullptr, nullptr,
                                     "Fehler: Nachweis %d: Lastkollektivgruppe %d, Lastkollektiv %d, %d. Zeile: "
                                     "Imperfektion %d existiert nicht.",
                                     N, G, L, z, R);
                return false;
            }
        } else if (!(object = Find_Lastfall_Nummer(actions, R))) {
            Report_Design_Read_Error("Fehler: Nachweis %d: Lastkollektiv %d: Lastfall %d existiert nicht.", N, L, R);
            return false;
        }
        // The text gives factor 2 before factor 1, hence r2, r1. Write_LastkollektivGruppe_Data
        // uses the same order, and the two must change together.
        if (!Add_Lastkollektiv_Zeile(lk, kind, object, r2, r1)) {
            Report_Design_Read_Error("Interner Fehler: Nachweis %d: Lastkollektiv %d: %d. Zeile", N, L, z);
            return false;
        }
        if (!Check_Section_Line_End(f, &field)) {
            Report_Section_Error(f, nullptr, &field, "Lesefehler: Lastkollektivgruppe %d: Lastkollektiv %d, %d. Zeile.",
                                 G, L, z);
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- Lookups -----------------------------------------------------------------

const ParameterTyp* Get_LastkollektivGruppe_Generiert_Typ() { return &kGenerated; }

// Number 0 yields the variant with the hooks flag, not the plain record that
// Get_LastkollektivGruppe_Generiert_Typ returns. Numbers other than 0 and 100 have no type and
// give null.
const ParameterTyp* Get_LastkollektivGruppe_Typ(int32_t n)
{
    if (n == 0) return variant_hooks();
    if (n == 100) return Get_LastkollektivGruppe_Regel_Typ();
    return nullptr;
}

const ParameterTyp* Get_Gruppentyp_Einzelwerte(int32_t) { return variant_einzelwerte(); }
const ParameterTyp* Get_Gruppentyp_Einzelwerte_2(int32_t) { return variant_einzelwerte(); }

const NachweistypTabelle* Get_Nachweistyp_Tabelle_Einzelwerte() { return &kTableEinzelwerte; }
const NachweistypTabelle* Get_Nachweistyp_Tabelle_Leer() { return &kTableLeer; }

// ---- Data --------------------------------------------------------------------

LastkollektivGruppeDaten* New_LastkollektivGruppe_Data(Lastkollektivgruppe* g)
{
    return g ? New_LastkollektivGruppe_Data_Kap(0) : nullptr;
}

// A negative capacity counts as 0. It is only a starting size for the list, which begins empty in
// every case.
LastkollektivGruppeDaten* New_LastkollektivGruppe_Data_Kap(int32_t capacity)
{
    auto* d = static_cast<LastkollektivGruppeDaten*>(
        Mem_Calloc(GN_UNIT, __LINE__, "LastkollektivGruppeDaten", 1, sizeof(LastkollektivGruppeDaten)));
    if (!d) return nullptr;
    d->type_id = kGenerated.id;
    d->lks = PtrArr_New(capacity > 0 ? capacity : 0);
    if (!d->lks) {
        Mem_Free(GN_UNIT, __LINE__, "LastkollektivGruppeDaten", d);
        return nullptr;
    }
    return d;
}

void Free_LastkollektivGruppe_Data(LastkollektivGruppeDaten* d)
{
    if (!d) return;
    if (d->lks) {
        for (int i = d->lks->count - 1; i >= 0; --i) Free_Lastkollektiv(static_cast<Lastkollektiv*>(d->lks->items[i]));
        PtrArr_Delete(d->lks);
    }
    Mem_Free(GN_UNIT, __LINE__, "LastkollektivGruppeDaten", d);
}

int32_t Get_LastkollektivGruppe_Data_Anzahl(const LastkollektivGruppeDaten* d) { return d ? Get_Liste_Anzahl(d->lks) : 0; }

Lastkollektiv* Get_LastkollektivGruppe_Data_Lk(const LastkollektivGruppeDaten* d, int32_t i)
{
    return d ? static_cast<Lastkollektiv*>(Get_Liste_Element(d->lks, i)) : nullptr;
}

// Takes ownership of lk only when it returns 1; after 0 the caller still has to free it.
int Add_LastkollektivGruppe_Lk(Lastkollektivgruppe* g, Lastkollektiv* lk)
{
    // The number kept in the group and the id of its type record must both be that of the
    // generated type, since type_data is used as LastkollektivGruppeDaten right below.
    if (!g || !lk || !g->type || g->type_number != kGenerated.id || g->type->id != kGenerated.id) return 0;
    auto* d = static_cast<LastkollektivGruppeDaten*>(g->type_data);
    if (!d || !Append_Liste(d->lks, lk)) return 0;
    // Set after the append, so a refused collective keeps its former check and group.
    lk->check = g->check;
    lk->group = g;
    return 1;
}

// Reads the count line and then the collectives one after another. Each error return first frees
// d, which also releases the collectives already read and the one being read.
LastkollektivGruppeDaten* Read_LastkollektivGruppe_Data(FILE* f, Lastkollektivgruppe* g, Einwirkungsgruppe* actions)
{
    if (!f || !g || !actions) return nullptr;
    LastkollektivGruppeDaten* d = New_LastkollektivGruppe_Data(g);
    if (!d) return nullptr;
    int32_t n;
    SectionField field = {};
    if (!Read_Section_Int(f, &n, &field)) {
        Report_Section_Error(f, nullptr, &field, "Lesefehler: Lastkollektivgruppe %d: Anzahl Lastkollektive.",
                             g->header.id);
        Free_LastkollektivGruppe_Data(d);
        return nullptr;
    }
    if (!Check_Section_Line_End(f, &field)) {
        Report_Section_Error(f, nullptr, &field, "Lesefehler: Lastkollektivgruppe %d: Anzahl Lastkollektive.",
                             g->header.id);
        Free_LastkollektivGruppe_Data(d);
        return nullptr;
    }
    // A count of 0 or less gives valid, empty data.
    for (int32_t i = 0; i < n; ++i) {
        if (!read_collective(f, g, actions, d, i)) {
            Free_LastkollektivGruppe_Data(d);
            return nullptr;
        }
    }
    return d;
}

int Write_LastkollektivGruppe_Data(FILE* f, Lastkollektivgruppe* g)
{
    if (!f || !g) return 0;
    // Count and items come through the group's type and not from type_data, so a group of another
    // type can be written in this form too.
    const int32_t n = Get_LastkollektivGruppe_Lk_Anzahl(g);
    std::fprintf(f, "%d /\n", n);
    for (int32_t i = 0; i < n; ++i) {
        const Lastkollektiv* lk = Get_LastkollektivGruppe_Lk(g, i);
        // A missing collective or line ends the writing with 0, and the text written up to then
        // remains in the stream.
        if (!lk) return 0;
        int32_t w = 0;
        if (lk->header.type & NW_TYP_AUSSERGEWOEHNLICH) w |= 0x100;
        if (lk->header.type & NW_TYP_ERDBEBEN) w |= 0x200;
        // Builds the flag word that read_collective takes apart: a seismic collective of actions
        // gives 0x200 + 1, printed in decimal as 513.
        if ((lk->header.type & 0xFFFF) == ZEILE_EINWIRKUNG) w += 1;
        const int nz = Get_Lastkollektiv_Zeilen_Anzahl(lk);
        std::fprintf(f, "%d %d %d ", lk->header.id, w, nz);
        File_Write_Delimited(f, lk->header.name ? lk->header.name : "", '\'', '\'');
        std::fprintf(f, " /\n");
        for (int z = 0; z < nz; ++z) {
            const LastkollektivZeile* line = Get_Lastkollektiv_Zeile(lk, z);
            if (!line) return 0;
            // The object is read through its ObjectHeader, so actions and load cases must both
            // begin with one. An imperfection is written with its load case number, which the
            // reader finds directly, without the negative form.
            const int32_t number = line->object ? static_cast<const ObjectHeader*>(line->object)->id : 0;
            std::fprintf(f, "%d %.6f %.6f /\n", number, line->factor2, line->factor1);
        }
    }
    // The error mark of a stream stays set, so a failure from before this call also gives 0.
    // Output still in the buffer has not been tested yet.
    return std::ferror(f) ? 0 : 1;
}
