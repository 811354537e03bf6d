// Test helpers of the cross-section engine: a fixture that resets the
// engine-wide state and owns one section, and builders for the parts the
// tests use (laws copied from the built-in materials, polygon areas from a
// list of corners, bars, circles, lines).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "platform/plat_test.h"
#include "section/xmasque.h"

namespace secttest {

inline Spannungsdehnungslinie* add_material(Querschnitt* s, const char* name)
{
    const Spannungsdehnungslinie* builtin = Find_Material(name);
    if (!builtin) return nullptr;
    Spannungsdehnungslinie* law = Copy_Spannungsdehnungslinie(builtin);
    Add_Spannungsdehnungslinie(s, law);
    return law;
}

inline Querschnittsknoten* add_node(Querschnitt* s, double y, double z)
{
    Querschnittsknoten* n = New_Querschnittsknoten(Get_Querschnittsknoten_Anzahl(s) + 1, y, z);
    Add_Querschnittsknoten(s, n);
    return n;
}

inline Querschnittskante* add_edge(Querschnitt* s, Querschnittsknoten* a, Querschnittsknoten* b)
{
    Querschnittskante* e = New_Querschnittskante(Get_Querschnittskanten_Anzahl(s) + 1, a, b, 0.0);
    Add_Querschnittskante(s, e);
    return e;
}

// Closed polygon area through the corners in the given order.
inline Querschnittsgruppe* add_polygon(Querschnitt* s, Spannungsdehnungslinie* law,
                                       std::initializer_list<std::pair<double, double>> corners)
{
    Querschnittsgruppe* p = New_Querschnittsflaeche(Get_Section_Part_Count(s) + 1, law);
    Add_Section_Part(s, p);
    Querschnittsknoten* first = nullptr;
    Querschnittsknoten* prev = nullptr;
    for (const auto& c : corners) {
        Querschnittsknoten* n = add_node(s, c.first, c.second);
        if (prev) Add_Querschnittsflaeche_Kante(p, add_edge(s, prev, n));
        if (!first) first = n;
        prev = n;
    }
    Add_Querschnittsflaeche_Kante(p, add_edge(s, prev, first));
    return p;
}

// Counter-clockwise rectangle [y0, y1] x [z0, z1].
inline Querschnittsgruppe* add_rect(Querschnitt* s, Spannungsdehnungslinie* law, double y0, double z0, double y1,
                                    double z1)
{
    return add_polygon(s, law, {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}});
}

inline Querschnittsgruppe* add_bars(Querschnitt* s, Spannungsdehnungslinie* law,
                                    std::initializer_list<std::pair<double, double>> at, double area)
{
    Querschnittsgruppe* p = New_Querschnittspunktgruppe(Get_Section_Part_Count(s) + 1, law);
    Add_Section_Part(s, p);
    for (const auto& c : at) Add_Punktgruppe_Punkt(p, add_node(s, c.first, c.second), area);
    return p;
}

// The reinforced-concrete rectangle of the hand calculations: y in
// [-0.5, 0.5], z in [0, 0.2] of C30/37 with one bar of 0.0032 m2 BSt 500 S
// at (0, 0.16).
inline void add_rc_rectangle(Querschnitt* s)
{
    add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
    add_bars(s, add_material(s, "BSt 500 S"), {{0.0, 0.16}}, 0.0032);
}

class SectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        Reset_Section_Engine();
        s = New_Querschnitt(1, 0);
        ASSERT_NE(s, nullptr);
    }
    void TearDown() override
    {
        if (s) {
            s->flags &= ~0x1000u;
            Free_Querschnitt(s);
        }
        Reset_Section_Engine();
    }
    Querschnitt* s = nullptr;
};

}  // namespace secttest
