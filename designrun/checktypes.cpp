// Check-type records of the design run and the adapter answers (see
// checktypes.h).
#include "designrun/checktypes.h"

#include "base/kbzparam.h"
#include "designrun/pointtables.h"
#include "designrun/xtrreader.h"

namespace {

LoadCaseLayout g_station_layout = {10,      Get_Stab_Lastfall_Block, nullptr, nullptr,
                                   Get_Stab_Lastfall_Punkt_Block, nullptr, nullptr, nullptr};
LoadCaseLayout g_node_layout = {6, Get_Knoten_Lastfall_Block, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
CheckDescriptor g_default_descriptor = {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
// The run's copy of the check hooks: the document hooks come with the result
// documents; until then every slot is empty (skipped by the engine).
CheckHooks g_hooks = {};
CheckPointSet g_node_set = {0, 0, nullptr, &g_node_layout, 0};
CheckPointSet* g_sets[1] = {&g_node_set};

CheckTypeRecord empty_record()
{
    return CheckTypeRecord{0, nullptr, 0, nullptr, nullptr, &g_station_layout, &g_default_descriptor,
                           &g_hooks, 1, g_sets};
}

CheckTypeRecord g_default_record = empty_record();

}  // namespace

const CheckTypeRecord* Get_Nachweistyp_Param(int32_t) { return &g_default_record; }

CheckTypeRecord& Default_Checktype_Record() { return g_default_record; }
CheckPointSet& Checktype_Node_Set() { return g_node_set; }

void Fill_Checktype_Records()
{
    const PointTable& s = Point_Tables().stations;
    CheckTypeRecord& r = g_default_record;
    r = empty_record();
    r.member_count = s.number_count;
    r.member_numbers = const_cast<int32_t*>(s.numbers.data());
    r.member_order = const_cast<int32_t*>(s.order.data());
    g_node_set.n_pnt = 0;
}

void Set_Checktype_Batch_Stations(int32_t count, const int32_t* member_index)
{
    g_default_record.n_pnt = count;
    g_default_record.member_index = const_cast<int32_t*>(member_index);
}

void Set_Checktype_Batch_Nodes(int32_t count) { g_node_set.n_pnt = count; }

void Reset_Checktype_Records()
{
    g_default_record = empty_record();
    g_node_set.n_pnt = 0;
}

int Classify_Lastfall(void* object, void*)
{
    const ObjectHeader* h = static_cast<const ObjectHeader*>(object);
    return h && h->type == 30 ? 30 : 1;
}

int Get_Stab_Lastfall_Block(int32_t number, int32_t index, void*, ValueBlock* out)
{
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
