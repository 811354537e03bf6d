// Output, logging and timing tools: Dad_Printf, the console log, text
// replacement in a file, the idle-routine stack, the time slots and the
// file-status queries.
#include "otools/outtools.h"

#include "base/trackmem.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

const int kSlots = 100;

// One object holds the whole state, so Reset_Output_Tools can bring back the start values with a
// single assignment.
struct OutputState {
    // The pointer is compared with null and never dereferenced, so the value 1 just stands for
    // "on".
    const void* log = reinterpret_cast<const void*>(1);  // on at start
    IdleFunction* idle = nullptr;                          // tracked array
    // Number of entries in use; the top sits at idle_depth - 1, while idle_capacity counts the
    // allocated entries.
    int32_t idle_depth = 0;
    int32_t idle_capacity = 0;
    bool timing = false;
    bool slots_cleared = false;
    int64_t start[kSlots] = {};
};
OutputState g;

void hand_idle(IdleFunction fn) { Set_CallSometimesFunc_to_PS(fn); }

IdleFunction idle_top() { return g.idle_depth > 0 ? g.idle[g.idle_depth - 1] : nullptr; }

}  // namespace

// The result of vfprintf is passed on as it is, so an output error shows as a negative number;
// Log_Printf turns that case into 0.
int Dad_Printf(FILE* file, const char* format, ...)
{
    if (!file || !format) return 0;
    va_list ap;
    va_start(ap, format);
    int n = std::vfprintf(file, format, ap);
    va_end(ap);
    return n;
}

const void* Set_Log_Output(const void* value)
{
    g.log = value;
    return value;
}

int Log_Printf(const char* format, ...)
{
    if (!g.log || !format) return 0;
    va_list ap;
    va_start(ap, format);
    int n = std::vprintf(format, ap);
    va_end(ap);
    // Flushed on each call, so the text is out even if the program ends abruptly afterwards.
    std::fflush(stdout);
    return n < 0 ? 0 : n;
}

int Replace_In_Text_File(const char* path, const char* pattern, const char* replacement)
{
    if (!path || !pattern || !pattern[0] || !replacement) return -1;
    // Binary mode on both files keeps the line ends byte for byte.
    FILE* in = plat_fopen(path, "rb");
    if (!in) return -1;
    std::string work = std::string(path) + ".tmp";
    FILE* out = plat_fopen(work.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return -1;
    }
    const size_t plen = std::strlen(pattern), rlen = std::strlen(replacement);
    int count = 0;
    bool ok = true;
    char* line = nullptr;
    size_t cap = 0;
    std::string result;
    // getline allocates and enlarges the one buffer that all rounds share, so it is freed once
    // after the loop.
    for (ssize_t n; ok && (n = getline(&line, &cap, in)) >= 0;) {
        // Whole lines of any length: a pattern is never split between pieces.
        const char* p = line;
        const char* end = line + n;
        result.clear();
        for (;;) {
            // Searching by length rather than by terminator lets lines with null bytes through
            // whole.
            const char* hit = static_cast<const char*>(memmem(p, static_cast<size_t>(end - p), pattern, plen));
            if (!hit) break;
            result.append(p, hit);
            result.append(replacement, rlen);
            // The search goes on behind the hit and never looks at inserted text: "aa" to "a"
            // turns "aaaa" into "aa" with a count of 2.
            p = hit + plen;
            ++count;
        }
        result.append(p, end);
        ok = std::fwrite(result.data(), 1, result.size(), out) == result.size();
    }
    std::free(line);
    // getline answers -1 at the end of the file and on a read error alike; ferror tells them
    // apart.
    ok = ok && !std::ferror(in);
    std::fclose(in);
    // fclose stands first so that it runs even when ok is already false; buffered bytes may fail
    // to be written only here.
    ok = std::fclose(out) == 0 && ok;
    if (!ok || count == 0) {
        // Nothing changed, or the new text is incomplete: the file stays as it is.
        plat_remove(work.c_str());
        return ok ? 0 : -1;
    }
    if (plat_replace(work.c_str(), path) != 0) return -1;  // the work file stays beside it
    return count;
}

void Push_Idle_Function(IdleFunction fn)
{
    // The first push also comes through here, with a null array and capacity 0; room is added ten
    // entries at a time.
    if (g.idle_depth >= g.idle_capacity) {
        int32_t capacity = g.idle_capacity + 10;
        g.idle = static_cast<IdleFunction*>(
            Realloc_Mem(g.idle, capacity * static_cast<int32_t>(sizeof(IdleFunction)), 0));
        g.idle_capacity = capacity;
    }
    g.idle[g.idle_depth++] = fn;
    hand_idle(fn);
}

// On an empty stack the depth stays 0 and the idle routine is withdrawn.
void Pop_Idle_Function()
{
    if (g.idle_depth > 0) --g.idle_depth;
    hand_idle(idle_top());
}

void Suspend_Idle_Function() { hand_idle(nullptr); }

void Resume_Idle_Function() { hand_idle(idle_top()); }

void Clear_Idle_Functions()
{
    g.idle_depth = 0;
    hand_idle(nullptr);
}

int32_t Idle_Function_Depth() { return g.idle_depth; }

void Set_Time_Measurement(const void* target)
{
    if (target) {
        Log_Printf("\n>> Rechenzeitmessung aktiviert\n");
        g.timing = true;
    } else {
        if (g.timing) Log_Printf("\n>> Rechenzeitmessung deaktiviert\n");
        g.timing = false;
    }
}

void Start_Time_Slot(int32_t slot)
{
    if (!g.timing || slot < 0 || slot >= kSlots) return;
    if (!g.slots_cleared) {
        for (auto& s : g.start) s = 0;
        g.slots_cleared = true;
    }
    g.start[slot] = plat_clock_ms();
}

// The start time is left in place, so a slot can be stopped repeatedly for running totals; 2500 ms
// are logged as 2.50.
void Stop_Time_Slot(int32_t slot, const char* label)
{
    if (!g.timing || slot < 0 || slot >= kSlots) return;
    double seconds = static_cast<double>(plat_clock_ms() - g.start[slot]) / 1000.0;
    if (label)
        Log_Printf(">> Rechenzeit %2d: %10.2f sec (%s)\n", slot, seconds, label);
    else
        Log_Printf(">> Rechenzeit %2d: %10.2f sec\n", slot, seconds);
}

int64_t Get_File_Mtime(const char* path)
{
    struct stat st;
    if (!path || plat_stat(path, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_mtime);
}

int Stat_File(const char* path)
{
    struct stat st;
    if (path) plat_stat(path, &st);
    return 1;
}

void Reset_Output_Tools()
{
    // The array must be released before the assignment below, which sets the pointer to null and
    // would lose it.
    void* block = g.idle;
    Free_Mem(&block);
    g = OutputState();
}
