// Load-collective generator and the ordered set of candidates. Factors of the
// fixtures are EN 1990 Table A1.2(B) values (gamma_G 1.35 / 1.00,
// gamma_Q 1.50 / 0, psi_0 of category A 0.7), written here by hand.
#include "editors/comb_lkom.h"

#include "base/busyind.h"
#include "editors/comb_rules.h"
#include "editors/tests/nchw_fixture.h"
#include "editors/tests/nchw_rule_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>

namespace {

class LkomTest : public NchwRuleTest {
protected:
    void SetUp() override
    {
        NchwRuleTest::SetUp();
        Lkom_Context().rule = 1;  // Eurocode
    }
    static LkomFactorRow factors(int number, double f1, double f2, double f3, double f4)
    {
        LkomFactorRow r;
        r.number = number;
        r.defined = 1;
        r.f[0] = f1;
        r.f[1] = f2;
        r.f[2] = f3;
        r.f[3] = f4;
        return r;
    }
    // Permanent action 1 with load case 1, variable action 2 (category A) with load case 2.
    static void two_actions()
    {
        Test_PublishGAndQLists();
        for (RuleActionRow& a : Comb_Lists().actions.rows)
            a.selected = 1;
        Lkom_Context().action_factors = {factors(1, 1, 1, 1.35, 1.0), factors(2, 1, 0.7, 1.5, 0)};
    }
    // One variable action (category A) with n load cases in alternative group g (0: none).
    static void one_variable_action(int n, int g)
    {
        Comb_ResetLists();
        Comb_BeginActions(1);
        Comb_AddAction(1, "Q", 2, 0, 0, 0, 0);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(n);
        for (int i = 1; i <= n; ++i)
            Comb_AddLoadCase(i, "q", 0, g);
        Comb_BeginImperfections(0);
        Comb_FinishLists();
        Comb_Lists().actions.rows[0].selected = 1;
        Lkom_Context().action_factors = {factors(1, 1, 0.7, 1.5, 0)};
    }
    static std::vector<CollectiveEntry*> collectives()
    {
        std::vector<CollectiveEntry*> v;
        for (CollectiveEntry* c = AutoLkomCheck().collectives.head; c; c = c->next)
            v.push_back(c);
        return v;
    }
    static void expect_line(const CollectiveEntry* c, size_t i, int lc, double psi, double gamma)
    {
        ASSERT_LT(i, c->lines.size());
        EXPECT_EQ(c->lines[i].load_case, lc);
        EXPECT_DOUBLE_EQ(c->lines[i].psi, psi);
        EXPECT_DOUBLE_EQ(c->lines[i].gamma, gamma);
        EXPECT_DOUBLE_EQ(c->lines[i].product, psi * gamma);
    }
};

TEST_F(LkomTest, LeadingActionMustBeUnfavourable)
{
    // Q leads unfavourably with 1.35 G or 1.0 G; then the permanent action
    // alone (Q relieving is left out, EN 1990 6.4.3.2): 1.0 G and 1.35 G.
    two_actions();
    Do_Generate_Lkoms();
    ASSERT_EQ(Lkom_GeneratedCount(), 4);
    std::vector<CollectiveEntry*> c = collectives();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(std::string(c[0]->name), "LK 1 (auto)                   ");
    ASSERT_EQ(c[0]->lines.size(), 2u);
    expect_line(c[0], 0, 1, 1, 1.0);
    expect_line(c[0], 1, 2, 1, 1.5);
    expect_line(c[1], 0, 1, 1, 1.35);
    expect_line(c[1], 1, 2, 1, 1.5);
    EXPECT_EQ(c[1]->rule, 2);
    EXPECT_EQ(c[1]->extra_1, 1);  // leading action index
    EXPECT_EQ(c[1]->check_kind, 1);
    EXPECT_EQ(c[1]->combination, 1);
    ASSERT_EQ(c[2]->lines.size(), 1u);
    expect_line(c[2], 0, 1, 1, 1.0);
    ASSERT_EQ(c[3]->lines.size(), 1u);
    expect_line(c[3], 0, 1, 1, 1.35);
    EXPECT_EQ(std::string(c[3]->name).substr(0, 11), "LK 4 (auto)");
    EXPECT_EQ(Lkom_Context().cases, 4);  // the cases of Q leading; the pass of G alone is not counted
    EXPECT_EQ(std::string(AutoLkomCheck().name).substr(0, 23), "<automatisch generiert>");
}

// G with a variable Q of opposite effect (effect per unit load: G +1.0,
// Q -0.8). By hand after EN 1990 (6.10): 1.35 G + 1.5 Q = 1.35 - 1.20 =
// 0.15, 1.0 G + 1.5 Q = -0.20, 1.35 G alone = 1.35, 1.0 G alone = 1.0: the
// envelope's largest value is 1.35 G, which only the collective of G alone
// gives.
TEST_F(LkomTest, PermanentActionAloneGovernsAgainstARelievingVariableAction)
{
    two_actions();
    Do_Generate_Lkoms();
    const double effect[3] = {0.0, 1.0, -0.8};  // by load-case number
    double largest = -1e9, least = 1e9;
    bool g_sup_alone = false, g_inf_alone = false;
    for (const CollectiveEntry* c : collectives()) {
        double e = 0.0;
        for (const CollectiveLine& l : c->lines)
            e += l.product * effect[l.load_case];
        largest = std::max(largest, e);
        least = std::min(least, e);
        if (c->lines.size() == 1 && c->lines[0].load_case == 1) {
            g_sup_alone = g_sup_alone || c->lines[0].product == 1.35;
            g_inf_alone = g_inf_alone || c->lines[0].product == 1.0;
        }
    }
    EXPECT_TRUE(g_sup_alone);
    EXPECT_TRUE(g_inf_alone);
    EXPECT_DOUBLE_EQ(largest, 1.35);
    EXPECT_DOUBLE_EQ(least, 1.0 - 1.5 * 0.8);
}

// The accidental situation: G (1.0), Q leading with psi_1 0.5 (psi_2 0.3),
// the accidental action A (1.0, 0 where it relieves). A acts in every
// collective of its situation, at its gamma_sup: G + psi_1 Q + A where Q
// leads, and without a variable action G + A; never G or G + psi_1 Q alone.
TEST_F(LkomTest, AccidentalSituationKeepsItsActionWithThePermanentOnes)
{
    Comb_ResetLists();
    Comb_BeginActions(3);
    Comb_AddAction(1, "G", 1, 0, 0, 0, 0);
    Comb_AddAction(2, "Q", 2, 0, 0, 0, 0);
    Comb_AddAction(3, "A", 99, 0, 0, 0, 0);
    Comb_BeginFolders(0);
    Comb_BeginLoadCases(3);
    Comb_AddLoadCase(1, "g", 0, 0);
    Comb_AddLoadCase(2, "q", 1, 0);
    Comb_AddLoadCase(3, "a", 2, 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    Comb_Lists().actions.rows[1].selected = 1;  // only Q leads
    Lkom_Context().action_factors = {factors(1, 1, 1, 1.0, 1.0), factors(2, 0.5, 0.3, 1.0, 0),
                                     factors(3, 1, 1, 1.0, 0)};
    Do_Generate_Lkoms();
    std::set<std::string> sets;
    for (const CollectiveEntry* c : collectives()) {
        std::string key;
        for (const CollectiveLine& l : c->lines)
            key += std::to_string(l.load_case) + ":" + std::to_string(l.product) + " ";
        sets.insert(key);
    }
    const std::set<std::string> expected = {
        "1:1.000000 2:0.500000 3:1.000000 ",  // G + psi_1 Q + A
        "1:1.000000 3:1.000000 ",             // G + A
    };
    EXPECT_EQ(sets, expected);
}

// G, Q (variable, psi_0 0.7) and L (liquid pressure, kind code 3, psi_0
// 0.8), both leading: Q leads with G 1.0 / 1.35 and L absent or at 0.8 *
// 1.5 = 1.2 (4), L leads with G 1.0 / 1.35 and Q absent or at 0.7 * 1.5 =
// 1.05 (4), then G alone at 1.0 and 1.35: ten. L, like Q, is left out of
// the permanent actions alone: no G + 1.2 L without a leading action.
TEST_F(LkomTest, PermanentActionsAloneLeaveOutEveryVariableKind)
{
    Comb_ResetLists();
    Comb_BeginActions(3);
    Comb_AddAction(1, "G", 1, 0, 0, 0, 0);
    Comb_AddAction(2, "Q", 2, 0, 0, 0, 0);
    Comb_AddAction(3, "L", 3, 0, 0, 0, 0);
    Comb_BeginFolders(0);
    Comb_BeginLoadCases(3);
    Comb_AddLoadCase(1, "g", 0, 0);
    Comb_AddLoadCase(2, "q", 1, 0);
    Comb_AddLoadCase(3, "l", 2, 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    Comb_Lists().actions.rows[1].selected = 1;
    Comb_Lists().actions.rows[2].selected = 1;
    Lkom_Context().action_factors = {factors(1, 1, 1, 1.35, 1.0), factors(2, 1, 0.7, 1.5, 0),
                                     factors(3, 1, 0.8, 1.5, 0)};
    Do_Generate_Lkoms();
    std::set<std::string> sets;
    for (const CollectiveEntry* c : collectives()) {
        char key[64] = "";
        for (const CollectiveLine& l : c->lines)
            std::snprintf(key + std::strlen(key), sizeof key - std::strlen(key), "%d:%.2f ", l.load_case,
                          l.product);
        sets.insert(key);
    }
    const std::set<std::string> expected = {
        "1:1.00 2:1.50 ",        "1:1.35 2:1.50 ",        "1:1.00 2:1.50 3:1.20 ", "1:1.35 2:1.50 3:1.20 ",
        "1:1.00 3:1.50 ",        "1:1.35 3:1.50 ",        "1:1.00 2:1.05 3:1.50 ", "1:1.35 2:1.05 3:1.50 ",
        "1:1.00 ",               "1:1.35 ",
    };
    EXPECT_EQ(sets, expected);
    EXPECT_EQ(Lkom_GeneratedCount(), 10);
}

TEST_F(LkomTest, LeadingActionMayBeFavourable)
{
    two_actions();
    Lkom_Context().leading_unfavourable = 0;
    Lkom_Context().screen_mode = 1;  // with a progress bar, removed again at the end
    Do_Generate_Lkoms();
    ASSERT_EQ(Lkom_GeneratedCount(), 4);
    int slots[6];
    for (int& slot : slots)
        EXPECT_GE(slot = Define_Progress_Bar(10, 10, 100, 0), 0);
    for (int slot : slots)
        Remove_Progress_Bar(slot);
    std::vector<CollectiveEntry*> c = collectives();
    ASSERT_EQ(c[0]->lines.size(), 1u);  // the variable load acting favourably has no line
    expect_line(c[0], 0, 1, 1, 1.0);
    for (const RuleActionRow& a : Comb_Lists().actions.rows)
        EXPECT_EQ(a.selected, 1);
}

TEST_F(LkomTest, EnumerationCountsAndLimits)
{
    // One variable action with an alternative group of three load cases: 3 x
    // 2 cases, and one more without a member (the variable action absent).
    one_variable_action(3, 1);
    Do_Generate_Lkoms();
    EXPECT_EQ(Lkom_Context().cases, 7);
    EXPECT_EQ(Lkom_GeneratedCount(), 3);  // each member alone, unfavourable
    // Of a permanent action's alternatives one always acts: 3 x 2 cases.
    one_variable_action(3, 1);
    Comb_Lists().actions.rows[0].kind = 1;
    Comb_Lists().actions.rows[0].selected = 0;
    Lkom_Context().action_factors = {factors(1, 1, 1, 1.35, 1.0)};
    Lkom_Context().leading_unfavourable = 0;
    Do_Generate_Lkoms();
    EXPECT_EQ(Lkom_Context().cases, 6);
    EXPECT_EQ(Lkom_GeneratedCount(), 6);  // each member at 1.35 and 1.0
    Lkom_Context().leading_unfavourable = 1;

    int rs = 0, stop = 0, second = 0, expl = 0;
    Set_Lkom_Limits(50, 1000, 5000, 200);
    Get_Lkom_Limits(&rs, &stop, &second, &expl);
    EXPECT_EQ(stop, 1000);
    EXPECT_EQ(second, 1000);
    EXPECT_EQ(expl, 200);
    EXPECT_EQ(rs, 200);
    Set_Lkom_Limits(-1, 1000, 5000, 200);
    Get_Lkom_Limits(&rs, nullptr, nullptr, nullptr);
    EXPECT_EQ(rs, -1);
}

TEST_F(LkomTest, StopLimitAndEmptyRules)
{
    // No load cases: one empty candidate, no collective.
    Comb_BeginActions(1);
    Comb_AddAction(1, "Q", 2, 0, 0, 0, 0);
    Comb_FinishLists();
    Do_Generate_Lkoms();
    EXPECT_EQ(Lkom_GeneratedCount(), 0);
    EXPECT_EQ(AutoLkomCheck().collective_count(), 0);

    // 12 independent load cases: 4095 distinct collectives; the run stops at 3001.
    one_variable_action(12, 0);
    Do_Generate_Lkoms();
    EXPECT_EQ(Lkom_GeneratedCount(), 3001);
    EXPECT_EQ(AutoLkomCheck().collective_count(), 3001);

    // Esc after 10 cases ends the search with what was found so far.
    plat_key_push(27, 10);
    Do_Generate_Lkoms();
    EXPECT_EQ(Lkom_Context().cases, 11);
    EXPECT_EQ(Lkom_GeneratedCount(), AutoLkomCheck().collective_count());
    EXPECT_LE(Lkom_GeneratedCount(), 10);

    // A check index beyond the list generates nothing.
    Lkom_Context().check_index = 5;
    Do_Generate_Lkoms();
    EXPECT_EQ(Lkom_GeneratedCount(), 0);
    EXPECT_EQ(AutoLkomCheck().collective_count(), 0);
}

CollectiveEntry* candidate(std::vector<std::pair<int, double>> lines)
{
    auto* c = new CollectiveEntry;
    Test_AddGammaLines(c, lines);
    return c;
}

bool black_height_ok(const LKOM_RBTree* t, const LkomTreeNode* n, int* h)
{
    if (n == t->nil) {
        *h = 1;
        return true;
    }
    if (n->red && (n->left->red || n->right->red)) return false;
    int hl = 0, hr = 0;
    if (!black_height_ok(t, n->left, &hl) || !black_height_ok(t, n->right, &hr) || hl != hr) return false;
    *h = hl + (n->red ? 0 : 1);
    return true;
}

TEST_F(LkomTest, OrderedSetOfCandidates)
{
    LKOM_RBTree* t = Create_Lkom_Tree();
    ASSERT_NE(t, nullptr);
    std::vector<CollectiveEntry*> keep;
    keep.push_back(candidate({{1, 1.0}, {2, 1.5}}));
    keep.push_back(candidate({{1, 1.0004}, {2, 1.5}}));  // equal within 0.001
    keep.push_back(candidate({{1, 1.002}, {2, 1.5}}));   // different
    keep.push_back(candidate({{7, 9.0}}));               // fewer lines first
    EXPECT_NE(RBTreeInsert(t, keep[0]), nullptr);
    int refused = 0;
    EXPECT_EQ(RBTreeInsert(t, keep[1], &refused), nullptr);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(t->n_nodes, 1);
    EXPECT_NE(RBTreeInsert(t, keep[2]), nullptr);
    EXPECT_LT(Compare_Lkoms(keep[3], keep[0]), 0);
    EXPECT_GT(Compare_Lkoms(keep[2], keep[0]), 0);

    // 200 random candidates: tree and linear comparison keep the same set;
    // the tree stays a red-black tree with a black root.
    LKOM_RBTree* r = Create_Lkom_Tree();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> n_lines(1, 3), lc(1, 3), milli(0, 8);
    std::vector<CollectiveEntry*> linear;
    int tree_kept = 0;
    for (int i = 0; i < 200; ++i) {
        std::vector<std::pair<int, double>> lines;
        const int n = n_lines(rng);
        for (int k = 0; k < n; ++k)
            lines.push_back({k + lc(rng), 1.0 + 0.0006 * milli(rng)});
        CollectiveEntry* c = candidate(lines);
        keep.push_back(c);
        if (RBTreeInsert(r, c)) ++tree_kept;
        bool dup = false;
        for (CollectiveEntry* e : linear)
            dup = dup || Compare_Lkoms(e, c) == 0;
        if (!dup) linear.push_back(c);
    }
    EXPECT_EQ(tree_kept, static_cast<int>(linear.size()));
    EXPECT_EQ(r->n_nodes, tree_kept);
    EXPECT_EQ(r->root->left->red, 0);
    int h = 0;
    EXPECT_TRUE(black_height_ok(r, r->root->left, &h));
    Free_Lkom_Tree(r);
    Free_Lkom_Tree(t);
    for (CollectiveEntry* c : keep)  // the set never owns its keys
        delete c;
}

TEST_F(LkomTest, LinearComparisonWhenTheSetCannotBeMade)
{
    two_actions();
    Lkom_Context().leading_unfavourable = 0;
    Lkom_FailTreeAllocations(1);
    Do_Generate_Lkoms();
    Lkom_FailTreeAllocations(0);
    EXPECT_EQ(Lkom_GeneratedCount(), 4);
}

}  // namespace
