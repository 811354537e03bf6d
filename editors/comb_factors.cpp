// The combination-factor table and its two override sources (see the header).
#include "editors/comb_factors.h"

#include "editors/nchw_settings.h"
#include "nad/nadec0.h"
#include "nad/nadrecord.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The defaults, transcribed once: key (null: none), name, columns, values.
const CombFactorRow kDefaults[COMB_ROWS] = {
    {"gamma_sup_gebrauch_allways:", "gamma_sup_gebrauch_allways", 6, {1, 1, 1, 1, 1, 0}},
    {"gamma_inf_gebrauch_allways:", "gamma_inf_gebrauch_allways", 6, {1, 0, 0, 0, 1, 0}},
    {"gamma_altenorm_allways_inf:", "gamma_altenorm_allways_inf", 6, {1, 0, 0, 0, 0, 0}},
    {"gamma_altenorm_allways_sup:", "gamma_altenorm_allways_sup", 6, {1, 1, 1, 1, 1, 1}},
    {"gamma_altenorm_NCHW001_sup:", "gamma_altenorm_NCHW001_sup", 6, {1, 1, 1, 0.5714, 1, 1}},
    {"gamma_altenorm_NCHW002_sup:", "gamma_altenorm_NCHW002_sup", 6, {1, 0.8, 0.8, 1, 1, 0.8}},
    {"DIN1045_gamma_inf1_linear_norm:", "DIN1045_gamma_inf1_linear_norm", 6, {1, 0, 0, 0, 1, 0}},
    {"DIN1045_gamma_sup1_linear_norm:", "DIN1045_gamma_sup1_linear_norm", 6, {1.35, 1.5, 1.35, 1, 1, 0}},
    {"DIN1045_gamma_sup1_nonlin_norm:", "DIN1045_gamma_sup1_nonlin_norm", 6, {1.35, 1.5, 1.35, 1.5, 1, 0}},
    // Accidental situation: a relieving liquid pressure counts 0, as in the
    // persistent rows and in every national annex of EN 1990.
    {"DIN1045_gamma_inf1_linear_spec:", "DIN1045_gamma_inf1_linear_spec", 6, {1, 0, 0, 0, 1, 1}},
    {"DIN1045_gamma_sup1_linear_spec:", "DIN1045_gamma_sup1_linear_spec", 6, {1, 1, 1, 1, 1, 1}},
    {"DIN1045_gamma_inf1_linear_nor1:", "DIN1045_gamma_inf1_linear_nor1", 6, {0.9, 0, 0, 0, 1, 0}},
    {"DIN1045_gamma_sup1_linear_nor1:", "DIN1045_gamma_sup1_linear_nor1", 6, {1.1, 1.5, 1.35, 1, 1, 0}},
    {"DIN1045_gamma_sup1_nonlin_nor1:", "DIN1045_gamma_sup1_nonlin_nor1", 6, {1.1, 1.5, 1.35, 1.5, 1, 0}},
    {"DIN1045_gamma_inf1_linear_spe1:", "DIN1045_gamma_inf1_linear_spe1", 6, {1, 0, 0, 0, 1, 1}},
    {"DIN1045_gamma_sup1_linear_spe1:", "DIN1045_gamma_sup1_linear_spe1", 6, {1, 1, 1, 1, 1, 1}},
    {"DIN1045_gamma_inf1_linear_nor2:", "DIN1045_gamma_inf1_linear_nor2", 6, {0.95, 0, 0, 0, 1, 0}},
    {"DIN1045_gamma_sup1_linear_nor2:", "DIN1045_gamma_sup1_linear_nor2", 6, {1.05, 1.5, 1.35, 1, 1, 0}},
    {"DIN1045_gamma_sup1_nonlin_nor2:", "DIN1045_gamma_sup1_nonlin_nor2", 6, {1.05, 1.5, 1.35, 1.5, 1, 0}},
    {"DIN1045_gamma_inf1_linear_spe2:", "DIN1045_gamma_inf1_linear_spe2", 6, {1, 0, 0, 0, 1, 1}},
    {"DIN1045_gamma_sup1_linear_spe2:", "DIN1045_gamma_sup1_linear_spe2", 6, {1, 1, 1, 1, 1, 1}},
    {"DIN1045_gamma_sup1_linear_mued:", "DIN1045_gamma_sup1_linear_mued", 6, {1, 1, 0, 1, 1, 0}},
    {"DIN1045_gamma_inf1_linear_mued:", "DIN1045_gamma_inf1_linear_mued", 6, {1, 0, 0, 1, 1, 0}},
    {"Eurocode_gamma_inf1_norm:", "Eurocode_gamma_inf1_norm", 6, {1, 0, 0, 0, 1, 0}},
    {"Eurocode_gamma_sup1_norm:", "Eurocode_gamma_sup1_norm", 6, {1.35, 1.5, 1.35, 1, 1, 0}},
    {"Eurocode_gamma_inf1_spec:", "Eurocode_gamma_inf1_spec", 6, {1, 0, 0, 0, 1, 1}},
    {"Eurocode_gamma_sup1_spec:", "Eurocode_gamma_sup1_spec", 6, {1, 1, 1, 1, 1, 1}},
    {"DIN18800_gamma_inf1_norm:", "DIN18800_gamma_inf1_norm", 6, {1, 0, 0, 0, 1, 0}},
    {"DIN18800_gamma_sup1_norm:", "DIN18800_gamma_sup1_norm", 6, {1.35, 1.5, 1.5, 1.5, 1.2, 0}},
    {"DIN18800_gamma_inf1_spec:", "DIN18800_gamma_inf1_spec", 6, {1, 0, 0, 0, 1, 0}},
    {"DIN18800_gamma_sup1_spec:", "DIN18800_gamma_sup1_spec", 6, {1, 1, 1, 1, 1, 1}},
    {nullptr, "Eurocode_gamma_sup1_erdb", 6, {1, 1, 1, 1, 1, 1}},
    {nullptr, "Eurocode_gamma_inf1_erdb", 6, {1, 0, 1, 0, 1, 1}},
    {nullptr, "Eurocode_gamma_sup1_gebr", 6, {1, 1, 1, 1, 1, 0}},
    // A liquid pressure that relieves counts 0 in the serviceability state,
    // as in the ultimate rows, in DIN 1055-100 and in every national annex.
    {nullptr, "Eurocode_gamma_inf1_gebr", 6, {1, 0, 0, 0, 1, 0}},
    {"DIN1045_psi_X:", "DIN1045_psi_X", 11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"DIN1045_psi_0:", "DIN1045_psi_0", 11, {0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8}},
    {"DIN1045_psi_1:", "DIN1045_psi_1", 11, {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.5, 0.5, 1, 0.7}},
    {"DIN1045_psi_2:", "DIN1045_psi_2", 11, {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5}},
    {"DIN1045_psi_0snow:", "DIN1045_psi_0snow", 11, {0.7, 0.7, 1, 0.7, 0.7, 0, 0.7, 0.6, 0.6, 1, 0.8}},
    {"DIN1045_psi_1snow:", "DIN1045_psi_1snow", 11, {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.5, 0.5, 0.5, 1, 0.7}},
    {"DIN1045_psi_2snow:", "DIN1045_psi_2snow", 11, {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.2, 0, 0, 1, 0.5}},
    {"DIN1045_psi_mued:", "DIN1045_psi_mued", 11, {1, 1, 1, 1, 1, 0, 0, 0, 0.5, 1, 0}},
    {"Eurocode_psi_X:", "Eurocode_psi_X", 11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"Eurocode_psi_0:", "Eurocode_psi_0", 11, {0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8}},
    {"Eurocode_psi_1:", "Eurocode_psi_1", 11, {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.2, 0.5, 1, 0.7}},
    {"Eurocode_psi_2:", "Eurocode_psi_2", 11, {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5}},
    {"DIN18800_psi_N:", "DIN18800_psi_N", 11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"DIN18800_psi_H:", "DIN18800_psi_H", 11, {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9}},
    {nullptr, "Eurocode_psi_2E", 11, {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.5, 0, 0, 1, 0.5}},
};

// The working copy that overrides change in place, while kDefaults stays untouched for
// Comb_ResetFactorTable. The lambda fills it during static initialization, so code running from
// main onwards finds the defaults there. The raw copy needs rows to have the same element type and
// count as kDefaults.
CombFactorTable g_table = [] {
    CombFactorTable t;
    std::memcpy(t.rows, kDefaults, sizeof kDefaults);
    return t;
}();

// Up to n numbers of the text in the C locale, separated by white space;
// the count read (stops at the first token that is no number).
int scan_numbers(const char* p, const char* end, double* out, int n)
{
    int k = 0;
    while (k < n) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
            ++p;
        if (p >= end)
            break;
        // With "+1.5" the sign is skipped and 1.5 is read. A minus sign stays, because from_chars
        // accepts it.
        if (*p == '+')
            ++p;  // from_chars takes no plus sign
        double v = 0;
        // from_chars ignores the locale, so the decimal sign is a point. A text "1,35" gives 1,
        // then stops at the comma with a count of 1, which makes the caller reject the line.
        const auto r = std::from_chars(p, end, v);
        // from_chars also accepts "nan" and "inf" as numbers. The self-comparison drops the first
        // and the 1e300 bounds the second, so neither reaches a factor.
        if (r.ec != std::errc() || !(v == v) || v > 1e300 || v < -1e300)
            break;
        out[k++] = v;
        p = r.ptr;
    }
    return k;
}

// Overrides one row from one line that starts with the row's key in its first column. The keys end
// in a colon, so "DIN1045_psi_0:" does not match a line for "DIN1045_psi_0snow:".
void apply_line(const char* line, size_t len)
{
    for (CombFactorRow& row : g_table.rows) {
        // Rows without a key, such as Eurocode_psi_2E, cannot be set from the text file; they
        // change through Comb_TakeNadFactors or through the pointers handed out below.
        if (!row.key)
            continue;
        const size_t kl = std::strlen(row.key);
        if (len < kl || std::memcmp(line, row.key, kl) != 0)
            continue;
        // The numbers go into a buffer first, so a line with too few of them leaves the row's
        // former values whole. The buffer holds 11, the widest row in the defaults. Text after the
        // last needed number is not looked at.
        double v[11];
        if (scan_numbers(line + kl, line + len, v, row.columns) == row.columns)
            std::memcpy(row.values, v, sizeof(double) * (size_t)row.columns);
        else
            std::printf("Formatfehler in NACHWEIS.VAL bei Steuerwort %s\n", row.key);
        return;  // the first matching key takes the line
    }
}

} // namespace

// Hands out the shared table itself, so a write through the reference is seen by every later
// lookup.
CombFactorTable& Comb_Factors() { return g_table; }

// Numbers are 1-based: 25 gives rows[24], Eurocode_gamma_sup1_norm. Inserting or moving a row in
// kDefaults therefore shifts the numbers used here and in Comb_TakeNadFactors.
CombFactorRow* Comb_FactorRow(int number)
{
    return number >= 1 && number <= COMB_ROWS ? &g_table.rows[number - 1] : nullptr;
}

// Searches by the name without the colon, which also reaches the rows that have no key. A null or
// unknown name gives a null pointer.
CombFactorRow* Comb_FactorRowByName(const char* name)
{
    for (CombFactorRow& row : g_table.rows)
        if (name && std::strcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

// Drops the overrides of both sources at once. The rows are overwritten in place, so row pointers
// obtained earlier stay valid and show the defaults afterwards.
void Comb_ResetFactorTable() { std::memcpy(g_table.rows, kDefaults, sizeof kDefaults); }

// Lays the lines over the current table without resetting it first. Rows not mentioned keep their
// values, and of several valid lines for one key the last wins. The caller keeps ownership of the
// open file.
void Read_Nachweis_Val_Stream(void* file)
{
    FILE* f = static_cast<FILE*>(file);
    if (!f)
        return;
    // Lines of up to 510 bytes; a longer line is read in pieces and none of
    // them is taken (a piece is no line beginning).
    char buf[512];
    bool continued = false;
    while (std::fgets(buf, sizeof buf, f)) {
        size_t len = std::strlen(buf);
        const bool complete = len > 0 && buf[len - 1] == '\n';
        // A missing line end means a cut line, except at the end of the file, where the last line
        // may lack its newline and is still taken.
        if (!complete && !std::feof(f)) {
            continued = true;  // the rest of this line follows
            continue;
        }
        // This piece has the newline or ends the file, but it is the tail of a cut line. Without
        // the flag, a tail that happened to begin with a key would be applied.
        if (continued) {
            continued = false;  // the last piece of a long line
            continue;
        }
        while (len > 0 && (buf[len - 1] == '\n' || buf[len - 1] == '\r'))
            --len;
        apply_line(buf, len);
    }
}

// A result of 0 covers a missing directory, a missing file and a file read and closed normally;
// another value comes from a failed close.
int Read_Nachweis_Val()
{
    const char* dir = CurOb_Privat_Datapath();
    if (!dir || !*dir)
        return 0;
    const std::string path = std::string(dir ? dir : "") + "\\nachweis.val";
    FILE* f = plat_fopen_text(path.c_str());
    if (!f)
        return 0;
    Read_Nachweis_Val_Stream(f);
    return std::fclose(f);
}

// Overwrites the rows 24 to 27, 32 to 35, 45 to 47 and 50 with the active annex, including values
// read for them from the text file before. Without an active annex the table stays as it is.
void Comb_TakeNadFactors()
{
    const NAD_EC0* ec0 = Get_Active_NAD_EC0();
    if (ec0) {
        // Gamma pairs of one situation table into a sup and an inf row; the
        // special column takes the sup value of the given row (-1: 0).
        auto pair = [&](int situation, int sup_row, int inf_row, int special) {
            double* sup = g_table.rows[sup_row - 1].values;
            double* inf = g_table.rows[inf_row - 1].values;
            for (int c = 0; c < 5; ++c) {
                sup[c] = ec0->building_gamma[situation][c][0];
                inf[c] = ec0->building_gamma[situation][c][1];
            }
            // Both rows get the same special value, so such a load is not reduced when it
            // relieves. For situation 1 this is building_gamma[1][5][0]; with -1 both get 0, which
            // leaves the special load out.
            sup[5] = inf[5] = special < 0 ? 0.0 : ec0->building_gamma[situation][special][0];
        };
        pair(0, 25, 24, -1);
        pair(1, 27, 26, 5);
        pair(2, 32, 33, 6);
        pair(3, 34, 35, -1);
        const int snow_row = Nchw_SnowAbove1000() ? 7 : 6;
        // The annex has two snow rows where the table has one column. Column 6 takes row 7 or row
        // 6 depending on the setting, and the later columns skip past both: column 7 reads row 8,
        // column 10 reads row 11.
        const int category[11] = {0, 1, 2, 3, 4, 5, snow_row, 8, 9, 10, 11};
        // The position in this list is also the annex's psi index: 0 to 3 fill psi_0, psi_1, psi_2
        // and psi_2E.
        const int psi_rows[4] = {45, 46, 47, 50};
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 11; ++c)
                g_table.rows[psi_rows[k] - 1].values[c] = ec0->building_psi[category[c]][k];
    }
}

// The table must be filled before the factors are applied, and the redraw comes last so that it
// follows both updates. The apply and redraw calls run even when no annex is active.
void Copy_NAD_Factors_To_Rules()
{
    Comb_TakeNadFactors();
    Nchw_ApplyFactors();
    Nchw_RedrawCurrentExtr();
}
