// The editors' part of the design model's service table (see the header).
#include "editors/nchw_services.h"

#include "design/editorservices.h"
#include "editors/comb_publish.h"
#include "editors/einw_block.h"
#include "editors/einw_design.h"
#include "editors/nchw_block.h"
#include "editors/nchw_coef.h"
#include "editors/nchw_model.h"

namespace {

int read_actions(FILE* f)
{
    if (!f)
        return 0;
    Einw_ReadBlock(f);
    return 1;
}

// The slot hands two unused words before the stream.
int read_checks(int, int, FILE* f)
{
    if (!f)
        return 0;
    Nchw_ReadBlock(f);
    return 1;
}

int update_all_checks()
{
    const NchwBlockHooks& h = Nchw_BlockHooks();
    return h.update_all_checks ? h.update_all_checks() : 0;
}

}  // namespace

void Editors_Install_Services()
{
    EditorServices& s = Get_Editor_Services();
    s.write_einwirk2003_block = Write_Einwirk2003_Block;
    s.einw_read_block = read_actions;
    s.einw_publish_lists = Einw_PublishLists;
    s.write_nachweise2003_block = Write_Nachweise2003_Block;
    s.nchw_read_block = read_checks;
    // The generation needs the rule module's routines: without them the
    // slots stay empty and the run says that no generator is there.
    const NchwBlockHooks& h = Nchw_BlockHooks();
    const bool generator = h.read_rule_factors && h.update_all_checks && h.generate_rule_to_file;
    s.nchw_update_all_checks = generator ? update_all_checks : nullptr;
    s.nchw_generate_rule_to_file = generator ? Nchw_GenerateBlockRuleToFile : nullptr;
    s.nchw_count_active_of_type = Nchw_ModelCountActiveOfType;
}

void Coef_Install_Type_Table(NachweistypTabelle* saved)
{
    if (saved)
        Get_Nachweistyp_Tabelle(saved);
    NachweistypTabelle t = {};
    if (saved)
        t = *saved;
    t.nachweis = Coef_Check_Type_Lookup;
    t.lastkollektivgruppe = Coef_Group_Type;
    Set_Nachweistyp_Tabelle(&t);
}

void Coef_Restore_Type_Table(const NachweistypTabelle* saved) { Set_Nachweistyp_Tabelle(saved); }
