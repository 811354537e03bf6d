// Data lines of the analysis blocks: the strict free-format read with the
// read error 1509 and the decimal-comma warning 1510.
#include "analysis/blockline.h"

#include "analysis/fehle1.h"
#include "analysis/j0050.h"
#include "design/jobkeys.h"
#include "platform/plat_os.h"

#include <cstdio>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Input lines already warned about (line numbers of the input unit).
std::set<long> g_warned;

// The last data line BLKLIN read and its line number (for BLK_Value_Error).
std::string g_last_line;
long g_last_number = 0;

// Lines of the input unit a reader has taken, by line number.
std::vector<char> g_read;

// The blocks of the analysis part; their key lines are taken by the search.
const char *const kBlocks[] = {"ALLG", "KOOR", "FEST", "SYST", "ABSC", "KNOT", "STUE", "AUFT", "SLBE"};

void mark_read(long number)
{
    if (number <= 0)
        return;
    if ((size_t)number >= g_read.size())
        g_read.resize((size_t)number + 1, 0);
    g_read[(size_t)number] = 1;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One "#TX" line: the head with the block key and the line number, then the
// line's text in quotes.
void text_line(const char *head_format, const char *key, long line, const std::string &data)
{
    char head[512];
    int n = std::snprintf(head, sizeof head, head_format, key, line);
    if (n < 0)
        n = 0;
    if (n >= (int)sizeof head)
        n = (int)sizeof head - 1;
    const std::string text = std::string(head, (size_t)n) + " \"" + data + "\"";
    FEHTXT(text.data(), (int)text.size());
}

// A key line of the next block or section ("SCHLUSS ", "PROG-ID",
// "BEAMBEM_PROPS", "#NACHWEISE"): keys stand in column 1 and begin with a
// capital letter or '#', followed by at least three capitals, digits, '-' or
// '_' up to the first blank. Data lines begin with a blank or a number.
bool is_key_line(const std::string &line)
{
    if (line.empty() || !((line[0] >= 'A' && line[0] <= 'Z') || line[0] == '#'))
        return false;
    size_t k = 1;
    while (k < line.size() && line[k] != ' ' && line[k] != '\t') {
        const char c = line[k];
        if (!((c >= 'A' && c <= 'Z') || is_digit(c) || c == '-' || c == '_'))
            return false;
        ++k;
    }
    return k >= 4;
}

// A text for a printf format: every '%' doubled.
std::string percent_escaped(const std::string &text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

int record_field(long line) { return line > 9999999L ? 9999999 : (int)line; }

} // namespace

bool BLK_Has_Decimal_Comma(std::string_view line)
{
    char quote = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"')
            quote = c;
        else if (c == '\xAE')
            quote = '\xAF';
        else if (c == '/')
            return false; // a remark: no value behind it
        else if (c == ',' && k > 0 && k + 1 < line.size() && is_digit(line[k - 1]) && is_digit(line[k + 1]))
            return true;
    }
    return false;
}

namespace {

// Stops the run with 1509 for a value behind the items of the line's format.
int surplus_error(const char *key, long number, const std::string &line, std::string extra)
{
    int v[2] = {kErrBlockValue, record_field(number)};
    FEHREC_3I7(v, 2);
    if (extra.size() > 40)
        extra = extra.substr(0, 37) + "...";
    // A decimal comma splits a value in two: the likely cause.
    const std::string head = "Lesefehler in Block %.4s, Zeile %ld: \"" + percent_escaped(extra) +
                             "\" steht hinter dem letzten Wert der Zeile" +
                             (BLK_Has_Decimal_Comma(line)
                                  ? " (ein Komma zwischen zwei Ziffern trennt zwei Werte: Dezimalpunkt "
                                    "verwenden)"
                                  : "") +
                             ":";
    text_line(head.c_str(), key, number, line);
    int e = kErrBlockValue;
    FEHLE(e);
    return fio::kIosValue;
}

// The end line of a list (its first value a whole number below 0, the end
// mark) with the record `record` of the list's lines ('i' a whole number,
// 'r' a real, 'a' the direction letter). Behind the mark a writer that
// writes every record whole pads the line with zeros and a direction: such
// fields lose nothing, and `mark` gets the end mark. Any other field would
// be dropped with the line: 1509 naming it, and true. A line that is no end
// line, or whose fields the reader cannot split, leaves `mark` empty.
bool end_line_refused(const char *key, const char *record, long number, const std::string &line,
                      std::string &mark)
{
    // Two readers over the line split it into the same fields: one takes
    // each field as text, the other as what it must be.
    fio::Reader text(fio::internal, line), value(fio::internal, line);
    int first = 0;
    std::string first_text;
    value.i(first);
    text.a(first_text);
    if (value.given() != 1 || first >= 0)
        return false;
    const bool direction = std::string_view(record).find('a') != std::string_view::npos;
    for (const char *f = record + 1; *f != '\0'; ++f) {
        std::string field, letter;
        double v = 0.0;
        const int had = text.given();
        text.a(field);
        if (*f == 'a')
            value.a(letter);
        else
            value.r(v);
        if (text.given() == had)
            continue; // left out or a null value
        const bool padding = *f == 'a' ? BLK_Is_Direction(letter) : value.given() == text.given() && v == 0.0;
        if (!padding) {
            BLK_Field_Error(key, "Feld", field,
                            direction ? "steht hinter der Endmarke der Liste (hinter ihrem negativen ersten Wert, "
                                        "\" -1\", hält die Endzeile nur Nullen und den Großbuchstaben der "
                                        "Richtung, die den Satz der Zeile auffüllen; eine Zeile mit Werten steht "
                                        "vor ihr)"
                                      : "steht hinter der Endmarke der Liste (hinter ihrem negativen ersten Wert, "
                                        "\" -1\", hält die Endzeile nur Nullen, die den Satz der Zeile auffüllen; "
                                        "eine Zeile mit Werten steht vor ihr)");
            return true;
        }
    }
    // Padding longer than the record: a value where the line's format has
    // none, as on any line.
    std::string extra;
    if (text.more(extra)) {
        surplus_error(key, number, line, extra);
        return true;
    }
    if (text.done() == 0)
        mark = first_text;
    return false;
}

// Reads the next line of the input unit that gives a value
// (Job_Line_Has_No_Value): a blank line or a remark alone holds none, and
// read as a line that leaves out every value it would repeat the line
// before.
// Answers as fio::read_line; `number` gets the line's number.
int next_line(int unit, std::string &line, long &number)
{
    for (;;) {
        const int ios = fio::read_line(unit, line);
        if (ios < 0)
            return ios;
        number = ios == 0 ? fio::record_number(unit) : fio::record_number(unit) + 1;
        if (ios != 0 || !Job_Line_Has_No_Value(line))
            return ios;
    }
}

// The fields of `record` that `line` gives (bit k: field k): a short line,
// a null value (",,") and the text behind "/" give none.
uint32_t fields_given(const char *record, const std::string &line)
{
    fio::Reader text(fio::internal, line);
    uint32_t given = 0;
    for (int k = 0; record[k] != '\0' && k < 32; ++k) {
        std::string field;
        const int had = text.given();
        text.a(field);
        if (text.given() > had)
            given |= 1u << k;
    }
    return given;
}

// The names of the fields in `missing` (bit k: names[k]), joined by ", "
// and " und ".
std::string field_list(const char *const *names, uint32_t missing)
{
    std::vector<std::string> parts;
    for (int k = 0; k < 32; ++k)
        if (missing & (1u << k))
            parts.push_back(names[k]);
    std::string out;
    for (size_t k = 0; k < parts.size(); ++k)
        out += (k == 0 ? "" : k + 1 == parts.size() ? " und " : ", ") + parts[k];
    return out;
}

// The rule of the left-out value for the line just read (BlkFields).
bool carry_refused(const char *key, BlkFields &fields, const std::string &line)
{
    const uint32_t given = fields_given(fields.record, line);
    const uint32_t missing = fields.needed() & ~(fields.given | given);
    fields.given |= given;
    if (missing == 0)
        return false;
    const std::string list = field_list(fields.names, missing);
    const bool one = (missing & (missing - 1)) == 0;
    const std::string reason = std::string("die Zeile lässt ") + (one ? "den Wert " : "die Werte ") + list +
                               " aus, und keine Zeile davor gibt " + (one ? "ihn" : "sie") +
                               " (ein ausgelassener Wert behält den der Zeile davor)";
    BLK_Line_Error(key, reason.c_str());
    return true;
}

int read_data_line(const char *key, const char *record, const std::function<void(fio::Reader &)> &items,
                   BlkFields *fields)
{
    const int unit = IOUT(1);
    std::string line;
    long number = 0;
    int ios = next_line(unit, line, number);
    if (ios < 0)
        return ios;
    if (ios == 0 && is_key_line(line)) {
        // The list ran into the next block without its closing line: it ends
        // here, and the key line stays unread.
        fio::backspace(unit);
        return fio::kIosEnd;
    }
    std::string extra, mark;
    if (ios == 0) {
        g_last_line = line;
        g_last_number = number;
        mark_read(number);
        if (record != nullptr && end_line_refused(key, record, number, line, mark))
            return fio::kIosValue;
        // An end line gives its callers the end mark alone: values behind it
        // change nothing.
        fio::Reader r(fio::internal, mark.empty() ? line : mark);
        items(r);
        const bool surplus = r.more(extra);
        ios = r.done();
        if (ios == 0 && surplus)
            return surplus_error(key, number, line, extra);
        if (ios == 0 && fields != nullptr && mark.empty() && carry_refused(key, *fields, line))
            return fio::kIosValue;
    }
    if (ios > 0) {
        int v[2] = {kErrBlockValue, record_field(number)};
        FEHREC_3I7(v, 2);
        text_line("Lesefehler in Block %.4s, Zeile %ld:", key, number, line);
        int e = kErrBlockValue;
        FEHLE(e);
        return ios;
    }
    if (BLK_Has_Decimal_Comma(line) && g_warned.insert(number).second) {
        int e = -kWarnDecimalComma;
        FEHLE(e);
        int v[2] = {-kWarnDecimalComma, record_field(number)};
        FEHREC_3I7(v, 2);
        text_line("Block %.4s, Zeile %ld: Komma zwischen zwei Ziffern trennt zwei Werte (Dezimalpunkt "
                  "verwenden):",
                  key, number, line);
    }
    return ios;
}

} // namespace

namespace {

void text_loss_warning(const PlatTextLoss *loss)
{
    if (!loss)
        return;
    char shown[1024];
    const char *path = loss->path && plat_path(loss->path, shown, sizeof shown) ? shown : "";
    char what[64];
    if (loss->invalid)
        std::snprintf(what, sizeof what, "das Byte 0x%02lX ist kein UTF-8", loss->code & 0xFF);
    else
        std::snprintf(what, sizeof what, "das Zeichen U+%04lX fehlt der Codepage 850", loss->code);
    char text[1400];
    int n = std::snprintf(text, sizeof text, "Datei %s (UTF-8 mit Byte-Order-Mark), Zeile %ld: %s und wird als \"?\" gelesen.",
                          path, loss->line, what);
    if (loss->count > 1 && n > 0 && n < (int)sizeof text)
        std::snprintf(text + n, sizeof text - (size_t)n, " Insgesamt werden %ld Zeichen der Datei als \"?\" gelesen.",
                      loss->count);
    int e = -kWarnTextCharacter;
    FEHLE(e);
    int v[2] = {-kWarnTextCharacter, record_field(loss->line)};
    FEHREC_3I7(v, 2);
    FEHTXT(text, (int)std::strlen(text));
}

void text_end_warning(const PlatTextEnd *end)
{
    if (!end)
        return;
    char shown[1024];
    const char *path = end->path && plat_path(end->path, shown, sizeof shown) ? shown : "";
    char text[1200];
    std::snprintf(text, sizeof text,
                  "Datei %s, Zeile %ld: ein Strg-Z (0x1A) beendet die Datei; der Text dahinter (%ld %s) wird nicht "
                  "gelesen.",
                  path, end->line, end->lines, end->lines == 1 ? "Zeile" : "Zeilen");
    int e = -kWarnTextEnd;
    FEHLE(e);
    int v[3] = {-kWarnTextEnd, record_field(end->line), record_field(end->lines)};
    FEHREC_3I7(v, 3);
    FEHTXT(text, (int)std::strlen(text));
}

} // namespace

void BLK_Install_Text_Loss_Warning()
{
    plat_set_text_loss_hook(text_loss_warning);
    plat_set_text_end_hook(text_end_warning);
}

int BLKLIN(const char *key, const std::function<void(fio::Reader &)> &items, BlkFields *fields)
{
    return read_data_line(key, nullptr, items, fields);
}

int BLK_List_Line(const char *key, const char *record, const std::function<void(fio::Reader &)> &items,
                  BlkFields *fields)
{
    return read_data_line(key, record, items, fields);
}

int BLK_Skip_Line()
{
    std::string line;
    long number = 0;
    return next_line(IOUT(1), line, number);
}

bool BLK_Is_Direction(const std::string &text) { return text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z'; }

void BLK_Value_Error(const char *key)
{
    int v[2] = {kErrBlockValue, record_field(g_last_number)};
    FEHREC_3I7(v, 2);
    text_line("Lesefehler in Block %.4s, Zeile %ld:", key, g_last_number, g_last_line);
    int e = kErrBlockValue;
    FEHLE(e);
}

void BLK_Check_Load_Value(const char *key, const char *field, double value)
{
    if (std::fabs(value) <= kLoadValueLimit)
        return;
    int v[2] = {kErrLoadRange, record_field(g_last_number)};
    FEHREC_3I7(v, 2);
    char head[200];
    std::snprintf(head, sizeof head,
                  "Block %%.4s, Zeile %%ld: %s = %g liegt außerhalb jedes physikalischen Bereichs (Betrag "
                  "höchstens %g):",
                  field, value, kLoadValueLimit);
    text_line(head, key, g_last_number, g_last_line);
    int e = kErrLoadRange;
    FEHLE(e);
}

void BLK_Field_Error(const char *key, const char *field, const std::string &text, const char *reason)
{
    int v[2] = {kErrBlockValue, record_field(g_last_number)};
    FEHREC_3I7(v, 2);
    std::string shown = text.size() > 40 ? text.substr(0, 37) + "..." : text;
    const std::string head = std::string("Lesefehler in Block %.4s, Zeile %ld: ") + percent_escaped(field) + " \"" +
                             percent_escaped(shown) + "\" " + percent_escaped(reason) + ":";
    text_line(head.c_str(), key, g_last_number, g_last_line);
    int e = kErrBlockValue;
    FEHLE(e);
}

void BLK_Line_Error(const char *key, const char *reason)
{
    int v[2] = {kErrBlockValue, record_field(g_last_number)};
    FEHREC_3I7(v, 2);
    const std::string head = std::string("Lesefehler in Block %.4s, Zeile %ld: ") + percent_escaped(reason) + ":";
    text_line(head.c_str(), key, g_last_number, g_last_line);
    int e = kErrBlockValue;
    FEHLE(e);
}

void BLK_Note_Line(long number) { mark_read(number); }

namespace {

// A line as a message shows it: at most 60 bytes, control bytes as '?'.
std::string shown_line(const std::string &line)
{
    std::string t = line.substr(0, 60);
    for (char &c : t)
        if ((unsigned char)c < 0x20)
            c = '?';
    return t;
}

// The block whose key line this is (-1: none).
int block_of_key(const std::string &line)
{
    for (int k = 0; k < (int)(sizeof kBlocks / sizeof kBlocks[0]); ++k)
        if (line.compare(0, 4, kBlocks[k]) == 0)
            return k;
    return -1;
}

// The first field of the line as a number; false when it is none.
bool first_value(const std::string &line, double &v)
{
    size_t p = 0;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
        ++p;
    size_t e = p;
    while (e < line.size() && line[e] != ' ' && line[e] != '\t' && line[e] != ',' && line[e] != '/')
        ++e;
    return e > p && fio::Reader(fio::internal, line.substr(p, e - p)).r(v).done() == 0;
}

// True when the first field of the line is a number.
bool first_is_number(const std::string &line)
{
    double v = 0.0;
    return first_value(line, v);
}

} // namespace

void BLK_Check_Unread()
{
    const int unit = IOUT(1);
    if (fio::rewind(unit) != 0)
        return;
    // The analysis part: the lines up to "SCHLUSS".
    // Without "SCHLUSS" the part ends at the first key of a design section
    // or at the end of the file, and the file is refused.
    static const char *const kSections[] = {"PROG-ID",   "BEAMBEM_PROPS", "GROUPS",        "NACHWEISPUNKTE",
                                            "EINWIRK",   "LOADBOXES",     "LOADCASES",     "ADDLOADS",
                                            "#NACHWEISE", "2DETAILPOINTS", "4DETAILPOINTS"};
    std::vector<std::string> lines(1);
    std::string line, section;
    bool schluss = false;
    while (fio::read_line(unit, line) == 0) {
        std::string w = line.substr(0, 8);
        w.resize(8, ' ');
        if (w == "SCHLUSS ") {
            schluss = true;
            break;
        }
        for (const char *key : kSections)
            if (line.compare(0, std::char_traits<char>::length(key), key) == 0)
                section = line;
        if (!section.empty())
            break;
        lines.push_back(line.size() > 200 ? line.substr(0, 200) : line);
    }
    fio::rewind(unit);
    const size_t n = lines.size() - 1;
    auto taken = [&](size_t i) {
        return (i < g_read.size() && g_read[i]) || Job_Line_Has_No_Value(lines[i]) || block_of_key(lines[i]) >= 0 ||
               lines[i].compare(0, 4, "ECHO") == 0;
    };
    int block = -1;
    for (size_t i = 1; i <= n; ++i) {
        const int key = block_of_key(lines[i]);
        if (key >= 0 && !(i < g_read.size() && g_read[i]))
            block = key;
        if (taken(i))
            continue;
        // The run of lines no reader takes, up to the next line taken by one.
        size_t last = i;
        for (size_t j = i + 1; j <= n && !((j < g_read.size() && g_read[j]) || block_of_key(lines[j]) >= 0); ++j)
            if (!Job_Line_Has_No_Value(lines[j]))
                last = j;
        std::string span = last == i ? std::string("die Zeile wird nicht gelesen")
                                     : "die Zeilen " + std::to_string(i) + " bis " + std::to_string(last) +
                                           " werden nicht gelesen";
        std::string text;
        const bool key_like = lines[i][0] != ' ' && lines[i][0] != '\t' && !first_is_number(lines[i]);
        if (key_like)
            text = "Lesefehler: Zeile " + std::to_string(i) + " \"" + shown_line(lines[i]) +
                   "\" ist kein bekannter Block (bekannt: ALLG, KOOR, FEST, SYST, ABSC, KNOT, STUE, AUFT, SLBE; "
                   "der Schlüssel in Großbuchstaben ab Spalte 1); " + span + ".";
        else if (block < 0)
            text = "Lesefehler: Zeile " + std::to_string(i) + " \"" + shown_line(lines[i]) + "\" steht in keinem Block; " +
                   span + ".";
        else
            text = std::string("Lesefehler in Block ") + kBlocks[block] + ", Zeile " + std::to_string(i) + " \"" +
                   shown_line(lines[i]) + "\": kein Leser nimmt die Zeile, sie steht hinter den Daten des Blocks" +
                   (block == 3 ? " (ALLG zählt " + std::to_string(GLOB(16)) +
                                     " Schalen; die Teilung einer Schale endet mit der Zeile negativer Art)"
                               : std::string()) +
                   "; " + span + ".";
        int v[2] = {kErrBlockValue, record_field((long)i)};
        FEHREC_3I7(v, 2);
        FEHTXT(text.data(), (int)text.size());
        int e = kErrBlockValue;
        FEHLE(e);
        return;
    }
    // A list ends with its end line (a first value below 0): one that ran
    // into the next key without it may have lost its last lines unseen.
    for (size_t i = 1; i <= n; ++i) {
        const int key = block_of_key(lines[i]);
        const bool list = key == 1 || key == 2 || key == 4 || key == 5 || key == 6 || (key == 3 && GLOB(16) > 0);
        if (!list || (i < g_read.size() && g_read[i]))
            continue;
        size_t next = i + 1, last = 0;
        for (; next <= n && block_of_key(lines[next]) < 0; ++next)
            if (next < g_read.size() && g_read[next])
                last = next;
        double first = 0.0;
        if (last > 0 && first_value(lines[last], first) && first < 0.0)
            continue;
        const std::string where = next <= n ? "an Zeile " + std::to_string(next) + " \"" + shown_line(lines[next]) + "\""
                                            : std::string("am Ende der Blöcke");
        const std::string text = std::string("Block ") + kBlocks[key] + " (Zeile " + std::to_string(i) +
                                 ") endet ohne seine Endzeile (erster Wert negativ, \" -1\") " + where +
                                 "; Zeilen, die dort fehlen, bemerkt das Programm nicht.";
        int e = -kWarnListWithoutEnd;
        FEHLE(e);
        int v[2] = {-kWarnListWithoutEnd, record_field((long)i)};
        FEHREC_3I7(v, 2);
        FEHTXT(text.data(), (int)text.size());
    }
    if (!schluss) {
        const size_t at = n + 1;
        const std::string text =
            section.empty()
                ? "Lesefehler: die Eingabedatei hat keine Zeile SCHLUSS (sie schließt die Blöcke der Berechnung ab, vor "
                  "den Abschnitten der Bemessung)."
                : "Lesefehler: Zeile " + std::to_string(at) + " \"" + shown_line(section) +
                      "\": vor dem ersten Abschnitt der Bemessung fehlt die Zeile SCHLUSS, die die Blöcke der "
                      "Berechnung abschließt.";
        int v[2] = {kErrBlockValue, record_field((long)at)};
        FEHREC_3I7(v, 2);
        FEHTXT(text.data(), (int)text.size());
        int e = kErrBlockValue;
        FEHLE(e);
    }
}

void BLK_Reset()
{
    g_warned.clear();
    g_last_line.clear();
    g_last_number = 0;
    g_read.clear();
}

long BLK_Last_Line_Number() { return g_last_number; }

const std::string &BLK_Last_Line_Text() { return g_last_line; }
