// Stores of sections of the cross-section program, read once while they are
// unchanged: the copy of a store file, its key lines by name, and for every
// section asked what it holds (the data block of the profile request), kept
// until the file changes. The blocks are read by the one reader of stored
// sections, from the copy.
#include "steel/profstore.h"

#include "steel/profsect.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// How many store files keep their copies; the one used longest ago goes.
constexpr std::size_t kStores = 16;

long g_reads = 0;
double g_settle = 2.0;

double seconds_of(const timespec& t) { return double(t.tv_sec) + 1e-9 * double(t.tv_nsec); }

// Where a name stands in a store: the line of its first key line (from 1),
// its offset, the offset of the line behind it and the line of a second key line (0
// when none).
struct KeyLine {
    int line = 0;
    std::size_t at = 0;
    std::size_t next = 0;
    int second = 0;
};

// What a section of the store holds, found once.
struct Section {
    int32_t readable = 0;
    std::vector<unsigned char> data;
};

struct StoreCopy {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    bool settled = false;     // the file stood unchanged long enough before it was read
    bool filled = false;      // bytes, keys and sections belong to a read of the file
    std::string name;         // for messages
    std::string bytes;
    std::unordered_map<std::string, KeyLine> keys;
    std::unordered_map<std::string, Section> sections;
};

// The place of a section in a copy, handed out as StoredSection::entry.
struct Found {
    StoreCopy* copy = nullptr;
    const KeyLine* key = nullptr;
    std::string name;
};

std::list<std::unique_ptr<StoreCopy>> g_copies;
StoreCopy g_unseekable;   // a store that is no regular file: read at every call
Found g_found;

// The name under which a key line (or a name asked) is found: a request
// holds the first characters of a section's name only, so a longer name is
// known by them; trailing blanks, tabs and carriage returns are no part of
// it.
std::string key_of(const char* text, std::size_t length)
{
    std::size_t n = std::min(length, kStoredNameLength);
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t' || text[n - 1] == '\r'))
        --n;
    return std::string(text, n);
}

// The key lines of a copy: every line that does not begin with a blank or a
// tab, by its name (key_of; node, line and count records begin with a
// blank).
void index_keys(StoreCopy& c)
{
    c.keys.clear();
    c.sections.clear();
    const std::string& b = c.bytes;
    std::size_t at = 0;
    int line = 0;
    while (at < b.size()) {
        ++line;
        std::size_t end = b.find('\n', at);
        const std::size_t next = end == std::string::npos ? b.size() : end + 1;
        if (end == std::string::npos)
            end = b.size();
        std::string key = key_of(b.data() + at, end - at);
        if (!key.empty() && b[at] != ' ' && b[at] != '\t') {
            auto [it, fresh] = c.keys.try_emplace(std::move(key));
            if (fresh) {
                it->second.line = line;
                it->second.at = at;
                it->second.next = next;
            } else if (it->second.second == 0) {
                it->second.second = line;
            }
        }
        at = next;
    }
}

// The store's name as the system knows its open file.
std::string store_name(int fd)
{
    char link[64], path[1024];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return "(ohne Namen)";
    return std::string(path, std::size_t(n));
}

bool read_file(int fd, off_t size, std::string* out)
{
    out->resize(std::size_t(size));
    std::size_t got = 0;
    while (got < out->size()) {
        const ssize_t n = pread(fd, &(*out)[got], out->size() - got, off_t(got));
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    out->resize(got);
    ++g_reads;
    return true;
}

// A stream that is no regular file (a pipe, a stream in memory): read from
// its start as it stands.
StoreCopy* read_stream(FILE* store)
{
    StoreCopy& c = g_unseekable;
    c.bytes.clear();
    std::rewind(store);
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, store)) > 0;)
        c.bytes.append(buf, n);
    ++g_reads;
    c.name = "(Datenstrom)";
    index_keys(c);
    return &c;
}

// The copy of the store: the one kept while the file is unchanged, else a
// fresh read. A copy made within the settle time of the file's last change
// is compared with the file again at the next use (a rewrite within the file
// system's time step leaves the times as they were).
StoreCopy* copy_of(FILE* store)
{
    std::fflush(store);
    const int fd = fileno(store);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return read_stream(store);
    auto same_times = [&](const StoreCopy& c) {
        return c.size == st.st_size && c.mtime.tv_sec == st.st_mtim.tv_sec &&
               c.mtime.tv_nsec == st.st_mtim.tv_nsec && c.ctime.tv_sec == st.st_ctim.tv_sec &&
               c.ctime.tv_nsec == st.st_ctim.tv_nsec;
    };
    auto it = std::find_if(g_copies.begin(), g_copies.end(),
                           [&](const auto& c) { return c->dev == st.st_dev && c->ino == st.st_ino; });
    StoreCopy* c = nullptr;
    if (it != g_copies.end()) {
        c = it->get();
        g_copies.splice(g_copies.begin(), g_copies, it);
        if (same_times(*c) && c->settled)
            return c;
    } else {
        if (g_copies.size() >= kStores)
            g_copies.pop_back();
        g_copies.push_front(std::make_unique<StoreCopy>());
        c = g_copies.front().get();
        c->dev = st.st_dev;
        c->ino = st.st_ino;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::string bytes;
    if (!read_file(fd, st.st_size, &bytes)) {
        g_copies.pop_front();
        return nullptr;
    }
    // The same bytes keep the sections found in them.
    const bool keep = c->filled && bytes == c->bytes;
    c->size = st.st_size;
    c->mtime = st.st_mtim;
    c->ctime = st.st_ctim;
    c->settled = std::max(seconds_of(st.st_mtim), seconds_of(st.st_ctim)) + g_settle < seconds_of(now);
    if (!keep) {
        c->bytes = std::move(bytes);
        c->name = store_name(fd);
        index_keys(*c);
        c->filled = true;
    }
    return c;
}

// A stream over the copy from the offset on (null when it cannot be opened).
FILE* block_stream(StoreCopy& c, std::size_t from)
{
    static char empty[1];
    if (from >= c.bytes.size())
        return fmemopen(empty, 0, "r");
    return fmemopen(&c.bytes[from], c.bytes.size() - from, "r");
}

// Reads the block of the section into the record; with messages the reason
// why it cannot be held. The line behind the block must not be one more line
// record (four numbers): the block's line count would then leave it out.
int read_block(const Found& f, FILE* messages, DwqbSectionRecord* target, int32_t* kinds, double* geoms,
               int32_t* flags)
{
    StoreCopy& c = *f.copy;
    const KeyLine& k = *f.key;
    if (k.second) {
        if (messages)
            std::fprintf(messages,
                         " Querschnittsspeicher %s: das Profil '%s' steht zweimal darin (Zeile %d und Zeile %d)\n",
                         c.name.c_str(), f.name.c_str(), k.line, k.second);
        return 1;
    }
    FILE* in = block_stream(c, k.next);
    if (!in)
        return 1;
    if (Read_Sibling_Profile_Block(in, messages, c.name.c_str(), f.name.c_str(), k.line + 1, target, kinds, geoms,
                                   flags) != 0) {
        std::fclose(in);
        return 1;
    }
    // The lines the reader took: count them to name the line behind.
    const long used = std::ftell(in);
    std::fclose(in);
    std::size_t at = k.next + std::size_t(std::max(0L, used));
    int line = k.line + 1 + int(std::count(c.bytes.begin() + std::ptrdiff_t(k.next),
                                           c.bytes.begin() + std::ptrdiff_t(std::min(at, c.bytes.size())), '\n'));
    while (at < c.bytes.size()) {
        std::size_t end = c.bytes.find('\n', at);
        if (end == std::string::npos)
            end = c.bytes.size();
        const std::string text = c.bytes.substr(at, end - at);
        if (text.find_first_not_of(" \t\r") != std::string::npos) {
            int a = 0, b = 0, d = 0;
            float t = 0.0f;
            if (std::sscanf(text.c_str(), " %d%d%d%f", &a, &b, &d, &t) == 4) {
                if (messages) {
                    std::string shown = text;
                    if (!shown.empty() && shown.back() == '\r')
                        shown.pop_back();
                    std::fprintf(messages,
                                 " Querschnittsspeicher %s, 7W-BVOK-Profil '%s', Zeile %d: \"%s\": mehr Kanten, als "
                                 "die Anzahl %d sagt\n",
                                 c.name.c_str(), f.name.c_str(), line, shown.c_str(), int(target->n_saved_lines));
                }
                return 1;
            }
            break;
        }
        at = end + 1;
        ++line;
    }
    return 0;
}

// What a section holds, as the data block of its request: kind, flags,
// name, nodes, lines with their thicknesses, kinds and geometries, and the
// values the block gives, field by field. Empty when it cannot be held.
std::vector<unsigned char> pack(const Found& f)
{
    static DwqbSectionRecord scratch;
    static int32_t kinds[DWQB_SAVED];
    static double geoms[DWQB_SAVED * 9];
    scratch.values = DwqbSectionValues{};
    int32_t flags = 0;
    std::vector<unsigned char> block;
    if (read_block(f, nullptr, &scratch, kinds, geoms, &flags) != 0)
        return block;
    auto put = [&](const void* p, std::size_t size) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        block.insert(block.end(), b, b + size);
    };
    const int32_t name_length = int32_t(strnlen(scratch.name, sizeof scratch.name));
    put(&scratch.profile[0], 4);
    put(&scratch.flags, 4);
    put(&name_length, 4);
    put(scratch.name, std::size_t(name_length));
    put(&scratch.n_saved_nodes, 4);
    for (int i = 0; i < scratch.n_saved_nodes; ++i) {
        put(&scratch.saved_node_number[i], 4);
        put(&scratch.saved_node_y[i], 4);
        put(&scratch.saved_node_z[i], 4);
    }
    put(&scratch.n_saved_lines, 4);
    for (int i = 0; i < scratch.n_saved_lines; ++i) {
        put(&scratch.saved_line_number[i], 4);
        put(&scratch.saved_line_start[i], 4);
        put(&scratch.saved_line_end[i], 4);
        put(&scratch.saved_line_t[i], 4);
        put(&kinds[i], 4);
        put(geoms + 9 * i, 9 * 8);
    }
    const DwqbSectionValues& v = scratch.values;
    for (const double x : {v.I_T, v.I_w, v.omega_centroid, v.y_M, v.z_M, v.wagner, v.int_omega_z, v.int_omega_y})
        put(&x, 8);
    return block;
}

// The text of line `line` (from 1) of the copy, counted on from the line
// `from` that begins at offset `at`; without its line end.
std::string text_of_line(const StoreCopy& c, std::size_t at, int from, int line)
{
    const std::string& b = c.bytes;
    for (; from < line && at < b.size(); ++from) {
        const std::size_t end = b.find('\n', at);
        at = end == std::string::npos ? b.size() : end + 1;
    }
    std::size_t end = std::min(b.find('\n', at), b.size());
    if (at > b.size())
        at = end = b.size();
    while (end > at && b[end - 1] == '\r')
        --end;
    return b.substr(at, end - at);
}

}  // namespace

int Find_Stored_Section(FILE* store, const char* name, StoredSection* out)
{
    if (!out)
        return 0;
    *out = StoredSection{};
    g_found = Found{};
    if (!store || !name)
        return 0;
    StoreCopy* c = copy_of(store);
    if (!c)
        return 0;
    const std::string key = key_of(name, std::strlen(name));
    const auto k = c->keys.find(key);
    if (k == c->keys.end()) {
        // Kept to name the store and the section that is not in it.
        g_found = Found{c, nullptr, key};
        out->entry = &g_found;
        return 0;
    }
    g_found = Found{c, &k->second, key};
    auto [s, fresh] = c->sections.try_emplace(g_found.name);
    if (fresh) {
        s->second.data = pack(g_found);
        s->second.readable = !s->second.data.empty();
    }
    out->found = 1;
    out->entry = &g_found;
    if (s->second.readable) {
        out->data = s->second.data.data();
        out->data_length = int32_t(s->second.data.size());
    }
    return 1;
}

int Read_Stored_Section(const StoredSection& s, FILE* messages, DwqbSectionRecord* target, int32_t* kinds,
                        double* geoms, int32_t* flags)
{
    if (s.entry != &g_found || !g_found.copy || !target)
        return 1;
    if (!s.found || !g_found.key) {
        if (messages)
            std::fprintf(messages, " Querschnittsspeicher %s: das Profil '%s' steht nicht darin\n",
                         g_found.copy->name.c_str(), g_found.name.c_str());
        return 1;
    }
    return read_block(g_found, messages, target, kinds, geoms, flags);
}

long Get_Stored_Section_Reads() { return g_reads; }

void Set_Stored_Section_Settle_Time(double seconds) { g_settle = seconds; }

void Reset_Stored_Sections()
{
    g_copies.clear();
    g_unseekable = StoreCopy{};
    g_found = Found{};
}

void Say_Stored_Section_Unusable(const StoredSection& s, FILE* messages, const DwqbSectionRecord& rec, int code)
{
    if (!messages || s.entry != &g_found || !g_found.copy || !g_found.key)
        return;
    const StoreCopy& c = *g_found.copy;
    const KeyLine& k = *g_found.key;
    const int n = std::clamp(int(rec.n_saved_nodes), 0, DWQB_SAVED);
    const int m = std::clamp(int(rec.n_saved_lines), 0, DWQB_SAVED);
    // The block's lines: kind, name, node count, the nodes, line count, the
    // line records.
    auto node_line = [&](int i) { return k.line + 4 + i; };
    auto line_line = [&](int i) { return k.line + 5 + n + i; };
    auto say = [&](int line, const char* why) {
        std::fprintf(messages, " Querschnittsspeicher %s, 7W-BVOK-Profil '%s', Zeile %d: \"%s\": %s\n", c.name.c_str(),
                     g_found.name.c_str(), line, text_of_line(c, k.at, k.line, line).c_str(), why);
    };
    // The cause as the calculation found it, by the numbers of its lines
    // and nodes; the store's lines by the record's.
    auto node_at = [&](int number) {
        for (int i = 0; i < n; ++i)
            if (rec.saved_node_number[i] == number)
                return node_line(i);
        return k.line;
    };
    auto line_at = [&](int number) {
        for (int i = 0; i < m; ++i)
            if (rec.saved_line_number[i] == number)
                return line_line(i);
        return k.line;
    };
    char why[200];
    const DwqbShapeFault f = Find_DWQB_Shape_Fault();
    switch (f.kind) {
    case DWQB_SHAPE_ZERO_LENGTH:
        std::snprintf(why, sizeof why, "Kante %d hat die L\x84nge 0 (Knoten %d und %d in einem Punkt)", int(f.first),
                      int(f.node), int(f.other_node));
        return say(line_at(f.first), why);
    case DWQB_SHAPE_NODE_AT_NODE:
        std::snprintf(why, sizeof why, "Knoten %d liegt im Punkt des Knotens %d (Zeile %d)", int(f.first),
                      int(f.second), node_at(f.second));
        return say(node_at(f.first), why);
    case DWQB_SHAPE_CROSSING:
        std::snprintf(why, sizeof why, "Kante %d kreuzt Kante %d (Zeile %d) ohne gemeinsamen Knoten", int(f.first),
                      int(f.second), line_at(f.second));
        return say(line_at(f.first), why);
    case DWQB_SHAPE_OVERLAP:
        std::snprintf(why, sizeof why,
                      "Kante %d liegt auf Kante %d (Zeile %d): Knoten %d ist %.3f cm von ihr entfernt, weniger als "
                      "die mittlere Dicke %.3f cm",
                      int(f.first), int(f.second), line_at(f.second), int(f.node), f.distance, f.limit);
        return say(line_at(f.first), why);
    case DWQB_SHAPE_LONE_NODE:
        std::snprintf(why, sizeof why, "Knoten %d liegt an keiner Kante", int(f.first));
        return say(node_at(f.first), why);
    case DWQB_SHAPE_NOT_JOINED:
        std::snprintf(why, sizeof why, "Kante %d h\x84ngt nicht mit Kante %d (Zeile %d) zusammen", int(f.first),
                      int(f.second), line_at(f.second));
        return say(line_at(f.first), why);
    default:
        break;
    }
    std::snprintf(why, sizeof why, "Querschnittswerte nicht berechnet (Code %d)", code);
    say(k.line, why);
}
