// Check-type records of the design run and the adapter answers (see
// checktypes.h).
#include "designrun/checktypes.h"

#include "base/kbzparam.h"
#include "design/nwerror.h"
#include "design/nwpunkt.h"
#include "designrun/betonnachweis.h"
#include "designrun/checkdocs.h"
#include "designrun/dochooks.h"
#include "designrun/pointtables.h"
#include "designrun/stahltexte.h"
#include "designrun/teilsicherheiten.h"
#include "designrun/viewerfiles.h"
#include "designrun/viewertables.h"
#include "designrun/xtrreader.h"

namespace {

LoadCaseLayout g_station_layout = {10,      Get_Stab_Lastfall_Block, nullptr, nullptr,
                                   Get_Stab_Lastfall_Punkt_Block, nullptr, nullptr, nullptr};
// Only the block getter is entered here. The slot that holds the per-point getter in the station
// layout is null for nodes.
LoadCaseLayout g_node_layout = {6, Get_Knoten_Lastfall_Block, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The default descriptor writes the member rows of each collective and
// extremization row; the shell-section stress descriptor evaluates point by
// point; the reinforced-concrete descriptors carry the point, store and
// combine handlers.
CheckDescriptor g_default_descriptor = {0,       nullptr, Calc_Default_Extremierung, Calc_Default_Lastkollektiv,
                                        Store_Default_Result, nullptr, nullptr};
CheckDescriptor g_shell_stress_descriptor = {7,      Calc_Schalenspannungen_Punkt, nullptr, nullptr,
                                             Store_Schalenspannungen_Result, nullptr, nullptr};

// The reinforced-concrete descriptors share all handlers and differ only in the number of values
// per point.
constexpr CheckDescriptor rc_descriptor(int32_t count)
{
    return {count, Calc_Betonnachweis_Punkt, nullptr, nullptr, Store_Betonnachweis_Result, Init_Betonnachweis_Extrem,
            Calc_Betonnachweis_Bewehrungsgrad};
}
// The position in this table is the index that record_of answers, so the order must not change on
// its own. Type 31 gives index 4, the entry with 34 values.
CheckDescriptorTable g_descriptors = {{rc_descriptor(13), rc_descriptor(27), rc_descriptor(17), rc_descriptor(17),
                                       rc_descriptor(34), rc_descriptor(21), rc_descriptor(32), rc_descriptor(18),
                                       rc_descriptor(14)}};

// The document hooks of the result documents: progress texts, viewer tables
// and the check documents.
const CheckHooks g_document_hooks = {Init_Nachweis_Dokument,
                                     Init_Extremierung_Dokument,
                                     Exit_Extremierung_Dokument,
                                     Init_Lastkollektiv_Dokument,
                                     Exit_Lastkollektiv_Dokument,
                                     Init_LastkollektivGruppe_Dokument,
                                     Init_LastkollektivGruppenLastkollektiv_Dokument,
                                     Exit_LastkollektivGruppenLastkollektiv_Dokument,
                                     Exit_LastkollektivGruppe_Dokument,
                                     Exit_Nachweis_Dokument,
                                     nullptr,
                                     Init_ExtremierungTotal_Dokument,
                                     Exit_ExtremierungTotal_Dokument};

// The copy differs from g_document_hooks in one slot. Keeping the two apart lets
// Init_Nachweis_Teilsicherheiten find the document hook it has replaced.
CheckHooks program_hooks()
{
    CheckHooks h = g_document_hooks;
    h.Init_Nachweis = Init_Nachweis_Teilsicherheiten;
    return h;
}

// The records store the address of this object, so assigning to it changes the hooks of all of
// them at once.
CheckHooks g_hooks = program_hooks();
CheckPointSet g_node_set = {0, 0, nullptr, &g_node_layout, 0};
CheckPointSet* g_sets[1] = {&g_node_set};

// A record without stations or member tables. Layout, hooks and node set are shared by address, so
// only the descriptor distinguishes two fresh records.
CheckTypeRecord empty_record(CheckDescriptor* d)
{
    return CheckTypeRecord{0, nullptr, 0, nullptr, nullptr, &g_station_layout, d, &g_hooks, 1, g_sets};
}

// The dedicated records: the nine reinforced-concrete descriptors in table
// order, then the shell-section stress record.
constexpr int kRecords = CHECK_DESCRIPTOR_COUNT + 1;
// The shell-section record sits behind the nine table entries, at index 9.
constexpr int kShellStress = CHECK_DESCRIPTOR_COUNT;

CheckTypeRecord g_default_record = empty_record(&g_default_descriptor);
CheckTypeRecord g_records[kRecords];
// False means that g_records may be older than g_default_record. Fill_Checktype_Records and
// Reset_Checktype_Records clear it, and the next Get_Nachweistyp_Param copies again.
bool g_copied = false;

CheckDescriptor* descriptor_of(int r)
{
    return r == kShellStress ? &g_shell_stress_descriptor : &g_descriptors.entry[r];
}

void copy_default_records()
{
    for (int r = 0; r < kRecords; ++r) {
        g_records[r] = g_default_record;
        // The assignment above also overwrote the descriptor, so it has to be set again after each
        // copy.
        g_records[r].descriptor = descriptor_of(r);
    }
    g_copied = true;
}

// Index of the dedicated record of a check type, or -1 for the default.
int record_of(int32_t t)
{
    if (t >= 1 && t <= 3)
        return t;
    if (t == 11 || t == 211)
        return kShellStress;
    // Both ranges land on indices 4 to 8, which is how a pair shares a record: 32 - 27 and 42 - 37
    // are both 5.
    if (t >= 31 && t <= 35)
        return t - 27;
    if (t >= 41 && t <= 45)
        return t - 37;
    return -1;
}

} // namespace

const CheckTypeRecord* Get_Nachweistyp_Param(int32_t type_number)
{
    // The copy waits for the first query so that it takes over what Fill_Checktype_Records has put
    // into the default record. The answer points to a static record whose batch fields change with
    // later batches.
    if (!g_copied)
        copy_default_records();
    const int r = record_of(type_number);
    return r < 0 ? &g_default_record : &g_records[r];
}

CheckDescriptorTable& Checktype_Descriptor_Table() { return g_descriptors; }
CheckDescriptor& Shell_Stress_Descriptor() { return g_shell_stress_descriptor; }
const CheckHooks& Default_Check_Hooks() { return g_document_hooks; }
CheckHooks& Program_Check_Hooks() { return g_hooks; }

CheckTypeRecord& Default_Checktype_Record() { return g_default_record; }
CheckPointSet& Checktype_Node_Set() { return g_node_set; }

// The point tables must be filled before this call. The record keeps plain pointers into their
// arrays and owns nothing, so it has to be filled again once those arrays are rebuilt. Station
// count and member index stay empty until Set_Checktype_Batch_Stations.
void Fill_Checktype_Records()
{
    const PointTable& s = Point_Tables().stations;
    g_hooks = program_hooks();
    CheckTypeRecord& r = g_default_record;
    r = empty_record(&g_default_descriptor);
    r.member_count = s.number_count;
    r.member_numbers = const_cast<int32_t*>(s.numbers.data());
    r.member_order = const_cast<int32_t*>(s.order.data());
    g_node_set.n_pnt = 0;
    // The dedicated records still hold their former contents here. Clearing the flag makes the
    // next query replace them.
    g_copied = false;
}

void Set_Checktype_Batch_Stations(int32_t count, const int32_t* member_index)
{
    // Default and dedicated records are both written because the copy may or may not have taken
    // place. If it has, g_records is not refreshed from the default again; if it has not, the
    // later copy takes the batch from the default.
    g_default_record.n_pnt = count;
    g_default_record.member_index = const_cast<int32_t*>(member_index);
    for (CheckTypeRecord& r : g_records) {
        r.n_pnt = count;
        r.member_index = const_cast<int32_t*>(member_index);
    }
}

void Set_Checktype_Batch_Nodes(int32_t count) { g_node_set.n_pnt = count; }

void Reset_Checktype_Records()
{
    g_hooks = program_hooks();
    g_default_record = empty_record(&g_default_descriptor);
    // The dedicated records are emptied at once instead of at the next query, so none of them
    // keeps a pointer into the point tables.
    for (int r = 0; r < kRecords; ++r)
        g_records[r] = empty_record(descriptor_of(r));
    g_copied = false;
    g_node_set.n_pnt = 0;
}

int Init_Nachweis_Teilsicherheiten(Nachweisdaten* data, Nachweis* check, void* user, int32_t index)
{
    // The factors are set first, so the document hook already receives data that contain them.
    Set_Nachweis_Teilsicherheiten(data);
    // The hook is taken from g_document_hooks, because the same slot of g_hooks holds this
    // function and would call it again without end.
    const Hook_Nachweis document = g_document_hooks.Init_Nachweis;
    return document ? document(data, check, user, index) : 1;
}

int Classify_Lastfall(void* object, void*)
{
    const ObjectHeader* h = static_cast<const ObjectHeader*>(object);
    // A null object counts as an ordinary load case and gives 1.
    return h && h->type == 30 ? 30 : 1;
}

int Get_Stab_Lastfall_Block(int32_t number, int32_t index, void*, ValueBlock* out)
{
    // The 10 repeats the value count of g_station_layout; the two must change together. The node
    // getters repeat the 6 of g_node_layout in the same way.
    return Get_Lastfall_Block(number, index, &Last_Xtr_Reader(), Station_Window().count, 10, out);
}

int Get_Knoten_Lastfall_Block(int32_t number, int32_t index, void*, ValueBlock* out)
{
    return Get_Lastfall_Block(number, index, &Klst_Xtr_Reader(), Node_Window().count, 6, out);
}

int Get_Stab_Lastfall_Punkt_Block(int32_t number, int32_t index, int32_t point, void*, ValueBlock* out)
{
    return Get_Lastfall_Punkt_Block(number, index, point, &Last_Xtr_Reader(), Station_Window().count, 10, out);
}

int Get_Knoten_Lastfall_Punkt_Block(int32_t number, int32_t index, int32_t point, void*, ValueBlock* out)
{
    return Get_Lastfall_Punkt_Block(number, index, point, &Klst_Xtr_Reader(), Node_Window().count, 6, out);
}

int Accept_Nachweis(Nachweis*, void*) { return 1; }

int32_t Skip_Ausgabe(void*, int32_t, int32_t) { return 0; }

// ---- Messages ---------------------------------------------------------------

namespace {

constexpr int32_t kConcreteMessage = 0x80;
constexpr int32_t kSteelMessage = 0x8000;
constexpr int32_t kPointCodeBit = 0x10000000;

// For code 0x01008000 this gives 1, and bit 0x8000 is set as well, so Report_Punkt_Warnung passes
// it to the steel message, which writes 6001.
int32_t message_class(int32_t code) { return (code >> 24) & 0xF; }

// Without reals the message shows the abscissa 0.00.
double abscissa_of(const float* reals) { return reals ? double(reals[0]) : 0.0; }

} // namespace

int Report_Stahl_Warnung(int32_t member, const float* reals, int32_t code, int32_t check, const char* name,
                         int32_t item)
{
    if (message_class(code) != 1)
        return 0;
    Write_Nachweis_Error(6001, NW_ERROR_WARNING, "%d %s %d %d %.2f", check, name ? name : "", item, member,
                         abscissa_of(reals));
    return 1;
}

int Report_Punkt_Warnung(int32_t member, const float* reals, int32_t code, int32_t check, const char* name,
                         int32_t item)
{
    // A code with both bits goes to the concrete message first and reaches the steel message only
    // if that one declines. Code 0x02008000 is declined by the steel message, since its class is
    // 2, and ends as warning 6998 with class 2.
    bool taken = (code & kConcreteMessage) && Report_Beton_Warnung(member, reals, code, check, name, item) != 0;
    if (!taken && (code & kSteelMessage))
        taken = Report_Stahl_Warnung(member, reals, code, check, name, item) != 0;
    if (!taken)
        Write_Nachweis_Error(6998, NW_ERROR_WARNING, "%d %s %d %d %.2f %d", check, name ? name : "", item, member,
                             abscissa_of(reals), message_class(code));
    return 1;
}

void Report_Station_Message(const Nachweis* check, int32_t station, int32_t flags, const char* name, int32_t value)
{
    const int32_t id = check ? check->header.id : 0;
    const PointWindow w = Station_Window();
    const PointTable& t = Point_Tables().stations;
    const auto slot = Doc_Hook<DocHook_Message>(DOC_STATION_MESSAGE);
    if (slot && station >= 0 && station < w.count && w.index) {
        const int32_t m = w.index[station];
        // The index is checked against the count and the real size of the number array before it
        // is used. The offset into the reals is formed in 64 bits, so a large window does not
        // overflow it. A slot that answers 0 falls through to the warning.
        if (m >= 0 && m < t.number_count && size_t(m) < t.numbers.size()
            && slot(t.numbers[size_t(m)], w.reals ? w.reals + int64_t(station) * w.reals_per_point : nullptr, flags,
                    id, name, value))
            return;
    }
    // The warning names the batch station, not the member. The point bit is removed only from the
    // printed flags; the slot above receives them unchanged.
    Write_Nachweis_Error(6999, NW_ERROR_WARNING, "%d %s %d %d %d", id, name ? name : "", value, station,
                         flags & ~kPointCodeBit);
}

// ---- Design points ----------------------------------------------------------

int Get_Nachweispunkt_Hook(int32_t station, void** out1, void** out2, void** out3)
{
    // The window's first index turns the batch station into a table index: with a window starting
    // at 200, station 5 asks for 205.
    return Get_Nachweispunkt_Daten(Station_Window().first + station, out1, out2, out3);
}

int Call_Nachweispunkt_Callback(int32_t point, void** out1, void** out2, void** out3)
{
    const auto slot = Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT);
    // The point is handed on as a batch index. Get_Nachweispunkt_Hook adds the window start
    // itself, so adding it here too would count it twice.
    return slot ? slot(point, out1, out2, out3) : 0;
}

int Nachweis_Mehrteilig(int32_t mode, int32_t, const Nachweis* check)
{
    if (mode == 1)
        return 1;
    if (!check)
        return 0;
    // The second count covers a check with a single group: it has one item, but two collectives
    // inside the group still make it answer 1.
    return Count_Nachweis_Items(check, 0x1007) > 1 || Count_Nachweis_Gruppen_Lks(check) > 1 ? 1 : 0;
}

int Nachweis_Adapter_Eins() { return 1; }
