// The "NACHWEISE-2003" block of the checks editor's model and the
// "#NACHWEISE" section (see the header). Numbers are written and read in the
// C locale; every count read is bounded by the bytes left in the stream
// before anything is allocated.
#include "editors/nchw_block.h"

#include "design/nwerror.h"

#include "base/streamio.h"
#include "base/textblock.h"
#include "base/textutil.h"
#include "design/editorservices.h"
#include "editors/block_scan.h"
#include "editors/block_stop.h"
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_autoextr.h"
#include "editors/nchw_coef.h"
#include "editors/nchw_deffile.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_model.h"
#include "editors/nchw_objsel.h"
#include "editors/nchw_settings.h"
#include "editors/nchw_timber.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A check whose type is not in the definition file leaves a null entry here, so the checks behind
// it keep their place in the block. read_check fills the list; read_block empties it at its start,
// and Nchw_ReadBlockWhole empties it again after a refused read. The pointers are not owned and
// may outlive their check, which is why Nchw_BlockCheckAt looks a pointer up in the model before
// handing it out.
std::vector<CheckEntry*> g_block_checks;  // position in the last block read → check

using editors_scan::read_int;
using editors_scan::read_ints;
using editors_scan::read_real;
using editors_scan::read_reals;

const char* quoted(const char* name, int width) { return Pad_String(name, width); }

// The count comes first so that read_check can test it against the bytes left before it allocates.
// The numbers are then broken after each 30: a list of 65 gives three lines, with breaks in front
// of the positions 30 and 60.
void write_object_list(FILE* f, const std::vector<int>& list)
{
    if (list.empty()) {
        std::fputs("     0\n", f);
        return;
    }
    std::fprintf(f, "%6d", static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0 && i % 30 == 0)
            std::fputs("\n      ", f);
        std::fprintf(f, " %d", list[i]);
    }
    std::fputs("\n", f);
}

// Label order and number order must match read_trailer, which reads the lines one after the other.
// The factors are rounded to two decimals and the deflection limits to whole numbers, so finer
// digits do not survive writing and reading back.
void write_trailer(FILE* f)
{
    const ChecksGlobalSettings& s = Nchw_Settings();
    const double* c = s.concrete_factors;
    std::fprintf(f, "Snow: %d\n", Nchw_SnowAbove1000());
    std::fprintf(f, "Para: %d %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", s.steel_rule, s.gamma_g_choice, c[0], c[1],
                 c[2], c[3], c[4], c[5], c[6], c[7]);
    std::fprintf(f, "Holz: %d %d %d %d %.2f %.2f %.2f %.2f", s.service_class, s.timber_gamma_std, s.kmod_std,
                 s.timber_spare, s.gamma_m[0], s.gamma_m[1], s.gamma_m[2], s.kdef);
    for (double k : s.kmod)
        std::fprintf(f, " %.2f", k);
    std::fputs("\n", f);
    std::fprintf(f, "more: %d", s.deflection_std);
    for (double d : s.deflection_limit)
        std::fprintf(f, " %.0f", d);
    std::fputs("\n", f);
    std::fprintf(f, "rest: %d 0\n", s.auto_situations);
}

// The trailer; a line read only in part keeps the values it had.
void read_trailer(FILE* f)
{
    // The five labels begin with different letters. When a line is absent, fscanf fails at the
    // first letter of the next label and puts it back, so the following call still finds its line
    // whole. A new label should keep this property.
    ChecksGlobalSettings& s = Nchw_Settings();
    int snow = 0;
    if (std::fscanf(f, " Snow:%d", &snow) != 1 || snow < 0)
        snow = 0;
    Nchw_SetSnowAbove1000(snow != 0);
    int i2[2];
    double r[8];
    // Two integers and six factors are the least this line must hold; with fewer, all its settings
    // stay as they were. A line without the last two factors gets 1.5 and 1.15 for them, and then
    // all eight are copied together.
    if (std::fscanf(f, " Para:%d%d", &i2[0], &i2[1]) == 2 && read_reals(f, r, 6)) {
        s.steel_rule = i2[0];
        s.gamma_g_choice = i2[1];
        if (!read_reals(f, r + 6, 2)) {
            r[6] = 1.5;
            r[7] = 1.15;
        }
        std::copy(r, r + 8, s.concrete_factors);
    }
    int i4[4];
    // The four integers are taken even when the nine factors behind them cannot be read. The nine
    // are split in the order the writer used: three gamma_m, then kdef, then five kmod.
    if (std::fscanf(f, " Holz:%d%d%d%d", &i4[0], &i4[1], &i4[2], &i4[3]) == 4) {
        s.service_class = i4[0];
        s.timber_gamma_std = i4[1];
        s.kmod_std = i4[2];
        s.timber_spare = i4[3];
        double h[9];
        if (read_reals(f, h, 9)) {
            std::copy(h, h + 3, s.gamma_m);
            s.kdef = h[3];
            std::copy(h + 4, h + 9, s.kmod);
        }
    }
    int d = 0;
    if (std::fscanf(f, " more:%d", &d) == 1) {
        s.deflection_std = d;
        double lim[6];
        if (read_reals(f, lim, 6))
            std::copy(lim, lim + 6, s.deflection_limit);
    }
    int rest[2] = {0, 0};
    // The second number is read only to move past it; write_trailer puts a 0 there. Unlike the
    // lines above, an absent line does not keep the old value but switches the automatic
    // situations off.
    if (std::fscanf(f, " rest:%d", &rest[0]) == 1) {
        s.auto_situations = rest[0];
        read_int(f, &rest[1]);
    } else {
        s.auto_situations = 0;
    }
}

void warn_newer_version()
{
    Init_Message();
    Set_Message_Title("Warnung");
    Fill_Message("Die das System beschreibende Datei wurde mit");
    Fill_Message("einer jüngeren Version des Eingabemoduls erzeugt.");
    Fill_Message("Der Versuch, die Struktur der definierten");
    Fill_Message("Nachweise einzulesen, kann hierbei fehlschlagen!");
    Draw_Message();
}

// Negative values of an extremization or collective replaced by the
// defaults of the check type (when it is known).
template <class Entry>
void fill_type_defaults(Entry& e, const CheckTypeDef* t)
{
    if (!t)
        return;
    // A negative number stands for "not set", while 0 is a real choice and stays. With a rule_mask
    // of 3, a rule of -1 becomes 3 and a rule of 0 remains 0.
    auto fill = [](int& v, int type_value) {
        if (v < 0)
            v = type_value;
    };
    fill(e.rule, t->rule_mask);
    fill(e.rule_default, t->rule_default);
    fill(e.check_kind, t->check_kind_mask);
    fill(e.check_kind_default, t->check_kind_mask);
    fill(e.combination, t->combination_mask);
    fill(e.combination_default, t->combination_default);
}

// Tells read_block's loop whether another check may follow. Stop is also answered when an entry
// could not be created; g_stop then stays -1, so read_block has to test both.
enum class Step { next, stop };

long g_stop = -1;  // first damaged place of the block being read, -1 = none

// Marks the first damaged place of the block; the reading stops there.
Step damaged(FILE* f)
{
    // Only the first place is kept, because some callers go on reading after the damage and would
    // otherwise move the mark. ftell answers -1 on failure, which would mean "no damage" here, so
    // it is raised to 0.
    if (g_stop < 0)
        g_stop = std::max(std::ftell(f), 0L);
    return Step::stop;
}

// Reads the entries in the layout of Nchw_WriteBlock: 13 integers, the name, then v[1] lines of
// five numbers. Each entry is appended to the check before its lines are read, so after damage it
// stays there incomplete; that is harmless only because Nchw_ReadBlockWhole throws the whole block
// away.
Step read_extremizations(FILE* f, CheckEntry* c, int announced)
{
    const CheckTypeDef* t = c->check_type;
    char name[256];
    for (int i = 0; i < announced; ++i) {
        int v[13];
        if (!read_ints(f, v, 13) || Read_Guillemet_String(f, name) < 0) {
            // The mark alone refuses the block, since read_block answers false once g_stop is set.
            // Step::next merely lets read_check carry on with the next part of the check.
            damaged(f);
            return Step::next;
        }
        ExtremizationEntry* e = Nchw_AppendExtremization(c);
        if (!e)
            return Step::stop;
        e->number = v[0];
        e->kind = v[2];
        e->rule = v[3];
        e->rule_default = v[4];
        e->basis = v[5];
        e->basis_default = v[6];
        e->check_kind = v[7];
        e->check_kind_default = v[8];
        e->combination = v[9];
        e->combination_default = v[10];
        e->extra_1 = v[11];
        e->extra_2 = v[12];
        fill_type_defaults(*e, t);
        e->situation = 0;
        Einw_SetName(e->name, NCHW_EXTR_NAME, name);
        if (v[1] > 0) {
            // Tested before the resize, so a damaged count cannot ask for huge memory. The factor
            // is the five numbers of a line, in long long because a count of 500000000 would give
            // 2500000000, beyond the range of a 32-bit int.
            if (!Nchw_Count_Fits(f, 5LL * v[1]))
                return damaged(f);
            e->lines.resize(static_cast<size_t>(v[1]));
            for (ExtremizationLine& l : e->lines) {
                if (!read_int(f, &l.reference) || !read_real(f, &l.psi_dom) || !read_real(f, &l.psi_sub) ||
                    !read_real(f, &l.gamma_sup) || !read_real(f, &l.gamma_inf)) {
                    e->lines.clear();
                    return damaged(f);
                }
            }
        }
    }
    return Step::next;
}

// Works like read_extremizations, with 12 integers in the head and four numbers per line. Here too
// v[1] is the line count and is not stored, because the size of the line vector carries it.
Step read_collectives(FILE* f, CheckEntry* c, int announced)
{
    const CheckTypeDef* t = c->check_type;
    char name[256];
    for (int i = 0; i < announced; ++i) {
        int v[12];
        if (!read_ints(f, v, 12) || Read_Guillemet_String(f, name) < 0) {
            damaged(f);
            return Step::next;
        }
        CollectiveEntry* k = Nchw_AppendCollective(c);
        if (!k)
            return Step::stop;
        k->number = v[0];
        k->rule = v[2];
        k->rule_default = v[3];
        k->extra_1 = v[4];
        k->extra_2 = v[5];
        k->check_kind = v[6];
        k->check_kind_default = v[7];
        k->combination = v[8];
        k->combination_default = v[9];
        k->extra_3 = v[10];
        k->extra_4 = v[11];
        fill_type_defaults(*k, t);
        Einw_SetName(k->name, NCHW_COLL_NAME, name);
        if (v[1] > 0) {
            if (!Nchw_Count_Fits(f, 4LL * v[1]))
                return damaged(f);
            k->lines.resize(static_cast<size_t>(v[1]));
            for (CollectiveLine& l : k->lines) {
                // Two finite factors can still give an infinite product:
                // such a line is as unreadable as a missing one.
                if (!read_int(f, &l.load_case) || !read_int(f, &l.line_flag) || !read_real(f, &l.psi) ||
                    !read_real(f, &l.gamma) || !std::isfinite(l.psi * l.gamma)) {
                    k->lines.clear();
                    return damaged(f);
                }
                // The product is not in the block and is derived here, so it cannot disagree with
                // its factors: psi 0.7 and gamma 1.5 give 1.05.
                l.product = l.psi * l.gamma;
            }
        }
    }
    return Step::next;
}

// The layout grows with the version: ten integers at first, the factor text behind the lines from
// version 3, and an eleventh integer from version 4. Reading a part the version does not have
// would take numbers of the next entry for it.
Step read_rules(FILE* f, CheckEntry* c, int announced, int version)
{
    char name[256];
    for (int i = 0; i < announced; ++i) {
        // Set to zero because a block below version 4 does not fill v[10]; imperfection_signs is
        // then 0.
        int v[11] = {};
        if (!read_ints(f, v, 10) || (version >= 4 && !read_int(f, &v[10])) || Read_Guillemet_String(f, name) < 0) {
            damaged(f);
            return Step::next;
        }
        GenRuleEntry* r = Nchw_AppendGenRule(c);
        if (!r)
            return Step::stop;
        r->number = v[0];
        r->generated_count = v[1];
        r->superposition_rule = v[3];
        r->check_kind = v[4];
        r->combination_type = v[5];
        r->allow_without_imperfection = v[6];
        r->allow_several_imperfections = v[7];
        r->leading_unfavourable = v[8];
        r->main_combinations = v[9];
        r->imperfection_signs = v[10];
        // These stand for blocks below version 3, which have no factor text. From version 3 on,
        // Read_Gen_Rule_Factors runs after them, so they must be set before that call.
        r->factor_definition = 1;
        r->factor_selector = 1;
        Einw_SetName(r->name, NCHW_COLL_NAME, name);
        if (v[2] > 0) {
            if (!Nchw_Count_Fits(f, 4LL * v[2]))
                return damaged(f);
            r->lines.resize(static_cast<size_t>(v[2]));
            for (GenRuleLine& l : r->lines) {
                if (!read_int(f, &l.kind) || !read_int(f, &l.number) || !read_int(f, &l.setting) ||
                    !read_int(f, &l.grouping)) {
                    r->lines.clear();
                    return damaged(f);
                }
            }
        }
        if (version >= 3) {
            // A factor text that cannot be read hides the rest of the block.
            if (!Read_Gen_Rule_Factors(f, r))
                return damaged(f);
        }
    }
    return Step::next;
}

// The comment of a check (version 5): the text block "TXB<n>" and its n
// bytes, which the writer always puts behind the check's last rule. A block
// cut before it or inside it has lost the end of the check (a rule cut at
// its end reads whole otherwise).
Step read_comment(FILE* f, CheckEntry* c)
{
    // The old text is released and the pointer cleared before the read, so a failed read cannot
    // leave the check pointing at freed memory.
    std::free(c->comment);
    c->comment = nullptr;
    if (!editors_scan::read_whole_text_block(f, &c->comment))
        return damaged(f);
    return Step::next;
}

// One check; Step::stop ends the checks (the trailer is still read unless
// *skip_trailer).
Step read_check(FILE* f, int version, bool* skip_trailer)
{
    int v[9] = {};
    const int values = version == 1 ? 8 : 9;
    int head[9];
    // Without the head there is no telling how far the check reaches, so this is the one case in
    // which the trailer is not looked for either.
    if (!read_ints(f, head, values)) {
        *skip_trailer = true;
        return damaged(f);
    }
    // Version 1 has no rule count: the object modes follow the counts.
    for (int i = 0; i < 5; ++i)
        v[i] = head[i];
    v[5] = version == 1 ? 0 : head[5];
    // The three object modes are the last three numbers of the head in both layouts. With 8 values
    // they are head[5] to head[7], with 9 values head[6] to head[8], since the rule count sits in
    // front of them.
    for (int i = 0; i < 3; ++i)
        v[6 + i] = head[values - 3 + i];
    char name[256];
    if (Read_Guillemet_String(f, name) < 0)
        return damaged(f);
    CheckEntry* c = Nchw_NewCheck();
    if (!c)
        return Step::stop;
    // Entered before the rest is read, so the index equals the check's place in the block even if
    // the check is dropped further down.
    g_block_checks.push_back(c);
    c->number = v[0];
    // May be null for an unknown type. The check is still read to its end, because only that
    // brings the stream to the start of the next check.
    c->check_type = Nchw_FindCheckType(v[1]);
    c->active = v[2];
    for (int k = 0; k < NCHW_MAX_OBJECT_KINDS; ++k)
        c->object_mode[k] = v[6 + k];
    Einw_SetName(c->name, NCHW_CHECK_NAME, name);
    c->tree_state = 2;
    // The defaults go in first because the block may hold fewer option values than the check has;
    // the loop further down overwrites only those that are present.
    if (const CheckTypeDef* t = c->check_type)
        for (int i = 0; i < NCHW_OPTION_VALUES; ++i)
            c->option_value[i] = t->options[i].default_value;

    Step step = Step::next;
    for (int k = 0; k < NCHW_MAX_OBJECT_KINDS && step == Step::next; ++k) {
        int n = 0;
        // A count of zero or below gives an empty list and needs no size test. A positive one is
        // tested first, as each number takes up bytes in the stream.
        if (!read_int(f, &n) || (n > 0 && !Nchw_Count_Fits(f, n))) {
            step = damaged(f);
            break;
        }
        std::vector<int>& list = c->object_list[k];
        list.assign(static_cast<size_t>(std::max(n, 0)), 0);
        for (int& x : list)
            if (!read_int(f, &x)) {
                list.clear();
                step = damaged(f);
                // This leaves only the inner loop; the outer one ends through its own test of
                // step.
                break;
            }
    }
    int m = 0;
    if (step == Step::next && (!read_int(f, &m) || (m > 0 && !Nchw_Count_Fits(f, m))))
        step = damaged(f);
    // Values beyond NCHW_OPTION_VALUES are read and dropped, not left out, so that the
    // extremizations behind them are found at the right place.
    for (int i = 0; step == Step::next && i < m; ++i) {
        int x = 0;
        if (!read_int(f, &x))
            step = damaged(f);
        else if (i < NCHW_OPTION_VALUES)
            c->option_value[i] = x;
    }
    // The order of the parts is that of Nchw_WriteBlock and must change on both sides together.
    // Each part runs only while the one before it answered next.
    if (step == Step::next)
        step = read_extremizations(f, c, v[3]);
    if (step == Step::next)
        step = read_collectives(f, c, v[4]);
    if (step == Step::next && version >= 2)
        step = read_rules(f, c, v[5], version);
    if (step == Step::next && version >= 5)
        step = read_comment(f, c);
    // Reached after damage as well, so a check without a type never stays in the model. The entry
    // is set to null instead of being removed: Nchw_GenerateBlockRuleToFile tells a dropped check
    // from a position that does not exist by it.
    if (!c->check_type) {
        g_block_checks.back() = nullptr;
        Nchw_FreeCheck(c);
    }
    return step;
}

// The reference of an extremization line names an action of the kind code
// (basis 0) or a load case of such an action.
bool line_has_kind(const ExtremizationEntry* e, int code)
{
    // One matching line is enough. A reference that finds no action or load case, or a load case
    // without an action row, is passed over and does not count as a match.
    for (const ExtremizationLine& l : e->lines) {
        const RuleActionRow* a = nullptr;
        if (e->basis == 0)
            a = Comb_FindAction(l.reference);
        else if (const RuleLoadCaseRow* lc = Comb_FindLoadCase(l.reference))
            a = lc->actionRow;
        if (a && a->kind == code)
            return true;
    }
    return false;
}

int catalogue_size(int k)
{
    const ObjectCatalogue* c = ObjSel_Catalogue(k);
    return c ? static_cast<int>(c->entries.size()) : 0;
}

}  // namespace

const NchwSectionHandlers& Nchw_StandardSectionHandlers()
{
    // Static, so the reference handed out stays valid for the whole run. The order is
    // extremization, collective, rule, as the fields of the structure expect.
    static const NchwSectionHandlers standard = {Nchw_WriteExtrGroupText, Nchw_WriteCollGroupText,
                                                 Nchw_WriteRuleGroupText};
    return standard;
}

int Nchw_WriteBlock(FILE* f)
{
    if (!f)
        return 0;
    // Has to come before the first output, so that the block is written with the factors of the
    // national annex in force.
    Copy_NAD_Factors_To_Rules();
    ChecksModel& m = Nchw_Model();
    // The number of checks follows the key, where Find_Key_in_File picks it up, and the version
    // stands on a line of its own. Any change to the layout below needs a new version and a
    // matching branch in the reading functions.
    std::fprintf(f, "\nNACHWEISE-2003 %d\n%d\n", m.checks.count, NCHW_BLOCK_VERSION);
    for (const CheckEntry* c = m.checks.head; c; c = c->next) {
        const CheckTypeDef* t = c->check_type;
        // The numbers are in the order read_check expects: number, type, active, three counts,
        // three object modes. The bytes AE and AF enclose the name, which may contain blanks;
        // Read_Guillemet_String reads it back. A check without a type is written with type 0.
        std::fprintf(f, " %d %d %d %d %d %d %d %d %d \xAE%s\xAF\n", c->number, t ? t->id : 0, c->active,
                     c->extremization_count(), c->collective_count(), c->rule_count(), c->object_mode[0],
                     c->object_mode[1], c->object_mode[2], editors_scan::block_name(quoted(c->name, NCHW_CHECK_NAME)).c_str());
        for (const std::vector<int>& list : c->object_list)
            write_object_list(f, list);
        // A check without a type writes the count 0 and no values, which the reader accepts as an
        // empty option line.
        const int options = t ? std::min(t->option_count, NCHW_OPTION_VALUES) : 0;
        std::fprintf(f, "%6d", options);
        for (int i = 0; i < options; ++i)
            std::fprintf(f, " %d", c->option_value[i]);
        std::fputs("\n", f);
        for (const ExtremizationEntry* e = c->extremizations.head; e; e = e->next) {
            std::fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d %d %d \xAE%s\xAF\n", e->number, e->line_count(),
                         e->kind, e->rule, e->rule_default, e->basis, e->basis_default, e->check_kind,
                         e->check_kind_default, e->combination, e->combination_default, e->extra_1, e->extra_2,
                         editors_scan::block_name(quoted(e->name, NCHW_EXTR_NAME)).c_str());
            for (const ExtremizationLine& l : e->lines)
                std::fprintf(f, "          %d %f %f %f %f\n", l.reference, l.psi_dom, l.psi_sub, l.gamma_sup,
                             l.gamma_inf);
        }
        for (const CollectiveEntry* k = c->collectives.head; k; k = k->next) {
            std::fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d %d \xAE%s\xAF\n", k->number, k->line_count(),
                         k->rule, k->rule_default, k->extra_1, k->extra_2, k->check_kind, k->check_kind_default,
                         k->combination, k->combination_default, k->extra_3, k->extra_4,
                         editors_scan::block_name(quoted(k->name, NCHW_COLL_NAME)).c_str());
            for (const CollectiveLine& l : k->lines)
                std::fprintf(f, "          %d %d %f %f\n", l.load_case, l.line_flag, l.psi, l.gamma);
        }
        for (const GenRuleEntry* r = c->rules.head; r; r = r->next) {
            std::fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d \xAE%s\xAF\n", r->number, r->generated_count,
                         static_cast<int>(r->lines.size()), r->superposition_rule, r->check_kind,
                         r->combination_type, r->allow_without_imperfection, r->allow_several_imperfections,
                         r->leading_unfavourable, r->main_combinations, r->imperfection_signs,
                         editors_scan::block_name(quoted(r->name, NCHW_COLL_NAME)).c_str());
            for (const GenRuleLine& l : r->lines)
                std::fprintf(f, "          %d %d %d %d\n", l.kind, l.number, l.setting, l.grouping);
            Write_Gen_Rule_Factors(f, r);
        }
        Write_Text_Block(f, c->comment);
    }
    write_trailer(f);
    // The stream error is sticky, so this one test covers all the output above.
    return std::ferror(f) ? 0 : 1;
}

namespace {

// Reads the block into the (empty) checks list of the model; true when it
// was found and read whole.
bool read_block(FILE* f)
{
    g_block_checks.clear();
    g_stop = -1;
    int count = 0, version = 0;
    // The newer key is tried first and carries a version line. The older key has none and is taken
    // as version 1. With neither present the answer is false without a report, since a file
    // without checks is not a damaged one.
    if (Find_Key_in_File("NACHWEISE-2003", f, &count)) {
        if (!read_int(f, &version) || version <= 0) {
            Editors_ReportBlockStop(f, std::max(std::ftell(f), 0L), "NACHWEISE-2003");
            return false;
        }
    } else if (Find_Key_in_File("NACHWEISE-2001", f, &count)) {
        version = 1;
    } else {
        return false;
    }
    // Only a warning: the block is still read by the rules of the highest version known here, and
    // fails later if its layout does not fit.
    if (version > NCHW_BLOCK_VERSION)
        warn_newer_version();
    bool skip_trailer = false;
    bool stopped = false;
    for (int i = 0; i < count && !stopped; ++i)
        stopped = read_check(f, version, &skip_trailer) == Step::stop;
    // Also runs after a stopped check. The settings it may change then do no lasting damage,
    // because Nchw_ReadBlockWhole puts the old ones back when the block is refused.
    if (!skip_trailer)
        read_trailer(f);
    if (g_stop >= 0)
        Editors_ReportBlockStop(f, g_stop, "NACHWEISE-2003");
    return g_stop < 0 && !stopped;
}

}  // namespace

void Nchw_ReadBlock(FILE* f) { Nchw_ReadBlockWhole(f); }

int Nchw_ReadBlockWhole(FILE* f)
{
    // The definition file must be read first, since read_check looks up each check's type while
    // reading.
    if (!f || !Nchw_ReadDefFile())
        return 0;
    // The model before the block is kept aside: a refused block (absent, cut
    // inside a check or a rule) must not leave the part read in its place.
    ChecksModel& m = Nchw_Model();
    // Copies the list's ends, not the checks. Emptying m.checks afterwards frees nothing and lets
    // read_block append to a fresh list while the old checks stay intact.
    const EinwList<CheckEntry> before = m.checks;
    CheckEntry* const current_check = m.current_check;
    ExtremizationEntry* const current_extremization = m.current_extremization;
    CollectiveEntry* const current_collective = m.current_collective;
    GenRuleEntry* const current_rule = m.current_rule;
    const ChecksGlobalSettings settings = Nchw_Settings();
    m.checks = EinwList<CheckEntry>();
    if (read_block(f)) {
        // Nchw_FreeAll works on the model's list, so the old checks are put back for it to free
        // and the new list is installed afterwards. Without this exchange the new checks would be
        // freed and the old ones lost.
        const EinwList<CheckEntry> read = m.checks;
        m.checks = before;
        Nchw_FreeAll();
        m.checks = read;
        return 1;
    }
    // Ends only because Nchw_FreeCheck takes the freed check out of the list, which moves the head
    // on.
    while (m.checks.head)
        Nchw_FreeCheck(m.checks.head);
    m.checks = before;
    // The current entries are put back with the list they belong to, as reading may have pointed
    // them at checks that have just been freed.
    m.current_check = current_check;
    m.current_extremization = current_extremization;
    m.current_collective = current_collective;
    m.current_rule = current_rule;
    Nchw_Settings() = settings;
    // Its entries point at the checks freed above, so it is emptied; after a refused read no block
    // position is valid.
    g_block_checks.clear();
    return 0;
}

// Answers null for a position outside the block, for a check dropped for its type and for one no
// longer in the model.
CheckEntry* Nchw_BlockCheckAt(int position)
{
    if (position < 0 || position >= static_cast<int>(g_block_checks.size()))
        return nullptr;
    CheckEntry* c = g_block_checks[static_cast<size_t>(position)];
    return c && Nchw_FindCheckIndex(c) >= 0 ? c : nullptr;
}

int Nchw_GenerateBlockRuleToFile(int block_position, int rule_index, FILE* f)
{
    if (!f)
        return 0;
    // A null entry at a position read is a check dropped for its type.
    if (block_position >= 0 && block_position < static_cast<int>(g_block_checks.size()) &&
        !g_block_checks[static_cast<size_t>(block_position)])
        return RULE_GEN_TYPE_UNDEFINED;
    const CheckEntry* c = Nchw_BlockCheckAt(block_position);
    const GenRuleEntry* r = c ? Einw_At(c->rules, rule_index) : nullptr;
    if (!r)
        return RULE_GEN_RULE_MISSING;
    // Codes outside these ranges are refused before the generation starts, so damaged numbers in
    // the block are answered as such and not as a rule without collectives.
    if (r->superposition_rule < 0 || r->superposition_rule > 3 || r->check_kind < 0 || r->check_kind > 1 ||
        r->combination_type < 0 || r->combination_type > 2)
        return RULE_GEN_CODES_INVALID;
    // The block position has to be turned into the model's index, because dropped checks count
    // only in the former. If the second of three checks was dropped, block position 2 cannot be
    // the index, as the model holds only the indices 0 and 1.
    const int n = Nchw_GenerateRuleToFile(Nchw_FindCheckIndex(c), rule_index, f);
    // Once per group (the run generates a group once).
    if (!std::ferror(f))
        Nchw_WarnRuleOutcome(c, r, n);
    return n;
}

// ---- Option mapping -----------------------------------------------------------------

int Nchw_MapIdsByDef(int type_id, const int* values, int value_count, int* options, int capacity)
{
    if (!options || capacity <= 0)
        return 0;
    std::fill(options, options + capacity, 0);
    if (!Nchw_ReadDefFile())
        return 0;
    const CheckTypeDef* t = Nchw_FindCheckType(type_id);
    if (!t)
        return 0;
    const int m = std::min({t->option_count, capacity, NCHW_OPTION_VALUES});
    for (int i = 1; values && i <= value_count; ++i)
        for (int j = 0; j < m; ++j) {
            const CheckTypeOption& o = t->options[j];
            if (o.slot == i && (o.option_kind == 1 || o.option_kind == 2)) {
                options[j] = values[i - 1];
                // The first option with the slot takes the value; further ones sharing the slot
                // keep 0.
                break;
            }
        }
    return m;
}

// The way back of Nchw_MapIdsByDef. For options with the slots 3 and 1 and the contents 30 and 10,
// three values become 10, 0, 30; the 0 shows that no option uses slot 2. The values are cleared
// first, so an unknown type gives zeros.
void Nchw_MapObjectsByDef(int type_id, const int* options, int option_count, int* values, int value_count)
{
    if (!values || value_count <= 0)
        return;
    std::fill(values, values + value_count, 0);
    if (!options || !Nchw_ReadDefFile())
        return;
    const CheckTypeDef* t = Nchw_FindCheckType(type_id);
    if (!t)
        return;
    const int m = std::min({t->option_count, option_count, NCHW_OPTION_VALUES});
    for (int i = 1; i <= value_count; ++i)
        for (int j = 0; j < m; ++j) {
            const CheckTypeOption& o = t->options[j];
            if (o.slot == i && (o.option_kind == 1 || o.option_kind == 2)) {
                values[i - 1] = options[j];
                break;
            }
        }
}

// ---- "#NACHWEISE" -------------------------------------------------------------------

void Nchw_WriteOptionLine(const CheckEntry* c, FILE* f)
{
    if (!f)
        return;
    // Indexed by the slot itself, so place 0 stays unused and 99 is the highest slot accepted.
    int slots[100] = {};
    bool alt_stored[100] = {};
    int highest = 0;
    const CheckTypeDef* t = c ? c->check_type : nullptr;
    for (int i = 0; t && i < std::min(t->option_count, NCHW_OPTION_VALUES); ++i) {
        const CheckTypeOption& o = t->options[i];
        if (o.slot < 1 || o.slot > 99)
            continue;
        if (o.option_kind == 1) {
            slots[o.slot] = c->option_value[i];
        } else if (o.option_kind == 2) {
            // Among options of kind 2 that share a slot, the first one counts. Those of kind 1
            // store each time, so among them the last one wins.
            if (alt_stored[o.slot])
                continue;
            slots[o.slot] = c->option_value[i];
            alt_stored[o.slot] = true;
        } else {
            continue;
        }
        highest = std::max(highest, o.slot);
    }
    // Gaps are written as 0, because a value is recognised by its position in the line: slot 1
    // with 7 and slot 3 with 2 give " 7 0 2 /". Without a check or a type only the slash is
    // written.
    for (int s = 1; s <= highest; ++s)
        std::fprintf(f, " %d", slots[s]);
    std::fputs(" /\n", f);
}

int Nchw_WriteNachweiseSection(FILE* f, int linear, int nonlinear, const NchwSectionHandlers* handlers)
{
    if (!f)
        return 0;
    const NchwSectionHandlers& h = handlers ? *handlers : Nchw_StandardSectionHandlers();
    Copy_NAD_Factors_To_Rules();
    ChecksModel& m = Nchw_Model();
    std::fputs("\n#NACHWEISE\n", f);
    bool complete = true;  // every entry written by its handler
    for (CheckEntry* c = m.checks.head; c; c = c->next) {
        const CheckTypeDef* t = c->check_type;
        // Only the lowest bit of active decides whether the check goes into the section.
        if (!t || !(c->active & 1))
            continue;
        // Mode 1 needs the linear analysis and mode 2 the nonlinear one; checks with another mode
        // are written in either case.
        if ((t->analysis_mode == 1 && !linear) || (t->analysis_mode == 2 && !nonlinear))
            continue;
        const bool extr = m.extremizations_supported && c->extremization_count() > 0;
        // A check with nothing to evaluate gets no entry at all, not even a head. Extremizations
        // do not count when the model does not support them.
        if (!extr && c->collective_count() == 0 && c->rule_count() == 0)
            continue;
        const int kinds = std::min(t->object_kind_count, NCHW_MAX_OBJECT_KINDS);
        // The head announces the number of object lines, so this count must follow the same cases
        // as the loop at the end of the check. A catalogue of 40 under mode 0 and a list of 3
        // under mode 2 give 43; other modes add nothing.
        int objects = 0;
        for (int k = 0; k < kinds; ++k) {
            if (c->object_mode[k] == 0)
                objects += catalogue_size(t->object_kinds[k].catalogue);
            else if (c->object_mode[k] == 2)
                objects += static_cast<int>(c->object_list[k].size());
        }
        std::fprintf(f, " %d %d %d %d %d '%s' %d /\n /\n", c->number, t->id, extr ? c->extremization_count() : 0,
                     c->collective_count(), objects, quoted(c->name, NCHW_CHECK_NAME), c->rule_count());
        Nchw_WriteOptionLine(c, f);
        if (m.extremizations_supported)
            for (ExtremizationEntry* e = c->extremizations.head; e; e = e->next) {
                // The flag word is a sum of bits: 1 for references to actions, 16 for rule 4, 256
                // for a special load, 512 for an earthquake. An extremization with basis 0 and a
                // line of kind 99 gets 257.
                const int flags = (e->basis == 0 ? 1 : 0) + (e->rule == 4 ? 16 : 0) +
                                  (line_has_kind(e, 99) ? 256 : 0) + (line_has_kind(e, 100) ? 512 : 0);
                // The handler stands in front of complete, so it is called even after an earlier
                // one failed and the section keeps all its entries. A null handler writes nothing
                // and makes the result 0.
                complete = h.extremization && h.extremization(f, c, e, flags) && complete;
            }
        for (CollectiveEntry* k = c->collectives.head; k; k = k->next) {
            const int flags = (Nchw_LkomHasSpecialLoad(k) ? 256 : 0) + (Nchw_LkomHasEarthquake(k) ? 512 : 0);
            complete = h.collective && h.collective(f, c, k, flags) && complete;
        }
        for (GenRuleEntry* r = c->rules.head; r; r = r->next)
            complete = h.rule && h.rule(f, c, r, 0) && complete;
        for (int k = 0; k < kinds; ++k) {
            const int cat = t->object_kinds[k].catalogue;
            if (c->object_mode[k] == 0) {
                if (const ObjectCatalogue* oc = ObjSel_Catalogue(cat))
                    for (const ObjectCatalogueEntry& o : oc->entries)
                        std::fprintf(f, "    %d %d /\n", o.number, cat);
            } else if (c->object_mode[k] == 2) {
                for (int n : c->object_list[k])
                    std::fprintf(f, "    %d %d /\n", n, cat);
            }
        }
    }
    // A 0 where the next check's number would stand ends the section; it is written even when no
    // check qualified.
    std::fputs(" 0 /\n", f);
    return complete && !std::ferror(f) ? 1 : 0;
}

int Nchw_WriteNachweise(FILE* f, int linear, int nonlinear)
{
    return Nchw_WriteNachweiseSection(f, linear, nonlinear, nullptr);
}
