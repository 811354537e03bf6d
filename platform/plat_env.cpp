// Desktop environment and current job: KBZGetEnv with its test overrides, the
// job context behind the CurOb_* queries, and the memory figure.
#include "platform/plat_internal.h"
#include "platform/plat_os.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace {

// Answers queries about environment variables and the current job, with values set by tests going
// before the real environment. A job query looks in the job context first and then asks KBZGetEnv,
// which tries the overrides before getenv. One mutex guards both stores. A returned pointer may
// lead into a stored string, so it is good only until that entry is changed or reset.
std::mutex env_mutex;
// name -> value; an empty optional hides the variable.
std::map<std::string, std::optional<std::string>> env_overrides;

// Unset and set to null are different states: unset falls back to the environment, set to null
// answers null.
struct JobText {
    bool set = false;
    bool null = true;
    std::string value;
};

struct JobContext {
    JobText text[PLAT_CUROB_PRIVAT_DATAPATH + 1];
    // The separate flag lets a test set the number 0, which would otherwise look like unset.
    bool appno_set = false;
    int appno = 0;
    bool objid_set = false;
    int objid = 0;
};

JobContext job;

// Indexed by the PlatCurObText value, so each name must stand at its field's position.
const char *const job_env_names[] = {
    "KBZ_CUROB_BASIC",    "KBZ_CUROB_FILER",   "KBZ_CUROB_SUFFIX",  "KBZ_CUROB_PROGNAME",
    "KBZ_CUROB_PROGSTRING", "KBZ_CUROB_VERSION", "KBZ_CUROB_PROGPATH", "KBZ_CUROB_PRIVPATH",
};

char *job_text(PlatCurObText field)
{
    {
        // The inner block releases the mutex before KBZGetEnv locks it again; holding it across
        // that call would deadlock.
        std::lock_guard<std::mutex> lock(env_mutex);
        JobText &t = job.text[field];
        if (t.set)
            return t.null ? nullptr : t.value.data();
    }
    return KBZGetEnv(job_env_names[field]);
}

// A decimal number from the environment; 0 when unset or not a number.
int env_number(const char *name)
{
    const char *s = KBZGetEnv(name);
    if (!s || !*s)
        return 0;
    // strtol leaves errno alone on success, so an old value has to be cleared to recognise an
    // overflow.
    errno = 0;
    char *end = nullptr;
    long v = std::strtol(s, &end, 10);
    // The whole text must be one number that fits an int: "42" gives 42, while "42x" and
    // "3000000000" give 0.
    if (errno || end == s || *end || v < INT_MIN || v > INT_MAX)
        return 0;
    return (int)v;
}

} // namespace

char *KBZGetEnv(const char *name)
{
    if (!name)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(env_mutex);
        auto it = env_overrides.find(name);
        // A hidden variable answers null here and never reaches getenv, even if the process has
        // it.
        if (it != env_overrides.end())
            return it->second ? it->second->data() : nullptr;
    }
    return std::getenv(name);
}

void plat_setenv_kbz(const char *name, const char *value)
{
    if (!name)
        return;
    std::lock_guard<std::mutex> lock(env_mutex);
    // Null drops the override, so the real variable shows again; plat_unsetenv_kbz hides it
    // instead.
    if (value)
        env_overrides[name] = std::string(value);
    else
        env_overrides.erase(name);
}

void plat_unsetenv_kbz(const char *name)
{
    if (!name)
        return;
    std::lock_guard<std::mutex> lock(env_mutex);
    env_overrides[name] = std::nullopt;
}

void plat_env_reset()
{
    std::lock_guard<std::mutex> lock(env_mutex);
    env_overrides.clear();
}

void plat_curob_set_text(PlatCurObText field, const char *value)
{
    // The field is used as an array index, so values outside the enum's range are ignored.
    if (field < PLAT_CUROB_BASICNAME || field > PLAT_CUROB_PRIVAT_DATAPATH)
        return;
    std::lock_guard<std::mutex> lock(env_mutex);
    JobText &t = job.text[field];
    t.set = true;
    t.null = value == nullptr;
    // A std::string cannot be built from a null pointer, so null is stored as empty text and
    // t.null keeps the difference.
    t.value = value ? value : "";
}

void plat_curob_set_application_number(int number)
{
    std::lock_guard<std::mutex> lock(env_mutex);
    job.appno_set = true;
    job.appno = number;
}

void plat_curob_set_object_id(int id)
{
    std::lock_guard<std::mutex> lock(env_mutex);
    job.objid_set = true;
    job.objid = id;
}

void plat_curob_reset(void)
{
    std::lock_guard<std::mutex> lock(env_mutex);
    // A fresh context clears the set flags too, which brings the environment fallback back.
    job = JobContext();
}

void plat_env_reset_internal()
{
    plat_env_reset();
    plat_curob_reset();
}

int CurOb_Application_Number(void)
{
    {
        std::lock_guard<std::mutex> lock(env_mutex);
        if (job.appno_set)
            return job.appno;
    }
    return env_number("KBZ_CUROB_APPNO");
}

int CurOb_Object_Id(void)
{
    {
        std::lock_guard<std::mutex> lock(env_mutex);
        if (job.objid_set)
            return job.objid;
    }
    return env_number("KBZ_CUROB_OBJID");
}

char *CurOb_Basicname(void) { return job_text(PLAT_CUROB_BASICNAME); }
char *CurOb_Filername(void) { return job_text(PLAT_CUROB_FILERNAME); }
char *CurOb_Suffixname(void) { return job_text(PLAT_CUROB_SUFFIXNAME); }
char *CurOb_Programname(void) { return job_text(PLAT_CUROB_PROGRAMNAME); }
char *CurOb_Programstring(void) { return job_text(PLAT_CUROB_PROGRAMSTRING); }
char *CurOb_Versionstring(void) { return job_text(PLAT_CUROB_VERSIONSTRING); }
char *CurOb_Programpath(void) { return job_text(PLAT_CUROB_PROGRAMPATH); }
char *CurOb_Privat_Datapath(void) { return job_text(PLAT_CUROB_PRIVAT_DATAPATH); }

// Takes the MemAvailable figure in kB and returns bytes, held below 2 GiB so that the result fits
// a signed 32-bit number: 1000 kB gives 1024000, 4194304 kB gives the cap. Without the file or the
// line the result is 0.
int64_t Available_Extended_Memory(void)
{
    const int64_t cap = 0x7FF00000;
    FILE *f = std::fopen("/proc/meminfo", "r");
    if (!f)
        return 0;
    char line[256];
    int64_t bytes = 0;
    while (std::fgets(line, sizeof line, f)) {
        long long kb = 0;
        if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) {
            bytes = kb > 0 ? (int64_t)kb * 1024 : 0;
            break;
        }
    }
    std::fclose(f);
    return bytes < cap ? bytes : cap;
}
