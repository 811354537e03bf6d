// Text files as the program reads them: code page 850 bytes up to the end of
// the file. Two forms that Windows editors save are read as the text they
// hold: a file that begins with the UTF-8 byte-order mark is UTF-8 and is
// read converted to code page 850, and a Ctrl-Z ends the file, as a Windows
// text-mode read ends there. Also the table of the code page's upper half,
// shared with the terminal echo.
#include "platform/plat_internal.h"
#include "platform/plat_os.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

// Unicode code points of the CP850 bytes 0x80..0xFF.
const unsigned short plat_cp850_high[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

namespace {

constexpr unsigned char kEndMark = 0x1A;  // Ctrl-Z
constexpr size_t kPiece = size_t(1) << 16;

std::mutex text_mutex;
PlatTextLossHook loss_hook = nullptr;
// Files whose loss was handed to the hook (device, inode).
std::set<std::pair<dev_t, ino_t>> noted;

// The CP850 byte of a code point, or -1 when the code page lacks it.
int cp850_byte(unsigned long cp)
{
    if (cp < 0x80)
        return int(cp);
    static const std::unordered_map<unsigned long, int> upper = [] {
        std::unordered_map<unsigned long, int> m;
        for (int k = 0; k < 128; ++k)
            m[plat_cp850_high[k]] = 0x80 + k;
        return m;
    }();
    const auto it = upper.find(cp);
    return it == upper.end() ? -1 : it->second;
}

// The code point of the UTF-8 sequence at s[i..n), advancing i past it;
// false (i past the first byte) for a byte that begins no well-formed
// sequence (a stray continuation byte, an overlong form, a surrogate, a
// value beyond U+10FFFF, a sequence cut short).
bool decode(const std::string &s, size_t &i, unsigned long &cp)
{
    const unsigned char b = (unsigned char)s[i++];
    int more;
    unsigned long min;
    if (b < 0x80) {
        cp = b;
        return true;
    } else if (b >= 0xC2 && b <= 0xDF) {
        cp = b & 0x1F, more = 1, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        cp = b & 0x0F, more = 2, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        cp = b & 0x07, more = 3, min = 0x10000;
    } else {
        cp = b;
        return false;
    }
    size_t k = i;
    for (int m = 0; m < more; ++m, ++k) {
        if (k >= s.size() || ((unsigned char)s[k] & 0xC0) != 0x80) {
            cp = b;
            return false;
        }
        cp = (cp << 6) | ((unsigned char)s[k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = b;
        return false;
    }
    i = k;
    return true;
}

// The UTF-8 text (behind its mark) as CP850; a character the code page
// lacks, and a byte that is no UTF-8, become '?' and are counted in loss.
std::string to_cp850(const std::string &utf8, PlatTextLoss &loss)
{
    std::string out;
    out.reserve(utf8.size());
    long line = 1;
    for (size_t i = 0; i < utf8.size();) {
        unsigned long cp = 0;
        const bool ok = decode(utf8, i, cp);
        const int byte = ok ? cp850_byte(cp) : -1;
        if (byte >= 0) {
            out += char(byte);
            if (byte == '\n')
                ++line;
            continue;
        }
        out += '?';
        if (loss.count++ == 0) {
            loss.line = line;
            loss.code = cp;
            loss.invalid = ok ? 0 : 1;
        }
    }
    return out;
}

// Reads the whole file of fd from offset 0 in large pieces (pread: the
// stream on the descriptor has read nothing yet). False on a read error.
bool read_whole(int fd, std::string &bytes)
{
    bytes.clear();
    char piece[kPiece];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, piece, sizeof piece, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        bytes.append(piece, size_t(n));
        at += n;
    }
}

// A read-only stream over the bytes, positioned at their start, on an
// anonymous file in memory (a temporary file where there is none). The
// stream has read nothing yet, so its caller may still give it a buffer.
FILE *memory_stream(const std::string &bytes)
{
    int fd = ::memfd_create("noxa-text", MFD_CLOEXEC);
    FILE *temp = nullptr;
    if (fd < 0) {
        temp = std::tmpfile();
        if (!temp)
            return nullptr;
        fd = fileno(temp);
    }
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += size_t(n);
    }
    ok = ok && ::lseek(fd, 0, SEEK_SET) == 0;
    if (temp) {
        if (ok)
            return temp;
        std::fclose(temp);
        return nullptr;
    }
    FILE *f = ok ? ::fdopen(fd, "rb") : nullptr;
    if (!f)
        ::close(fd);
    return f;
}

} // namespace

extern "C" {

FILE *plat_fopen_text(const char *path)
{
    FILE *f = plat_fopen(path, "rb");
    if (!f)
        return nullptr;
    // The file as it stands: the mark at its start, and a Ctrl-Z, are
    // looked for piece by piece; a file with neither is read as it is.
    const int fd = fileno(f);
    std::string head;
    bool bom = false, end_mark = false;
    {
        char piece[kPiece];
        for (off_t at = 0; !end_mark && !bom;) {
            const ssize_t n = ::pread(fd, piece, sizeof piece, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            if (at == 0)
                bom = n >= 3 && std::memcmp(piece, "\xEF\xBB\xBF", 3) == 0;
            end_mark = std::memchr(piece, kEndMark, size_t(n)) != nullptr;
            at += n;
        }
    }
    if (!bom && !end_mark)
        return f;
    std::string bytes;
    struct stat st;
    const bool have_id = ::fstat(fd, &st) == 0;
    const bool read = read_whole(fd, bytes);
    std::fclose(f);
    if (!read) {
        errno = EIO;
        return nullptr;
    }
    const size_t mark = bytes.find(char(kEndMark));
    if (mark != std::string::npos)
        bytes.resize(mark);
    if (bom) {
        PlatTextLoss loss = {path, 0, 0, 0, 0};
        bytes = to_cp850(bytes.substr(3), loss);
        if (loss.count > 0) {
            PlatTextLossHook hook = nullptr;
            {
                std::lock_guard<std::mutex> lock(text_mutex);
                if (loss_hook && (!have_id || noted.insert({st.st_dev, st.st_ino}).second))
                    hook = loss_hook;
            }
            if (hook)
                hook(&loss);
        }
    }
    return memory_stream(bytes);
}

PlatTextLossHook plat_set_text_loss_hook(PlatTextLossHook hook)
{
    std::lock_guard<std::mutex> lock(text_mutex);
    PlatTextLossHook previous = loss_hook;
    loss_hook = hook;
    return previous;
}

} // extern "C"

void plat_text_reset_internal()
{
    std::lock_guard<std::mutex> lock(text_mutex);
    loss_hook = nullptr;
    noted.clear();
}
