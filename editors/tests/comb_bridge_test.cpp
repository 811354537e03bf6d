// Bridge factors per action-type letter: the compiled DIN Fachbericht rules,
// the inline rules of the older check types and the Eurocode rules on the
// national annex. Expected values are written from the rule tables and the
// norm tables (EN 1990 Annex A2, DIN Fachbericht 101), not from output.
#include "editors/comb_bridge.h"

#include "editors/tests/einw_fixture.h"
#include "nad/nadrecord.h"

#include <cstring>
#include <string>

namespace {

struct Four {
    double d, s, gs, gi;
};

class BridgeTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        Set_BridgeFactorRecord(Bridge_DefaultFactorRecord());
        Bridge_SetDesignSituation(0);
        std::memcpy(&saved_ec0_, Get_Active_NAD_EC0(), sizeof saved_ec0_);
        std::memcpy(&saved_ec2_, Get_Active_NAD_EC2(), sizeof saved_ec2_);
        action_ = action(1, 1);
    }
    void TearDown() override
    {
        std::memcpy(Get_Active_NAD_EC0(), &saved_ec0_, sizeof saved_ec0_);
        std::memcpy(Get_Active_NAD_EC2(), &saved_ec2_, sizeof saved_ec2_);
        Set_BridgeFactorRecord(Bridge_DefaultFactorRecord());
        Bridge_SetDesignSituation(0);
        EinwTest::TearDown();
    }
    static void set_kind(int kind)
    {
        BridgeFactorRecord r = Bridge_DefaultFactorRecord();
        r.BridgeKind = kind;
        Set_BridgeFactorRecord(r);
    }
    // n load cases in a bridge folder of the letter.
    void add_cases(int letter, int n)
    {
        FolderEntry* f = folder("Brücke", action_, nullptr, 2);
        f->bridge_type = letter - 101;
        for (int i = 0; i < n; ++i) {
            ++serial_;
            load_case(serial_, serial_, action_, f);
        }
    }
    static Four factors(int id, int letter, const int* options = nullptr)
    {
        Four f = {-9, -9, -9, -9};
        Bridge_Factors(id, letter, options, &f.d, &f.s, &f.gs, &f.gi);
        return f;
    }
    // Recommended values of EN 1990 Annex A2 written into the active annex:
    // Table A2.4(B) gamma of road traffic 1.35, rail traffic 1.45, other
    // variable actions 1.50; Table A2.1 road bridges (TS 0.75/0.75/0,
    // UDL 0.40/0.40/0, footway 0.40/0.40/0, wind 0.6/0.2/0, temperature
    // 0.6/0.6/0.5); Table A2.3 railway (LM 71 psi_0 0.80, psi_1 the track
    // factor, temperature 0.6/0.6/0.5) and the track factors 0.8/0.7/0.6.
    static void annex_en1990()
    {
        NAD_EC0* b = Get_Active_NAD_EC0();
        b->bridge_gamma[0][6][0] = 1.35;  // persistent, Straßenverkehr
        b->bridge_gamma[0][6][1] = 0.0;
        b->bridge_gamma[0][8][0] = 1.45;  // Schienenverkehr Lastgruppe 11 bis 31
        b->bridge_gamma[0][8][1] = 0.0;
        b->bridge_gamma[0][12][0] = 1.50;  // Temperatur
        b->bridge_gamma[0][12][1] = 0.0;
        b->bridge_gamma[1][8][0] = 1.0;  // accidental table: rail traffic 1.0 / 0
        b->bridge_gamma[1][8][1] = 0.0;
        b->bridge_gamma[2][13][0] = 1.0;  // earthquake table: accidental actions
        b->bridge_gamma[2][13][1] = 0.0;
        b->bridge_gamma[2][14][0] = 1.0;  // Erdbeben
        b->bridge_gamma[2][14][1] = 1.0;
        for (int k = 0; k < 15; ++k) {  // serviceability: 1.0 / 0 (permanent 1.0 / 1.0)
            b->bridge_gamma[3][k][0] = 1.0;
            b->bridge_gamma[3][k][1] = k <= 3 ? 1.0 : 0.0;
        }
        const double road[14][3] = {{0.75, 0.75, 0}, {0.4, 0.4, 0}, {0.4, 0.4, 0}, {0, 0.75, 0}, {0, 0, 0},
                                    {0, 0.4, 0},     {0, 0, 0},     {0, 0, 0},     {0.6, 0.2, 0}, {0.8, 0, 0},
                                    {1, 0, 0},       {0.6, 0.6, 0.5}, {0.8, 0, 0}, {1, 0, 1}};
        std::memcpy(b->road_psi, road, sizeof road);
        b->rail_psi[0][0] = 0.8;
        b->rail_psi[0][1] = -0.1;  // the track factor applies
        b->rail_psi[0][2] = 0;
        b->rail_psi[28][0] = 0.6;
        b->rail_psi[28][1] = 0.6;
        b->rail_psi[28][2] = 0.5;
        b->rail_a[0] = 0.8;
        b->rail_a[1] = 0.7;
        b->rail_a[2] = 0.6;
    }

    ActionEntry* action_ = nullptr;
    int serial_ = 0;
    NAD_EC0 saved_ec0_;
    NAD_EC2 saved_ec2_;
};

void expect_four(const Four& got, const Four& want, const std::string& what)
{
    EXPECT_NEAR(got.d, want.d, 1e-12) << what << " psi_dom";
    EXPECT_NEAR(got.s, want.s, 1e-12) << what << " psi_sub";
    EXPECT_NEAR(got.gs, want.gs, 1e-12) << what << " gamma_sup";
    EXPECT_NEAR(got.gi, want.gi, 1e-12) << what << " gamma_inf";
}

struct Case {
    int id;
    int kind;
    int letter;
    int option1;
    Four want;
};

// Compiled and inline rules without load cases in the structure.
TEST_F(BridgeTest, CompiledAndInlineRulesPerLetter)
{
    const Case cases[] = {
        // C1 persistent, road: Hauptspur 1, psi_0 UDL 0.4 (DIN FB 101), gamma_Q 1.5.
        {331, BRIDGE_ROAD, 't', 0, {1, 0.4, 1.5, 0}},
        {331, BRIDGE_FOOT, 't', 0, {0, 0, 0, 0}},
        {331, BRIDGE_ROAD, 'k', 0, {1, 1, 0.4, 0}},
        {331, BRIDGE_ROAD, 'e', 0, {1, 1, 1.35, 1.0}},      // gamma_G 1.35 / 1.0
        {331, BRIDGE_ROAD, 'h', 0, {1, 1, 1.5, 1.0}},       // earth pressure 1.5 / 1.0
        {331, BRIDGE_ROAD, 'v', 0, {1, 0.75, 1.5, 0}},      // TS psi_0 0.75
        {331, BRIDGE_ROAD, 'r', 0, {1, 0.4, 0.75, 0}},      // half the traffic gamma on the footway
        {331, BRIDGE_ROAD, 'p', 0, {1, 0.3, 1.5, 0}},       // wind psi_0 0.3
        {331, BRIDGE_ROAD, 'n', 0, {1, 0.8, 0.6 * 1.35, 0}},
        {331, BRIDGE_RAIL, '{', 0, {1, 0.8, 1.45, 0}},      // LM 71: gamma 1.45, psi_0 0.8
        {331, BRIDGE_RAIL, 'p', 0, {1, 0.6, 1.5, 0}},       // wind on railway bridges gamma_Q 1.5
        {331, BRIDGE_ROAD, 'w', 0, {0, 0, 1.5, 0}},
        {331, BRIDGE_ROAD, 'm', 0, {0, 0, 0, 0}},
        {331, BRIDGE_ROAD, 50, 0, {0, 0, 1.5, 1}},         // no bridge letter
        {332, BRIDGE_ROAD, 't', 0, {0.4, 0.2, 1, 0}},       // accidental psi_1 / psi_2
        {332, BRIDGE_ROAD, 'x', 0, {1, 1, 1, 1}},
        {333, BRIDGE_ROAD, 'w', 0, {1, 1, 1, 1}},
        {333, BRIDGE_ROAD, 50, 0, {1, 1, 1.5, 1}},
        // Inline rules.
        {301, BRIDGE_ROAD, 'e', 0, {1, 1, 1.75, 1}},
        {301, BRIDGE_ROAD, 'n', 0, {1, 1, 0.6, 0}},
        {322, BRIDGE_ROAD, 'w', 0, {0, 1, 0, 0}},
        {311, BRIDGE_ROAD, 'i', 0, {1, 1, 0.9, 0.9}},
        {311, BRIDGE_ROAD, 127, 0, {1, 1, 1, 1}},
        {321, BRIDGE_ROAD, 'e', 0, {1, 1, 1, 1}},
        {321, BRIDGE_ROAD, 'f', 0, {1, 1, 0, 0}},
        {321, BRIDGE_FOOT, 'u', 0, {0, 0, 0, 0}},           // invalid on footbridges
        {323, BRIDGE_RAIL, '|', 0, {1, 0, 0.5, 0}},
        {323, BRIDGE_ROAD, '|', 0, {0, 0, 0, 0}},
        {324, BRIDGE_ROAD, 'o', 0, {1, 1, 1, 0}},
        {324, BRIDGE_ROAD, 'n', 0, {1, 1, 0, 0}},
        {1, BRIDGE_ROAD, 'y', 0, {0, 0, 0, 0}},
        // Serviceability.
        {364, BRIDGE_ROAD, 'e', 0, {0, 0, 0, 0}},
        {364, BRIDGE_ROAD, 'f', 0, {1, 1, 1, 1}},
        {350, BRIDGE_ROAD, 'j', 0, {1, 1, 1.1, 0.9}},       // post-tensioned r_sup / r_inf
        {350, BRIDGE_ROAD, 'i', 0, {1, 1, 1.05, 0.95}},     // pre-tensioned
        {350, BRIDGE_ROAD, 'n', 0, {1, 0, 1, 0}},           // T1
        {380, BRIDGE_ROAD, 'j', 0, {1, 1, 1, 1}},           // prestress index 1
        {353, BRIDGE_ROAD, 't', 0, {0.4, 0.2, 1, 0}},       // frequent psi_1 / psi_2 (DIN FB 101)
        {355, BRIDGE_ROAD, 'v', 0, {0.2, 0.2, 1, 0}},
        {341, BRIDGE_ROAD, 't', 0, {0.8, 0.4, 1, 0}},       // non-frequent psi' / psi_1
        {372, BRIDGE_ROAD, 't', 2, {0, 0, 0, 0}},
        {372, BRIDGE_ROAD, 'j', 2, {1, 1, 1.1, 0.95}},
        {372, BRIDGE_ROAD, 'f', 2, {0, 0, 0, 0}},
        {372, BRIDGE_ROAD, 't', 1, {0.4, 0.2, 1, 0}},
        {342, BRIDGE_FOOT, 'e', 0, {0, 0, 0, 0}},
        {342, BRIDGE_ROAD, 'i', 0, {1, 1, 1.05, 1.05}},
        {360, BRIDGE_ROAD, 'p', 0, {0.6, 0.5, 1, 0}},
        {63, BRIDGE_ROAD, 'y', 0, {1, 1, 1, 0}},
        {63, BRIDGE_ROAD, '{', 0, {1, 1, 1, 0}},
        // Ids without a bridge rule.
        {777, BRIDGE_ROAD, 't', 0, {1, 1, 1, 0}},
        {777, BRIDGE_RAIL, 50, 0, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        set_kind(c.kind);
        const int options[4] = {c.option1, 0, 0, 0};
        expect_four(factors(c.id, c.letter, options), c.want,
                    "id " + std::to_string(c.id) + " kind " + std::to_string(c.kind) + " letter " +
                        std::to_string(c.letter));
    }
}

TEST_F(BridgeTest, SettlementAndTrackCountsFromTheLoadStructure)
{
    expect_four(factors(331, 'k'), {1, 1, 0.4, 0}, "331 k without l");
    expect_four(factors(301, 'k'), {1, 1, 0.4, 0}, "301 k without l");
    add_cases('l', 1);
    expect_four(factors(331, 'k'), {0, 0, 0, 0}, "331 k with l");
    expect_four(factors(301, 'k'), {0, 0, 0, 0}, "301 k with l");
    expect_four(factors(531, 'k'), {0, 0, 0, 0}, "531 k with l");

    // Railway: psi_1 of LM 71 by the number of loaded tracks (0.8 / 0.7 / 0.6).
    set_kind(BRIDGE_RAIL);
    expect_four(factors(332, '{'), {0.8, 0, 1, 0}, "no track count");
    add_cases('z', 2);
    expect_four(factors(332, '{'), {0.7, 0, 1, 0}, "two tracks");
    add_cases('z', 2);
    expect_four(factors(332, '{'), {0.6, 0, 1, 0}, "four tracks");
}

TEST_F(BridgeTest, DesignSituationSelectsTheUltimateRule)
{
    const Four want[3] = {{1, 0.4, 1.5, 0}, {0.4, 0.2, 1, 0}, {0.2, 0.2, 1, 0}};
    for (int s = 0; s < 3; ++s) {
        Bridge_SetDesignSituation(s);
        expect_four(factors(61, 't'), want[s], "61 situation " + std::to_string(s));
    }
    Bridge_SetDesignSituation(7);
    expect_four(factors(61, 't'), want[0], "61 unknown situation");
}

TEST_F(BridgeTest, EurocodeRulesOnTheAnnex)
{
    annex_en1990();
    // E1: Hauptspur 1, psi_0 of the UDL 0.4, gamma_Q 1.35 / 0.
    expect_four(factors(531, 't'), {1, 0.4, 1.35, 0}, "531 t road");
    expect_four(factors(531, 'n'), {1, 0.6, 0.6 * 1.5, 0}, "531 n road");
    expect_four(factors(531, 50), {0, 0, 1.5, 1}, "531 no letter");
    expect_four(factors(533, 'x'), {0, 0, 1, 0}, "533 x");
    expect_four(factors(533, 'w'), {1, 1, 1, 1}, "533 w");
    set_kind(BRIDGE_RAIL);
    expect_four(factors(531, 't'), {0, 0, 0, 0}, "531 t rail");
    expect_four(factors(531, '{'), {1, 0.8, 1.45, 0}, "531 { rail");

    // E6 frequent: the track factor of LM 71 by the count of 'z' load cases.
    expect_four(factors(92, '{'), {0.6, 0, 1, 0}, "92 { without z");
    add_cases('z', 2);
    expect_four(factors(92, '{'), {0.7, 0, 1, 0}, "92 { two z");
    // E2 accidental: psi_1 of LM 71 marked for the track factor, not -0.1.
    expect_four(factors(532, '{'), {0.7, 0, 1, 0}, "532 { two z");
    // E9 fatigue: temperature psi_1 twice.
    expect_four(factors(93, 'n'), {0.6, 0.6, 1, 1}, "93 n rail");
    set_kind(BRIDGE_FOOT);
    expect_four(factors(93, 'n'), {0, 0, 0, 0}, "93 footbridge");
}

TEST_F(BridgeTest, EurocodeServiceabilityAndPrestress)
{
    annex_en1990();
    NAD_EC2* ec2 = Get_Active_NAD_EC2();
    ec2->mode_flag = 0;
    ec2->r_sup_immediate = 1.05;
    ec2->r_sup_post = 1.10;
    ec2->r_inf_immediate = 0.95;
    ec2->r_inf_post = 0.90;
    expect_four(factors(542, 'v'), {0.75, 0, 0.7, 0}, "542 v");
    expect_four(factors(542, 'r'), {0.4, 0, 0.15, 0}, "542 r road");
    expect_four(factors(564, 'e'), {0, 0, 0, 0}, "564 e");
    expect_four(factors(564, '~'), {1, 1, 1, 1}, "564 ~");
    expect_four(factors(550, 'j'), {1, 1, 1.1, 0.9}, "550 j");
    expect_four(factors(561, 'j'), {1, 1, 1, 1}, "561 j");  // index 1: the row's 1.0 / 1.0
    ec2->r_sup_post = 1.2;
    expect_four(factors(550, 'j'), {1, 1, 1.2, 0.9}, "550 j from the annex");
    // C7 of 352 takes the annex pairs, C4 the compiled ones.
    expect_four(factors(352, 'j'), {1, 1, 1.2, 0.9}, "352 j");
    expect_four(factors(350, 'j'), {1, 1, 1.1, 0.9}, "350 j");
    ec2->mode_flag = 1;
    expect_four(factors(542, 'v'), {0.75, 0, 1, 0}, "542 v German annex");

    // 571 / 572 by the first option value.
    const int one[4] = {1, 0, 0, 0}, three[4] = {3, 0, 0, 0}, nine[4] = {9, 0, 0, 0};
    expect_four(factors(571, 't', one), {0.3, 0.3, 1, 0}, "571/1 t");
    expect_four(factors(572, 't', three), {0, 0, 0, 0}, "572/3 t");
    Four keep = {5, 6, 7, 8};
    Bridge_Factors(571, 't', nine, &keep.d, &keep.s, &keep.gs, &keep.gi);
    expect_four(keep, {5, 6, 7, 8}, "571/9 leaves the factors");
}

}  // namespace
