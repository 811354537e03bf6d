// Summary lines of a designed result and the echo forwarders (see
// resulttexts.h).
#include "rcdesign/resulttexts.h"

#include <cstdarg>
#include <cstring>

#include "base/formula.h"
#include "base/numfmt.h"
#include "designrun/checktypes.h"
#include "designrun/detailpoints.h"
#include "designrun/detailtext.h"
#include "designrun/nwdpfile.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/paramecho.h"
#include "rcdesign/sectionecho.h"
#include "rcdesign/slotstatus.h"

namespace {

const double UNDETERMINED = -0.1;
const double TOL = 0.001;

// Status bits of a result read here.
const int32_t ST_BENDING = 0x1;
const int32_t ST_SHEAR = 0x2;
const int32_t ST_NO_ANGLE = 0x8;   // in the list; in a check's own status: fatigue
const int32_t ST_FATIGUE = 0x8;
const int32_t ST_COMPRESSION = 0x40;
const int32_t ST_SHEAR_ALT = 0x200;
const int32_t ST_MAX_RATIO = 0x1000000;

const char* const kPrefix = "   ";     // detail text
const char* const kListPrefix = "  ";  // detail-point list

// The layers in the order of the texts: 1o, 1u, 2o, 2u.
const int kLayerOrder[4] = {0, 2, 1, 3};
const char* const kLayerColumn[4] = {"a╬\\s1o╬r = %.2f cm╬/2╬r/m", "a╬\\s1u╬r = %.2f cm╬/2╬r/m",
                                     "a╬\\s2o╬r = %.2f cm╬/2╬r/m", "a╬\\s2u╬r = %.2f cm╬/2╬r/m"};
const char* const kShearColumn = "a╬\\sq╬r = %.2f cm╬/2╬r/m╬/2╬r";

// Value k of a row with stride s.
struct Row {
    const double* v;
    int32_t s;
    double operator[](int k) const { return v[int64_t(k) * s]; }
};

bool any_undetermined(const Row& r)
{
    for (int k = 0; k < 4; ++k)
        if (r[k] <= UNDETERMINED)
            return true;
    return false;
}

// The control point of the point asks for the factorisation table and a
// writer is there to write it (without one the plain lines are written, so
// that no value is lost).
bool wants_table(int32_t point)
{
    return Rcdesign_State().faktorTableWriter && (Get_Controlpoint_Output(point)->switch18 & 0x10000) != 0;
}

int32_t element_kind(int32_t point)
{
    const int32_t* w = nullptr;
    const float* v = nullptr;
    return Get_Point_Section(point, &w, &v) ? w[3] : -1;
}

bool total_line(FILE* f, const char* prefix, const Row& r)
{
    return Rc_Print(f,
                    "%sGesamtbewehrung:  a╬\\s1o╬r = %.2f cm╬/2╬r/m,  a╬\\s1u╬r = %.2f cm╬/2╬r/m,  a╬\\s2o╬r = %.2f "
                    "cm╬/2╬r/m,  a╬\\s2u╬r = %.2f cm╬/2╬r/m\n",
                    prefix, r[0], r[2], r[1], r[3]);
}

// Compression line when all four values (1o, 2o, 1u, 2u from `first`) are
// above the tolerance.
bool compression_line(FILE* f, const char* prefix, const Row& r, int first)
{
    for (int k = 0; k < 4; ++k)
        if (!(r[first + k] > TOL))
            return true;
    return Rc_Print(f,
                    "%sdavon Druckbewehrung:  a╬\\sd1o╬r = %.2f cm╬/2╬r/m,  a╬\\sd1u╬r = %.2f cm╬/2╬r/m,  "
                    "a╬\\sd2o╬r = %.2f cm╬/2╬r/m,  a╬\\sd2u╬r = %.2f cm╬/2╬r/m\n",
                    prefix, r[first], r[first + 2], r[first + 1], r[first + 3]);
}

bool principal_compression_line(FILE* f, const char* prefix, double value)
{
    return value > UNDETERMINED ? Rc_Print(f, "%sNachweis der Hauptdruckspannungen erfüllt !\n", prefix)
                                : Rc_Print(f, "%sNachweis der Hauptdruckspannungen ╬bnicht╬r erfüllt !\n", prefix);
}

bool shear_undetermined_line(FILE* f, const char* prefix)
{
    return Rc_Print(f, "%sSchubbewehrung nicht ermittelbar !\n", prefix);
}

// The value of a check's row that holds its shear reinforcement: the
// required links of the fatigue check of the links (status 0x200 with 0x2),
// else the design's a_sq.
int shear_index(int32_t status) { return (status & ST_SHEAR_ALT) ? 31 : 21; }

// A fatigue check that did not check the links says so, so that no one takes
// the links of the design for fatigue-proof.
bool links_unchecked_line(FILE* f, const char* prefix, int32_t status)
{
    return !(status & ST_FATIGUE) || (status & ST_SHEAR) ||
           Rc_Print(f, "%sSchubbewehrung:   Ermüdungsnachweis nicht geführt\n", prefix);
}

bool ratio_line(FILE* f, const char* prefix, unsigned char symbol, double value)
{
    return !(value > UNDETERMINED) ||
           Rc_Print(f, "%sBewehrungsgrad:   %s╬\\s╬r = %.2f%%\n", prefix, Rc_Symbol(symbol), value);
}

// Description of the factorisation table: the four layers and, when asked
// for and determined, the shear reinforcement at `shear` (-1: none).
FaktorTable table_of(const char* prefix, int32_t block, int32_t shear, const void* table, int32_t stride,
                     const double* row, const double* values)
{
    FaktorTable t{};
    t.words[0] = 7;
    t.words[1] = 8;
    t.words[2] = -1;
    t.words[3] = 81;
    t.prefix = prefix;
    t.prefixLength = int32_t(std::strlen(prefix));
    for (int k = 0; k < 4; ++k)
        t.columns[t.count++] = FaktorColumn{block, kLayerOrder[k], kLayerColumn[k]};
    if (shear >= 0)
        t.columns[t.count++] = FaktorColumn{block, shear, kShearColumn};
    t.table = table;
    t.stride = stride;
    t.row = row;
    t.values = values;
    return t;
}

// Table and the shear line that follows it when the shear was asked for but
// is not determined.
int write_table(FILE* f, int32_t point, const char* prefix, int32_t block, int32_t status, int32_t shearIndex,
                const void* table, const Row& r, const double* row)
{
    const bool shearAsked = (status & ST_SHEAR) != 0;
    const bool shearDetermined = shearAsked && r[shearIndex] > UNDETERMINED;
    const FaktorTable t = table_of(prefix, block, shearDetermined ? shearIndex : -1, table, r.s, row, r.v);
    const int written = Write_Faktorisierung_Table(f, point, &t);
    const bool ok = !(shearAsked && !shearDetermined) || shear_undetermined_line(f, prefix);
    return ok ? written : 0;
}

} // namespace

// ---- Table of load-case factors ---------------------------------------------------

void Set_Faktorisierung_Table_Writer(Faktor_Table_Writer writer) { Rcdesign_State().faktorTableWriter = writer; }

int Write_Faktorisierung_Table(FILE* stream, int32_t point, const FaktorTable* table)
{
    const Faktor_Table_Writer w = Rcdesign_State().faktorTableWriter;
    return w && stream && table ? w(stream, point, table) : 0;
}

// ---- Formatting and helpers -----------------------------------------------------------

int Rc_Print(FILE* stream, const char* format, ...)
{
    if (!stream || !format)
        return 0;
    va_list ap;
    va_start(ap, format);
    // The C library's bytes, formatted without its stream machinery and
    // handed to the stream in one write.
    const int n = Lean_Vfprintf(stream, format, ap);
    va_end(ap);
    return n >= 0 ? 1 : 0;
}

int Rc_Format(char* buffer, size_t size, const char* format, ...)
{
    if (!buffer || !size || !format)
        return -1;
    va_list ap;
    va_start(ap, format);
    // The C library's bytes without its formatted output; a format the lean
    // writer refuses goes to vsnprintf as it is.
    va_list aq;
    va_copy(aq, ap);
    Text_Buffer t;
    int n = t.vprint(format, ap);
    if (n < 0) {
        n = std::vsnprintf(buffer, size, format, aq);
    } else {
        const size_t k = size_t(n) < size - 1 ? size_t(n) : size - 1;
        std::memcpy(buffer, t.data(), k);
        buffer[k] = '\0';
    }
    va_end(aq);
    va_end(ap);
    return n;
}

const char* Rc_Symbol(unsigned char byte)
{
    for (const auto& s : FormulaSymbols)
        if (static_cast<unsigned char>(s[0]) == byte)
            return s;
    return "";
}

bool Get_Point_Section(int32_t point, const int32_t** words, const float** values)
{
    void *w = nullptr, *v = nullptr, *user = nullptr;
    if (!Call_Nachweispunkt_Callback(point, &w, &v, &user) || !w || !v)
        return false;
    *words = static_cast<const int32_t*>(w);
    *values = static_cast<const float*>(v);
    return true;
}

bool Get_Plane_Section(int32_t point, const int32_t** words, const float** values)
{
    return Get_Point_Section(point, words, values) && (*words)[0] == 3;
}

// ---- Echo forwarders ------------------------------------------------------------------

int Print_Nachweis_Querschnitt(int32_t point) { return Print_Section_Echo(point); }

int Print_Nachweis_Parameter(int32_t point, Nachweisdaten* data, Nachweis*, int32_t, int32_t)
{
    return Print_Parameter_Echo(point, data);
}

// ---- Summary lines --------------------------------------------------------------------

int Print_Result_Bewehrung(int32_t point, const void* section, const ExtrInfoGrid* table, int32_t, int32_t,
                           int32_t status, int32_t, const double*, const double*, int32_t stride,
                           const double* min_row, const double* row, int32_t table_switch)
{
    FILE* f = CurrentDetailStream;
    const int32_t* w = nullptr;
    const float* v = nullptr;
    if (!f || !row || stride < 1 || !Get_Plane_Section(point, &w, &v))
        return 0;
    const Row r{row, stride};
    if (any_undetermined(r))
        return Rc_Print(f, "%sGesamtbewehrung nicht ermittelbar%s", kPrefix,
                        (status & ST_MAX_RATIO) ? " (max. Bewehrungsgrad erreicht) !\n" : " !\n");
    bool ok = true;
    const int shear = shear_index(status);
    if (table_switch && wants_table(point)) {
        Print_Result_Faktorisierung(f, point, section, table, status, 0, stride, min_row, row, table_switch);
    } else {
        ok = total_line(f, kPrefix, r) && (!(status & ST_COMPRESSION) || compression_line(f, kPrefix, r, 17));
        if (ok && (status & ST_SHEAR)) {
            if (w[3] == 1)
                ok = principal_compression_line(f, kPrefix, r[21]);
            else if (r[shear] > UNDETERMINED)
                ok = Rc_Print(f, "%sSchubbewehrung:   a╬\\sq╬r = %.2f cm╬/2╬r/m╬/2╬r", kPrefix, r[shear]) &&
                     (!(status & ST_BENDING) ||
                      Rc_Print(f, ",  ║╬\\q╬r = %.2f°,  v╬\\Rdct╬r = %.2f kN/m,  v╬\\Rdmax╬r = %.2f kN/m", r[22],
                               r[24], r[25])) &&
                     Rc_Print(f, "\n");
            else
                ok = shear_undetermined_line(f, kPrefix);
        }
    }
    ok = ok && links_unchecked_line(f, kPrefix, status);
    return ok && ratio_line(f, kPrefix, 0xC6, r[4]) ? 1 : 0;
}

int Print_Result_Bewehrung_Liste(int32_t point, int32_t status, const double* row, const void* table)
{
    FILE* f = Get_NWDP_File();
    if (!f || !row)
        return 0;
    const Row r{row, 1};
    if (any_undetermined(r))
        return Rc_Print(f, "%sGesamtbewehrung nicht ermittelbar !\n", kListPrefix);
    bool ok = true;
    if (table && wants_table(point)) {
        Print_Result_Faktorisierung_Liste(f, point, status, 0, row, table);
    } else {
        ok = total_line(f, kListPrefix, r) && (!(status & ST_COMPRESSION) || compression_line(f, kListPrefix, r, 6));
        if (ok && (status & ST_SHEAR)) {
            if (element_kind(point) == 1)
                ok = principal_compression_line(f, kListPrefix, r[5]);
            else if (r[5] > UNDETERMINED)
                ok = Rc_Print(f, "%sSchubbewehrung:   a╬\\sq╬r = %.2f cm╬/2╬r/m╬/2╬r", kListPrefix, r[5]) &&
                     ((status & ST_NO_ANGLE) || Rc_Print(f, ",  ║╬\\q╬r = %.2f°", r[11])) && Rc_Print(f, "\n");
            else
                ok = shear_undetermined_line(f, kListPrefix);
        }
    }
    return ok && ratio_line(f, kListPrefix, 0xCB, r[4]) ? 1 : 0;
}

int Print_Result_Faktorisierung(FILE* stream, int32_t point, const void*, const void* table, int32_t status,
                                int32_t, int32_t stride, const double* row, const double* values, int32_t)
{
    if (!stream || !values || stride < 1)
        return 0;
    return write_table(stream, point, kPrefix, 5, status, shear_index(status), table, Row{values, stride}, row);
}

int Print_Result_Faktorisierung_Liste(FILE* stream, int32_t point, int32_t status, int32_t, const double* row,
                                      const void* table)
{
    if (!stream || !row)
        return 0;
    return write_table(stream, point, kListPrefix, 1, status, 5, table, Row{row, 1}, nullptr);
}
