// Shear step of the section design engine: every design row is designed for
// shear after its bending design (the shear record filled from the section,
// the row's forces and its bending result), the results go into the row's
// combination record and the envelope of the point; afterwards the
// governing row of each group speaks for all rows of the group, the
// longitudinal reinforcement that makes the resistance without shear
// reinforcement sufficient raises the bending areas, and the shear
// reinforcement of the two directions of a combination is combined with its
// minimum. Areas in cm²/m (shear reinforcement per unit area in cm²/m²),
// lengths in cm, forces in kN/m, angles in degrees.
#pragma once

struct EngineCall;
struct DesignPointRecord;

// Plates and shells designed over both directions: the weights of the two
// reinforcement directions for the resultant shear direction phi0. A shear
// direction is an axis, so phi0 is first reduced by multiples of 180° into
// [angle1, angle1 + 180); w1 weighs direction 1, w2 direction 2, and the
// angle between the shear direction and direction 1 is w2, between it and
// direction 2 w1.
void Shear_Direction_Weights(double phi0, double angle1, double angle2, double* w1, double* w2);

// The section values of a plate or shell row designed over both directions,
// formed once per combination from the combination's rows [first, end).
struct ShearBlend {
    bool skip;              // an area of the combination is not determinable
    double w1, w2;
    double areaBottom;      // longitudinal reinforcement in the shear direction
    double areaTop;
    double minimumBottom;   // the fixed minimum projected the same way
    double minimumTop;
    double depth;           // d
    double xd;              // x/d
    double top;             // axis distance of the top layer
    double bottom;
    double N, M;            // forces in the shear direction
    double v0;              // resultant shear force of the combination
};
ShearBlend Engine_Shear_Blend(const EngineCall& call, int first, int end);

// Combined minimum shear reinforcement of a plate designed per direction:
// 60 % of the beam value over the strip width (cm²/m²); -1.0 when the
// strength of the shear reinforcement is not known.
double Engine_Combined_Shear_Minimum(const DesignPointRecord& record);

// Shear design of every row before the cracking-moment rows, with the
// envelope of the shear results.
void Engine_Shear_Rows(EngineCall& call);
// Governing row per group, the longitudinal raise for V_Rd,c and the
// combined shear reinforcement of the directions.
void Engine_Shear_Governing(EngineCall& call);
