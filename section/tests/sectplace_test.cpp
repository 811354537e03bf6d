// Tests of the placement and the strain-plane forms: placing and undoing,
// a plane seen from a turned frame, polar and cartesian forms, the addition
// of planes, and the lazy update that recomputes only what is stale.
#include <cmath>
#include <cstring>

#include "section/sectplace.h"
#include "section/tests/secttest.h"

using namespace secttest;

namespace {

const double kPi = 3.14159265358979323846;

class SectPlace : public SectionTest {};

TEST_F(SectPlace, PlacementAndItsInverseRestoreTheNodes)
{
    Querschnittsknoten* a = add_node(s, 3.0, -1.0);
    Querschnittsknoten* b = add_node(s, 0.5, 2.5);
    Set_Querschnitt_Lage(s, 1.0, 2.0, kPi / 2, 0);
    Calc_Querschnittsknoten_Lage(s);
    // Origin moved to (1, 2), axes turned by 90 degrees: y' = dz, z' = -dy.
    EXPECT_NEAR(a->yp, -3.0, 1e-12);
    EXPECT_NEAR(a->zp, -2.0, 1e-12);
    EXPECT_NEAR(b->yp, 0.5, 1e-12);
    EXPECT_NEAR(b->zp, 0.5, 1e-12);
    // Placing the placed coordinates with the inverse gives y, z back.
    SectionPlacement inv;
    Copy_Lage(&s->placement, &inv, 1);
    const double c = std::cos(inv.angle), sn = std::sin(inv.angle);
    for (Querschnittsknoten* n : {a, b}) {
        const double dy = n->yp - inv.y0, dz = n->zp - inv.z0;
        EXPECT_NEAR(c * dy + sn * dz, n->y, 1e-12);
        EXPECT_NEAR(c * dz - sn * dy, n->z, 1e-12);
    }
    // Option 1 stores the inverse; placing twice with (p, p^-1) composes to identity.
    Set_Querschnitt_Lage(s, 1.0, 2.0, kPi / 2, 1);
    EXPECT_NEAR(s->placement.angle, -kPi / 2, 1e-15);
    EXPECT_NEAR(s->placement.y0, -2.0, 1e-12);
    EXPECT_NEAR(s->placement.z0, 1.0, 1e-12);
    Copy_Querschnitt_Lage(s, &s->placement, 1);  // own record, inverted in place
    EXPECT_NEAR(s->placement.y0, 1.0, 1e-12);
    EXPECT_NEAR(s->placement.z0, 2.0, 1e-12);
    Set_Querschnitt_Lage(s, 0, 0, 0, 0);
    Calc_Querschnittsknoten_Lage(s);
    EXPECT_EQ(a->yp, 3.0);
    EXPECT_EQ(a->zp, -1.0);
    EXPECT_EQ(Set_Querschnitt_Lage(nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(Copy_Lage(nullptr, &inv, 0), 0);
}

TEST_F(SectPlace, PlaneFormsAndAddition)
{
    StrainPlaneCart in{0, 1, 0, 0}, out{};
    ASSERT_EQ(Transform_Ebene_Lage(&in, 0, 0, kPi / 2, &out), 1);
    EXPECT_NEAR(out.eps0, 0.0, 1e-15);
    EXPECT_NEAR(out.ky, 0.0, 1e-15);
    EXPECT_NEAR(out.kz, -1.0, 1e-15);
    // Moving the origin adds the strain there: 2 + 0.5 * 3 + 0.25 * 4.
    StrainPlaneCart m{2, 0.5, 0.25, 7}, mo{};
    Transform_Ebene_Lage(&m, 3, 4, 0, &mo);
    EXPECT_DOUBLE_EQ(mo.eps0, 4.5);
    EXPECT_EQ(mo.fourth, 7.0);
    EXPECT_EQ(Transform_Ebene_Lage(nullptr, 0, 0, 0, &mo), 0);
    EXPECT_EQ(mo.eps0, 0.0);

    StrainPlaneCart c{1, 0, -1, 0};
    StrainPlane p{};
    Convert_Dehnungsebene_Polar(&c, &p);
    EXPECT_NEAR(p.angle, 3 * kPi / 2, 1e-15);
    EXPECT_DOUBLE_EQ(p.kappa, 1.0);
    EXPECT_EQ(p.eps0, 1.0);
    StrainPlaneCart back{};
    Convert_Dehnungsebene_Kartesisch(&p, &back);
    EXPECT_NEAR(back.ky, 0.0, 1e-15);
    EXPECT_NEAR(back.kz, -1.0, 1e-15);
    StrainPlaneCart flat{3, 0, 0, 0};
    Convert_Dehnungsebene_Polar(&flat, &p);
    EXPECT_EQ(p.angle, 0.0);
    EXPECT_EQ(p.kappa, 0.0);

    StrainPlane a{0, 0, 1, 0}, b{0, 0, -1, 0}, sum{9, 9, 9, 9};
    Add_Dehnungsebenen_Polar(&a, &b, &sum);
    EXPECT_EQ(sum.kappa, 0.0);
    EXPECT_EQ(sum.angle, 0.0);
    // (1, kappa 1 along y) + (2, kappa 1 along -z) -> angle -pi/4, not brought into [0, 2 pi).
    StrainPlane u{0, 1, 1, 0}, w{3 * kPi / 2, 2, 1, 1};
    Add_Dehnungsebenen_Polar(&u, &w, &sum);
    EXPECT_NEAR(sum.angle, -kPi / 4, 1e-15);
    EXPECT_NEAR(sum.kappa, std::sqrt(2.0), 1e-15);
    EXPECT_EQ(sum.eps0, 3.0);
    EXPECT_EQ(sum.fourth, 1.0);
    Add_Dehnungsebenen_Polar(nullptr, &u, &sum);
    EXPECT_EQ(sum.eps0, 1.0);

    // Polar form of -x (eps0 + ky y + kz z).
    PartPrestrain pre{0.5, 0.0, 2.0, 0x10000};
    Convert_Vordehnung_Polar(&pre, 2.0, &p);
    EXPECT_EQ(p.eps0, -1.0);
    EXPECT_DOUBLE_EQ(p.kappa, 4.0);
    EXPECT_NEAR(p.angle, 3 * kPi / 2, 1e-15);
}

TEST_F(SectPlace, UpdateRebuildsOnlyWhatIsStale)
{
    Spannungsdehnungslinie* c = add_material(s, "C30/37");
    add_rect(s, c, 0, 0, 1, 0.2);
    ASSERT_EQ(Update_Section(s, 0), 1);
    EXPECT_EQ(s->flags & 0x10007u, 0x10007u);
    EXPECT_EQ(c->segment_count, 3);
    EXPECT_EQ(s->envelope.e_cu, -3.5);

    // Spoil the derived data behind the update's back: a second update with
    // mask 0 must leave it alone.
    Querschnittsknoten* n = Get_Querschnittsknoten(s, 1);
    n->yp = 99.0;
    c->segment_count = 0;
    s->envelope.e_cu = 42.0;
    ASSERT_EQ(Update_Section(s, 0), 1);
    EXPECT_EQ(n->yp, 99.0);
    EXPECT_EQ(c->segment_count, 0);
    EXPECT_EQ(s->envelope.e_cu, 42.0);

    // A changed placement (even in one bit) recomputes the coordinates only.
    s->placement.angle = 0.0;
    s->placement.y0 = -0.0;
    Update_Section(s, 0);
    EXPECT_EQ(n->yp, 1.0);
    EXPECT_EQ(c->segment_count, 0);
    // The mask clears what it names.
    Update_Section(s, QS_LAWS | QS_ENVELOPE);
    EXPECT_EQ(c->segment_count, 3);
    EXPECT_EQ(s->envelope.e_cu, -3.5);
    // Changed node coordinates are noticed through the mask only.
    Set_Querschnittsknoten_Koordinaten(n, 2.0, 0.0);
    Update_Section(s, 0);
    EXPECT_EQ(n->yp, 1.0);
    Update_Section(s, QS_PLACED);
    EXPECT_EQ(n->yp, 2.0);
    EXPECT_EQ(Update_Section(nullptr, 0), 0);
}

TEST_F(SectPlace, LawsChangedBehindTheSectionAreRebuilt)
{
    Spannungsdehnungslinie* c = add_material(s, "C30/37");
    add_rect(s, c, 0, 0, 1, 0.2);
    Update_Section(s, 0);
    // Values replaced without the section (the two-argument form): the
    // update notices the change and rebuilds.
    double v[LAW_VALUES];
    std::memcpy(v, c->values, sizeof(v));
    v[LV_EXPONENT] = 1.0;
    Set_Spannungsdehnungslinie_Werte(c, v);
    EXPECT_TRUE(s->flags & QS_LAWS);
    Update_Section(s, 0);
    EXPECT_EQ(c->segments[1].shape, 1);
    // A law added after the update is built by the next one.
    Spannungsdehnungslinie* st = add_material(s, "BSt 500 S");
    EXPECT_EQ(st->segment_count, 0);
    Update_Section(s, 0);
    EXPECT_EQ(st->segment_count, 3);
    // A changed family counts too.
    st->type |= 5u << 24;
    Update_Section(s, 0);
    EXPECT_EQ(st->built_type, st->type);
}

TEST_F(SectPlace, PartPrestrainStateAndFourthComponent)
{
    Querschnittsgruppe* p = add_bars(s, add_material(s, "BSt 500 S"), {{0, 0}}, 1.0);
    Update_Section(s, 0);
    EXPECT_FALSE(s->flags & QS_PART_PRESTRAIN);
    // A plane set directly (as a reader would) is found by the scan, which
    // switches the engine option on only for its duration.
    p->prestrain = PartPrestrain{0.2, 0, 0, 0x10000};
    Update_Section(s, 0);
    EXPECT_FALSE(s->flags & QS_PART_PRESTRAIN);  // check already done
    Update_Section(s, QS_PART_CHECKED);
    EXPECT_TRUE(s->flags & QS_PART_PRESTRAIN);
    EXPECT_EQ(Get_Querschnitt_Optionen(), 0);
    EXPECT_EQ(Is_Vierte_Komponente_Aktiv(s), 0);
    EXPECT_EQ(Is_Gruppe_Vordehnung_Aktiv(&p->prestrain), 0);
    Set_Querschnitt_Optionen(0x10000);
    EXPECT_EQ(Is_Vierte_Komponente_Aktiv(s), 1);
    EXPECT_EQ(Is_Gruppe_Vordehnung_Aktiv(&p->prestrain), 1);
    p->prestrain.flags = 0;
    Check_Gruppen_Vordehnung(s);
    EXPECT_EQ(Is_Vierte_Komponente_Aktiv(s), 0);
    Reset_Querschnitt_Flags(s, 0xffffffffu);
    EXPECT_EQ(s->flags & 0x10007u, 0u);
    EXPECT_EQ(Get_Vordehnung_Faktor(), 1.0);
    EXPECT_EQ(Set_Vordehnung_Faktor(0.5), 1.0);
    EXPECT_EQ(Get_Vordehnung_Faktor(), 0.5);
}

}  // namespace
