// Text files as the program reads them: code page 850 bytes up to the end of
// the file. Two forms that Windows editors save are read as the text they
// hold: a file that begins with the UTF-8 byte-order mark is UTF-8 and is
// read converted to code page 850, and a Ctrl-Z ends the file, as a Windows
// text-mode read ends there. Also the table of the code page's upper half,
// shared with the terminal echo.
#include "platform/plat_internal.h"
#include "platform/plat_os.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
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

// The UTF-8 text of bytes from `from` on, converted to CP850 in place (each
// sequence, and each byte that is no UTF-8, gives one byte, so the text
// never grows): the bytes become the CP850 text alone. A character the code
// page lacks, and a byte that is no UTF-8, become '?' and are counted in
// loss.
void to_cp850(std::string &bytes, size_t from, PlatTextLoss &loss)
{
    size_t out = 0;
    long line = 1;
    for (size_t i = from; i < bytes.size();) {
        const unsigned char b = (unsigned char)bytes[i];
        if (b < 0x80) {
            bytes[out++] = char(b);
            line += b == '\n';
            ++i;
            continue;
        }
        unsigned long cp = 0;
        const bool ok = decode(bytes, i, cp);
        const int byte = ok ? cp850_byte(cp) : -1;
        if (byte >= 0) {
            bytes[out++] = char(byte);
            continue;
        }
        bytes[out++] = '?';
        if (loss.count++ == 0) {
            loss.line = line;
            loss.code = cp;
            loss.invalid = ok ? 0 : 1;
        }
    }
    bytes.resize(out);
}

// Reads the whole file of fd from offset 0 in large pieces. False on a read
// error.
bool read_whole(int fd, std::string &bytes)
{
    bytes.clear();
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        bytes.reserve(size_t(st.st_size));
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

// What stands behind an end mark: whether it holds text (anything but
// blanks, line ends and further marks), and how many lines it takes. The
// rest of the mark's own line counts as a line when it holds text.
struct Tail {
    bool text = false;
    bool own_line = false;  // the rest of the mark's line holds text
    long feeds = 0;
    char last = 0;

    void add(const char *p, size_t n)
    {
        for (size_t k = 0; k < n; ++k) {
            const char c = p[k];
            if (c == '\n') {
                ++feeds;
            } else if (c != ' ' && c != '\t' && c != '\r' && c != char(kEndMark)) {
                text = true;
                if (feeds == 0)
                    own_line = true;
            }
        }
        if (n > 0)
            last = p[n - 1];
    }
    long lines() const { return (own_line ? 1 : 0) + (feeds > 0 ? feeds - (last == '\n' ? 1 : 0) : 0); }
};

// Files whose text behind the end mark was handed to the hook.
std::set<std::pair<dev_t, ino_t>> noted_end;
PlatTextEndHook end_hook = nullptr;

// One text stream: the file itself, read up to its first end mark, which is
// looked for in the bytes as they are read (plain form); or the converted
// text of a UTF-8 file in memory (memory form).
struct TextStream {
    std::string path;  // as the caller gave it
    bool have_id = false;
    dev_t dev = 0;
    ino_t ino = 0;
    FILE *file = nullptr;  // plain form: the open file
    int fd = -1;
    std::string text;      // memory form: the text
    bool memory = false;
    off64_t pos = 0;       // the stream's position
    off64_t scanned = 0;   // plain form: bytes [0, scanned) looked through for the mark
    long feeds = 0;        // line feeds in them
    off64_t end = -1;      // the mark's position; -1 while none is found
    bool whole = false;    // the end of the file is reached without a mark
};

// Tells the hook, once per file, that text behind the mark is not read. The
// mark stands on the line behind the `feeds` line feeds before it: the one
// rule of both forms (the plain form counts them as it reads, the UTF-8 form
// over the text in memory).
void tell_end(const TextStream &s, long feeds, const Tail &tail)
{
    const long line = feeds + 1;
    if (!tail.text)
        return;
    PlatTextEndHook hook = nullptr;
    {
        std::lock_guard<std::mutex> lock(text_mutex);
        if (end_hook && (!s.have_id || noted_end.insert({s.dev, s.ino}).second))
            hook = end_hook;
    }
    if (hook) {
        const PlatTextEnd end = {s.path.c_str(), line, tail.lines()};
        hook(&end);
    }
}

// Looks through bytes [scanned, scanned + n) of the plain form, given in p:
// counts their line feeds up to the mark, if one stands among them, and
// notes where it stands. True when the mark is found.
// Line feeds among n bytes, eight at a time: each byte's distance from '\n'
// is zero exactly where a feed stands, and ((x & 7F) + 7F) | x keeps the
// high bit of every byte but those (no carry crosses a byte); the feeds are
// summed per byte over up to 255 words, then across the bytes.
long count_feeds(const char *p, size_t n)
{
    constexpr uint64_t kFeeds = 0x0A0A0A0A0A0A0A0AULL, kLow = 0x7F7F7F7F7F7F7F7FULL;
    constexpr uint64_t kEven = 0x00FF00FF00FF00FFULL;
    long feeds = 0;
    size_t k = 0;
    while (k + 8 <= n) {
        uint64_t per_byte = 0;
        for (int words = 0; words < 255 && k + 8 <= n; ++words, k += 8) {
            uint64_t w;
            std::memcpy(&w, p + k, 8);
            const uint64_t x = w ^ kFeeds;
            per_byte += (~(((x & kLow) + kLow) | x) & ~kLow) >> 7;
        }
        const uint64_t lanes = (per_byte & kEven) + ((per_byte >> 8) & kEven);
        feeds += long((lanes * 0x0001000100010001ULL) >> 48);
    }
    for (; k < n; ++k)
        feeds += p[k] == '\n';
    return feeds;
}

bool look(TextStream &s, const char *p, size_t n)
{
    const void *mark = std::memchr(p, kEndMark, n);
    const size_t upto = mark ? size_t(static_cast<const char *>(mark) - p) : n;
    s.feeds += count_feeds(p, upto);
    s.scanned += off64_t(upto);
    if (mark)
        s.end = s.scanned;
    return mark != nullptr;
}

ssize_t pread_some(int fd, char *p, size_t n, off64_t at)
{
    for (;;) {
        const ssize_t got = ::pread(fd, p, n, off_t(at));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// The mark of the plain form is found: the bytes behind it are read (this
// once) to see whether they hold text, and the hook is told.
bool behind_mark(TextStream &s)
{
    Tail tail;
    char piece[kPiece];
    for (off64_t at = s.end + 1;;) {
        const ssize_t n = pread_some(s.fd, piece, sizeof piece, at);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        tail.add(piece, size_t(n));
        at += n;
    }
    tell_end(s, s.feeds, tail);
    return true;
}

// Looks through the plain form from `scanned` up to `to` (-1: up to the end
// of the file or the mark). False on a read error.
bool scan_to(TextStream &s, off64_t to)
{
    char piece[kPiece];
    while (s.end < 0 && !s.whole && (to < 0 || s.scanned < to)) {
        const ssize_t n = pread_some(s.fd, piece, sizeof piece, s.scanned);
        if (n < 0)
            return false;
        if (n == 0) {
            s.whole = true;
            break;
        }
        if (look(s, piece, size_t(n)) && !behind_mark(s))
            return false;
    }
    return true;
}

ssize_t text_read(void *cookie, char *buf, size_t size)
{
    TextStream &s = *static_cast<TextStream *>(cookie);
    if (s.memory) {
        if (s.pos >= off64_t(s.text.size()))
            return 0;
        const size_t n = std::min(size, size_t(off64_t(s.text.size()) - s.pos));
        std::memcpy(buf, s.text.data() + s.pos, n);
        s.pos += off64_t(n);
        return ssize_t(n);
    }
    // A position behind what was looked through (a seek forward): the bytes
    // between are looked through first, so that a mark among them ends the
    // file there.
    if (s.pos > s.scanned && !scan_to(s, s.pos)) {
        errno = EIO;
        return -1;
    }
    if (s.end >= 0 && s.pos >= s.end)
        return 0;
    if (s.end >= 0)
        size = std::min(size, size_t(s.end - s.pos));
    ssize_t n = pread_some(s.fd, buf, size, s.pos);
    if (n < 0)
        return -1;
    if (n == 0) {
        if (s.end < 0 && s.pos >= s.scanned)
            s.whole = true;
        return 0;
    }
    if (s.end < 0 && s.pos + n > s.scanned) {
        const size_t seen = size_t(s.scanned - s.pos);
        if (look(s, buf + seen, size_t(n) - seen)) {
            n = ssize_t(s.end - s.pos);
            if (!behind_mark(s)) {
                errno = EIO;
                return -1;
            }
        }
    }
    s.pos += n;
    return n;
}

int text_seek(void *cookie, off64_t *offset, int whence)
{
    TextStream &s = *static_cast<TextStream *>(cookie);
    off64_t base = 0;
    if (whence == SEEK_CUR) {
        base = s.pos;
    } else if (whence == SEEK_END) {
        if (s.memory) {
            base = off64_t(s.text.size());
        } else {
            if (!scan_to(s, -1)) {
                errno = EIO;
                return -1;
            }
            base = s.end >= 0 ? s.end : s.scanned;
        }
    } else if (whence != SEEK_SET) {
        errno = EINVAL;
        return -1;
    }
    const off64_t to = base + *offset;
    if (to < 0) {
        errno = EINVAL;
        return -1;
    }
    s.pos = to;
    *offset = to;
    return 0;
}

// The open streams: a stream the program leaves open to its end (the
// analysis keeps its unit of the job file) stays reachable, not lost.
std::set<TextStream *> &open_streams()
{
    static auto *const live = new std::set<TextStream *>();
    return *live;
}

int text_close(void *cookie)
{
    TextStream *s = static_cast<TextStream *>(cookie);
    {
        std::lock_guard<std::mutex> lock(text_mutex);
        open_streams().erase(s);
    }
    const int r = s->file ? std::fclose(s->file) : 0;
    delete s;
    return r == 0 ? 0 : -1;
}

// The UTF-8 form: read whole (once), cut at the mark, converted.
bool convert(TextStream &s)
{
    std::string bytes;
    if (!read_whole(s.fd, bytes))
        return false;
    std::fclose(s.file);
    s.file = nullptr;
    s.fd = -1;
    const size_t mark = bytes.find(char(kEndMark));
    if (mark != std::string::npos) {
        Tail tail;
        tail.add(bytes.data() + mark + 1, bytes.size() - mark - 1);
        bytes.resize(mark);
        tell_end(s, count_feeds(bytes.data(), bytes.size()), tail);
    }
    PlatTextLoss loss = {s.path.c_str(), 0, 0, 0, 0};
    to_cp850(bytes, bytes.size() > 3 ? 3 : bytes.size(), loss);
    s.text.swap(bytes);
    s.memory = true;
    if (loss.count > 0) {
        PlatTextLossHook hook = nullptr;
        {
            std::lock_guard<std::mutex> lock(text_mutex);
            if (loss_hook && (!s.have_id || noted.insert({s.dev, s.ino}).second))
                hook = loss_hook;
        }
        if (hook)
            hook(&loss);
    }
    return true;
}

} // namespace

extern "C" {

FILE *plat_fopen_text(const char *path)
{
    FILE *f = plat_fopen(path, "rb");
    if (!f)
        return nullptr;
    TextStream *s = new TextStream;
    {
        std::lock_guard<std::mutex> lock(text_mutex);
        open_streams().insert(s);
    }
    s->path = path;
    s->file = f;
    s->fd = fileno(f);
    struct stat st;
    if (::fstat(s->fd, &st) == 0) {
        s->have_id = true;
        s->dev = st.st_dev;
        s->ino = st.st_ino;
    }
    // The first three bytes tell the form; a UTF-8 file is converted whole,
    // any other is read as it stands, its end mark found as it is read.
    char head[3];
    const ssize_t n = pread_some(s->fd, head, sizeof head, 0);
    if (n == 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0 && !convert(*s)) {
        text_close(s);
        errno = EIO;
        return nullptr;
    }
    cookie_io_functions_t io = {text_read, nullptr, text_seek, text_close};
    FILE *r = ::fopencookie(s, "r", io);
    if (!r)
        text_close(s);
    return r;
}

PlatTextLossHook plat_set_text_loss_hook(PlatTextLossHook hook)
{
    std::lock_guard<std::mutex> lock(text_mutex);
    PlatTextLossHook previous = loss_hook;
    loss_hook = hook;
    return previous;
}

PlatTextEndHook plat_set_text_end_hook(PlatTextEndHook hook)
{
    std::lock_guard<std::mutex> lock(text_mutex);
    PlatTextEndHook previous = end_hook;
    end_hook = hook;
    return previous;
}

} // extern "C"

void plat_text_reset_internal()
{
    std::lock_guard<std::mutex> lock(text_mutex);
    loss_hook = nullptr;
    end_hook = nullptr;
    noted.clear();
    noted_end.clear();
}
