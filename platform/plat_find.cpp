// Directory search of the dialog library: Windows wildcard patterns ('*', '?',
// "*.*" for every name) matched case-insensitively against the entries of the
// pattern's directory, "." and ".." skipped, files and directories filtered.
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <map>
#include <mutex>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Runs a directory search on a snapshot. The first call reads the whole directory, filters and
// sorts the entries, hands out the first and stores the list under a new handle; DOSFindNext only
// steps through that list, so later changes on disk do not show. Handle 0 means no match or a
// failure, with nothing stored. find_mutex guards the stored lists and the handle counter, and a
// list stays in memory until DOSFindClose.
struct Search {
    std::vector<DOSFindRecord> found;
    size_t next = 0;
};

std::mutex find_mutex;
std::map<int, Search> searches;
int last_handle = 0;

// The unsigned parameter keeps bytes above 127 in the range tolower accepts.
int fold(unsigned char c) { return std::tolower(c); }

bool wildcard_match(const char *pat, const char *name)
{
    // Iterative '*' matching with backtracking to the last star.
    const char *star = nullptr, *resume = nullptr;
    while (*name) {
        if (*pat == '*') {
            star = pat++;
            resume = name;
        } else if (*pat == '?' || (*pat && fold(*pat) == fold(*name))) {
            ++pat;
            ++name;
        } else if (star) {
            // On a mismatch the last star takes one more character and the pattern restarts behind
            // it. With "*.txt" and "a.b.txt" the first dot fits, 't' fails against 'b', and the
            // star grows until the second dot fits.
            pat = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so "abc*" accepts "abc".
    while (*pat == '*')
        ++pat;
    return *pat == '\0';
}

enum Filter { ANY, FILES, DIRECTORIES };

DOSFindHandle find_first(const char *pattern, DOSFindRecord *rec, Filter filter)
{
    if (!pattern || !rec)
        return 0;
    char translated[4096];
    if (!plat_path(pattern, translated, sizeof translated))
        return 0;
    std::string p = translated;
    size_t slash = p.rfind('/');
    // "*.c" searches the current directory, "/x*" the root.
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
    std::string pat = slash == std::string::npos ? p : p.substr(slash + 1);
    if (pat.empty())
        return 0;
    // "*.*" has to cover names without a dot, which wildcard_match would reject.
    bool all = pat == "*.*" || pat == "*";
    char dirbuf[4096];
    // Only 1 means that the directory exists; 0 still fills the buffer.
    if (plat_resolve(dir.c_str(), dirbuf, sizeof dirbuf) != 1)
        return 0;
    DIR *d = ::opendir(dirbuf);
    if (!d)
        return 0;
    Search s;
    while (struct dirent *e = ::readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, ".."))
            continue;
        // Names that do not fit the record are left out, not cut; the strcpy below relies on this.
        if (std::strlen(e->d_name) >= sizeof rec->name)
            continue;
        if (!all && !wildcard_match(pat.c_str(), e->d_name))
            continue;
        std::string full = std::string(dirbuf) + "/" + e->d_name;
        struct stat st;
        // stat follows links, so a link to a directory counts as a directory and one without a
        // target is skipped.
        if (::stat(full.c_str(), &st) != 0)
            continue;
        bool is_dir = S_ISDIR(st.st_mode);
        if ((filter == FILES && is_dir) || (filter == DIRECTORIES && !is_dir))
            continue;
        DOSFindRecord r{};
        std::strcpy(r.name, e->d_name);
        r.is_directory = is_dir ? 1 : 0;
        s.found.push_back(r);
    }
    ::closedir(d);
    if (s.found.empty())
        return 0;
    // A stable order whatever the file system returns.
    std::sort(s.found.begin(), s.found.end(), [](const DOSFindRecord &a, const DOSFindRecord &b) {
        // Names equal but for letter case are ordered by their bytes, so "A" comes before "a" each
        // time.
        int c = ::strcasecmp(a.name, b.name);
        return c ? c < 0 : std::strcmp(a.name, b.name) < 0;
    });
    *rec = s.found[0];
    // Entry 0 has just been handed out, so DOSFindNext goes on with entry 1.
    s.next = 1;
    std::lock_guard<std::mutex> lock(find_mutex);
    if (++last_handle <= 0)
        last_handle = 1;
    searches[last_handle] = std::move(s);
    return last_handle;
}

} // namespace

DOSFindHandle DOSFindFirst(const char *pattern, DOSFindRecord *rec) { return find_first(pattern, rec, ANY); }
DOSFindHandle DOSFindFirstFile(const char *pattern, DOSFindRecord *rec) { return find_first(pattern, rec, FILES); }
DOSFindHandle DOSFindFirstDirectory(const char *pattern, DOSFindRecord *rec)
{
    return find_first(pattern, rec, DIRECTORIES);
}

int DOSFindNext(DOSFindHandle h, DOSFindRecord *rec)
{
    if (!rec)
        return 0;
    std::lock_guard<std::mutex> lock(find_mutex);
    auto it = searches.find(h);
    // An unknown handle and a list at its end both give 0 and leave rec untouched.
    if (it == searches.end() || it->second.next >= it->second.found.size())
        return 0;
    *rec = it->second.found[it->second.next++];
    return 1;
}

void DOSFindClose(DOSFindHandle h)
{
    std::lock_guard<std::mutex> lock(find_mutex);
    // Erasing a handle that is not stored, such as 0, does nothing.
    searches.erase(h);
}
