// Stand-in services of the plane-element design (see rcservices_standin.h).
#include "rcdesign/rcservices_standin.h"

#include "designrun/rcservices.h"

namespace {

// Designs nothing: the entries and their rows are left as they came.
int standin_design(Nachweisdaten*, int32_t, NachweisNodeData*) { return 0; }

// No point is a plane element: the positions a request fills get 0.
int standin_element(int32_t, double* out, int32_t request)
{
    if (out && request >= 1 && request <= 6)
        for (int32_t k = 0; k < request; ++k)
            out[k] = 0.0;
    return 0;
}

int32_t standin_extrem(Nachweisdaten*, int32_t, int32_t*, double*) { return 0; }
int32_t standin_ratio(Nachweisdaten*, int32_t, int32_t*, int32_t, double*, double*) { return 0; }
int standin_querschnitt(int32_t) { return 0; }
int standin_parameter(int32_t, Nachweisdaten*, Nachweis*, int32_t, int32_t) { return 0; }
int standin_bewehrung(int32_t, const void*, const ExtrInfoGrid*, int32_t, int32_t, int32_t, int32_t, const double*,
                      const double*, int32_t, const double*, const double*, int32_t)
{
    return 0;
}
int standin_liste(int32_t, int32_t, const double*, const void*) { return 0; }
int standin_message(int32_t, double, double, int32_t, int32_t, const char*, int32_t) { return 0; }

} // namespace

void Install_Rc_Design_Standin()
{
    RcDesignServices& s = Rc_Design_Services();
    s.calc_stbmrt_nachweis = standin_design;
    s.get_element_grundbewehrung = standin_element;
    s.init_extrem_result = standin_extrem;
    s.calc_bewehrungsgrad = standin_ratio;
    s.print_nachweis_querschnitt = standin_querschnitt;
    s.print_nachweis_parameter = standin_parameter;
    s.print_result_bewehrung = standin_bewehrung;
    s.print_result_bewehrung_liste = standin_liste;
    s.write_nachweis_message = standin_message;
}
