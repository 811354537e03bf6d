// A stand-in for the package's external editor programs, started by the
// hand-over tests on TMBL.TMP. It reports its arguments and the state and
// argument lines it found into the file named by EDITOR_STUB_REPORT, then
// does what EDITOR_STUB_MODE says:
//   keep      leave the file as it is
//   renumber  actions: the load case of key EDITOR_STUB_KEY gets number 77
//   delete    actions: the load case of key EDITOR_STUB_KEY is deleted
//   dangling  actions: one action line more than the block's head announces
//   checks    checks: leaves the file as it is (the test's reader decides)
//   broken    checks: cuts the checks block short
#include "editors/edit_handover.h"
#include "editors/einw_block.h"
#include "editors/einw_model.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* env(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

std::string slurp(const char* path)
{
    std::string s;
    if (FILE* f = std::fopen(path, "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

bool spill(const char* path, const std::string& s)
{
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(s.data(), 1, s.size(), f) == s.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const char* tmbl = argv[1];
    const std::string mode = env("EDITOR_STUB_MODE", "keep");
    FILE* f = std::fopen(tmbl, "r");
    if (!f) return 3;
    ActionsEditorState as;
    ChecksEditorState cs;
    const int have_state = Einw_ReadState(f, &as);
    const int have_checks_state = Nchw_ReadState(f, &cs);
    auto aargs = Einw_ReadArgs(f);
    auto cargs = Nchw_ReadArgs(f);
    if (FILE* r = std::fopen(env("EDITOR_STUB_REPORT", "/dev/null"), "w")) {
        std::fprintf(r, "argc %d\njob %s\nstate %d %d\nchecks-state %d\n", argc, argv[2], have_state,
                     as.norm_type, have_checks_state);
        if (aargs) {
            std::fprintf(r, "args %d %d %d %d\n", aargs->flags, aargs->action_id, aargs->load_case_id,
                         aargs->locked_load_case);
            std::fprintf(r, "norms");
            for (int v : aargs->norm_types) std::fprintf(r, " %d", v);
            std::fprintf(r, "\nload-case-types");
            for (int v : aargs->load_case_types) std::fprintf(r, " %d", v);
            std::fprintf(r, "\nfolder-kinds");
            for (int v : aargs->folder_kinds) std::fprintf(r, " %d", v);
            std::fprintf(r, "\n");
        }
        if (cargs) std::fprintf(r, "checks-args %d %d %d\n", cargs->flags, cargs->check, cargs->collective);
        std::fclose(r);
    }
    if (mode == "keep" || mode == "checks") {
        std::fclose(f);
        return 0;
    }
    if (mode == "broken") {
        std::fclose(f);
        std::string s = slurp(tmbl);
        const size_t at = s.find("NACHWEISE-2003");
        if (at != std::string::npos) s.resize(at + 20);
        return spill(tmbl, s) ? 0 : 4;
    }
    std::rewind(f);
    Einw_ReadBlock(f);
    std::fclose(f);
    const int key = std::atoi(env("EDITOR_STUB_KEY", "0"));
    LoadStructure& m = Einw_Model();
    for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next) {
        if (lc->id != key) continue;
        if (mode == "renumber") {
            lc->number = 77;
        } else if (mode == "delete") {
            Einw_Unlink(m.load_cases, lc);
            Einw_FreeLoadCase(lc);
        }
        break;
    }
    FILE* out = std::fopen(tmbl, "w");
    if (!out) return 5;
    const int ok = Einw_WriteBlock(out);
    if (mode == "dangling") {
        // The head announces one action less than the block lists: the
        // last action line is left over.
        std::fclose(out);
        std::string s = slurp(tmbl);
        const size_t head = s.find('\n', s.find("EINWIRK-2003")) + 1;
        char* end = nullptr;
        const long n = std::strtol(s.c_str() + head, &end, 10);
        if (n < 1) return 6;
        s = s.substr(0, head) + " " + std::to_string(n - 1) + std::string(end);
        return spill(tmbl, s) ? 0 : 6;
    }
    return std::fclose(out) == 0 && ok ? 0 : 7;
}
