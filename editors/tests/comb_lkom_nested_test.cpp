// Nested alternative folders in the load-collective generator: a member not
// chosen suppresses every folder below it, so of a chain of alternative
// folders at most one load case acts, and the collectives grow with the
// depth linearly. Hand values are the default rows of the combination-factor
// table: EN 1990 6.10 with gamma_G 1.35 / 1.00, gamma_Q 1.50 / 0, psi_0 of
// category A 0.7 and of wind 0.6; DIN 18800-1 7.2.2 with gamma_F 1.35 / 1.0
// for the permanent and 1.5 / 0 for the variable actions, psi 0.9 for the
// variable actions in the combinations of all actions.
#include "editors/tests/nchw_rule_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPermanent = 1, kVariable = 2, kCategoryA = 0, kWind = 7;

struct FolderSpec {
    int action_row, parent, kind, number;  // parent -1: at the top; kind 1 alternative, 0 additive
};
struct CaseSpec {
    int number, action_row, folder;  // folder number, 0: none
};

class LkomNestedTest : public NchwRuleTest {
protected:
    // Actions G (permanent), W (wind) and Q (category A), the folders and the
    // load cases, in the order given.
    static void publish_lists(const std::vector<FolderSpec>& folders, const std::vector<CaseSpec>& cases)
    {
        Comb_BeginActions(3);
        Comb_AddAction(1, "G", kPermanent, 0, 0, 0, 0);
        Comb_AddAction(2, "W", kVariable, kWind, 0, 0, 0);
        Comb_AddAction(3, "Q", kVariable, kCategoryA, 0, 0, 0);
        Comb_BeginFolders(static_cast<int>(folders.size()));
        for (const FolderSpec& f : folders)
            Comb_AddFolder("F", f.action_row, f.parent, f.kind, f.number);
        Comb_BeginLoadCases(static_cast<int>(cases.size()));
        for (const CaseSpec& c : cases)
            Comb_AddLoadCase(c.number, "lc", c.action_row, c.folder > 0 ? -(c.folder + 1) : 0);
        Comb_BeginImperfections(0);
        Comb_FinishLists();
    }
    // G (load case 1), W in a chain of `depth` alternative folders 1 ..
    // depth, folder k holding the load cases 2k and 2k + 1 and the folder
    // k + 1, and Q (load case 2 depth + 2). `inner_first` lists the folders
    // from the deepest one up (the deepest then takes the first group).
    static void publish_chain(int depth, bool inner_first = false)
    {
        std::vector<FolderSpec> folders;
        for (int k = 1; k <= depth; ++k)
            folders.push_back({1, k == 1 ? -1 : k - 1, 1, k});
        if (inner_first) std::reverse(folders.begin(), folders.end());
        std::vector<CaseSpec> cases = {{1, 0, 0}};
        for (int k = 1; k <= depth; ++k) {
            cases.push_back({2 * k, 1, k});
            cases.push_back({2 * k + 1, 1, k});
        }
        cases.push_back({2 * depth + 2, 2, 0});
        publish_lists(folders, cases);
    }
    // Generates the rule (superposition 1 Eurocode, 2 DIN 18800, 3
    // characteristic; with the leading action unfavourable or not) with or
    // without pruning and answers the collectives in their order, each as
    // text "lc:product " (to 0.001).
    std::vector<std::string> generate(int superposition, int pruning, int leading_unfavourable = 1,
                                      int check_kind = 0, int combination = 0)
    {
        GenRuleEntry* r = Nchw_AppendGenRule(check_);
        r->number = 1;
        r->superposition_rule = superposition;
        r->check_kind = check_kind;
        r->combination_type = combination;
        r->factor_definition = 1;
        r->factor_selector = 0;
        r->leading_unfavourable = leading_unfavourable;
        r->main_combinations = 1;
        Load_Gen_Rule(r);
        Init_Lkom_Factor_Rows();
        Load_Gen_Rule_Factors(r);
        Lkom_SetPruning(pruning);
        Regenerate_Keeping_Action_Flags();
        Lkom_SetPruning(1);
        std::vector<std::string> v;
        for (const CollectiveEntry* c = AutoLkomCheck().collectives.head; c; c = c->next) {
            std::string s;
            char buf[64];
            for (const CollectiveLine& l : c->lines) {
                std::snprintf(buf, sizeof buf, "%d:%.3f ", l.load_case, l.product);
                s += buf;
            }
            v.push_back(s);
        }
        Prepare_Lkom_Generation();
        Nchw_ResetModel();
        check_ = Nchw_NewCheck();
        check_->check_type = &type_;
        return v;
    }
};

// One collective "1:g [w:pw ][q:pq ]" (w, q 0: absent).
std::string collective(double g, int w, double pw, int q, double pq)
{
    char buf[96];
    int n = std::snprintf(buf, sizeof buf, "1:%.3f ", g);
    if (w) n += std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "%d:%.3f ", w, pw);
    if (q) std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "%d:%.3f ", q, pq);
    return buf;
}

// The collectives of the chain of `depth` levels by hand, in the order of
// the enumeration. Of the chain at most one load case acts (the member
// chosen at the deepest level reached; a folder not chosen suppresses every
// folder below it), and W may be absent (gamma_inf 0), so W is one of the
// load cases 2 .. 2 depth + 1 or nothing. The odometer steps the permanent
// load case fastest, then the wind, then Q; the members of the chain come
// level by level, the load cases of a folder before its sub-folder.
//
// EN 1990 6.10, the leading action unfavourable: W leads (each of its load
// cases at 1.5 beside G at 1.0 or 1.35 and Q absent or at 0.7 * 1.5), then
// Q leads (at 1.5 beside G, with W absent or one of its load cases at 0.6
// * 1.5), then G alone: 4 * 2 depth + 2 (2 depth + 1) + 2 = 12 depth + 4.
//
// DIN 18800 with the combinations of all actions: the main ones (G; W
// absent or one load case at 0.9 * 1.5; Q absent or at 0.9 * 1.5), then the
// secondary ones of W (one load case at 1.5, Q relieving) and of Q (at 1.5,
// W relieving): 4 (2 depth + 1) + 2 * 2 depth + 2 = 12 depth + 6.
std::vector<std::string> chain_by_hand(int depth, bool din18800)
{
    const int q = 2 * depth + 2;
    std::vector<std::string> v;
    if (!din18800) {
        for (int w = 2; w <= 2 * depth + 1; ++w)
            for (const double pq : {0.0, 1.05})
                for (const double g : {1.0, 1.35})
                    v.push_back(collective(g, w, 1.5, pq != 0.0 ? q : 0, pq));
        // W absent first comes where its first load case relieves.
        for (int w = 2; w <= 2 * depth + 1; ++w)
            for (const int wi : {0, w}) {
                if (wi == 0 && w != 2) continue;
                for (const double g : {1.0, 1.35})
                    v.push_back(collective(g, wi, 0.9, q, 1.5));
            }
        for (const double g : {1.0, 1.35})
            v.push_back(collective(g, 0, 0, 0, 0));
        return v;
    }
    for (int w = 2; w <= 2 * depth + 1; ++w)
        for (const double pq : {0.0, 1.35})
            for (const int wi : {0, w}) {
                if (wi == 0 && w != 2) continue;  // W absent, as above
                for (const double g : {1.0, 1.35})
                    v.push_back(collective(g, wi, 1.35, pq != 0.0 ? q : 0, pq));
            }
    for (int w = 2; w <= 2 * depth + 1; ++w)
        for (const double g : {1.0, 1.35})
            v.push_back(collective(g, w, 1.5, 0, 0));
    for (const double g : {1.0, 1.35})
        v.push_back(collective(g, 0, 0, q, 1.5));
    return v;
}

// Three levels: W acts as one of its six load cases or not at all, never
// two of them together; the collectives, their order and their count (40
// and 42) by hand, and the same of the full odometer over every member of
// every level.
TEST_F(LkomNestedTest, ThreeLevelsActOneLoadCaseAtATime)
{
    for (const bool din18800 : {false, true}) {
        SCOPED_TRACE(din18800 ? "DIN 18800" : "EN 1990 6.10");
        const std::vector<std::string> want = chain_by_hand(3, din18800);
        EXPECT_EQ(want.size(), din18800 ? 42u : 40u);
        for (const int pruning : {1, 0}) {
            SCOPED_TRACE(pruning ? "pruned" : "full odometer");
            publish_chain(3);
            EXPECT_EQ(generate(din18800 ? 2 : 1, pruning), want);
        }
    }
}

// Twelve levels finish (each level one choice, not four independent ones:
// 4^12 member choices before) and give 12 * 12 + 4 = 148 collectives under
// EN 1990 6.10 and 12 * 12 + 6 = 150 under DIN 18800, those of the hand
// enumeration above; the chain listed from its deepest folder up gives
// the same ones.
TEST_F(LkomNestedTest, TwelveLevelsGiveTheLinearCount)
{
    for (const bool din18800 : {false, true})
        for (const bool inner_first : {false, true}) {
            SCOPED_TRACE(std::string(din18800 ? "DIN 18800" : "EN 1990 6.10") + (inner_first ? ", inner first" : ""));
            publish_chain(12, inner_first);
            std::vector<std::string> got = generate(din18800 ? 2 : 1, 1);
            EXPECT_EQ(got.size(), din18800 ? 150u : 148u);
            std::vector<std::string> want = chain_by_hand(12, din18800);
            if (inner_first) {
                std::sort(got.begin(), got.end());
                std::sort(want.begin(), want.end());
            }
            EXPECT_EQ(got, want);
        }
}

// Folder trees whose groups depend on each other in every order of the
// group numbers (an enclosing folder's group faster or slower than the
// one inside, another action's folder numbered between them), branching,
// with an additive folder between two alternative ones and a permanent
// action's alternatives (never all absent): the
// collectives and their order are those of the full odometer over every
// member of every group, for the rules of each pass structure.
TEST_F(LkomNestedTest, FolderTreesGiveTheCollectivesOfTheFullOdometer)
{
    struct Tree {
        const char* what;
        std::vector<FolderSpec> folders;
        std::vector<CaseSpec> cases;
    };
    std::vector<CaseSpec> chain_cases = {{1, 0, 0}};
    for (int k = 1; k <= 4; ++k) {
        chain_cases.push_back({2 * k, 1, k});
        chain_cases.push_back({2 * k + 1, 1, k});
    }
    chain_cases.push_back({10, 2, 0});
    const Tree trees[] = {
        {"chain, outer folder first", {{1, -1, 1, 1}, {1, 1, 1, 2}, {1, 2, 1, 3}, {1, 3, 1, 4}}, chain_cases},
        {"chain, inner folder first", {{1, 3, 1, 4}, {1, 2, 1, 3}, {1, 1, 1, 2}, {1, -1, 1, 1}}, chain_cases},
        {"chain, middle folders swapped", {{1, -1, 1, 1}, {1, 2, 1, 3}, {1, 1, 1, 2}, {1, 3, 1, 4}}, chain_cases},
        // W: folder 1 holds load case 2 and the folders 2 (load cases 3, 4
        // and folder 3 with 5, 6) and 4 (load case 7 and the additive folder
        // 5 with 8, 9 and the alternative folder 6 with 10, 11); Q 12.
        {"branching, an additive folder between",
         {{1, -1, 1, 1}, {1, 1, 1, 2}, {1, 2, 1, 3}, {1, 1, 1, 4}, {1, 4, 0, 5}, {1, 5, 1, 6}},
         {{1, 0, 0}, {2, 1, 1}, {3, 1, 2}, {4, 1, 2}, {5, 1, 3}, {6, 1, 3}, {7, 1, 4}, {8, 1, 5}, {9, 1, 5},
          {10, 1, 6}, {11, 1, 6}, {12, 2, 0}}},
        // W: folder 1 holds load cases 2, 3 and folder 3 (4, 5); Q's
        // alternatives 6, 7 in folder 2, whose group lies between them.
        {"another action's folder between the levels", {{1, -1, 1, 1}, {2, -1, 1, 2}, {1, 1, 1, 3}},
         {{1, 0, 0}, {2, 1, 1}, {3, 1, 1}, {4, 1, 3}, {5, 1, 3}, {6, 2, 2}, {7, 2, 2}}},
        // G: folder 1 holds load case 1 and folder 2 (load case 2 and
        // folder 3 with 3, 4), listed inner first; W 5, Q 6.
        {"permanent alternatives", {{0, 2, 1, 3}, {0, 1, 1, 2}, {0, -1, 1, 1}},
         {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 3}, {5, 1, 0}, {6, 2, 0}}},
    };
    const struct {
        const char* what;
        int superposition, leading_unfavourable, check_kind, combination;
    } rules[] = {
        {"Eurocode 6.10", 1, 1, 0, 0},
        {"Eurocode quasi-permanent, all patterns", 1, 0, 1, 2},
        {"DIN 18800", 2, 1, 0, 0},
        {"characteristic values", 3, 1, 0, 0},
    };
    type_.characteristic_factor = 1.0;
    for (const Tree& t : trees)
        for (const auto& r : rules) {
            SCOPED_TRACE(std::string(t.what) + ", " + r.what);
            std::vector<std::string> lists[2];
            for (const int pruning : {0, 1}) {
                publish_lists(t.folders, t.cases);
                lists[pruning] = generate(r.superposition, pruning, r.leading_unfavourable, r.check_kind, r.combination);
            }
            EXPECT_FALSE(lists[1].empty());
            EXPECT_EQ(lists[1], lists[0]);
        }
}

}  // namespace
