// Services of the plane-element design for the design run (see
// rcservices.h).
#include "rcdesign/rcservices.h"
#include "rcdesign/memberdata.h"

#include <algorithm>
#include <climits>

#include "base/memhelp.h"
#include "design/checkmodel.h"
#include "design/checktype.h"
#include "design/nodedata.h"
#include "designrun/faktortabelle.h"
#include "designrun/rcservices.h"
#include "rcdesign/driver.h"
#include "rcdesign/elementvalues.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/resulttexts.h"
#include "rcdesign/slotstatus.h"

namespace {

// The slot array of the state, grown to n slots; null when memory runs out.
ResultSlot* slot_array(int32_t n)
{
    RcdesignState& s = Rcdesign_State();
    if (n > s.slotScratchCount) {
        if (n > INT_MAX / int(sizeof(ResultSlot)))
            return nullptr;
        void* p = Mem_Realloc(__FILE__, __LINE__, "result slots", s.slotScratch, int(sizeof(ResultSlot)) * n);
        if (!p)
            return nullptr;
        s.slotScratch = static_cast<ResultSlot*>(p);
        s.slotScratchCount = n;
    }
    return s.slotScratch;
}

} // namespace

int Calc_Rc_Design_Point(Nachweisdaten* data, int32_t point, NachweisNodeData* list)
{
    if (!list || list->n_items < 0 || (list->n_items > 0 && !list->items) || list->n_lf < SLOT_FORCES ||
        list->n_nw < SLOT_VALUES)
        return 0;
    ResultSlot* slots = slot_array(std::max(list->n_items, 1));
    if (!slots)
        return 0;
    for (int32_t k = 0; k < list->n_items; ++k) {
        const NodeDataItem& it = list->items[k];
        slots[k] = ResultSlot{it.j,  it.side, it.lk_number, it.lk_key, it.flags,
                              it.lf, it.nw,   it.object,    it.cell};
    }
    ResultSlotList slotList{list->point, list->n_items, slots};
    return Calc_Stbmrt_Nachweis(data, point, &slotList);
}

int32_t Init_Rc_Extrem_Row(Nachweisdaten* data, int32_t point, int32_t* flags, double* row)
{
    if (!data || !row)
        return 0;
    const int32_t n = data->param && data->param->descriptor ? data->param->descriptor->count : 0;
    if (n <= 0)
        return 0;
    const int32_t own = std::min(n, SLOT_VALUES);
    double full[SLOT_VALUES] = {};
    std::copy(row, row + own, full);
    const int32_t answer = Init_Extrem_Result(data->type_number, point, flags, full);
    std::copy(full, full + own, row);
    return answer;
}

int32_t Calc_Rc_Bewehrungsgrad(Nachweisdaten* data, int32_t point, int32_t* flags, int32_t n, double* minRows,
                               double* maxRows)
{
    // Value k of the extreme rows stands at k * (n + 1) of the n x n block:
    // value 4 needs n of at least 5.
    return n >= 5 ? Calc_Bewehrungsgrad(data, point, flags, n, minRows, maxRows) : 0;
}

int Write_Rc_Point_Message(int32_t member, double s, double second, int32_t code, int32_t check, const char* name,
                           int32_t item)
{
    return Write_Nachweis_Message(member, s, second, (code >> 24) & 0xF, check, name, item, code);
}

void Install_Rc_Design_Services()
{
    RcDesignServices& s = Rc_Design_Services();
    s = RcDesignServices{};
    s.calc_stbmrt_nachweis = Calc_Rc_Design_Point;
    s.get_element_grundbewehrung = Get_Element_Grundbewehrung;
    s.init_extrem_result = Init_Rc_Extrem_Row;
    s.calc_bewehrungsgrad = Calc_Rc_Bewehrungsgrad;
    s.write_nachweis_message = Write_Rc_Point_Message;
    s.check_member_data = Check_Rc_Member_Data_In_Job;
    s.print_nachweis_querschnitt = Print_Nachweis_Querschnitt;
    s.print_nachweis_parameter = Print_Nachweis_Parameter;
    s.print_result_bewehrung = Print_Result_Bewehrung;
    s.print_result_bewehrung_liste = Print_Result_Bewehrung_Liste;
    // The summaries of a control point that asks for it show the factors of
    // the combinations behind their values through the design run's writer.
    Set_Faktorisierung_Table_Writer(Write_Faktorisierung_Tabelle);
}
