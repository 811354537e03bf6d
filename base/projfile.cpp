// Project-prefix files and temporary files.  Paths are formed as the system
// writes them (backslashes, drive forms) or with '/', and every file access
// goes through the platform's path translation.  The module keeps one prefix
// record and five temporary-file slots.
#include "base/projfile.h"

#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unistd.h>

namespace {

struct ProjectPrefix {
    char prefix[PROJECT_PATH_MAX + 1];
    int length;
    char directory[PATH_MAX + 1];
};

ProjectPrefix g_prefix = {{0}, 0, {0}};

struct TempSlot {
    FILE* stream;
    char name[PROJECT_PATH_MAX + 1];
};

const int kTempSlots = 5;
TempSlot g_temp[kTempSlots] = {};

char g_pathBuffer[PROJECT_PATH_MAX + 1];

void derive_directory()
{
    const char* p = g_prefix.prefix;
    const char* sep = nullptr;
    for (const char* q = p; *q; ++q)
        if (*q == '\\' || *q == '/') sep = q;
    size_t n;
    if (sep) {
        n = static_cast<size_t>(sep - p);
    } else if (const char* colon = std::strchr(p, ':')) {
        n = static_cast<size_t>(colon - p) + 1;
    } else {
        if (!getcwd(g_prefix.directory, sizeof g_prefix.directory)) g_prefix.directory[0] = '\0';
        return;
    }
    std::memcpy(g_prefix.directory, p, n);
    g_prefix.directory[n] = '\0';
}

// prefix + name into out (PROJECT_PATH_MAX + 1 bytes); false when longer
// than the limit.
bool build_path(const char* name, char* out)
{
    if (!name) name = "";
    size_t n = std::strlen(name);
    if (static_cast<size_t>(g_prefix.length) + n > static_cast<size_t>(PROJECT_PATH_MAX)) return false;
    std::memcpy(out, g_prefix.prefix, static_cast<size_t>(g_prefix.length));
    std::memcpy(out + g_prefix.length, name, n + 1);
    return true;
}

// Start of the name part of a path: after its last '\' or '/', else after a
// drive colon, else the whole path.
const char* name_part(const char* path)
{
    const char* start = path;
    for (const char* q = path; *q; ++q)
        if (*q == '\\' || *q == '/') start = q + 1;
    if (start == path) {
        if (const char* colon = std::strchr(path, ':')) start = colon + 1;
    }
    return start;
}

}  // namespace

const char* Set_Project_Prefix(const char* prefix)
{
    if (!prefix) prefix = "";
    size_t n = std::strlen(prefix);
    if (n > static_cast<size_t>(PROJECT_PATH_MAX)) n = PROJECT_PATH_MAX;
    // A wildcard in the prefix would make the file patterns built from it
    // reach other jobs' files.
    if (std::memchr(prefix, '*', n) || std::memchr(prefix, '?', n)) return nullptr;
    std::memcpy(g_prefix.prefix, prefix, n);
    g_prefix.prefix[n] = '\0';
    g_prefix.length = static_cast<int>(n);
    derive_directory();
    return g_prefix.prefix;
}

const char* Get_Project_Prefix()
{
    return g_prefix.prefix;
}

const char* Get_Project_Directory()
{
    return g_prefix.directory;
}

char* Make_Project_Path(char* buf, const char* name, int size)
{
    if (!buf || size <= 0) return nullptr;
    if (!name) name = "";
    size_t n = std::strlen(name);
    size_t total = static_cast<size_t>(g_prefix.length) + n;
    size_t room = static_cast<size_t>(size) - 1;
    size_t fromPrefix = std::min(static_cast<size_t>(g_prefix.length), room);
    std::memcpy(buf, g_prefix.prefix, fromPrefix);
    size_t fromName = std::min(n, room - fromPrefix);
    std::memcpy(buf + fromPrefix, name, fromName);
    buf[fromPrefix + fromName] = '\0';
    return total >= static_cast<size_t>(size) ? nullptr : buf;
}

const char* Get_Project_Path(const char* name)
{
    return build_path(name, g_pathBuffer) ? g_pathBuffer : nullptr;
}

void Use_Large_Stream_Buffer(FILE* f)
{
    // The buffers are kept by stream address and never freed: a stream
    // opened at an address of a closed one takes that one's buffer (a live
    // stream never shares its address), and a buffer outlives a stream still
    // open when the process ends (streams are flushed after static
    // destruction). Beyond kMaxBuffers addresses stdio's own buffer serves.
    constexpr size_t kBufferBytes = size_t(1) << 16;
    constexpr size_t kMaxBuffers = 64;
    static auto* const buffers = new std::unordered_map<FILE*, char*>();
    static std::mutex lock;
    if (!f) return;
    char* buffer = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock);
        auto it = buffers->find(f);
        if (it != buffers->end())
            buffer = it->second;
        else if (buffers->size() < kMaxBuffers)
            buffer = (*buffers)[f] = new char[kBufferBytes];
    }
    if (buffer) std::setvbuf(f, buffer, _IOFBF, kBufferBytes);
}

FILE* Open_Project_File(const char* name, const char* mode)
{
    char path[PROJECT_PATH_MAX + 1];
    if (!mode || !build_path(name, path)) return nullptr;
    FILE* f = plat_fopen(path, mode);
    Use_Large_Stream_Buffer(f);
    return f;
}

FILE* Open_Project_Text_File(const char* name)
{
    char path[PROJECT_PATH_MAX + 1];
    if (!build_path(name, path)) return nullptr;
    FILE* f = plat_fopen_text(path);
    Use_Large_Stream_Buffer(f);
    return f;
}

int Exists_Project_File(const char* name)
{
    char path[PROJECT_PATH_MAX + 1];
    if (!build_path(name, path)) return 0;
    return plat_exists(path) ? 1 : 0;
}

int Remove_Project_File(const char* name)
{
    char path[PROJECT_PATH_MAX + 1];
    if (!build_path(name, path)) return 1;
    return plat_remove(path) == 0 ? 0 : 1;
}

int Copy_Project_File(const char* src, const char* dst, int flag)
{
    char from[PROJECT_PATH_MAX + 1], to[PROJECT_PATH_MAX + 1];
    if (!build_path(src, from) || !build_path(dst, to)) return 0;
    return KBZCopyFile(from, to, flag) ? 1 : 0;
}

int Rename_Project_File(const char* oldName, const char* newName)
{
    char from[PROJECT_PATH_MAX + 1], to[PROJECT_PATH_MAX + 1];
    if (!build_path(oldName, from) || !build_path(newName, to)) return 0;
    return plat_rename(from, to) == 0 ? 1 : 0;
}

int Delete_Project_Files(const char* pattern)
{
    char path[PROJECT_PATH_MAX + 1];
    if (!build_path(pattern, path)) return -1;
    char* namePart = const_cast<char*>(name_part(path));
    // The prefix's own share of the name part; found names must begin with
    // it byte for byte (the directory search folds case).  A pattern with a
    // folder of its own leaves the prefix in the directory part.
    const char* prefixName = name_part(g_prefix.prefix);
    if (pattern && std::strpbrk(pattern, "\\/:")) prefixName = "";
    size_t prefixNameLen = std::strlen(prefixName);
    size_t dirLen = static_cast<size_t>(namePart - path);

    DOSFindRecord rec;
    DOSFindHandle h = DOSFindFirstFile(path, &rec);
    if (h <= 0) return 0;
    int removed = 0;
    int more = 1;
    while (more) {
        size_t nameLen = std::strlen(rec.name);
        if (std::strncmp(rec.name, prefixName, prefixNameLen) == 0 && dirLen + nameLen <= PROJECT_PATH_MAX) {
            char found[PROJECT_PATH_MAX + 1];
            std::memcpy(found, path, dirLen);
            std::memcpy(found + dirLen, rec.name, nameLen + 1);
            char full[PATH_MAX + 1];
            if (plat_fullpath(full, found, sizeof full) && plat_remove(full) == 0) ++removed;
        }
        more = DOSFindNext(h, &rec);
    }
    DOSFindClose(h);
    return removed;
}

char* Make_Temp_File_Name(char* buf)
{
    if (!buf) return nullptr;
    // The file is created exclusively, so no other process can take the name
    // between choosing and using it; failing that in TEMP, the system's own
    // directory of temporary files is tried.
    if (plat_temp_file(KBZGetEnv("TEMP"), "KBZ", buf, PROJECT_PATH_MAX + 1)) return buf;
    if (plat_temp_file(nullptr, "KBZ_", buf, PROJECT_PATH_MAX + 1)) return buf;
    buf[0] = '\0';
    return nullptr;
}

FILE* Open_Temp_File(const char* mode)
{
    if (!mode) return nullptr;
    for (TempSlot& slot : g_temp) {
        if (slot.stream) continue;
        char name[PROJECT_PATH_MAX + 1];
        if (!Make_Temp_File_Name(name)) return nullptr;
        FILE* f = plat_fopen(name, mode);
        if (!f) {
            plat_remove(name);
            return nullptr;
        }
        std::memcpy(slot.name, name, sizeof name);
        slot.stream = f;
        return f;
    }
    return nullptr;
}

int Close_Temp_File(FILE* f)
{
    if (!f) return 0;
    for (TempSlot& slot : g_temp) {
        if (slot.stream != f) continue;
        int rc = std::fclose(f);
        slot.stream = nullptr;
        plat_remove(slot.name);
        slot.name[0] = '\0';
        return rc == 0 ? 1 : 0;
    }
    return 0;
}
