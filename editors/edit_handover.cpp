// The hand-over flows between the design model and the editors (see the
// header). Every flow works on one TMBL.TMP in the project directory that it
// creates exclusively and removes on every exit; a flow that finds the file
// already there (another flow of the project, or a link planted under that
// name) stops with a message and touches nothing.
#include "editors/edit_handover.h"

#include "base/projfile.h"
#include "design/checkmodel.h"
#include "design/checktext.h"
#include "design/editorservices.h"
#include "design/loadcase.h"
#include "editors/comb_publish.h"
#include "editors/einw_block.h"
#include "editors/edit_entry.h"
#include "editors/einw_design.h"
#include "editors/einw_doc.h"
#include "editors/einw_model.h"
#include "editors/nchw_autoextr.h"
#include "editors/nchw_block.h"
#include "editors/nchw_deffile.h"
#include "editors/nchw_doc.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

EditHandoverHooks g_hooks = {};

const char* const TMBL = "TMBL.TMP";

void message(std::initializer_list<const char*> lines)
{
    Init_Message();
    Set_Message_Title("Fehler");
    for (const char* l : lines) Fill_Message(l);
    Draw_Message();
}

// TMBL.TMP of one flow: created exclusively (no file or link of the name may
// exist), reopened as the flow needs, closed and removed when the flow ends.
class HandoverFile {
public:
    ~HandoverFile() { remove(); }
    // Creates the file anew for writing and reading; false with a message
    // when the path cannot be formed or the file cannot be created.
    bool create()
    {
        if (!have_path_) {
            if (!Make_Project_Path(path_, TMBL, sizeof path_)) {
                message({"Der Pfad der Übergabedatei TMBL.TMP ist zu lang."});
                return false;
            }
            have_path_ = true;
        }
        remove();
        if (!plat_path(path_, sys_, sizeof sys_)) return false;
        const int fd = ::open(sys_, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                message({"Die Übergabedatei TMBL.TMP existiert bereits:", path_,
                         "Läuft eine andere Bearbeitung dieses Projekts?"});
            else
                message({"Die Übergabedatei TMBL.TMP kann nicht angelegt werden:", path_});
            return false;
        }
        f_ = ::fdopen(fd, "w+");
        if (!f_) {
            ::close(fd);
            ::unlink(sys_);
            return false;
        }
        created_ = true;
        return true;
    }
    // Reopens the file this flow created for writing ("w") or reading
    // ("r"); a link put in its place is not followed.
    bool reopen(const char* mode)
    {
        close();
        if (!created_) return false;
        const bool write = mode[0] == 'w';
        const int fd = write ? ::open(sys_, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600)
                             : ::open(sys_, O_RDONLY | O_NOFOLLOW);
        if (fd < 0) return false;
        f_ = ::fdopen(fd, write ? "w" : "r");
        if (!f_) ::close(fd);
        return f_ != nullptr;
    }
    // Closes the stream; false when a write failed or was not complete.
    bool close()
    {
        if (!f_) return true;
        const bool good = !std::ferror(f_);
        const bool closed = std::fclose(f_) == 0;
        f_ = nullptr;
        return good && closed;
    }
    void remove()
    {
        close();
        if (created_) ::unlink(sys_);
        created_ = false;
    }
    FILE* f() const { return f_; }
    const char* path() const { return path_; }
    bool good() const { return f_ && !std::ferror(f_); }

private:
    char path_[PROJECT_PATH_MAX + 1] = "";
    char sys_[4096] = "";
    bool have_path_ = false;
    bool created_ = false;
    FILE* f_ = nullptr;
};

// The checks side: the design model's block and the checks editor's model.
// The editor reads a block only with its check-type definitions; without
// them it would hand back an empty model, so the flow stops instead.
int write_nachweise(FILE* f) { return Write_Nachweise2003_Block(f); }
int nchw_read_block(FILE* f)
{
    if (!f || !Nchw_ReadDefFile()) return 0;
    return Nchw_ReadBlockWhole(f);
}
int read_nachweise(FILE* f) { return Read_Nachweise2003_Block(f); }
int nchw_write_block(FILE* f) { return Nchw_WriteBlock(f); }
// The checks dialog and documentation of this system unless a test put its
// own in.
int nchw_edit_dialog(ChecksEditorArgs* a)
{
    return g_hooks.nchw_edit_dialog ? g_hooks.nchw_edit_dialog(a) : Nchw_EditDialog(a);
}
int nchw_write_documentation(FILE* doc)
{
    return g_hooks.nchw_write_documentation ? g_hooks.nchw_write_documentation(doc) : Nchw_WriteDocumentation(doc);
}

void read_back_failed(const char* block, const char* what)
{
    message({"Das Ergebnis der Bearbeitung konnte nicht gelesen werden:", block, what,
             "Die Änderungen wurden nicht übernommen."});
}

// The project's editor program; waits for its end. False when it cannot be
// found or started.
bool run_program(const char* name, const char* tmbl)
{
    const std::string program = Edit_FindEditorProgram(name);
    if (program.empty()) {
        const std::string line = "Das Bearbeitungsprogramm " + std::string(name) + " wurde weder im";
        message({line.c_str(), "Programmverzeichnis noch im Verzeichnis EXEC gefunden."});
        return false;
    }
    const char* job = CurOb_Basicname();
    const char* argv[] = {program.c_str(), tmbl, job ? job : "", nullptr};
    if (KBZSpawnv(0, program.c_str(), argv) >= 0) return true;
    message({"Das Bearbeitungsprogramm kann nicht gestartet werden:", program.c_str()});
    return false;
}

Lastfall* find_load_case_by_key(const Einwirkungsgruppe* g, int key)
{
    if (key <= 0) return nullptr;
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i)
        if (const Einwirkung* a = Get_Einwirkung(g, i))
            for (int k = 0; k < Get_Lastfall_Anzahl(a); ++k)
                if (Lastfall* lc = Get_Lastfall(a, k); lc && lc->header.key == key) return lc;
    return nullptr;
}

// The request's objects after the edit: its load case by key, else its
// action by key with that action's first load case, else the first action
// that has load cases.
void reselect(ActionsEditRequest& r, int action_key, int case_key)
{
    const Einwirkungsgruppe* g = Get_Aktuelle_Einwirkungsgruppe();
    r.action = nullptr;
    r.load_case = nullptr;
    if (Lastfall* lc = find_load_case_by_key(g, case_key)) {
        r.load_case = lc;
        r.action = lc->action;
        return;
    }
    if (action_key > 0)
        if (Einwirkung* a = Find_Einwirkung_Index(g, action_key)) {
            r.action = a;
            r.load_case = Get_Lastfall(a, 0);
            return;
        }
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i)
        if (Einwirkung* a = Get_Einwirkung(g, i); a && Get_Lastfall_Anzahl(a) > 0) {
            r.action = a;
            r.load_case = Get_Lastfall(a, 0);
            return;
        }
}

// Actions into the actions editor and its rule lists through the file.
bool actions_into_editor(HandoverFile& t)
{
    if (!t.create() || !Write_Einwirk2003_Block(t.f()) || !t.good()) return false;
    std::rewind(t.f());
    if (!Einw_ReadBlockWhole(t.f()) || !t.good()) return false;
    Einw_PublishLists(0);
    t.remove();
    return true;
}

// The current checks into the checks editor through the file (left open).
bool checks_into_editor(HandoverFile& t)
{
    if (!t.create() || !write_nachweise(t.f()) || !t.good()) return false;
    std::rewind(t.f());
    return nchw_read_block(t.f()) && t.good();
}

// The file of an edit flow begun: for the external program the actions
// editor's state line, then the design model's action block.
bool start_with_actions(HandoverFile& t, bool external)
{
    if (!t.create()) return false;
    if (external) {
        ActionsEditorState st;
        if (!Einw_GetGlobalState(&st) || !Einw_WriteState(t.f(), &st)) return false;
    }
    return Write_Einwirk2003_Block(t.f()) && t.good();
}

}  // namespace

EditHandoverHooks& Edit_HandoverHooks() { return g_hooks; }

void Edit_InstallUpdateService() { Get_Editor_Services().update_nachweise = Update_Nachweise_Via_Editor; }

std::string Edit_FindEditorProgram(const char* name)
{
    for (const char* dir : {(const char*)CurOb_Programpath(), (const char*)KBZGetEnv("EXEC")}) {
        if (!dir || !*dir) continue;
        std::string p = std::string(dir) + "\\" + name;
        if (plat_exists(p.c_str())) return p;
    }
    return "";
}

// ---- Actions ---------------------------------------------------------------------------

int Edit_Einwirkungen(ActionsEditRequest* req)
{
    const bool external = req && (req->flags & EDIT_REQ_EXTERNAL);
    const int action_key = req && req->action ? req->action->header.key : -1;
    const int case_key = req && req->load_case ? req->load_case->header.key : -1;
    ActionsEditorArgs args = req ? Edit_ActionsArgsOf(*req) : ActionsEditorArgs();
    HandoverFile t;
    bool ok = start_with_actions(t, external);
    if (ok && external) {
        ok = Einw_WriteArgs(t.f(), req ? &args : nullptr) && t.close() && run_program("ACTEDITR.EXE", t.path());
    } else if (ok) {
        std::rewind(t.f());
        ok = Einw_ReadBlockWhole(t.f()) && t.good() && Einw_EditDialog(req ? &args : nullptr) == 1 && t.reopen("w") && Einw_WriteBlock(t.f()) &&
             t.close();
    }
    if (!ok) {
        t.remove();
        Einw_FreeAll();
        return 0;
    }
    int result = 0;
    if (t.reopen("r") && Read_Einwirk2003_Block(t.f())) {
        result = 1;
        if (req) reselect(*req, action_key > 0 ? action_key : args.action_id, case_key > 0 ? case_key : args.load_case_id);
    } else {
        read_back_failed("Block EINWIRK-2003 der Einwirkungen und Lastfälle", t.path());
    }
    t.remove();
    if (result && Get_Aktuelle_Nachweisgruppe()) Sync_Nachweise_With_Einwirk();
    Einw_FreeAll();
    return result;
}

// ---- Checks -----------------------------------------------------------------------------

int Edit_Nachweise(ChecksEditRequest* req)
{
    const bool external = req && (req->flags & EDIT_REQ_EXTERNAL);
    ChecksEditorArgs args = req ? Edit_ChecksArgsOf(*req) : ChecksEditorArgs();
    HandoverFile t;
    bool ok = start_with_actions(t, external);
    if (ok && external) {
        ChecksEditorState cs;
        ok = Nchw_GetGlobalState(&cs) && Nchw_WriteState(t.f(), &cs) && write_nachweise(t.f()) &&
             Nchw_WriteArgs(t.f(), req ? &args : nullptr) && t.close() && run_program("CHKEDITR.EXE", t.path());
    } else if (ok) {
        std::rewind(t.f());
        ok = Einw_ReadBlockWhole(t.f()) && t.good();
        if (ok) {
            Einw_PublishLists(0);
            ok = checks_into_editor(t) && nchw_edit_dialog(req ? &args : nullptr) == 1 && t.reopen("w") &&
                 nchw_write_block(t.f()) && t.close();
        }
    }
    if (!ok) return 0;
    int result = 0;
    if (t.reopen("r") && read_nachweise(t.f())) {
        result = 1;
        if (req) {
            // The group read back is new: every object of the request is
            // looked up again by its number.
            Nachweis* c = args.check >= 0 ? Find_Nachweis(Get_Aktuelle_Nachweisgruppe(), args.check) : nullptr;
            req->check = c;
            req->extremization = c && args.extremization >= 0 ? Find_Nachweis_Extremierung(c, args.extremization) : nullptr;
            req->collective = c && args.collective >= 0 ? Find_Nachweis_Lastkollektiv(c, args.collective) : nullptr;
            req->group = c && args.rule >= 0 ? Find_Nachweis_Lastkollektivgruppe(c, args.rule) : nullptr;
        }
    } else {
        read_back_failed("Block NACHWEISE-2003 der Nachweise", t.path());
    }
    return result;
}

Nachweisgruppe* Update_Nachweise_Via_Editor(Nachweisgruppe* checks, Einwirkungsgruppe* actions)
{
    Einwirkungsgruppe* const kept_actions = Get_Aktuelle_Einwirkungsgruppe();
    Nachweisgruppe* const kept_checks = Get_Aktuelle_Nachweisgruppe();
    NachweistypTabelle kept_table;
    Get_Nachweistyp_Tabelle(&kept_table);
    Nachweisgruppe* result = nullptr;
    {  // the hand-over file is gone before the models are restored
        Set_Aktuelle_Modelle(actions, nullptr);
        HandoverFile t;
        bool ok = actions_into_editor(t) && t.create();
        if (ok) {
            Set_Aktuelle_Modelle(actions, checks);
            ok = write_nachweise(t.f()) && t.good();
            Set_Aktuelle_Modelle(actions, nullptr);
        }
        if (ok) {
            std::rewind(t.f());
            ok = nchw_read_block(t.f()) && t.good() && t.reopen("w") && nchw_write_block(t.f()) && t.close() &&
                 t.reopen("r") && read_nachweise(t.f());
        }
        Nachweisgruppe* read = Get_Aktuelle_Nachweisgruppe();
        if (ok && read != checks) {
            result = read;
        } else if (read && read != checks && read != kept_checks) {
            Free_Nachweisgruppe(read);
        }
    }
    Set_Nachweistyp_Tabelle(&kept_table);
    Set_Aktuelle_Modelle(kept_actions, kept_checks);
    return result;
}

int Load_Design_Model_Into_Editors()
{
    HandoverFile t;
    return actions_into_editor(t) && checks_into_editor(t) ? 1 : 0;
}

int Sync_Nachweise_With_Einwirk()
{
    HandoverFile t;
    if (!actions_into_editor(t) || !checks_into_editor(t)) return 0;
    Nchw_UpdateAllChecks();
    if (!t.reopen("w") || !nchw_write_block(t.f()) || !t.close() || !t.reopen("r")) return 0;
    if (!read_nachweise(t.f())) {
        read_back_failed("Block NACHWEISE-2003 der abgeglichenen Nachweise", t.path());
        return 0;
    }
    return 1;
}

namespace {

// Replaces the current check group by the one read (null: the old one stays).
int take_group(Nachweisgruppe* read)
{
    if (!read) return 0;
    Einwirkungsgruppe* actions = Get_Aktuelle_Einwirkungsgruppe();
    Nachweisgruppe* old = Get_Aktuelle_Nachweisgruppe();
    if (old && old != read) Free_Nachweisgruppe(old);
    Set_Aktuelle_Modelle(actions, read);
    Sync_Nachweise_With_Einwirk();
    return 1;
}

void def_file_once()
{
    static bool done = false;
    if (!done) Nchw_SetDefFileName(nullptr);
    done = true;
}

}  // namespace

int Load_Nachweisgruppe_From_File(FILE* f)
{
    def_file_once();
    if (!f) return 0;
    return take_group(Read_Nachweisgruppe(f, Get_Aktuelle_Einwirkungsgruppe()));
}

int Append_Nachweisgruppe_From_File(FILE* f)
{
    def_file_once();
    Nachweisgruppe* g = Get_Aktuelle_Nachweisgruppe();
    if (!g) return Load_Nachweisgruppe_From_File(f);
    // Read whole into a group of its own first, so that a failed read
    // leaves the current group exactly as it was.
    Nachweisgruppe* read = f ? Read_Nachweisgruppe(f, Get_Aktuelle_Einwirkungsgruppe()) : nullptr;
    if (!read) return 0;
    while (Get_Nachweis_Anzahl(read) > 0) {
        Nachweis* c = Remove_Nachweis(read, 0);
        if (!Add_Nachweis(g, c)) Free_Nachweis(c);
    }
    Free_Nachweisgruppe(read);
    Sync_Nachweise_With_Einwirk();
    return 1;
}

int Document_Nachweise_Via_Editor(FILE* doc)
{
    if (!doc) return 0;
    HandoverFile t;
    if (!actions_into_editor(t) || !checks_into_editor(t)) return 0;
    t.remove();
    return nchw_write_documentation(doc) && !std::ferror(doc) ? 1 : 0;
}

// Declared with the entry points (edit_entry.h).
int Document_Einwirkungen(FILE* doc)
{
    if (!doc) return 0;
    HandoverFile t;
    bool ok = t.create() && Write_Einwirk2003_Block(t.f()) && t.good();
    if (ok) {
        std::rewind(t.f());
        ok = Einw_ReadBlockWhole(t.f()) && t.good();
    }
    t.remove();
    if (ok) ok = Einw_WriteDocumentation(doc) && !std::ferror(doc);
    Einw_FreeAll();
    return ok ? 1 : 0;
}
