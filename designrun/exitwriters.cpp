// Exit writers of the design run (see exitwriters.h). The sections of a
// temporary text are found in one pass over it: every wanted section key is
// looked up while the text is read once, and the sections are then copied
// by their byte ranges in document order, so the time grows with the size of
// the text and not with points times size.
#include "designrun/exitwriters.h"

#include "base/projfile.h"
#include "design/nwepmark.h"
#include "design/nwerror.h"
#include "designrun/batchloop.h"
#include "designrun/detailtext.h"
#include "designrun/exchangefile.h"
#include "designrun/nwdpfile.h"
#include "designrun/outputcheck.h"
#include "designrun/runstate.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

constexpr int32_t kWarnExitWrite = 5110;
constexpr int32_t kStationKind = 100;
constexpr int32_t kNodeKind = 101;
constexpr int32_t kObjectElement = -3;   // sections of the export-point objects

struct Triple {
    int32_t element, part, kind;
};

struct State {
    bool has_nwlb_target = false, has_export_target = false;
    std::string nwlb_target, export_target;
    int32_t append = 0;
    int32_t recording = 0, unique_only = 0;
    std::vector<Triple> record;
    std::set<std::tuple<int32_t, int32_t, int32_t>> recorded;
};
State g;

// ---- Sections of a bookmarked text ----------------------------------------------

typedef const char* (*MarkText)(int32_t element, int32_t part, int32_t point, int32_t form);

const char* detail_mark(int32_t e, int32_t p, int32_t n, int32_t form) { return Format_Detail_Key(e, p, n, form); }
const char* export_mark(int32_t e, int32_t p, int32_t n, int32_t form) { return Format_Section_Mark(e, p, n, form); }

// The byte ranges of the sections of every wanted key, in file order. A line
// opens a section when it is the whole opening mark of a wanted key and no
// section is open; the section ends at the line that is its closing mark, or
// at the end of the text.
class SectionRanges {
public:
    SectionRanges(const std::vector<Triple>& keys, MarkText mark)
    {
        for (const Triple& k : keys) {
            std::string open = mark(k.element, k.part, k.kind, 1);
            if (slot_.emplace(open, slot_.size()).second)
                close_.push_back(mark(k.element, k.part, k.kind, 2));
        }
        ranges_.resize(slot_.size());
        mark_ = mark;
    }

    ~SectionRanges()
    {
        if (map_)
            munmap(const_cast<char*>(map_), map_bytes_);
    }
    SectionRanges(const SectionRanges&) = delete;
    SectionRanges& operator=(const SectionRanges&) = delete;

    // The text is read from a read-only mapping of the file when it can be
    // mapped (a plain file, not empty), else line by line through the
    // stream; the ranges are the same. The mapping stays for copy.
    bool scan(FILE* src)
    {
        open_ = slot_.size();
        start_ = 0;
        if (map(src)) {
            // Only a line that starts with '#' can be a mark: the scan goes
            // from one such line start to the next (a '#' after a line feed)
            // and passes every other line untouched.
            for (size_t at = 0; at < map_bytes_;) {
                if (map_[at] != '#') {
                    const char* q = map_ + at;
                    const char* const end = map_ + map_bytes_;
                    const char* h = nullptr;
                    while (q < end && (h = static_cast<const char*>(std::memchr(q, '#', size_t(end - q)))) &&
                           h[-1] != '\n')
                        q = h + 1;
                    if (!h || q >= end)
                        break;
                    at = size_t(h - map_);
                }
                const void* nl = std::memchr(map_ + at, '\n', map_bytes_ - at);
                const size_t n = nl ? size_t(static_cast<const char*>(nl) - (map_ + at)) + 1 : map_bytes_ - at;
                line(map_ + at, n, long(at));
                at += n;
            }
            finish(long(map_bytes_));
            std::clearerr(src);
            return true;
        }
        std::rewind(src);
        char* text = nullptr;
        size_t cap = 0;
        long pos = 0;
        ssize_t n;
        while ((n = getline(&text, &cap, src)) > 0) {
            line(text, size_t(n), pos);
            pos += long(n);
        }
        finish(pos);
        const bool ok = !std::ferror(src);
        std::clearerr(src);
        std::free(text);
        return ok;
    }

    // Every section of the key, byte for byte.
    bool copy(FILE* src, FILE* dst, const Triple& k) const
    {
        const auto it = slot_.find(mark_(k.element, k.part, k.kind, 1));
        if (it == slot_.end())
            return true;
        if (map_) {
            for (const auto& r : ranges_[it->second]) {
                const size_t n = size_t(r.second - r.first);
                if (n > 0 && std::fwrite(map_ + r.first, 1, n, dst) != n)
                    return false;
            }
            return true;
        }
        char buf[65536];
        for (const auto& r : ranges_[it->second]) {
            if (std::fseek(src, r.first, SEEK_SET) != 0)
                return false;
            for (long left = r.second - r.first; left > 0;) {
                const size_t want = size_t(left < long(sizeof buf) ? left : long(sizeof buf));
                const size_t got = std::fread(buf, 1, want, src);
                if (got == 0 || std::fwrite(buf, 1, got, dst) != got)
                    return false;
                left -= long(got);
            }
        }
        return true;
    }

private:
    // One line of n bytes (with its line end) at byte pos of the text.
    void line(const char* text, size_t n, long pos)
    {
        size_t len = n;
        while (len > 0 && (text[len - 1] == '\n' || text[len - 1] == '\r'))
            --len;
        // Only mark lines are looked at as whole texts.
        const bool mark = len > 1 && text[0] == '#' && (text[1] == '{' || text[1] == '}');
        if (!mark) {
        } else if (open_ == slot_.size()) {
            const auto it = text[1] == '{' ? slot_.find(std::string(text, len)) : slot_.end();
            if (it != slot_.end()) {
                open_ = it->second;
                start_ = pos + long(n);
            }
        } else if (close_[open_].size() == len && close_[open_].compare(0, len, text, len) == 0) {
            ranges_[open_].push_back({start_, pos});
            open_ = slot_.size();
        }
    }

    void finish(long pos)
    {
        if (open_ != slot_.size())
            ranges_[open_].push_back({start_, pos});
    }

    // Maps the whole file behind the stream (its pending writes flushed
    // first); false when it is no plain file, empty or cannot be mapped.
    bool map(FILE* src)
    {
        if (map_ || std::fflush(src) != 0)
            return map_ != nullptr;
        struct stat st;
        if (fstat(fileno(src), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
            return false;
        void* m = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fileno(src), 0);
        if (m == MAP_FAILED)
            return false;
        map_ = static_cast<const char*>(m);
        map_bytes_ = size_t(st.st_size);
        return true;
    }

private:
    std::unordered_map<std::string, size_t> slot_;
    std::vector<std::string> close_;
    std::vector<std::vector<std::pair<long, long>>> ranges_;
    MarkText mark_ = nullptr;
    size_t open_ = 0;   // slot of the open section while scanning; size(): none
    long start_ = 0;
    const char* map_ = nullptr;
    size_t map_bytes_ = 0;
};

// The sections of the listed points (point number 0 or more; a number
// listed twice is taken once) as keys of the part and kind.
void point_keys(std::vector<Triple>& out, const std::vector<PointListEntry>& list, int32_t part, int32_t kind)
{
    bool first = true;
    int32_t last = 0;
    for (const PointListEntry& e : list) {
        if (e.number < 0 || (!first && e.number == last))
            continue;
        out.push_back({e.number, part, kind});
        first = false;
        last = e.number;
    }
}

bool copy_all(const SectionRanges& ranges, FILE* src, FILE* dst, const std::vector<Triple>& keys)
{
    for (const Triple& k : keys)
        if (!ranges.copy(src, dst, k))
            return false;
    return true;
}

// ---- Target files -------------------------------------------------------------------

struct Target {
    FILE* f = nullptr;
    std::string path;
    bool created = false;   // opened with "w": a failed file is ours to remove
};

Target open_target(bool has_target, const std::string& target, const char* project_name)
{
    Target t;
    const char* project_path = has_target ? nullptr : Get_Project_Path(project_name);
    if (has_target)
        t.path = target;
    else
        t.path = project_path ? project_path : std::string(Get_Project_Prefix()) + project_name;
    t.created = !g.append;
    if (has_target || project_path)   // a project path over the limit is never opened
        t.f = std::fopen(t.path.c_str(), g.append ? "a" : "w");
    Use_Large_Stream_Buffer(t.f);
    return t;
}

// Closes the target; false when it was not open or the close failed.
bool close_target(Target& t)
{
    if (!t.f)
        return false;
    const bool clean = !std::ferror(t.f);
    const bool closed = std::fclose(t.f) == 0;
    t.f = nullptr;
    return clean && closed;
}

// Removes a target this writer created, when it is a plain file (never a
// device or a file it appended to).
void remove_partial(const Target& t)
{
    if (t.created)
        Remove_Incomplete_Output(t.path);
}

void warn_incomplete(const Target& t)
{
    Write_Nachweis_Error(kWarnExitWrite, NW_ERROR_WARNING, "Datei %s konnte nicht vollständig geschrieben werden.",
                         t.path.c_str());
}

} // namespace

int32_t Write_NWLB_Dokument()
{
    FILE* nwdp = Get_NWDP_File();
    if (!nwdp)
        return 0;
    NachweisLaufState& l = Nachweis_Lauf_State();
    if (!l.detail_stations.empty() || !l.detail_nodes.empty()) {
        // The text the document is cut from must be whole.
        if (!Flush_NWDP_File() || std::ferror(nwdp))
            Design_Output_Stop("NACHW", "NWDP.TMP", errno);
        std::vector<Triple> keys;
        point_keys(keys, l.detail_stations, 0, kStationKind);
        point_keys(keys, l.detail_nodes, 0, kNodeKind);
        Target t = open_target(g.has_nwlb_target, g.nwlb_target, "NWLB.DAD");
        bool ok = t.f != nullptr;
        if (ok) {
            SectionRanges ranges(keys, detail_mark);
            ok = ranges.scan(nwdp) && copy_all(ranges, nwdp, t.f, keys);
            std::fseek(nwdp, 0, SEEK_END);   // a closing mark goes to the end
            ok = close_target(t) && ok;
        }
        if (!ok)
            warn_incomplete(t);
    }
    const int32_t rc = Close_NWDP_File();
    l.detail_ready = 0;
    return rc;
}

int32_t Write_KBZExport_File()
{
    FILE* nwep = Get_NWEP_File();
    if (!nwep)
        return 0;
    if (!Flush_NWEP_File() || std::ferror(nwep))
        Design_Output_Stop("NACHW", "NWEP.TMP", errno);
    NachweisLaufState& l = Nachweis_Lauf_State();
    if (!l.export_stations.empty() || !l.export_nodes.empty()) {
        const int32_t part = l.export_part;
        std::vector<Triple> objects, sections;
        if (g.recording) {
            for (const Triple& k : g.record)
                (k.element == kObjectElement ? objects : sections).push_back(k);
        } else {
            if (!l.export_stations.empty())
                objects.push_back({kObjectElement, part, kStationKind});
            if (!l.export_nodes.empty())
                objects.push_back({kObjectElement, part, kNodeKind});
            point_keys(sections, l.export_stations, part, kStationKind);
            point_keys(sections, l.export_nodes, part, kNodeKind);
        }
        std::vector<Triple> all = objects;
        all.insert(all.end(), sections.begin(), sections.end());
        Target t = open_target(g.has_export_target, g.export_target, ".EX2");
        bool ok = t.f != nullptr;
        if (ok) {
            const DesignRunState& run = Design_Run_State();
            SectionRanges ranges(all, export_mark);
            ok = ExpFile_WriteTag(t.f, 1) && ExpFile_WriteHeader(t.f, nullptr) && ExpFile_WriteBlockEnd(t.f, 1)
                 && ExpFile_WriteTag(t.f, 2) && ExpFile_WriteEinwNchw(t.f, run.actions, run.checks)
                 && ExpFile_WriteBlockEnd(t.f, 2) && ExpFile_WriteTag(t.f, 3) && ranges.scan(nwep)
                 && copy_all(ranges, nwep, t.f, objects) && ExpFile_WriteBlockEnd(t.f, 3)
                 && ExpFile_WriteTag(t.f, 4) && copy_all(ranges, nwep, t.f, sections);
            std::fseek(nwep, 0, SEEK_END);
            ok = close_target(t) && ok;
        }
        if (!ok) {
            warn_incomplete(t);
            remove_partial(t);
        }
    }
    const int32_t rc = Close_NWEP_File();
    l.export_ready = 0;
    Reset_Detail_Texts();
    return rc;
}

void Set_NWLB_Target(const char* path)
{
    g.has_nwlb_target = path != nullptr;
    g.nwlb_target = path ? path : "";
}

void Set_KBZExport_Target(const char* path)
{
    g.has_export_target = path != nullptr;
    g.export_target = path ? path : "";
}

void Set_Exit_Writer_Append(int32_t on) { g.append = on ? 1 : 0; }

void Set_Export_Section_Recording(int32_t on, int32_t unique_only)
{
    g.recording = on ? 1 : 0;
    g.unique_only = unique_only ? 1 : 0;
    g.record.clear();
    g.recorded.clear();
}

void Record_Export_Section(int32_t element, int32_t part, int32_t kind)
{
    if (!g.recording)
        return;
    if (g.unique_only && !g.recorded.insert({element, part, kind}).second)
        return;
    if (g.record.size() == g.record.capacity())
        g.record.reserve(g.record.size() + 10);
    g.record.push_back({element, part, kind});
}

int32_t Get_Export_Section_Record_Count() { return int32_t(g.record.size()); }

void Reset_Exit_Writers() { g = State{}; }
