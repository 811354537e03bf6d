// Directory search with Windows wildcard rules: case-insensitive, "*.*" for
// every name, "." and ".." never returned, files and directories filtered.
#include "plat_fixture.h"
#include "platform/zudizarada.h"

#include <vector>

using PlatFind = PlatTest;

namespace {

enum Which { ANY, FILES, DIRS };

// Collects the names in the order the search returns them and marks directories with a trailing
// slash, so one comparison checks names, order and kind. A zero handle means no match and gives an
// empty list.
std::vector<std::string> find_all(const std::string &pattern, Which which)
{
    DOSFindRecord rec;
    DOSFindHandle h = which == FILES ? DOSFindFirstFile(pattern.c_str(), &rec)
                      : which == DIRS ? DOSFindFirstDirectory(pattern.c_str(), &rec)
                                      : DOSFindFirst(pattern.c_str(), &rec);
    std::vector<std::string> names;
    if (!h)
        return names;
    // The first call has already filled rec, so it is stored before DOSFindNext overwrites it.
    do
        names.push_back(std::string(rec.name) + (rec.is_directory ? "/" : ""));
    while (DOSFindNext(h, &rec));
    DOSFindClose(h);
    return names;
}

} // namespace

TEST_F(PlatFind, WindowsWildcards)
{
    for (auto f : {"APP1.DEF", "app2.def", "APPX.TXT", "Readme", "a.b.c", "APP10.DEF"})
        write(path(std::string("Pkg/") + f), "x");
    std::filesystem::create_directories(path("Pkg/Sub"));
    // A directory named like the .DEF files, so that only its kind can keep it out of a file
    // search.
    std::filesystem::create_directories(path("Pkg/APP9.DEF"));

    std::string win = dir.string() + "\\PKG\\";  // the folder as the system spells it
    // The expected order ignores case, which puts app2.def between APP10.DEF and APP9.DEF. "?"
    // stands for one character, so APP10.DEF fails "APP?.DEF"; "*.*" also takes names without a
    // dot, such as Readme; "*" may span dots, as "*.c" finds a.b.c.
    struct { const char *pattern; Which which; std::vector<std::string> expected; } cases[] = {
        {"APP*.DEF", FILES, {"APP1.DEF", "APP10.DEF", "app2.def"}},
        {"app*.def", ANY, {"APP1.DEF", "APP10.DEF", "app2.def", "APP9.DEF/"}},
        {"APP?.DEF", FILES, {"APP1.DEF", "app2.def"}},
        {"*.*", ANY, {"a.b.c", "APP1.DEF", "APP10.DEF", "app2.def", "APP9.DEF/", "APPX.TXT", "Readme", "Sub/"}},
        {"*", FILES, {"a.b.c", "APP1.DEF", "APP10.DEF", "app2.def", "APPX.TXT", "Readme"}},
        {"*.*", DIRS, {"APP9.DEF/", "Sub/"}},
        {"*.txt", ANY, {"APPX.TXT"}},
        {"*.c", ANY, {"a.b.c"}},
        {"README", ANY, {"Readme"}},
        {"*e", ANY, {"Readme"}},
        {"nothing*", ANY, {}},
        {"SUB", FILES, {}},
    };
    for (auto &c : cases)
        EXPECT_EQ(find_all(win + c.pattern, c.which), c.expected) << c.pattern;

    EXPECT_TRUE(find_all(path("nodir/*.*"), ANY).empty());
    DOSFindRecord rec;
    // A null pattern yields handle 0, the same as no match, and closing handle 0 is accepted.
    EXPECT_EQ(DOSFindFirst(nullptr, &rec), 0);
    EXPECT_EQ(DOSFindNext(12345, &rec), 0);  // unknown handle: nothing
    DOSFindClose(0);
}
