// Numbered record files: the .DAT/.DIR pair, the ten open-file slots with
// their header copy and cached directory entry, and the DN* routines (see
// recfile.h for the byte layout).
#include "analysis/recfile.h"

#include "analysis/filehnd.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

const unsigned char MAGIC[4] = {'B', 'S', 'Q', 'F'};
constexpr int32_t DIR_OFFSET = 16;

struct Entry {
    int32_t index;    // -1 = none
    int32_t start;
    int32_t tag;
    int32_t length;   // -1 when the index is the end
};

// Large images are walked record by record in every load case: backed by
// huge pages where the system offers them, they need far fewer address
// translations. The hint is given before the memory is first touched; only
// a hint, nothing depends on it.
template <class T>
struct ImageAllocator {
    using value_type = T;
    ImageAllocator() = default;
    template <class U>
    ImageAllocator(const ImageAllocator<U> &) {}
    T *allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        void *p = ::operator new(bytes);   // the run's memory stop and budget as for any vector
        constexpr uintptr_t kHuge = uintptr_t(2) << 20;
        const uintptr_t a = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
        const uintptr_t b = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHuge - 1);
        if (b > a)
            madvise(reinterpret_cast<void *>(a), b - a, MADV_HUGEPAGE);
        return static_cast<T *>(p);
    }
    void deallocate(T *p, size_t) { ::operator delete(p); }
    bool operator==(const ImageAllocator &) const { return true; }
    bool operator!=(const ImageAllocator &) const { return false; }
};

// The bytes of one file of a pair held in memory: the file's content from
// offset 0, grown like the file would grow (a gap reads as zeros). The bytes
// are kept 4 bytes into 8-byte words, so that a record at a file offset of
// 4 + 8k (the records of 8-byte reals behind the magic) lies on an 8-byte
// boundary and can be used in place.
class Image {
public:
    bool held = false;     // the file's bytes live here, not on the disk
    bool dirty = false;    // changed since it was last written to the disk
    int64_t size() const { return size_; }
    unsigned char *at(int64_t pos) { return reinterpret_cast<unsigned char *>(words_.data()) + 4 + pos; }
    void resize(int64_t n)
    {
        const size_t need = size_t((n + 4 + 7) / 8);
        if (need > words_.size()) {
            size_t cap = words_.capacity();
            if (need > cap) words_.reserve(need > 2 * cap ? need : 2 * cap);
            words_.resize(need, 0);
        }
        size_ = n;
    }
    void clear() { *this = Image{}; }

private:
    std::vector<uint64_t, ImageAllocator<uint64_t>> words_;
    int64_t size_ = 0;
};

struct NumberedRecordFile {
    bool open;
    int data;         // handle slot of .DAT
    int dir;          // handle slot of .DIR
    int32_t count;
    int32_t data_end;
    int32_t dir_offset;
    int32_t current;
    Entry cache;
    Image dat;        // memory mode: the data file (until it spills)
    Image dirimg;     // memory mode: the directory file (always)
    int64_t limit;    // memory mode: most bytes of .DAT held in memory
};

struct Slots {
    bool initialised;
    NumberedRecordFile f[DN_SLOTS];
};

Slots g_dn{};

void put32(unsigned char *p, int32_t v)
{
    const uint32_t u = uint32_t(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}

int32_t get32(const unsigned char *p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// The name without trailing blanks, 1..60 characters.
bool pair_name(const char *field, int len, std::string &name)
{
    if (!field || len <= 0) return false;
    int n = 0;
    while (n < len && field[n] != '\0') ++n;   // a NUL ends the field early
    while (n > 0 && field[n - 1] == ' ') --n;
    if (n < 1 || n > DN_MAX_NAME) return false;
    name.assign(field, size_t(n));
    return true;
}

NumberedRecordFile *slot_file(int slot)
{
    if (!g_dn.initialised || slot < 1 || slot > DN_SLOTS) return nullptr;
    NumberedRecordFile *f = &g_dn.f[slot - 1];
    return f->open ? f : nullptr;
}

bool image_read(Image &m, int64_t pos, void *p, int64_t n)
{
    if (pos < 0 || n < 0 || pos + n > m.size()) return false;
    if (n > 0) std::memcpy(p, m.at(pos), size_t(n));
    return true;
}

bool image_write(Image &m, int64_t pos, const void *p, int64_t n)
{
    if (pos < 0 || n < 0) return false;
    if (pos + n > m.size()) m.resize(pos + n);
    if (n > 0) std::memcpy(m.at(pos), p, size_t(n));
    m.dirty = true;
    return true;
}

// Writes a held image to its file whole (one write); the file is never
// shortened, and the image is only ever as long as the file or longer.
bool image_flush(Image &m, int h)
{
    if (!m.held || !m.dirty) return true;
    if (Write_File_At(h, 0, m.at(0), m.size()) != m.size()) return false;
    m.dirty = false;
    return true;
}

// A held data image that would grow beyond the limit goes to the disk once;
// from then on the records move with single reads and writes at their offset.
bool spill(NumberedRecordFile &f)
{
    f.dat.dirty = true;
    if (!image_flush(f.dat, f.data)) return false;
    f.dat.clear();
    return true;
}

bool data_write(NumberedRecordFile &f, int64_t pos, const void *p, int64_t n)
{
    if (f.dat.held) {
        if (pos + n <= f.limit || pos + n <= f.dat.size()) return image_write(f.dat, pos, p, n);
        if (!spill(f)) return false;
    }
    return Write_File_At(f.data, pos, p, n) == n;
}

// Bytes read (fewer at the end of the file, as a read from the disk), or -1.
int64_t data_read(NumberedRecordFile &f, int64_t pos, void *p, int64_t n)
{
    if (!f.dat.held) return Read_File_At(f.data, pos, p, n);
    const int64_t size = f.dat.size();
    if (pos < 0 || n < 0) return -1;
    const int64_t k = pos >= size ? 0 : (n < size - pos ? n : size - pos);
    if (k > 0) std::memcpy(p, f.dat.at(pos), size_t(k));
    return k;
}

bool dir_write(NumberedRecordFile &f, int64_t pos, const void *p, int64_t n)
{
    if (f.dirimg.held) return image_write(f.dirimg, pos, p, n);
    return Write_File_At(f.dir, pos, p, n) == n;
}

bool dir_read(NumberedRecordFile &f, int64_t pos, void *p, int64_t n)
{
    if (f.dirimg.held) return image_read(f.dirimg, pos, p, n);
    return Read_File_At(f.dir, pos, p, n) == n;
}

// Whole content of an open file into an image.
bool load_image(int h, Image &m)
{
    const int64_t size = Seek_File_Handle(h, 0, 2);
    if (size < 0) return false;
    m.clear();
    m.resize(size);
    if (Read_File_At(h, 0, m.at(0), size) != size) return false;
    m.held = true;
    m.dirty = false;
    return true;
}

bool flush_images(NumberedRecordFile &f)
{
    const bool a = image_flush(f.dat, f.data);
    const bool b = image_flush(f.dirimg, f.dir);
    return a && b;
}

// A run that ends through exit() (an error stop) leaves its pairs on the
// disk as far as they were written: the held images go out at process exit.
void flush_all_at_exit()
{
    if (!g_dn.initialised) return;
    for (NumberedRecordFile &f : g_dn.f)
        if (f.open) flush_images(f);
}

void register_flush_at_exit()
{
    static bool registered = false;
    if (!registered) registered = std::atexit(flush_all_at_exit) == 0;
}

bool write_header(NumberedRecordFile &f)
{
    unsigned char h[16];
    std::memcpy(h, MAGIC, 4);
    put32(h + 4, f.count);
    put32(h + 8, f.data_end);
    put32(h + 12, f.dir_offset);
    return dir_write(f, 0, h, 16);
}

int64_t entry_pos(const NumberedRecordFile &f, int64_t i)
{
    return int64_t(f.dir_offset) + 8 * i;
}

// Makes record t current and loads its directory entry. t or -1.
int64_t reposition(NumberedRecordFile &f, int64_t t)
{
    if (t < 0 || t > f.count) {
        f.current = t < 0 ? 0 : f.count;
        return -1;
    }
    f.current = int32_t(t);
    if (t == f.count) {
        f.cache = Entry{f.count, f.data_end, 0, -1};
        return t;
    }
    if (f.cache.index == t) return t;
    f.cache.index = -1;
    unsigned char e[12];
    if (!dir_read(f, entry_pos(f, t), e, 12)) return -1;
    const int32_t start = get32(e), tag = get32(e + 4), next = get32(e + 8);
    // A damaged directory must not send reads and writes astray.
    if (start < 4 || next < start || next > f.data_end) return -1;
    f.cache = Entry{int32_t(t), start, tag, next - start};
    return t;
}

void move_on(NumberedRecordFile &f)
{
    if (f.current < f.count) ++f.current;
}

// Grows the current record (the last one, or a new one at the end) to
// `length` bytes in the bookkeeping: count, data end, end entry, header.
bool grow(NumberedRecordFile &f, int64_t start, int64_t length)
{
    const int64_t end = start + length;
    if (end > DN_MAX_DATA_END) return false;
    if (f.current == f.count) ++f.count;
    f.data_end = int32_t(end);
    f.cache.index = -1;
    unsigned char e[4];
    put32(e, f.data_end);
    return dir_write(f, entry_pos(f, f.current + 1), e, 4) && write_header(f);
}

// Partial write at offset o of the current record (which stays current).
int64_t write_part(NumberedRecordFile &f, int64_t o, const void *data, int64_t n)
{
    if (o < 0 || n < 0) return -1;
    if (reposition(f, f.current) < 0) return -1;
    const int64_t start = f.cache.start, len = f.cache.length;
    const bool grows = int64_t(f.current) + 1 >= f.count && o + n > len;
    if (grows && start + o + n > DN_MAX_DATA_END) return -1;
    int64_t k = grows ? n : (len - o < n ? len - o : n);
    if (k < 0) k = 0;
    if (k > 0 && !data_write(f, start + o, data, k)) return -1;
    if (grows && !grow(f, start, o + n)) return -1;
    return k;
}

} // namespace

int16_t DNCREA(const char *name, const int16_t &, int namelen)
{
    std::string n;
    if (!pair_name(name, namelen, n)) return -1;
    const std::string dat = n + ".DAT", dir = n + ".DIR";
    if (File_Access(dat.c_str())) return -1;
    int h = Create_File_Handle(dat.c_str());
    if (h < 0) return -1;
    bool ok = Write_File_Handle(h, MAGIC, 4) == 4;
    ok = Close_File_Handle(h) == 0 && ok;
    if (ok) {
        unsigned char d[20];
        std::memcpy(d, MAGIC, 4);
        put32(d + 4, 0);
        put32(d + 8, 4);
        put32(d + 12, DIR_OFFSET);
        put32(d + 16, 4);
        h = Create_File_Handle(dir.c_str());
        ok = h >= 0;
        if (ok) {
            ok = Write_File_Handle(h, d, 20) == 20;
            ok = Close_File_Handle(h) == 0 && ok;
        }
    }
    if (!ok) {
        // Leave no half-made pair that would block the next attempt.
        Delete_File(dat.c_str());
        Delete_File(dir.c_str());
        return -1;
    }
    return 0;
}

int16_t DNDEL(const char *name, int namelen)
{
    std::string n;
    if (!pair_name(name, namelen, n)) return -1;
    const int a = Delete_File((n + ".DAT").c_str());
    const int b = Delete_File((n + ".DIR").c_str());
    return a == 0 && b == 0 ? 0 : -1;
}

int16_t DNEXST(const char *name, int namelen)
{
    std::string n;
    if (!pair_name(name, namelen, n)) return 0;
    return File_Access((n + ".DAT").c_str()) && File_Access((n + ".DIR").c_str()) ? 1 : 0;
}

namespace {

// Open of both modes; limit < 0: every access goes to the files.
int16_t open_pair(const char *name, int16_t mode, int namelen, int64_t limit)
{
    if (!g_dn.initialised) {
        g_dn = Slots{};
        g_dn.initialised = true;
    }
    int slot = 0;
    for (int s = 1; s <= DN_SLOTS && !slot; ++s)
        if (!g_dn.f[s - 1].open) slot = s;
    if (!slot) return -1;
    NumberedRecordFile &f = g_dn.f[slot - 1];
    f = NumberedRecordFile{};
    f.open = true;
    f.data = f.dir = -1;

    auto fail = [&]() -> int16_t {
        if (f.data >= 0) Close_File_Handle(f.data);
        if (f.dir >= 0) Close_File_Handle(f.dir);
        f = NumberedRecordFile{};
        return -1;
    };
    std::string n;
    if (!pair_name(name, namelen, n) || (mode != 0 && mode != 2)) return fail();
    const std::string dat = n + ".DAT", dir = n + ".DIR";
    // Only existing files: update mode must not create an empty file.
    if (!File_Access(dat.c_str())) return fail();
    f.data = Open_File_Handle(dat.c_str(), mode);
    if (f.data < 0) return fail();
    unsigned char m[16];
    if (Read_File_Handle(f.data, m, 4) != 4 || std::memcmp(m, MAGIC, 4) != 0) return fail();
    if (!File_Access(dir.c_str())) return fail();
    f.dir = Open_File_Handle(dir.c_str(), mode);
    if (f.dir < 0) return fail();
    if (Read_File_Handle(f.dir, m, 16) != 16 || std::memcmp(m, MAGIC, 4) != 0) return fail();
    f.count = get32(m + 4);
    f.data_end = get32(m + 8);
    f.dir_offset = get32(m + 12);
    // A header that cannot describe a pair is refused like a wrong magic.
    if (f.count < 0 || f.data_end < 4 || f.data_end > DN_MAX_DATA_END || f.dir_offset != DIR_OFFSET)
        return fail();
    f.current = 0;
    f.cache = Entry{-1, 0, 0, -1};
    if (limit >= 0) {
        if (mode != 2 || !load_image(f.dir, f.dirimg)) return fail();
        f.limit = limit;
        const int64_t size = Seek_File_Handle(f.data, 0, 2);
        if (size < 0 || (size <= limit && !load_image(f.data, f.dat))) return fail();
        register_flush_at_exit();
    }
    return int16_t(slot);
}

} // namespace

int16_t DNOPEN(const char *name, const int16_t &mode, int namelen)
{
    return open_pair(name, mode, namelen, -1);
}

int16_t DNOPEN_Memory(const char *name, int namelen, int64_t limit)
{
    return open_pair(name, 2, namelen, limit < 0 ? 0 : limit);
}

int16_t DNFLSH(const int16_t &slot)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f) return -1;
    return flush_images(*f) ? 0 : -1;
}

int DN_Held_Bytes(const int16_t &slot)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f) return -1;
    return f->dat.held ? int(f->dat.size()) : 0;
}

void *DNPTR(const int16_t &slot, const int32_t &record, const int32_t &length)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f || !f->dat.held || record < 0 || record >= f->count) return nullptr;
    const int32_t keep = f->current;
    const bool found = reposition(*f, record) >= 0 && f->cache.length == length;
    f->current = keep;
    if (!found) return nullptr;
    unsigned char *p = f->dat.at(f->cache.start);
    if (reinterpret_cast<uintptr_t>(p) % 8 != 0 || f->cache.start + int64_t(length) > f->dat.size()) return nullptr;
    f->dat.dirty = true;   // the caller may change the bytes
    return p;
}

int16_t DNCLOS(const int16_t &slot)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f) return -1;
    // The images go to the disk before the handles close.
    const bool flushed = flush_images(*f);
    const int a = Close_File_Handle(f->data);
    const int b = Close_File_Handle(f->dir);
    // Both handles are gone either way; a slot kept open could never be closed.
    *f = NumberedRecordFile{};
    return flushed && a == 0 && b == 0 ? 0 : -1;
}

int16_t DNCLOS_Discard(const int16_t &slot)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f) return -1;
    const int a = Close_File_Handle(f->data);
    const int b = Close_File_Handle(f->dir);
    *f = NumberedRecordFile{};
    return a == 0 && b == 0 ? 0 : -1;
}

int32_t DNSEEK(const int16_t &slot, const int32_t &n, const int16_t &origin)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f) return -1;
    int64_t t;
    switch (origin) {
    case 0: t = n; break;
    case 1: t = int64_t(f->current) + n; break;
    case 2: t = int64_t(f->count) + n; break;
    default: return -1;
    }
    return int32_t(reposition(*f, t));
}

int32_t DNREAD(const int16_t &slot, void *buffer, const int32_t &max)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f) return -1;
    if (reposition(*f, f->current) < 0) return -1;
    if (f->current == f->count) return -1;
    int64_t k = f->cache.length;
    if (max >= 0 && max < k) k = max;
    int64_t r = 0;
    if (k > 0)
        r = data_read(*f, f->cache.start, buffer, k);
    move_on(*f);
    return int32_t(r);
}

int32_t DNWRIT(const int16_t &slot, const void *data, const int32_t &n)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f || n < 0) return -1;
    if (reposition(*f, f->current) < 0) return -1;
    const int64_t r = write_part(*f, 0, data, n);
    move_on(*f);
    return int32_t(r);
}

int32_t DNRDPT(const int16_t &slot, const int32_t &offset, void *buffer, const int32_t &max)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f || offset < 0) return -1;
    if (reposition(*f, f->current) < 0 || f->current == f->count) return -1;
    int64_t k = int64_t(f->cache.length) - offset;
    if (max >= 0 && max < k) k = max;
    if (k <= 0) return 0;
    const int64_t pos = int64_t(f->cache.start) + offset;
    return int32_t(data_read(*f, pos, buffer, k));
}

int32_t DNWRPT(const int16_t &slot, const int32_t &offset, const void *data, const int32_t &n)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f) return -1;
    return int32_t(write_part(*f, offset, data, n));
}

int32_t DNAPPN(const int16_t &slot, const void *data, const int32_t &n)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f || n < 0) return -1;
    if (reposition(*f, f->count) < 0) return -1;
    const int64_t r = write_part(*f, 0, data, n);
    move_on(*f);
    return int32_t(r);
}

int32_t DNXTND(const int16_t &slot, const void *data, const int32_t &n)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f || f->count == 0 || n < 0) return -1;
    if (reposition(*f, f->count - 1) < 0) return -1;
    return int32_t(write_part(*f, f->cache.length, data, n));
}

int32_t DNTRUN(const int16_t &slot)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f) return -1;
    if (reposition(*f, f->current) < 0) return -1;
    const int32_t removed = f->count - f->current;
    if (removed <= 0) return removed;
    f->count = f->current;
    f->data_end = f->cache.start;
    f->cache.index = -1;
    if (!write_header(*f)) return -1;
    return removed;
}

namespace {

// Loads the entry of record i (0 <= i < count) and runs op on it; the
// current record is restored in every case.
template <class Op>
int16_t with_entry(int slot, int32_t i, Op op)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f || i < 0 || i >= f->count) return -1;
    const int32_t keep = f->current;
    const bool ok = reposition(*f, i) >= 0 && op(*f);
    f->current = keep;
    return ok ? 0 : -1;
}

} // namespace

int16_t DNSTAG(const int16_t &slot, const int32_t &record, const int32_t &tag)
{
    return with_entry(slot, record, [&](NumberedRecordFile &f) {
        unsigned char t[4];
        put32(t, tag);
        if (!dir_write(f, entry_pos(f, record) + 4, t, 4)) {
            f.cache.index = -1;
            return false;
        }
        f.cache.tag = tag;
        return true;
    });
}

int16_t DNGTAG(const int16_t &slot, const int32_t &record, int32_t &tag)
{
    return with_entry(slot, record, [&](NumberedRecordFile &f) {
        tag = f.cache.tag;
        return true;
    });
}

int32_t DNRLEN(const int16_t &slot, const int32_t &record)
{
    int32_t len = -1;
    if (with_entry(slot, record, [&](NumberedRecordFile &f) {
            len = f.cache.length;
            return true;
        }) != 0)
        return -1;
    return len;
}

int32_t DNFIND(const int16_t &slot, const int32_t &step, const int32_t &tag)
{
    NumberedRecordFile *f = slot_file(slot);
    if (!f || step == 0) return -1;
    const int32_t keep = f->current;
    int64_t i = f->current;
    if (i == f->count) {
        if (step >= 0) return -1;
        i = int64_t(f->count) - 1;
    }
    while (i >= 0 && i < f->count) {
        if (reposition(*f, i) < 0) break;
        if (f->cache.tag == tag) return int32_t(i);
        i += step;
    }
    f->current = keep;
    return -1;
}

int32_t DNSIZE(const int16_t &slot)
{
    NumberedRecordFile *f = slot_file(slot);
    return f ? f->data_end : -1;
}

int32_t DNRCNT(const int16_t &slot)
{
    NumberedRecordFile *f = slot_file(slot);
    return f ? f->count : -1;
}

int32_t DNCREC(const int16_t &slot)
{
    NumberedRecordFile *f = slot_file(slot);
    return f ? f->current : -1;
}

void DN_Reset()
{
    if (g_dn.initialised)
        for (int s = 1; s <= DN_SLOTS; ++s)
            if (g_dn.f[s - 1].open) {
                const int16_t slot = int16_t(s);
                DNCLOS(slot);
            }
    g_dn = Slots{};
}
