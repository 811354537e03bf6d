// Engine-wide state of the cross-section engine (see sectstate.h).
#include "section/sectstate.h"

namespace {

SectionEngineState default_state()
{
    // The empty braces zero the fields not assigned below, such as the solver counters.
    SectionEngineState st{};
    st.options = 0;
    st.prestrain_factor = 1.0;
    st.modifiers = LawModifiers{0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0, 0};
    for (double& f : st.component_factors) f = 1.0;
    st.component_factors_on = 0;
    return st;
}

SectionEngineState g_engine = default_state();

}  // namespace

SectionEngineState& Section_Engine() { return g_engine; }

// Overwrites the record in place, so references from Section_Engine stay valid and see the
// defaults at once.
void Reset_Section_Engine() { g_engine = default_state(); }

int32_t Get_Querschnitt_Optionen() { return g_engine.options; }

void Set_Querschnitt_Optionen(int32_t word) { g_engine.options = word; }

double Get_Vordehnung_Faktor() { return g_engine.prestrain_factor; }

// Handing back the old factor lets a caller change it for one computation and restore it with a
// second call.
double Set_Vordehnung_Faktor(double factor)
{
    double previous = g_engine.prestrain_factor;
    g_engine.prestrain_factor = factor;
    return previous;
}
