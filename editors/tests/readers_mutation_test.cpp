// The readers of the editors under damaged input: a valid text of each
// writer is cut at every byte, loses or repeats each line, has each number
// replaced by extreme or foreign values, a line blown up, its line ends
// turned to CR LF and NUL bytes put in; every such text is read (and the
// model read is written again, so everything the reader built is touched).
// A reader must neither crash nor hang nor report a sanitizer fault, and a
// reader that reads all or nothing must leave its record or list as it was.
#include "base/tests/scratch_stream.h"
#include "base/tests/text_mutations.h"
#include "base/textblock.h"
#include "design/checkread.h"
#include "design/checktype.h"
#include "design/editorservices.h"
#include "design/lkregel.h"
#include "design/loadnchw.h"
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/edit_handover.h"
#include "editors/einw_block.h"
#include "editors/einw_schemes.h"
#include "editors/nchw_block.h"
#include "editors/nchw_coef.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_lcfactor.h"
#include "nchw_design_fixture.h"
#include "nchw_fixture.h"
#include "platform/dadovarevaz.h"
#include "platform/plat_test.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace nchwtest;
using basetest::has_non_finite;
using basetest::mutations;

// A scratch stream holding the bytes, at their start.
struct Stream : basetest::Scratch {
    explicit Stream(const std::string& bytes) { put(bytes); }
};

std::string written(const std::function<void(FILE*)>& writer)
{
    basetest::Scratch s;
    writer(s.f);
    return s.all();
}

// Runs the reader over every mutation of the valid text; the valid text
// first must pass the reader's own acceptance.
void survive(const std::string& valid, const std::function<void(const std::string&)>& read, bool light = false)
{
    ASSERT_FALSE(valid.empty());
    read(valid);
    for (const std::string& m : mutations(valid, light))
        read(m);
}

// The bytes of a file ("" when it cannot be read).
std::string file_text(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text with the first occurrence of from replaced by to.
std::string with(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

class ReadersMutationTest : public NchwDesignBlockTest {
protected:
    std::string vdat;
    void SetUp() override
    {
        NchwDesignBlockTest::SetUp();
        Nchw_ResetSettings();
        vdat = dir.string();
        plat_setenv_kbz("VDAT", vdat.c_str());
    }
    void TearDown() override
    {
        Nchw_ResetSettings();
        NchwDesignBlockTest::TearDown();
    }
    // The editor's load structure: two actions, a folder, load cases, an
    // imperfection with pairs, an alternative group's name and remarks.
    void load_structure()
    {
        ActionEntry* a = action(1, 1, 2, 11);
        ActionEntry* b = action(2, 2, 3, 12);
        FolderEntry* f = folder("Ordner", a);
        folder("Unter", b, f, 1);
        load_case(1, 1, a, f, "Nutzlast links");
        load_case(2, 2, b, nullptr, "Wind");
        ImperfectionEntry* m = Einw_NewImperfection();
        m->id = 1;
        m->number = 1;
        m->type = 2;
        m->eccentricity = 0.25;
        m->pairs = static_cast<ImperfectionPair*>(std::calloc(2, sizeof(ImperfectionPair)));
        m->pair_count = 2;
        m->pairs[0] = {1, 1.5};
        m->pairs[1] = {2, -0.5};
        model().imperfection_ids = 1;
        Einw_SetAltGroupName(2, "Gruppe B");
        a->comment = Dup_String_N("Bemerkung A", 11);
        m->comment = Dup_String_N("Imp", 3);
    }
};

// The checks editor's block and the design model's block reader over the
// same text, with the generation rules' factor text inside.
TEST_F(ReadersMutationTest, CheckBlocksOfBothModels)
{
    build_check();
    const std::string design = written([](FILE* f) { ASSERT_EQ(1, Write_Nachweise2003_Block(f)); });
    {
        Stream s(design);
        Nchw_ReadBlock(s.f);
    }
    ASSERT_EQ(1, Nchw_Model().checks.count);
    const std::string editor = written([](FILE* f) { ASSERT_EQ(1, Nchw_WriteBlock(f)); });

    const auto read_editor = [](const std::string& text) {
        Stream s(text);
        basetest::Scratch was;
        Nchw_WriteBlock(was.f);
        if (!Nchw_ReadBlockWhole(s.f)) {
            // All or nothing: a refused block leaves the model as it was.
            basetest::Scratch now;
            Nchw_WriteBlock(now.f);
            ASSERT_EQ(was.all(), now.all()) << text;
        }
        basetest::Scratch out;
        Nchw_WriteBlock(out.f);
        ASSERT_FALSE(has_non_finite(out.all())) << text;
        for (const CheckEntry* c = Nchw_Model().checks.head; c; c = c->next)
            for (const CollectiveEntry* k = c->collectives.head; k; k = k->next)
                for (const CollectiveLine& l : k->lines)
                    ASSERT_TRUE(std::isfinite(l.product)) << text;
    };
    survive(editor, read_editor);
    // The older versions the reader takes, over the same text.
    for (const char* v : {"1", "2", "3", "4"})
        survive(with(editor, "NACHWEISE-2003 1\n5\n", std::string("NACHWEISE-2003 1\n") + v + "\n"), read_editor,
                true);
    survive(with(editor, "NACHWEISE-2003 1\n5\n", "NACHWEISE-2001 1\n"), read_editor, true);

    const auto read_design = [](const std::string& text) {
        Stream s(text);
        Nachweisgruppe* before = Get_Aktuelle_Nachweisgruppe();
        basetest::Scratch was;
        Write_Nachweise2003_Block(was.f);
        if (!Read_Nachweise2003_Block(s.f)) {
            // All or nothing: the group is the one before, unchanged.
            ASSERT_EQ(before, Get_Aktuelle_Nachweisgruppe());
            basetest::Scratch now;
            Write_Nachweise2003_Block(now.f);
            ASSERT_EQ(was.all(), now.all());
        }
        basetest::Scratch out;
        Write_Nachweise2003_Block(out.f);
        ASSERT_FALSE(has_non_finite(out.all())) << text;
    };
    survive(design, read_design);
    for (const char* v : {"3", "4"})
        survive(with(design, "NACHWEISE-2003 1\n5\n", std::string("NACHWEISE-2003 1\n") + v + "\n"), read_design,
                true);
}

TEST_F(ReadersMutationTest, CoefficientTableAndFactorTexts)
{
    build_check();
    Nachweis* c = Get_Nachweis(Get_Aktuelle_Nachweisgruppe(), 0);
    ASSERT_NE(nullptr, c);
    const std::string coef =
        written([c](FILE* f) { ASSERT_EQ(1, Coef_Write_Check_Data(f, Get_Nachweisdaten(c))); });
    // Also the text of check data without table and of no check data.
    for (const std::string& text : {coef, std::string("2 1 0\n1 0.5\n0 0\n0 0\n"), std::string("0\n0\n0 0\n0 0\n")})
    survive(text, [c](const std::string& text) {
        Stream s(text);
        Nachweisdaten* d = Coef_Read_Check_Data(s.f, c);
        ASSERT_EQ(d, c->data);
        basetest::Scratch out;
        Coef_Write_Check_Data(out.f, d);
        ASSERT_FALSE(has_non_finite(out.all())) << text;
    });

    LcFactorList* list = new LcFactorList;
    list->type = LCFACTOR_USER;
    list->entries = {{3, 0.7, 1.35, 0.945}, {12, 1.0, 0.75, 0.75}, {5, 0.123, 1.456, 0.0}};
    const std::string lcf = written([list](FILE* f) { ASSERT_EQ(1, LcFactor_Write(f, list)); });
    LcFactor_Free(list);
    survive(lcf, [](const std::string& text) {
        LcFactorList* old = new LcFactorList;
        old->entries = {{1, 2.0, 3.0, 6.0}};
        Stream s(text);
        LcFactorList* l = LcFactor_Read(s.f, old);
        if (l == old) {
            // A failed read keeps the old list as it was.
            EXPECT_EQ(1, l->count());
            EXPECT_EQ(6.0, l->entries[0].product);
        }
        for (const LcFactorEntry& e : l ? l->entries : std::vector<LcFactorEntry>{})
            EXPECT_TRUE(std::isfinite(e.a) && std::isfinite(e.b) && std::isfinite(e.product)) << text;
        LcFactor_Free(l);
    });

    CheckEntry* check = Nchw_NewCheck();
    GenRuleEntry* rule = Nchw_AppendGenRule(check);
    rule->factor_definition = 2;
    rule->action_factors.push_back({1, 1, {1.5, 1.0, 1.35, 1.0}});
    rule->case_factors.push_back({2, 0, {1.5, 0.7, 1.5, 0.0}});
    rule->imperfection_factors.push_back({-1, 1, {1.0, 1.0, 1.0, 1.0}});
    const std::string gen = written([rule](FILE* f) { ASSERT_EQ(1, Write_Gen_Rule_Factors(f, rule)); });
    survive(gen, [rule](const std::string& text) {
        Stream s(text);
        const int ok = Read_Gen_Rule_Factors(s.f, rule);
        basetest::Scratch out;
        Write_Gen_Rule_Factors(out.f, rule);
        ASSERT_FALSE(has_non_finite(out.all())) << text;
        if (!ok) {
            // A failed read leaves the rule with the standard factors.
            ASSERT_EQ(1, rule->factor_definition);
            ASSERT_TRUE(rule->action_factors.empty() && rule->case_factors.empty() &&
                        rule->imperfection_factors.empty());
        }
    });
}

TEST_F(ReadersMutationTest, StateAndArgumentRecords)
{
    ActionsEditorState as;
    std::strcpy(as.program_name, "Programm");
    as.scheme_count = 3;
    ChecksEditorState cs;
    ActionsEditRequest ar;
    ar.flags = EDIT_REQ_NORM_SET;
    ar.value = 0x13;
    const ActionsEditorArgs aa = Edit_ActionsArgsOf(ar);
    ChecksEditorArgs ca;
    ca.check = 3;
    const std::string texts[4] = {
        written([&](FILE* f) { ASSERT_EQ(1, Einw_WriteState(f, &as)); }),
        written([&](FILE* f) { ASSERT_EQ(1, Einw_WriteArgs(f, &aa)); }),
        written([&](FILE* f) { ASSERT_EQ(1, Nchw_WriteState(f, &cs)); }),
        written([&](FILE* f) { ASSERT_EQ(1, Nchw_WriteArgs(f, &ca)); }),
    };
    const std::function<void(const std::string&)> readers[4] = {
        [](const std::string& text) {
            Stream s(text);
            ActionsEditorState r, before;
            r.norm_type = before.norm_type = 77;  // a marker: changed only by a whole read
            if (!Einw_ReadState(s.f, &r)) {
                ASSERT_EQ(0, std::memcmp(&r, &before, sizeof r));
            }
        },
        [](const std::string& text) {
            Stream s(text);
            Einw_ReadArgs(s.f);
        },
        [](const std::string& text) {
            Stream s(text);
            ChecksEditorState r, before;
            r.auto_rule = before.auto_rule = 77;
            if (!Nchw_ReadState(s.f, &r)) {
                ASSERT_EQ(0, std::memcmp(&r, &before, sizeof r));
            }
        },
        [](const std::string& text) {
            Stream s(text);
            Nchw_ReadArgs(s.f);
        },
    };
    for (int i = 0; i < 4; ++i)
        survive(texts[i], readers[i]);
}

// The actions block, plain and as the body of a saved scheme read through
// the scheme index.
TEST_F(ReadersMutationTest, ActionsBlockAndSavedSchemes)
{
    load_structure();
    const std::string block = written([](FILE* f) { ASSERT_EQ(1, Einw_WriteBlock(f)); });
    ASSERT_EQ(1, Einw_SaveScheme("Halle"));
    // The second entry holds a single action (the file stays small).
    Einw_FreeAll();
    action(1, 1);
    ASSERT_EQ(1, Einw_SaveScheme("Brücke"));
    const std::string schemes = file_text(dir / "Einwirk.def");

    const auto read_block = [](const std::string& text) {
        Stream s(text);
        Einw_ReadBlock(s.f);
        basetest::Scratch out;
        Einw_WriteBlock(out.f);
        ASSERT_FALSE(has_non_finite(out.all())) << text;
    };
    survive(block, read_block);
    for (const char* v : {"1", "2", "3", "4", "5", "6"})
        survive(with(block, "EINWIRK-2003 7", std::string("EINWIRK-2003 ") + v), read_block, true);
    survive(with(block, "EINWIRK-2003 7", "EINWIRK-2001"), read_block, true);
    const std::string path = (dir / "Einwirk.def").string();
    const auto read_schemes = [&path](const std::string& text) {
        {
            FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(nullptr, f);
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
        const int n = Einw_ReadSchemeIndex();
        ASSERT_TRUE(n >= 0 && n <= EINW_SCHEME_INDEX_MAX);
        for (int i = 0; i < n; ++i) {
            Einw_LoadScheme(i);
            basetest::Scratch out;
            Einw_WriteBlock(out.f);
            ASSERT_FALSE(has_non_finite(out.all())) << text;
        }
    };
    survive(schemes, read_schemes);
    // More entries than the index holds.
    std::string many;
    for (int i = 0; i < 20; ++i)
        many += schemes;
    for (size_t cut = many.size(); cut > 0; cut = cut * 2 / 3)
        read_schemes(many.substr(0, cut));
}

// The check-type definitions and the factor override file, which the
// checks editor reads before every block.
TEST_F(ReadersMutationTest, DefinitionAndFactorFiles)
{
    const std::string def = file_text(dir / "nachweis.def");
    testing::internal::CaptureStdout();
    survive(def, [this](const std::string& text) {
        write("nachweis.def", text);
        Nchw_FreeAllAndDefs();
        Nchw_ReadDefFile();
        for (const CheckTypeDef* t = Nchw_Model().types.head; t; t = t->next) {
            ASSERT_TRUE(t->option_count >= 0 && t->option_count <= NCHW_MAX_OPTIONS) << text;
            ASSERT_TRUE(t->object_kind_count >= 0 && t->object_kind_count <= NCHW_MAX_OBJECT_KINDS) << text;
        }
    });
    testing::internal::GetCapturedStdout();

    // Lines of two keyed rows of each width.
    std::string val;
    int gamma_rows = 0, psi_rows = 0;
    for (const CombFactorRow& row : Comb_Factors().rows) {
        int& taken = row.columns == 6 ? gamma_rows : psi_rows;
        if (!row.key || taken == 2)
            continue;
        ++taken;
        val += row.key;
        for (int k = 0; k < row.columns; ++k)
            val += ' ' + std::to_string(row.values[k]);
        val += "\n";
    }
    testing::internal::CaptureStdout();
    survive(val, [](const std::string& text) {
        Comb_ResetFactorTable();
        basetest::Scratch s;
        s.put(text);
        Read_Nachweis_Val_Stream(s.f);
        for (const CombFactorRow& row : Comb_Factors().rows)
            for (int k = 0; k < row.columns; ++k)
                ASSERT_TRUE(std::isfinite(row.values[k])) << text;
    });
    testing::internal::GetCapturedStdout();
}
