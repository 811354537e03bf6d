// Publishing the load structure of the actions editor into the flat rule
// lists of the checks side.
#include "editors/comb_publish.h"

#include "editors/comb_rules.h"
#include "editors/einw_model.h"

#include <unordered_map>

int Einw_PublishLists(int only_with_pictures)
{
    LoadStructure& m = Einw_Model();
    if (m.picture_count_hook && m.load_cases.count > 0)
        Einw_RefreshPictureCounts();

    std::unordered_map<const ActionEntry*, int> action_row;
    Comb_BeginActions(m.actions.count);
    int i = 0;
    for (ActionEntry* a = m.actions.head; a; a = a->next, ++i) {
        action_row[a] = i;
        // Kind codes of the rules: 1..5 as they are, the special load
        // (accidental action: the editor's 6, the job's 99) 99, the
        // earthquake (7, the job's 100) and anything else 100.
        const int code = a->kind <= 5 ? a->kind : a->kind == 6 || a->kind == 99 ? 99 : 100;
        Comb_AddAction(a->number, a->name, code, a->type - 1, a->fatigue_relevant, a->kled_class, a->kled_auto);
    }
    auto row_of = [&](const ActionEntry* a) {
        auto it = a ? action_row.find(a) : action_row.end();
        return it == action_row.end() ? -1 : it->second;
    };

    int serial = 0;
    for (FolderEntry* f = m.folders.head; f; f = f->next)
        f->serial = ++serial;
    Comb_BeginFolders(m.folders.count);
    for (FolderEntry* f = m.folders.head; f; f = f->next)
        Comb_AddFolder(f->name, row_of(f->action), f->parent ? f->parent->serial - 1 : -1, Einw_FolderKindCode(f),
                       f->serial - 1);

    Comb_BeginLoadCases(m.load_cases.count);
    for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next) {
        if (!lc->action || (only_with_pictures && lc->picture_count == 0))
            continue;
        const int group = lc->folder ? -lc->folder->serial : lc->type == 2 ? lc->alt_group : 0;
        Comb_AddLoadCase(lc->number, lc->name, row_of(lc->action), group);
    }

    Comb_BeginImperfections(m.imperfections.count);
    for (ImperfectionEntry* im = m.imperfections.head; im; im = im->next)
        Comb_AddImperfection(im->number, im->name);

    return Comb_FinishLists();
}
