// Paths and files: the translator from the system's Windows path forms, the
// case-insensitive lookup of existing files (package data made on Windows),
// the file wrappers, exclusive temporary files, and the dialog library's file
// copy and removal.
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

// Turns Windows-style paths into ones the system can use and runs file operations on them. The
// path is translated first, then looked up by one of two rules: existing_path accepts any letter
// case for a file that should be there, and new_path keeps the given name for a target and matches
// only its directory. Nothing is cached, so the disk is looked at afresh in each call.
bool exists(const std::string &p)
{
    struct stat st;
    return !p.empty() && ::stat(p.c_str(), &st) == 0;
}

// Drops a drive letter and turns backslashes into slashes: "C:\data\a.txt" becomes "/data/a.txt".
// Without a slash after the drive the result is relative: "C:a.txt" gives "a.txt". Null gives an
// empty text.
std::string translate(const char *path)
{
    std::string s = path ? path : "";
    if (s.size() >= 2 && s[1] == ':' &&
        ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z')))
        s.erase(0, 2);
    for (char &c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// The existing path whose components match p's case-insensitively; p itself
// when it exists; "" when there is none.
std::string resolve_existing(const std::string &p)
{
    if (p.empty())
        return "";
    // An exact name wins over its case variants and needs no directory reads.
    if (exists(p))
        return p;
    bool absolute = p[0] == '/';
    std::string cur = absolute ? "/" : "";
    size_t pos = absolute ? 1 : 0;
    // Walks the components while cur holds the part matched so far in its real spelling. For
    // "Data/FILE.txt" on a disk with "data/file.txt", cur becomes "data", then "data/file.txt".
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos)
            next = p.size();
        std::string comp = p.substr(pos, next - pos);
        // For the last component next is p.size(), so pos moves one past it and ends the loop.
        pos = next + 1;
        // Doubled and trailing slashes give empty components, which change nothing.
        if (comp.empty())
            continue;
        // A relative path starts with cur empty, and opendir needs a real name for that directory.
        std::string base = cur.empty() ? "." : cur;
        std::string joined = cur + (cur.empty() || cur.back() == '/' ? "" : "/") + comp;
        // Exact matches are preferred at each level too, so a directory is read only where the
        // spelling differs.
        if (comp == "." || comp == ".." || exists(joined)) {
            cur = joined;
            continue;
        }
        DIR *d = ::opendir(base.c_str());
        if (!d)
            return "";
        std::string found;
        while (struct dirent *e = ::readdir(d)) {
            if (::strcasecmp(e->d_name, comp.c_str()) == 0) {
                found = e->d_name;
                break;
            }
        }
        ::closedir(d);
        if (found.empty())
            return "";
        cur += (cur.empty() || cur.back() == '/' ? "" : "/") + found;
    }
    // Checked once more because readdir also lists links whose target is gone, and "." and ".."
    // were taken without a test.
    return exists(cur) ? cur : "";
}

// Path for reading an existing file: the case-insensitive match when there is one.
std::string existing_path(const char *path)
{
    std::string t = translate(path);
    std::string r = resolve_existing(t);
    // With no match the translated path goes back, so the system call that follows fails with its
    // own errno.
    return r.empty() ? t : r;
}

// Path for a new file: the name as given, its directory matched
// case-insensitively when the exact one does not exist.
std::string new_path(const char *path)
{
    std::string t = translate(path);
    size_t slash = t.rfind('/');
    // Without a directory part, or directly under the root, there is no directory to match.
    if (slash == std::string::npos || slash == 0)
        return t;
    std::string dir = t.substr(0, slash);
    if (exists(dir))
        return t;
    std::string r = resolve_existing(dir);
    // "DATA/New.txt" with an existing "data" gives "data/New.txt": the slash and the name are
    // taken over unchanged.
    return r.empty() ? t : r + t.substr(slash);
}

char *copy_out(const std::string &s, char *out, size_t size)
{
    // size includes the terminator. A path that does not fit is refused and out stays untouched,
    // since a cut path could name another file.
    if (!out || s.size() + 1 > size)
        return nullptr;
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

} // namespace

char *plat_path(const char *path, char *out, size_t size)
{
    if (!path)
        return nullptr;
    return copy_out(translate(path), out, size);
}

// Returns 1 with the existing path, 0 with the merely translated path when nothing matches, and -1
// for a null argument or a buffer too small.
int plat_resolve(const char *path, char *out, size_t size)
{
    if (!path || !out)
        return -1;
    std::string t = translate(path);
    std::string r = resolve_existing(t);
    if (!copy_out(r.empty() ? t : r, out, size))
        return -1;
    return r.empty() ? 0 : 1;
}

FILE *plat_fopen(const char *path, const char *mode)
{
    if (!path || !mode)
        return nullptr;
    // Modes starting with 'r' need an existing file, so "r+" also finds it in any letter case; the
    // others keep the name as given.
    std::string p = mode[0] == 'r' ? existing_path(path) : new_path(path);
    return std::fopen(p.c_str(), mode);
}

int plat_exists(const char *path)
{
    return path && !resolve_existing(translate(path)).empty() ? 1 : 0;
}

int plat_access(const char *path, int mode)
{
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    return ::access(existing_path(path).c_str(), mode);
}

int plat_stat(const char *path, struct stat *st)
{
    if (!path || !st) {
        errno = EINVAL;
        return -1;
    }
    return ::stat(existing_path(path).c_str(), st);
}

int plat_remove(const char *path)
{
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    return std::remove(existing_path(path).c_str());
}

// Returns the descriptor, -1 when the lock is already held elsewhere, or -2 for any other failure.
// The caller must keep the descriptor open to keep the lock.
int plat_lock_file(const char *path)
{
    if (!path) {
        errno = EINVAL;
        return -2;
    }
    // Opened without truncation: a file that another process holds keeps
    // its content. The lock lives as long as the descriptor, i.e. until the
    // process ends.
    const int fd = ::open(existing_path(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return -2;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, so the reason from flock is saved and put back.
        const int err = errno;
        ::close(fd);
        errno = err;
        return err == EWOULDBLOCK ? -1 : -2;
    }
    return fd;
}

int plat_rename(const char *from, const char *to)
{
    if (!from || !to) {
        errno = EINVAL;
        return -1;
    }
    std::string src = existing_path(from);
    std::string dst = new_path(to);
    std::string dst_existing = resolve_existing(translate(to));
    // Renaming a file onto a case variant of its own name is allowed.
    bool same = false;
    struct stat a, b;
    // Device and inode together identify a file, whatever spelling led to it.
    if (!dst_existing.empty() && ::stat(src.c_str(), &a) == 0 && ::stat(dst_existing.c_str(), &b) == 0)
        same = a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // A different file at the target, in any letter case, stops the rename; plat_replace is the
    // call that overwrites.
    if (!dst_existing.empty() && !same) {
        errno = EEXIST;
        return -1;
    }
    // With "a.txt" to "A.txt" the target may count as existing, which RENAME_NOREPLACE would
    // refuse, so a plain rename is used.
    if (same)
        return std::rename(src.c_str(), dst.c_str());
    // Atomic "fail when the target exists" where the file system supports it.
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two codes can mean that the flag or the call is not supported, and only then is the
    // slower way below tried. Other errors, such as EEXIST, are the final answer.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (exists(dst)) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(src.c_str(), dst.c_str());
}

int plat_replace(const char *from, const char *to)
{
    if (!from || !to) {
        errno = EINVAL;
        return -1;
    }
    std::string src = existing_path(from);
    // The target's real spelling is used, so "A.TXT" replaces an existing "a.txt" and does not end
    // up beside it.
    std::string dst = resolve_existing(translate(to));
    if (dst.empty())
        dst = new_path(to);
    return std::rename(src.c_str(), dst.c_str());
}

int plat_mkdir(const char *path)
{
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    // A case variant counts as existing, so "Data" is refused next to "data".
    if (!resolve_existing(translate(path)).empty()) {
        errno = EEXIST;
        return -1;
    }
    return ::mkdir(new_path(path).c_str(), 0777);
}

// Works on the text alone: the path need not exist, links are not followed and letter case stays
// as given. "/a/./b/../c" gives "/a/c", and a relative path is put behind the working directory.
char *plat_fullpath(char *out, const char *path, size_t size)
{
    if (!path || !out)
        return nullptr;
    std::string t = translate(path);
    if (t.empty() || t[0] != '/') {
        char cwd[4096];
        if (!::getcwd(cwd, sizeof cwd))
            return nullptr;
        t = std::string(cwd) + "/" + t;
    }
    // Drop "." and empty components, let ".." remove its predecessor.
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= t.size()) {
        size_t next = t.find('/', pos);
        if (next == std::string::npos)
            next = t.size();
        std::string c = t.substr(pos, next - pos);
        pos = next + 1;
        if (c.empty() || c == ".")
            continue;
        if (c == "..") {
            // At the root there is nothing left to remove, so "/../a" gives "/a".
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(c);
    }
    std::string r;
    for (auto &c : parts)
        r.append(1, '/').append(c);
    if (r.empty())
        r.push_back('/');
    return copy_out(r, out, size);
}

// Leaves an empty file on disk that holds the unique name; the caller opens it by that name and
// removes it.
char *plat_temp_file(const char *dir, const char *prefix, char *out, size_t size)
{
    if (!out)
        return nullptr;
    std::string d;
    if (dir && *dir) {
        d = translate(dir);
        std::string r = resolve_existing(d);
        if (!r.empty())
            d = r;
    } else {
        const char *t = std::getenv("TMPDIR");
        d = t && *t ? t : "/tmp";
    }
    if (d.empty() || d.back() != '/')
        d += '/';
    std::string name = d + (prefix ? prefix : "KBZ") + "XXXXXX";
    // Checked before mkstemp, so no file is created whose name could not be handed back.
    if (name.size() + 1 > size)
        return nullptr;
    // mkstemp writes the final letters over the X's, so it needs a writable, terminated copy.
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data());
    if (fd < 0)
        return nullptr;
    ::close(fd);
    std::memcpy(out, buf.data(), buf.size());
    return out;
}

int KBZCopyFile(const char *src, const char *dst, int)
{
    if (!src || !dst)
        return 0;
    std::string s = existing_path(src);
    std::string d = new_path(dst);
    int in = ::open(s.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return 0;
    struct stat ss, ds;
    // A directory can be opened for reading as well, so the type is checked on the open
    // descriptor.
    if (::fstat(in, &ss) != 0 || !S_ISREG(ss.st_mode)) {
        ::close(in);
        return 0;
    }
    // Copying a file onto itself would truncate it: refuse, as Windows does.
    std::string d_existing = resolve_existing(translate(dst));
    // This has to come before the open below, because O_TRUNC empties the target at once.
    if (!d_existing.empty() && ::stat(d_existing.c_str(), &ds) == 0 && ds.st_dev == ss.st_dev &&
        ds.st_ino == ss.st_ino) {
        ::close(in);
        return 0;
    }
    // An existing target is overwritten under its real spelling.
    if (!d_existing.empty())
        d = d_existing;
    int out = ::open(d.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return 0;
    }
    bool ok = true;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // write may take fewer bytes than offered: if 4096 of 65536 are taken, the next round
        // offers the other 61440.
        for (ssize_t off = 0; off < n;) {
            ssize_t w = ::write(out, buf + off, (size_t)(n - off));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            off += w;
        }
        if (!ok)
            break;
    }
    ::close(in);
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(out) != 0)
        ok = false;
    if (!ok)
        ::unlink(d.c_str()); // never leave a partial copy behind
    return ok ? 1 : 0;
}

int KBZRemoveFile(const char *path, int)
{
    // 0 is success here, whereas KBZCopyFile reports success as 1.
    return plat_remove(path) == 0 ? 0 : -1;
}
