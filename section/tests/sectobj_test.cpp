// Tests of the section object model: numbering rule shared by the lists,
// reference counts of nodes, edges and laws, wrong-kind part operations,
// the keep flag, list operations by identity, id and number, the scaling
// block, the law values of a part and the part pre-strain plane.
#include <cstring>

#include "section/tests/secttest.h"

using namespace secttest;

namespace {

class SectObj : public SectionTest {};

TEST_F(SectObj, NumberingRuleIsSharedByTheLists)
{
    Querschnittsknoten* a = New_Querschnittsknoten(10, 0, 0);
    Querschnittsknoten* b = New_Querschnittsknoten(11, 1, 0);
    Set_Ref_Number(&b->hdr, 7);
    double v[LAW_VALUES] = {};
    Spannungsdehnungslinie* law = New_Spannungsdehnungslinie(12, 1, "x", v);
    ASSERT_EQ(Add_Querschnittsknoten(s, a), 1);
    ASSERT_EQ(Add_Querschnittsknoten(s, b), 1);
    ASSERT_EQ(Add_Spannungsdehnungslinie(s, law), 1);
    EXPECT_EQ(Get_Ref_Number(&a->hdr), 1);
    EXPECT_EQ(Get_Ref_Number(&b->hdr), 7);
    EXPECT_EQ(Get_Ref_Number(&law->hdr), 8);  // another list, same numbering
    // A read number below the highest is kept and does not lower it.
    Querschnittsknoten* c = New_Querschnittsknoten(13, 2, 0);
    Set_Ref_Number(&c->hdr, 3);
    Add_Querschnittsknoten(s, c);
    EXPECT_EQ(Get_Ref_Number(&c->hdr), 3);
    EXPECT_EQ(s->highest, 8);

    EXPECT_EQ(Find_Querschnittsknoten_Nummer(s, 7), b);
    EXPECT_EQ(Find_Querschnittsknoten_Id(s, 13), c);
    EXPECT_EQ(Find_Spannungsdehnungslinie_Nummer(s, 8), law);
    EXPECT_EQ(Find_Querschnittsknoten_Id(s, 99), nullptr);
    EXPECT_EQ(Get_Querschnittsknoten_Index(s, c), 2);
    EXPECT_EQ(Get_Querschnittsknoten(s, 3), nullptr);
    EXPECT_EQ(Get_Querschnittsknoten(s, -1), nullptr);

    // Remove takes the item out, moves the rest up and releases nothing.
    EXPECT_EQ(Remove_Querschnittsknoten(s, 0), a);
    EXPECT_EQ(Get_Querschnittsknoten_Anzahl(s), 2);
    EXPECT_EQ(Get_Querschnittsknoten(s, 0), b);
    EXPECT_EQ(Remove_Querschnittsknoten(s, 5), nullptr);
    Free_Querschnittsknoten(a);
}

TEST_F(SectObj, ReferenceCountsFollowTheUsers)
{
    Spannungsdehnungslinie* law = add_material(s, "C30/37");
    Querschnittsgruppe* tri = add_polygon(s, law, {{0, 0}, {1, 0}, {0, 1}});
    ASSERT_EQ(Get_Querschnittsknoten_Anzahl(s), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get_Ref_Count(&Get_Querschnittsknoten(s, i)->hdr), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get_Ref_Count(&Get_Querschnittskante(s, i)->hdr), 1);
    EXPECT_EQ(Get_Ref_Count(&law->hdr), 1);
    EXPECT_EQ(Get_Querschnittsflaeche_Anzahl(tri), 3);

    // A point on an area part is refused and leaves the node alone.
    Querschnittsknoten* n = Get_Querschnittsknoten(s, 0);
    EXPECT_EQ(Add_Punktgruppe_Punkt(tri, n, 1.0), nullptr);
    EXPECT_EQ(Get_Ref_Count(&n->hdr), 2);
    EXPECT_EQ(Get_Querschnittsflaeche_Anzahl(tri), 3);
    EXPECT_EQ(Add_Liniengruppe_Linie(tri, Get_Querschnittskante(s, 0), 0.1), nullptr);
    EXPECT_EQ(Get_Punktgruppe_Anzahl(tri), 0);
    EXPECT_EQ(Get_Punktgruppe_Punkt(tri, 0), nullptr);
    EXPECT_EQ(Set_Querschnittskreis_Radius(tri, 2.0), 0);

    // Point group, circle and line group take their references.
    Querschnittsgruppe* bars = add_bars(s, law, {{0.5, 0.5}}, 2.0);
    EXPECT_EQ(Get_Ref_Count(&law->hdr), 2);
    PointItem* pi = Get_Punktgruppe_Punkt(bars, 0);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->area, 2.0);
    Set_Gruppenelement_Wert(pi, 3.0);
    EXPECT_EQ(pi->area, 3.0);
    EXPECT_EQ(Get_Ref_Count(&pi->node->hdr), 1);
    Querschnittsgruppe* circle = New_Querschnittskreis(9, law, n, 0.25);
    ASSERT_NE(circle, nullptr);
    Add_Section_Part(s, circle);
    EXPECT_EQ(Get_Ref_Count(&n->hdr), 3);
    Querschnittsgruppe* lines = New_Querschnittsliniengruppe(10, law);
    Add_Section_Part(s, lines);
    LineItem* li = Add_Liniengruppe_Linie(lines, Get_Querschnittskante(s, 0), 0.1);
    ASSERT_NE(li, nullptr);
    EXPECT_EQ(Get_Liniengruppe_Anzahl(lines), 1);
    EXPECT_EQ(Get_Liniengruppe_Linie(lines, 0), li);
    EXPECT_EQ(Get_Ref_Count(&Get_Querschnittskante(s, 0)->hdr), 2);

    // Changing the law moves the reference.
    Spannungsdehnungslinie* steel = add_material(s, "BSt 500 S");
    Set_Gruppe_Material(bars, steel);
    EXPECT_EQ(Get_Ref_Count(&law->hdr), 3);
    EXPECT_EQ(Get_Ref_Count(&steel->hdr), 1);

    // Removing and releasing a part drops its references again.
    EXPECT_EQ(Remove_Section_Part(s, Get_Section_Part_Index(s, circle)), circle);
    Free_Querschnittsgruppe(circle);
    EXPECT_EQ(Get_Ref_Count(&n->hdr), 2);
    EXPECT_EQ(Get_Ref_Count(&law->hdr), 2);
}

TEST_F(SectObj, CreationRefusesMissingObjects)
{
    Querschnittsknoten* n = New_Querschnittsknoten(1, 0, 0);
    EXPECT_EQ(New_Querschnittskante(1, n, nullptr, 0), nullptr);
    EXPECT_EQ(New_Querschnittsflaeche(1, nullptr), nullptr);
    EXPECT_EQ(New_Querschnittskreis(1, nullptr, n, 1.0), nullptr);
    Querschnittskante* e = New_Querschnittskante(1, n, n, 0.5);
    EXPECT_EQ(e->type, 1);
    Set_Querschnittskante_Stich(e, 0.0);
    EXPECT_EQ(e->type, 0);
    Free_Querschnittskante(e);
    EXPECT_EQ(Get_Ref_Count(&n->hdr), 0);
    Free_Querschnittsknoten(n);
    EXPECT_EQ(Get_Ref_Count(nullptr), 0);
    EXPECT_EQ(Get_Ref_Kind(nullptr), nullptr);
    EXPECT_EQ(Get_Section_Part_Count(nullptr), 0);
    EXPECT_EQ(Get_Section_Part_Index(nullptr, nullptr), -1);
}

TEST_F(SectObj, PartIndexOfAnotherSectionIsMinusOne)
{
    Querschnitt* other = New_Querschnitt(2, 0);
    Querschnittsgruppe* p = add_bars(other, add_material(other, "BSt 500 S"), {{0, 0}}, 1.0);
    EXPECT_EQ(Get_Section_Part_Index(other, p), 0);
    EXPECT_EQ(Get_Section_Part_Index(s, p), -1);
    EXPECT_EQ(Find_Section_Part_Id(other, 1), p);
    Free_Querschnitt(other);
}

TEST_F(SectObj, KeepFlagSurvivesFreeAndUserDataIsZeroed)
{
    Querschnitt* q = New_Querschnitt(3, 24);
    unsigned char* user = static_cast<unsigned char*>(Get_Querschnitt_Benutzerdaten(q));
    ASSERT_NE(user, nullptr);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(user[i], 0);
    add_rect(q, add_material(q, "C30/37"), 0, 0, 1, 1);
    q->flags |= QS_KEEP;
    Free_Querschnitt(q);
    EXPECT_EQ(Get_Section_Part_Count(q), 1);  // still intact
    EXPECT_EQ(Get_Querschnittsknoten_Anzahl(q), 4);
    q->flags &= ~QS_KEEP;
    Free_Querschnitt(q);
    EXPECT_EQ(Get_Querschnitt_Benutzerdaten(s), nullptr);
}

TEST_F(SectObj, SuperposedLawsInAnyOrderAreReleased)
{
    Spannungsdehnungslinie* concrete = add_material(s, "C30/37");
    Spannungsdehnungslinie* steel = add_material(s, "BSt 500 S");
    // The earlier law refers to the later one and the later to the earlier.
    Set_Spannungsdehnungslinie_Zusatz(concrete, steel, -1.0);
    Set_Spannungsdehnungslinie_Zusatz(steel, concrete, -1.0);
    EXPECT_EQ(Get_Ref_Count(&concrete->hdr), 1);
    EXPECT_EQ(steel->superposed_number, Get_Ref_Number(&concrete->hdr));
    // TearDown frees the section; the sanitizer checks the release order.
}

TEST_F(SectObj, ScalingBlockAndLawValues)
{
    Spannungsdehnungslinie* law = add_material(s, "BSt 500 S");
    Querschnittsgruppe* p = add_bars(s, law, {{0, 0}}, 1.0);
    PartScaling def = Get_Gruppe_Skalierung(p);
    EXPECT_EQ(def.mode, 0);
    EXPECT_EQ(def.factor, 1.0);
    PartScaling mine{1, 0.5};
    PartScaling prev = Swap_Gruppe_Skalierung(p, &mine);
    EXPECT_EQ(prev.factor, 1.0);
    EXPECT_EQ(Get_Gruppe_Skalierung(p).mode, 1);
    PartScaling none = Swap_Gruppe_Skalierung(nullptr, &mine);
    EXPECT_EQ(none.mode, 0);
    EXPECT_EQ(none.factor, 1.0);

    double v[LAW_VALUES];
    ASSERT_EQ(Get_Material_Law_Values(v, nullptr, nullptr), 1);  // "B35"
    EXPECT_EQ(v[LV_BETA_D], 23000.0);
    EXPECT_EQ(v[LV_EPS_D], -2.0);
    EXPECT_EQ(v[LV_EPS_U], -3.5);

    double src[LAW_VALUES] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    ASSERT_EQ(Get_Material_Law_Values(v, p, src), 1);
    EXPECT_EQ(v[LV_BETA_D], 500000.0);   // the old values come out
    EXPECT_EQ(law->values[LV_BETA_D], 1.0);  // the source went in
    EXPECT_EQ(law->values[13], 14.0);
    Get_Material_Law_Record(v, p);
    EXPECT_EQ(v[LV_EPS_Z], 4.0);
    p->law = nullptr;  // a part without law gives zeros
    Get_Material_Law_Record(v, p);
    EXPECT_EQ(v[LV_BETA_D], 0.0);
    p->law = law;
}

TEST_F(SectObj, PartPrestrainIsStoredOnlyWhenActive)
{
    Querschnittsgruppe* p = add_bars(s, add_material(s, "BSt 500 S"), {{0, 0}}, 1.0);
    PartPrestrain plane{0.5, 0.0, 0.1, 0x10000};
    Set_Gruppe_Vordehnung(p, &plane);  // engine option off
    EXPECT_EQ(p->prestrain.eps0, 0.0);
    EXPECT_EQ(p->prestrain.flags, 0);
    Set_Querschnitt_Optionen(0x10000);
    Set_Gruppe_Vordehnung(p, &plane);
    EXPECT_EQ(p->prestrain.eps0, 0.5);
    EXPECT_EQ(p->prestrain.kz, 0.1);
    PartPrestrain zero{0, 0, 0, 0x10000};
    Set_Gruppe_Vordehnung(p, &zero);
    EXPECT_EQ(p->prestrain.flags, 0);
    PartPrestrain off{0.5, 0, 0, 0};
    Set_Gruppe_Vordehnung(p, &off);
    EXPECT_EQ(p->prestrain.eps0, 0.0);
}

}  // namespace
