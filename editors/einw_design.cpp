// The "EINWIRK-2003" block of the design model (see the header). The reader
// parses the whole block first and changes the group only when it is whole.
// Both sides agree on one form, so a design model survives design -> editor
// -> design: every load-case group of the regular actions is written (an
// empty folder is an editor object too), the enclosing group and the group
// of a load case are 1-based positions among the written folder lines, an
// empty alternative-group text is accepted, and remark positions of kind 1
// count the regular actions only.
#include "editors/einw_design.h"

#include "base/streamio.h"
#include "base/textblock.h"
#include "base/textutil.h"
#include "design/checkmodel.h"
#include "design/loadcase.h"
#include "design/sectionread.h"
#include "editors/block_scan.h"
#include "editors/block_stop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Shared by the whole process: a successful read stores the block's eighth head value here, and
// the writer puts it back in the same place.
int g_norm_type = 0;
// Offset between an imperfection's number in the block and its key in the model: block id 3 is
// load case key 50003. The writer subtracts it from key and number again.
const int IMPERFECTION_KEY = 50000;
const int CONTAINER_KEY = 9999999;
const char* const BLOCK = "EINWIRK-2003";

// The flag splits the group in two: load cases of a flagged action are the block's imperfections,
// while the others fill the action, folder and load-case sections.
bool is_container(const Einwirkung* a) { return (a->flags & EINWIRKUNG_FLAG_IMPERFEKTION) != 0; }

// Returns a snapshot in list order, skipping null entries, so a caller may delete or reorder
// actions of the group while it walks the result.
std::vector<Einwirkung*> actions_of(const Einwirkungsgruppe* g, bool containers)
{
    std::vector<Einwirkung*> v;
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i)
        if (Einwirkung* a = Get_Einwirkung(g, i); a && is_container(a) == containers)
            v.push_back(a);
    return v;
}

std::vector<Lastfallgruppe*> groups_of(const Einwirkung* a)
{
    std::vector<Lastfallgruppe*> v;
    for (int i = 0; i < Get_Lastfallgruppe_Anzahl(a); ++i)
        v.push_back(Get_Lastfallgruppe(a, i));
    return v;
}

// A copy of the list as well: the deletion loop in apply() and the rebuild in Placement depend on
// walking it while the action's own list changes.
std::vector<Lastfall*> cases_of(const Einwirkung* a)
{
    std::vector<Lastfall*> v;
    for (int i = 0; i < Get_Lastfall_Anzahl(a); ++i)
        v.push_back(Get_Lastfall(a, i));
    return v;
}

const char* name_of(const ObjectHeader& h) { return h.name ? h.name : ""; }

// ---- Parsed block --------------------------------------------------------------------

struct BAction {
    // The values of one action line in block order. Fields an older version does not carry stay 0.
    int key, number, kind, category, fatigue, kled, automatic;
    std::string name;
};
struct BFolder {
    // The two references count differently: action is a 0-based index into Block::actions, parent
    // is a 1-based folder line with 0 for none.
    int kind, attribute, parent, action;
    std::string name;
    long at;  // a place on its line, for the message when its action is not there
};
struct BCase {
    // As with folders, action is 0-based and folder is 1-based. For kind 2, group selects the
    // load-case type, which is group + 29.
    int key, number, kind, group, action, folder;
    std::string name;
};
struct BImperfection {
    int id, number, type, mode, eigenform;
    double eccentricity, creep;
    std::string name;
    // Load case number and factor of each pair line, kept in file order.
    std::vector<std::pair<int, double>> pairs;
};
struct BRemark {
    int kind, position;
    char* text;
};
// Holds the parsed text until the merge is over. It owns the remark texts through raw pointers, so
// it is handed on by reference; a copy would free them twice.
struct Block {
    int version = 0;
    // The counts of the sections are at 0 (actions), 2 (load cases), 4 (imperfections) and 6
    // (folders), and 7 is the norm type. The writer puts the highest keys at 1, 3 and 5, which the
    // reader does not use.
    int head[8] = {};
    std::vector<BAction> actions;
    std::vector<BFolder> folders;
    std::vector<BCase> cases;
    std::vector<BImperfection> imperfections;
    std::vector<BRemark> remarks;
    ~Block()
    {
        for (BRemark& r : remarks)
            Free_String(r.text);
    }
};

// Stops at the first value that cannot be read, so the stream stays near the damage for the
// message; the values read before it are already in v.
bool ints(FILE* f, int* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!Read_Section_Int(f, &v[i], nullptr))
            return false;
    return true;
}

bool reals(FILE* f, double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!Read_Section_Real(f, &v[i], nullptr))
            return false;
    return true;
}

// A name between « and »: false when none follows or it is empty.
bool quoted(FILE* f, std::string* out, bool trim)
{
    char buf[100];
    if (File_Read_Quoted(f, buf) <= 0)
        return false;
    if (trim)
        Str_Trim(buf, STR_TRIM_TRAILING);
    *out = buf;
    return true;
}

// The first value of a line, or the section's -1: 1 value read, 0 end of
// section, -1 failure (also more lines than the header announced).
int line_start(FILE* f, int* first, size_t read, int announced)
{
    if (!Read_Section_Int(f, first, nullptr))
        return -1;
    // The end mark is tested before the count, so a section may hold fewer lines than announced,
    // but one line more fails.
    if (*first == -1)
        return 0;
    return (int)read < announced ? 1 : -1;
}

// The block behind its key line (version checked); false where it cannot be
// read, with the stream on the damaged place.
bool parse(FILE* f, Block& b)
{
    if (!ints(f, b.head, 8))
        return false;
    // The counts only bound the sections; none can exceed what the stream holds.
    for (int k : {0, 2, 4, 6})
        b.head[k] = Section_Count_Bound(f, b.head[k], 8);

    // Integers on an action line beyond the first four: version 3 has 1, version 4 has 2, version
    // 5 has 3 and later ones have 4. The last integer is read but not used, so a version 4 line
    // has fatigue in v[4] and the unused one in v[5].
    const int extra = b.version == 3 ? 1 : b.version == 4 ? 2 : b.version == 5 ? 3 : 4;
    for (int first = 0, r; (r = line_start(f, &first, b.actions.size(), b.head[0])) != 0;) {
        int v[8] = {first};
        BAction a{};
        if (r < 0 || !ints(f, v + 1, 3 + extra) || !quoted(f, &a.name, true))
            return false;
        a.key = v[0];
        a.number = v[1];
        a.kind = v[2];
        a.category = v[3];
        a.fatigue = b.version >= 4 ? v[4] : 0;
        a.kled = b.version >= 5 ? v[5] : 0;
        a.automatic = b.version >= 6 ? v[6] : 0;
        b.actions.push_back(a);
    }
    for (int first = 0, r; (r = line_start(f, &first, b.folders.size(), b.head[6])) != 0;) {
        int v[7] = {first};
        BFolder fo{};
        if (r < 0 || !ints(f, v + 1, 6) || !quoted(f, &fo.name, true))
            return false;
        // Positions 2, 3 and 6 of the line are skipped; the writer fills them with 0, 0 and 2. The
        // stream position is taken after the name, so it still lies on this folder's line or at
        // its end.
        fo = {v[0], v[1], v[4], v[5], fo.name, std::ftell(f)};
        b.folders.push_back(fo);
    }
    for (int first = 0, r; (r = line_start(f, &first, b.cases.size(), b.head[2])) != 0;) {
        int v[6] = {first};
        BCase c{};
        if (r < 0 || !ints(f, v + 1, 5) || !quoted(f, &c.name, true))
            return false;
        c = {v[0], v[1], v[2], v[3], v[4], v[5], c.name};
        b.cases.push_back(c);
    }
    for (int first = 0, r; (r = line_start(f, &first, b.imperfections.size(), b.head[4])) != 0;) {
        int v[6] = {first};
        double d[2];
        BImperfection im{};
        // The name is kept with its trailing blanks here, unlike in the other sections.
        if (r < 0 || !ints(f, v + 1, 5) || !reals(f, d, 2) || !quoted(f, &im.name, false))
            return false;
        im.id = v[0];
        im.number = v[1];
        im.type = v[2];
        im.mode = v[4];
        im.eigenform = v[5];
        im.eccentricity = d[0];
        im.creep = d[1];
        // Pair lines follow for every imperfection that has them (they are
        // used for eigenvalue imperfections only); a pair needs 4 bytes.
        const int n = Section_Count_Bound(f, v[3], 4);
        // A bound that changed a positive count means the rest of the stream is too short for the
        // announced pairs, so the block is refused instead of read with fewer.
        if (n != (v[3] > 0 ? v[3] : 0))
            return false;
        for (int k = 0; k < n; ++k) {
            int lc = 0;
            double factor = 0;
            if (!Read_Section_Int(f, &lc, nullptr) || !Read_Section_Real(f, &factor, nullptr))
                return false;
            im.pairs.emplace_back(lc, factor);
        }
        b.imperfections.push_back(im);
    }
    // Alternative groups and remarks exist from version 7 on; an older block ends with the
    // imperfections.
    if (b.version < 7)
        return true;
    for (;;) {  // alternative groups: read and dropped (an empty text is fine)
        int g = 0;
        if (!Read_Section_Int(f, &g, nullptr))
            return false;
        if (g == -1)
            break;
        char buf[100];
        if (File_Read_Quoted(f, buf) < 0)
            return false;
    }
    for (;;) {
        int kind = 0, position = 0;
        if (!Read_Section_Int(f, &kind, nullptr))
            return false;
        // Ends on any negative kind, not just on -1, and before a position is read, because the
        // end mark stands alone.
        if (kind < 0)
            break;
        if (!Read_Section_Int(f, &position, nullptr))
            return false;
        char* text = nullptr;
        if (!editors_scan::read_whole_text_block(f, &text) || !text) {
            Free_String(text);  // a remark cut short (a NUL byte inside) is no whole block
            return false;
        }
        // From here on the Block owns the text and frees it in its destructor.
        b.remarks.push_back({kind, position, text});
    }
    return true;
}

// ---- Merge -------------------------------------------------------------------------------

// Lists rebuilt in one pass: the action list and the load-case lists take
// their new order at once instead of moving element by element.
void set_actions(Einwirkungsgruppe* g, const std::vector<Einwirkung*>& order)
{
    // The removed actions are added again below, so this relies on Remove_Einwirkung detaching
    // them without freeing them. Taking them from the end leaves the remaining indices unchanged.
    while (Get_Einwirkung_Anzahl(g) > 0)
        Remove_Einwirkung(g, Get_Einwirkung_Anzahl(g) - 1);
    for (Einwirkung* a : order)
        Add_Einwirkung(g, a);
}

void set_cases(Einwirkung* a, const std::vector<Lastfall*>& order)
{
    while (Get_Lastfall_Anzahl(a) > 0)
        Remove_Lastfall(a, Get_Lastfall_Anzahl(a) - 1);
    for (Lastfall* lc : order) {
        // A load case may come from another action's list, so its back pointer is set to the new
        // owner before it is added.
        lc->action = a;
        Add_Lastfall(a, lc);
    }
}

// Where the block puts the load cases of each action: a line goes to the
// running position within its action, which restarts at 0 whenever a line
// names another action than the line before (a plain append in the usual
// block of one run per action).
struct Placement {
    std::unordered_map<Einwirkung*, std::vector<Lastfall*>> order;
    // Covers the load cases of all actions put into this Placement, so that one moved to another
    // action is not kept in its old action's list by apply().
    std::unordered_set<Lastfall*> placed;
    void put(Einwirkung* a, Lastfall* lc, int position)
    {
        auto& v = order[a];
        // For lines c1, c2 of action 0, then c3 of action 1, then c4 of action 0, the positions
        // are 0, 1, 0, 0. The last line starts a new run and goes to the front, so action 0 ends
        // up with c4, c1, c2.
        v.insert(v.begin() + std::min<size_t>((size_t)position, v.size()), lc);
        placed.insert(lc);
    }
    // The action's new list: its placed load cases, then its old ones the
    // block did not place (stale, removed afterwards).
    void apply(Einwirkung* a)
    {
        std::vector<Lastfall*> v = order[a];
        for (Lastfall* lc : cases_of(a))
            if (!placed.count(lc))
                v.push_back(lc);
        set_cases(a, v);
    }
};

// Takes the object out of each check of the current check group; without a check group nothing is
// done. It has to run while the object still exists.
void remove_refs(void* object)
{
    Nachweisgruppe* checks = Get_Aktuelle_Nachweisgruppe();
    for (int i = 0; checks && i < Get_Nachweis_Anzahl(checks); ++i)
        Remove_Nachweis_Refs(Get_Nachweis(checks, i), object);
}

// Merges the block into the group; false when that fails. When a line of
// the block is to blame (a folder of an action the block does not hold),
// *stop is a place on that line.
bool apply(Einwirkungsgruppe* g, const Block& b, long* stop)
{
    // A folder of an action the block does not hold fails the read before
    // anything of the group is changed.
    for (const BFolder& bf : b.folders)
        if (bf.action < 0 || bf.action >= (int)b.actions.size()) {
            *stop = bf.at;
            return false;
        }
    // Everything present is stale until the block names it.
    std::unordered_set<void*> stale;
    for (Einwirkung* a : actions_of(g, false))
        stale.insert(a);
    for (Einwirkung* a : actions_of(g, true))
        stale.insert(a);
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i)
        for (Lastfall* lc : cases_of(Get_Einwirkung(g, i)))
            stale.insert(lc);

    // Built from the regular actions only, so a block line cannot turn the imperfection container
    // into a regular action. If two actions share a key, the first one is found.
    std::unordered_map<int, Einwirkung*> by_key;
    for (Einwirkung* x : actions_of(g, false))
        by_key.emplace(x->header.key, x);
    std::vector<Einwirkung*> regular(b.actions.size(), nullptr);
    std::vector<Einwirkung*> order;
    for (size_t i = 0; i < b.actions.size(); ++i) {
        const BAction& ba = b.actions[i];
        const int type = ba.kind == 1 ? EINWIRKUNG_STAENDIG : EINWIRKUNG_VERAENDERLICH;
        const auto it = by_key.find(ba.key);
        // A key that occurs twice in the block reuses the old action once; for the second line it
        // is no longer stale, so a new action is created.
        Einwirkung* a = it != by_key.end() && stale.count(it->second) ? it->second : nullptr;
        if (a) {
            ObjHeader_Set(type, ba.number, ba.key, ba.name.c_str(), &a->header);
            a->kind = ba.kind;
            a->code = ba.category;
        } else {
            a = Create_Einwirkung(g->actions, type, ba.kind, ba.category, ba.number, ba.key, ba.name.c_str(), 0,
                                  nullptr);
            if (!a)
                return false;
        }
        stale.erase(a);
        a->flags &= ~EINWIRKUNG_FLAG_IMPERFEKTION;
        a->flags = ba.fatigue ? (a->flags | EINWIRKUNG_FLAG_BIT16) : (a->flags & ~EINWIRKUNG_FLAG_BIT16);
        // The low four bits hold kled and bit 24 holds automatic; other option bits are dropped.
        // With kled 3 and automatic 1 the value is 0x1000003, which the writer splits again the
        // same way.
        a->options = (ba.kled & 0xF) | (ba.automatic ? 1 << 24 : 0);
        regular[i] = a;
        order.push_back(a);
    }
    // The block's actions at the front in block order, the others after them.
    {
        // If the group holds A, B, C and the block names C then A, the new order is C, A, B. B is
        // still stale and is deleted later, and a container also stays behind the regular actions
        // until its turn comes.
        std::unordered_set<Einwirkung*> front(order.begin(), order.end());
        for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i)
            if (!front.count(Get_Einwirkung(g, i)))
                order.push_back(Get_Einwirkung(g, i));
        set_actions(g, order);
    }

    // Every old load-case group goes; the folders of the block come new.
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i) {
        Einwirkung* a = Get_Einwirkung(g, i);
        while (Get_Lastfallgruppe_Anzahl(a) > 0)
            Delete_Lastfallgruppe(g, Get_Lastfallgruppe(a, 0));
    }
    std::vector<Lastfallgruppe*> folders(b.folders.size(), nullptr);
    for (size_t i = 0; i < b.folders.size(); ++i) {
        const BFolder& bf = b.folders[i];
        if (bf.action < 0 || bf.action >= (int)regular.size()) {
            *stop = bf.at;
            return false;
        }
        const int type = bf.kind == 2 ? 1000 : bf.kind == 999 ? 0 : bf.kind == 1 ? 30 : 1;
        // Id and key are both the 1-based line position, the same number by which parents and load
        // cases refer to the folder.
        folders[i] = Create_Lastfallgruppe(regular[(size_t)bf.action], type, bf.attribute, (int)i + 1, (int)i + 1,
                                           bf.name.c_str(), 0, nullptr, nullptr);
        if (!folders[i])
            return false;
    }
    // Parents are linked in a second pass because a folder may name one that stands further down.
    // A parent that is out of range, in another action or the folder itself counts as none.
    for (size_t i = 0; i < b.folders.size(); ++i) {
        const int p = b.folders[i].parent;
        Lastfallgruppe* parent = p >= 1 && p <= (int)folders.size() ? folders[(size_t)p - 1] : nullptr;
        folders[i]->parent = parent && parent->action == folders[i]->action && parent != folders[i] ? parent : nullptr;
    }

    // Looks through all regular actions, not just the one a line names, so a load case that the
    // block moves to another action keeps its identity.
    std::unordered_map<int, Lastfall*> case_by_key;
    for (Einwirkung* a : actions_of(g, false))
        for (Lastfall* lc : cases_of(a))
            case_by_key.emplace(lc->header.key, lc);
    Placement placement;
    const BCase* previous = nullptr;
    int running = 0;
    for (const BCase& bc : b.cases) {
        int code;
        // The reverse of the writer's mapping: type 32 is written as kind 2, group 3, and comes
        // back as 3 + 29 = 32. A line of an unknown kind is skipped before previous is set, so it
        // neither breaks a run nor uses up a position.
        if (bc.kind == 2)
            code = bc.group + 29;
        else if (bc.kind == 999)
            code = 0;
        else if (bc.kind == 1)
            code = 1;
        else
            continue;
        if (!previous || previous->action != bc.action)
            running = 0;
        previous = &bc;
        Einwirkung* action = bc.action >= 0 && bc.action < (int)regular.size() ? regular[(size_t)bc.action] : nullptr;
        if (!action)
            continue;  // an old load case of that key stays stale and goes
        Lastfallgruppe* group = bc.folder >= 1 && bc.folder <= (int)folders.size() ? folders[(size_t)bc.folder - 1]
                                                                                       : nullptr;
        // A folder must belong to the load case's own action; otherwise the load case is kept
        // without a folder.
        if (group && group->action != action)
            group = nullptr;
        const auto it = case_by_key.find(bc.key);
        Lastfall* lc = it != case_by_key.end() && stale.count(it->second) ? it->second : nullptr;
        if (lc) {
            ObjHeader_Set(code, bc.number, bc.key, bc.name.c_str(), &lc->header);
        } else {
            lc = Create_Lastfall(action, code, bc.number, bc.key, bc.name.c_str(), 0, nullptr, nullptr);
            if (!lc)
                return false;
        }
        // Also needed for a reused load case, because the folder it pointed to before was deleted
        // above.
        lc->group = group;
        stale.erase(lc);
        placement.put(action, lc, running++);
    }
    // Runs over every regular action, including those without lines in the block, since their
    // lists may still hold load cases that moved elsewhere.
    for (Einwirkung* a : actions_of(g, false))
        placement.apply(a);

    // Without announced imperfections no container is claimed, so existing ones stay stale and are
    // deleted below with their load cases.
    if (b.head[4] > 0) {
        std::vector<Einwirkung*> containers = actions_of(g, true);
        // Only the first container is kept and searched for known imperfections; further ones stay
        // stale.
        Einwirkung* c = containers.empty() ? nullptr : containers.front();
        if (c) {
            ObjHeader_Set(EINWIRKUNG_VERAENDERLICH, CONTAINER_KEY, CONTAINER_KEY, "Imperfektionen", &c->header);
            c->kind = c->code = c->options = 0;
        } else {
            c = Create_Einwirkung(g->actions, EINWIRKUNG_VERAENDERLICH, 0, 0, CONTAINER_KEY, CONTAINER_KEY,
                                  "Imperfektionen", 0, nullptr);
            if (!c)
                return false;
        }
        c->flags |= EINWIRKUNG_FLAG_IMPERFEKTION;
        stale.erase(c);
        std::unordered_map<int, Lastfall*> imperfection_by_key;
        for (Lastfall* lc : cases_of(c))
            imperfection_by_key.emplace(lc->header.key, lc);
        Placement imperfections;
        int position = 0;
        for (const BImperfection& bi : b.imperfections) {
            const int key = bi.id + IMPERFECTION_KEY;
            const auto it = imperfection_by_key.find(key);
            Lastfall* lc = it != imperfection_by_key.end() && stale.count(it->second) ? it->second : nullptr;
            if (lc) {
                ObjHeader_Set(1, bi.number + IMPERFECTION_KEY, key, bi.name.c_str(), &lc->header);
            } else {
                lc = Create_Lastfall(c, 1, bi.number + IMPERFECTION_KEY, key, bi.name.c_str(), 0, nullptr, nullptr);
                if (!lc)
                    return false;
            }
            stale.erase(lc);
            imperfections.put(c, lc, position++);
            if (bi.type == 2) {
                const int n = (int)bi.pairs.size();
                ParamSet set;
                ParamSet_Init(&set);
                // Five leading integers and two leading doubles, then one of each per pair: 3
                // pairs need 8 integers and 5 doubles.
                if (!ParamSet_Resize(&set, n + 5, n + 2, 0)) {
                    ParamSet_Free(&set);
                    return false;
                }
                set.ints[0] = n;
                set.ints[1] = bi.mode;
                set.ints[2] = bi.eigenform;
                // These two hold the offsets at which the pair entries start in ints and doubles,
                // as the loop below uses them.
                set.ints[3] = 5;
                set.ints[4] = 2;
                set.doubles[0] = bi.eccentricity;
                set.doubles[1] = bi.creep;
                for (int k = 0; k < n; ++k) {
                    set.ints[5 + k] = bi.pairs[(size_t)k].first;
                    set.doubles[2 + k] = bi.pairs[(size_t)k].second;
                }
                const int ok = Set_Lastfall_Parameter(lc, 2, &set);
                // Freed before the result is looked at, so the failing path releases the set too.
                ParamSet_Free(&set);
                if (!ok)
                    return false;
            } else {
                Set_Lastfall_Parameter(lc, 0, nullptr);
            }
        }
        imperfections.apply(c);
    }

    // What the block no longer names goes, its references first.
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i)
        for (Lastfall* lc : cases_of(Get_Einwirkung(g, i)))
            if (stale.count(lc)) {
                remove_refs(lc);
                Delete_Lastfall(g, lc);
            }
    for (Einwirkung* a : actions_of(g, false))
        if (stale.count(a)) {
            remove_refs(a);
            Delete_Einwirkung(g, a);
        }
    for (Einwirkung* a : actions_of(g, true))
        if (stale.count(a)) {
            remove_refs(a);
            Delete_Einwirkung(g, a);
        }

    if (b.version == 7) {
        // The block carries every remark: the old ones go first.
        std::vector<ObjectHeader*> kinds[4];
        for (Einwirkung* a : actions_of(g, false)) {
            kinds[0].push_back(&a->header);
            for (Lastfallgruppe* lg : groups_of(a))
                kinds[1].push_back(&lg->header);
            for (Lastfall* lc : cases_of(a))
                kinds[2].push_back(&lc->header);
        }
        for (Einwirkung* a : actions_of(g, true))
            for (Lastfall* lc : cases_of(a))
                kinds[3].push_back(&lc->header);
        for (auto& list : kinds)
            for (ObjectHeader* h : list)
                ObjHeader_Set_Comment(nullptr, h);
        for (const BRemark& r : b.remarks) {
            // A remark whose kind or position matches no object is dropped without failing the
            // read.
            if (r.kind < 1 || r.kind > 4 || r.position < 0 || r.position >= (int)kinds[r.kind - 1].size())
                continue;
            const size_t n = std::strlen(r.text);
            // The header gets a copy of its own, because the Block still frees r.text.
            ObjHeader_Set_Comment(Dup_String_N(r.text, (int)n), kinds[r.kind - 1][(size_t)r.position]);
        }
    }
    return true;
}

// Writes nothing for an object without a comment, but the caller has advanced the position
// already, so later remarks keep their true places.
void remark(FILE* f, int kind, int position, const ObjectHeader& h)
{
    if (!h.comment)
        return;
    std::fprintf(f, " %d %d ", kind, position);
    Write_Text_Block(f, h.comment);
}

} // namespace

int Einw_DesignNormType() { return g_norm_type; }
void Einw_SetDesignNormType(int norm) { g_norm_type = norm; }

int Write_Einwirk2003_Block(FILE* f)
{
    if (!f)
        return 0;
    Einwirkungsgruppe* g = Get_Aktuelle_Einwirkungsgruppe();
    std::fprintf(f, "\n%s %d\n", BLOCK, 7);
    const std::vector<Einwirkung*> regular = g ? actions_of(g, false) : std::vector<Einwirkung*>();
    const std::vector<Einwirkung*> containers = g ? actions_of(g, true) : std::vector<Einwirkung*>();
    if (regular.empty() && containers.empty()) {
        // Closes the action, folder and load-case sections. The end mark for the imperfections
        // follows below, where both branches meet.
        std::fprintf(f, " 0 0 0 0 0 0 0 %d\n -1\n -1\n -1\n", g_norm_type);
    } else {
        // The head line comes before the objects, so the highest keys are worked out in advance.
        // With action keys 4, 0, 7, 0 the highest is 7 and two are missing, which gives 9; the
        // loop below then assigns 8 and 9.
        int action_key = 0, action_missing = 0, case_key = 0, case_missing = 0, imp_index = 0, imp_missing = 0;
        int cases = 0, folders_n = 0, imperfections = 0;
        for (Einwirkung* a : regular) {
            a->header.key > 0 ? (void)(action_key = std::max(action_key, a->header.key)) : (void)++action_missing;
            folders_n += Get_Lastfallgruppe_Anzahl(a);
            for (Lastfall* lc : cases_of(a)) {
                ++cases;
                lc->header.key > 0 ? (void)(case_key = std::max(case_key, lc->header.key)) : (void)++case_missing;
            }
        }
        for (Einwirkung* c : containers)
            for (Lastfall* lc : cases_of(c)) {
                ++imperfections;
                lc->header.key > 0 ? (void)(imp_index = std::max(imp_index, lc->header.key - IMPERFECTION_KEY))
                                   : (void)++imp_missing;
            }
        std::fprintf(f, " %d %d %d %d %d %d %d %d\n", (int)regular.size(), action_key + action_missing, cases,
                     case_key + case_missing, imperfections, imp_index + imp_missing, folders_n, g_norm_type);

        std::unordered_map<const Einwirkung*, int> action_pos;
        for (Einwirkung* a : regular) {
            // The right side is evaluated first (C++17), so the size does not yet count the new
            // entry and positions start at 0. The folder map below adds 1 to start at 1.
            action_pos[a] = (int)action_pos.size();
            if (a->header.key <= 0)
                a->header.key = ++action_key;
            if (a->kind <= 0)
                a->kind = a->header.type == EINWIRKUNG_STAENDIG ? 1 : 2;
            if (a->code <= 0)
                a->code = 1;
            // The bytes AE and AF are « and » in the DOS code pages 437 and 850; the reader
            // expects the name between them.
            std::fprintf(f, " %d %d %d %d %d %d %d %d \xAE%s\xAF\n", a->header.key, a->header.id, a->kind, a->code,
                         (a->flags & EINWIRKUNG_FLAG_BIT16) ? 1 : 0, a->options & 0xF, (a->options >> 24) & 1, 2,
                         editors_scan::block_name(Pad_String(name_of(a->header), 24)).c_str());
        }
        std::fputs(" -1\n", f);

        std::unordered_map<const Lastfallgruppe*, int> folder_pos;
        for (Einwirkung* a : regular)
            for (Lastfallgruppe* lg : groups_of(a))
                folder_pos[lg] = (int)folder_pos.size() + 1;
        // Gives 0 for no folder or an unknown one, which the reader takes as none because its
        // positions start at 1.
        auto fpos = [&](const Lastfallgruppe* lg) {
            const auto it = lg ? folder_pos.find(lg) : folder_pos.end();
            return it == folder_pos.end() ? 0 : it->second;
        };
        for (Einwirkung* a : regular)
            for (Lastfallgruppe* lg : groups_of(a)) {
                const int type = lg->header.type;
                std::fprintf(f, " %d %d 0 0 %d %d 2 \xAE%s\xAF\n", type == 30 ? 1 : type == 1000 ? 2 : 0,
                             lg->attribute, fpos(lg->parent), action_pos[a], editors_scan::block_name(Pad_String(name_of(lg->header), 31)).c_str());
            }
        std::fputs(" -1\n", f);

        for (Einwirkung* a : regular)
            for (Lastfall* lc : cases_of(a)) {
                if (lc->header.key <= 0)
                    lc->header.key = ++case_key;
                const int code = lc->header.type;
                // Types 30 to 55 become kind 2 with groups 1 to 26, and type 0 becomes kind 999.
                // Any other type is written as kind 1 and is read back as type 1.
                const int kind = code >= 30 && code <= 55 ? 2 : code != 0 ? 1 : 999;
                const int group = code >= 30 && code <= 55 ? code - 29 : 1;
                std::fprintf(f, " %d %d %d %d %d %d \xAE%s\xAF\n", lc->header.key, lc->header.id, kind, group,
                             action_pos[a], fpos(lc->group), editors_scan::block_name(Pad_String(name_of(lc->header), 24)).c_str());
            }
        std::fputs(" -1\n", f);

        for (Einwirkung* c : containers)
            for (Lastfall* lc : cases_of(c)) {
                if (lc->header.key <= 0)
                    lc->header.key = ++imp_index + IMPERFECTION_KEY;
                // A missing name is written as one blank, because the reader refuses a line with
                // an empty name.
                const std::string block_text =
                    editors_scan::block_name(lc->header.name && *lc->header.name ? Pad_String(lc->header.name, 24) : " ");
                const char* name = block_text.c_str();
                const int key = lc->header.key - IMPERFECTION_KEY, number = lc->header.id - IMPERFECTION_KEY;
                const ParamSet* p = lc->params;
                if (lc->param_mode != 2) {
                    std::fprintf(f, " %d %d %d 0 0 0 0.0 0.0 \xAE%s\xAF\n", key, number, 1, name);
                } else if (p && p->nInt >= 5 && p->nDouble >= 2) {
                    // The pair count cannot exceed what the set holds.
                    const int n = std::max(0, std::min({p->ints[0], p->nInt - 5, p->nDouble - 2}));
                    p->ints[3] = 5;
                    p->ints[4] = 2;
                    std::fprintf(f, " %d %d %d %d %d %d %f %f \xAE%s\xAF\n", key, number, 2, n, p->ints[1], p->ints[2],
                                 p->doubles[0], p->doubles[1], name);
                    for (int k = 0; k < n; ++k)
                        std::fprintf(f, " %d %f\n", p->ints[5 + k], p->doubles[2 + k]);
                } else {
                    // An eigenvalue imperfection without a usable parameter set is written with
                    // fixed defaults and no pairs, and the reader builds a set of 5 integers and 2
                    // doubles from it.
                    std::fprintf(f, " %d %d %d 0 1 1 %f %f \xAE%s\xAF\n", key, number, 2, 0.1, 2.5, name);
                }
            }
    }
    std::fputs(" -1\n", f);
    for (int k = 0; k < 10; ++k)
        std::fprintf(f, " %d \xAE\xAF\n", k);
    std::fputs(" -1\n", f);
    // The counters run on over all actions instead of restarting for each one, just as the reader
    // fills its four lists.
    int n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    for (Einwirkung* a : regular) {
        remark(f, 1, n1++, a->header);
        for (Lastfallgruppe* lg : groups_of(a))
            remark(f, 2, n2++, lg->header);
        for (Lastfall* lc : cases_of(a))
            remark(f, 3, n3++, lc->header);
    }
    for (Einwirkung* c : containers)
        for (Lastfall* lc : cases_of(c))
            remark(f, 4, n4++, lc->header);
    std::fputs(" -1\n", f);
    // Output is buffered, so an error that first shows when the stream is flushed or closed is not
    // seen here.
    return std::ferror(f) ? 0 : 1;
}

int Read_Einwirk2003_Block(FILE* f)
{
    if (!f)
        return 0;
    Einwirkungsgruppe* g = Get_Aktuelle_Einwirkungsgruppe();
    // The new group becomes the current one before anything is read and stays so even if the read
    // fails. The current check group is passed on unchanged.
    if (!g) {
        g = New_Einwirkungsgruppe();
        if (!g)
            return 0;
        Set_Aktuelle_Modelle(g, Get_Aktuelle_Nachweisgruppe());
    }
    Block b;
    // Stays negative when there is no place to report, as when the block is not found or an object
    // cannot be created during the merge.
    long stop = -1;
    bool ok = false;
    if (Find_Key_in_File(BLOCK, f, &b.version)) {
        if (b.version < 3 || b.version > 7)
            stop = Editors_KeyLineStop(f);
        else if (!parse(f, b))
            stop = std::max(std::ftell(f), 0L);
        else
            ok = apply(g, b, &stop);
    }
    if (stop >= 0)
        Editors_ReportBlockStop(f, stop, BLOCK);
    // The norm type is taken over only after a complete merge; a failed read keeps the previous
    // one.
    if (ok)
        g_norm_type = b.head[7];
    Clean_Einwirkungsgruppe(g, 0);
    return ok ? 1 : 0;
}
