// The state and argument records of the two editors and their text lines in
// the hand-over file: copying the editor settings out of and into the
// editors, writing and reading "EINWIRK-STATE", "EINWIRK-ARGS",
// "NACHWEISE-STATE" and "NACHWEISE-ARGS", and the argument records a
// caller's request turns into.
#include "editors/edit_handover.h"

#include "base/streamio.h"
#include "base/textutil.h"
#include "design/checkmodel.h"
#include "design/loadcase.h"
#include "editors/comb_lkom.h"
#include "editors/einw_block.h"
#include "editors/einw_kinds.h"
#include "editors/einw_model.h"
#include "editors/einw_panels.h"
#include "editors/einw_wizard.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_settings.h"

#include <cstring>

namespace {

// Both limits apply, the field size and max_len, and the result is zero-terminated even for a null
// source. With size 50 and max_len 43 a name of 45 characters keeps its first 43. size must be at
// least 1, because size - 1 would wrap around for 0.
void copy_cut(char* dst, size_t size, const char* src, size_t max_len)
{
    size_t n = src ? std::strlen(src) : 0;
    if (n > max_len) n = max_len;
    if (n >= size) n = size - 1;
    if (n) std::memcpy(dst, src, n);
    dst[n] = 0;
}

// After false the values in v must not be used: some of them may have been stored before the
// reading stopped.
bool ints(FILE* f, int* v, int n) { return Read_Ints(f, v, n) == n; }

// «text» cut to the field; false when no name follows.
bool name(FILE* f, char* dst, size_t size)
{
    char buf[256];
    if (Read_Guillemet_String(f, buf) < 0) return false;
    copy_cut(dst, size, buf, size - 1);
    return true;
}

// The writers ignore this result. A failed write leaves the stream's error flag set, and ok()
// looks at that flag once at the end of a record.
int quoted_line(FILE* f, const char* text)
{
    File_Write_Quoted(f, text);
    return std::fputc('\n', f);
}

// The error flag stays set until it is cleared, so one test covers all writes before it. It says
// nothing about output that still waits in the stream's buffer.
int ok(FILE* f) { return f && !std::ferror(f) ? 1 : 0; }

// A list of count entries, one per value; false when a value is missing.
bool list(FILE* f, int count, std::vector<int>& out)
{
    // The list grows value by value and is never sized from count, so a huge count in a damaged
    // file ends at the first missing value instead of in a huge allocation.
    for (int k = 0; k < count; ++k) {
        int v;
        if (!ints(f, &v, 1)) return false;
        out.push_back(v);
    }
    return true;
}

}  // namespace

// ---- Actions editor ------------------------------------------------------------------

int Einw_GetGlobalState(ActionsEditorState* s)
{
    if (!s) return 0;
    const LoadStructure& m = Einw_Model();
    s->norm_type = m.norm_type;
    s->imperfection_types = m.imperfection_types;
    // All 20 switches are copied into the record below, so the array starts at zero: entries the
    // editor does not fill come out as 0, not as leftovers of the caller's record.
    int flags[EDIT_STATE_SCHEMES] = {};
    int selected = 0, count = 0;
    Einw_GetWizardSchemes(flags, &selected, &count, EDIT_STATE_SCHEMES);
    std::memcpy(s->scheme_switches, flags, sizeof flags);
    s->scheme_count = count;
    s->current_scheme = selected;
    std::memcpy(s->comment_switches, m.comment_switches, sizeof s->comment_switches);
    s->fatigue_option = Einw_FatigueOptionShown();
    s->kled_option = Einw_KledOptionShown();
    copy_cut(s->help_topic, sizeof s->help_topic, m.help_topic, 49);
    s->load_case_limit = m.load_case_limit;
    copy_cut(s->program_name, sizeof s->program_name, m.program_name, 49);
    return 1;
}

int Einw_SetGlobalState(const ActionsEditorState* s)
{
    if (!s) return 0;
    Einw_SetNormType(s->norm_type, s->imperfection_types);
    // The cap keeps the setter inside the switch array of the record: a count of 25 is handed on
    // as 20.
    const int n = s->scheme_count < EDIT_STATE_SCHEMES ? s->scheme_count : EDIT_STATE_SCHEMES;
    Einw_SetWizardSchemes(s->scheme_switches, s->current_scheme, n);
    Einw_SetCommentSwitches(s->comment_switches[0], s->comment_switches[1], s->comment_switches[2],
                            s->comment_switches[3]);
    Einw_ShowFatigueOption(s->fatigue_option);
    Einw_ShowKledOption(s->kled_option);
    char text[50];
    copy_cut(text, sizeof text, s->help_topic, 49);
    Einw_SetHelpTopic(text);
    // Only 43 characters of the program name are handed on, although the record holds 49. The
    // limit and the name go to the editor in one call.
    copy_cut(text, sizeof text, s->program_name, 43);
    Einw_SetLoadCaseLimit(s->load_case_limit, text);
    return 1;
}

int Einw_WriteState(FILE* f, const ActionsEditorState* s)
{
    if (!f || !s) return 0;
    // The leading line break puts the keyword on a line of its own, whatever was written before.
    // Einw_ReadState does not look at the number behind the keyword, so the order of the values
    // must be changed in both functions together.
    std::fprintf(f, "\nEINWIRK-STATE %d\n", 0);
    std::fprintf(f, "%d %d\n", s->norm_type, s->imperfection_types);
    // The limited count is written, not scheme_count itself, so it agrees with the number of
    // switch lines that follow: -1 gives 0 lines and 25 gives 20.
    const int n = s->scheme_count < 0 ? 0 : s->scheme_count > EDIT_STATE_SCHEMES ? EDIT_STATE_SCHEMES : s->scheme_count;
    std::fprintf(f, "%d %d\n", s->current_scheme, n);
    for (int k = 0; k < n; ++k) std::fprintf(f, "%d\n", s->scheme_switches[k]);
    std::fprintf(f, "%d %d %d %d\n", s->comment_switches[0], s->comment_switches[1], s->comment_switches[2],
                 s->comment_switches[3]);
    std::fprintf(f, "%d\n%d\n", s->fatigue_option, s->kled_option);
    quoted_line(f, s->help_topic);
    std::fprintf(f, "%d\n", s->load_case_limit);
    quoted_line(f, s->program_name);
    return ok(f);
}

int Einw_ReadState(FILE* f, ActionsEditorState* s)
{
    if (!f || !s || !Find_Key_in_File("EINWIRK-STATE", f, nullptr)) return 0;
    // The values are collected in a local record and copied to the caller only after the last one
    // was read. Switches beyond the count therefore hold the initial 0, not older values of the
    // caller.
    ActionsEditorState r;
    int v[2];
    if (!ints(f, v, 2)) return 0;
    r.norm_type = v[0];
    r.imperfection_types = v[1];
    if (!ints(f, v, 2) || v[1] < 0) return 0;
    r.current_scheme = v[0];
    r.scheme_count = v[1] < EDIT_STATE_SCHEMES ? v[1] : EDIT_STATE_SCHEMES;
    // The loop runs over the count in the file, not the limited one. With 25 entries, 20 to 24 are
    // read and dropped, so that the comment switches after them are found in their place.
    for (int k = 0; k < v[1]; ++k) {
        int x;
        if (!ints(f, &x, 1)) return 0;
        if (k < EDIT_STATE_SCHEMES) r.scheme_switches[k] = x;
    }
    // The conditions are evaluated from left to right, so their order is the order of the lines in
    // the file and must not be rearranged.
    if (!ints(f, r.comment_switches, 4) || !ints(f, &r.fatigue_option, 1) || !ints(f, &r.kled_option, 1) ||
        !name(f, r.help_topic, sizeof r.help_topic) || !ints(f, &r.load_case_limit, 1) ||
        !name(f, r.program_name, sizeof r.program_name))
        return 0;
    *s = r;
    return 1;
}

int Einw_WriteArgs(FILE* f, const ActionsEditorArgs* a)
{
    if (!f) return 0;
    // The default record is declared outside the branch because a may point to it until the
    // function returns.
    const ActionsEditorArgs def;
    if (!a) a = &def;
    int version = 0;
    // Inside an embedded stream the keyword line is left out. Einw_ReadArgs tests the same switch,
    // so writing and reading need the same setting, or the reader looks for a keyword that is not
    // there.
    if (!Einw_Embedded(&version)) std::fprintf(f, "\nEINWIRK-ARGS %d\n", 7);
    // The three sizes come first so that the reader can divide the values at the end. One norm
    // type with the default lists of Edit_ActionsArgsOf gives "1 3 4" and, at the end, eight lines
    // with one value each.
    std::fprintf(f, "%d %d %d\n", (int)a->norm_types.size(), (int)a->load_case_types.size(),
                 (int)a->folder_kinds.size());
    std::fprintf(f, "%d\n", a->flags);
    std::fprintf(f, "%d %d %d\n", a->action_id, a->load_case_id, a->imperfection_id);
    std::fprintf(f, "%d %d %d\n", a->locked_action, a->locked_load_case, a->locked_imperfection);
    // The lists follow in the order of their sizes above. Going through pointers avoids copying
    // the vectors.
    for (const std::vector<int>* l : {&a->norm_types, &a->load_case_types, &a->folder_kinds})
        for (int v : *l) std::fprintf(f, "%d\n", v);
    return ok(f);
}

std::unique_ptr<ActionsEditorArgs> Einw_ReadArgs(FILE* f)
{
    if (!f) return nullptr;
    int version = 0;
    // In an embedded stream reading starts at the current position, otherwise behind the keyword
    // that is searched for.
    if (!Einw_Embedded(&version) && !Find_Key_in_File("EINWIRK-ARGS", f, &version)) return nullptr;
    int counts[3], w[7];
    if (!ints(f, counts, 3) || counts[0] < 0 || counts[1] < 0 || counts[2] < 0 || !ints(f, w, 7)) return nullptr;
    auto a = std::make_unique<ActionsEditorArgs>();
    a->flags = w[0];
    a->action_id = w[1];
    a->load_case_id = w[2];
    a->imperfection_id = w[3];
    a->locked_action = w[4];
    a->locked_load_case = w[5];
    a->locked_imperfection = w[6];
    // A missing value drops the whole record, which the unique_ptr releases, so no caller sees
    // lists that are filled in part.
    if (!list(f, counts[0], a->norm_types) || !list(f, counts[1], a->load_case_types) ||
        !list(f, counts[2], a->folder_kinds))
        return nullptr;
    return a;
}

ActionsEditorArgs Edit_ActionsArgsOf(const ActionsEditRequest& r)
{
    ActionsEditorArgs a;
    // The bits for the lists are set even when the request brings no list, because each of the
    // three is filled below, from the request or with a default. The request's own bits stay set
    // as well.
    a.flags = r.flags | EINW_ARG_NORM_TYPES | EINW_ARG_LOAD_CASE_TYPES | EINW_ARG_OWNER_ONLY | 0x100 |
              EINW_ARG_FOLDER_KINDS;
    // The action is both selected and locked by the same number. This side takes the header's key,
    // while Edit_ChecksArgsOf takes the header's id.
    a.action_id = a.locked_action = r.action ? r.action->header.key : -1;
    a.load_case_id = a.locked_load_case = r.load_case ? r.load_case->header.key : -1;
    // With the bit set, value 5 (bits 0 and 2) gives the types 0 and 2; without it, value 5 is the
    // single type 5. Bits above 5 are ignored, and a set without bits gives an empty list.
    if (r.flags & EDIT_REQ_NORM_SET) {
        for (int k = 0; k <= 5; ++k)
            if (r.value & (1 << k)) a.norm_types.push_back(k);
    } else {
        a.norm_types.push_back(r.value);
    }
    // The request's list counts only with its flag: a filled list without the flag is ignored, and
    // an empty list with the flag is passed on empty.
    a.load_case_types = r.flags & EDIT_REQ_LOAD_CASE_TYPES ? r.load_case_types : std::vector<int>{1, 999, 2};
    a.folder_kinds = r.flags & EDIT_REQ_FOLDER_KINDS ? r.folder_kinds : std::vector<int>{0, 999, 1, 2};
    return a;
}

// ---- Checks editor -------------------------------------------------------------------

int Nchw_GetGlobalState(ChecksEditorState* s)
{
    if (!s) return 0;
    const ChecksModel& m = Nchw_Model();
    s->settings_word = Nchw_Settings().section_word;
    // The four limits are handed over by position. Nchw_SetGlobalState and the text line use the
    // same order, so a new order has to be carried through all of them.
    Get_Lkom_Limits(&s->limits[0], &s->limits[1], &s->limits[2], &s->limits[3]);
    s->check_remarks = m.comments_enabled;
    int* d = s->rule_defaults;
    Get_Gen_Rule_Defaults(&d[0], &d[1], &d[2], &d[3], &d[4]);
    s->auto_rule = m.auto_rule_for_new_checks;
    copy_cut(s->def_file, sizeof s->def_file, m.def_file, sizeof s->def_file - 1);
    copy_cut(s->val_file, sizeof s->val_file, m.val_file, sizeof s->val_file - 1);
    s->extremizations_supported = m.extremizations_supported;
    copy_cut(s->help_topic, sizeof s->help_topic, m.help_topic, 49);
    s->collective_limit = m.collective_limit;
    copy_cut(s->program_name, sizeof s->program_name, m.program_name, 49);
    return 1;
}

int Nchw_SetGlobalState(const ChecksEditorState* s)
{
    if (!s) return 0;
    Nchw_SetSettingsWord(s->settings_word);
    Set_Lkom_Limits(s->limits[0], s->limits[1], s->limits[2], s->limits[3]);
    Nchw_EnableCheckComments(s->check_remarks);
    const int* d = s->rule_defaults;
    Set_Gen_Rule_Defaults(d[0], d[1], d[2], d[3], d[4]);
    Nchw_SetAutoRuleForNewChecks(s->auto_rule);
    // A file name is kept whole (a path of up to 259 characters).
    char file[260];
    copy_cut(file, sizeof file, s->def_file, 259);
    Nchw_SetDefFileName(file);
    copy_cut(file, sizeof file, s->val_file, 259);
    Nchw_SetValFileName(file);
    Nchw_SetExtremizationsSupported(s->extremizations_supported);
    char text[50];
    copy_cut(text, sizeof text, s->help_topic, 49);
    Nchw_SetHelpTopic(text);
    // The program name is cut to 43 characters, as in Einw_SetGlobalState, while the help topic
    // may use the full 49.
    copy_cut(text, sizeof text, s->program_name, 43);
    Nchw_SetCollectiveLimit(s->collective_limit, text);
    return 1;
}

int Nchw_WriteState(FILE* f, const ChecksEditorState* s)
{
    if (!f || !s) return 0;
    std::fprintf(f, "\nNACHWEISE-STATE %d\n", 0);
    std::fprintf(f, "%d\n", s->settings_word);
    std::fprintf(f, "%d %d %d %d\n", s->limits[0], s->limits[1], s->limits[2], s->limits[3]);
    std::fprintf(f, "%d\n", s->check_remarks);
    std::fprintf(f, "%d %d %d %d %d\n", s->rule_defaults[0], s->rule_defaults[1], s->rule_defaults[2],
                 s->rule_defaults[3], s->rule_defaults[4]);
    std::fprintf(f, "%d\n", s->auto_rule);
    quoted_line(f, s->def_file);
    quoted_line(f, s->val_file);
    std::fprintf(f, "%d\n", s->extremizations_supported);
    quoted_line(f, s->help_topic);
    std::fprintf(f, "%d\n", s->collective_limit);
    quoted_line(f, s->program_name);
    return ok(f);
}

int Nchw_ReadState(FILE* f, ChecksEditorState* s)
{
    if (!f || !s || !Find_Key_in_File("NACHWEISE-STATE", f, nullptr)) return 0;
    ChecksEditorState r;
    // This record has a fixed number of values and no count, so one chain reads it in file order.
    // Any failure leaves before the copy to the caller's record.
    if (!ints(f, &r.settings_word, 1) || !ints(f, r.limits, 4) || !ints(f, &r.check_remarks, 1) ||
        !ints(f, r.rule_defaults, 5) || !ints(f, &r.auto_rule, 1) || !name(f, r.def_file, sizeof r.def_file) ||
        !name(f, r.val_file, sizeof r.val_file) || !ints(f, &r.extremizations_supported, 1) ||
        !name(f, r.help_topic, sizeof r.help_topic) || !ints(f, &r.collective_limit, 1) ||
        !name(f, r.program_name, sizeof r.program_name))
        return 0;
    *s = r;
    return 1;
}

int Nchw_WriteArgs(FILE* f, const ChecksEditorArgs* a)
{
    if (!f) return 0;
    const ChecksEditorArgs def;
    if (!a) a = &def;
    // The keyword is written in every case; the embedded switch of the actions side has no effect
    // on this record.
    std::fprintf(f, "\nNACHWEISE-ARGS %d\n", 0);
    std::fprintf(f, "%d\n", a->flags);
    std::fprintf(f, "%d %d %d %d\n", a->check, a->extremization, a->collective, a->rule);
    std::fprintf(f, "%d %d %d %d\n", a->spare[0], a->spare[1], a->spare[2], a->spare[3]);
    // The check-type filter is not among the values written, so a caller that needs it after
    // reading the record back has to set it again.
    return ok(f);
}

std::unique_ptr<ChecksEditorArgs> Nchw_ReadArgs(FILE* f)
{
    if (!f || !Find_Key_in_File("NACHWEISE-ARGS", f, nullptr)) return nullptr;
    // Nine values stand behind the keyword: the flags in w[0], the four numbers to select in w[1]
    // to w[4] and the spare words in w[5] to w[8].
    int w[9];
    if (!ints(f, w, 9)) return nullptr;
    auto a = std::make_unique<ChecksEditorArgs>();
    a->flags = w[0];
    a->check = w[1];
    a->extremization = w[2];
    a->collective = w[3];
    a->rule = w[4];
    for (int k = 0; k < 4; ++k) a->spare[k] = w[5 + k];
    return a;
}

ChecksEditorArgs Edit_ChecksArgsOf(const ChecksEditRequest& r)
{
    // The editor selects by number: the design model's objects carry theirs
    // as header id.
    ChecksEditorArgs a;
    a.flags = r.flags | 0x80;
    a.check = r.check ? r.check->header.id : -1;
    a.extremization = r.extremization ? r.extremization->header.id : -1;
    a.collective = r.collective ? r.collective->header.id : -1;
    a.rule = r.group ? r.group->header.id : -1;
    a.filter = r.filter;
    return a;
}
