// Tests of the active annex: first use with and without the built-in file
// "Deutschland", the annex list with user annexes and its limits, activation by
// name, display names, the annex name in project files, export, the built-in
// "Deutschland" block and the print dispatch through the hooks.
#include "nad/nadrecord.h"

#include <cstring>
#include <string>

#include "nad/nadfile.h"
#include "nad/nadprint.h"
#include "nad/nadstate.h"
#include "nadtest.h"

// These tests follow the one active annex record in Nad_State() through loading, selection,
// project files, export and printing. The first getter fills the record, from
// data/NAD/Deutschland.NAD if it exists and otherwise with the recommended values. User annexes
// come from numbered files in vdat/NADS, are collected by Read_NAD_List and are chosen by name
// before Activate_NAD loads them. Because the state is shared, each test writes its files before
// the first call that would load them.
class NadRecordTest : public NadTest {};

TEST_F(NadRecordTest, FirstUseWithoutTheBuiltInFileNamesTheRecommendedValues)
{
    // This getter comes first because it triggers the loading that fills the record inspected
    // below.
    NAD_EC2* ec2 = Get_Active_NAD_EC2();
    ASSERT_NE(ec2, nullptr);
    const NADRecord& r = Nad_State().record;
    // The record's own name differs from the active name "EC-Standardparameter", under which the
    // list carries the same values.
    EXPECT_STREQ(r.name, "EC-Standard");
    EXPECT_EQ(r.id, 19);
    EXPECT_EQ(r.user_flag, 0);
    EXPECT_EQ(ec2->gamma_c[3], 1.2);
    EXPECT_EQ(ec2->version, 20);
    // The name goes with the values: no annex is named whose values are not
    // in use.
    EXPECT_STREQ(Get_Active_NAD_Name(), "EC-Standardparameter");
    EXPECT_EQ(Get_Active_NAD_Id(), 19);
    EXPECT_STREQ(Get_Active_NAD_Display_Name(), "EC-Standardparameter");
    EXPECT_STREQ(Get_Active_NAD_Record_Name(), "EC-Standard");
    // The getter returns a pointer into the shared record, so a write through it changes the
    // active annex.
    EXPECT_EQ(Get_Active_NAD_EC3(), &Nad_State().record.ec3);
    EXPECT_EQ(Get_Active_NAD_Mode(), 0);
    // Two built-in entries exist without any user file: index 0 with id 19 and index 1 with id 18.
    // An index past the end gives null.
    EXPECT_EQ(NAD_List_Count(), 2);
    EXPECT_STREQ(NAD_List_Entry(0)->name, "EC-Standardparameter");
    EXPECT_EQ(NAD_List_Entry(0)->id, 19);
    EXPECT_EQ(NAD_List_Entry(1)->id, 18);
    EXPECT_EQ(NAD_List_Entry(2), nullptr);
}

TEST_F(NadRecordTest, FirstUseLoadsDeutschland)
{
    // The arguments are the id, the name, the mode flag and gamma_c[0], as the checks below read
    // them back. The mode flag also ends up in the EC3 block.
    write("data/NAD/Deutschland.NAD", nad_annex_text(18, "Deutschland", 1, 1.45));
    EXPECT_EQ(Get_Active_NAD_EC2()->gamma_c[0], 1.45);
    const NADRecord& r = Nad_State().record;
    EXPECT_STREQ(r.name, "Deutschland");
    EXPECT_EQ(r.id, 18);
    EXPECT_EQ(Get_Active_NAD_Mode(), 1);
    EXPECT_EQ(Get_Active_NAD_EC3()->mode_flag, 1);
    // Later getters do not load again.
    Get_Active_NAD_EC2()->gamma_c[0] = 1.6;
    EXPECT_EQ(Get_Active_NAD_EC2()->gamma_c[0], 1.6);
}

TEST_F(NadRecordTest, UserAnnexListEndsAtTheFirstGap)
{
    write("vdat/NADS/1.NAD", nad_annex_text(41, "Eins", 0, 1.4));
    write("vdat/NADS/2.NAD", nad_annex_text(42, "Test", 0, 1.3));
    write("vdat/NADS/4.NAD", nad_annex_text(44, "Vier", 0, 1.2));
    EXPECT_STREQ(Read_NAD_List(), "Deutschland");
    // Two built-in entries plus files 1 and 2 make four. File 4 is not reached because 3 is
    // missing. The assertion stops the test before entries 2 and 3 are dereferenced.
    ASSERT_EQ(NAD_List_Count(), 4);
    EXPECT_STREQ(NAD_List_Entry(2)->name, "Eins");
    EXPECT_EQ(NAD_List_Entry(2)->id, 41);
    EXPECT_EQ(NAD_List_Entry(2)->number, 1);
    EXPECT_STREQ(NAD_List_Entry(3)->name, "Test");
    EXPECT_EQ(NAD_List_Entry(3)->number, 2);
    // Rebuilding drops the user entries first.
    std::filesystem::remove(dir / "vdat" / "NADS" / "2.NAD");
    Read_NAD_List();
    // Only file 1 is left before the gap, so the count is 2 + 1.
    EXPECT_EQ(NAD_List_Count(), 3);
    plat_unsetenv_kbz("VDAT");
    // Without VDAT the call returns null, but it still drops the user entries and keeps the two
    // built-in ones.
    EXPECT_EQ(Read_NAD_List(), nullptr);
    EXPECT_EQ(NAD_List_Count(), 2);
}

TEST_F(NadRecordTest, ListStopsAtItsCapacity)
{
    std::string text = nad_annex_text(50, "U", 0, 1.5);
    for (int n = 1; n <= NAD_LIST_MAX + 2; ++n) write("vdat/NADS/" + std::to_string(n) + ".NAD", text);
    Read_NAD_List();
    EXPECT_EQ(NAD_List_Count(), NAD_LIST_MAX);
    // The built-in entries take two places, so the last index, NAD_LIST_MAX - 1, holds file number
    // NAD_LIST_MAX - 2, and the four files after it are left out.
    EXPECT_EQ(NAD_List_Entry(NAD_LIST_MAX - 1)->number, NAD_LIST_MAX - 2);
}

TEST_F(NadRecordTest, ActivationByName)
{
    write("vdat/NADS/1.NAD", nad_annex_text(42, "Test", 1, 1.3));
    // The file is called Standard.NAD, but its annex is selected by the list name
    // "EC-Standardparameter".
    write("data/NAD/Standard.NAD", nad_annex_text(19, "EC-Standardparameter", 0, 1.55));
    write("data/NAD/Deutschland.NAD", nad_annex_text(18, "Deutschland", 1, 1.45));
    Read_NAD_List();

    Set_Active_NAD_Name("Test");
    EXPECT_EQ(Activate_NAD(), 1);
    EXPECT_EQ(Get_Active_NAD_Id(), 42);
    EXPECT_EQ(Nad_State().record.user_flag, 1);
    EXPECT_EQ(Get_Active_NAD_EC2()->gamma_c[0], 1.3);
    EXPECT_STREQ(Get_Active_NAD_Display_Name(), "Test (benutzerdefiniert)");

    Set_Active_NAD_Name("EC-Standardparameter");
    EXPECT_EQ(Activate_NAD(), 1);
    // 1.55 comes from the file; the reset record would give 1.5.
    EXPECT_EQ(Get_Active_NAD_EC2()->gamma_c[0], 1.55);
    EXPECT_EQ(Get_Active_NAD_Id(), 19);
    EXPECT_STREQ(Get_Active_NAD_Display_Name(), "EC-Standardparameter");

    // "Standard" is a file name and not a list name, so it falls back to Deutschland just like an
    // unknown name. Activate_NAD still returns 1, so callers must read the active name to notice
    // the fallback.
    for (const char* name : {"Standard", "Niemandsland"}) {
        Set_Active_NAD_Name(name);
        EXPECT_EQ(Activate_NAD(), 1);
        EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
        EXPECT_EQ(Get_Active_NAD_Id(), 18);
        EXPECT_EQ(Get_Active_NAD_EC2()->gamma_c[0], 1.45);
    }

    // A missing file leaves the reset record, under the name of the
    // recommended values.
    std::filesystem::remove(dir / "data" / "NAD" / "Deutschland.NAD");
    // The loop left Deutschland as the active name, so this call looks for the file just removed.
    EXPECT_EQ(Activate_NAD(), 0);
    EXPECT_STREQ(Nad_State().record.name, "EC-Standard");
    EXPECT_EQ(Get_Active_NAD_EC2()->gamma_c[0], 1.5);
    EXPECT_STREQ(Get_Active_NAD_Name(), "EC-Standardparameter");
    EXPECT_EQ(Get_Active_NAD_Id(), 19);
}

TEST_F(NadRecordTest, AnnexNameInProjectFiles)
{
    write("data/NAD/Deutschland.NAD", nad_annex_text(18, "Deutschland", 1, 1.45));
    write("vdat/NADS/1.NAD", nad_annex_text(42, "Test", 0, 1.3));
    {
        TextStream p;
        EXPECT_EQ(Write_Active_NAD_Name(p.f), 1);
        // The literal is split after \xAE because a hex escape takes in every hex digit that
        // follows, and the "De" of "Deutschland" would become part of it.
        EXPECT_EQ(p.all(), "\n\nACTIV_NADNAME\n\xAE" "Deutschland\xAF\n");
    }
    TextStream p("X 1\r\nACTIV_NADNAME\r\n\xAETest\xAF\r\n");
    // The return value is 0 although the annex was found. Reading the name also puts its values in
    // force, as 1.3 shows without a separate activation here.
    EXPECT_EQ(Read_Active_NAD_Name(p.f), 0);
    EXPECT_STREQ(Get_Active_NAD_Name(), "Test");
    EXPECT_EQ(Get_Active_NAD_EC2()->gamma_c[0], 1.3);

    TextStream none("X 1\n");
    Read_Active_NAD_Name(none.f);
    // A project file without the key does not keep the previous annex "Test" but returns to
    // Deutschland.
    EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
    TextStream empty("ACTIV_NADNAME\n\xAE\xAF\n");
    // "Test" is set again so that the fallback caused by the empty name can be seen.
    Set_Active_NAD_Name("Test");
    Read_Active_NAD_Name(empty.f);
    EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
    TextStream local("ACTIV_NADNAME\n\xAElokale Definitionen\xAF\n");
    EXPECT_EQ(Read_Active_NAD_Name(local.f), 0);
    EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
}

TEST_F(NadRecordTest, ExportWritesTheWholeActiveRecord)
{
    write("data/NAD/Deutschland.NAD", nad_annex_text(18, "Deutschland", 1, 1.45));
    std::string prefix = path("AB01");
    // The export adds "_EC2.NAD" to the prefix. It is also the first use here, so it loads
    // Deutschland itself.
    ASSERT_EQ(Export_Active_NAD(prefix.c_str()), 1);
    FILE* f = std::fopen(path("AB01_EC2.NAD").c_str(), "r");
    ASSERT_NE(f, nullptr);
    NADRecord r;
    // The local record starts with indeterminate bytes, so it is cleared and then reset to
    // defaults before the file is read into it.
    std::memset(&r, 0, sizeof r);
    Reset_NAD_Record(&r);
    EXPECT_EQ(Read_NAD_File(f, &r), 1);
    std::fclose(f);
    EXPECT_STREQ(r.name, "Deutschland");
    EXPECT_EQ(r.ec2.gamma_c[0], 1.45);
    EXPECT_EQ(Compare_NAD_EC3(&r.ec3, Get_Active_NAD_EC3()), 1);  // mode flag from the header only
    // Once the flag is aligned the comparison gives 0, meaning equal, so the flag was the only
    // difference in the EC3 block.
    r.ec3.mode_flag = 1;
    EXPECT_EQ(Compare_NAD_EC3(&r.ec3, Get_Active_NAD_EC3()), 0);
    // A prefix in a directory that does not exist makes the export return 0.
    EXPECT_EQ(Export_Active_NAD(path("missing/AB01").c_str()), 0);
}

TEST_F(NadRecordTest, BuiltInDeutschlandBlock)
{
    NAD_EC2 b;
    std::memset(&b, 0, sizeof b);
    Get_EC2_Parameters_For_Code(1, &b);
    // The marker 4 must survive the call below, which shows that this field of the caller's block
    // is left alone.
    b.reserved_r1 = 4;
    Get_NAD_EC2_Deutschland(&b);  // no file: the defaults
    EXPECT_EQ(b.gamma_c[3], 1.2);
    EXPECT_EQ(b.reserved_r1, 4);

    // The block is loaded once, so without this reset the file written next would not be read.
    Reset_NAD_State();
    write("data/NAD/Deutschland.NAD", nad_annex_text(18, "Deutschland", 1, 1.45));
    Get_NAD_EC2_Deutschland(&b);
    EXPECT_EQ(b.gamma_c[0], 1.45);
    EXPECT_EQ(b.mode_flag, 1);
    // Loaded once: a changed file is not read again.
    write("data/NAD/Deutschland.NAD", nad_annex_text(18, "Deutschland", 1, 1.35));
    Get_NAD_EC2_Deutschland(&b);
    EXPECT_EQ(b.gamma_c[0], 1.45);
}

namespace {

// The hooks take no context argument, so they report through globals. Each appends its tag, which
// lets one string show both which hooks ran and in what order.
std::string g_printed;
// Index 0 counts EC2 checks, 1 EC3, 2 EC5 and 4 EC9.
int g_counts[5];

int print_ec0(FILE*) { g_printed += "EC0 "; return 1; }
void print_ec2(FILE*) { g_printed += "EC2 "; }
void print_ec3(FILE*) { g_printed += "EC3 "; }
void print_ec5(FILE*) { g_printed += "EC5 "; }
void print_ec6(FILE*) { g_printed += "EC6 "; }  // never: no masonry checks
void print_ec9(FILE*) { g_printed += "EC9 "; }
int count_ec2() { return g_counts[0]; }
int count_ec3() { return g_counts[1]; }
int count_ec5() { return g_counts[2]; }
int count_ec9() { return g_counts[4]; }

}  // namespace

TEST_F(NadRecordTest, PrintDispatchFollowsTheActiveFamilies)
{
    g_printed.clear();
    EXPECT_EQ(Print_Active_NAD_Load_Factors(stdout), 0);  // no hooks: no family
    Print_Active_NAD_Parameters(stdout);
    EXPECT_EQ(g_printed, "");

    // Value initialisation leaves unset hooks null. No count hook is set for EC6, and its print
    // hook must stay silent even though it is installed.
    NADPrintHooks h{};
    h.print_ec0_load_factors = print_ec0;
    h.print_ec2_parameters = print_ec2;
    h.print_ec3_parameters = print_ec3;
    h.print_ec5_parameters = print_ec5;
    h.print_ec6_parameters = print_ec6;
    h.print_ec9_parameters = print_ec9;
    h.count_ec2_checks = count_ec2;
    h.count_ec3_checks = count_ec3;
    h.count_ec5_checks = count_ec5;
    h.count_ec9_checks = count_ec9;
    Set_NAD_Print_Hooks(&h);
    std::memset(g_counts, 0, sizeof g_counts);
    // Hooks are installed but all counts are zero, so no family is active and even the EC0 load
    // factors are not printed.
    EXPECT_EQ(Print_Active_NAD_Load_Factors(stdout), 0);
    EXPECT_EQ(g_printed, "");
    g_counts[4] = 2;
    g_counts[1] = 1;
    EXPECT_EQ(Print_NAD_Load_Factors(stdout), 1);
    Print_Active_NAD_Parameters(stdout);
    // EC9 was set first and has a count of 2, yet each active family prints once and EC3 precedes
    // EC9. EC0 comes from the load factor call.
    EXPECT_EQ(g_printed, "EC0 EC3 EC9 ");
    Set_NAD_Print_Hooks(nullptr);
    // The counts are still nonzero, so the 0 here comes from removing the hooks.
    EXPECT_EQ(Print_Load_Factors_Of_Active_NAD(stdout), 0);
}
