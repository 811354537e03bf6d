// The "EINWIRK-2003" block of the editor model (see the header). Numbers are
// written and read in the C locale; every count of the header only bounds
// its section, and a pair count is bounded by the bytes left in the stream
// before anything is allocated.
#include "editors/einw_block.h"

#include "base/streamio.h"
#include "base/textblock.h"
#include "base/textutil.h"
#include "editors/block_scan.h"
#include "editors/block_stop.h"
#include "editors/einw_kinds.h"
#include "editors/einw_model.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// One switch for the whole process: while it is on, the block and the "EINWIRK-ARGS" record are
// written and read without their keyword lines.
bool g_embedded = false;
// Stands in for the version on the missing keyword line when an embedded block is read. Writing
// does not use it: Einw_WriteBlock produces the same layout in both modes.
int g_embedded_version = EINW_BLOCK_VERSION;

const char* quoted_name(const char* name, int width)
{
    return Pad_String(name, width);
}

using editors_scan::read_int;
using editors_scan::read_ints;
using editors_scan::read_real;

// The terminating -1 of a section.
bool end_of_section(FILE* f)
{
    int v = 0;
    return read_int(f, &v) && v == -1;
}

// Puts the stream back where it was. If the stream cannot be positioned, 1048576 bytes are
// assumed, which still limits a pair count to 262144.
long bytes_left(FILE* f)
{
    const long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0)
        return 1L << 20;
    const long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end > here ? end - here : 0;
}

// The entries of a list by position (one walk instead of one per lookup).
template <class T>
std::vector<T*> by_position(const EinwList<T>& list)
{
    // The result is a snapshot whose pointers still belong to the list. It must be taken after the
    // section was read, since entries added later are not in it.
    std::vector<T*> v;
    for (T* e = list.head; e; e = e->next)
        v.push_back(e);
    return v;
}

// Entry i of the positions, null outside.
template <class T>
T* at(const std::vector<T*>& v, int i)
{
    // The file writes -1 for "no entry", which gives null here just like a position beyond the
    // end.
    return i >= 0 && i < (int)v.size() ? v[(size_t)i] : nullptr;
}

// The first damaged place of a block read; reported once when the reader
// leaves, whichever way it leaves.
struct ReadStop {
    // Because the destructor reports, the many early returns of the reader need no report of their
    // own. The stream has to stay open until the reader has returned.
    FILE* f;
    long at = -1;
    explicit ReadStop(FILE* stream) : f(stream) {}
    ~ReadStop()
    {
        if (at >= 0)
            Editors_ReportBlockStop(f, at, "EINWIRK-2003");
    }
    void mark()
    {
        // Later marks do not move the place, since errors after the first are often only its
        // consequences. A failed ftell (-1) is raised to 0, because a negative place would count
        // as undamaged.
        if (at < 0)
            at = std::max(std::ftell(f), 0L);
    }
};

} // namespace

void Einw_SetEmbedded(int on, int version)
{
    g_embedded = on != 0;
    g_embedded_version = version;
}

int Einw_Embedded(int* version)
{
    // The version is handed out even while the switch is off; only the return value tells whether
    // it applies.
    if (version)
        *version = g_embedded_version;
    return g_embedded;
}

int Einw_WriteBlock(FILE* f)
{
    if (!f)
        return 0;
    LoadStructure& m = Einw_Model();
    // Derived before the action lines are written, because they contain the class.
    Einw_DeriveKledClasses();
    if (!g_embedded)
        std::fprintf(f, "\nEINWIRK-2003 %d\n", EINW_BLOCK_VERSION);
    // The order is fixed by the reader: six values in version 1, the folder count added from
    // version 2 and the norm type from version 3.
    std::fprintf(f, " %d %d %d %d %d %d %d %d\n", m.actions.count, m.action_ids, m.load_cases.count,
                 m.load_case_ids, m.imperfections.count, m.imperfection_ids, m.folders.count, m.norm_type);

    // Entries refer to each other by position in the file, not by id. This map gives each action
    // its position from 0; an action that is null or not in the list becomes -1.
    std::unordered_map<const ActionEntry*, int> action_pos;
    int i = 0;
    for (const ActionEntry* a = m.actions.head; a; a = a->next, ++i) {
        action_pos[a] = i;
        std::fprintf(f, " %d %d %d %d %d %d %d %d \xAE%s\xAF\n", a->id, a->number, a->kind, a->type,
                     a->fatigue_relevant, a->kled_class, a->kled_auto, a->tree_state,
                     editors_scan::block_name(quoted_name(a->name, EINW_ACTION_NAME)).c_str());
    }
    std::fputs(" -1\n", f);
    auto pos = [&](const ActionEntry* a) {
        const auto it = action_pos.find(a);
        return it == action_pos.end() ? -1 : it->second;
    };

    // The serials are given in a pass of their own, because a parent may stand behind its child in
    // the list and its serial is needed when the child is written. They start at 1, so 0 can mean
    // "no parent".
    i = 0;
    for (FolderEntry* fo = m.folders.head; fo; fo = fo->next)
        fo->serial = ++i;
    for (const FolderEntry* fo = m.folders.head; fo; fo = fo->next)
        std::fprintf(f, " %d %d 0 0 %d %d %d \xAE%s\xAF\n", fo->kind, fo->bridge_type,
                     fo->parent ? fo->parent->serial : 0, pos(fo->action), fo->tree_state,
                     editors_scan::block_name(quoted_name(fo->name, EINW_FOLDER_NAME)).c_str());
    std::fputs(" -1\n", f);

    // The two references count differently: the action from 0 with -1 for none, the folder from 1
    // with 0 for none. A load case of the second action in the first folder gets 1 and 1.
    for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
        std::fprintf(f, " %d %d %d %d %d %d \xAE%s\xAF\n", lc->id, lc->number, lc->type, lc->alt_group,
                     pos(lc->action), lc->folder ? lc->folder->serial : 0, editors_scan::block_name(quoted_name(lc->name, EINW_LOAD_CASE_NAME)).c_str());
    std::fputs(" -1\n", f);

    for (const ImperfectionEntry* im = m.imperfections.head; im; im = im->next) {
        std::fprintf(f, " %d %d %d %d %d %d %f %f \xAE%s\xAF\n", im->id, im->number, im->type, im->pair_count,
                     im->mode_parameter, im->eigenform, im->eccentricity, im->creep_coefficient,
                     editors_scan::block_name(quoted_name(im->name, EINW_LOAD_CASE_NAME)).c_str());
        // %f writes six decimals, so a factor of 0.12345678 comes back as 0.123457.
        for (int k = 0; im->pairs && k < im->pair_count; ++k)
            std::fprintf(f, "     %d %f\n", im->pairs[k].load_case, im->pairs[k].factor);
    }
    std::fputs(" -1\n", f);

    // The first three characters of a group name are not written; the text starts at index 3.
    // Groups without such text are left out, and the reader gives them an empty text.
    for (int g = 0; g < EINW_ALT_GROUPS; ++g)
        if (std::strlen(m.alt_group_names[g]) > 3)
            std::fprintf(f, " %d \xAE%s\xAF\n", g, editors_scan::block_name(m.alt_group_names[g] + 3).c_str());
    std::fputs(" -1\n", f);

    // Remarks stand in one section at the end, each with the kind of its entry (1 action, 2
    // folder, 3 load case, 4 imperfection) and its position from 0. Entries without a remark write
    // nothing.
    auto remark = [&](int kind, int position, const char* text) {
        if (!text)
            return;
        std::fprintf(f, " %d %d ", kind, position);
        Write_Text_Block(f, text);
    };
    i = 0;
    for (const ActionEntry* a = m.actions.head; a; a = a->next, ++i)
        remark(1, i, a->comment);
    i = 0;
    for (const FolderEntry* fo = m.folders.head; fo; fo = fo->next, ++i)
        remark(2, i, fo->comment);
    i = 0;
    for (const LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next, ++i)
        remark(3, i, lc->comment);
    i = 0;
    for (const ImperfectionEntry* im = m.imperfections.head; im; im = im->next, ++i)
        remark(4, i, im->comment);
    std::fputs(" -1\n", f);
    return std::ferror(f) ? 0 : 1;
}

int Einw_ReadBlockWhole(FILE* f)
{
    // The model is emptied before anything is checked. A failed read therefore leaves it empty or
    // filled in part, and a caller that wants the old state back must have kept it.
    Einw_FreeAll();
    LoadStructure& m = Einw_Model();
    // A block is a whole load structure: groups it does not name have no text.
    for (int g = 0; g < EINW_ALT_GROUPS; ++g)
        m.alt_group_names[g][3] = 0;
    if (!f)
        return 0;
    int version = 0;
    if (g_embedded) {
        version = g_embedded_version;
    } else if (Find_Key_in_File("EINWIRK-2003", f, &version)) {
    } else if (Find_Key_in_File("EINWIRK-2001", f, nullptr)) {
        version = 1;
    } else {
        return 0;
    }
    // Created only now, so a stream without the block returns 0 without a report of damage.
    ReadStop stop(f);
    if (version < 1) {
        // The version stands on the key line: that line is named.
        if (g_embedded)
            stop.mark();
        else
            stop.at = Editors_KeyLineStop(f);
        return 0;
    }
    // A newer version only brings the warning. The block is then read with the longest layout
    // known here.
    if (version > EINW_BLOCK_VERSION) {
        Init_Message();
        Set_Message_Title("Warnung");
        Fill_Message("Die das System beschreibende Datei wurde mit");
        Fill_Message("einer jüngeren Version des Eingabemoduls erzeugt.");
        Fill_Message("Der Versuch, die Struktur von Einwirkungen und");
        Fill_Message("Lastfällen einzulesen, kann hierbei fehlschlagen!");
        Draw_Message();
    }

    // Values that an older version does not have stay 0: a version 1 block has no folders, and
    // norm type 0 is used up to version 2.
    int head[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    if (!read_ints(f, head, 6) || (version >= 2 && !read_int(f, &head[6])) ||
        (version >= 3 && !read_int(f, &head[7]))) {
        stop.mark();
        return 0;
    }
    m.action_ids = head[1];
    m.load_case_ids = head[3];
    m.imperfection_ids = head[5];
    m.norm_type = head[7];

    char name[256];
    // Actions: id, number, kind, type, then by version fatigue, class, auto,
    // and the tree state last.
    const int action_values = version <= 3 ? 5 : version == 4 ? 6 : version == 5 ? 7 : 8;
    for (int n = 0; n < head[0]; ++n) {
        int v[8];
        if (!read_ints(f, v, action_values) || Read_Guillemet_String(f, name) < 0) {
            // Actions read before the damage stay in the model. The test for the closing -1 still
            // follows, but it cannot move the place marked here.
            stop.mark();
            break;
        }
        ActionEntry* a = Einw_NewAction();
        if (!a)
            return 0;
        a->id = v[0];
        a->number = v[1];
        a->kind = v[2];
        a->type = v[3];
        a->fatigue_relevant = version >= 4 ? v[4] : 0;
        if (version >= 5)
            a->kled_class = v[5];
        a->kled_auto = version >= 6 ? v[6] : 0;
        // The tree state is the last value in every version: v[4] up to version 3, v[5] in version
        // 4, v[6] in version 5 and v[7] from version 6.
        a->tree_state = v[action_values - 1];
        Einw_SetName(a->name, EINW_ACTION_NAME, name);
    }
    Einw_DeriveKledClasses();
    // Also catches a count in the header that is too small: the next value is then the id of
    // another action instead of -1.
    if (!end_of_section(f)) {
        stop.mark();
        return 0;
    }
    const std::vector<ActionEntry*> actions = by_position(m.actions);

    if (version >= 2) {
        // Parent numbers are kept until all folders exist, because a folder may name a parent that
        // comes later. Number 3 then means folders[2]; a number out of range or the folder itself
        // gives no parent.
        std::vector<std::pair<FolderEntry*, int>> parents;
        for (int n = 0; n < head[6]; ++n) {
            int v[7];
            if (!read_ints(f, v, 7) || Read_Guillemet_String(f, name) < 0)
                break;
            FolderEntry* fo = Einw_NewFolder();
            if (!fo)
                return 0;
            fo->kind = v[0];
            fo->bridge_type = v[1];
            fo->action = at(actions, v[5]);
            fo->tree_state = v[6];
            Einw_SetName(fo->name, EINW_FOLDER_NAME, name);
            parents.emplace_back(fo, v[4]);
        }
        const std::vector<FolderEntry*> folders = by_position(m.folders);
        for (auto& [fo, p] : parents)
            fo->parent = p >= 1 && p <= (int)folders.size() && folders[(size_t)p - 1] != fo
                             ? folders[(size_t)p - 1] : nullptr;
        if (!end_of_section(f)) {
            stop.mark();
            return 0;
        }
    }

    // Taken again at function level, as the load cases and the remarks need it too. For version 1
    // it is empty, so no load case gets a folder.
    const std::vector<FolderEntry*> folders = by_position(m.folders);
    const int case_values = version >= 2 ? 6 : 5;
    for (int n = 0; n < head[2]; ++n) {
        int v[6] = {0, 0, 0, 0, 0, 0};
        if (!read_ints(f, v, case_values) || Read_Guillemet_String(f, name) < 0) {
            stop.mark();
            break;
        }
        LoadCaseEntry* lc = Einw_NewLoadCase();
        if (!lc)
            return 0;
        lc->id = v[0];
        lc->number = v[1];
        lc->type = v[2];
        lc->alt_group = v[3];
        lc->action = at(actions, v[4]);
        lc->folder = v[5] >= 1 && v[5] <= (int)folders.size() ? folders[(size_t)v[5] - 1] : nullptr;
        Einw_SetName(lc->name, EINW_LOAD_CASE_NAME, name);
        Einw_RefreshTexts(lc);
    }
    if (!end_of_section(f)) {
        stop.mark();
        return 0;
    }

    for (int n = 0; n < head[4]; ++n) {
        int v[6];
        double ecc = 0, creep = 0;
        if (!read_ints(f, v, 6) || !read_real(f, &ecc) || !read_real(f, &creep) ||
            Read_Guillemet_String(f, name) < 0) {
            stop.mark();
            break;
        }
        ImperfectionEntry* im = Einw_NewImperfection();
        if (!im)
            return 0;
        im->id = v[0];
        im->number = v[1];
        im->type = v[2];
        im->mode_parameter = v[4];
        im->eigenform = v[5];
        im->eccentricity = ecc;
        im->creep_coefficient = creep;
        Einw_SetName(im->name, EINW_LOAD_CASE_NAME, name);
        Einw_RefreshTexts(im);
        // A pair needs at least four bytes (" 1 1"): a larger count cannot be
        // in the stream.
        const long limit = bytes_left(f) / 4;
        // The count is limited, not rejected: with 400 bytes left, 1000000 becomes 100, and a
        // negative count becomes 0. Missing data then shows while the pairs are read or at the
        // closing -1.
        const int count = v[3] > 0 ? (int)std::min<long>(v[3], limit) : 0;
        if (count > 0) {
            im->pairs = static_cast<ImperfectionPair*>(std::calloc((size_t)count, sizeof(ImperfectionPair)));
            if (!im->pairs) {
                im->pair_count = 0;
                return 0;
            }
            int k = 0;
            for (; k < count; ++k)
                if (!read_int(f, &im->pairs[k].load_case) || !read_real(f, &im->pairs[k].factor)) {
                    stop.mark();
                    break;
                }
            // Only pairs read completely are counted, so a pair broken off halfway is not used
            // although its memory exists.
            im->pair_count = k;
        }
    }
    if (!end_of_section(f)) {
        stop.mark();
        return 0;
    }

    // The header has no count for this section; -1 ends it and is consumed here, so no
    // end_of_section follows. Any other number outside the groups marks the block as damaged.
    for (;;) {
        int g = -1;
        const bool got = read_int(f, &g);
        if (!got || g < 0 || g >= EINW_ALT_GROUPS) {
            if (!got || g != -1)
                stop.mark();
            break;
        }
        if (Read_Guillemet_String(f, name) < 0) {
            stop.mark();
            return 0;
        }
        Einw_SetAltGroupName(g, name);
    }

    // Remarks are read for version 7 only, so those of a block with a newer version are not
    // loaded.
    if (version != 7)
        return stop.at < 0;
    const std::vector<LoadCaseEntry*> load_cases = by_position(m.load_cases);
    const std::vector<ImperfectionEntry*> imperfections = by_position(m.imperfections);
    for (;;) {
        int kind = -1, position = -1;
        const bool got = read_int(f, &kind);
        // For the closing -1 the position is not read, because the test stops at the negative
        // kind. A kind without a position counts as damage.
        if (!got || kind < 0 || !read_int(f, &position)) {
            if (!got || kind != -1)
                stop.mark();
            break;
        }
        // Stays null for an unknown kind or a position outside its list. The text then has no
        // owner, and reading ends as damaged.
        char** slot = nullptr;
        if (kind == 1) {
            if (ActionEntry* a = at(actions, position))
                slot = &a->comment;
        } else if (kind == 2) {
            if (FolderEntry* fo = at(folders, position))
                slot = &fo->comment;
        } else if (kind == 3) {
            if (LoadCaseEntry* lc = at(load_cases, position))
                slot = &lc->comment;
        } else if (kind == 4) {
            if (ImperfectionEntry* im = at(imperfections, position))
                slot = &im->comment;
        }
        // A remark cut short (a NUL byte inside, a block cut in it) ends the
        // block as damaged.
        char* text = nullptr;
        if (!slot || !editors_scan::read_whole_text_block(f, &text) || !text) {
            Free_String(text);
            stop.mark();
            break;
        }
        // The entry takes over the new text. Freeing the old one first covers a second remark for
        // the same entry: the last one stays.
        Free_String(*slot);
        *slot = text;
    }
    // The result is 0 for a damaged block even though the entries read up to there remain in the
    // model.
    return stop.at < 0;
}

// Drops the result; a caller that has to know whether the block was complete uses
// Einw_ReadBlockWhole.
void Einw_ReadBlock(FILE* f) { Einw_ReadBlockWhole(f); }
