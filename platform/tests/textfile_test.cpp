// The text reader plat_fopen_text: a file with neither mark is read as it
// stands; a file beginning with the UTF-8 byte-order mark is read converted
// to code page 850; a Ctrl-Z ends the file. The UTF-8 forms are made with the
// C library's converter (iconv), not with the stand-in's own table.
#include "plat_fixture.h"

#include "platform/plat_os.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kMark = "\xEF\xBB\xBF";

std::string utf8_of(const std::string &cp850)
{
    iconv_t cd = iconv_open("UTF-8", "CP850");
    if (cd == iconv_t(-1))
        return std::string();
    std::string out(cp850.size() * 4 + 16, '\0');
    char *in = const_cast<char *>(cp850.data());
    size_t in_left = cp850.size();
    char *to = out.data();
    size_t to_left = out.size();
    const size_t r = iconv(cd, &in, &in_left, &to, &to_left);
    iconv_close(cd);
    if (r == size_t(-1) || in_left != 0)
        return std::string();
    out.resize(out.size() - to_left);
    return out;
}

// Everything the stream gives, read in pieces.
std::string slurp(FILE *f)
{
    std::string out;
    char piece[4096];
    for (size_t n; (n = std::fread(piece, 1, sizeof piece, f)) > 0;)
        out.append(piece, n);
    return out;
}

std::vector<PlatTextLoss> g_losses;
std::vector<std::string> g_loss_paths;
std::vector<PlatTextEnd> g_ends;
std::vector<std::string> g_end_paths;

void keep_end(const PlatTextEnd *end)
{
    g_ends.push_back(*end);
    g_end_paths.push_back(end->path ? end->path : "");
}

void keep_loss(const PlatTextLoss *loss)
{
    g_losses.push_back(*loss);
    g_loss_paths.push_back(loss->path ? loss->path : "");
}

class TextFile : public PlatTest {
protected:
    void SetUp() override
    {
        PlatTest::SetUp();
        g_losses.clear();
        g_loss_paths.clear();
        g_ends.clear();
        g_end_paths.clear();
        plat_set_text_loss_hook(keep_loss);
        plat_set_text_end_hook(keep_end);
    }
    std::string read_text(const std::string &p)
    {
        FILE *f = plat_fopen_text(p.c_str());
        if (!f)
            return "<null>";
        std::string s = slurp(f);
        std::fclose(f);
        return s;
    }
};

// Every byte of code page 850 but the end mark, saved as UTF-8 with the mark,
// reads back as the byte: the stand-in's table is the inverse of the C
// library's conversion.
TEST_F(TextFile, EveryCodePage850ByteSurvivesTheWayThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x1A)
            all += char(b);
    all += '\n';
    const std::string utf8 = utf8_of(all);
    ASSERT_FALSE(utf8.empty());
    ASSERT_GT(utf8.size(), all.size());  // the upper half takes two or three bytes each
    write(path("all.txt"), kMark + utf8);
    EXPECT_EQ(read_text(path("all.txt")), all);
    EXPECT_TRUE(g_losses.empty());
}

TEST_F(TextFile, MarksAreReadAsWindowsReadsThem)
{
    struct Case {
        const char *what;
        std::string file, text;
        long count, line;
        unsigned long code;
        int invalid;
    } cases[] = {
        {"code page 850, no mark", "AUFT\r\n Beh\x84lter\r\n", "AUFT\r\n Beh\x84lter\r\n", 0, 0, 0, 0},
        {"the three bytes not at the start", "A\xEF\xBB\xBF\n", "A\xEF\xBB\xBF\n", 0, 0, 0, 0},
        {"Ctrl-Z behind the last line", "A\n B\n\x1A", "A\n B\n", 0, 0, 0, 0},
        {"Ctrl-Z, text behind it", "A\n\x1A" "KNTO\n 1 2\n", "A\n", 0, 0, 0, 0},
        {"Ctrl-Z inside a line", "A\nSCHLUSS\x1A\n", "A\nSCHLUSS", 0, 0, 0, 0},
        {"only Ctrl-Z", "\x1A", "", 0, 0, 0, 0},
        {"mark only", kMark, "", 0, 0, 0, 0},
        {"mark, umlaut and guillemets", kMark + "'Beh\xC3\xA4lter' \xC2\xAB" "D\xC2\xBB\n",
         "'Beh\x84lter' \xAE" "D\xAF\n", 0, 0, 0, 0},
        {"mark and Ctrl-Z", kMark + "\xC3\xBC\n\x1A\xE2\x82\xAC", "\x81\n", 0, 0, 0, 0},
        {"euro sign in line 2", kMark + "A\n\xE2\x82\xAC 5\n", "A\n? 5\n", 1, 2, 0x20AC, 0},
        {"quotes in line 3, two of them", kMark + "A\n\nB \xE2\x80\x9Cq\xE2\x80\x9D\n", "A\n\nB ?q?\n", 2, 3, 0x201C, 0},
        {"a character beyond the plane", kMark + "\xF0\x9F\x98\x80\n", "?\n", 1, 1, 0x1F600, 0},
        {"a code page 850 byte behind the mark", kMark + "x\n'Beh\x84lter'\n", "x\n'Beh?lter'\n", 1, 2, 0x84, 1},
        {"an overlong form", kMark + "\xC0\x80\n", "??\n", 2, 1, 0xC0, 1},
        {"a sequence cut by the end", kMark + "A\xE2\x82", "A??", 2, 1, 0xE2, 1},
        {"a surrogate", kMark + "\xED\xA0\x80", "???", 3, 1, 0xED, 1},
        {"a second mark inside", kMark + "A" + kMark, "A?", 1, 1, 0xFEFF, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string number = std::to_string(n++);
        const std::string p = path("f" + number + ".txt");
        write(p, c.file);
        g_losses.clear();
        g_loss_paths.clear();
        EXPECT_EQ(read_text(p), c.text);
        ASSERT_EQ(g_losses.size(), c.count > 0 ? 1u : 0u);
        if (c.count > 0) {
            EXPECT_EQ(g_losses[0].count, c.count);
            EXPECT_EQ(g_losses[0].line, c.line);
            EXPECT_EQ(g_losses[0].code, c.code);
            EXPECT_EQ(g_losses[0].invalid, c.invalid);
            EXPECT_EQ(g_loss_paths[0], p);
        }
    }
}

// The end mark is found wherever it stands, also far behind the first piece
// the reader looks at; the bytes before it all stand.
TEST_F(TextFile, EndMarkFarIntoALongFileEndsIt)
{
    std::string text;
    while (text.size() < 200000)
        text += " 1  0.0  5.0  0.0  0.0\n";
    write(path("long.txt"), text + "\x1A" + "junk\n");
    EXPECT_EQ(read_text(path("long.txt")), text);
    write(path("longmark.txt"), kMark + text + "\xE2\x82\xAC\n");
    EXPECT_EQ(read_text(path("longmark.txt")), text + "?\n");
    ASSERT_EQ(g_losses.size(), 1u);
    EXPECT_EQ(g_losses[0].line, long(200000 / 23 + 1) + 1);  // 23 bytes a line, then the euro sign's line
}

// A converted text is a stream like a file's: it seeks, tells and rewinds,
// and reads the same again; it takes no writes. The loss of a file is told
// once, however often the file is opened; another file is told on its own;
// without a hook nothing is told, and nothing is noted.
TEST_F(TextFile, ConvertedStreamSeeksAndItsLossIsToldOncePerFile)
{
    write(path("a.txt"), kMark + "AB\n\xE2\x82\xAC\n");
    FILE *f = plat_fopen_text(path("a.txt").c_str());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(slurp(f), "AB\n?\n");
    EXPECT_EQ(std::ftell(f), 5);
    ASSERT_EQ(std::fseek(f, 1, SEEK_SET), 0);
    EXPECT_EQ(std::fgetc(f), 'B');
    std::rewind(f);
    EXPECT_EQ(slurp(f), "AB\n?\n");
    EXPECT_EQ(std::fputc('x', f), EOF);
    std::fclose(f);
    EXPECT_EQ(read_text(path("a.txt")), "AB\n?\n");
    EXPECT_EQ(g_losses.size(), 1u);

    write(path("b.txt"), kMark + "\xE2\x82\xAC\n");
    EXPECT_EQ(read_text(path("b.txt")), "?\n");
    ASSERT_EQ(g_losses.size(), 2u);
    EXPECT_EQ(g_loss_paths[1], path("b.txt"));

    plat_set_text_loss_hook(nullptr);
    write(path("c.txt"), kMark + "\xE2\x82\xAC\n");
    EXPECT_EQ(read_text(path("c.txt")), "?\n");
    plat_set_text_loss_hook(keep_loss);
    EXPECT_EQ(read_text(path("c.txt")), "?\n");
    EXPECT_EQ(g_losses.size(), 3u);
}

// Text behind an end mark is told with the line of the mark and the lines
// not read, counted by hand from the file; a mark behind which only blanks,
// line ends and further marks stand is not told.
TEST_F(TextFile, TextBehindTheEndMarkIsToldWithItsLines)
{
    struct Case {
        const char *what;
        std::string file, text;
        long line, lines;  // line 0: not told
    } cases[] = {
        {"mark behind the last line", "A\n B\n\x1A", "A\n B\n", 0, 0},
        {"marks and blank lines behind it", "A\n\x1A\x1A\r\n \t\n\x1A", "A\n", 0, 0},
        {"mark at the end of a line", "A\nSCHLUSS\x1A\n", "A\nSCHLUSS", 0, 0},
        {"a key behind the mark on its line", "A\n\x1AKNTO\n 1 2\n", "A\n", 2, 2},
        {"the lines below the mark", "A\n B\n\x1A\r\n#NACHWEISE\r\n 0\r\n", "A\n B\n", 3, 2},
        {"a blank line and a last line without its feed", "A\n\x1A\n\nX", "A\n", 2, 2},
        {"only the mark and a word", "\x1Ax", "", 1, 1},
        {"UTF-8 with its mark", kMark + "\xC3\xBC\n\n\x1A\xE2\x82\xAC\n", "\x81\n\n", 3, 1},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string p = path(std::string(1, 'e').append(std::to_string(n++)).append(".txt"));
        write(p, c.file);
        g_ends.clear();
        g_end_paths.clear();
        EXPECT_EQ(read_text(p), c.text);
        ASSERT_EQ(g_ends.size(), c.line > 0 ? 1u : 0u);
        if (c.line > 0) {
            EXPECT_EQ(g_ends[0].line, c.line);
            EXPECT_EQ(g_ends[0].lines, c.lines);
            EXPECT_EQ(g_end_paths[0], p);
        }
    }
}

// The line of the mark is one rule in both forms: the line behind the line
// feeds before it, whether the file is read as it stands (code page 850) or
// saved as UTF-8 with its mark (counted over the converted text), also
// where the UTF-8 text takes more bytes per line and the mark stands far
// behind the first piece the reader takes.
TEST_F(TextFile, TheEndMarkHasOneLineInBothForms)
{
    std::string long_text;
    while (long_text.size() < 150000)
        long_text += " Beh\x84lter \x81" "ber dem Fu\xE1\n";
    const std::string texts[] = {"A\n", "\n\n\n", "AUFT\n Beh\x84lter\nSCHLUSS\n", "ohne Zeilenende", long_text};
    int n = 0;
    for (const std::string &before : texts) {
        SCOPED_TRACE(n);
        const long line = 1 + long(std::count(before.begin(), before.end(), '\n'));
        const std::string behind = "\x1AKNTO\n 1 2\n";
        const std::string utf8 = utf8_of(before);
        ASSERT_EQ(utf8.empty(), before.empty());
        for (const std::string &file : {before + behind, kMark + utf8 + behind}) {
            const std::string p = path(std::string(1, 'm').append(std::to_string(n++)).append(".txt"));
            write(p, file);
            g_ends.clear();
            EXPECT_EQ(read_text(p), before);
            ASSERT_EQ(g_ends.size(), 1u);
            EXPECT_EQ(g_ends[0].line, line);
            EXPECT_EQ(g_ends[0].lines, 2);
        }
    }
}

// The mark is found as the stream reads: far into a long file (its line
// counted over every piece), by a seek to the end, by a seek past it (the
// bytes between are looked through); a reader that stops before the mark
// does not reach it. A file is told once, however often it is opened.
TEST_F(TextFile, TheEndMarkIsFoundAsTheStreamReads)
{
    std::string text;
    while (text.size() < 200000)
        text += " 1  0.0  5.0  0.0  0.0\n";  // 23 bytes a line
    const long lines = long(text.size() / 23);
    write(path("long.txt"), text + "\x1A" + "SCHLUSS\n");

    FILE *f = plat_fopen_text(path("long.txt").c_str());
    ASSERT_NE(f, nullptr);
    char line[64];
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    std::fclose(f);
    EXPECT_TRUE(g_ends.empty());

    f = plat_fopen_text(path("long.txt").c_str());
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, 0, SEEK_END), 0);
    EXPECT_EQ(std::ftell(f), long(text.size()));
    ASSERT_EQ(g_ends.size(), 1u);
    EXPECT_EQ(g_ends[0].line, lines + 1);
    EXPECT_EQ(g_ends[0].lines, 1);
    std::rewind(f);
    EXPECT_EQ(slurp(f), text);
    std::fclose(f);
    EXPECT_EQ(read_text(path("long.txt")), text);
    EXPECT_EQ(g_ends.size(), 1u);

    write(path("short.txt"), "AB\x1A" "CD\nEF\n");
    f = plat_fopen_text(path("short.txt").c_str());
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, 4, SEEK_SET), 0);
    EXPECT_EQ(std::fgetc(f), EOF);
    ASSERT_EQ(std::fseek(f, 1, SEEK_SET), 0);
    EXPECT_EQ(std::fgetc(f), 'B');
    EXPECT_EQ(std::fgetc(f), EOF);
    std::fclose(f);
    ASSERT_EQ(g_ends.size(), 2u);
    EXPECT_EQ(g_ends[1].line, 1);
    EXPECT_EQ(g_ends[1].lines, 2);
}

// Seeded random files of blanks, letters, line ends and marks, short and
// longer than the reader's pieces, against a reference written from the
// rule: the text is what stands before the first mark; the mark is told
// when a letter stands behind it, with its line and the lines behind it
// (the rest of the mark's line counting when it holds a letter, a last
// empty piece behind the final line feed not).
TEST_F(TextFile, RandomFilesAgreeWithTheRuleOfTheEndMark)
{
    const char alphabet[] = {'a', 'b', ' ', '\t', '\r', '\n', '\n', '\x1A'};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        unsigned state = seed * 2654435761u;
        auto next = [&state](unsigned m) {
            state = state * 1103515245u + 12345u;
            return (state >> 8) % m;
        };
        const size_t size = seed % 4 == 0 ? 70000 + next(80000) : next(400);
        // Marks are rare, so that most files have text on both sides.
        std::string file;
        for (size_t k = 0; k < size; ++k) {
            const unsigned c = next(1000);
            file += c < 3 ? '\x1A' : alphabet[c % 7];
        }
        const std::string p = path(std::string(1, 'r').append(std::to_string(seed)).append(".txt"));
        write(p, file);
        g_ends.clear();
        const size_t mark = file.find('\x1A');
        EXPECT_EQ(read_text(p), file.substr(0, mark == std::string::npos ? file.size() : mark));
        long line = 0, lines = 0;
        if (mark != std::string::npos) {
            std::vector<std::string> pieces(1);
            for (size_t k = mark + 1; k < file.size(); ++k) {
                if (file[k] == '\n')
                    pieces.emplace_back();
                else
                    pieces.back() += file[k];
            }
            auto letter = [](const std::string &t) { return t.find_first_of("ab") != std::string::npos; };
            bool told = false;
            for (const std::string &t : pieces)
                told = told || letter(t);
            if (told) {
                line = 1 + long(std::count(file.begin(), file.begin() + long(mark), '\n'));
                lines = (letter(pieces[0]) ? 1 : 0) + long(pieces.size()) - 1 - (pieces.back().empty() ? 1 : 0);
                if (pieces.size() == 1)
                    lines = 1;
            }
        }
        ASSERT_EQ(g_ends.size(), line > 0 ? 1u : 0u);
        if (line > 0) {
            EXPECT_EQ(g_ends[0].line, line);
            EXPECT_EQ(g_ends[0].lines, lines);
        }
    }
}

TEST_F(TextFile, MissingFileOpensNothingAndCaseIsFoundAsByPlatFopen)
{
    EXPECT_EQ(plat_fopen_text(path("missing.txt").c_str()), nullptr);
    EXPECT_EQ(plat_fopen_text(nullptr), nullptr);
    write(path("NAD/Deutschland.NAD"), kMark + "NAD/Version 1\n");
    EXPECT_EQ(read_text(path("nad\\deutschland.nad")), "NAD/Version 1\n");
}

} // namespace
