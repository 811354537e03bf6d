// Slot status words, closing step, numbered messages and the combine steps of
// the extremized rows.
#include "rcdesign/slotstatus.h"

#include <cstdio>
#include <string>
#include <vector>

#include "design/checkmodel.h"
#include "design/nwerror.h"
#include "designrun/detailpoints.h"
#include "designrun/dochooks.h"
#include "platform/plat_os.h"
#include "rcdesign/tests/rctest.h"

namespace {

// Both pointers alias the one shared test point, so a test changes the design point by writing
// here before it calls the code under test. Nothing restores a single entry within a test; SetUp
// clears the whole record and sets its defaults again.
int32_t* const g_words = Test_Point_Data().words;
float* const g_values = Test_Point_Data().values;

// A list of slots with their own status words and value rows.
struct Slots {
    // Each slot keeps raw pointers into its own inner vectors of status and values, and the list
    // points to the slots. A copied Slots would still refer to the buffers of the original, so use
    // an object where it is built and do not resize its vectors afterwards.
    std::vector<ResultSlot> slot;
    std::vector<std::vector<int32_t>> status;
    std::vector<std::vector<double>> values;
    ResultSlotList list{};
    // The members are initialised in the order of their declaration, so every inner vector has its
    // final size and address before the body below takes the pointers.
    explicit Slots(int n) : slot(n), status(n, std::vector<int32_t>(2, 0)), values(n, std::vector<double>(SLOT_VALUES, 0.0))
    {
        for (int i = 0; i < n; ++i) {
            slot[i] = ResultSlot{};
            // Kind -1 counts as designable for the check kinds 1 and 2 used here, so a test gets a
            // slot that takes part unless it sets another kind.
            slot[i].kind = -1;
            slot[i].status = status[i].data();
            slot[i].values = values[i].data();
            // Word 0 is the active flag, and slots with 0 there are skipped. Word 1 stays 0 and
            // collects the result and message bits that the tests compare.
            status[i][0] = 1;
        }
        list.count = n;
        list.slots = slot.data();
    }
};

} // namespace

// Every test starts from a cleared error state, a plane element 20 cm thick and a current DIN
// 1045-1 bending design. Tests then alter only what their case is about.
class SlotStatus : public RcTest {
protected:
    Nachweisdaten data{};
    void SetUp() override
    {
        RcTest::SetUp();
        Reset_Nachweis_Error();
        Reset_Result_Document_Hooks();
        Clear_Test_Point_Data();
        // The clearing has to come before the two defaults. Word 0 = 3 stands for a plane element,
        // without which no ratio is calculated, and value 0 is the thickness in cm by which the
        // reinforcement is divided.
        g_words[0] = 3;
        g_values[0] = 20.0f;
        Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, Test_Point_Hook);
        data.type_number = 31;   // DIN 1045-1, design kind
    }
    void TearDown() override
    {
        Reset_Result_Document_Hooks();
        Reset_Nachweis_Error();
        // The application number is global and outlives a test. Some tests end with 103 still set,
        // which would change messages and voided values in the tests after them.
        plat_curob_set_application_number(0);
        RcTest::TearDown();
    }
};

TEST_F(SlotStatus, DesignableSlotsByKind)
{
    ResultSlot s{};
    struct Case { int32_t slotKind, sub, checkKind, expected; };
    // Columns are slot kind, sub index, check kind and expected answer. Kind 12 belongs to check
    // kind 1 but not to 2; kind 15 needs check kind 1 and sub index 1 together, so either one
    // missing gives 0.
    const Case cases[] = {{-1, 0, 1, 1}, {6, 0, 2, 1}, {11, 0, 5, 1}, {12, 0, 2, 0}, {12, 0, 1, 1}, {13, 0, 4, 0},
                          {13, 0, 3, 0}, {15, 1, 1, 1}, {15, 0, 1, 0}, {15, 1, 2, 0}, {14, 1, 1, 0}, {5, 0, 1, 0},
                          {0, 0, 1, 0}};
    for (const Case& c : cases) {
        s.kind = c.slotKind;
        s.subIndex = c.sub;
        EXPECT_EQ(c.expected, Is_Slot_Of_Check(&s, c.checkKind)) << c.slotKind << " " << c.checkKind;
    }
    EXPECT_EQ(0, Is_Slot_Of_Check(nullptr, 1));
}

TEST_F(SlotStatus, MarkSlotKindSetsTheKindsBits)
{
    struct Case { int32_t kind, shear, extra, expected; };
    // For kind 1 the bits add up: 0x1 for the kind, 0x2 for shear and 0x4000 for the extra flag
    // give 0x4003. Kind 2 ignores both flags, and kinds 3 and 7 set nothing.
    const Case cases[] = {{1, 0, 0, 0x1}, {1, 1, 0, 0x3}, {1, 1, 1, 0x4003}, {1, 0, 1, 0x4001}, {2, 1, 1, 0x4},
                          {3, 0, 0, 0}, {4, 0, 0, 0x20}, {5, 0, 0, 0x400000}, {7, 1, 1, 0}};
    for (const Case& c : cases) {
        // A new slot for each case keeps the bits of the case before out of the comparison.
        Slots l(1);
        Mark_Slot_Kind(&l.slot[0], c.kind, c.shear, c.extra);
        EXPECT_EQ(c.expected, l.status[0][1]) << c.kind;
    }
}

TEST_F(SlotStatus, FailedClassesMarkActiveDesignableSlotsOnly)
{
    struct Case { int32_t cls, pattern; };
    // Bits 24 to 27 of each pattern are the selector by which the message is chosen later:
    // 0x18000081 holds 8 (message 6112), 0x1e0000a0 holds 0xE (6120) and 0x10000081 holds 0
    // (6115). Class 1 gives the same pattern as class 2.
    const Case cases[] = {{2, 0x18000081}, {3, 0x1e0000a0}, {4, 0x1c000084}, {5, 0x1a000088}, {6, 0x10000081},
                          {7, 0x19400080}, {1, 0x18000081}};
    for (const Case& c : cases) {
        Slots l(3);
        l.status[1][0] = 0;   // inactive
        l.slot[2].kind = 12;  // not designable for kind 2
        // The class is handed back unchanged, so a caller can mark the slots and return the code
        // in one statement. Only slot 0 is both active and designable here.
        EXPECT_EQ(c.cls, Mark_Slots_Failed(c.cls, &l.list, 2));
        EXPECT_EQ(c.pattern, l.status[0][1]);
        EXPECT_EQ(0, l.status[1][1]);
        EXPECT_EQ(0, l.status[2][1]);
    }
    // Without a list there is nothing to mark, but the class still comes back.
    EXPECT_EQ(2, Mark_Slots_Failed(2, nullptr, 1));
    Slots empty(1);
    // The slot pointer remains valid while the count is 0, which shows that the count alone limits
    // the loop.
    empty.list.count = 0;
    Mark_Slots_Failed(2, &empty.list, 1);
    EXPECT_EQ(0, empty.status[0][1]);
}

TEST_F(SlotStatus, RoundingOfTheReinforcement)
{
    Slots l(1);
    // Both result bits are needed: the layers 0 to 3 are rounded with the bending result, value 21
    // only with the shear bit.
    l.status[0][1] = 0x3;
    double* v = l.values[0].data();
    // Rounding goes to the nearest multiple of 0.002: 0.0005 is 0.25 steps and becomes 0, 0.0011
    // is 0.55 steps and becomes 0.002, 1.2345 is 617.25 steps and becomes 1.234, 1.2351 is 617.55
    // steps and becomes 1.236.
    v[0] = 0.0005;
    v[1] = 0.0011;
    v[2] = 1.2345;
    v[3] = 1.2351;
    // A slightly negative value is cut to 0, unlike the -1 tested below.
    v[21] = -0.05;
    v[4] = -1.0;   // no ratio check of a slot with a negative ratio
    g_values[0] = 0.0f;   // no thickness: rounding only
    Finish_Nachweis_Result(&data, 0, &l.list);
    EXPECT_EQ(0.0, v[0]);
    EXPECT_DOUBLE_EQ(0.002, v[1]);
    EXPECT_DOUBLE_EQ(1.234, v[2]);
    EXPECT_DOUBLE_EQ(1.236, v[3]);
    EXPECT_EQ(0.0, v[21]);
    // The value -1 marks a result that could not be determined. It must survive the rounding, or a
    // failed design would read as no reinforcement required.
    v[0] = -1.0;
    v[21] = -1.0;
    Finish_Nachweis_Result(&data, 0, &l.list);
    EXPECT_EQ(-1.0, v[0]);
    EXPECT_EQ(-1.0, v[21]);
    // Without shear bit value 21 is left alone; inactive slots too.
    l.status[0][1] = 0x1;
    v[21] = 0.0005;
    Finish_Nachweis_Result(&data, 0, &l.list);
    EXPECT_EQ(0.0005, v[21]);
    l.status[0][0] = 0;
    // An active slot would have this value rounded to 0, so the unchanged 0.0005 proves that the
    // slot was skipped.
    v[1] = 0.0005;
    Finish_Nachweis_Result(&data, 0, &l.list);
    EXPECT_EQ(0.0005, v[1]);
}

TEST_F(SlotStatus, GroupMaximaExceedingTheRatioMarkOnlyTheirItem)
{
    // h 20 cm, maximum ratio 8 % → 160 cm²/m over four layers. Item A: two
    // slots, each below the limit alone, their maxima together above it.
    int itemA = 0, itemB = 0;
    Slots l(4);
    // The maxima of item A by layer are 50, 40, 50 and 40, together 180 and above 160, while its
    // slots alone have 100 and 80. Item B reaches 40 and stays unmarked.
    const double rows[4][4] = {{50, 0, 50, 0}, {0, 40, 0, 40}, {10, 10, 10, 10}, {10, 10, 10, 10}};
    for (int i = 0; i < 4; ++i) {
        l.status[i][1] = SLOT_BENDING;
        // Slots with the same item pointer form a group; the integers behind the pointers only
        // supply two distinct addresses.
        l.slot[i].item = i < 2 ? static_cast<void*>(&itemA) : static_cast<void*>(&itemB);
        for (int k = 0; k < 4; ++k) l.values[i][k] = rows[i][k];
    }
    Finish_Nachweis_Result(&data, 0, &l.list);
    EXPECT_EQ(SLOT_MSG_RATIO | SLOT_BENDING, l.status[0][1]);
    EXPECT_EQ(SLOT_MSG_RATIO | SLOT_BENDING, l.status[1][1]);
    EXPECT_EQ(SLOT_BENDING, l.status[2][1]);
    EXPECT_EQ(SLOT_BENDING, l.status[3][1]);
    // Value 4 holds each slot's own ratio in %.
    EXPECT_DOUBLE_EQ(5.0, l.values[0][4]);
    EXPECT_DOUBLE_EQ(2.0, l.values[2][4]);
}

TEST_F(SlotStatus, SlotRatioAboveTheGivenMaximumMarksTheSlotAlone)
{
    // A maximum given in value 55 replaces the built-in one; 2.2 % would be far below the 8 % of
    // the test above.
    g_values[55] = 2.0f;   // maximum 2 %
    int itemA = 0;
    Slots l(2);
    for (int i = 0; i < 2; ++i) {
        l.slot[i].item = &itemA;
        l.status[i][1] = SLOT_CRACK;
    }
    data.type_number = 32;   // crack control
    for (int k = 0; k < 4; ++k) l.values[0][k] = 11.0;   // 44 / 20 = 2.2 %
    l.values[1][0] = -1.0;                               // a layer not determinable: no group check
    Finish_Nachweis_Result(&data, 0, &l.list);
    // A slot that exceeds the maximum by itself gets the abort bit as well, with the message of
    // crack control. Its neighbour of the same item keeps its status.
    EXPECT_EQ(SLOT_CRACK | SLOT_MSG_ABORT | SLOT_MSG_CRACK_RATIO, l.status[0][1]);
    EXPECT_EQ(SLOT_CRACK, l.status[1][1]);
    EXPECT_DOUBLE_EQ(2.2, l.values[0][4]);
}

TEST_F(SlotStatus, OldDinMaximumRatioDependsOnTheConcrete)
{
    data.type_number = 1;   // old DIN 1045 design
    Slots l(1);
    l.status[0][1] = SLOT_BENDING;
    for (int k = 0; k < 4; ++k) l.values[0][k] = 30.0;   // 120 / 20 = 6 %
    Finish_Nachweis_Result(&data, 0, &l.list);            // word 13 = 0: 5 %
    EXPECT_EQ(SLOT_BENDING | SLOT_MSG_RATIO, l.status[0][1]);
    // The first run left the message bit and the ratio of 6 % in the slot. Both are cleared so
    // that the second run shows only the effect of the concrete word, since 6 % lies between the
    // limits of 5 % and 9 %.
    l.status[0][1] = SLOT_BENDING;
    l.values[0][4] = 0.0;
    g_words[13] = 3;                                       // 9 %
    Finish_Nachweis_Result(&data, 0, &l.list);
    EXPECT_EQ(SLOT_BENDING, l.status[0][1]);
}

TEST_F(SlotStatus, ShearHarmonisationCopiesTheLargestShearForce)
{
    int item = 0;
    Slots l(3);
    // Slots of one item are harmonised when their value 21 is equal after rounding. Slots 0 and 1
    // both come to 2.0, while slot 2 with 4.0 stands apart although it has the largest shear force
    // of the item.
    const double asq[3] = {2.0, 2.0005, 4.0};
    const double ved[3] = {100.0, 150.0, 300.0};
    for (int i = 0; i < 3; ++i) {
        l.slot[i].item = &item;
        l.status[i][1] = SLOT_BENDING | SLOT_SHEAR;
        l.values[i][21] = asq[i];
        l.values[i][23] = ved[i];
        // The number 10 i + k names slot and value, so each copied entry shows where it came from:
        // 35 in value 25 can only be from slot 1.
        for (int k : {22, 24, 25, 26, 27, 28, 29}) l.values[i][k] = 10.0 * i + k;
    }
    g_values[0] = 0.0f;   // no ratio check
    Finish_Nachweis_Result(&data, 0, &l.list);
    // 2.0005 rounds to 2.0 (0.002 steps); slot 1 is the donor of slot 0.
    for (int s : {0, 1}) {
        EXPECT_DOUBLE_EQ(2.0, l.values[s][21]);
        EXPECT_EQ(150.0, l.values[s][23]);
        for (int k : {22, 24, 25, 26, 29}) EXPECT_EQ(10.0 + k, l.values[s][k]) << s << " " << k;
        // The donor itself is changed too, as its value 27 was 37 before the call.
        EXPECT_EQ(0.0, l.values[s][27]);   // donor without separate directions
    }
    EXPECT_EQ(300.0, l.values[2][23]);
    // 49 = 10 x 2 + 29 is the slot's own entry, so nothing was copied into slot 2.
    EXPECT_EQ(49.0, l.values[2][29]);
}

TEST_F(SlotStatus, NoShearHarmonisationForApplication103OrOldDin)
{
    // Variant 0 has application 103 with the current norm, variant 1 the old DIN with application
    // 0, so each condition has to stop the copying by itself.
    for (int variant = 0; variant < 2; ++variant) {
        int item = 0;
        Slots l(2);
        for (int i = 0; i < 2; ++i) {
            l.slot[i].item = &item;
            l.status[i][1] = SLOT_BENDING | SLOT_SHEAR;
            l.values[i][21] = 2.0;
            // Equal values 21 with shear forces of 100 and 200 are what harmonisation looks for;
            // if it ran, slot 0 would end with 200.
            l.values[i][23] = 100.0 * (i + 1);
        }
        g_values[0] = 0.0f;
        if (variant == 0) plat_curob_set_application_number(103);
        else data.type_number = 1;
        Finish_Nachweis_Result(&data, 0, &l.list);
        EXPECT_EQ(100.0, l.values[0][23]);
        plat_curob_set_application_number(0);
        data.type_number = 31;
    }
}

TEST_F(SlotStatus, MessagesBySelector)
{
    struct Case { int32_t selector, app; std::vector<int> expected; };
    // Selectors 1 to 7 are read bit by bit: 1 gives 6119, 2 gives 6117 and 4 gives 6118, or 6124
    // for application 103. Thus 6 = 2 + 4 writes 6117 and 6118. The selectors from 8 on that are
    // listed write one number each.
    const std::vector<Case> cases = {
        {0, 0, {6115}}, {8, 0, {6112}}, {9, 0, {6116}}, {0xA, 0, {6114}}, {0xC, 0, {6113}}, {0xE, 0, {6120}},
        {0xF, 0, {6116}}, {1, 0, {6119}}, {6, 0, {6117, 6118}}, {6, 103, {6117, 6124}}, {5, 0, {6118, 6119}},
        {7, 0, {6117, 6118, 6119}}, {3, 0, {6117, 6119}}, {4, 103, {6124}}};
    for (const Case& c : cases) {
        Reset_Nachweis_Error();
        // Messages are appended to this file, so it is removed before each case; otherwise the
        // numbers of earlier cases would be counted again.
        std::filesystem::remove(path("AB01nw.erf"));
        plat_curob_set_application_number(c.app);
        EXPECT_EQ(1, Write_Nachweis_Message(12, 3.5, 0.0, c.selector, 31, "Biegung", 2));
        EXPECT_EQ(c.expected, warning_numbers()) << c.selector;
    }
    // The file now holds the last case only. The line puts check, name and item before the member
    // and the abscissa, which is not the order of the arguments.
    EXPECT_NE(std::string::npos, read("AB01nw.erf").find("31 Biegung 2 12 3.50 0.00"));
}

// A failed bending design (6117) says behind its numbers what failed and
// where: the check, the item, the member and the abscissa.
TEST_F(SlotStatus, AFailedBendingDesignSaysWhatFailed)
{
    Reset_Nachweis_Error();
    std::filesystem::remove(path("AB01nw.erf"));
    plat_curob_set_application_number(0);
    EXPECT_EQ(1, Write_Nachweis_Message(1, 2.35, 0.0, 2, 7, "Lastkollektivgruppe", 4));
    EXPECT_EQ(std::vector<int>{6117}, warning_numbers());
    EXPECT_NE(std::string::npos,
              read("AB01nw.erf")
                  .find("7 Lastkollektivgruppe 4 1 2.35 0.00: Nachweis 7, Lastkollektivgruppe 4, Stab 1 bei s = 2.35 m: "
                        "die Biegebemessung findet keinen Dehnungszustand, der die Schnittgrößen trägt"));
}

// A failed fatigue check (6114) names the part that failed by the cause
// bits of the station's status: the reinforcement without one, the concrete
// (0x800) and the links (0x1000: no truss; with 0x100 no lever arm); the
// concrete bit names the concrete whatever the links.
TEST_F(SlotStatus, AFailedFatigueCheckNamesWhatFailed)
{
    const std::string where = "33 Lastkollektiv 1 5 4.50 0.00: Nachweis 33, Lastkollektiv 1, Stab 5 bei s = 4.50 m: ";
    const std::string steel =
        "der Ermüdungsnachweis ist nicht geführt: die Bewehrung, die er für die Spannungsschwingbreite verlangt, "
        "übersteigt den größten Bewehrungsgrad (Stelle 46 der Gleitkommazahlen, in % der Dicke), oder die "
        "Biegebemessung vor dem Nachweis (w0 = 1) findet keinen Dehnungszustand (Delta sigma_Rsk, Dicke und Lasten "
        "prüfen); die Stelle ist für diese Kombination nicht nachgewiesen.";
    const std::string concrete =
        "der Ermüdungsnachweis des Betons ist nicht erfüllt: der Ermüdungswert U_c der Betondruckspannungen "
        "übersteigt 1 (Dicke, Beton, Zeitpunkt der Erstbelastung t_0 und Lasten prüfen); die Stelle ist für diese "
        "Kombination nicht nachgewiesen.";
    const std::string links =
        "der Ermüdungsnachweis der Querkraftbewehrung ist nicht geführt: die Querkraftbemessung eines Zustands "
        "findet kein Fachwerk, v_Ed übersteigt v_Rd,max (Dicke, Beton und Lasten prüfen); die Stelle ist für diese "
        "Kombination nicht nachgewiesen.";
    const std::string lever =
        "der Ermüdungsnachweis der Querkraftbewehrung ist nicht geführt: die Querkraftbemessung eines Zustands "
        "findet keinen Hebelarm, der innere Hebelarm z = d - c_v,D - min(c_v,D; 3 cm), höchstens h - d1 - d2, ist "
        "nicht positiv (Dicke, Achsabstände und Betondeckung c_v,D prüfen); die Stelle ist für diese Kombination "
        "nicht nachgewiesen.";
    const int32_t noLever = SLOT_FATIGUE_LINKS_FAILED | SLOT_FATIGUE_LINKS_NO_LEVER_ARM;
    // The order of precedence is concrete, then links, then reinforcement. The second and the last
    // case carry failed links as well and still expect the text for the concrete; 0x100 matters
    // only if the links decide.
    const struct {
        int32_t status;
        const std::string& text;
    } cases[] = {
        {SLOT_MSG_FATIGUE_RATIO | 0x20a | noLever, lever},
        {SLOT_MSG_FATIGUE_RATIO | 0x60a | SLOT_FATIGUE_CONCRETE_FAILED | noLever, concrete},
        {SLOT_MSG_FATIGUE_RATIO | 0x208, steel},
        {SLOT_MSG_FATIGUE_RATIO | 0x208 | SLOT_SUB_400 | SLOT_FATIGUE_CONCRETE_FAILED, concrete},
        {SLOT_MSG_FATIGUE_RATIO | 0x20a | SLOT_FATIGUE_LINKS_FAILED, links},
        {SLOT_MSG_FATIGUE_RATIO | 0x60a | SLOT_FATIGUE_CONCRETE_FAILED | SLOT_FATIGUE_LINKS_FAILED, concrete},
    };
    plat_curob_set_application_number(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Reset_Nachweis_Error();
        std::filesystem::remove(path("AB01nw.erf"));
        // The selector is cut out of bits 24 to 27 of the status, and the whole status follows as
        // the last argument because the selector alone cannot tell which part failed.
        EXPECT_EQ(1, Write_Nachweis_Message(5, 4.5, 0.0, (c.status >> 24) & 0xF, 33, "Lastkollektiv", 1, c.status));
        EXPECT_EQ(std::vector<int>{6114}, warning_numbers());
        const std::string text = read("AB01nw.erf");
        // The line break at the end of the search text makes sure that the message stops there and
        // no second cause follows.
        EXPECT_NE(std::string::npos, text.find(where + c.text + "\n")) << text;
    }
}

TEST_F(SlotStatus, ExtremRowsByStatus)
{
    // Filling a row with one number makes every voided or changed entry stand out.
    auto row_of = [](double v) { return std::vector<double>(SLOT_VALUES, v); };
    {   // no message, both results, current family: value 26 from 0 to 1
        std::vector<double> r = row_of(0.0);
        const int32_t st = 0x3;
        Init_Extrem_Result(31, 0, &st, r.data());
        EXPECT_EQ(1.0, r[26]);
        EXPECT_EQ(0.0, r[23]);
    }
    {   // old DIN: value 23
        std::vector<double> r = row_of(0.0);
        const int32_t st = 0x3;
        Init_Extrem_Result(1, 0, &st, r.data());
        EXPECT_EQ(1.0, r[23]);
    }
    {   // input abort of a designed slot: 0..8, 21, 32 voided
        std::vector<double> r = row_of(5.0);
        const int32_t st = 0x18000083;
        Init_Extrem_Result(31, 0, &st, r.data());
        for (int k = 0; k <= 8; ++k) EXPECT_EQ(-1.0, r[k]);
        EXPECT_EQ(-1.0, r[21]);
        EXPECT_EQ(-1.0, r[32]);
        EXPECT_EQ(5.0, r[13]);
    }
    {   // crack control failed with minimum reinforcement (selector 0xC)
        std::vector<double> r = row_of(5.0);
        const int32_t st = 0x1c000084 | SLOT_SUB_200 | SLOT_SUB_400;
        Init_Extrem_Result(32, 0, &st, r.data());
        for (int k = 13; k <= 20; ++k) EXPECT_EQ(-1.0, r[k]);
        EXPECT_EQ(5.0, r[21]);
    }
    {   // shear not possible (selector 4): the shear values, bending kept
        std::vector<double> r = row_of(5.0);
        const int32_t st = SLOT_MSG_SHEAR | 0x3;
        Init_Extrem_Result(31, 0, &st, r.data());
        EXPECT_EQ(5.0, r[0]);
        for (int k : {24, 26, 29, 21, 32, 33}) EXPECT_EQ(-1.0, r[k]);
        EXPECT_EQ(5.0, r[23]);
        // The row is used again on purpose: value 0 was still 5 after the first call, so the -1
        // comes from application 103. The number remains set for the block below until TearDown.
        plat_curob_set_application_number(103);
        Init_Extrem_Result(31, 0, &st, r.data());
        EXPECT_EQ(-1.0, r[0]);
    }
    {   // bending failed (selector 2)
        std::vector<double> r = row_of(5.0);
        const int32_t st = SLOT_MSG_BENDING | 0x3;
        Init_Extrem_Result(31, 0, &st, r.data());
        for (int k : {0, 8, 13, 20, 23, 24, 25, 26, 29, 21, 31, 32, 33}) EXPECT_EQ(-1.0, r[k]) << k;
        EXPECT_EQ(5.0, r[22]);
    }
}

// A fatigue row (current family, type 33, links checked: 0x20a) keeps the
// reinforcement and its stresses only where the reinforcement stands (bit
// 0x10000 beside the fatigue failure's selector 0xA): failed links are -1,
// links that passed beside a failed concrete keep their values. Without the
// bit, or with another selector than 0xA beside it, the reinforcement and
// its stresses are not determinable.
TEST_F(SlotStatus, FatigueRowsKeepTheReinforcementOnlyWhereItStands)
{
    // The status combines the fatigue failure with the result bits of a row whose links were
    // checked; the cases add only the causes.
    const int32_t fatigue = SLOT_MSG_FATIGUE | 0x20a;
    const struct {
        const char* what;
        int32_t status;
        bool kept, links;
    } cases[] = {
        {"links alone", fatigue | SLOT_FATIGUE_LINKS_FAILED | SLOT_FATIGUE_STEEL_DESIGNED, true, false},
        {"concrete alone", fatigue | SLOT_SUB_400 | SLOT_FATIGUE_CONCRETE_FAILED | SLOT_FATIGUE_STEEL_DESIGNED, true,
         true},
        {"concrete and links",
         fatigue | SLOT_SUB_400 | SLOT_FATIGUE_CONCRETE_FAILED | SLOT_FATIGUE_LINKS_FAILED | SLOT_FATIGUE_STEEL_DESIGNED,
         true, false},
        {"concrete, reinforcement failed", fatigue | SLOT_SUB_400 | SLOT_FATIGUE_CONCRETE_FAILED, false, false},
        {"another selector beside the bit", fatigue | 0x1000000 | SLOT_FATIGUE_STEEL_DESIGNED, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> r(SLOT_VALUES, 5.0);
        Init_Extrem_Result(33, 0, &c.status, r.data());
        for (int k : {0, 3, 4, 8}) EXPECT_EQ(c.kept ? 5.0 : -1.0, r[size_t(k)]) << k;
        // These values stay in every case, whatever failed.
        for (int k : {17, 22, 27}) EXPECT_EQ(5.0, r[size_t(k)]) << k;
        for (int k : {13, 16}) EXPECT_EQ(c.kept ? 5.0 : -1.0, r[size_t(k)]) << k;
        if (c.kept) {
            for (int k : {18, 21, 23, 26}) EXPECT_EQ(5.0, r[size_t(k)]) << k;
        }
        // Values 30 and 31 belong to the links. They are also voided in the rows without a
        // standing reinforcement, even though no link failure is set there.
        EXPECT_EQ(c.links ? 5.0 : -1.0, r[30]);
        EXPECT_EQ(c.links ? 5.0 : -1.0, r[31]);
    }
}

TEST_F(SlotStatus, Message6121AtMostOncePerRun)
{
    std::vector<double> r(SLOT_VALUES, 0.0);
    const int32_t compressed = 0x43;
    Init_Extrem_Result(31, 0, &compressed, r.data());
    Init_Extrem_Result(31, 0, &compressed, r.data());
    const int32_t ratio = SLOT_MSG_RATIO | 0x43;   // selector 1 writes it too
    Init_Extrem_Result(31, 0, &ratio, r.data());
    EXPECT_EQ(std::vector<int>{6121}, warning_numbers());
    // This reset starts a new run and allows the message once more. The file is not removed, so
    // the list below contains the first 6121 and the new one.
    Reset_Rcdesign_State();
    Init_Extrem_Result(31, 0, &ratio, r.data());
    EXPECT_EQ((std::vector<int>{6121, 6121}), warning_numbers());
}

TEST_F(SlotStatus, RatioOfTheExtremizedRows)
{
    // Stride 3 (n = 2): value k at 3k.
    std::vector<double> mn(15, 0.0), mx(15, 0.0);
    const double layers[4] = {2, 2, 3, 3};
    for (int k = 0; k < 4; ++k) {
        mx[3 * k] = layers[k];
        mn[3 * k] = layers[k] / 2;
    }
    int32_t st = 0x1;
    EXPECT_EQ(0, Calc_Bewehrungsgrad(nullptr, 0, &st, 2, mn.data(), mx.data()));
    EXPECT_DOUBLE_EQ(0.5, mx[12]);    // 10 cm²/m in a 20 cm plate
    EXPECT_DOUBLE_EQ(0.25, mn[12]);
    // 9.0 is a marker that the calculation would replace by 0.5. It is still there after each of
    // the following calls, which proves that the row was left alone.
    mx[12] = 9.0;
    st = SLOT_MSG_RATIO;
    Calc_Bewehrungsgrad(nullptr, 0, &st, 2, mn.data(), mx.data());
    EXPECT_EQ(9.0, mx[12]);
    st = 0x1;
    g_values[0] = 0.0f;
    Calc_Bewehrungsgrad(nullptr, 0, &st, 2, mn.data(), mx.data());
    EXPECT_EQ(9.0, mx[12]);
    // The thickness is restored so that the element type is the only remaining reason to skip the
    // calculation.
    g_values[0] = 20.0f;
    g_words[0] = 1;   // no plane element
    Calc_Bewehrungsgrad(nullptr, 0, &st, 2, mn.data(), mx.data());
    EXPECT_EQ(9.0, mx[12]);
}

TEST_F(SlotStatus, ControlpointOutputFromTheSwitchesOfThePoint)
{
    // Points without a line of their own take the default record: output
    // switch 11, second 12, third 13, fourth 18, stream word 14.
    struct Case {
        int32_t s11, s12, s13, s18, s14;
        int32_t output, fourth;
    };
    // The mask adds 1 for the output switch, 2 for the second and 4 for the third, so all three
    // give 7. With the output switch 0 the others have no effect, and the fourth is reported
    // separately as 0x10000.
    const Case cases[] = {{0, 1, 1, 1, 4, 0, 0},       {1, 0, 0, 0, 4, 1, 0},     {1, 1, 0, 0, 4, 3, 0},
                          {1, 0, 1, 0, 4, 5, 0},       {1, 1, 1, 1, 4, 7, 0x10000}};
    for (const Case& c : cases) {
        DetailpointRecord d = Member_Detail_Default();
        d.w[11] = c.s11;
        d.w[12] = c.s12;
        d.w[13] = c.s13;
        d.w[18] = c.s18;
        d.w[14] = c.s14;
        // The empty file provides no line for the point, which forces the default record to be
        // used.
        FILE* f = std::tmpfile();
        ASSERT_NE(nullptr, f);
        ASSERT_EQ(1, Read_Detailpoints(f, "2DETAILPOINTS", 1, &d, "4DETAILPOINTS", 3, nullptr));
        std::fclose(f);
        const DetailMaskRecord* r = Get_Controlpoint_Output(0);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(c.output, r->mask) << c.s11 << c.s12 << c.s13;
        EXPECT_EQ(c.fourth, r->switch18);
        EXPECT_EQ(c.s14, r->switch14);
    }
    // The points read here are global state and would otherwise remain for later tests.
    Reset_Detailpoints();
}
