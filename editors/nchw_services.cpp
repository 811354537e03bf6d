// The editors' part of the design model's service table (see the header).
#include "editors/nchw_services.h"

#include "design/editorservices.h"
#include "editors/comb_bridge.h"
#include "editors/comb_publish.h"
#include "editors/edit_handover.h"
#include "editors/einw_block.h"
#include "editors/einw_design.h"
#include "editors/nchw_autoextr.h"
#include "editors/nchw_block.h"
#include "editors/nchw_coef.h"
#include "editors/nchw_deffile.h"
#include "editors/nchw_model.h"

namespace {

// A block the editor could not read whole (reported with its line) is a
// failure: the generation must not go on with the part read.
int read_actions(FILE* f)
{
    return f ? Einw_ReadBlockWhole(f) : 0;
}

// The slot hands two unused words before the stream. Without its check-type
// definitions the editor reads nothing, which is a failure here, as is a
// block it refuses.
int read_checks(int, int, FILE* f)
{
    return f && Nchw_ReadDefFile() ? Nchw_ReadBlockWhole(f) : 0;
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
    s.nchw_update_all_checks = Nchw_UpdateAllChecks;
    s.nchw_generate_rule_to_file = Nchw_GenerateBlockRuleToFile;
    s.nchw_count_active_of_type = Nchw_ModelCountActiveOfType;
    s.bridge_permanent_psi_below_one = Bridge_GivesPermanentPsiBelowOne;
    Edit_InstallUpdateService();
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
