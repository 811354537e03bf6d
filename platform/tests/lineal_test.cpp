// The ruler stand-in: arguments kept, the model range of each edge from the
// screen-to-model conversions, one model-to-screen call per tick at round
// values, ticks drawn in colour 2 and the drawing-log lines.
#include "plat_fixture.h"
#include "platform/zudizarada.h"

namespace {

// Model 0..40 (y, to the left) and 0..20 (z, down) on 400 x 200 pixels at
// (100, 50): 10 pixels per unit, as a section drawing sets it up.
int calls_y_to_x = 0, calls_z_to_y = 0;
int y_to_x(double y) { ++calls_y_to_x; return (int)((40.0 - y) * 10.0 + 100.0); }
int z_to_y(double z) { ++calls_z_to_y; return (int)(z * 10.0 + 50.0); }
double x_to_y(int x) { return 40.0 - (x - 100) / 10.0; }
double y_to_z(int y) { return (y - 50) / 10.0; }

} // namespace

using PlatLinealTest = PlatTest;

TEST_F(PlatLinealTest, KeepsArgumentsAndCallsTheConversionOncePerTick)
{
    Draw_Lineal();  // nothing set yet
    EXPECT_EQ(plat_draw_log_find("Draw_Lineal", "-"), 1);

    Set_Lineal_Type(15);
    Set_Lineal_Color(200, 201, 4);
    Set_Lineal_Viewport(17, 80, 30, 520, 270);
    Set_Lineal_Transform(y_to_x, z_to_y, x_to_y, y_to_z);
    const PlatLineal l = plat_lineal();
    EXPECT_EQ(l.type, 15);
    EXPECT_EQ(l.colour[1], 201);
    EXPECT_EQ(l.mode, 17);
    EXPECT_EQ(l.viewport[2], 520);
    EXPECT_EQ(l.y_to_x, &y_to_x);
    EXPECT_EQ(l.y_to_z, &y_to_z);
    EXPECT_EQ(plat_draw_log_find("Set_Lineal_Viewport", "17 80 30 520 270"), 1);

    calls_y_to_x = calls_z_to_y = 0;
    pxFgc(9);
    Draw_Lineal();
    // Top edge: x 95..520 is model y 40.5..-2; step 5 -> 40, 35, ..., 0 (9
    // ticks). Left edge: y 45..270 is model z -0.5..22; step 2 -> 0..22 (12).
    EXPECT_EQ(calls_y_to_x, 9);
    EXPECT_EQ(calls_z_to_y, 12);
    EXPECT_EQ(plat_draw_log_find("Lineal_Tick", nullptr), 21);
    EXPECT_EQ(plat_draw_log_find("Lineal_Tick", "y 40 100"), 1);
    EXPECT_EQ(plat_draw_log_find("Lineal_Tick", "y 0 500"), 1);
    EXPECT_EQ(plat_draw_log_find("Lineal_Tick", "z 20 250"), 1);
    EXPECT_EQ(plat_draw_log_find("Draw_Lineal", "ticks y=9 z=12"), 1);
    EXPECT_EQ(plat_draw_log_find("pxLine", "300 30 300 37 c=201"), 1);  // tick at y = 20
    EXPECT_EQ(pxQFgc(), 9);  // the caller's colour stays

    plat_test_reset();
    EXPECT_EQ(plat_lineal().y_to_x, nullptr);
    EXPECT_FALSE(plat_lineal().viewport_set);
}
