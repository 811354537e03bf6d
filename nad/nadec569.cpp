// EC5, EC6 and EC9 blocks: defaults, German annex values, section rows,
// versioned readers, comparison and copy.
#include "nad/nadec569.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "nad/nadfile.h"
#include "nad/nadio.h"

namespace {

// Three independent parameter blocks share one pattern. A reader fills the block with defaults,
// takes the version and the mode flag, and reads on as far as that version reaches, so that older
// sections still give a full block. Its return value tells of a null argument or an absent key,
// not of missing values. The writers put out the newest row form whatever version the block
// carries. The comparisons differ in sense: EC5 answers 1 for a difference, EC6 and EC9 answer 1
// for equality.
const char kKeyEC5Old[] = " EC5 Parameter";
const char kStop[] = "#NAD";

// Raising one of these numbers takes a new value at the end of the writer's rows and a matching
// step in the reader, since the writers put out the constants themselves.
const int kEC5Version = 17;
const int kEC9Version = 5;

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-4;
}

// The EC5 rows behind the version and the mode flag, as far as version v
// carries them; false when a value could not be read.
bool read_ec5_rows(NadValueReader& r, NAD_EC5* b, int v)
{
    if (v < 0) return true;
    // Version 0 has a single real at this place, which is passed over; a negative version has
    // nothing to read.
    if (v == 0) return r.skip_real();
    int32_t legacy = 0;
    // The legacy integer and the three reals are read only to move past them. Write_NAD_EC5 fills
    // these places with 0, kcr_solid twice and kcr_other; the kcr values that count come with
    // version 8.
    if (!(r.integer(b->na1) && r.integer(legacy) && r.skip_real() && r.skip_real() &&
          r.skip_real()))
        return false;
    if (v < 2) return true;
    if (!r.integer(b->na11)) return false;
    if (v < 3) return true;
    // The ten material factors come in groups of four, four and two, with the accidental factor
    // between m[7] and m[8]. Leaving out one skip would shift every value behind it.
    double* m = b->gamma_m_material;
    // The leading factors of the first line and the accidental factor come
    // again in the later line that the version 7 adds.
    if (!(r.skip_real() && r.skip_real() && r.reals(m, 4) && r.reals(m + 4, 4) && r.skip_real() &&
          r.reals(m + 8, 2) && r.integer(b->na4)))
        return false;
    // From here on the versions form a ladder: each return leaves the fields of later versions as
    // Init_NAD_EC5 set them. A new step belongs at the end.
    if (v < 4) return true;
    if (!r.integer(b->na15)) return false;
    if (v < 5) return true;
    if (!r.integer(b->threaded_rods)) return false;
    if (v < 6) return true;
    if (!(r.integer(b->ltb) && r.integer(b->simplified))) return false;
    if (v < 7) return true;
    if (!(r.integer(b->na1_index_b) && r.real(b->gamma_m_solid) && r.real(b->gamma_m_glulam) &&
          r.real(b->gamma_m_accidental)))
        return false;
    // The file runs through d within each sc, while the array is indexed the other way round. The
    // sixth value therefore goes to kmod[0][1], not to kmod[1][0].
    for (int sc = 0; sc < 3; ++sc)
        for (int d = 0; d < 5; ++d)
            if (!r.real(b->kmod[d][sc])) return false;
    if (!r.reals(b->kdef, 3)) return false;
    // Here too the second index is the outer loop. The defaults stand in the file as 300 200 300
    // 150 100 150, and the fourth value goes to deflection[0][1].
    for (int side = 0; side < 2; ++side)
        for (int l = 0; l < 3; ++l)
            if (!r.real(b->deflection[l][side])) return false;
    if (v < 8) return true;
    if (!(r.integer(b->kcr_choice) && r.real(b->kcr_solid) && r.real(b->kcr_other))) return false;
    if (v < 9) return true;
    if (!r.integer(b->sls_check3)) return false;
    if (v < 10) return true;
    if (!(r.integer(b->further_int) && r.real(b->further_factor))) return false;
    if (v < 11) return true;
    // na21 comes before na20 because it belongs to the earlier version; the flag list in
    // Write_NAD_EC5 keeps the same order.
    if (!r.integer(b->na21)) return false;
    if (v < 12) return true;
    if (!r.integer(b->na20)) return false;
    if (v < 13) return true;
    if (!r.integer(b->na816)) return false;
    if (v < 14) return true;
    if (!r.integer(b->na86)) return false;
    if (v < 15) return true;
    if (!(r.real(b->kshape_coefficient) && r.real(b->kshape_bound))) return false;
    if (v < 16) return true;
    if (!r.real(b->ltb_factor_glulam)) return false;
    if (v < 17) return true;
    return r.real(b->gamma_m_clt);
}

}  // namespace

// ---- Defaults --------------------------------------------------------------------

void Init_NAD_EC5(NAD_EC5* b)
{
    if (!b) return;
    // The flags without an assignment below, such as na1, na4, ltb and na20, get their default 0
    // from this line.
    std::memset(b, 0, sizeof *b);
    b->version = kEC5Version;
    const double material[10] = {1.2, 1.3, 1.3, 1.3, 1.3, 1.3, 1.3, 1.25, 1.3, 1.3};
    std::memcpy(b->gamma_m_material, material, sizeof material);
    b->further_int = 1;
    b->gamma_m_solid = 1.3;
    b->gamma_m_glulam = 1.3;
    b->gamma_m_accidental = 1.0;
    b->further_factor = 1.0;
    const double kmod[5][3] = {
        {0.6, 0.6, 0.5}, {0.7, 0.7, 0.55}, {0.8, 0.8, 0.65}, {0.9, 0.9, 0.7}, {1.1, 1.1, 0.9}};
    // Copies the table as raw memory, so its shape must match the field: five rows by the first
    // index, three values each. kmod[1][2] becomes 0.55.
    std::memcpy(b->kmod, kmod, sizeof kmod);
    b->kdef[0] = 0.6;
    b->kdef[1] = 0.8;
    b->kdef[2] = 2.0;
    const double deflection[3][2] = {{300, 150}, {200, 100}, {300, 150}};
    std::memcpy(b->deflection, deflection, sizeof deflection);
    b->kcr_choice = 1;
    b->sls_check3 = 1;
    b->kcr_solid = 0.67;
    b->kcr_other = 1.0;
    b->kshape_coefficient = 0.15;
    b->kshape_bound = 2.0;
    b->ltb_factor_glulam = 1.0;
    b->gamma_m_clt = 1.3;
}

void Init_NAD_EC6(NAD_EC6* b)
{
    if (!b) return;
    b->mode_flag = 0;
    b->gamma_m[0] = 1.5;
    b->gamma_m[1] = 1.5;
    b->gamma_m[2] = 1.5;
    b->gamma_m[3] = 1.0;
}

void Init_NAD_EC6_NA_DE(NAD_EC6* b)
{
    // Sets the flag and all four factors itself, so Init_NAD_EC6 need not run first. Only
    // gamma_m[1] and gamma_m[2] differ from the defaults, 1.3 and 1.2 instead of 1.5.
    if (!b) return;
    b->mode_flag = 1;
    b->gamma_m[0] = 1.5;
    b->gamma_m[1] = 1.3;
    b->gamma_m[2] = 1.2;
    b->gamma_m[3] = 1.0;
}

void Init_NAD_EC9(NAD_EC9* b)
{
    if (!b) return;
    b->mode_flag = 0;
    b->version = kEC9Version;
    b->gamma_m0 = 1.1;
    b->gamma_m1 = 1.1;
    b->gamma_m2 = 1.25;
    b->gamma_mp = 1.25;
    b->gamma_mw = 1.25;
    b->gamma_ms_ser = 1.1;
    b->gamma_ms_ult = 1.25;
    b->gamma_ma = 3.0;
    b->gamma_mp_ser = 1.0;
    b->c = 1.2;
}

void Init_NAD_EC9_NA_DE(NAD_EC9* b)
{
    if (!b) return;
    // The German block uses the same numbers as the defaults; only the mode flag tells the two
    // apart.
    Init_NAD_EC9(b);
    b->mode_flag = 1;
}

// ---- Section rows ----------------------------------------------------------------

int Write_NAD_EC5(FILE* f, const NAD_EC5* b)
{
    if (!f || !b) return 0;
    const double* m = b->gamma_m_material;
    std::fprintf(f, " %d\n", kEC5Version);
    std::fprintf(f, " %d\n", b->mode_flag);
    std::fprintf(f, " %d\n", b->na1);
    // Keeps the places of the version 1 row filled, so that the values behind them stay where
    // read_ec5_rows looks for them.
    std::fprintf(f, " %d %lf %lf %lf\n", 0, b->kcr_solid, b->kcr_solid, b->kcr_other);
    std::fprintf(f, " %d\n", b->na11);
    // The solid, glulam and accidental factors are written here and in the next row, then once
    // more in the version 7 row. The reader skips the first set and takes the second.
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf\n", b->gamma_m_solid, b->gamma_m_glulam, m[0], m[1],
                 m[2], m[3]);
    std::fprintf(f, " %lf %lf %lf %lf %lf\n", m[4], m[5], m[6], m[7], b->gamma_m_accidental);
    std::fprintf(f, " %lf %lf\n", m[8], m[9]);
    std::fprintf(f, " %d\n", b->na4);
    std::fprintf(f, " %d\n", b->na15);
    std::fprintf(f, " %d\n", b->threaded_rods);
    std::fprintf(f, " %d %d\n", b->ltb, b->simplified);
    // From here to the further factor the reals have two decimals or none. Since Compare_NAD_EC5
    // is exact, a factor with more decimals, say 1.125, would differ after writing and reading
    // back.
    std::fprintf(f, " %d %.2f %.2f %.2f\n", b->na1_index_b, b->gamma_m_solid, b->gamma_m_glulam,
                 b->gamma_m_accidental);
    for (int sc = 0; sc < 3; ++sc) {
        for (int d = 0; d < 5; ++d) std::fprintf(f, " %.2f", b->kmod[d][sc]);
        std::fputc('\n', f);
    }
    std::fprintf(f, " %.2f %.2f %.2f\n", b->kdef[0], b->kdef[1], b->kdef[2]);
    // Written without decimals: 300 comes back unchanged, while 166.67 would come back as 167.
    for (int side = 0; side < 2; ++side)
        for (int l = 0; l < 3; ++l) std::fprintf(f, " %.0f", b->deflection[l][side]);
    std::fprintf(f, " %d %.2f %.2f", b->kcr_choice, b->kcr_solid, b->kcr_other);
    std::fprintf(f, " %d", b->sls_check3);
    std::fprintf(f, " %d %.2f\n", b->further_int, b->further_factor);
    for (int flag : {b->na21, b->na20, b->na816, b->na86}) std::fprintf(f, " %d  \n", flag);
    std::fprintf(f, " %f %f %f\n", b->kshape_coefficient, b->kshape_bound, b->ltb_factor_glulam);
    std::fprintf(f, " %lf \n", b->gamma_m_clt);
    return std::ferror(f) ? 0 : 1;
}

int Write_NAD_EC6(FILE* f, const NAD_EC6* b)
{
    if (!f || !b) return 0;
    // The leading 1 is the section version; Read_NAD_EC6 takes the four factors only when it is
    // above 0.
    std::fprintf(f, " 1\n %d\n", b->mode_flag);
    std::fprintf(f, " %lf %lf %lf %lf\n", b->gamma_m[0], b->gamma_m[1], b->gamma_m[2], b->gamma_m[3]);
    return std::ferror(f) ? 0 : 1;
}

int Write_NAD_EC9(FILE* f, const NAD_EC9* b)
{
    if (!f || !b) return 0;
    std::fprintf(f, " %d\n %d\n", kEC9Version, b->mode_flag);
    // gamma_m1 stands last, behind c, because version 5 appended it there. Read_NAD_EC9 depends on
    // this order.
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", b->gamma_m0, b->gamma_m2,
                 b->gamma_mp, b->gamma_mw, b->gamma_ms_ser, b->gamma_ms_ult, b->gamma_ma,
                 b->gamma_mp_ser, b->c, b->gamma_m1);
    return std::ferror(f) ? 0 : 1;
}

// ---- Readers ---------------------------------------------------------------------

int Read_NAD_EC5(FILE* f, NAD_EC5* b, int layout)
{
    if (!f || !b) return 0;
    // The search comes before the defaults are set, so a missing key returns 0 with the block
    // untouched. Any layout other than 0 reads from the present position of the stream.
    if (layout == 0 && Find_Key_Spooling(f, kKeyEC5Old, kStop, nullptr) != 1) return 0;
    Init_NAD_EC5(b);
    NadValueReader r(f);
    int32_t v = 0;
    // Without a readable version the block stays at the defaults, with version 17, and the result
    // is still 1.
    if (!r.integer(v)) return 1;
    b->version = v;
    if (!r.integer(b->mode_flag)) return 1;
    // The result is not used: rows that break off leave the fields behind the break at their
    // defaults.
    read_ec5_rows(r, b, v);
    // The version decides here, not the rows actually read. With the flag set, version 13 gets
    // na86 = 1 and the kshape pair 0.05 and 1.3 instead of 0.15 and 2.0, but keeps its own na21,
    // na20 and na816.
    if (b->mode_flag) {
        // What the version does not carry takes the German annex's values.
        if (v < 15) {
            b->kshape_coefficient = 0.05;
            b->kshape_bound = 1.3;
        }
        if (v < 11) b->na21 = 1;
        if (v < 12) b->na20 = 1;
        if (v < 13) b->na816 = 1;
        if (v < 14) b->na86 = 1;
    }
    return 1;
}

int Read_NAD_EC6(FILE* f, NAD_EC6* b)
{
    if (!f || !b) return 0;
    // A section without values (version 0 or less) leaves the defaults, so
    // that no masonry factor is ever 0.
    Init_NAD_EC6(b);
    NadValueReader r(f);
    int32_t v = 0;
    if (!(r.integer(v) && r.integer(b->mode_flag))) return 1;
    if (v > 0) r.reals(b->gamma_m, 4);
    return 1;
}

int Read_NAD_EC9(FILE* f, NAD_EC9* b)
{
    if (!f || !b) return 0;
    Init_NAD_EC9(b);
    NadValueReader r(f);
    int32_t v = 0;
    if (!r.integer(v)) return 1;
    b->version = v;
    // The mode flag is read even for version 0 or less; the factors then stay at their defaults.
    if (!r.integer(b->mode_flag) || v <= 0) return 1;
    if (!r.real(b->gamma_m0)) return 1;
    // Only version 4 has gamma_m1 in second place. The others start with gamma_m0 as its value:
    // versions 1 to 3 keep that, so 1.1 serves for both, and version 5 and later read gamma_m1 at
    // the end.
    if (v == 4) {
        if (!r.real(b->gamma_m1)) return 1;
    } else {
        b->gamma_m1 = b->gamma_m0;
    }
    if (!(r.real(b->gamma_m2) && r.real(b->gamma_mp))) return 1;
    if (v >= 2 && !(r.real(b->gamma_mw) && r.real(b->gamma_ms_ser) && r.real(b->gamma_ms_ult) &&
                    r.real(b->gamma_ma) && r.real(b->gamma_mp_ser)))
        return 1;
    if (v >= 3 && !r.real(b->c)) return 1;
    if (v >= 5) r.real(b->gamma_m1);
    return 1;
}

// ---- Comparison and copy ---------------------------------------------------------

int Compare_NAD_EC5(const NAD_EC5* a, const NAD_EC5* b)
{
    // Two null blocks count as equal, one null block as different.
    if (!a || !b) return a != b ? 1 : 0;
    // A version of 9 or less on either side ends the comparison as equal, whatever the fields
    // hold.
    if (a->version <= 9 || b->version <= 9) return 0;
    // Exact comparison of every field but the version, the further integer
    // and the further factor.
    static const int32_t NAD_EC5::*const ints[] = {
        &NAD_EC5::mode_flag, &NAD_EC5::na1,        &NAD_EC5::na11,          &NAD_EC5::na4,
        &NAD_EC5::na15,      &NAD_EC5::threaded_rods, &NAD_EC5::ltb,        &NAD_EC5::simplified,
        &NAD_EC5::na1_index_b, &NAD_EC5::kcr_choice, &NAD_EC5::sls_check3,  &NAD_EC5::na20,
        &NAD_EC5::na21,      &NAD_EC5::na816,      &NAD_EC5::na86};
    static const double NAD_EC5::*const reals[] = {
        &NAD_EC5::gamma_m_solid,      &NAD_EC5::gamma_m_glulam, &NAD_EC5::gamma_m_accidental,
        &NAD_EC5::kcr_solid,          &NAD_EC5::kcr_other,      &NAD_EC5::kshape_coefficient,
        &NAD_EC5::kshape_bound,       &NAD_EC5::ltb_factor_glulam, &NAD_EC5::gamma_m_clt};
    for (auto m : ints)
        if (a->*m != b->*m) return 1;
    for (auto m : reals)
        if (a->*m != b->*m) return 1;
    for (int i = 0; i < 10; ++i)
        if (a->gamma_m_material[i] != b->gamma_m_material[i]) return 1;
    for (int d = 0; d < 5; ++d)
        for (int sc = 0; sc < 3; ++sc)
            if (a->kmod[d][sc] != b->kmod[d][sc]) return 1;
    for (int i = 0; i < 3; ++i)
        if (a->kdef[i] != b->kdef[i] || a->deflection[i][0] != b->deflection[i][0] ||
            a->deflection[i][1] != b->deflection[i][1])
            return 1;
    return 0;
}

int Equal_NAD_EC6(const NAD_EC6* a, const NAD_EC6* b)
{
    // A null block gives 0, not equal, even when both are null; Compare_NAD_EC5 treats that case
    // the other way.
    if (!a || !b || a->mode_flag != b->mode_flag) return 0;
    for (int i = 0; i < 4; ++i)
        if (!near(a->gamma_m[i], b->gamma_m[i])) return 0;
    return 1;
}

int Equal_NAD_EC9(const NAD_EC9* a, const NAD_EC9* b)
{
    if (!a || !b || a->mode_flag != b->mode_flag) return 0;
    // Both lists must name the fields in the same order, as they are compared by position. The
    // version is not among them, so blocks read from different versions can be equal.
    const double va[] = {a->gamma_m0, a->gamma_m1, a->gamma_m2, a->gamma_mp, a->gamma_mw,
                         a->gamma_ms_ser, a->gamma_ms_ult, a->gamma_ma, a->gamma_mp_ser, a->c};
    const double vb[] = {b->gamma_m0, b->gamma_m1, b->gamma_m2, b->gamma_mp, b->gamma_mw,
                         b->gamma_ms_ser, b->gamma_ms_ult, b->gamma_ma, b->gamma_mp_ser, b->c};
    for (size_t i = 0; i < sizeof va / sizeof va[0]; ++i)
        if (!near(va[i], vb[i])) return 0;
    return 1;
}

void Copy_NAD_EC5(NAD_EC5* dst, const NAD_EC5* src)
{
    if (!dst || !src || dst == src) return;
    // The assignment replaces the whole block, mode flag included, so the target's version is
    // saved before it and restored after it.
    int32_t version = dst->version;
    *dst = *src;
    dst->version = version;
}

void Copy_NAD_EC6(NAD_EC6* dst, const NAD_EC6* src)
{
    if (!dst || !src || dst == src) return;
    *dst = *src;
}

void Copy_NAD_EC9(NAD_EC9* dst, const NAD_EC9* src)
{
    if (!dst || !src || dst == src) return;
    int32_t version = dst->version;
    *dst = *src;
    dst->version = version;
}
