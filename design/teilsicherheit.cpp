// Partial-factor check type (see teilsicherheit.h).
#include "design/teilsicherheit.h"

#include "base/memhelp.h"

// Keeps one constant default record and gives check type 100 its create, free, read and write
// functions, thin adapters over the public ones. Creating copies the defaults into a fresh block;
// reading starts from such a copy and overwrites what the text supplies. Reader and writer share
// one fixed field order, which differs from the order in memory, so a change to one needs the same
// change in the other.
#define TS_UNIT "design/teilsicherheit.cpp"

namespace {

const Teilsicherheitsparameter kDefaults = {
    0, 4, 1, 0,
    {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15},
    {0, 1, 1, 1},
    {1.3, 1.3, 1.0, 0.6},
    {0.6, 0.7, 0.8, 0.9, 1.1},
    1, 0,
    {300, 150, 200, 100, 200, 100}};

// The targets come as pointers so that the caller sets the order of the fields. The first field
// that is no number ends the reading, with the earlier targets already overwritten.
bool read_ints(FILE* f, int32_t* const* v, int n)
{
    for (int k = 0; k < n; ++k)
        if (std::fscanf(f, " %d", v[k]) != 1) return false;
    return true;
}

bool read_reals(FILE* f, double* const* v, int n)
{
    for (int k = 0; k < n; ++k)
        if (std::fscanf(f, " %lf", v[k]) != 1) return false;
    return true;
}

// The adapters fit the typed functions to the untyped signatures of the descriptor; the context
// arguments they leave unnamed have no effect.
void* ts_create(void*) { return New_Teilsicherheitsparameter(nullptr); }
void ts_free(void* data, const ParameterTyp*) { Free_Teilsicherheitsparameter(static_cast<Teilsicherheitsparameter*>(data)); }
void* ts_read(FILE* f, void*, Einwirkungsgruppe*) { return Read_Teilsicherheitsparameter(f); }
int ts_write(FILE* f, void*, void* data, const ParameterTyp*)
{
    return Write_Teilsicherheitsparameter(f, static_cast<const Teilsicherheitsparameter*>(data));
}

const ParameterTyp kTyp = {100, ts_create, ts_free, ts_read, ts_write, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

Teilsicherheitsparameter* New_Teilsicherheitsparameter(void*)
{
    auto* p = static_cast<Teilsicherheitsparameter*>(
        Mem_Malloc(TS_UNIT, __LINE__, "Teilsicherheitsparameter", sizeof(Teilsicherheitsparameter)));
    if (p) *p = kDefaults;
    return p;
}

void Free_Teilsicherheitsparameter(Teilsicherheitsparameter* p) { Mem_Free(TS_UNIT, __LINE__, "Teilsicherheitsparameter", p); }

Teilsicherheitsparameter* Read_Teilsicherheitsparameter(FILE* f)
{
    if (!f) return nullptr;
    Teilsicherheitsparameter* p = New_Teilsicherheitsparameter(nullptr);
    if (!p) return nullptr;
    int32_t version = 0;
    // Any other version number, such as 3, fails before a field of the record is read.
    bool ok = std::fscanf(f, " %d", &version) == 1 && (version == 1 || version == 2);
    if (ok) {
        int32_t* const ints[3] = {&p->k1, &p->k2, &p->k3};
        // The text holds r[6] and r[7] before r[4] and r[5]: the fifth real read lands in r[6],
        // the seventh in r[4].
        double* const reals[8] = {&p->r[0], &p->r[1], &p->r[2], &p->r[3], &p->r[6], &p->r[7], &p->r[4], &p->r[5]};
        ok = read_ints(f, ints, 3) && read_reals(f, reals, 8);
    }
    // A version 1 text ends here, so i, s, t, j and u keep the defaults from the new record.
    if (ok && version == 2) {
        int32_t* const is[4] = {&p->i[0], &p->i[1], &p->i[2], &p->i[3]};
        double* const ss[4] = {&p->s[0], &p->s[1], &p->s[2], &p->s[3]};
        double* const ts[5] = {&p->t[0], &p->t[1], &p->t[2], &p->t[3], &p->t[4]};
        int32_t* const js[1] = {&p->j};
        double* const us[6] = {&p->u[0], &p->u[1], &p->u[2], &p->u[3], &p->u[4], &p->u[5]};
        // The && chain reads the groups in the order of the text and stops at the first that
        // fails.
        ok = read_ints(f, is, 4) && read_reals(f, ss, 4) && read_reals(f, ts, 5) && read_ints(f, js, 1) &&
             read_reals(f, us, 6);
    }
    if (!ok) {
        Free_Teilsicherheitsparameter(p);
        return nullptr;
    }
    return p;
}

int Write_Teilsicherheitsparameter(FILE* f, const Teilsicherheitsparameter* p)
{
    if (!f) return 0;
    if (!p) p = &kDefaults;
    // Always version 2: a record read from version 1 is written back with its defaults spelled
    // out. The spare fields are not written.
    std::fprintf(f, " %d\n", 2);
    std::fprintf(f, " %d\n", p->k1);
    std::fprintf(f, " %d %d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.2f\n", p->k2, p->k3, p->r[0], p->r[1], p->r[2],
                 p->r[3], p->r[6], p->r[7], p->r[4], p->r[5]);
    std::fprintf(f, " %d %d %d %d %.3f %.3f %.3f %.3f", p->i[0], p->i[1], p->i[2], p->i[3], p->s[0], p->s[1], p->s[2],
                 p->s[3]);
    for (int k = 0; k < 5; ++k) std::fprintf(f, " %.3f", p->t[k]);
    std::fprintf(f, "\n");
    std::fprintf(f, " %d %.3f %.3f %.3f %.3f %.3f %.3f\n", p->j, p->u[0], p->u[1], p->u[2], p->u[3], p->u[4], p->u[5]);
    // The error mark of a stream stays set, so a failure before this call also gives 0.
    return std::ferror(f) ? 0 : 1;
}

const ParameterTyp* Get_Teilsicherheitsparameter_Typ() { return &kTyp; }
