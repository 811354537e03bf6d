// Object headers and parameter sets with their text form.  Blocks come from
// the allocation helpers; every byte count is checked against the 32-bit size
// those helpers take.  Counts read from a file are bounded, so a damaged file
// can neither demand an absurd block nor keep a reader busy.
#include "base/kbzparam.h"

#include "base/memhelp.h"
#include "base/streamio.h"
#include "base/textblock.h"

#include <climits>
#include <cstring>

namespace {

// Largest count a file may announce for one kind of parameter values.
const long long kMaxFileCount = 1000000;

// Static storage, so the getters can lend it without an owner; callers must not free it.
const char g_emptyText[1] = {'\0'};

// Callers check for a null text first, so a null result here means that the copy failed.
char* dup_text(const char* text)
{
    return Mem_Strdup(__FILE__, __LINE__, "null", text);
}

// Reallocates *block from oldN to newN entries of `width` bytes, zero-filling
// the new ones; newN 0 frees it.  False (block unchanged) on failure.
bool resize_block(void** block, int oldN, int newN, int width)
{
    // Freeing here keeps the rule that an empty kind has a null block, and no zero-size request
    // reaches the reallocation.
    if (newN == 0) {
        Mem_Free(__FILE__, __LINE__, "null", *block);
        *block = nullptr;
        return true;
    }
    // The product is formed in 64 bits: 300000000 doubles need 2400000000 bytes, which would
    // overflow an int and is refused.
    if (static_cast<long long>(newN) * width > INT_MAX) return false;
    void* p = Mem_Realloc(__FILE__, __LINE__, "null", *block, newN * width);
    if (!p) return false;
    // Only the tail is cleared: growing from 2 to 5 doubles zeroes 24 bytes from offset 16, and
    // the old values stay.
    if (newN > oldN)
        std::memset(static_cast<char*>(p) + static_cast<size_t>(oldN) * width, 0,
                    static_cast<size_t>(newN - oldN) * width);
    *block = p;
    return true;
}

bool read_count(FILE* f, long long* out)
{
    long long v;
    // A count above the limit is an error, while a negative one is accepted below and read as 0.
    if (std::fscanf(f, " %lld", &v) != 1 || v > kMaxFileCount) return false;
    *out = v < 0 ? 0 : v;
    return true;
}

}  // namespace

// ---- Object header -----------------------------------------------------------

int ObjHeader_Init(ObjectHeader* h)
{
    if (!h) return 0;
    h->type = 0;
    h->id = 0;
    h->key = 0;
    h->name = nullptr;
    h->comment = nullptr;
    return 1;
}

int ObjHeader_Set(int type, int id, int key, const char* name, ObjectHeader* h)
{
    if (!h) return 0;
    char* copy = nullptr;
    // The copy is made before anything changes, so a failure leaves the header as it was, and the
    // header's own name may be passed in. A null name removes the old one.
    if (name && !(copy = dup_text(name))) return 0;
    h->type = type;
    h->id = id;
    h->key = key;
    Mem_Free(__FILE__, __LINE__, "null", h->name);
    h->name = copy;
    return 1;
}

int ObjHeader_Set_Comment(char* comment, ObjectHeader* h)
{
    if (!h) return 0;
    // Setting the comment the header already owns must not free it, or the header would keep a
    // dangling pointer. Null drops the comment.
    if (h->comment != comment) Mem_Free(__FILE__, __LINE__, "null", h->comment);
    h->comment = comment;
    return 1;
}

void ObjHeader_Free(ObjectHeader* h)
{
    if (!h) return;
    Mem_Free(__FILE__, __LINE__, "null", h->name);
    Mem_Free(__FILE__, __LINE__, "null", h->comment);
    // Nulling the pointers lets ObjHeader_Set refill the header without freeing the old texts
    // again; type, id and key keep their values.
    h->name = nullptr;
    h->comment = nullptr;
}

int ObjHeader_Write(FILE* f, const ObjectHeader* h)
{
    if (!f || !h) return 0;
    bool ok = std::fprintf(f, "0x%x %d ", static_cast<unsigned>(h->type), h->id) >= 0;
    // The call stands before "&& ok" so that it still runs after an earlier failure; the other way
    // round the rest of the line would be skipped.
    ok = File_Write_Quoted(f, h->name) == 0 && ok;
    ok = std::fprintf(f, " %d %d\n", h->key, h->comment ? 1 : 0) >= 0 && ok;
    if (h->comment) {
        Write_Text_Block(f, h->comment);
        ok = std::fputs("#EOC\n", f) >= 0 && ok;
    }
    // The stream's error flag also covers the comment block, whose writing sets no result here.
    return ok && !std::ferror(f) ? 1 : 0;
}

int ObjHeader_Read(FILE* f, ObjectHeader* h)
{
    if (!h) return 0;
    h->type = 0;
    h->id = 0;
    h->key = 0;
    h->name = nullptr;
    h->comment = nullptr;
    if (!f) return 0;
    long long type, id;
    // %lli takes the base from the prefix, so the "0x" form written by ObjHeader_Write is read as
    // hexadecimal. A type of -1 is written as 0xffffffff, read as 4294967295 and narrowed back to
    // -1 below.
    if (std::fscanf(f, " %lli", &type) != 1) return 0;
    // The id is read wide and checked, so a number outside the int range is rejected instead of
    // wrapping. The header is still cleared at this point.
    if (std::fscanf(f, " %lld", &id) != 1 || id < INT_MIN || id > INT_MAX) return 0;
    char name[200];
    File_Read_Delimited(f, name, sizeof name, NAME_OPEN_BYTE, NAME_CLOSE_BYTE);
    int rest[2];
    Read_Int_Line(f, rest, 2);
    // The type is written as an unsigned hexadecimal word: keep its 32 bits.
    h->type = static_cast<int32_t>(static_cast<uint32_t>(type));
    h->id = static_cast<int32_t>(id);
    h->key = rest[0];
    h->name = dup_text(name);
    // After success the name is never null, at least an empty text. On this failure the three
    // numbers are already set.
    if (!h->name) return 0;
    // The low bit of the last number says whether a comment block follows; the search then looks
    // for the "#EOC" line that ObjHeader_Write puts behind the text.
    if (rest[1] & 1) {
        h->comment = Read_Text_Block(f);
        File_Find_Key_Line(f, "#EOC", 0);
    }
    return 1;
}

// ---- Parameter set -----------------------------------------------------------

int ParamSet_Init(ParamSet* s)
{
    if (!s) return 0;
    s->nInt = 0;
    s->nDouble = 0;
    s->nString = 0;
    s->ints = nullptr;
    s->doubles = nullptr;
    s->strings = nullptr;
    return 1;
}

// Values below both the old and the new count survive, and new slots are zero or null. Each count
// changes together with its block, so after a failure the set is still consistent, though kinds
// handled earlier keep their new size.
int ParamSet_Resize(ParamSet* s, int nInt, int nDouble, int nString)
{
    if (!s) return 0;
    if (nInt < 0) nInt = 0;
    if (nDouble < 0) nDouble = 0;
    if (nString < 0) nString = 0;
    if (nInt != s->nInt) {
        // The helper works on a local copy, so the field is replaced only on success.
        void* b = s->ints;
        if (!resize_block(&b, s->nInt, nInt, sizeof(int32_t))) return 0;
        s->ints = static_cast<int32_t*>(b);
        s->nInt = nInt;
    }
    if (nDouble != s->nDouble) {
        void* b = s->doubles;
        if (!resize_block(&b, s->nDouble, nDouble, sizeof(double))) return 0;
        s->doubles = static_cast<double*>(b);
        s->nDouble = nDouble;
    }
    if (nString != s->nString) {
        // The texts must go before the pointer array shrinks, since nothing would refer to them
        // afterwards: from 5 to 3 slots, numbers 3 and 4 are freed. Nulling them keeps the set
        // valid if the reallocation then fails.
        for (int k = nString; k < s->nString && s->strings; ++k) {
            Mem_Free(__FILE__, __LINE__, "null", s->strings[k]);
            s->strings[k] = nullptr;
        }
        void* b = s->strings;
        if (!resize_block(&b, s->nString, nString, sizeof(char*))) return 0;
        s->strings = static_cast<char**>(b);
        s->nString = nString;
    }
    return 1;
}

void ParamSet_Free(ParamSet* s)
{
    if (!s) return;
    // The texts are freed first, because their pointers live in the array released below.
    for (int k = 0; k < s->nString && s->strings; ++k) Mem_Free(__FILE__, __LINE__, "null", s->strings[k]);
    Mem_Free(__FILE__, __LINE__, "null", s->ints);
    Mem_Free(__FILE__, __LINE__, "null", s->doubles);
    Mem_Free(__FILE__, __LINE__, "null", s->strings);
    // Counts and pointers return to the empty state, so the set can be resized or filled again.
    ParamSet_Init(s);
}

// Empties the values but keeps the counts and blocks, unlike ParamSet_Free.
void ParamSet_Clear(ParamSet* s)
{
    if (!s) return;
    for (int k = 0; k < s->nInt && s->ints; ++k) s->ints[k] = 0;
    for (int k = 0; k < s->nDouble && s->doubles; ++k) s->doubles[k] = 0.0;
    for (int k = 0; k < s->nString && s->strings; ++k) {
        Mem_Free(__FILE__, __LINE__, "null", s->strings[k]);
        s->strings[k] = nullptr;
    }
}

int ParamSet_Has_Values(const ParamSet* s)
{
    if (!s) return 0;
    for (int k = 0; k < s->nInt && s->ints; ++k)
        if (s->ints[k] != 0) return 1;
    for (int k = 0; k < s->nDouble && s->doubles; ++k)
        if (s->doubles[k] != 0.0) return 1;
    // A text counts as a value as soon as its slot is not null, even when the text is empty.
    for (int k = 0; k < s->nString && s->strings; ++k)
        if (s->strings[k]) return 1;
    return 0;
}

int ParamSet_Copy(ParamSet* target, const ParamSet* source)
{
    if (!target) return 0;
    if (target == source) return 1;  // already its own copy
    // A null source empties the target.
    if (!source) return ParamSet_Resize(target, 0, 0, 0);
    if (!ParamSet_Resize(target, source->nInt, source->nDouble, source->nString)) return 0;
    for (int k = 0; k < target->nInt; ++k) target->ints[k] = source->ints ? source->ints[k] : 0;
    for (int k = 0; k < target->nDouble; ++k) target->doubles[k] = source->doubles ? source->doubles[k] : 0.0;
    int ok = 1;
    for (int k = 0; k < target->nString; ++k) {
        // The resize keeps the target's old texts in slots that both sizes share, so they are
        // released before being replaced.
        Mem_Free(__FILE__, __LINE__, "null", target->strings[k]);
        target->strings[k] = nullptr;
        const char* src = source->strings ? source->strings[k] : nullptr;
        // A failed copy leaves a null slot and the loop continues, so the remaining texts are
        // still copied although the result is 0.
        if (src && !(target->strings[k] = dup_text(src))) ok = 0;
    }
    return ok;
}

int ParamSet_Get_Int(const ParamSet* s, int index)
{
    if (!s || index < 0 || !s->ints || index >= s->nInt) return 0;
    return s->ints[index];
}

double ParamSet_Get_Double(const ParamSet* s, int index)
{
    if (!s || index < 0 || !s->doubles || index >= s->nDouble) return 0.0;
    return s->doubles[index];
}

const char* ParamSet_Get_String(const ParamSet* s, int index)
{
    if (!s || index < 0 || !s->strings || index >= s->nString) return g_emptyText;
    return s->strings[index];
}

int ParamSet_Get_Values(const ParamSet* s,
                        int* ints, const int* intDefaults, int intLength,
                        double* doubles, const double* doubleDefaults, int doubleLength,
                        const char** strings, const char* const* stringDefaults, int stringLength)
{
    if (!s) return 0;
    if (ints && intLength > 0) {
        // n is how many values the set can supply. With 2 stored ints and a length of 4, entries 2
        // and 3 come from the same positions of the defaults, so a default array must cover the
        // whole length.
        int n = s->ints ? (s->nInt < intLength ? s->nInt : intLength) : 0;
        for (int k = 0; k < intLength; ++k)
            ints[k] = k < n ? s->ints[k] : intDefaults ? intDefaults[k] : 0;
    }
    if (doubles && doubleLength > 0) {
        int n = s->doubles ? (s->nDouble < doubleLength ? s->nDouble : doubleLength) : 0;
        for (int k = 0; k < doubleLength; ++k)
            doubles[k] = k < n ? s->doubles[k] : doubleDefaults ? doubleDefaults[k] : 0.0;
    }
    if (strings && stringLength > 0) {
        int n = s->strings ? (s->nString < stringLength ? s->nString : stringLength) : 0;
        // A null slot inside the set is passed on as null; the default replaces only slots beyond
        // the set's count.
        for (int k = 0; k < stringLength; ++k)
            strings[k] = k < n ? s->strings[k] : stringDefaults ? stringDefaults[k] : g_emptyText;
    }
    return 1;
}

namespace {

// Size a kind needs to take `count` values through the target map.
int needed_size(int current, const void* source, int count, const int* targetMap)
{
    if (!source || count <= 0) return current;
    int need = count;
    if (targetMap) {
        need = 0;
        // Adding 1 to INT_MAX would overflow, so the size stays at INT_MAX, which the byte check
        // in resize_block then refuses.
        for (int i = 0; i < count; ++i)
            if (targetMap[i] >= need) need = targetMap[i] == INT_MAX ? INT_MAX : targetMap[i] + 1;
    }
    return need > current ? need : current;
}

}  // namespace

int ParamSet_Set_Values(ParamSet* s,
                        const int* ints, const int* intSourceMap, int intCount, const int* intTargetMap,
                        const double* doubles, const int* doubleSourceMap, int doubleCount,
                        const int* doubleTargetMap,
                        const char* const* strings, const int* stringSourceMap, int stringCount,
                        const int* stringTargetMap)
{
    if (!s) return 0;
    // All kinds grow before the first store, so each non-negative target index below lies inside
    // its block.
    if (!ParamSet_Resize(s, needed_size(s->nInt, ints, intCount, intTargetMap),
                         needed_size(s->nDouble, doubles, doubleCount, doubleTargetMap),
                         needed_size(s->nString, strings, stringCount, stringTargetMap)))
        return 0;
    if (ints) {
        for (int i = 0; i < intCount; ++i) {
            int t = intTargetMap ? intTargetMap[i] : i;
            int src = intSourceMap ? intSourceMap[i] : i;
            // The source index has no upper check here; the caller must keep its map within the
            // source array.
            if (t >= 0 && src >= 0) s->ints[t] = ints[src];
        }
    }
    if (doubles) {
        for (int i = 0; i < doubleCount; ++i) {
            int t = doubleTargetMap ? doubleTargetMap[i] : i;
            int src = doubleSourceMap ? doubleSourceMap[i] : i;
            if (t >= 0 && src >= 0) s->doubles[t] = doubles[src];
        }
    }
    int ok = 1;
    if (strings) {
        for (int i = 0; i < stringCount; ++i) {
            int t = stringTargetMap ? stringTargetMap[i] : i;
            int src = stringSourceMap ? stringSourceMap[i] : i;
            if (t < 0) continue;
            // The old text goes before the source is looked at, so a negative source index or a
            // null source text empties the slot, whereas ints and doubles keep their old value.
            // When a target occurs twice, the later text replaces the earlier copy.
            Mem_Free(__FILE__, __LINE__, "null", s->strings[t]);
            s->strings[t] = nullptr;
            if (src >= 0 && strings[src] && !(s->strings[t] = dup_text(strings[src]))) ok = 0;
        }
    }
    return ok;
}

int ParamSet_Write(FILE* f, const ParamSet* s)
{
    if (!f || !s) return 0;
    // A missing block is written as count 0, so the count line matches the number of values that
    // follow.
    int nI = s->ints ? s->nInt : 0;
    int nD = s->doubles ? s->nDouble : 0;
    int nS = s->strings ? s->nString : 0;
    bool ok = std::fprintf(f, "%d %d %d\n", nI, nD, nS) >= 0;
    if (nI > 0) {
        for (int k = 0; k < nI; ++k) ok = std::fprintf(f, " %d", s->ints[k]) >= 0 && ok;
        ok = std::fputc('\n', f) != EOF && ok;
    }
    if (nD > 0) {
        // Six decimals in exponent form keep seven significant digits: 1234.56789 is written as
        // 1.234568e+03.
        for (int k = 0; k < nD; ++k) ok = std::fprintf(f, " %.6e", s->doubles[k]) >= 0 && ok;
        ok = std::fputc('\n', f) != EOF && ok;
    }
    for (int k = 0; k < nS; ++k) {
        ok = File_Write_Quoted(f, s->strings[k]) == 0 && ok;
        ok = std::fputc('\n', f) != EOF && ok;
    }
    return ok && !std::ferror(f) ? 1 : 0;
}

int ParamSet_Read(FILE* f, int expectedInts, int expectedDoubles, int expectedStrings, ParamSet* s, int flags)
{
    if (!s) return 0;
    // Pointers left in the set are overwritten, not freed. After a later failure the set may hold
    // part of the values, which ParamSet_Free releases.
    ParamSet_Init(s);
    if (!f) return 0;
    int expected[3] = {expectedInts, expectedDoubles, expectedStrings};
    long long fileCount[3] = {0, 0, 0};
    // Counts stand in the order ints, doubles, strings, and a negative expectation consumes
    // nothing: for 3, -1, 2 only two numbers are read and the double count stays 0.
    for (int k = 0; k < 3; ++k)
        if (expected[k] >= 0 && !read_count(f, &fileCount[k])) return 0;
    // A kind without a count in the file gets size 0 here; without the flag, ParamSet_Resize turns
    // its negative expectation into 0 as well.
    if (flags & PARAMSET_READ_FILE_COUNTS)
        for (int k = 0; k < 3; ++k) expected[k] = static_cast<int>(fileCount[k]);
    if (!ParamSet_Resize(s, expected[0], expected[1], expected[2])) return 0;

    // The loops run over the file's count, not the set's size, so that surplus values are consumed
    // and the next kind starts at the right place. With 5 in the file and 3 expected, two are
    // dropped; with 2 in the file, the third slot stays 0.
    for (long long k = 0; k < fileCount[0]; ++k) {
        long long v;
        if (std::fscanf(f, " %lld", &v) != 1) return 0;
        // Values outside the 32-bit range are held at its ends: 3000000000 becomes 2147483647.
        if (k < s->nInt) s->ints[k] = static_cast<int32_t>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    }
    for (long long k = 0; k < fileCount[1]; ++k) {
        double v;
        if (std::fscanf(f, " %lf", &v) != 1) return 0;
        if (k < s->nDouble) s->doubles[k] = v;
    }
    for (long long k = 0; k < fileCount[2]; ++k) {
        char buf[100];
        File_Read_Quoted(f, buf);
        if (k < s->nString && !(s->strings[k] = dup_text(buf))) return 0;
    }
    return 1;
}
