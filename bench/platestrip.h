// The material of the benchmarks' plate strip: C30/37 as a linear law without
// tension (E_cm 28309 MN/m² up to -3.5 per mille), B500B in both layers with
// E_s 200000 and the serviceability factors 1.0.
#pragma once

#include "material/matmodel.h"

inline void Set_Plate_Strip_Material(MaterialModel& m)
{
    Reset_Material_Model(&m);
    Alloc_Material_Layers(&m, 1, 2);
    m.code = 1;
    m.gammaC = m.gammaS = 1.0;
    ConcreteLayer& c = m.concrete[0];
    c.classNo = 9;
    c.fck = 30.0;
    c.fctm = 2.9;
    c.ecm = 28309.0;
    c.epsC2 = c.epsCu2 = -3.5;
    c.n = 1.0;
    c.fcd = 28309.0 * 0.0035;
    for (int i = 0; i < 2; ++i) {
        SteelLayer& t = m.steel[i];
        t.typeNo = 4;
        t.fyk = t.fyd = 500.0;
        t.ftk = t.ftd = 525.0;
        t.es = 200000.0;
        t.epsUk = t.epsLim = 25.0;
    }
}
