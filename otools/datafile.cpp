// Versioned data file: typed fields between blanks, comments anywhere between
// values, a version stack of the data version and the open structures.
#include "otools/datafile.h"

#include "base/numtools.h"
#include "base/trackmem.h"
#include "base/wholefield.h"
#include "forms/message.h"
#include "otools/olwa.h"

#include <cmath>
#include <cstring>

namespace {

// Reading and writing have separate streams and can be open side by side. Both are borrowed:
// nothing in this module closes them. The version stack and the two positions serve reading alone.
struct DataFileState {
    FILE* read_stream = nullptr;
    FILE* write_stream = nullptr;
    double versions[DATA_FILE_VERSION_DEPTH] = {};
    // Index of the current entry, not a count. Entry 0 is the data version and each open structure
    // lies above it, so at most DATA_FILE_VERSION_DEPTH - 1 structures can nest.
    int32_t depth = 0;
    long error_position = -1;  // where the last failed read stopped
    long field_position = -1;  // start of the last number field read
};

DataFileState g_state;

// Written for an empty text. With nothing between the blanks the reader would take the following
// field for it and every later field would shift.
const char EMPTY_TEXT_MARKER[] = "\x21\xA7\x24\x25\x26\x2F\x28\x29\x3D\x3F";
// Lies above 0x20, so Read_Word does not stop at it and a text with blanks remains one word. A
// text that already contains this byte gets a blank in its place on reading.
const unsigned char ENCODED_BLANK = 0x8C;
const char NEWER_DATA_TEXT[] = "Alte Programmversion -> kann Daten nicht lesen!";

bool Known_Type(char type)
{
    return type == 'c' || type == 'd' || type == 'i' || type == 's' || type == 't';
}

// fprintf result and the stream's error flag: a buffered write that failed
// earlier is seen at the next field at the latest.
int Put_Checked(int printed)
{
    return (printed < 0 || ferror(g_state.write_stream)) ? 1 : 0;
}

// Drops separators (bytes up to 0x20) and comments ('#' to the end of its
// line) in front of the next value.
void Skip_Blanks_And_Comments()
{
    FILE* f = g_state.read_stream;
    if (!f) return;
    for (;;) {
        // An int, so that EOF stays distinct from every byte value.
        int c = getc(f);
        if (c == EOF) return;
        if (c <= 0x20) continue;
        if (c == '#') {
            // The whole comment line goes: a longer comment than the writer's
            // usual must not be read as values.
            do c = getc(f); while (c != EOF && c != '\n');
            if (c == EOF) return;
            continue;
        }
        // The first character of the value goes back, so the reader that follows sees the whole
        // field. At the end of the file nothing is reported here; that reader finds out itself.
        ungetc(c, f);
        return;
    }
}

// Reads the word in front of the stream into dest (size bytes, cut); the
// rest of a longer word is skipped, the separator stays in the stream. 1 when
// no character was found.
int Read_Word(char* dest, int32_t size)
{
    FILE* f = g_state.read_stream;
    if (!f || !dest || size < 1) return 1;
    int32_t n = 0;
    int c;
    while ((c = getc(f)) != EOF && c > 0x20) {
        // n goes on counting past the buffer. With size 4 the word "abcdef" stores "abc", n ends
        // at 6, and the terminator goes to index 3.
        if (n < size - 1) dest[n] = static_cast<char>(c);
        ++n;
    }
    if (c != EOF) ungetc(c, f);
    dest[n < size - 1 ? n : size - 1] = '\0';
    return n > 0 ? 0 : 1;
}

void Decode_Text_Field(char* text)
{
    Decode_Blanks(text);
    if (strcmp(text, EMPTY_TEXT_MARKER) == 0) text[0] = '\0';
}

int32_t Round_Half_Away(double v)
{
    double r = std::round(v);
    // Written as a negation so that a NaN, for which any comparison is false, is caught here too.
    // The limits keep the cast defined; otherwise 2.5 gives 3 and -2.5 gives -3.
    if (!(r >= INT32_MIN)) return INT32_MIN;
    if (r > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(r);
}

// Remembers where a failed read stopped (one position call per failure only).
int Failed_Read()
{
    g_state.error_position = g_state.read_stream ? ftell(g_state.read_stream) : -1L;
    return 1;
}

// A number field that is no number as a whole: the error stands at its start,
// so that the line shown begins with the field.
int Failed_Field(long start)
{
    g_state.error_position = start;
    return 1;
}

// A real field: a finite number as a whole ("nan", "inf", "1e999" and "1.5x"
// leave the value untouched).
int Read_Double(double* v)
{
    if (!g_state.read_stream) return 1;
    char text[64];
    long start = -1;
    const int r = Read_Whole_Real(g_state.read_stream, v, text, sizeof text, &start);
    // Noted for a good field too: Data_File_Field_Error needs it when the number is well formed
    // but the caller rejects its value.
    g_state.field_position = start;
    if (r == WHOLE_FIELD_OK) return 0;
    // With no field left the error stands where the stream stopped, otherwise at the field's
    // start.
    return r == WHOLE_FIELD_END ? Failed_Read() : Failed_Field(start);
}

// An integer field: a decimal 32-bit whole number as a whole ("0x5",
// "99999999999" and "12a" leave the value untouched).
int Read_Int(int32_t* v)
{
    if (!g_state.read_stream) return 1;
    char text[64];
    long start = -1;
    const int r = Read_Whole_Int(g_state.read_stream, v, text, sizeof text, &start);
    g_state.field_position = start;
    if (r == WHOLE_FIELD_OK) return 0;
    return r == WHOLE_FIELD_END ? Failed_Read() : Failed_Field(start);
}

}  // namespace

// ---- Writing -------------------------------------------------------------------

int Write_Data_Version(FILE* stream, double version)
{
    // Stored even when null, which makes the later write calls fail instead of going to an earlier
    // stream.
    g_state.write_stream = stream;
    if (!stream) return 1;
    // Six decimals are written, so 2.1 appears as 2.100000. The reader skips the comment behind it
    // like any other.
    return Put_Checked(fprintf(stream, " %lf  # Datenversionsnummer\n", version));
}

int Write_Comment(const char* text)
{
    if (!g_state.write_stream) return 1;
    // The text must be a single line: the reader drops a comment up to the line end and would take
    // a second line for values.
    return Put_Checked(fprintf(g_state.write_stream, "# %s\n", text ? text : ""));
}

int Write_Structure_Version(double version)
{
    if (!g_state.write_stream) return 1;
    return Put_Checked(fprintf(g_state.write_stream, " %lf # Strukturversionsnummer\n", version));
}

int Write_Versioned_Field(const void* value, char type)
{
    FILE* f = g_state.write_stream;
    if (!f || !value || !Known_Type(type)) return 1;
    switch (type) {
    // A character field must be neither a blank nor '#', because the reader skips both in front of
    // a value.
    case 'c': return Put_Checked(fprintf(f, " %c ", *static_cast<const char*>(value)));
    // Seven significant digits survive: 1234.56789 is written as 1.234568e+03.
    case 'd': return Put_Checked(fprintf(f, " %e ", *static_cast<const double*>(value)));
    case 'i': return Put_Checked(fprintf(f, " %d ", *static_cast<const int32_t*>(value)));
    // Written as it stands, so it has to be one nonempty word. Texts with blanks, or empty ones,
    // need type 't'.
    case 's': return Put_Checked(fprintf(f, " %s ", static_cast<const char*>(value)));
    default: break;
    }
    char buffer[DATA_FILE_TEXT_SIZE];
    // Encode_Blanks works in place and the caller's text is const, so a copy is encoded. Longer
    // texts are cut to the buffer.
    Copy_String_N(buffer, static_cast<const char*>(value), DATA_FILE_TEXT_SIZE);
    if (buffer[0] == '\0')
        Copy_String_N(buffer, EMPTY_TEXT_MARKER, DATA_FILE_TEXT_SIZE);
    else
        Encode_Blanks(buffer);
    return Put_Checked(fprintf(f, " %s ", buffer));
}

// Keeps the place of a field that has no value to store, so the fields after it are still read in
// their order. Skip_Field can pass over it.
int Write_Placeholder_Field(char type)
{
    const char star = '*';
    const double minus_one = -1.0;
    const int32_t zero = 0;
    switch (type) {
    case 'c': return Write_Versioned_Field(&star, type);
    case 'd': return Write_Versioned_Field(&minus_one, type);
    case 'i': return Write_Versioned_Field(&zero, type);
    case 's':
    case 't': return Write_Versioned_Field("***", type);
    default: return 1;
    }
}

int End_Record_Line()
{
    if (!g_state.write_stream) return 1;
    // fputc returns the character written, so its result is mapped to the negative or positive
    // number that Put_Checked expects.
    return Put_Checked(fputc('\n', g_state.write_stream) == EOF ? -1 : 1);
}

int Write_Blob(char* const* text)
{
    FILE* f = g_state.write_stream;
    if (!f) return 1;
    const char* bytes = text ? *text : nullptr;
    size_t length = bytes ? strlen(bytes) : 0;
    // Checked before anything is written, so a text that is too long adds nothing to the file. It
    // also keeps the cast to int32_t in range.
    if (length > static_cast<size_t>(DATA_FILE_BLOB_MAX)) return 1;
    int32_t n = static_cast<int32_t>(length);
    // The length in front lets the bytes follow unencoded: blanks, '#' and line breaks in the text
    // need no treatment. "a b" becomes " 3 a b" and a line end, a null text " 0 " and a line end.
    if (Write_Versioned_Field(&n, 'i') != 0) return 1;
    if (length > 0 && fwrite(bytes, 1, length, f) != length) return 1;
    return Put_Checked(fputc('\n', f) == EOF ? -1 : 1);
}

// Writing keeps no version stack, so there is nothing to close; on the reading side
// End_Structure_Version pops the entry.
void End_Structure_Write() {}

FILE* Get_Write_Stream() { return g_state.write_stream; }

// ---- Reading -------------------------------------------------------------------

int Read_Data_Version(FILE* stream, double program_version)
{
    g_state.read_stream = stream;
    // A stack left over from an interrupted read must not decide the fields of the new file.
    g_state.depth = 0;
    g_state.versions[0] = 0.0;
    Skip_Blanks_And_Comments();
    g_state.error_position = -1;
    g_state.field_position = -1;
    double v = 0.0;
    if (Read_Double(&v) != 0) return 1;
    g_state.versions[0] = v;
    // A stored -1 is reported as -1, apart from 1 for an unreadable number and 2 for data newer
    // than the program.
    if (v == -1.0) return -1;
    if (v > program_version) {
        Print_Message_Mode(0, "%s", NEWER_DATA_TEXT);
        return 2;
    }
    return 0;
}

int Push_Structure_Version(double version)
{
    // A full stack is left unchanged, so no End_Structure_Version belongs to a failed push.
    if (g_state.depth >= DATA_FILE_VERSION_DEPTH - 1) return 1;
    g_state.versions[++g_state.depth] = version;
    return 0;
}

int Read_Structure_Version(double program_version)
{
    Skip_Blanks_And_Comments();
    // The entry is pushed with 0.0 before the number is read. If the number turns out unreadable,
    // the entry stays and still has to be closed.
    if (Push_Structure_Version(0.0) != 0) return 1;
    double v = 0.0;
    if (Read_Double(&v) != 0) return 1;
    g_state.versions[g_state.depth] = v;
    if (v > program_version) {
        Print_Message_Mode(0, "%s", NEWER_DATA_TEXT);
        return 2;
    }
    return 0;
}

void End_Structure_Version()
{
    // Entry 0 holds the data version and is not popped, even by a surplus call.
    if (g_state.depth > 0) --g_state.depth;
}

double Current_Structure_Version() { return g_state.versions[g_state.depth]; }

void Set_Structure_Version(double version) { g_state.versions[g_state.depth] = version; }

int Read_Versioned_Field(void* dest, char type, double field_version, double default_value,
                         int32_t size)
{
    if (!dest || !Known_Type(type)) return 1;
    Skip_Blanks_And_Comments();
    // Data older than the field do not contain it, so the default is set and no value is consumed:
    // a field of version 2.1 in a structure of version 2.0 leaves the stream at the next value.
    if (field_version > Current_Structure_Version()) {
        switch (type) {
        case 'd': *static_cast<double*>(dest) = default_value; break;
        // The default arrives as a double; 2.5 becomes 3.
        case 'i': *static_cast<int32_t*>(dest) = Round_Half_Away(default_value); break;
        case 'c': *static_cast<char*>(dest) = '\0'; break;
        default:
            if (size > 0) *static_cast<char*>(dest) = '\0';
            break;
        }
        return 0;
    }
    FILE* f = g_state.read_stream;
    if (!f) return 1;
    switch (type) {
    case 'c': {
        // Exactly one byte is taken; Skip_Blanks_And_Comments has already removed what stands in
        // front of it.
        int c = getc(f);
        if (c == EOF) return Failed_Read();
        *static_cast<char*>(dest) = static_cast<char>(c);
        return 0;
    }
    case 'd': return Read_Double(static_cast<double*>(dest));
    case 'i': return Read_Int(static_cast<int32_t*>(dest));
    case 's': return Read_Word(static_cast<char*>(dest), size) == 0 ? 0 : Failed_Read();
    default: break;
    }
    char* text = static_cast<char*>(dest);
    if (Read_Word(text, size) != 0) return Failed_Read();
    Decode_Text_Field(text);
    return 0;
}

int Skip_Versioned_Field(char type, double field_version)
{
    // Aligned for the double and int fields.
    alignas(double) char scratch[DATA_FILE_WORD_SIZE];
    // Goes through the normal read so that version rules and comments are treated alike. A word
    // longer than the scratch buffer is cut there but consumed completely.
    return Read_Versioned_Field(scratch, type, field_version, 0.0, DATA_FILE_WORD_SIZE);
}

// Passing the current version as the field's own makes the field count as present, so something is
// really read.
int Skip_Field(char type) { return Skip_Versioned_Field(type, Current_Structure_Version()); }

int Read_Versioned_Text(char* dest, double field_version, const char* default_text, int32_t size)
{
    if (!dest || size < 1) return 1;
    // The difference is rounded to two decimals, so tiny deviations between stored and given
    // versions do not select the default. The current version is then passed on, because the exact
    // comparison inside could otherwise still do so.
    if (Round_Decimals(Current_Structure_Version() - field_version, 2) >= 0.0)
        return Read_Versioned_Field(dest, 't', Current_Structure_Version(), 0.0, size);
    Copy_String_N(dest, default_text ? default_text : "", size);
    return 0;
}

int Read_Versioned_Blob(char** text, double field_version, const char* default_text)
{
    if (!text) return 1;
    // The old text is released on every path, so *text must hold null or a block from this
    // allocator, never a literal.
    Free_Mem(reinterpret_cast<void**>(text));
    if (Round_Decimals(Current_Structure_Version() - field_version, 2) < 0.0) {
        if (!default_text) return 0;
        // Default texts obey the same limit as stored ones; the extra zeroed byte allocated below
        // is the terminator.
        size_t length = strnlen(default_text, DATA_FILE_BLOB_MAX);
        char* copy = static_cast<char*>(Alloc_Mem_Zero(static_cast<int32_t>(length) + 1));
        memcpy(copy, default_text, length);
        *text = copy;
        return 0;
    }
    int32_t length = 0;
    if (Read_Versioned_Field(&length, 'i', Current_Structure_Version(), 0.0) != 0) return 1;
    // Tested before allocating, so a damaged length cannot lead to a negative or huge request.
    if (length < 0 || length > DATA_FILE_BLOB_MAX) return Failed_Read();
    if (length == 0) return 0;
    FILE* f = g_state.read_stream;
    char* buffer = static_cast<char*>(Alloc_Mem_Zero(length + 1));
    // The getc drops the one blank that Write_Blob puts behind the length. Skipping more would eat
    // leading blanks of the text: in " 3  ab" the second blank after the 3 belongs to it.
    if (getc(f) == EOF || fread(buffer, 1, static_cast<size_t>(length), f) != static_cast<size_t>(length)) {
        Free_Mem(reinterpret_cast<void**>(&buffer));
        return Failed_Read();
    }
    buffer[length] = '\0';
    *text = buffer;
    return 0;
}

int32_t Read_Int_Field()
{
    int32_t v = 0;
    // The answer is the value itself, so a failed read appears as 1. Where the two must be told
    // apart, Read_Versioned_Field gives result and value separately.
    if (Read_Versioned_Field(&v, 'i', Current_Structure_Version(), 0.0) != 0) return 1;
    return v;
}

int32_t Read_Versioned_Int(double field_version, double default_value)
{
    int32_t v = 0;
    if (Read_Versioned_Field(&v, 'i', field_version, default_value) != 0) return 1;
    return v;
}

int Read_Record_End()
{
    FILE* f = g_state.read_stream;
    if (!f) return 1;
    int c;
    // The line feed is not skipped, since it is what is being looked for; '\r' is, so lines ending
    // in CR LF pass as well.
    do c = getc(f); while (c == ' ' || c == '\t' || c == '\r');
    if (c == EOF || c == '\n') return 0;
    if (c == '#') {
        do c = getc(f); while (c != EOF && c != '\n');
        return 0;
    }
    // Put back first, so that the position noted is that of the surplus character and the value
    // can still be read.
    ungetc(c, f);
    return Failed_Field(ftell(f));
}

int Data_File_Field_Error()
{
    // For a number that was read correctly but that the caller cannot accept. Text and character
    // fields do not move this position, so call it right after the number in question.
    g_state.error_position = g_state.field_position;
    return 1;
}

long Data_File_Tell() { return g_state.read_stream ? ftell(g_state.read_stream) : -1L; }

int Data_File_Seek(long position)
{
    if (!g_state.read_stream) return 1;
    // Moves the stream alone. The version stack stays as it is, so a caller who jumps into or out
    // of a structure has to adjust it.
    return fseek(g_state.read_stream, position, SEEK_SET) == 0 ? 0 : 1;
}

FILE* Get_Read_Stream() { return g_state.read_stream; }

int32_t Data_File_Error_Line(char* text, int32_t size)
{
    FILE* f = g_state.read_stream;
    if (text && size > 0) text[0] = '\0';
    if (!f || g_state.error_position < 0) return 0;
    // Remembered so that the lookup can put the stream back and reading may go on afterwards.
    const long here = ftell(f);
    const int32_t line = Whole_Field_Line(f, g_state.error_position);
    if (here < 0 || line == 0) return 0;
    if (fseek(f, g_state.error_position, SEEK_SET) != 0) {
        fseek(f, here, SEEK_SET);
        return 0;
    }
    // The text found there: up to the end of its line.
    if (text && size > 0) {
        int32_t n = 0;
        int c = 0;
        while (n < size - 1 && (c = getc(f)) != EOF && c != '\n' && c != '\r') text[n++] = static_cast<char>(c);
        text[n] = '\0';
        // An empty text at the end of the file gets a name of its own; an empty line elsewhere
        // stays empty.
        if (n == 0 && c == EOF) Copy_String_N(text, "Dateiende", size);
    }
    fseek(f, here, SEEK_SET);
    return line;
}

// ---- Texts -----------------------------------------------------------------------

int32_t Encode_Blanks(char* text)
{
    if (!text) return 0;
    // An empty text becomes one encoded blank, so the buffer needs room for two bytes. Otherwise
    // the length does not change, as each blank is replaced by a single byte.
    if (text[0] == '\0') { text[0] = ' '; text[1] = '\0'; }
    int32_t n = 0;
    for (; text[n]; ++n)
        if (text[n] == ' ') text[n] = static_cast<char>(ENCODED_BLANK);
    return n;
}

int32_t Decode_Blanks(char* text)
{
    if (!text) return 0;
    int32_t n = 0;
    for (; text[n]; ++n)
        if (static_cast<unsigned char>(text[n]) == ENCODED_BLANK) text[n] = ' ';
    // Counterpart of the empty case in Encode_Blanks, so a text of one blank also comes back
    // empty. The returned count is still 1 then.
    if (n == 1 && text[0] == ' ') text[0] = '\0';
    return n;
}

// Drops the stream pointers without closing them; that remains with whoever opened them.
void Reset_Data_File_State() { g_state = DataFileState(); }
