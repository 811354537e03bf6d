// Every extremization the checks editor's factor rules can write is read by
// the run's validating read of "#NACHWEISE" without a refusal: for every
// check type of the package's definitions (data/nachweis.def) with its
// standard extremization, its automatic ones and every user extremization its
// masks allow (rule, limit state, combination, basis, gamma_G choice, with
// and without a special or seismic action), for the bridge check types of
// the bridge rules on every bridge kind, design situation and option they
// read, and for the timber check types through their own writers. The load
// structure is a bridge's (permanent, prestress, settlement, temperature,
// wind, traffic and accidental actions with a load case in every bridge
// folder kind) and a building's (categories, snow, constraint, liquid,
// earthquake), and a second permanent action with a folder of every bridge
// type (the bridge rules factor a load case by its folder's type, whatever
// its action). No rule gives a variable action a psi above 1 in a designed
// check type (5017); a permanent action's line with psi_acc below 1 beside a
// partial factor comes from the creep share psi_2 k_def in part B of the
// timber deflection check and from the bridge rules that give some folder
// type such a psi: warned there (5028), in exactly those types (the run
// asks the bridge rules through the editors' service table). No writer
// gives a variable action a psi above 1 outside the deflection checks of
// timber (5017 is warned in every other type).
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkmodel.h"
#include "design/checkread.h"
#include "design/editorservices.h"
#include "design/loadcase.h"
#include "design/loadnchw.h"
#include "design/nwerror.h"
#include "editors/comb_bridge.h"
#include "editors/comb_extr.h"
#include "editors/comb_publish.h"
#include "editors/nchw_autoextr.h"
#include "editors/nchw_block.h"
#include "editors/nchw_deffile.h"
#include "editors/nchw_services.h"
#include "editors/nchw_settings.h"
#include "editors/tests/nchw_rule_fixture.h"
#include "platform/plat_os.h"
#include "platform/plat_test.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Editor action kinds (1 permanent ... 6 special load, 7 earthquake) with
// their type (category + 1) and the bridge folder types (letter 'e' + n)
// holding one load case each.
struct ActionDef {
    int number, kind, type;
    std::vector<int> bridge_types;
};
const ActionDef kActions[] = {
    {1, 1, 1, {0, 1, 2, 3}},        // G1, G2, G3, earth pressure
    {2, 5, 10, {4, 5, 25, 26}},     // prestress
    {3, 2, 10, {6, 7, 8}},          // settlements, bearing change
    {4, 2, 9, {9, 10}},             // temperature
    {5, 2, 8, {11}},                // wind
    {6, 2, 5, {12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24}},  // traffic
    {7, 6, 11, {18, 19}},           // earthquake and special loads of a bridge
    {8, 2, 1, {}},                  // category A
    {9, 2, 6, {}},                  // roofs
    {10, 2, 7, {}},                 // snow
    {11, 4, 9, {}},                 // constraint
    {12, 3, 1, {}},                 // liquid pressure
    {13, 7, 1, {}},                 // earthquake
    // A second permanent action holding a folder of every bridge type: the
    // bridge rules factor a load case by its folder's type.
    {14, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}},
};

// Per warning number the check types that gave it, with their first case.
using Warned = std::map<int, std::map<int, std::string>>;

class WrittenChecksRead : public NchwRuleTest {
protected:
    fs::path dir;
    std::string job;          // EINWIRK and LOADCASES of the structure
    std::set<int> refused_;   // types with a refusal said
    void SetUp() override
    {
        NchwRuleTest::SetUp();
        dir = frametest::make_temp_dir("writers-read-");
        ASSERT_FALSE(dir.empty());
        Set_Project_Prefix((dir / "T").c_str());
        Bridge_SetDesignSituation(0);
        Editors_Install_Services();
        build_structure();
        check_->number = 1;
        check_->active = 1;
    }
    void TearDown() override
    {
        check_->check_type = &type_;  // the types of the test are gone
        Comb_SetMessagesMuted(0);
        Set_Editor_Services(nullptr);
        Reset_Nachweis_Error();
        Set_Project_Prefix(nullptr);
        Set_BridgeFactorRecord(Bridge_DefaultFactorRecord());
        Bridge_SetDesignSituation(0);
        std::error_code ec;
        fs::remove_all(dir, ec);
        NchwRuleTest::TearDown();
    }

    void build_structure()
    {
        std::string actions, cases;
        int n_actions = 0, n_cases = 0, lc = 100;
        for (const ActionDef& d : kActions) {
            ActionEntry* a = action(d.number, d.number, d.kind, d.type);
            Einw_SetName(a->name, EINW_ACTION_NAME, "A");
            const int code = d.kind <= 5 ? d.kind : d.kind == 6 ? 99 : 100;
            actions.append(1, ' ').append(std::to_string(d.number)).append(d.kind == 1 ? " 0" : " 1");
            actions.append(" 0 0 'A' 1 ").append(std::to_string(code)).append(1, ' ');
            actions.append(std::to_string(d.kind == 2 || d.kind == 4 ? d.type : 1)).append(" 0 1\n");
            ++n_actions;
            auto add_case = [&](FolderEntry* f) {
                ++lc;
                load_case(lc, lc, a, f);
                cases += " " + std::to_string(lc) + " 0 " + std::to_string(d.number) + " 0 'lc'\n";
                ++n_cases;
            };
            add_case(nullptr);
            for (int b : d.bridge_types) {
                FolderEntry* f = folder("F", a, nullptr, 2);
                f->bridge_type = b;
                add_case(f);
            }
        }
        Einw_PublishLists(0);
        job = "EINWIRK\n " + std::to_string(n_actions) + "\n" + actions + "LOADCASES\n " + std::to_string(n_cases) +
              "\n" + cases;
    }

    // Selects the action rows and the load-case rows of actions whose kind
    // code passes (special 99 and earthquake 100 only where asked).
    static void select(bool special, bool earthquake)
    {
        auto pass = [&](const RuleActionRow* a) {
            return a && (a->kind < 99 || (a->kind == 99 && special) || (a->kind == 100 && earthquake));
        };
        for (RuleActionRow& a : Comb_Lists().actions.rows)
            a.selected = pass(&a) ? 1 : 0;
        for (RuleLoadCaseRow& lc : Comb_Lists().load_cases.rows)
            lc.selected = pass(lc.actionRow) ? 1 : 0;
    }

    void clear_extremizations()
    {
        for (ExtremizationEntry* e = check_->extremizations.head; e;) {
            ExtremizationEntry* next = e->next;
            Free_Extr(e);
            e = next;
        }
    }

    void one_extremization(const ExtrLines& lines, int basis, int rule)
    {
        clear_extremizations();
        ExtremizationEntry* e = Nchw_AppendExtremization(check_);
        ASSERT_NE(e, nullptr);
        e->number = 1;
        Einw_SetName(e->name, NCHW_EXTR_NAME, "E");
        e->basis = basis;
        e->rule = rule;
        e->lines = lines;
    }

    // The check written by the section writer and read by the run's
    // validating read: empty when read without a refusal, else the journal;
    // the numbers of the warnings given go to *warnings.
    std::string written_and_read(std::set<int>* warnings)
    {
        FILE* f = std::tmpfile();
        if (!f) return "no stream";
        std::fputs(job.c_str(), f);
        if (Nchw_WriteNachweiseSection(f, 1, 1, &Nchw_StandardSectionHandlers()) != 1) {
            std::fclose(f);
            return "not written";
        }
        std::rewind(f);
        Reset_Loadcase_State();
        Reset_Checkmodel_State();
        Reset_Nachweis_Error();
        Einwirkungsgruppe* actions = nullptr;
        Nachweisgruppe* checks = nullptr;
        std::string fault;
        if (Read_Einwirkungen(f, &actions) != 1) fault = "actions not read";
        std::rewind(f);
        plat_journal_clear();
        if (fault.empty() &&
            (Read_Nachweise(f, actions, &checks, nullptr, "#NACHWEISE", nullptr, 0, nullptr, NW_LESEN_VORAB) != 1 ||
             plat_journal_find("PRINT", nullptr) != 0)) {
            fault = "refused:";
            for (const std::string& s : plat_journal())
                fault += "\n" + s;
        }
        std::fclose(f);
        Free_Nachweisdaten_All(checks);
        Free_Nachweisgruppe(checks);
        Free_Einwirkungsgruppe(actions);
        Reset_Checkmodel_State();
        Reset_Nachweis_Error();  // closes the protocol
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string erf = frametest::read_file(entry.path());
            for (size_t at = erf.find("#NO -"); at != std::string::npos; at = erf.find("#NO -", at + 1))
                warnings->insert(std::atoi(erf.c_str() + at + 5));
            fs::remove(entry.path());
        }
        return fault;
    }

    // Every extremization of the type's rules: the standard one, the
    // automatic ones of every situation and each user combination its masks
    // allow; the warnings of all by their number, with a case that gave one.
    void every_extremization(CheckTypeDef& t, Warned* warned)
    {
        check_->check_type = &t;
        std::string name = "type " + std::to_string(t.id);
        auto run = [&](const std::string& what) {
            std::set<int> w;
            const std::string fault = written_and_read(&w);
            // The first refusal of each type is said.
            if (!fault.empty() && refused_.insert(t.id).second) ADD_FAILURE() << name << ", " << what << ": " << fault;
            for (int n : w)
                (*warned)[n].emplace(t.id, name + ", " + what);
        };
        int count = 0, rule = 0, bridge = 0, kind = 0, combination = 0;
        const ExtrLines standard = Comb_StandardExtrLines(check_, &count, &rule, &bridge, &kind, &combination);
        if (!standard.empty()) {
            one_extremization(standard, bridge ? 1 : 0, rule);
            run("standard");
        }
        if (t.rule_default == 1 || t.rule_default == 2) {
            clear_extremizations();
            Nchw_Settings().auto_situations = 0xf;
            Nchw_RebuildAutoExtr(check_);
            run("automatic");
        }
        // The bridge rules (16 and 32 alike) take the selected load cases
        // whatever the basis, limit state, combination and gamma_G; the
        // gamma_G choice counts in the DIN ultimate rule alone.
        const int R[] = {1, 2, 4, 8, 16}, K[] = {1, 2}, C[] = {1, 2, 4};
        for (int r : R) {
            if (!(t.rule_mask & (r == 16 ? 48 : r))) continue;
            for (int k : K) {
                if (!(t.check_kind_mask & k) && r != 16) continue;
                for (int c : C) {
                    if (!(t.combination_mask & c) && r != 16) continue;
                    for (int b = 0; b <= (r == 16 ? 0 : 1); ++b)
                        for (int g = 0; g <= (r == 1 && k == 1 ? 2 : 0); ++g)
                            for (int s = 0; s <= 2; ++s) {
                                select(s == 1, s == 2);
                                const ExtrLines lines = Comb_UserExtrLines(check_, &count, r, b, k, c, g);
                                if (lines.empty()) continue;
                                one_extremization(lines, r == 16 ? 1 : b, r);
                                run("user R " + std::to_string(r) + " K " + std::to_string(k) + " C " +
                                    std::to_string(c) + " basis " + std::to_string(b) + " gamma_G " +
                                    std::to_string(g) + " selection " + std::to_string(s));
                            }
                    if (r == 16) break;
                }
                if (r == 16) break;
            }
        }
    }
};

TEST_F(WrittenChecksRead, EveryRuleOfEveryCheckTypeIsReadWithoutRefusal)
{
    Comb_SetMessagesMuted(1);
    Warned warned;

    // The package's check types.
    plat_curob_set_text(PLAT_CUROB_PRIVAT_DATAPATH, (fs::path(NOXA_SOURCE_DIR) / "data").c_str());
    ASSERT_EQ(Nchw_ReadDefFile(), 1);
    std::vector<CheckTypeDef*> types;
    for (CheckTypeDef* t = Nchw_Model().types.head; t; t = t->next)
        types.push_back(t);
    ASSERT_EQ(types.size(), 16u);  // 1 to 3, 31 to 35, 41 to 45, 11, 211, 4
    for (CheckTypeDef* t : types)
        every_extremization(*t, &warned);

    // The bridge check types on every bridge kind (the situation of 61 and
    // 91, the first and fourth option where a type reads them), standard
    // and user rules.
    const int bridge_ids[] = {1,   2,   3,   311, 301, 317, 312, 316, 321, 322, 323, 324, 999, 331, 336,
                              332, 337, 333, 338, 61,  350, 351, 62,  353, 380, 372, 355, 362, 373, 64,
                              341, 361, 363, 541, 352, 371, 342, 360, 364, 63,  343, 543, 531, 536, 532,
                              537, 533, 538, 91,  550, 94,  561, 562, 92,  551, 542, 564, 93,  571, 572};
    for (int id : bridge_ids)
        for (int kind = BRIDGE_ROAD; kind <= BRIDGE_RAIL; ++kind) {
            BridgeFactorRecord record = Bridge_DefaultFactorRecord();
            record.BridgeKind = kind;
            Set_BridgeFactorRecord(record);
            const int situations = id == 61 || id == 91 ? 3 : 1;
            const bool opt1 = id == 371 || id == 372 || id == 373 || id == 571 || id == 572;
            const bool opt4 = id == 343 || id == 543;
            for (int s = 0; s < situations; ++s)
                for (int o = 0; o <= (opt1 ? 5 : opt4 ? 2 : 0); ++o) {
                    Bridge_SetDesignSituation(s);
                    CheckTypeDef t;
                    t.id = id;
                    t.extremizations_allowed = 1;
                    t.rule_mask = 48;
                    t.rule_default = 16;
                    t.check_kind_mask = 1;
                    t.check_kind_default = 1;
                    t.combination_mask = 1;
                    t.combination_default = 1;
                    t.analysis_mode = 1;
                    check_->option_value[0] = opt1 ? o : 0;
                    check_->option_value[3] = opt4 ? o : 0;
                    every_extremization(t, &warned);
                }
        }
    Bridge_SetDesignSituation(0);
    check_->option_value[0] = check_->option_value[3] = 0;

    // The timber types through their writers (parts A to C of the annex
    // deflection check), and the types with rows of their own.
    check_->option_value[1] = check_->option_value[2] = check_->option_value[3] = 1;
    for (int id : {121, 122, 123, 124, 125, 221, 222, 224, 225, 71, 72, 81, 82, 214}) {
        CheckTypeDef t;
        t.id = id;
        t.extremizations_allowed = 1;
        t.rule_mask = 15;
        t.rule_default = id > 200 ? 2 : 1;
        t.check_kind_mask = 3;
        t.check_kind_default = 1;
        t.combination_mask = 7;
        t.combination_default = 1;
        t.analysis_mode = 1;
        every_extremization(t, &warned);
    }

    // A variable action's psi above 1 comes from no rule (the deflection
    // checks of timber, which write one, keep it silent); a permanent action's psi_acc below 1 from part B of the timber
    // deflection check and from the bridge types whose factors give a folder
    // type a psi below 1 beside a partial factor.
    EXPECT_EQ(warned.count(5017), 0u) << warned[5017].begin()->second;
    std::set<int> expected = {122};
    for (int id : bridge_ids)
        for (int kind = BRIDGE_ROAD; kind <= BRIDGE_RAIL; ++kind)
            for (int s = 0; s <= 2; ++s)
                for (int o = 0; o <= 5; ++o)
                    for (int L = BRIDGE_LETTER_FIRST; L <= BRIDGE_LETTER_LAST; ++L) {
                        BridgeFactorRecord record = Bridge_DefaultFactorRecord();
                        record.BridgeKind = kind;
                        Set_BridgeFactorRecord(record);
                        Bridge_SetDesignSituation(s);
                        const int options[4] = {o, 0, 0, o};
                        double d = 1, p = 1, gs = 0, gi = 0;
                        Bridge_Factors(id, L, options, &d, &p, &gs, &gi);
                        if (p < 1 && (gs != 0 || gi != 0)) expected.insert(id);
                    }
    std::set<int> warned_types;
    for (const auto& t : warned[5028])
        warned_types.insert(t.first);
    EXPECT_EQ(warned_types, expected);
}

}  // namespace
