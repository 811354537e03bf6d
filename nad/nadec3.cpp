// EC3 block: defaults, the German annex values, the section rows, the readers
// of the current and the older layouts, comparison and copy.
#include "nad/nadec3.h"

#include <cmath>
#include <cstring>
#include <string>

#include "nad/nadfile.h"
#include "nad/nadio.h"

namespace {

// Reading starts from the defaults and overwrites only the values that a part's version number
// carries, so that older rows still give a complete block. Each of the two parts has its own
// version, and the block adds a mode flag. The versions left by the readers then steer the
// comparison, while a copy leaves those of the target alone. Writing puts out the newest row form,
// in the value order that the part readers expect.
const char kKey1[] = " EC3-1 Parameter";
const char kKey8[] = " EC3-8 Parameter";
const char kKeyOld[] = " EC3 Parameter";
const char kStop[] = "#NAD";

void set5(double* v, double a, double b, double c, double d, double e)
{
    v[0] = a;
    v[1] = b;
    v[2] = c;
    v[3] = d;
    v[4] = e;
}

// The tolerance lies well above the rounding of the section rows: six decimals shift a value by at
// most 0.0000005, so a block written and read back still compares equal. 1.1 against 1.10005 is
// equal, 1.1 against 1.15 differs.
bool differ(double a, double b)
{
    return std::fabs(a - b) > 1e-4;
}

bool differ_n(const double* a, const double* b, int n)
{
    for (int i = 0; i < n; ++i)
        if (differ(a[i], b[i])) return true;
    return false;
}

// Integers are compared exactly, reals within the tolerance. The version stays out because
// Compare_NAD_EC3 decides by it whether the part counts. A new field must be added here, or a
// change in it goes unnoticed.
bool differ_1(const NAD_EC3_1& a, const NAD_EC3_1& b)
{
    return differ(a.gamma_m0, b.gamma_m0) || differ(a.gamma_m1, b.gamma_m1) ||
           differ(a.gamma_m2, b.gamma_m2) || differ(a.gamma_m0_acc, b.gamma_m0_acc) ||
           differ(a.gamma_m1_acc, b.gamma_m1_acc) || differ(a.gamma_m2_acc, b.gamma_m2_acc) ||
           a.f_chi_lt != b.f_chi_lt || differ(a.gamma_m_fi, b.gamma_m_fi) ||
           differ(a.lambda_lt0, b.lambda_lt0) || differ(a.beta, b.beta) ||
           a.f_given != b.f_given || differ(a.f, b.f) || a.kc_source != b.kc_source ||
           differ(a.kc, b.kc) || differ_n(a.e0_elastic, b.e0_elastic, 5) ||
           differ_n(a.e0_plastic, b.e0_plastic, 5);
}

bool differ_8(const NAD_EC3_8& a, const NAD_EC3_8& b)
{
    return differ(a.gamma_m3, b.gamma_m3) || differ(a.gamma_m4, b.gamma_m4) ||
           differ(a.gamma_m5, b.gamma_m5) || differ(a.gamma_m6_ser, b.gamma_m6_ser) ||
           differ(a.gamma_m7, b.gamma_m7) || differ(a.gamma_m3_ser, b.gamma_m3_ser) ||
           a.shear_lag_note != b.shear_lag_note || differ(a.eta, b.eta) ||
           differ_n(a.gamma_mf, b.gamma_mf, 4) || differ(a.gamma_m_ser, b.gamma_m_ser) ||
           differ(a.gamma_mu, b.gamma_mu);
}

// The version and the factors of the EC3-1 part as the part reader reads them.
int read_part1(NadValueReader& r, NAD_EC3_1* p)
{
    // Defaults first, so that fields beyond the version's reach hold usable values. The version
    // drops to 0 until its number has been read, which marks a part that fails at once.
    Init_NAD_EC3_1(p);
    p->version = 0;
    int32_t v = 0;
    if (!r.integer(v)) return 1;
    p->version = v;
    const char* const persistent = " der ständigen und vorübergehenden Bemessungssituation";
    const char* const accidental = " der außergewöhnlichen Bemessungssituation";
    // Joins the factor's name and the situation to the row name handed on with the value. The
    // string lives only until the lambda returns.
    const auto factor = [&r](double& x, const char* name, const char* situation) {
        const std::string row = std::string(name) + situation;
        return r.material_factor(x, row.c_str());
    };
    if (!(factor(p->gamma_m0, "gamma_M0", persistent) && factor(p->gamma_m1, "gamma_M1", persistent) &&
          factor(p->gamma_m2, "gamma_M2", persistent)))
        return 1;
    // Each version appends its values behind those of the one before, so these tests must stay in
    // rising order. Version 3, for example, reads six factors, f_chi_lt and gamma_m_fi, and keeps
    // lambda_lt0 0.4 and beta 0.75.
    if (v >= 1 && !(factor(p->gamma_m0_acc, "gamma_M0", accidental) && factor(p->gamma_m1_acc, "gamma_M1", accidental) &&
                    factor(p->gamma_m2_acc, "gamma_M2", accidental)))
        return 1;
    if (v >= 2 && !r.integer(p->f_chi_lt)) return 1;
    if (v >= 3 && !r.real(p->gamma_m_fi)) return 1;
    if (v >= 4 && !(r.real(p->lambda_lt0) && r.real(p->beta) && r.integer(p->f_given) &&
                    r.real(p->f) && r.integer(p->kc_source) && r.real(p->kc)))
        return 1;
    // From version 5 on the two rows of denominators belong to the part: a
    // row that is missing or damaged fails it like any other value.
    if (v >= 5 && !(r.reals(p->e0_elastic, 5) && r.reals(p->e0_plastic, 5))) return 1;
    return 0;
}

}  // namespace

void Init_NAD_EC3_1(NAD_EC3_1* p)
{
    if (!p) return;
    std::memset(p, 0, sizeof *p);
    p->version = 5;
    p->gamma_m0 = 1.0;
    p->gamma_m1 = 1.0;
    p->gamma_m2 = 1.25;
    p->gamma_m0_acc = 1.0;
    p->gamma_m1_acc = 1.0;
    p->gamma_m2_acc = 1.25;
    p->f_chi_lt = 0;
    p->gamma_m_fi = 1.0;
    p->lambda_lt0 = 0.4;
    p->beta = 0.75;
    p->f_given = 0;
    p->f = 1.0;
    p->kc_source = 1;
    p->kc = 1.0;
    // The denominators fall from curve a0 to d, so the imperfection grows: for L = 7000 mm, 350
    // gives e0 = 20 mm and 150 gives 46.7 mm.
    set5(p->e0_elastic, 350, 300, 250, 200, 150);
    set5(p->e0_plastic, 300, 250, 200, 150, 100);
}

void Init_NAD_EC3_8(NAD_EC3_8* p)
{
    if (!p) return;
    std::memset(p, 0, sizeof *p);
    p->version = 5;
    p->gamma_m3 = 1.25;
    p->gamma_m4 = 1.0;
    p->gamma_m5 = 1.0;
    p->gamma_m6_ser = 1.0;
    p->gamma_m7 = 1.1;
    p->gamma_m3_ser = 1.1;
    p->shear_lag_note = 3;
    p->eta = 1.2;
    p->gamma_mf[0] = 1.0;
    p->gamma_mf[1] = 1.15;
    p->gamma_mf[2] = 1.15;
    p->gamma_mf[3] = 1.35;
    p->gamma_m_ser = 1.0;
    p->gamma_mu = 1.1;
}

void Init_NAD_EC3(NAD_EC3* b)
{
    if (!b) return;
    b->mode_flag = 0;
    Init_NAD_EC3_1(&b->part1);
    Init_NAD_EC3_8(&b->part8);
}

void Init_NAD_EC3_NA_DE(NAD_EC3* b)
{
    if (!b) return;
    // The general defaults are needed underneath, because the whole EC3-8 part, gamma_m_fi,
    // lambda_lt0 and beta are not set below. Apart from the flag, the values that change are
    // gamma_m1, gamma_m2_acc, f_chi_lt and both rows of denominators.
    Init_NAD_EC3(b);
    b->mode_flag = 1;
    NAD_EC3_1& p = b->part1;
    p.gamma_m0 = 1.0;
    p.gamma_m1 = 1.1;
    p.gamma_m2 = 1.25;
    p.gamma_m0_acc = 1.0;
    p.gamma_m1_acc = 1.0;
    p.gamma_m2_acc = 1.15;
    p.f_chi_lt = 1;
    set5(p.e0_elastic, 600, 550, 350, 250, 150);
    set5(p.e0_plastic, 600, 550, 350, 250, 150);
}

int Write_NAD_EC3(FILE* f, const NAD_EC3* b)
{
    if (!f || !b) return 0;
    const NAD_EC3_1& p = b->part1;
    const NAD_EC3_8& q = b->part8;
    std::fprintf(f, "%s\n", kKey1);
    // The version is the fixed 5, not p.version, because the rows that follow have the form of
    // version 5 whatever the block was read from. The number, the rows and read_part1 must change
    // together.
    std::fprintf(f, " %d %lf %lf %lf %lf %lf %lf %d %lf\n", 5, p.gamma_m0, p.gamma_m1, p.gamma_m2,
                 p.gamma_m0_acc, p.gamma_m1_acc, p.gamma_m2_acc, p.f_chi_lt, p.gamma_m_fi);
    std::fprintf(f, " %lf %lf %d %lf %d %lf\n", p.lambda_lt0, p.beta, p.f_given, p.f, p.kc_source,
                 p.kc);
    for (double d : p.e0_elastic) std::fprintf(f, " %lf", d);
    for (double d : p.e0_plastic) std::fprintf(f, " %lf", d);
    // The leading line break closes the row of ten denominators, so that the key stands on a line
    // of its own.
    std::fprintf(f, "\n%s\n", kKey8);
    std::fprintf(f, " %d %lf %lf %lf %lf %lf %lf\n", 5, q.gamma_m3, q.gamma_m4, q.gamma_m5,
                 q.gamma_m6_ser, q.gamma_m7, q.gamma_m3_ser);
    std::fprintf(f, " %d %lf\n", q.shear_lag_note, q.eta);
    std::fprintf(f, " %lf %lf %lf %lf\n", q.gamma_mf[0], q.gamma_mf[1], q.gamma_mf[2], q.gamma_mf[3]);
    std::fprintf(f, " %lf %lf\n", q.gamma_m_ser, q.gamma_mu);
    // The stream's error indicator stays set, so one test covers all the writes above. Data still
    // in the buffer can fail later, on flush or close.
    return std::ferror(f) ? 0 : 1;
}

int Read_NAD_EC3_1(FILE* f, NAD_EC3_1* p)
{
    if (!p) return 1;
    NadValueReader r(f);
    return read_part1(r, p);
}

int Read_NAD_EC3_8(FILE* f, NAD_EC3_8* q)
{
    if (!q) return 1;
    Init_NAD_EC3_8(q);
    q->version = 0;
    NadValueReader r(f);
    int32_t v = 0;
    if (!r.integer(v)) return 1;
    q->version = v;
    if (!(r.real(q->gamma_m3) && r.real(q->gamma_m4) && r.real(q->gamma_m5) &&
          r.real(q->gamma_m6_ser) && r.real(q->gamma_m7) && r.real(q->gamma_m3_ser)))
        return 1;
    // The six factors above belong to any version. Version 4 reaches gamma_m_ser and leaves
    // gamma_mu at 1.1.
    if (v >= 2 && !(r.integer(q->shear_lag_note) && r.real(q->eta))) return 1;
    if (v >= 3 && !r.reals(q->gamma_mf, 4)) return 1;
    if (v >= 4 && !r.real(q->gamma_m_ser)) return 1;
    if (v >= 5 && !r.real(q->gamma_mu)) return 1;
    return 0;
}

int Read_NAD_EC3(FILE* f, NAD_EC3* b, int layout)
{
    if (!f || !b) return 0;
    b->mode_flag = 0;
    Init_NAD_EC3_1(&b->part1);
    Init_NAD_EC3_8(&b->part8);
    // Version 0 marks a part as not read. After a return of 0 the block may hold defaults mixed
    // with values already read.
    b->part1.version = 0;
    b->part8.version = 0;
    if (layout == 0) {
        NadValueReader r(f);
        if (Find_Key_Spooling(f, kKeyOld, kStop, nullptr) == 1) {
            // Under the old key only the mode flag is taken; the parts follow through the key
            // searches below, as with layout 1. That layout reads no mode flag and leaves it 0.
            if (!r.integer(b->mode_flag)) return 0;
        } else {
            // Oldest layout: mode flag, the EC3-1 part and up to six factors
            // of the EC3-8 part behind the EC3-8 key.
            if (Find_Key_Spooling(f, kKey8, kStop, nullptr) != 1) return 0;
            if (!r.integer(b->mode_flag)) return 0;
            // Here the EC3-1 values stand behind the EC3-8 key, so they are read on the spot and
            // the search for the EC3-1 key is not reached.
            int failed = read_part1(r, &b->part1);
            if (failed) return 0;
            NAD_EC3_8& q = b->part8;
            // Reading stops at the first missing factor without failing, and those after it keep
            // their defaults. part8.version stays 0, so Compare_NAD_EC3 passes over these factors.
            double* six[] = {&q.gamma_m3, &q.gamma_m4, &q.gamma_m5,
                             &q.gamma_m6_ser, &q.gamma_m7, &q.gamma_m3_ser};
            for (double* d : six)
                if (!r.real(*d)) break;
            return 1;
        }
    }
    if (Find_Key_Spooling(f, kKey1, kStop, nullptr) != 1) return 0;
    if (Read_NAD_EC3_1(f, &b->part1) != 0) return 0;
    // The EC3-1 values end at the EC3-8 key line (or the section's end):
    // values left over would be passed over by the key search.
    if (!Nad_Section_Ends(f, "EC3-8")) return 0;
    // The EC3-8 part is optional; when it is there, it is read whole.
    if (Find_Key_Spooling(f, kKey8, kStop, nullptr) == 1 && Read_NAD_EC3_8(f, &b->part8) != 0) return 0;
    return 1;
}

int Compare_NAD_EC3(const NAD_EC3* a, const NAD_EC3* b)
{
    if (!a || !b) return 1;
    if (a->mode_flag != b->mode_flag) return 1;
    // Rows below version 2 carry no f_chi_lt, so the EC3-1 part counts only when both sides have
    // reached that version.
    if (a->part1.version >= 2 && b->part1.version >= 2 && differ_1(a->part1, b->part1)) return 1;
    if (a->part8.version <= 0 || b->part8.version <= 0) return 0;
    return differ_8(a->part8, b->part8) ? 1 : 0;
}

void Copy_NAD_EC3(NAD_EC3* dst, const NAD_EC3* src)
{
    if (!dst || !src || dst == src) return;
    // The assignments below take over whole parts with their versions, so the target's own
    // versions are saved first and put back afterwards.
    int32_t v1 = dst->part1.version, v8 = dst->part8.version;
    dst->part1 = src->part1;
    dst->part8 = src->part8;
    dst->part1.version = v1;
    dst->part8.version = v8;
}
