// Table of file handles of the analysis core on POSIX descriptors, with the
// core-callable FH* wrappers. See filehnd.h for names, modes and sharing.
#include "analysis/filehnd.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One entry per slot; the slot number is what callers get as handle. A zeroed table would show
// descriptor 0 in each slot, so the entries count only once `initialised` is set.
struct FileHandleTable {
    bool initialised;
    int fd[FH_SLOTS];   // -1 = free
};

FileHandleTable g_fh{};

bool is_white(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Runs before the first slot search and fills the table with -1. Later calls return at once, so
// open slots survive.
void init_table()
{
    if (g_fh.initialised) return;
    g_fh.initialised = true;
    for (int &f : g_fh.fd) f = -1;
}

// Gate for the functions that take a slot: an untouched table, a number outside 0..FH_SLOTS-1 and
// a free slot all give -1, so they need only one test.
int slot_fd(int slot)
{
    if (!g_fh.initialised || slot < 0 || slot >= FH_SLOTS) return -1;
    return g_fh.fd[slot];
}

// Needs init_table first: in a zeroed table no entry is negative and each slot would look taken.
int lowest_free()
{
    for (int s = 0; s < FH_SLOTS; ++s)
        if (g_fh.fd[s] < 0) return s;
    return -1;
}

int name_of(const char *text, std::string &name)
{
    if (!text) return -1;
    // The whole string: leading white space may stand before a name of full
    // length, so a bound on the string would cut the name, not refuse it.
    const size_t n = std::strlen(text);
    return n <= size_t(INT_MAX) && FH_Field_Name(text, int(n), name) ? 0 : -1;
}

// Opens a descriptor for the mode; -1 on any failure (nothing left open).
int open_fd(const std::string &name, int mode)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case 0: flags |= O_RDONLY; break;
    case 1: {
        // The file is not shared: one that another handle holds (in this or
        // another process) is neither deleted nor replaced.
        int held;
        // O_NONBLOCK keeps this probe from waiting, for example on a pipe without a writer.
        do held = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        while (held < 0 && errno == EINTR);
        if (held >= 0) {
            // flock locks belong to the open file description, so this second open conflicts even
            // with a handle of the same process.
            const bool busy = flock(held, LOCK_EX | LOCK_NB) != 0;
            // The unlink runs while the probe still holds the lock. ENOENT is accepted because the
            // name is then gone, as wanted.
            const bool gone = !busy && unlink(name.c_str()) != 0 && errno != ENOENT;
            close(held);
            // The probe could not open the file, mostly because there is none. An existing one
            // that cannot be read is still removed if the directory permits it.
            if (busy || gone) return -1;
        } else if (unlink(name.c_str()) != 0 && errno != ENOENT) {
            return -1;
        }
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    }
    // No O_TRUNC: an existing file keeps its content and a missing one is created.
    case 2: flags |= O_RDWR | O_CREAT; break;
    default: return -1;
    }
    int fd;
    do fd = open(name.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    // A directory can be opened read-only, hence the explicit test. Readers share a lock, both
    // writing modes need it alone, and LOCK_NB turns a conflict into a failure instead of a wait.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)
        || flock(fd, (mode == 0 ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int open_slot(const char *text, int mode)
{
    std::string name;
    if (name_of(text, name) != 0) return -1;
    init_table();
    // The slot is found before the file is touched; with a full table, mode 1 would otherwise
    // delete the old file and then fail.
    const int slot = lowest_free();
    if (slot < 0) return -1;
    const int fd = open_fd(name, mode);
    if (fd < 0) return -1;
    g_fh.fd[slot] = fd;
    return slot;
}

// The name is cut out of the field here and passes through name_of again in open_slot, which
// leaves it unchanged since it no longer holds white space.
int field_open(const char *field, int len, int mode)
{
    std::string name;
    if (!FH_Field_Name(field, len, name)) return -1;
    return open_slot(name.c_str(), mode);
}

} // namespace

// Skips leading white space and takes the characters up to the next white space, NUL or the end of
// the field. "  AB.DAT  " with len 10 gives i = 2, j = 8 and the six characters "AB.DAT"; "A B"
// gives "A".
bool FH_Field_Name(const char *field, int len, std::string &name)
{
    name.clear();
    if (!field || len <= 0) return false;
    int i = 0;
    while (i < len && is_white(field[i])) ++i;
    int j = i;
    while (j < len && field[j] != '\0' && !is_white(field[j])) ++j;
    // An empty or overlong name is refused, never shortened, so no other file can be hit by a cut
    // name. `name` stays empty then.
    if (j == i || j - i > FH_MAX_NAME) return false;
    name.assign(field + i, size_t(j - i));
    return true;
}

int Open_File_Handle(const char *name, int mode)
{
    return open_slot(name, mode);
}

int Create_File_Handle(const char *name)
{
    return open_slot(name, 1);
}

int Close_File_Handle(int slot)
{
    const int fd = slot_fd(slot);
    if (fd < 0) return -1;
    // The slot is freed before the close, so it can be used again even when close reports an error
    // and -1 is returned.
    g_fh.fd[slot] = -1;
    return close(fd) == 0 ? 0 : -1;
}

// Repeats short reads until n bytes are there or the file ends: with 60 bytes left, a request for
// 100 returns 60. An error gives -1 even if earlier passes already delivered bytes and moved the
// position.
int64_t Read_File_Handle(int slot, void *buffer, int64_t n)
{
    const int fd = slot_fd(slot);
    if (fd < 0 || n < 0 || (n > 0 && !buffer)) return -1;
    int64_t done = 0;
    char *p = static_cast<char *>(buffer);
    while (done < n) {
        const ssize_t r = read(fd, p + done, size_t(n - done));
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        done += r;
    }
    return done;
}

int64_t Write_File_Handle(int slot, const void *buffer, int64_t n)
{
    const int fd = slot_fd(slot);
    if (fd < 0 || n < 0 || (n > 0 && !buffer)) return -1;
    int64_t done = 0;
    const char *p = static_cast<const char *>(buffer);
    while (done < n) {
        const ssize_t w = write(fd, p + done, size_t(n - done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // Without this a write that makes no progress would loop forever.
        if (w == 0) return -1;
        done += w;
    }
    return done;
}

// Works like Read_File_Handle but through pread, so the position used by sequential reads and
// writes does not move.
int64_t Read_File_At(int slot, int64_t pos, void *buffer, int64_t n)
{
    const int fd = slot_fd(slot);
    if (fd < 0 || pos < 0 || n < 0 || (n > 0 && !buffer)) return -1;
    int64_t done = 0;
    char *p = static_cast<char *>(buffer);
    while (done < n) {
        const ssize_t r = pread(fd, p + done, size_t(n - done), off_t(pos + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        done += r;
    }
    return done;
}

// Counterpart of Read_File_At; `pos + done` continues after a short write, and the sequential
// position stays where it was.
int64_t Write_File_At(int slot, int64_t pos, const void *buffer, int64_t n)
{
    const int fd = slot_fd(slot);
    if (fd < 0 || pos < 0 || n < 0 || (n > 0 && !buffer)) return -1;
    int64_t done = 0;
    const char *p = static_cast<const char *>(buffer);
    while (done < n) {
        const ssize_t w = pwrite(fd, p + done, size_t(n - done), off_t(pos + done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (w == 0) return -1;
        done += w;
    }
    return done;
}

// Returns the new position counted from the start of the file, whatever the origin. Going beyond
// the end is allowed, before the start gives -1.
int64_t Seek_File_Handle(int slot, int64_t distance, int origin)
{
    const int fd = slot_fd(slot);
    if (fd < 0) return -1;
    int whence;
    switch (origin) {
    case 0: whence = SEEK_SET; break;
    case 1: whence = SEEK_CUR; break;
    case 2: whence = SEEK_END; break;
    default: return -1;
    }
    const off_t pos = lseek(fd, off_t(distance), whence);
    return pos < 0 ? -1 : int64_t(pos);
}

int Flush_File_Handle(int slot)
{
    const int fd = slot_fd(slot);
    if (fd < 0) return -1;
    return fsync(fd) == 0 ? 0 : -1;
}

// 1 for whatever stat can reach, directories included; an unusable name and any stat failure both
// give 0.
int File_Access(const char *name)
{
    std::string n;
    if (name_of(name, n) != 0) return 0;
    struct stat st;
    return stat(n.c_str(), &st) == 0 ? 1 : 0;
}

int Delete_File(const char *name)
{
    std::string n;
    if (name_of(name, n) != 0) return -1;
    return unlink(n.c_str()) == 0 ? 0 : -1;
}

void FileHandle_Reset()
{
    // Without this test the zeros of an unused table would close descriptor 0, standard input.
    if (g_fh.initialised)
        for (int &f : g_fh.fd)
            if (f >= 0) {
                close(f);
                f = -1;
            }
    g_fh = FileHandleTable{};
}

int FileHandle_Open_Count()
{
    if (!g_fh.initialised) return 0;
    int n = 0;
    for (int f : g_fh.fd) n += f >= 0;
    return n;
}

int16_t FHOPEN(const char *name, const int16_t &mode, int namelen)
{
    return int16_t(field_open(name, namelen, mode));
}

// The mode argument is ignored; creation always uses mode 1.
int16_t FHCREA(const char *name, const int16_t &, int namelen)
{
    return int16_t(field_open(name, namelen, 1));
}

int16_t FHDEL(const char *name, int namelen)
{
    std::string n;
    if (!FH_Field_Name(name, namelen, n)) return -1;
    return int16_t(Delete_File(n.c_str()));
}

// An unusable name answers 0, "not there", whereas FHDEL reports it as -1.
int16_t FHEXST(const char *name, int namelen)
{
    std::string n;
    if (!FH_Field_Name(name, namelen, n)) return 0;
    return int16_t(File_Access(n.c_str()));
}

int16_t FHCLOS(const int16_t &slot)
{
    return int16_t(Close_File_Handle(slot));
}

int16_t FHFLSH(const int16_t &slot)
{
    return int16_t(Flush_File_Handle(slot));
}

// n is at most 32767, so the byte count always fits the 16-bit result.
int16_t FHREAD(const int16_t &slot, void *buffer, const int16_t &n)
{
    return int16_t(Read_File_Handle(slot, buffer, n));
}

int16_t FHWRIT(const int16_t &slot, const void *buffer, const int16_t &n)
{
    return int16_t(Write_File_Handle(slot, buffer, n));
}

int32_t FHRDL(const int16_t &slot, void *buffer, const int32_t &n)
{
    return int32_t(Read_File_Handle(slot, buffer, n));
}

int32_t FHWRL(const int16_t &slot, const void *buffer, const int32_t &n)
{
    return int32_t(Write_File_Handle(slot, buffer, n));
}

// The field length is the byte count. When the file ends early, the rest of the field keeps its
// old content; it is not padded with blanks.
int32_t FHRDC(const int16_t &slot, char *field, int fieldlen)
{
    return int32_t(Read_File_Handle(slot, field, fieldlen));
}

int32_t FHWRC(const int16_t &slot, const char *field, int fieldlen)
{
    return int32_t(Write_File_Handle(slot, field, fieldlen));
}

int32_t FHSEEK(const int16_t &slot, const int32_t &distance, const int16_t &origin)
{
    const int64_t pos = Seek_File_Handle(slot, distance, origin);
    // A position above 2147483647 does not fit the result and is reported as -1, although the seek
    // has taken place.
    return pos > INT32_MAX ? -1 : int32_t(pos);
}
