// Import of internal forces from the selection tool's answer file. Counts
// read from the file are checked against the file's size before anything is
// allocated, every number read must be finite, and a multiple import keeps
// at most CUT_MAX_SETS exchange objects: more sets are refused up front.
// Every refusal of a damaged answer shows one read error naming the file,
// the line and what stands there instead of what was expected. A text with
// a NUL byte, a real written in hexadecimal and a set object whose head line
// (number, name, key, comment flag) is damaged are refused the same way.
#include "forms/cutimport.h"

#include "base/streamio.h"
#include "base/textutil.h"
#include "base/trackmem.h"
#include "base/wholefield.h"
#include "designrun/exchangefile.h"
#include "designrun/kbzexport.h"
#include "otools/olwa.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cctype>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

struct CutImportState {
    CutResultRecord* results = nullptr;
    int32_t count = 0;
    int32_t values_per_result = 0;
    int success = 0;
    KBZExportObject* set_objects[CUT_MAX_SETS] = {};
    int32_t set_counts[CUT_MAX_SETS] = {};
    int32_t sets = 0;
    ComponentRecord component = {};
    bool has_component = false;
};

CutImportState state;

// The answer file being read, for the messages.
const char* g_path = "";

// The most results, and values per result, one import takes.
constexpr int32_t kMostResults = 1000000;

// Shows a field of the answer file that is no number of its kind.
void field_error(FILE* f, int result, const char* text, long start)
{
    char why[120];
    Whole_Field_Reason(result, text, why, sizeof why);
    PrintMessage("Lesefehler: Datei %s, Zeile %d%s", g_path, Whole_Field_Line(f, start), why);
}

// Shows a damaged part of the answer file: the line of byte `start`, then
// the reason formatted from fmt.
__attribute__((format(printf, 3, 4))) void answer_error(FILE* f, long start, const char* fmt, ...)
{
    char why[200];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(why, sizeof why, fmt, ap);
    va_end(ap);
    PrintMessage("Lesefehler: Datei %s, Zeile %d: %s", g_path, Whole_Field_Line(f, start), why);
}

// The field that stands at byte pos (after white space), with its start;
// false at the end of the file (*start then the end).
bool field_at(FILE* f, long pos, char* text, int size, long* start)
{
    *start = pos;
    if (pos >= 0) std::fseek(f, pos, SEEK_SET);
    return Read_Whole_Field(f, text, size, start);
}

// Shows what stands at byte pos instead of the part expected there.
void expected_error(FILE* f, long pos, const char* expected)
{
    char text[48];
    long start = 0;
    if (field_at(f, pos, text, sizeof text, &start))
        answer_error(f, start, "\"%s\" statt %s.", text, expected);
    else
        answer_error(f, start, "Dateiende statt %s.", expected);
}

// Shows that no line begins with key: the line is the file's end.
void missing_line_error(FILE* f, const char* key)
{
    std::fseek(f, 0, SEEK_END);
    answer_error(f, std::ftell(f), "Dateiende, die Zeile \"%s\" fehlt.", key);
}

// An integer field of the answer as read, for a message about its value.
struct AnswerField {
    char text[48] = "";
    long start = 0;
};

// One integer field as a whole (decimal, 32 bits); false with the message
// when it is not one.  *at (when given) keeps its text and start.
bool read_int(FILE* f, int32_t* v, AnswerField* at = nullptr)
{
    AnswerField local;
    AnswerField& field = at ? *at : local;
    const int r = Read_Whole_Int(f, v, field.text, sizeof field.text, &field.start);
    if (r == WHOLE_FIELD_OK) return true;
    field_error(f, r, field.text, field.start);
    return false;
}

bool valid(int32_t index)
{
    return state.success && index >= 0 && index < state.count;
}

// A text of the answer file: 1 and an owned copy (null for an empty text),
// 0 when no text follows, -1 with the message when it holds a NUL byte (the
// copy would end there), -2 with the message when the file ends inside it
// (no closing byte: the file is cut).
int read_text(FILE* f, char** out)
{
    char buf[256];
    int n = Read_Guillemet_String(f, buf);
    if (n < 0) return 0;
    if (std::feof(f)) {
        for (int k = 0; k < n; ++k)
            if (buf[k] == '\0') buf[k] = '?';
        answer_error(f, std::ftell(f) - n - 1, "der Text \"%s\" endet ohne \xAF (die Datei ist abgeschnitten).",
                     buf);
        return -2;
    }
    if (std::strlen(buf) != size_t(n)) {
        for (int k = 0; k < n; ++k)
            if (buf[k] == '\0') buf[k] = '?';
        answer_error(f, std::ftell(f) - 1, "der Text \"%s\" in \xAE\xAF enthält ein Nullbyte (?).", buf);
        return -1;
    }
    *out = n > 0 ? Strdup_Mem(buf) : nullptr;
    return 1;
}

// A real field: a finite number of single precision as a whole, written in
// decimal ("0x10" is refused like "1.5x").
bool read_float(FILE* f, float* v)
{
    char text[48];
    long start = 0;
    float x = 0.0f;
    int r = Read_Whole_Float(f, &x, text, sizeof text, &start);
    if (r == WHOLE_FIELD_OK) {
        *v = x;
        return true;
    }
    field_error(f, r, text, start);
    return false;
}

// The head line of set object `set` (from 1) at byte `at`, as the exchange
// objects are written: type, number, name in ®¯, key, comment flag 0 or 1,
// nothing behind. The object reader would take a damaged number, key or
// flag as some number (or 0): false with the message naming the field. A
// type that is no number is left to the object reader, which refuses the
// object. The stream is put back to `at`.
bool set_head_sound(FILE* f, long at, int32_t set)
{
    long start = 0;
    char first[48];
    if (!field_at(f, at, first, sizeof first, &start)) {
        std::fseek(f, at, SEEK_SET);
        return true;
    }
    std::fseek(f, start, SEEK_SET);
    std::string line;
    for (int c; line.size() < 1024 && (c = std::fgetc(f)) != EOF && c != '\n';) line += char(c);
    std::fseek(f, at, SEEK_SET);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t p = 0;
    const auto token = [&line, &p]() {
        while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p]))) ++p;
        const size_t b = p;
        while (p < line.size() && !std::isspace(static_cast<unsigned char>(line[p]))) ++p;
        std::string t = line.substr(b, p - b);
        for (char& ch : t)
            if (ch == '\0') ch = '?';
        return t;
    };
    const std::string type = token();
    char* end = nullptr;
    std::strtoll(type.c_str(), &end, 0);
    if (type.empty() || *end != '\0') return true;
    const auto refuse = [&](const char* fmt, const std::string& text) {
        char why[160];
        std::snprintf(why, sizeof why, fmt, text.c_str());
        answer_error(f, start, "der Kopf des %d. Satzes: %s", set, why);
        std::fseek(f, at, SEEK_SET);
        return false;
    };
    const std::string number = token();
    if (Parse_Whole_Int(number.c_str(), nullptr) != WHOLE_FIELD_OK)
        return refuse(number.empty() ? "die Nummer fehlt.%s" : "Nummer \"%s\" ist keine ganze Zahl.", number);
    while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p]))) ++p;
    const size_t close = p < line.size() && line[p] == '\xAE' ? line.find('\xAF', p + 1) : std::string::npos;
    if (close == std::string::npos) return refuse("der Name in \xAE\xAF fehlt.%s", "");
    if (line.find('\0', p) < close) return refuse("der Name in \xAE\xAF enthält ein Nullbyte.%s", "");
    p = close + 1;
    const std::string key = token();
    if (Parse_Whole_Int(key.c_str(), nullptr) != WHOLE_FIELD_OK)
        return refuse(key.empty() ? "der Schlüssel fehlt.%s" : "Schlüssel \"%s\" ist keine ganze Zahl.", key);
    const std::string flag = token();
    int32_t comment = 0;
    if (Parse_Whole_Int(flag.c_str(), &comment) != WHOLE_FIELD_OK || (comment != 0 && comment != 1))
        return refuse(flag.empty() ? "die Kennung des Kommentars fehlt.%s"
                                   : "Kennung des Kommentars \"%s\" ist weder 0 noch 1.",
                      flag);
    const std::string extra = token();
    if (!extra.empty()) return refuse("\"%s\" steht hinter seinen Werten.", extra);
    return true;
}

// White space, then the bytes of word; false (the bytes read consumed) when
// another byte stands there.
bool expect_word(FILE* f, const char* word)
{
    int c;
    do
        c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    for (const char* w = word; *w; ++w) {
        if (c != static_cast<unsigned char>(*w)) return false;
        c = std::fgetc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    return true;
}

// The result records laid out as values, number and value, two texts; 1
// when every record was read.
int read_results(FILE* f)
{
    int32_t m = state.values_per_result;
    for (int32_t i = 0; i < state.count; ++i) {
        CutResultRecord& r = state.results[i];
        r.values = static_cast<float*>(Alloc_Mem_Zero(m * (int32_t)sizeof(float)));
        for (int32_t j = 0; j < m; ++j)
            if (!read_float(f, &r.values[j])) return 0;
        if (!read_int(f, &r.number) || !read_float(f, &r.value)) return 0;
        for (char** text : {&r.text1, &r.text2}) {
            const long at = std::ftell(f);
            const int got = read_text(f, text);
            if (got == 0) expected_error(f, at, "eines Textes in \xAE\xAF");
            if (got != 1) return 0;
        }
    }
    return 1;
}

// Allocates count records of m values (both above 0), unless the file is too
// short to hold them (each number needs at least one byte and a separator)
// or they pass the import's limit; false with the message at the line of
// byte `start` (the count's field).
bool allocate_results(FILE* f, long start, long long count, int32_t m, long long file_size)
{
    // The bytes needed, in double: exact within the limit (far below 2^53);
    // beyond it the rounding could only matter for a file of petabytes.
    if (double(count) * (double(m) + 4.0) * 2.0 > double(file_size) + 2.0) {
        answer_error(f, start, "Anzahl der Ergebnisse %lld, der Werte je Ergebnis %d: die Datei ist zu kurz dafür.",
                     count, m);
        return false;
    }
    if (count > kMostResults || m > kMostResults) {
        answer_error(f, start,
                     "Anzahl der Ergebnisse %lld, der Werte je Ergebnis %d: der Import fasst je höchstens %d.", count,
                     m, kMostResults);
        return false;
    }
    state.results = static_cast<CutResultRecord*>(Alloc_Mem_Zero(int32_t(count) * (int32_t)sizeof(CutResultRecord)));
    state.count = int32_t(count);
    state.values_per_result = m;
    return true;
}

int read_single(FILE* f, long long size)
{
    int32_t version = 0, n = 0, m = 0;
    const long head = std::ftell(f);
    if (!expect_word(f, "V:")) {
        expected_error(f, head, "der Kennung \"V:\"");
        return 0;
    }
    AnswerField count, values;
    if (!read_int(f, &version) || !read_int(f, &n, &count) || !read_int(f, &m, &values)) return 0;
    if (n <= 0) {
        answer_error(f, count.start, "Anzahl der Ergebnisse \"%s\" ist nicht größer als 0.", count.text);
        return 0;
    }
    if (m <= 0) {
        answer_error(f, values.start, "Anzahl der Werte je Ergebnis \"%s\" ist nicht größer als 0.", values.text);
        return 0;
    }
    if (!allocate_results(f, count.start, n, m, size) || !read_results(f)) return 0;
    state.success = 1;
    // The info block is optional: without it the results stay valid.
    int32_t k = 0;
    char text[48];
    long start = 0;
    const int r = Read_Whole_Int(f, &k, text, sizeof text, &start);
    if (r == WHOLE_FIELD_NOT_WHOLE) field_error(f, r, text, start);
    if (r != WHOLE_FIELD_OK || !expect_word(f, "Info") || k != n) return 1;
    for (int32_t i = 0; i < n; ++i)
        for (int t = 0; t < 5; ++t) {
            const int got = read_text(f, &state.results[i].info[t]);
            if (got == 1) continue;
            // The file ends inside a text: it is cut, and refused whole.
            if (got == -2) {
                state.success = 0;
                return 0;
            }
            // A text cut at a NUL byte is no info text: the results stay
            // without any (the text is named).
            if (got < 0)
                for (int32_t j = 0; j < n; ++j)
                    for (char*& info : state.results[j].info) Free_Mem(reinterpret_cast<void**>(&info));
            return 1;
        }
    return 1;
}

int read_multi(FILE* f, int32_t sets, long long size)
{
    int32_t found = 0;
    if (!Find_Key_in_File("MULTICUT", f, nullptr)) {
        missing_line_error(f, "MULTICUT");
        return 0;
    }
    AnswerField field;
    if (!read_int(f, &found, &field)) return 0;
    if (found != sets) {
        answer_error(f, field.start, "Anzahl der Sätze \"%s\" statt der angeforderten %d.", field.text, sets);
        return 0;
    }
    for (int32_t s = 0; s < sets; ++s) {
        const long at = std::ftell(f);
        if (!set_head_sound(f, at, s + 1)) return 0;
        state.set_objects[s] = ExpObj_Read(f);
        if (!state.set_objects[s]) {
            char text[48];
            long start = 0;
            if (field_at(f, at, text, sizeof text, &start))
                answer_error(f, start, "der %d. Satz ab \"%s\" ist kein lesbares Exportobjekt.", s + 1, text);
            else
                answer_error(f, start, "Dateiende statt des %d. Satzes.", s + 1);
            return 0;
        }
        state.sets = s + 1;
    }
    if (!Find_Key_in_File("RESULTS", f, nullptr)) {
        missing_line_error(f, "RESULTS");
        return 0;
    }
    // The counts are summed as they are (at most CUT_MAX_SETS of 32 bits);
    // their sum is checked against the file.
    long long total = 0;
    long first = 0;
    for (int32_t s = 0; s < sets; ++s) {
        if (!read_int(f, &state.set_counts[s], &field)) return 0;
        if (s == 0) first = field.start;
        if (state.set_counts[s] < 0) {
            answer_error(f, field.start, "Anzahl der Ergebnisse des %d. Satzes \"%s\" ist negativ.", s + 1,
                         field.text);
            return 0;
        }
        total += state.set_counts[s];
    }
    if (total == 0) {
        answer_error(f, first, "keiner der %d Sätze hat Ergebnisse.", sets);
        return 0;
    }
    if (!allocate_results(f, first, total, 6 * sets, size) || !read_results(f)) return 0;
    state.success = 1;
    return 1;
}

bool ask_same_component()
{
    char line[80];
    std::snprintf(line, sizeof line, "(%s)", state.component.name);
    Init_Message();
    Fill_Message("Gleiches Bauteil");
    Fill_Message(line);
    Fill_Message("wie zuvor?");
    return Answer_is_Yes(1) != 0;
}

int32_t run_import(const ComponentRecord* component, int32_t a, int32_t b, int32_t c, int32_t d, int32_t sets,
                   const char* const* set_texts)
{
    Free_Cut_Import();
    if (sets > CUT_MAX_SETS) {
        std::printf("Import_BeamCutMultiResults0: n=%d ? to much :-(\n", sets);
        std::fflush(stdout);
        return 0;
    }
    if (sets < 0) return 0;
    const char* temp = KBZGetEnv("TEMP");
    if (!temp) return 0;
    std::string folder = temp;

    if (component) {
        state.component = *component;
        state.has_component = true;
    } else if (!state.has_component || !ask_same_component()) {
        ComponentRecord* chosen = Run_Component_Selection_Tool(3);
        if (!chosen) return 0;
        state.component = *chosen;
        state.has_component = true;
    }

    std::string input;
    bool extracted = false;
    if (state.component.archive) {
        if (Extract_From_Archive(state.component.archive_path, "AAAA.EX2", folder.c_str()) != 0) return 0;
        input = folder + "/AAAA.EX2";
        extracted = true;
    } else {
        input = std::string(state.component.path) + ".EX2";
    }
    int ran = Run_Cut_Selection_Tool(input.c_str(), a, b, c, d, sets, sets > 0 ? set_texts : nullptr);
    if (extracted) plat_remove(input.c_str());
    if (!ran) return 0;
    std::string answer = folder + "/" + CUT_ANSWER_FILE;
    return Read_Cut_Answer(answer.c_str(), sets);
}

}  // namespace

int32_t Read_Cut_Answer(const char* path, int32_t sets)
{
    Free_Cut_Import();
    if (sets < 0 || sets > CUT_MAX_SETS) return 0;
    FILE* f = Open_Tool_Answer(path);
    if (!f) return 0;
    struct stat st;
    long long size = ::fstat(fileno(f), &st) == 0 ? (long long)st.st_size : 0;
    g_path = path;
    if (sets == 0)
        read_single(f, size);
    else
        read_multi(f, sets, size);
    std::fclose(f);
    g_path = "";
    return state.success ? state.count : 0;
}

int32_t Import_Cut_Results(const ComponentRecord* component, int32_t a, int32_t b, int32_t c, int32_t d)
{
    return run_import(component, a, b, c, d, 0, nullptr);
}

int32_t Import_Cut_Results_Ask(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return run_import(nullptr, a, b, c, d, 0, nullptr);
}

int32_t Import_BeamCutMultiResults0(const ComponentRecord* component, int32_t a, int32_t b, int32_t c,
                                    int32_t d, int32_t sets, const char* const* set_texts)
{
    if (sets == 0) return 0;
    return run_import(component, a, b, c, d, sets, set_texts);
}

int32_t Import_Cut_Results_Multi_Ask(int32_t a, int32_t b, int32_t c, int32_t d, int32_t sets,
                                     const char* const* set_texts)
{
    return Import_BeamCutMultiResults0(nullptr, a, b, c, d, sets, set_texts);
}

int Cut_Result_Values(int32_t index, float* out)
{
    if (!valid(index)) return 0;
    if (out && state.values_per_result > 0)
        std::memcpy(out, state.results[index].values, sizeof(float) * state.values_per_result);
    return 1;
}

int32_t Cut_Result_Number(int32_t index)
{
    return valid(index) ? state.results[index].number : 0;
}

float Cut_Result_Value(int32_t index)
{
    return valid(index) ? state.results[index].value : 0.0f;
}

const char* Cut_Result_Text(int32_t kind, int32_t index)
{
    if (!valid(index)) return nullptr;
    const CutResultRecord& r = state.results[index];
    if (kind == 1) return r.text1;
    if (kind == 2) return r.text2;
    if (kind >= 3 && kind <= 7) return r.info[kind - 3];
    return nullptr;
}

KBZExportObject* Cut_Set_Object(int32_t set)
{
    return state.success && set >= 0 && set < state.sets ? state.set_objects[set] : nullptr;
}

int32_t Cut_Set_Count(int32_t set)
{
    return state.success && set >= 0 && set < state.sets ? state.set_counts[set] : 0;
}

int32_t Cut_Values_Per_Result()
{
    return state.success ? state.values_per_result : 0;
}

const char* Cut_Component_Path()
{
    return state.has_component ? state.component.path : nullptr;
}

void Free_Cut_Results()
{
    for (int32_t i = 0; state.results && i < state.count; ++i) {
        CutResultRecord& r = state.results[i];
        Free_Mem(reinterpret_cast<void**>(&r.values));
        Free_Mem(reinterpret_cast<void**>(&r.text1));
        Free_Mem(reinterpret_cast<void**>(&r.text2));
        for (char*& t : r.info) Free_Mem(reinterpret_cast<void**>(&t));
    }
    Free_Mem(reinterpret_cast<void**>(&state.results));
    state.count = 0;
    state.values_per_result = 0;
    state.success = 0;
}

void Free_Cut_Import()
{
    Free_Cut_Results();
    for (int32_t s = 0; s < CUT_MAX_SETS; ++s) {
        if (state.set_objects[s]) ExpObj_Delete(state.set_objects[s]);
        state.set_objects[s] = nullptr;
        state.set_counts[s] = 0;
    }
    state.sets = 0;
}

void Reset_Cut_Import()
{
    Free_Cut_Import();
    state.component = ComponentRecord{};
    state.has_component = false;
}
