// Handlers of the reinforced-concrete check descriptors (see
// betonnachweis.h).
#include "designrun/betonnachweis.h"

#include "base/memhelp.h"
#include "design/checkmodel.h"
#include "design/designedtypes.h"
#include "design/nodedata.h"
#include "design/nwerror.h"
#include "designrun/checktypes.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/idlechecks.h"
#include "designrun/nwdpfile.h"
#include "designrun/progress.h"
#include "designrun/rcservices.h"
#include "designrun/resulttables.h"
#include "designrun/runstate.h"
#include "designrun/stationmax.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

bool has_extra_values(int32_t code) { return code == 1 || code == 31 || code == 41; }

// The fatigue check of the current codes: value 31 of its row holds the links
// that the fatigue of the links requires (0 where they are not checked).
bool has_fatigue_links(int32_t code) { return code == 33 || code == 43; }


// Values of a station's record in the station maxima.
constexpr int kStationRecord = STATION_MAX_VALUES;

// The merge rule; true when the stored value took the new one.
bool take(int32_t merge, double& stored, double value)
{
    if (merge && !(value < 0.0 || (stored >= 0.0 && value > stored)))
        return false;
    stored = value;
    return true;
}

// Element values of point i: out[0] the thickness, then one value per
// request step; out holds the most the design fills (request 6).
constexpr int kElementValues = 6;
bool element_values(int32_t i, double (&out)[kElementValues], int32_t request)
{
    const auto get = Rc_Design_Services().get_element_grundbewehrung;
    return get && get(i, out, request) != 0;
}

} // namespace

int32_t Store_Betonnachweis_Result(int32_t merge, Nachweisdaten* data, int32_t i, const double* values,
                                   double* stored, ExtrInfoCell*, ExtrInfoGrid*)
{
    if (!data || !values || !stored)
        return 1;
    const int32_t code = data->type_number;
    const bool extra = has_extra_values(code);
    for (int k = 0; k < 5; ++k)
        take(merge, stored[k], values[k]);
    if (extra) {
        if (take(merge, stored[5], values[21]))
            stored[11] = values[21] < 0.0 ? 0.0 : values[22];
        for (int k = 0; k < 4; ++k)
            take(merge, stored[6 + k], values[17 + k]);
    } else if (has_fatigue_links(code)) {
        // The largest links of all checks, as for the layers; the fatigue of
        // the links has no direction of its own, so value 11 keeps the one
        // of the design's a_sq.
        take(merge, stored[5], values[31]);
    }
    // Request 5: the thickness, then the four base reinforcements.
    double element[kElementValues] = {};
    const bool has_base = element_values(i, element, 5);
    const double* base = element + 1;
    if (!merge && has_base)
        for (int k = 0; k < 4; ++k)
            stored[12 + k] = base[k];
    int32_t result = 1;
    double thickness[kElementValues] = {};
    const double h = element_values(i, thickness, 1) ? thickness[0] : 0.0;
    if (h > 0.0) {
        if (stored[0] >= 0.0 && stored[1] >= 0.0 && stored[2] >= 0.0 && stored[3] >= 0.0 && stored[4] >= 0.0) {
            const double t = (stored[0] + stored[1] + stored[2] + stored[3]) * 0.01 / h;
            if (stored[4] < t)
                stored[4] = t;
        } else {
            stored[4] = -1.0;
            result = BETON_RATIO_UNDETERMINED;
        }
    }
    if (Is_Rc_Check_Type(code)) {
        double record[kStationRecord] = {};
        for (int k = 0; k < 4; ++k) {
            record[k] = values[k];
            record[4 + k] = extra ? values[13 + k] : 0.0;
            if (extra && has_base && record[4 + k] < base[k])
                record[4 + k] = base[k];
            record[10 + k] = extra ? values[17 + k] : 0.0;
        }
        record[8] = values[4];
        record[9] = extra ? values[21] : 0.0;
        // A design that left the links of the station undetermined (a shear
        // force above v_Rd,max, or a bending design that failed before the
        // shear) says so in value 15: the links a later check starts from
        // are unknown there, not 0.
        record[14] = extra && values[21] <= -0.1 ? 1.0 : 0.0;
        for (double& v : record)
            if (v < 0.0)
                v = 0.0;
        Update_Station_Maxwerte(i, record, kStationRecord);
    }
    return result;
}

int32_t Init_Betonnachweis_Extrem(Nachweisdaten* data, int32_t point, int32_t* flags, double* row)
{
    const auto f = Rc_Design_Services().init_extrem_result;
    return f ? f(data, point, flags, row) : 0;
}

int32_t Calc_Betonnachweis_Bewehrungsgrad(Nachweisdaten* data, int32_t point, int32_t* flags, int32_t n_nw,
                                          double* min_half, double* max_half)
{
    const auto f = Rc_Design_Services().calc_bewehrungsgrad;
    return f ? f(data, point, flags, n_nw, min_half, max_half) : 0;
}

// ---- Conversion to and from the design's layout ---------------------------------

namespace {

const char* const UNIT = "betonnachweis";
constexpr int32_t kComponents = 8;
constexpr int32_t kComponentMap[kComponents] = {0, 2, 4, 6, 7, 9, 10, 12};
constexpr int32_t kForces = 18;
constexpr int32_t kCheckValues = 34;
constexpr int32_t kDocValueName = 32;

struct Scratch {
    void* block;
    int64_t bytes;
    NachweisNodeData list;
};
Scratch g_scratch = {};

bool kept(const NodeDataItem& it) { return it.j == -1 || (it.j >= 0 && it.j < kComponents); }

int32_t copy_count(int32_t code)
{
    switch (code) {
    case 1: return 26;
    case 2: case 3: return 17;
    case 31: case 41: return 29;
    case 32: case 42: return 21;
    case 33: case 43: return 32;
    case 34: case 44: return 18;
    case 35: case 45: return 14;
    default: return 13;
    }
}

const char* const kValueNames[16] = {"u",          "u\xCE\\m\xCEr", "w",
                                     "v\xCE\\l\xCEr", "\xDA",         "v\xCE\\n\xCEr",
                                     "n\xCE\\l\xCE",  "n\xCE\\m\xCE",  "n\xCE\\xy\xCE",
                                     "m\xCE\\l\xCE",  "m\xCE\\m\xCE",  "m\xCE\\xy\xCE",
                                     "q\xCE\\l\xCEr", "q\xCE\\y\xCEr", "\xE5\xCE\\bz\xCEr",
                                     "q\xCE\\1\xCEr"};

} // namespace

const char* Beton_Wert_Name(int32_t index) { return index >= 0 && index < 16 ? kValueNames[index] : nullptr; }

NachweisNodeData* Convert_To_Beton_Layout(const NachweisNodeData* src)
{
    if (!src)
        return nullptr;
    int32_t count = 0;
    for (int32_t e = 0; e < src->n_items; ++e)
        count += kept(src->items[e]) ? 1 : 0;
    const int64_t per_entry = int64_t(sizeof(NodeDataItem)) + int64_t(kForces + kCheckValues) * int64_t(sizeof(double));
    const int64_t bytes = std::max<int64_t>(1, count * per_entry);
    if (bytes > g_scratch.bytes) {
        void* p = bytes <= INT_MAX ? Mem_Realloc(UNIT, __LINE__, "scratch", g_scratch.block, int(bytes)) : nullptr;
        if (!p) {
            Write_Nachweis_Error(0, NW_ERROR_FATAL, "Zu wenig Speicher.");
            return nullptr;
        }
        g_scratch.block = p;
        g_scratch.bytes = bytes;
    }
    auto* items = static_cast<NodeDataItem*>(g_scratch.block);
    auto* rows = reinterpret_cast<double*>(items + count);
    std::memset(rows, 0, sizeof(double) * size_t(count) * size_t(kForces + kCheckValues));
    int32_t k = 0;
    for (int32_t e = 0; e < src->n_items; ++e) {
        const NodeDataItem& it = src->items[e];
        if (!kept(it))
            continue;
        NodeDataItem& d = items[k];
        d = it;
        d.j = it.j < 0 ? -1 : kComponentMap[it.j];
        d.lf = rows + int64_t(k) * (kForces + kCheckValues);
        d.nw = d.lf + kForces;
        const int32_t forces = it.lf ? std::min(kComponents, src->n_lf) : 0;
        for (int32_t c = 0; c < forces; ++c)
            d.lf[kComponentMap[c]] = it.lf[c];
        if (forces == kComponents)
            d.lf[15] = it.lf[kComponents - 1];
        ++k;
    }
    NachweisNodeData& list = g_scratch.list;
    list = NachweisNodeData{};
    list.point = src->point;
    list.n_items = count;
    list.items = items;
    list.item_capacity = count;
    list.n_lf = kForces;
    list.n_nw = kCheckValues;
    list.check = src->check;
    return &list;
}

void Convert_From_Beton_Layout(const NachweisNodeData* design, NachweisNodeData* results, int32_t code)
{
    if (!design || !results)
        return;
    const int32_t n = std::min({copy_count(code), results->n_nw, design->n_nw});
    int32_t k = 0;
    for (int32_t e = 0; e < results->n_items && k < design->n_items; ++e) {
        NodeDataItem& it = results->items[e];
        if (!kept(it))
            continue;
        const NodeDataItem& d = design->items[k++];
        const int32_t j = it.j;
        double* lf = it.lf;
        double* nw = it.nw;
        it = d;
        it.j = j;
        it.lf = lf;
        it.nw = nw;
        if (nw && d.nw)
            for (int32_t v = 0; v < n; ++v)
                nw[v] = d.nw[v];
    }
}

void Free_Beton_Scratch()
{
    Mem_Free(UNIT, __LINE__, "scratch", g_scratch.block);
    g_scratch = Scratch{};
}

// ---- Member rows of a detail point --------------------------------------------------

// Every item of the point's list that has values (value mark) and an
// originating object, in list order, gets its value rows in the member
// table: a collective its plain row under "Lastkollektiv", an extremized
// value its minimum or maximum row under "Extremierung". The row writers
// decide on the shown groups and the row mode (for the check the list was
// laid out for, else the object's own) and head each object once per point.
void Write_Punkt_Detail_Zeilen(Nachweisdaten*, int32_t i, const NachweisNodeData* results)
{
    if (!results || !results->items || results->n_lf < 10 || !Get_NWDP_File() || Get_Stab_Detailnummer(i) < 0)
        return;
    const Nachweis* check = Find_Nachweis(Design_Run_State().checks, results->check);
    for (int32_t e = 0; e < results->n_items; ++e) {
        const NodeDataItem& it = results->items[e];
        if (!it.object || !it.lf || !it.flags || !it.flags[0])
            continue;
        if (it.j == -1)
            Write_Stab_Lastkollektiv_Zeile(i, it.lf, static_cast<const Lastkollektiv*>(it.object), check, it.cell);
        else if (it.j >= 0)
            Write_Stab_Extremierung_Zeile(i, it.j, it.side == 1, it.lf, static_cast<const Extremierung*>(it.object),
                                          check, it.cell);
    }
}

int Calc_Betonnachweis_Punkt(Nachweisdaten* data, int32_t i, NachweisNodeData* results)
{
    void *kind = nullptr, *values = nullptr, *extra = nullptr;
    if (!Get_Nachweispunkt_Hook(i, &kind, &values, &extra) || !kind || *static_cast<const int32_t*>(kind) != 3)
        return 1;
    Write_Punkt_Detail_Zeilen(data, i, results);
    NachweisNodeData* list = Convert_To_Beton_Layout(results);
    if (!list)
        return 1;
    if (data)
        Note_Fatigue_States(list->check, data->type_number, list);
    const DocHookSlot names = Result_Document_Hooks().slot[kDocValueName];
    Set_Doc_Hook<const char* (*)(int32_t)>(kDocValueName, Beton_Wert_Name);
    if (const auto design = Rc_Design_Services().calc_stbmrt_nachweis)
        design(data, i, list);
    Result_Document_Hooks().slot[kDocValueName] = names;
    Convert_From_Beton_Layout(list, results, data ? data->type_number : 0);
    Set_Progress_Nachweis(i);
    return 1;
}

int Report_Beton_Warnung(int32_t member, const float* reals, int32_t code, int32_t check, const char* name,
                         int32_t item)
{
    const auto message = Rc_Design_Services().write_nachweis_message;
    return message ? message(member, reals ? double(reals[0]) : 0.0, 0.0, code, check, name, item) : 0;
}

int Print_Beton_Querschnitt(int32_t point)
{
    const auto f = Rc_Design_Services().print_nachweis_querschnitt;
    return f ? f(point) : 0;
}

int Print_Beton_Parameter(int32_t point, Nachweisdaten* data, Nachweis* check, int32_t word1, int32_t word2)
{
    const auto f = Rc_Design_Services().print_nachweis_parameter;
    return f ? f(point, data, check, word1, word2) : 0;
}

int Print_Beton_Bewehrung(int32_t point, const void* section, const ExtrInfoGrid* table, int32_t word1,
                          int32_t word2, int32_t status, int32_t n_lf1, const double* min_lf, const double* max_lf,
                          int32_t stride, const double* min_row, const double* row, int32_t table_switch)
{
    const auto f = Rc_Design_Services().print_result_bewehrung;
    return f ? f(point, section, table, word1, word2, status, n_lf1, min_lf, max_lf, stride, min_row, row,
                 table_switch)
             : 0;
}

int Print_Beton_Bewehrung_Liste(int32_t point, int32_t status, const double* row, const void* table)
{
    const auto f = Rc_Design_Services().print_result_bewehrung_liste;
    return f ? f(point, status, row, table) : 0;
}

int Beton_Antwort_Null() { return 0; }
int Beton_Antwort_Null_2() { return 0; }
int Beton_Antwort_Eins() { return 1; }
int Beton_Antwort_Eins_2() { return 1; }
