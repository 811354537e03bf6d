// Check counts per design family and the print hooks of the annex store.
#include "nadpages/nadprinttables.h"

#include "design/editorservices.h"
#include "nad/nadprint.h"
#include "nadpages/nadec0page.h"
#include "nadpages/nadec2page.h"
#include "nadpages/nadec3page.h"
#include "nadpages/nadec5page.h"
#include "nadpages/nadec69page.h"

namespace {

// One call per id in the order given, without an early exit.
template <int N>
int sum_of(const int (&ids)[N])
{
    int total = 0;
    for (int id : ids) total += Nchw_CountActiveOfType(id);
    return total;
}

}  // namespace

int Count_EC2_Checks()
{
    static const int ids[] = {41, 42, 43, 44, 47, 48, 49, 81, 82, 91, 92, 93, 94, 97, 98, 99};
    return sum_of(ids);
}

int Count_EC3_Checks()
{
    static const int ids[] = {211, 212, 213, 214};
    return sum_of(ids);
}

int Count_EC5_Checks()
{
    static const int ids[] = {221, 222, 224, 225};
    return sum_of(ids);
}

int Count_EC6_Checks() { return 0; }

int Count_EC9_Checks()
{
    static const int ids[] = {261, 262};
    return sum_of(ids);
}

int Count_Special_Checks()
{
    static const int ids[] = {988, 989, 998, 999};
    return sum_of(ids);
}

void Install_NAD_Print_Tables()
{
    NADPrintHooks h{};
    h.print_ec0_load_factors = Print_NAD_EC0_Load_Factors;
    h.print_ec2_parameters = Print_NAD_EC2_Parameters;
    h.print_ec3_parameters = Print_NAD_EC3_Parameters;
    h.print_ec5_parameters = Print_NAD_EC5_Parameters;
    h.print_ec6_parameters = Print_NAD_EC6_Parameters;  // printed only when called directly: no count
    h.print_ec9_parameters = Print_NAD_EC9_Parameters;
    h.count_ec2_checks = Count_EC2_Checks;
    h.count_ec3_checks = Count_EC3_Checks;
    h.count_ec5_checks = Count_EC5_Checks;
    h.count_ec9_checks = Count_EC9_Checks;
    Set_NAD_Print_Hooks(&h);
}
