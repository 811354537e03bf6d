// Data lines of the analysis blocks: the strict free-format read with the
// read error 1509 and the decimal-comma warning 1510.
#include "analysis/blockline.h"

#include "analysis/fehle1.h"
#include "analysis/j0050.h"

#include <cstdio>
#include <cmath>
#include <set>
#include <string>

namespace {

// Input lines already warned about (line numbers of the input unit).
std::set<long> g_warned;

// The last data line BLKLIN read and its line number (for BLK_Value_Error).
std::string g_last_line;
long g_last_number = 0;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One "#TX" line: the head with the block key and the line number, then the
// line's text in quotes.
void text_line(const char *head_format, const char *key, long line, const std::string &data)
{
    char head[160];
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
        else if (c == ',' && k > 0 && k + 1 < line.size() && is_digit(line[k - 1]) && is_digit(line[k + 1]))
            return true;
    }
    return false;
}

int BLKLIN(const char *key, const std::function<void(fio::Reader &)> &items)
{
    const int unit = IOUT(1);
    std::string line;
    int ios = fio::read_line(unit, line);
    if (ios < 0)
        return ios;
    const long number = ios == 0 ? fio::record_number(unit) : fio::record_number(unit) + 1;
    if (ios == 0 && is_key_line(line)) {
        // The list ran into the next block without its closing line: it ends
        // here, and the key line stays unread.
        fio::backspace(unit);
        return fio::kIosEnd;
    }
    if (ios == 0) {
        g_last_line = line;
        g_last_number = number;
        fio::Reader r(fio::internal, line);
        items(r);
        ios = r.done();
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

void BLK_Reset()
{
    g_warned.clear();
    g_last_line.clear();
    g_last_number = 0;
}

long BLK_Last_Line_Number() { return g_last_number; }

const std::string &BLK_Last_Line_Text() { return g_last_line; }
