// Formatted input and output through numbered units: the unit table with its
// open/close/positioning operations, the parser and interpreter of format
// strings (edit descriptors, groups, repeat counts, reversion), the number
// editing of the I, F, E, D, ES and G descriptors, and the list-directed and
// formatted readers. Numbers are edited from the exact decimal expansion of
// the binary value, so the output does not depend on printf rounding rules.
#include "analysis/fortio.h"

#include "platform/plat_os.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace fio {

namespace {

// ============================================================================
// Units
// ============================================================================

struct Unit {
    // Copies of a Unit share this stream, and the struct has no destructor that closes it. close()
    // calls fclose once, after taking the entry out of the table; standard streams are merely
    // flushed there.
    FILE *f = nullptr;
    std::string name;      // as given to open ("" for scratch/standard streams)
    bool scratch = false;
    bool std_stream = false;
    bool can_read = true;
    bool can_write = true;
    // While this is false, the next write to a regular file cuts the file at the current position.
    // rewind, backspace and a read after a write reset it.
    bool writing = false;  // last operation was a write
    // Counted up by unit_read_record and down by backspace; writing leaves it alone.
    long records = 0;      // records read since the open or the last rewind
};

// Entries of a std::map do not move when others are added, so a Unit pointer from find_unit stays
// valid until close() erases that very unit.
std::map<int, Unit> &units()
{
    // Never destroyed: exit hooks of the program may still write through
    // units after the static destructors have run. Files left open at exit
    // are flushed by the C library; scratch files vanish with the process.
    static auto *table = new std::map<int, Unit>();
    return *table;
}

// The unit entry, creating the preconnection of 0, 5 and 6 on demand.
Unit *find_unit(int unit)
{
    auto &t = units();
    auto it = t.find(unit);
    if (it != t.end())
        return &it->second;
    // Because the entry is made on demand, units 0, 5 and 6 come back after a close() and count as
    // connected whenever they are asked for. If open has put a file on one of these numbers, the
    // lookup above finds that entry first and the standard stream stays out of the way.
    if (unit == 0 || unit == 5 || unit == 6) {
        Unit u;
        u.std_stream = true;
        u.f = unit == 0 ? stderr : unit == 5 ? stdin : stdout;
        u.can_read = unit == 5;
        u.can_write = unit != 5;
        return &t.emplace(unit, u).first->second;
    }
    return nullptr;
}

// Blanks are dropped as well as case, so a blank-padded keyword such as "old   " compares equal to
// "OLD".
std::string upper(std::string_view s)
{
    std::string r;
    for (char c : s)
        if (c != ' ')
            r += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    return r;
}

// Reads one record of a unit; strips "\n" and a trailing CR.
int unit_read_record(Unit &u, std::string &rec)
{
    rec.clear();
    if (!u.can_read || !u.f)
        return kIosNotOpen;
    // C streams opened for update need a flush or a positioning call between a write and the
    // following read; the seek by zero bytes provides it without moving.
    if (u.writing) {
        std::fflush(u.f);
        std::fseek(u.f, 0, SEEK_CUR);
        u.writing = false;
    }
    int c;
    // Tells an empty record (a lone newline) from the end of the file. A last line without a
    // newline has set it too and is still delivered as a record.
    bool any = false;
    while ((c = std::getc(u.f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        rec += char(c);
    }
    if (!any) {
        if (std::ferror(u.f)) {
            std::clearerr(u.f);
            return kIosSystem;
        }
        std::clearerr(u.f);  // so that a later rewind/backspace works
        return kIosEnd;
    }
    if (!rec.empty() && rec.back() == '\r')
        rec.pop_back();
    ++u.records;
    return kIosOk;
}

// Appends finished record bytes at the current position. For a regular file the first write after
// other operations drops what follows: with three records in the file and one read, a write
// replaces the second and third. An empty byte string still causes that cut.
int unit_write(Unit &u, const std::string &bytes)
{
    if (!u.can_write || !u.f)
        return kIosNotOpen;
    struct stat st;
    if (!u.writing && !u.std_stream && ::fstat(fileno(u.f), &st) == 0 && S_ISREG(st.st_mode)) {
        // The first write after a read or a positioning makes this the end
        // of the file, as in a sequential file (devices and pipes have no end
        // to move).
        std::fflush(u.f);
        // ftell gives the logical position, not that of the read-ahead buffer. Seeking to it
        // brings the descriptor into step and permits the change from reading to writing, so it
        // has to come before the truncation.
        long pos = std::ftell(u.f);
        if (pos < 0 || std::fseek(u.f, pos, SEEK_SET) != 0)
            return kIosSystem;
        if (::ftruncate(fileno(u.f), pos) != 0)
            return kIosSystem;
    }
    // Set before the data goes out, so that a following write does not truncate again.
    u.writing = true;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), u.f) != bytes.size())
        return kIosSystem;
    // Standard streams are flushed after each write, so their text is not held back in the buffer.
    if (u.std_stream)
        std::fflush(u.f);
    return kIosOk;
}

// ============================================================================
// Format strings
// ============================================================================

enum TokKind {
    TLParen, TRParen, TData, TLiteral, TSlash, TColon, TSkipX, TTab, TTabL, TTabR,
    TSignPlus, TSignNone, TBlankNull, TBlankZero
};

// One parsed element of a format string. The meaning of w depends on the kind: field width for
// data, a column for T, a distance for TL, TR and X.
struct Tok {
    TokKind kind = TLParen;
    // Passes through a group or uses of a data descriptor, and the number of records for a slash.
    // X and literals carry their count elsewhere and keep 1 here.
    int repeat = 1;
    char code = 0;      // data: 'I','F','E','D','S' (ES),'G','A','L'
    int w = -1;         // -1: not given
    int d = -1;
    int e = -1;         // exponent digits / minimum digits (m) for I
    // Filled in on both parentheses when the right one is parsed; the reversion search uses it to
    // get from a right parenthesis back to its left one.
    int match = -1;     // paren: index of the matching paren
    std::string lit;
};

// Result of parse_format. With list set, toks is empty, and with ok false it may be incomplete, so
// step() must not be run in either case. Writer and Reader test both flags before they start a
// cursor.
struct Format {
    bool list = false;       // list-directed
    bool ok = true;
    std::vector<Tok> toks;
    // Found after parsing; when it is -1, reversion goes back to the first token after the outer
    // parenthesis.
    int revert_paren = -1;   // LParen of the reversion group, or -1
    // Lets step() refuse an item at the end of a format that could never take one, such as
    // ('abc').
    bool has_data = false;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char up(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

Format parse_format(std::string_view s)
{
    Format f;
    size_t p = 0;
    auto skip = [&] {
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t'))
            ++p;
    };
    skip();
    {
        // A blank format or a lone asterisk means list-directed. An asterisk with more text behind
        // it falls through to the test for the opening parenthesis and is refused.
        size_t last = s.find_last_not_of(" \t");
        if (p == s.size() || (s[p] == '*' && last == p)) {
            f.list = true;
            return f;
        }
    }
    if (s[p] != '(') {
        f.ok = false;
        return f;
    }
    // Reads an unsigned number and leaves v untouched on failure. Blanks between digits are
    // skipped, so "1 2" is 12. The limit of 100000000 keeps the value well inside int.
    auto number = [&](int &v) -> bool {
        skip();
        if (p >= s.size() || !is_digit(s[p]))
            return false;
        long long n = 0;
        while (p < s.size() && (is_digit(s[p]) || s[p] == ' ')) {
            if (s[p] != ' ')
                n = n * 10 + (s[p] - '0');
            if (n > 100000000)
                return false;
            ++p;
        }
        v = int(n);
        return true;
    };
    std::vector<int> stack;
    bool fin = false;
    while (!fin) {
        skip();
        if (p >= s.size()) {
            f.ok = false;
            return f;
        }
        char c = s[p];
        // Commas are just stepped over, so (I5I5) and (I5,I5) give the same tokens.
        if (c == ',') {
            ++p;
            continue;
        }
        // -1 stands for "no count given", which has to differ from an explicit 0: a right
        // parenthesis refuses any count, and H demands one.
        int rep = -1;
        if (is_digit(c)) {
            // The result can be ignored: a count over the limit leaves p on a digit, which none of
            // the branches below accepts, so the format is refused there.
            number(rep);
            skip();
            if (p >= s.size()) {
                f.ok = false;
                return f;
            }
            c = s[p];
        } else if (c == '+' || c == '-') {
            f.ok = false;  // scale factors are not supported
            return f;
        }
        Tok t;
        t.repeat = rep < 0 ? 1 : rep;
        char uc = up(c);
        if (c == '(') {
            ++p;
            t.kind = TLParen;
            // The stack holds token indexes of open parentheses. The entry pushed by the outermost
            // one is the last to be popped, and that ends the parse.
            stack.push_back(int(f.toks.size()));
            f.toks.push_back(t);
            continue;
        }
        if (c == ')') {
            ++p;
            if (rep >= 0 || stack.empty()) {
                f.ok = false;
                return f;
            }
            t.kind = TRParen;
            t.match = stack.back();
            f.toks[stack.back()].match = int(f.toks.size());
            stack.pop_back();
            f.toks.push_back(t);
            if (stack.empty())
                fin = true;
            continue;
        }
        if (c == '\'' || c == '"') {
            char q = c;
            ++p;
            std::string lit;
            for (;;) {
                if (p >= s.size()) {
                    f.ok = false;
                    return f;
                }
                if (s[p] == q) {
                    // A doubled delimiter stands for one character of the text, so 'don''t' gives
                    // don't.
                    if (p + 1 < s.size() && s[p + 1] == q) {
                        lit += q;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                lit += s[p++];
            }
            t.kind = TLiteral;
            t.lit = lit;
            if (rep >= 0) {  // a repeated literal (an extension): expand it
                std::string r;
                for (int k = 0; k < rep; ++k)
                    r += lit;
                t.lit = r;
                t.repeat = 1;
            }
            f.toks.push_back(t);
            continue;
        }
        if (uc == 'H') {
            ++p;
            // The count says how many characters follow the H, and they are taken as they stand,
            // blanks, quotes and parentheses included: 3Ha,b is the literal a,b. A count that
            // reaches beyond the end of the format is refused.
            if (rep < 1 || p + size_t(rep) > s.size()) {
                f.ok = false;
                return f;
            }
            t.kind = TLiteral;
            t.lit = std::string(s.substr(p, size_t(rep)));
            t.repeat = 1;
            p += size_t(rep);
            f.toks.push_back(t);
            continue;
        }
        if (c == '/') {
            ++p;
            t.kind = TSlash;
            f.toks.push_back(t);
            continue;
        }
        if (c == ':') {
            ++p;
            t.kind = TColon;
            f.toks.push_back(t);
            continue;
        }
        if (uc == 'X') {
            ++p;
            t.kind = TSkipX;
            // The count becomes the distance, so 5X is one token with w 5 and step() makes a
            // single skip.
            t.w = rep < 0 ? 1 : rep;
            t.repeat = 1;
            f.toks.push_back(t);
            continue;
        }
        ++p;
        if (uc == 'T') {
            skip();
            // Zero at the end of the text matches none of the letters tested, so the missing
            // number is then refused by the call below.
            char n = p < s.size() ? up(s[p]) : 0;
            t.kind = TTab;
            if (n == 'L' || n == 'R') {
                t.kind = n == 'L' ? TTabL : TTabR;
                ++p;
            }
            if (!number(t.w)) {
                f.ok = false;
                return f;
            }
            f.toks.push_back(t);
            continue;
        }
        if (uc == 'S') {
            skip();
            char n = p < s.size() ? up(s[p]) : 0;
            if (n == 'P') {
                ++p;
                t.kind = TSignPlus;
            } else {
                // S and SS both switch the plus sign off; the second letter is just consumed.
                if (n == 'S')
                    ++p;
                t.kind = TSignNone;
            }
            f.toks.push_back(t);
            continue;
        }
        if (uc == 'B') {
            skip();
            char n = p < s.size() ? up(s[p]) : 0;
            if (n != 'N' && n != 'Z') {
                f.ok = false;
                return f;
            }
            ++p;
            t.kind = n == 'Z' ? TBlankZero : TBlankNull;
            f.toks.push_back(t);
            continue;
        }
        if (uc == 'I' || uc == 'F' || uc == 'E' || uc == 'D' || uc == 'G' || uc == 'A' || uc == 'L') {
            t.kind = TData;
            t.code = uc;
            if (uc == 'E') {
                skip();
                if (p < s.size() && up(s[p]) == 'S') {
                    ++p;
                    t.code = 'S';
                } else if (p < s.size() && up(s[p]) == 'N') {
                    f.ok = false;  // EN is not supported
                    return f;
                }
            }
            bool has_w = number(t.w);
            if (has_w) {
                skip();
                if (p < s.size() && s[p] == '.') {
                    ++p;
                    if (!number(t.d)) {
                        f.ok = false;
                        return f;
                    }
                }
                skip();
                // The E counts as an exponent width only when a digit follows directly. In
                // E10.3ES12.4 it is left in place and starts the next descriptor.
                if ((t.code == 'E' || t.code == 'S' || t.code == 'G') && t.d >= 0 && p + 1 < s.size() &&
                    up(s[p]) == 'E' && is_digit(s[p + 1])) {
                    ++p;
                    number(t.e);
                }
            }
            if (t.code == 'I' && t.d >= 0) {
                t.e = t.d;  // Iw.m: minimum digits
                t.d = -1;
            }
            bool need_d = t.code == 'F' || t.code == 'E' || t.code == 'D' || t.code == 'S' || t.code == 'G';
            // E, D and G need at least one digit after the point.
            bool need_digit = t.code == 'E' || t.code == 'D' || t.code == 'G';
            if ((!has_w && t.code != 'A') || (need_d && t.d < 0) || (need_digit && t.d == 0) ||
                (has_w && t.w == 0 && t.code != 'I' && t.code != 'F') || (t.code == 'A' && t.d >= 0) ||
                (t.code == 'L' && t.d >= 0)) {
                f.ok = false;
                return f;
            }
            // A repeat count of zero would hand out nothing, so 0I5 is refused here, as 0(...) is
            // after the loop.
            if (t.repeat < 1) {
                f.ok = false;
                return f;
            }
            f.has_data = true;
            f.toks.push_back(t);
            continue;
        }
        f.ok = false;
        return f;
    }
    // Reversion: the group closed by the last right parenthesis at level 1.
    int outer_end = int(f.toks.size()) - 1;
    // Depth 2 at a right parenthesis means a group directly inside the outer one, and later groups
    // overwrite earlier ones. In (I3,2(F5.1),A4) the tokens are numbered from 0 and revert_paren
    // becomes 2, the parenthesis before F5.1.
    int depth = 0;
    for (int k = 0; k <= outer_end; ++k) {
        if (f.toks[k].kind == TLParen)
            ++depth;
        else if (f.toks[k].kind == TRParen) {
            if (depth == 2)
                f.revert_paren = f.toks[k].match;
            --depth;
        }
    }
    for (auto &t : f.toks)
        if (t.kind == TLParen && t.repeat < 1)
            f.ok = false;
    return f;
}

// Walks a format: hands out data descriptors one by one and lets the caller
// act on the other descriptors.
struct Cursor {
    // Not owned: the Writer or Reader holds the shared pointer that keeps the format alive while
    // the cursor walks it.
    const Format *fmt = nullptr;
    // Index into toks of the token to act on next. It stays on a repeated data descriptor until
    // its uses are spent.
    int pc = 0;
    // One open group: the index of its left parenthesis and the passes left, the running one
    // included.
    struct Frame { int lp; int left; };
    // The bottom frame is the outer parenthesis, so a right parenthesis met with one frame left is
    // the end of the format.
    std::vector<Frame> stack;
    int data_left = 0;        // repetitions left of the descriptor at pc
    // Cleared at each reversion and set when a descriptor is handed out. If it is still false at
    // the next end of the format, the reverted part holds no data descriptor and would repeat for
    // ever.
    bool data_since_revert = false;
    bool ended = false;

    void start(const Format *f)
    {
        fmt = f;
        pc = 0;
        stack.clear();
        data_left = 0;
        ended = false;
    }
};

// StepEnd is also the answer when a record action fails, so callers look at the ios value first
// and at the result afterwards.
enum StepResult { StepData, StepEnd, StepError };

// Actions for the non-data descriptors.
struct Actions {
    virtual ~Actions() = default;
    virtual int new_record() = 0;                 // '/' and reversion
    virtual void literal(const std::string &s) = 0;
    virtual void skip(int n) = 0;                 // nX, TRn
    virtual void tab(int col) = 0;                // Tn
    virtual void tab_left(int n) = 0;             // TLn
    virtual void sign_plus(bool on) = 0;
    virtual void blank_zero(bool on) = 0;
};

// Advances to the next data descriptor. With have_item false it stops at the
// next data descriptor, a colon or the end of the format (the statement ends
// there). Returns StepData with *out set, StepEnd, or StepError; an action's
// error (a record read) is passed in *ios.
StepResult step(Cursor &c, Actions &act, bool have_item, const Tok **out, int *ios)
{
    const auto &toks = c.fmt->toks;
    // Bounds the work of one call. A format such as (100000000('x'),I3) parses, but its group
    // would run 100 million times before the first item; it ends as an error instead.
    int guard = 0;
    for (;;) {
        if (++guard > 10000000)
            return StepError;
        const Tok &t = toks[size_t(c.pc)];
        switch (t.kind) {
        case TLParen:
            c.stack.push_back({c.pc, t.repeat});
            ++c.pc;
            break;
        case TRParen:
            if (c.stack.size() <= 1) {
                // End of the format.
                if (!have_item)
                    return StepEnd;
                // An item is waiting but the format can offer it nothing. With (I3,('x')) the
                // first item takes I3, the second causes one reversion to ('x'), and the next end
                // of the format arrives here with the flag still false.
                if (!c.fmt->has_data || !c.data_since_revert)
                    return StepError;
                c.data_since_revert = false;
                int r = act.new_record();
                if (r != 0) {
                    *ios = r;
                    return StepEnd;
                }
                if (c.stack.empty())
                    c.stack.push_back({0, 1});
                // Only the outer frame survives. The reversion group's own frame is pushed by hand
                // below because pc is set behind its parenthesis, and it gets its full repeat
                // count again. With (I3,2(F5.1),A4) the item after A4 goes to F5.1 in a new
                // record.
                c.stack.resize(1);
                if (c.fmt->revert_paren >= 0) {
                    c.stack.push_back({c.fmt->revert_paren, toks[size_t(c.fmt->revert_paren)].repeat});
                    c.pc = c.fmt->revert_paren + 1;
                } else {
                    c.pc = 1;
                }
                break;
            }
            // For 2(...) left goes from 2 to 1 and the group runs again; the next decrement gives
            // 0 and the frame is dropped.
            if (--c.stack.back().left > 0) {
                c.pc = c.stack.back().lp + 1;
            } else {
                c.stack.pop_back();
                ++c.pc;
            }
            break;
        case TData:
            if (!have_item)
                return StepEnd;
            // Loaded on the first use of a descriptor: 3I5 serves three items before pc moves on,
            // and the remaining count is kept between calls.
            if (c.data_left <= 0)
                c.data_left = t.repeat;
            *out = &t;
            c.data_since_revert = true;
            if (--c.data_left <= 0)
                ++c.pc;
            return StepData;
        // Ends the statement when no item is left, which suppresses separators: (3(I3,:,',')) with
        // the items 1 and 2 writes "  1,  2" without a last comma.
        case TColon:
            if (!have_item)
                return StepEnd;
            ++c.pc;
            break;
        case TSlash:
            for (int k = 0; k < t.repeat; ++k) {
                // Slashes count towards the same limit as tokens, because a single one may carry a
                // large repeat.
                if (++guard > 10000000)
                    return StepError;
                int r = act.new_record();
                if (r != 0) {
                    *ios = r;
                    return StepEnd;
                }
            }
            ++c.pc;
            break;
        case TLiteral:
            act.literal(t.lit);
            ++c.pc;
            break;
        case TSkipX:
            act.skip(t.w);
            ++c.pc;
            break;
        case TTab:
            act.tab(t.w);
            ++c.pc;
            break;
        case TTabL:
            act.tab_left(t.w);
            ++c.pc;
            break;
        case TTabR:
            act.skip(t.w);
            ++c.pc;
            break;
        case TSignPlus:
            act.sign_plus(true);
            ++c.pc;
            break;
        case TSignNone:
            act.sign_plus(false);
            ++c.pc;
            break;
        case TBlankNull:
            act.blank_zero(false);
            ++c.pc;
            break;
        case TBlankZero:
            act.blank_zero(true);
            ++c.pc;
            break;
        }
    }
}

// Formats are parsed once and kept (the routines use a few dozen constant
// formats over and over); a statement holds its own reference, so dropping
// the cache when it grows large never pulls a format from under a statement.
std::shared_ptr<const Format> get_format(std::string_view s)
{
    // The transparent comparison lets find() look up a string_view without building a std::string.
    // Like the unit table, the cache is never destroyed, so it stays usable in exit hooks.
    static auto *cache = new std::map<std::string, std::shared_ptr<const Format>, std::less<>>();
    auto it = cache->find(s);
    if (it != cache->end())
        return it->second;
    if (cache->size() > 4096)
        cache->clear();
    // Formats that fail to parse are kept too, with ok false, and are refused again without a new
    // parse.
    auto f = std::make_shared<const Format>(parse_format(s));
    cache->emplace(std::string(s), f);
    return f;
}

// ============================================================================
// Number editing
// ============================================================================

// |x| = 0.digits x 10^exp10, digits without leading zero; "" for zero.
void decimal_digits(double x, std::string &digits, int &exp10, int precision = 60)
{
    // 1250 gives digits "125" and exp10 4; 0.5 gives "5" and exp10 0. NaN and infinity have to be
    // filtered out before, which the editing functions do through edit_special.
    digits.clear();
    exp10 = 0;
    x = std::fabs(x);
    if (x == 0.0)
        return;
    // 61 significant digits, correctly rounded: the exact expansion as far
    // as any rounding decision of an edit descriptor (at most a few dozen
    // digits) can depend on it.
    char buf[1200];
    // The upper limit keeps the text inside buf: 1100 decimals plus the first digit, the point and
    // the exponent fit into 1200 characters.
    precision = std::min(std::max(precision, 60), 1100);
    auto res = std::to_chars(buf, buf + sizeof buf - 1, x, std::chars_format::scientific, precision);
    if (res.ec != std::errc())
        return;
    *res.ptr = '\0';
    // "d.ddd...e+XX"
    const char *e = std::strchr(buf, 'e');
    if (!e)
        return;
    digits += buf[0];
    for (const char *q = buf + 2; q < e; ++q)
        digits += *q;
    // Scientific notation has one digit before the point while the result has none, hence the
    // exponent plus one.
    exp10 = std::atoi(e + 1) + 1;
    // Without trailing zeros a 5 in last place is an exact tie as far as the digits go, which is
    // what round_digits looks for.
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// Rounds 0.digits x 10^exp10 to n significant digits: to the nearest, an
// exact tie to the even digit (as the C library's conversions round), so
// a number comes out the same whichever part of the program writes it.
// Returns exactly n digits (n >= 0); exp10 is raised on a carry. With n <= 0
// the result is "" or, when the value rounds up, "1" with exp10 raised.
std::string round_digits(const std::string &digits, int &exp10, int n)
{
    // A negative n means the value lies at least one full place below the last one kept, so it
    // cannot round up to anything.
    if (n < 0) {
        return "";
    }
    std::string kept = digits.substr(0, std::min(digits.size(), size_t(n)));
    while (int(kept.size()) < n)
        kept += '0';
    bool up = false;
    if (size_t(n) < digits.size()) {
        char next = digits[size_t(n)];
        if (next > '5') {
            up = true;
        } else if (next == '5') {
            // "125" to two digits is a tie with an even 2 and stays "12"; "375" has an odd 7 and
            // becomes "38". With n equal to 0 there is no digit kept and a tie goes down, so 0.5
            // written without decimals is zero.
            bool beyond = digits.find_first_not_of('0', size_t(n) + 1) != std::string::npos;
            bool odd = n > 0 && ((kept[size_t(n) - 1] - '0') % 2 == 1);
            up = beyond || odd;
        }
    }
    if (up) {
        // The carry runs left through the nines. "996" to two digits turns "99" into "00", then a
        // 1 goes in front, the last zero is dropped and the result is "10" with exp10 one higher.
        int k = n - 1;
        while (k >= 0 && kept[size_t(k)] == '9') {
            kept[size_t(k)] = '0';
            --k;
        }
        if (k >= 0) {
            ++kept[size_t(k)];
        } else {
            kept.insert(kept.begin(), '1');
            if (n > 0)
                kept.pop_back();
            ++exp10;
        }
    }
    return kept;
}

// A value that does not fit is shown as asterisks over the whole field, or as one when no width is
// given.
std::string stars(int w) { return std::string(size_t(w > 0 ? w : 1), '*'); }

// Right-justifies s in w columns. Width zero means as wide as needed and returns the text
// unchanged; text longer than w is replaced by asterisks, not cut.
std::string right(const std::string &s, int w)
{
    if (w <= 0)
        return s;
    if (int(s.size()) > w)
        return stars(w);
    return std::string(size_t(w) - s.size(), ' ') + s;
}

// Minus zero compares as not negative and gets no sign. A small negative value that rounds to zero
// keeps its minus, since the test uses the unrounded number.
bool negative(double x) { return x < 0.0; }

// NaN and infinities; true when handled.
bool edit_special(double x, int w, std::string &out)
{
    if (std::isnan(x)) {
        out = w == 0 ? "NaN" : (w < 3 ? stars(w) : right("NaN", w));
        return true;
    }
    if (std::isinf(x)) {
        std::string s = x < 0 ? "-" : "";
        // The long spelling needs 8 columns beside the sign and the short one 3: minus infinity is
        // "-Infinity" from width 9, "-Inf" from 4 to 8 and asterisks below. A plus sign is not
        // written even when it is switched on.
        if (w == 0 || w >= int(s.size()) + 8)
            out = right(s + "Infinity", w);
        else if (w >= int(s.size()) + 3)
            out = right(s + "Inf", w);
        else
            out = stars(w);
        return true;
    }
    return false;
}

std::string edit_int(long long v, int w, int m, bool plus)
{
    // Negating in unsigned arithmetic gives the right magnitude for the smallest long long too,
    // whose positive value does not fit the signed type.
    unsigned long long mag = v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v;
    // A minimum of zero digits writes the value 0 as an empty text, so I5.0 leaves five blanks.
    // With no minimum given, m is -1 and the zero is written.
    std::string digits = (m == 0 && v == 0) ? "" : std::to_string(mag);
    if (m > 0 && int(digits.size()) < m)
        digits.insert(0, size_t(m) - digits.size(), '0');
    std::string s = (v < 0 ? "-" : plus ? "+" : "") + digits;
    if (w == 0)
        return s.empty() ? std::string("0") : s;
    return right(s, w);
}

// Fixed-point form: rounds to e + d significant digits, which is the same as d decimals, then lays
// the digits out around the point. 9.96 with F5.1 has e 1, so two digits are kept; they carry to
// "10" with e 2 and the field is " 10.0".
std::string edit_f(double x, int w, int d, bool plus)
{
    std::string out;
    if (edit_special(x, w, out))
        return out;
    std::string digits;
    int e;
    decimal_digits(x, digits, e);
    // With 61 digits from the first call, a value of 1e60 with two decimals would need 63. The
    // second call asks for e + d + 5 places after the first digit.
    if (e + d > 55)  // a wide field of a large number: more exact digits
        decimal_digits(x, digits, e, e + d + 5);
    std::string kept;
    if (!digits.empty()) {
        // For 0.06 with one decimal e is -1 and n is 0: the value rounds up to "1" with e 0 and is
        // written as 0.1. For 0.004 n is -1 and the result is zero.
        int n = e + d;
        if (n >= 0)
            kept = round_digits(digits, e, n);
    }
    // Covers both a true zero and a value rounded away. With e reset the integer part stays empty
    // and the decimals are filled with zeros.
    if (kept.find_first_not_of('0') == std::string::npos)
        kept.clear(), e = 0;
    std::string ip, fp;
    for (int k = 0; k < e && !kept.empty(); ++k)
        ip += k < int(kept.size()) ? kept[size_t(k)] : '0';
    for (int j = 1; j <= d; ++j) {
        // Index of the j-th decimal within kept. Negative indexes are the zeros after the point:
        // 0.05 with two decimals has e -1, so the first decimal is 0 and the second is kept[0].
        int idx = e + j - 1;
        fp += (!kept.empty() && idx >= 0 && idx < int(kept.size())) ? kept[size_t(idx)] : '0';
    }
    std::string sign = negative(x) ? "-" : plus ? "+" : "";
    std::string body = ip + "." + fp;
    // The zero before the point is optional and gives way in a tight field: 0.5 is "0.50" in F4.2
    // and ".50" in F3.2.
    if (ip.empty()) {
        if (w == 0 || int(sign.size() + body.size()) + 1 <= w)
            body = "0" + body;
    }
    return right(sign + body, w);
}

// Ew.dEe / Dw.d (letter 'E'/'D'); ES when sci is true.
std::string edit_e(double x, int w, int d, int ed, char letter, bool sci, bool plus)
{
    std::string out;
    if (edit_special(x, w, out))
        return out;
    std::string digits;
    int e;
    decimal_digits(x, digits, e);
    // ES has one digit before the point and d behind it, the other forms have d digits behind it.
    // 1234.5 is 0.1234E+04 with E12.4, where the tie goes to the even 4, and 1.2345E+03 with
    // ES12.4.
    int nd = sci ? d + 1 : d;
    std::string kept;
    int expo;
    if (digits.empty()) {
        kept.assign(size_t(nd), '0');
        expo = 0;
    } else {
        kept = round_digits(digits, e, nd);
        expo = sci ? e - 1 : e;
        if (kept.empty())
            expo = 0;
    }
    std::string mant;
    if (sci)
        mant = (kept.empty() ? std::string("0") : kept.substr(0, 1)) + "." + (kept.size() > 1 ? kept.substr(1) : "");
    else
        mant = "." + kept;
    int a = expo < 0 ? -expo : expo;
    std::string ex;
    char es = expo < 0 ? '-' : '+';
    // A given exponent width is padded with zeros and must suffice. Otherwise two digits follow
    // the letter, and from 100 to 999 the letter is dropped to make room, as in +201. parse_real
    // accepts that shape when the number is read back.
    if (ed > 0) {
        std::string dg = std::to_string(a);
        if (int(dg.size()) > ed)
            return stars(w);
        ex = std::string(1, letter) + es + std::string(size_t(ed) - dg.size(), '0') + dg;
    } else if (a <= 99) {
        ex = std::string(1, letter) + es + (a < 10 ? "0" : "") + std::to_string(a);
    } else if (a <= 999) {
        ex = std::string(1, es) + std::to_string(a);
    } else {
        return stars(w);
    }
    std::string sign = negative(x) ? "-" : plus ? "+" : "";
    std::string body = mant + ex;
    // As in edit_f the leading zero is written if there is room. The ES form has its own digit
    // before the point and needs none.
    if (!sci && (w == 0 || int(sign.size() + body.size()) + 1 <= w))
        body = "0" + body;
    return right(sign + body, w);
}

// Chooses fixed-point form when the rounded value lies between 0.1 and 10**d, and exponent form
// otherwise. 12.34 with G10.3 is edited as F6.1 followed by four blanks.
std::string edit_g(double x, int w, int d, int ed, bool plus)
{
    std::string out;
    if (edit_special(x, w, out))
        return out;
    // Columns the exponent would take. In fixed-point form they stay blank, so that the numbers of
    // a column keep their places.
    int n = ed > 0 ? ed + 2 : 4;
    if (w - n < 1)
        return stars(w);
    std::string digits;
    int e;
    decimal_digits(x, digits, e);
    if (digits.empty()) {
        if (d < 1)
            return edit_e(x, w, d, ed, 'E', false, plus);
        std::string f = edit_f(x, w - n, d - 1, plus);
        if (f.find('*') != std::string::npos)
            return stars(w);
        return f + std::string(size_t(n), ' ');
    }
    // The choice has to be made on the rounded value. 999.6 with G10.3 has exponent 3, but three
    // digits carry to 1000 and er becomes 4, so the exponent form is used.
    int er = e;
    round_digits(digits, er, d);
    if (d > 0 && er >= 0 && er <= d) {
        std::string f = edit_f(x, w - n, d - er, plus);
        if (f.find('*') != std::string::npos)
            return stars(w);
        return f + std::string(size_t(n), ' ');
    }
    return edit_e(x, w, d, ed, 'E', false, plus);
}

// Shortest text that reads back to the same double.
std::string shortest_real(double x)
{
    char buf[64];
    // Seventeen significant digits are enough for any finite double, so the loop ends with a text
    // that converts back. NaN is unequal to itself and simply runs to the last pass.
    for (int p = 1; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*G", p, x);
        if (std::strtod(buf, nullptr) == x)
            break;
    }
    std::string s = buf;
    // Marks whole numbers as real: 3 becomes "3.". An exponent or the letters of NAN and INF need
    // no point; 100 already comes out as 1E+02 in the first pass.
    if (s.find_first_of(".EN") == std::string::npos)
        s += ".";
    return s;
}

// ============================================================================
// Writer
// ============================================================================

} // namespace

// Builds the whole output statement in memory and delivers it in finish(). Items go through add(),
// which has step() run the literals, tabs and slashes between data descriptors through the
// overridden actions. An editing error therefore leaves the unit, string or field untouched.
struct Writer::Impl : Actions {
    enum Target { ToUnit, ToString, ToField } target = ToUnit;
    int unit = 0;
    // The string and the field belong to the caller and have to live until done() has run, at the
    // latest in the destructor of the Writer.
    std::string *str = nullptr;
    char *field = nullptr;
    int field_len = 0;

    // Keeps the format alive for cur, which has a bare pointer to it, even if the cache is cleared
    // meanwhile.
    std::shared_ptr<const Format> fmt;
    Cursor cur;
    std::string out;   // finished records, each with "\n"
    std::string rec;   // current record
    // May lie beyond the end of rec after X, T or TR. The gap is filled by the next put(), so a
    // trailing 5X adds no blanks to the record.
    size_t pos = 0;    // current position in the record
    int nrec = 0;
    bool plus = false;
    int err = 0;

    int new_record() override
    {
        out += rec;
        out += '\n';
        rec.clear();
        pos = 0;
        ++nrec;
        return 0;
    }
    // Writes over what is already there, which matters after T and TL: ('abcdef',T2,'X') gives
    // "aXcdef".
    void put(const std::string &s)
    {
        if (rec.size() < pos)
            rec.append(pos - rec.size(), ' ');
        if (pos + s.size() > rec.size())
            rec.resize(pos + s.size(), ' ');
        rec.replace(pos, s.size(), s);
        pos += s.size();
    }
    void literal(const std::string &s) override { put(s); }
    void skip(int n) override { pos += size_t(n > 0 ? n : 0); }
    // Columns count from 1 and positions from 0; column 0 is treated as the first.
    void tab(int col) override { pos = size_t(col > 1 ? col - 1 : 0); }
    void tab_left(int n) override { pos = size_t(n) >= pos ? 0 : pos - size_t(n); }
    void sign_plus(bool on) override { plus = on; }
    void blank_zero(bool) override {}

    void list_item(const Item &it)
    {
        switch (it.kind) {
        case Item::Int: {
            std::string s = std::to_string(it.i);
            // Integers are right-justified in 12 columns. One with 12 or more characters gets a
            // single blank, so neighbouring values stay apart.
            put(s.size() < 12 ? std::string(12 - s.size(), ' ') + s : " " + s);
            break;
        }
        case Item::Real:
            put(" " + shortest_real(it.r));
            break;
        case Item::Text:
            put(" " + std::string(it.s));
            break;
        case Item::Logical:
            put(it.i ? " T" : " F");
            break;
        }
    }

    // Edits one item with the next data descriptor. The first error sticks: later items are
    // ignored and finish() returns it.
    void add(const Item &it)
    {
        if (err)
            return;
        if (fmt->list) {
            list_item(it);
            return;
        }
        const Tok *t = nullptr;
        int ios = 0;
        StepResult r = step(cur, *this, true, &t, &ios);
        if (r != StepData) {
            err = ios ? ios : kIosFormat;
            return;
        }
        char code = t->code;
        // G takes its meaning from the item, and for a real number edit_g picks the form. The
        // other descriptors demand the matching kind; there is no conversion, so an integer under
        // F is a format error.
        if (code == 'G') {
            if (it.kind == Item::Int)
                code = 'I';
            else if (it.kind == Item::Text)
                code = 'A';
            else if (it.kind == Item::Logical)
                code = 'L';
        }
        switch (code) {
        case 'I':
            if (it.kind != Item::Int) {
                err = kIosFormat;
                return;
            }
            put(edit_int(it.i, t->w, t->e, plus));
            break;
        case 'F':
        case 'E':
        case 'D':
        case 'S':
        case 'G': {
            if (it.kind != Item::Real) {
                err = kIosFormat;
                return;
            }
            if (code == 'F')
                put(edit_f(it.r, t->w, t->d, plus));
            else if (code == 'G')
                put(edit_g(it.r, t->w, t->d, t->e, plus));
            else
                put(edit_e(it.r, t->w, t->d, t->e, code == 'D' ? 'D' : 'E', code == 'S', plus));
            break;
        }
        case 'A': {
            if (it.kind != Item::Text) {
                err = kIosFormat;
                return;
            }
            std::string s(it.s);
            // Without a width the text is written in its own length. With one, "abc" is "  abc"
            // under A5 and "ab" under A2.
            if (t->w >= 0) {
                if (int(s.size()) >= t->w)
                    s.resize(size_t(t->w));
                else
                    s.insert(0, size_t(t->w) - s.size(), ' ');
            }
            put(s);
            break;
        }
        case 'L':
            if (it.kind != Item::Logical) {
                err = kIosFormat;
                return;
            }
            put(std::string(size_t(t->w > 1 ? t->w - 1 : 0), ' ') + (it.i ? "T" : "F"));
            break;
        default:
            err = kIosFormat;
        }
    }

    int finish()
    {
        // Lets the format run on without an item, so that literals and slashes after the last
        // value are written, up to the next data descriptor, a colon or the end.
        if (!err && !fmt->list) {
            const Tok *t = nullptr;
            int ios = 0;
            if (step(cur, *this, false, &t, &ios) == StepError)
                err = kIosFormat;
        }
        if (err)
            return err;
        // Closes the current record, so a statement without items still writes one, possibly
        // empty.
        new_record();
        switch (target) {
        case ToUnit: {
            // The unit is looked up when the statement ends, not when the Writer is made; a unit
            // that is not connected shows up in the result of done().
            Unit *u = find_unit(unit);
            if (!u)
                return kIosNotOpen;
            return unit_write(*u, out);
        }
        case ToString:
            *str += out;
            return kIosOk;
        case ToField: {
            // A field takes exactly one record. The length of out includes the newline, hence the
            // minus one. A record that is too long is refused before the field is changed; a
            // shorter one is padded with blanks.
            if (nrec != 1 || int(out.size()) - 1 > field_len)
                return kIosRecord;
            size_t n = out.size() - 1;
            std::memcpy(field, out.data(), n);
            std::memset(field + n, ' ', size_t(field_len) - n);
            return kIosOk;
        }
        }
        return kIosOk;
    }
};

namespace {
// Leaves the cursor unstarted for list-directed and faulty formats. An error set here is final for
// the statement unless the constructor replaces it with kIosArg.
void writer_init(Writer::Impl *im, std::string_view fmt)
{
    im->fmt = get_format(fmt);
    if (!im->fmt->ok)
        im->err = kIosFormat;
    else if (!im->fmt->list)
        im->cur.start(im->fmt.get());
}
} // namespace

Writer::Writer(int unit, std::string_view fmt) : impl_(new Impl)
{
    impl_->target = Impl::ToUnit;
    impl_->unit = unit;
    writer_init(impl_, fmt);
}

Writer::Writer(std::string *out, std::string_view fmt) : impl_(new Impl)
{
    impl_->target = Impl::ToString;
    impl_->str = out;
    writer_init(impl_, fmt);
    if (!out)
        impl_->err = kIosArg;
}

Writer::Writer(char *field, int len, std::string_view fmt) : impl_(new Impl)
{
    impl_->target = Impl::ToField;
    impl_->field = field;
    impl_->field_len = len;
    writer_init(impl_, fmt);
    if (!field || len < 0)
        impl_->err = kIosArg;
}

// A Writer without an explicit done() performs its output here, and the result code is lost.
Writer::~Writer()
{
    done();
    delete impl_;
}

Writer &Writer::item(const Item &it)
{
    if (!finished_)
        impl_->add(it);
    return *this;
}

// A null array adds no items at all, so the following items move up to its descriptors. The other
// array functions of the Writer behave alike.
Writer &Writer::ints(const int *p, int n)
{
    for (int k = 0; p && k < n; ++k)
        item(Item(p[k]));
    return *this;
}

Writer &Writer::reals(const double *p, int n)
{
    for (int k = 0; p && k < n; ++k)
        item(Item(p[k]));
    return *this;
}

Writer &Writer::reals(const float *p, int n)
{
    for (int k = 0; p && k < n; ++k)
        item(Item(p[k]));
    return *this;
}

// Each character is an item of its own and uses up one descriptor, as with 10A1 for ten
// characters.
Writer &Writer::chars(const char *p, int n)
{
    for (int k = 0; p && k < n; ++k)
        item(text(p + k, 1));
    return *this;
}

Writer &Writer::items(std::initializer_list<Item> list)
{
    for (const Item &it : list)
        item(it);
    return *this;
}

// Output happens at the first call; later calls, including the one from the destructor, return the
// same code.
int Writer::done()
{
    if (!finished_) {
        finished_ = true;
        ios_ = impl_->finish();
    }
    return ios_;
}

int write(int unit, std::string_view fmt, std::initializer_list<Item> list)
{
    Writer w(unit, fmt);
    w.items(list);
    return w.done();
}

std::string format(std::string_view fmt, std::initializer_list<Item> list, int *ios)
{
    std::string s;
    int r;
    {
        Writer w(&s, fmt);
        w.items(list);
        r = w.done();
    }
    if (ios)
        *ios = r;
    // On an error the caller gets an empty string, which may also be a format result of its own
    // kind, so ios is what tells them apart.
    return r == 0 ? s : std::string();
}

int write_line(int unit, std::string_view line) { return write(unit, "(A)", {line}); }

// ============================================================================
// Reader
// ============================================================================

namespace {

// Checks the grammar of a real number and converts it: sign, digits with an
// optional point, optional exponent (E, D or Q with an optional sign, or a
// bare sign). `implied` decimals apply when there is no point (formatted
// input). Returns false on a malformed text.
bool parse_real(const std::string &s, int implied, double &v, bool as_float, float *fv)
{
    // Splits the text into sign, digits, fraction and exponent and rebuilds it in one spelling for
    // the C library. "12345" with two implied decimals becomes 12345.e-2, which is 123.45; "1.5+3"
    // becomes 1.5e3.
    size_t p = 0;
    std::string mant;
    if (p < s.size() && (s[p] == '+' || s[p] == '-'))
        mant += s[p++];
    std::string intd, fracd;
    bool point = false;
    while (p < s.size() && is_digit(s[p]))
        intd += s[p++];
    if (p < s.size() && s[p] == '.') {
        point = true;
        ++p;
        while (p < s.size() && is_digit(s[p]))
            fracd += s[p++];
    }
    if (intd.empty() && fracd.empty())
        return false;
    long long ex = 0;
    if (p < s.size()) {
        char c = up(s[p]);
        if (c == 'E' || c == 'D' || c == 'Q') {
            ++p;
        } else if (c != '+' && c != '-') {
            return false;
        }
        int sg = 1;
        if (p < s.size() && (s[p] == '+' || s[p] == '-'))
            sg = s[p++] == '-' ? -1 : 1;
        if (p >= s.size())
            return false;
        while (p < s.size() && is_digit(s[p])) {
            // The exponent stops growing once it reaches 100000, so a long row of digits cannot
            // overflow; such a value is far out of range anyway.
            if (ex < 100000)
                ex = ex * 10 + (s[p] - '0');
            ++p;
        }
        if (p != s.size())
            return false;
        ex *= sg;
    }
    // A point in the text overrides the decimals of the descriptor. An exponent does not: both are
    // added up.
    if (!point)
        ex -= implied;
    std::string txt = mant + (intd.empty() ? "0" : intd) + "." + fracd + "e" + std::to_string(ex);
    errno = 0;
    // A float is converted straight from the text, so it is rounded once and not first to double
    // and then again.
    if (as_float) {
        float f = std::strtof(txt.c_str(), nullptr);
        // Overflow is refused, while a value too small for the type is accepted as the library
        // returned it.
        if (errno == ERANGE && std::isinf(f))
            return false;
        *fv = f;
        v = f;
    } else {
        v = std::strtod(txt.c_str(), nullptr);
        if (errno == ERANGE && std::isinf(v))
            return false;
    }
    return true;
}

bool parse_int(const std::string &s, long long lo, long long hi, long long &v)
{
    size_t p = 0;
    bool neg = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-'))
        neg = s[p++] == '-';
    if (p >= s.size())
        return false;
    long long n = 0;
    for (; p < s.size(); ++p) {
        if (!is_digit(s[p]))
            return false;
        // Tested before the multiplication, so n cannot overflow. The caller's own limits are
        // applied at the end, and v is set only on success.
        if (n > (std::numeric_limits<long long>::max() - 9) / 10)
            return false;
        n = n * 10 + (s[p] - '0');
    }
    n = neg ? -n : n;
    if (n < lo || n > hi)
        return false;
    v = n;
    return true;
}

// Looks at the first letter after an optional point, so T, .TRUE. and true are equal and the
// remaining characters do not matter.
bool parse_logical(std::string s, bool &v)
{
    size_t p = 0;
    if (p < s.size() && s[p] == '.')
        ++p;
    if (p >= s.size())
        return false;
    char c = up(s[p]);
    if (c != 'T' && c != 'F')
        return false;
    v = c == 'T';
    return true;
}

} // namespace

// Holds one input record at a time. Formatted items get their descriptor from step(), whose
// actions move pos or read the next record; list-directed items are split off by next_value().
// List-directed reading stays within the first record, and items it has no value for keep what
// they had.
struct Reader::Impl : Actions {
    // Source: a unit or the lines of an internal text.
    int unit = -1;
    // A view, not a copy: the caller's text has to outlive the Reader.
    std::string_view text;
    size_t text_pos = 0;
    bool internal_src = false;

    std::shared_ptr<const Format> fmt;
    Cursor cur;
    std::string rec;
    size_t pos = 0;
    // Off means that blanks inside numbers are ignored; BZ turns it on and BN off again.
    bool blank_zero_mode = false;
    int err = 0;

    // List-directed state.
    int given = 0;              // items that received a value
    bool list_end = false;      // record exhausted or "/" met
    // The remaining copies of a value written as r*value. They are handed out before the record is
    // looked at again, with the rep_ fields holding what to repeat.
    int rep_left = 0;
    bool rep_null = false;
    std::string rep_tok;
    bool rep_quoted = false;

    int read_record()
    {
        rec.clear();
        pos = 0;
        if (internal_src) {
            if (text_pos >= text.size() && !(text_pos == 0 && text.empty()))
                return kIosEnd;
            if (text_pos == 0 && text.empty()) {
                // Moves the position past the end, so that a second read of the empty text answers
                // kIosEnd.
                text_pos = 1;  // an empty internal file holds one empty record
                return kIosOk;
            }
            size_t nl = text.find('\n', text_pos);
            size_t end = nl == std::string_view::npos ? text.size() : nl;
            rec.assign(text.substr(text_pos, end - text_pos));
            // A newline at the very end of the text closes the last record and does not start an
            // empty one: "a\n" holds one record.
            text_pos = nl == std::string_view::npos ? text.size() : nl + 1;
            if (!rec.empty() && rec.back() == '\r')
                rec.pop_back();
            return kIosOk;
        }
        Unit *u = find_unit(unit);
        if (!u)
            return kIosNotOpen;
        return unit_read_record(*u, rec);
    }

    int new_record() override { return read_record(); }
    // On input a literal skips as many columns as it is long; the characters there are not
    // compared.
    void literal(const std::string &s) override { pos += s.size(); }
    void skip(int n) override { pos += size_t(n > 0 ? n : 0); }
    void tab(int col) override { pos = size_t(col > 1 ? col - 1 : 0); }
    void tab_left(int n) override { pos = size_t(n) >= pos ? 0 : pos - size_t(n); }
    void sign_plus(bool) override {}
    void blank_zero(bool on) override { blank_zero_mode = on; }

    // ---- list-directed ----
    static bool sep(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }
    void skip_blanks()
    {
        while (pos < rec.size() && (rec[pos] == ' ' || rec[pos] == '\t'))
            ++pos;
    }
    // Next value: 1 a value (tok, quoted), 0 a null value, -1 no more values.
    int next_value(std::string &tok, bool &quoted)
    {
        if (rep_left > 0) {
            --rep_left;
            tok = rep_tok;
            quoted = rep_quoted;
            return rep_null ? 0 : 1;
        }
        if (list_end)
            return -1;
        skip_blanks();
        // The slash is left in place, and list_end makes later calls answer -1 as well.
        if (pos >= rec.size() || rec[pos] == '/') {
            list_end = true;
            return -1;
        }
        // A comma where a value should start is a null value. In "1,,3" the first comma goes with
        // the 1 and the second one leads here.
        if (rec[pos] == ',') {
            ++pos;
            return 0;
        }
        // Repeat count "r*".
        size_t q = pos;
        while (q < rec.size() && is_digit(rec[q]))
            ++q;
        int rep = 0;
        if (q > pos && q < rec.size() && rec[q] == '*') {
            long long r = 0;
            // The count has to be at least 1, so "0*5" is an error. "3*7" gives 7 three times, and
            // "2*" followed by a separator gives two null values.
            if (!parse_int(rec.substr(pos, q - pos), 1, 1000000000, r)) {
                err = kIosValue;
                return -1;
            }
            rep = int(r);
            pos = q + 1;
        }
        bool null_value = false;
        tok.clear();
        quoted = false;
        if (rep > 0 && (pos >= rec.size() || sep(rec[pos]))) {
            null_value = true;
        } else if (rec[pos] == '\'' || rec[pos] == '"') {
            char qc = rec[pos++];
            quoted = true;
            // Inside quotes separators are ordinary characters. A missing closing quote lets the
            // value run to the end of the record.
            while (pos < rec.size()) {
                if (rec[pos] == qc) {
                    if (pos + 1 < rec.size() && rec[pos + 1] == qc) {
                        tok += qc;
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                tok += rec[pos++];
            }
        } else {
            while (pos < rec.size() && !sep(rec[pos]))
                tok += rec[pos++];
        }
        // The separator after the value.
        skip_blanks();
        // One comma at most belongs to the value; a second one is left for the next call as a null
        // value.
        if (pos < rec.size() && rec[pos] == ',')
            ++pos;
        if (rep > 0) {
            // This call delivers the first copy itself, hence one less.
            rep_left = rep - 1;
            rep_null = null_value;
            rep_tok = tok;
            rep_quoted = quoted;
        }
        return null_value ? 0 : 1;
    }

    // ---- formatted ----
    std::string field(int w)
    {
        // A record that ends early counts as padded with blanks, and pos moves the full width even
        // beyond its end, so the columns of later fields stay right.
        std::string s;
        if (w < 0)
            w = 0;
        if (pos < rec.size())
            s = rec.substr(pos, size_t(w));
        if (int(s.size()) < w)
            s.append(size_t(w) - s.size(), ' ');
        pos += size_t(w);
        return s;
    }
    std::string numeric_text(const std::string &f)
    {
        std::string s;
        bool seen = false;
        for (char c : f) {
            if (c == ' ' || c == '\t') {
                // "1 2 " is 12 with blanks ignored and 1020 with blanks as zeros. Blanks before
                // the first other character are dropped in both modes.
                if (blank_zero_mode && seen)
                    s += '0';
                continue;
            }
            seen = true;
            s += c;
        }
        return s;
    }
    // The next data descriptor for an item, or null (statement ended / error).
    const Tok *next_desc()
    {
        if (err)
            return nullptr;
        const Tok *t = nullptr;
        int ios = 0;
        StepResult r = step(cur, *this, true, &t, &ios);
        if (r == StepData)
            return t;
        err = ios ? ios : kIosFormat;
        return nullptr;
    }

    // Says which of the target pointers of read_item is in use; the Reader functions pass null for
    // the others.
    enum Want { WInt, WReal, WFloat, WText, WString, WLogical };

    // Reads one item; true when the item received a value.
    bool read_item(Want want, long long *iv, long long lo, long long hi, double *dv, float *fv, char *fld,
                   int flen, std::string *sv, bool *lv)
    {
        if (err)
            return false;
        if (fmt->list) {
            std::string tok;
            bool quoted = false;
            int r = next_value(tok, quoted);
            if (r <= 0)
                return false;  // null value or no more values: item keeps its value
            switch (want) {
            case WInt: {
                long long v;
                // A quoted value is text, so '5' is not accepted for an integer; reals and
                // logicals follow the same rule.
                if (quoted || !parse_int(tok, lo, hi, v)) {
                    err = kIosValue;
                    return false;
                }
                *iv = v;
                break;
            }
            case WReal:
            case WFloat: {
                double v;
                if (quoted || !parse_real(tok, 0, v, want == WFloat, fv)) {
                    err = kIosValue;
                    return false;
                }
                if (want == WReal)
                    *dv = v;
                break;
            }
            case WText: {
                if (flen > 0) {
                    // List-directed text is left-justified: a long value loses its end and a short
                    // one is padded with blanks.
                    size_t n = std::min(tok.size(), size_t(flen));
                    std::memcpy(fld, tok.data(), n);
                    std::memset(fld + n, ' ', size_t(flen) - n);
                }
                break;
            }
            case WString:
                *sv = tok;
                break;
            case WLogical: {
                bool v;
                if (quoted || !parse_logical(tok, v)) {
                    err = kIosValue;
                    return false;
                }
                *lv = v;
                break;
            }
            }
            ++given;
            return true;
        }
        const Tok *t = next_desc();
        if (!t)
            return false;
        char code = t->code;
        // G takes its meaning from the type of the variable that is read, as it does from the item
        // on output.
        if (code == 'G')
            code = (want == WInt) ? 'I' : (want == WText || want == WString) ? 'A' : want == WLogical ? 'L' : 'F';
        switch (code) {
        case 'A': {
            if (want != WText && want != WString) {
                err = kIosFormat;
                return false;
            }
            if (want == WString) {
                if (t->w >= 0)
                    *sv = field(t->w);
                else {
                    *sv = pos < rec.size() ? rec.substr(pos) : std::string();
                    pos = std::max(pos, rec.size());
                }
                return true;
            }
            // Without a width a character field reads as many columns as it is long.
            int w = t->w >= 0 ? t->w : flen;
            std::string s = field(w);
            if (flen <= 0)
                return false;
            // A descriptor wider than the field keeps the rightmost characters: A5 over "abcde"
            // into three characters gives "cde". A narrower one fills from the left and pads with
            // blanks.
            if (w >= flen) {
                std::memcpy(fld, s.data() + (w - flen), size_t(flen));
            } else {
                std::memcpy(fld, s.data(), size_t(w));
                std::memset(fld + w, ' ', size_t(flen - w));
            }
            return true;
        }
        case 'I': {
            if (want != WInt) {
                err = kIosFormat;
                return false;
            }
            std::string s = numeric_text(field(t->w));
            long long v = 0;
            // An entirely blank field reads as zero, here and for the real descriptors. A blank
            // logical field is an error.
            if (!s.empty() && !parse_int(s, lo, hi, v)) {
                err = kIosValue;
                return false;
            }
            *iv = v;
            return true;
        }
        case 'F':
        case 'E':
        case 'D':
        case 'S': {
            if (want != WReal && want != WFloat) {
                err = kIosFormat;
                return false;
            }
            std::string s = numeric_text(field(t->w));
            double v = 0.0;
            float f = 0.0f;
            // The decimals of the descriptor apply when the field has no point: "1250" under F6.2
            // reads as 12.5.
            if (!s.empty() && !parse_real(s, t->d, v, want == WFloat, &f)) {
                err = kIosValue;
                return false;
            }
            if (want == WReal)
                *dv = v;
            else
                *fv = s.empty() ? 0.0f : f;
            return true;
        }
        case 'L': {
            if (want != WLogical) {
                err = kIosFormat;
                return false;
            }
            std::string s = numeric_text(field(t->w));
            bool v;
            if (!parse_logical(s, v)) {
                err = kIosValue;
                return false;
            }
            *lv = v;
            return true;
        }
        default:
            err = kIosFormat;
        }
        return false;
    }

    int finish()
    {
        // Runs the format on after the last item, so a trailing slash still reads a record and
        // moves the unit forward. An error from that reading goes before a format error.
        if (!err && !fmt->list) {
            const Tok *t = nullptr;
            int ios = 0;
            StepResult r = step(cur, *this, false, &t, &ios);
            if (ios)
                err = ios;
            else if (r == StepError)
                err = kIosFormat;
        }
        return err;
    }
};

namespace {
void reader_init(Reader::Impl *im, std::string_view fmt)
{
    im->fmt = get_format(fmt);
    if (!im->fmt->ok) {
        im->err = kIosFormat;
        return;
    }
    if (!im->fmt->list)
        im->cur.start(im->fmt.get());
    // The first record is read as soon as the Reader is made, even if no item follows. At the end
    // of the file err is already set, and the item calls then leave their variables unchanged.
    im->err = im->read_record();
}
} // namespace

Reader::Reader(int unit, std::string_view fmt) : impl_(new Impl)
{
    impl_->unit = unit;
    reader_init(impl_, fmt);
}

Reader::Reader(Internal, std::string_view text, std::string_view fmt) : impl_(new Impl)
{
    impl_->internal_src = true;
    impl_->text = text;
    reader_init(impl_, fmt);
}

// Trailing slashes of the format still take effect here when done() was not called.
Reader::~Reader()
{
    done();
    delete impl_;
}

// Reads through a long long limited to the range of int, so a number that does not fit is an error
// and v is assigned only when a value arrived.
Reader &Reader::i(int &v)
{
    long long x = 0;
    if (!finished_ && impl_->read_item(Impl::WInt, &x, std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max(), nullptr, nullptr, nullptr, 0, nullptr,
                                       nullptr))
        v = int(x);
    return *this;
}

Reader &Reader::i(long long &v)
{
    if (!finished_)
        impl_->read_item(Impl::WInt, &v, std::numeric_limits<long long>::min(),
                         std::numeric_limits<long long>::max(), nullptr, nullptr, nullptr, 0, nullptr, nullptr);
    return *this;
}

Reader &Reader::r(double &v)
{
    if (!finished_)
        impl_->read_item(Impl::WReal, nullptr, 0, 0, &v, nullptr, nullptr, 0, nullptr, nullptr);
    return *this;
}

Reader &Reader::r(float &v)
{
    if (!finished_)
        impl_->read_item(Impl::WFloat, nullptr, 0, 0, nullptr, &v, nullptr, 0, nullptr, nullptr);
    return *this;
}

Reader &Reader::a(char *field, int len)
{
    // A null or empty field still takes its value or descriptor, so the
    // items after it stay in step.
    if (!finished_)
        impl_->read_item(Impl::WText, nullptr, 0, 0, nullptr, nullptr, field, field && len > 0 ? len : 0, nullptr,
                         nullptr);
    return *this;
}

Reader &Reader::a(std::string &s)
{
    if (!finished_)
        impl_->read_item(Impl::WString, nullptr, 0, 0, nullptr, nullptr, nullptr, 0, &s, nullptr);
    return *this;
}

Reader &Reader::l(bool &v)
{
    if (!finished_)
        impl_->read_item(Impl::WLogical, nullptr, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, &v);
    return *this;
}

// Unlike a(), a null array takes no values or descriptors, so the items after it do not stay in
// step with the record.
Reader &Reader::ints(int *p, int n)
{
    for (int k = 0; p && k < n; ++k)
        i(p[k]);
    return *this;
}

Reader &Reader::reals(double *p, int n)
{
    for (int k = 0; p && k < n; ++k)
        r(p[k]);
    return *this;
}

// Tells whether the list still holds a value and shows its text without using it up. Null values
// on the way are passed over. Formatted reading has no such look-ahead and answers false.
bool Reader::more(std::string &tok)
{
    tok.clear();
    if (finished_ || impl_->err || !impl_->fmt || !impl_->fmt->list)
        return false;
    // Look ahead on a copy of the list state.
    const size_t pos = impl_->pos;
    const bool list_end = impl_->list_end;
    const int rep_left = impl_->rep_left;
    const bool rep_null = impl_->rep_null;
    const std::string rep_tok = impl_->rep_tok;
    const bool rep_quoted = impl_->rep_quoted;
    bool found = false;
    for (;;) {
        bool quoted = false;
        const int r = impl_->next_value(tok, quoted);
        if (impl_->err) {
            // A value that cannot even be split off ("0*5") is one too.
            found = true;
            tok = impl_->rec.substr(pos);
            break;
        }
        if (r < 0)
            break;
        if (r > 0) {
            found = true;
            break;
        }
    }
    // The saved state goes back completely, so the next item reads the same value. The record
    // itself needs no saving, since next_value() does not read a new one.
    impl_->pos = pos;
    impl_->list_end = list_end;
    impl_->rep_left = rep_left;
    impl_->rep_null = rep_null;
    impl_->rep_tok = rep_tok;
    impl_->rep_quoted = rep_quoted;
    // err was zero on entry, so this is a restore as well. The faulty value is reported when an
    // item really reads it.
    impl_->err = 0;
    if (!found)
        tok.clear();
    return found;
}

// Counted by list-directed reading alone; null values are left out, and a formatted read leaves it
// at 0.
int Reader::given() const { return impl_->given; }

int Reader::done()
{
    if (!finished_) {
        finished_ = true;
        ios_ = impl_->finish();
    }
    return ios_;
}

int read_line(int unit, std::string &line)
{
    line.clear();
    Unit *u = find_unit(unit);
    if (!u)
        return kIosNotOpen;
    int r = unit_read_record(*u, line);
    if (r != 0)
        line.clear();
    return r;
}

int skip_record(int unit)
{
    std::string line;
    return read_line(unit, line);
}

// ============================================================================
// Unit operations
// ============================================================================

bool field_file_name(const char *field, int len, std::string &name)
{
    // Cuts the name at the first white space or NUL, so it cannot contain blanks. An empty or
    // overlong name is refused with name left empty, not shortened.
    name.clear();
    if (!field || len <= 0)
        return false;
    int p = 0;
    while (p < len && (field[p] == ' ' || field[p] == '\t'))
        ++p;
    int q = p;
    while (q < len && field[q] != ' ' && field[q] != '\t' && field[q] != '\0' && field[q] != '\n' &&
           field[q] != '\r')
        ++q;
    if (q == p || q - p > kMaxFileName)
        return false;
    name.assign(field + p, size_t(q - p));
    return true;
}

namespace {

// open and open_text: text true connects an existing file for reading
// through the platform's text reader.
int open_unit(int unit, std::string_view name, std::string_view status, std::string_view form, bool text)
{
    // Checks the arguments, then opens the new file completely before the old connection of the
    // unit is given up. A failed open therefore leaves the unit as it was.
    if (unit < 0)
        return kIosArg;
    std::string st = upper(status);
    std::string fm = upper(form);
    if (!fm.empty() && fm != "FORMATTED")
        return kIosArg;
    if (st.empty())
        st = "UNKNOWN";
    if (st != "OLD" && st != "NEW" && st != "UNKNOWN" && st != "REPLACE" && st != "SCRATCH")
        return kIosArg;
    std::string fname;
    if (st != "SCRATCH" && !field_file_name(name.data(), int(name.size()), fname))
        return kIosArg;

    if (st != "SCRATCH") {
        // Standard streams and scratch files have no name and cannot match here.
        for (auto &kv : units()) {
            if (kv.second.name.empty() || kv.second.name != fname)
                continue;
            // The file of this unit again: nothing changes, the position stays.
            // The file of another unit: refused, two connections would
            // interleave their records.
            return kv.first == unit ? kIosOk : kIosOpen;
        }
    }
    Unit u;
    if (st == "SCRATCH") {
        u.f = std::tmpfile();
        u.scratch = true;
        if (!u.f)
            return kIosOpen;
    } else {
        bool exists = plat_exists(fname.c_str()) == 1;
        if (st == "OLD" && !exists)
            return kIosOpen;
        if (st == "NEW" && exists)
            return kIosOpen;
        if (text) {
            u.f = plat_fopen_text(fname.c_str());
            u.can_write = false;
        } else if (exists && (st == "OLD" || st == "UNKNOWN")) {
            u.f = plat_fopen(fname.c_str(), "r+b");
            // A file that cannot be opened for update is tried for reading alone; writes to the
            // unit then answer kIosNotOpen.
            if (!u.f) {
                u.f = plat_fopen(fname.c_str(), "rb");
                u.can_write = false;
            }
        } else {
            // The x makes the open itself fail when the file has appeared since the test above, so
            // NEW does not overwrite it. REPLACE empties an existing file.
            u.f = plat_fopen(fname.c_str(), st == "NEW" ? "w+bx" : "w+b");
        }
        if (!u.f)
            return kIosOpen;
        u.name = fname;
    }
    // The old file of this unit is closed only now that the new one is open; the map entry then
    // takes over the stream of u.
    close(unit, "KEEP");
    units()[unit] = u;
    return kIosOk;
}

} // namespace

int open(int unit, std::string_view name, std::string_view status, std::string_view form)
{
    return open_unit(unit, name, status, form, false);
}

int open_text(int unit, std::string_view name)
{
    return open_unit(unit, name, "OLD", "FORMATTED", true);
}

int open_field(int unit, const char *field, int len, std::string_view status, std::string_view form)
{
    std::string name;
    std::string st = upper(status);
    if (st != "SCRATCH" && !field_file_name(field, len, name))
        return kIosArg;
    return open(unit, name, status, form);
}

// Closing a unit that is not connected succeeds, whatever the status says. A faulty status is
// refused before anything is changed.
int close(int unit, std::string_view status)
{
    auto &t = units();
    auto it = t.find(unit);
    if (it == t.end())
        return kIosOk;
    std::string st = upper(status);
    if (!st.empty() && st != "KEEP" && st != "DELETE")
        return kIosArg;
    // Copied because the erase below destroys the entry, while the stream and the name are still
    // needed.
    Unit u = it->second;
    t.erase(it);
    // The program's standard streams are flushed but stay open; find_unit can connect them again.
    if (u.std_stream) {
        std::fflush(u.f);
        return kIosOk;
    }
    int r = std::fclose(u.f) == 0 ? kIosOk : kIosSystem;
    if (st == "DELETE" && !u.scratch && !u.name.empty()) {
        // The file is removed after it was closed, and an error from closing is kept in preference
        // to one from removing.
        if (plat_remove(u.name.c_str()) != 0 && r == kIosOk)
            r = kIosSystem;
    }
    return r;
}

void close_all()
{
    auto &t = units();
    // close() erases map entries, which would invalidate the iterator of a direct loop, so the
    // numbers are collected first.
    std::vector<int> nums;
    for (auto &kv : t)
        nums.push_back(kv.first);
    for (int n : nums)
        close(n, "KEEP");
}

bool is_open(int unit) { return find_unit(unit) != nullptr; }

// The stream stays the property of the unit table and must not be closed by the caller. Output
// sent directly to it does not set the writing flag.
FILE *stream(int unit)
{
    Unit *u = find_unit(unit);
    return u ? u->f : nullptr;
}

// Looks into the table directly, so a question about 0, 5 or 6 does not create the connection. The
// answer is empty for standard streams and scratch files.
std::string unit_name(int unit)
{
    auto &t = units();
    auto it = t.find(unit);
    return it == t.end() ? std::string() : it->second.name;
}

int rewind(int unit)
{
    Unit *u = find_unit(unit);
    if (!u)
        return kIosNotOpen;
    if (u->std_stream) {
        std::fflush(u->f);
        return kIosOk;
    }
    std::fflush(u->f);
    // Makes the next write start with a truncation: writing right after a rewind replaces the
    // whole file.
    u->writing = false;
    std::clearerr(u->f);
    u->records = 0;
    return std::fseek(u->f, 0, SEEK_SET) == 0 ? kIosOk : kIosSystem;
}

// Goes back to the start of the previous record by searching for newlines byte by byte. At the
// start of the file, and on standard streams, it does nothing and succeeds.
int backspace(int unit)
{
    Unit *u = find_unit(unit);
    if (!u)
        return kIosNotOpen;
    if (u->std_stream)
        return kIosOk;
    std::fflush(u->f);
    u->writing = false;
    std::clearerr(u->f);
    long pos = std::ftell(u->f);
    if (pos < 0)
        return kIosSystem;
    if (pos == 0)
        return kIosOk;
    auto byte_at = [&](long at) -> int {
        if (std::fseek(u->f, at, SEEK_SET) != 0)
            return -1;
        return std::getc(u->f);
    };
    long k = pos - 1;
    if (u->records > 0)
        --u->records;
    // The newline just before the position ends the record to go back over, so it is passed first.
    // In "ab\ncd\n" at position 6, k goes from 5 to 4, stops at the newline at 2, and the new
    // position is 3. A last record without a newline skips this step.
    if (byte_at(k) == '\n')
        --k;
    while (k >= 0 && byte_at(k) != '\n')
        --k;
    std::clearerr(u->f);
    // When no earlier newline was found k is -1, which leads to the start of the file.
    return std::fseek(u->f, k + 1, SEEK_SET) == 0 ? kIosOk : kIosSystem;
}

long record_number(int unit)
{
    Unit *u = find_unit(unit);
    return u ? u->records : 0;
}

int flush(int unit)
{
    Unit *u = find_unit(unit);
    if (!u)
        return kIosNotOpen;
    // A write that failed earlier (its data lost) counts as a failed flush.
    return std::fflush(u->f) == 0 && !std::ferror(u->f) ? kIosOk : kIosSystem;
}

} // namespace fio
