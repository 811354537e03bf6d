// QVMAIN: the run sequence of the calculation (steps 1 to 20) with its
// load-case loop, and NACHW, the hand-over to the design run.
//
// Every file of the run is named by the job prefix; the stiffness matrix is
// assembled and factorised in the first load case only and kept in the work
// file, later load cases read the factors back and only reduce and
// back-substitute. The residual K*v - p of each load case is formed with the
// matrix before the support conditions, so that its entries at supported
// degrees of freedom are the support forces.
#include "analysis/qvmain.h"

#include "analysis/ablauf.h"
#include "analysis/assemb.h"
#include "analysis/bemdat.h"
#include "analysis/blockline.h"
#include "analysis/druri.h"
#include "analysis/ergalt.h"
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/h3659.h"
#include "analysis/hio.h"
#include "analysis/ipret.h"
#include "analysis/j0050.h"
#include "analysis/lastvk.h"
#include "analysis/memget.h"
#include "analysis/mempool.h"
#include "analysis/progdr.h"
#include "analysis/qv05.h"
#include "analysis/qv17.h"
#include "analysis/qv46.h"
#include "analysis/qvdst.h"
#include "analysis/qvop.h"
#include "analysis/qvxtr.h"
#include "analysis/reschk.h"
#include "analysis/runfiles.h"
#include "analysis/runhooks.h"
#include "analysis/sighnd.h"
#include "analysis/sysxtr.h"
#include "analysis/vecops.h"
#include "analysis/xtrcore.h"
#include "analysis/xgraf.h"
#include "base/projfile.h"
#include "design/designbridge.h"
#include "design/designdata.h"
#include "design/nwerror.h"
#include "design/sectionread.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <strings.h>
#include <sys/stat.h>

namespace {

constexpr int32_t kWorkFile = 10;

} // namespace

namespace {

constexpr int32_t kWarnDesignProtocol = 5120;

// The tail of the "HIST" line that sends the reader to the design protocol.
void point_at_design_protocol(const char *what)
{
    const std::string note = std::string(" - ") + what + " in " + Job_Prefix() + "nw.erf";
    FEHLE_Set_Hist_Note(note.c_str());
}

} // namespace

void Design_Fatal_Stop(int32_t number)
{
    const int64_t v = number < 0 ? -(int64_t)number : (int64_t)number;
    int e = (int)(v & 0xFFFF);
    if (e == 0 || e == 99)
        e = 5001;
    // A stop of the design step: its reason stands in the design protocol.
    if (Get_Nachweis_Error_Status() & 0x2)
        point_at_design_protocol("Abbruch");
    FEHREC_I5_4I10(e, nullptr, 0);
    // A reader or input check of the design that stops the run has said
    // why: the reason follows the record.
    // Otherwise the fatal entry of the design protocol says it.
    std::string why = Last_Design_Read_Error();
    if (why.empty())
        why = Get_Nachweis_Fatal_Text();
    if (!why.empty())
        FEHTXT(why.data(), (int)why.size());
    FEHLE(e);
}

void Design_Status_To_Run_Status()
{
    // A design protocol that could not be written holds less than the design
    // step reported: the run cannot end as done.
    if (const int err = Get_Nachweis_Error_Failure())
        File_Write_Stop("NACHW", Job_Prefix() + "nw.erf", err);
    // Warnings of the design step (a station that could not be designed, a
    // document not written completely): the run is done with warnings, and
    // its status names the design protocol.
    if (Get_Nachweis_Error_Status() & 0x1) {
        const int count = Get_Nachweis_Warning_Count();
        FEHREC_I5_4I10(-kWarnDesignProtocol, &count, 1);
        const std::string line = "Nachweise bedingt durchgeführt: " + std::to_string(count)
                                 + (count == 1 ? " Warnung in " : " Warnungen in ") + Job_Prefix() + "nw.erf.";
        FEHTXT(line.data(), int(line.size()));
        int w = -kWarnDesignProtocol;
        FEHLE(w);
        FEHLE_Set_Design_Warnings(kWarnDesignProtocol, count, Job_Prefix() + "nw.erf", Get_Nachweis_First_Warning());
        point_at_design_protocol("Warnungen");
    }
}

namespace {

void panel(int32_t k) { ABLAUF(k); }

// Clean-up of an error stop before its status is written: the work file and
// the listing are removed (a full disk then still has room for the status;
// the next run would remove them anyway). The reason of the stop then goes
// to standard output.
// The temporary files of the design step go too, and a design protocol that
// says "STAT 2" gets "STAT 3" behind it. Under the stop of an exhausted
// memory nothing here may allocate: the work file is then only unlinked.
void remove_run_files()
{
    if (!FEHLE_Memory_Stopping()) {
        int32_t file = kWorkFile, mode = 2;
        if (HIO_Slot(file) >= 0)
            H1146(file, mode);
    }
    Remove_Temporary_Files();
    Mark_Nachweis_Error_Aborted();
    fio::close(6, "DELETE");
}

// Work-array dump under the first debug switch (never set in a calculation
// run): a vector of 3 rows per node, or n words in one column.
void dump(const char *label, int32_t start, int32_t rows, int32_t columns, int32_t kind)
{
    if (Core().debug[1] != 0)
        DRURI(label, start, rows, columns, kind, 4);
}

// Record transfers of the work file.
void rec_write(int32_t rec, const double *buf, int32_t count, int32_t tag)
{
    int32_t file = kWorkFile, mark = 0;
    H1125H(file, rec, mark, buf, count, tag);
}

void rec_read(int32_t rec, double *buf, int32_t count)
{
    int32_t file = kWorkFile, mark = 0, tag = 0;
    H1124H(file, rec, mark, buf, count, tag);
}

// A record that is only read: in place in the record layer's memory, or read
// into `area` of the work array (always so under the debug switch, whose
// dumps show the area).
double *rec_view(int32_t rec, double *area, int32_t count)
{
    const int32_t file = kWorkFile;
    if (Core().debug[1] == 0)
        if (double *p = H1124M(file, rec, count))
            return p;
    rec_read(rec, area, count);
    return area;
}

} // namespace

// Step 18 up to the element results: one load case solved and evaluated.
void Solve_Load_Case(int32_t lf)
{
    const int32_t neq = GLOB(3), nwk = GLOB(4);
    const int32_t r = GLOB(31);
    GLOB(14) = lf;
    int32_t mode = (lf == 1) ? 1 : -lf;
    double *K = WA_RP(FELD(35));
    double *V = WA_RP(FELD(28));
    double *W = WA_RP(FELD(24));
    const int32_t *MAXA = WA_IP(FELD(21));
    const int32_t one = 1;
    const double zero = 0.0;
    // 2. Load vector and work vector.
    RFILL(V, one, neq, zero);
    RFILL(W, one, neq, zero);
    // 3. Contents entry and load display (it starts step 3).
    QV17();
    panel(-3);
    // 4. Load vector.
    panel(4);
    LASTVK(lf);
    panel(-4);
    // 5. Matrix words cleared in the first load case.
    if (lf == 1)
        RFILL(K, one, nwk, zero);
    // 6. Assembly.
    panel(5);
    ASSEMB(mode);
    const int32_t nodes = neq / 3;
    dump("LAST", FELD(28), 3, nodes, 1);
    // 7. Solution.
    int32_t err = 0;
    if (lf == 1) {
        SKYSOL(K, MAXA, V, neq, mode, err);
        rec_write(r + 1, K, nwk, 151);
    } else {
        // Only reduction and back-substitution: the factors are only read.
        SKYSOL(rec_view(r + 1, K, nwk), MAXA, V, neq, mode, err);
    }
    panel(-5);
    // 8. Solution to the work file.
    rec_write(r + 3, V, neq, 201);
    // 9. Residual K*v - p with the matrix before the support conditions.
    SKYMV(rec_view(r, K, nwk), V, W, MAXA, neq, nwk);
    dump("k*v ", FELD(24), 3, nodes, 1);
    double *load = rec_view(r + 2, K, neq);
    dump("0LAS", FELD(35), 3, nodes, 1);
    const double minus = -1.0;
    const int32_t add = 2;
    VECOP(load, one, W, one, neq, minus, add);
    dump("KONT", FELD(24), 3, nodes, 1);
    rec_read(r + 3, V, neq);
    dump("ERGE", FELD(28), 3, nodes, 1);
    // 10. Element results.
    panel(6);
    QV46();
    panel(-6);
}

namespace {

// Step 18: one load case, then its extracts and viewer file. A running
// index without a load case (a "LOADCASES" line with action 0 uses up its
// index) carries no loads; it is solved so that the first index still
// factorises the matrix, but gets no block and no viewer file.
void load_case(int32_t lf)
{
    Solve_Load_Case(lf);
    RESCHK(lf);
    if (!Has_LoadCase(lf))
        return;
    Axis_Support_Forces(lf);
    panel(7);
    QVXTR(lf);
    panel(-7);
}

} // namespace

void NACHW(const char *text, int32_t &option, int textlen)
{
    STATLN(text, textlen);
    int32_t one = 1;
    STATIT(" ", one, 1);
    MEMREL();
    RunHooks &h = Run_Hooks();
    if (h.start_design_checks) {
        char prefix[4];
        std::memcpy(prefix, Run_Header().prefix, 4);
        h.start_design_checks(prefix, option, 4);
    }
    Design_Status_To_Run_Status();
}

int64_t Skyline_Layout()
{
    const int32_t neq = GLOB(3);
    int32_t mk = 0, nwk = 0;
    SKYADR(WA_IP(FELD(21)), WA_IP(FELD(20)), neq, mk, nwk);
    GLOB(4) = nwk;
    dump("MHT ", FELD(20), neq, 1, 0);
    dump("MAXA", FELD(21), neq + 1, 1, 0);
    FELD(35) = FELD(36);
    return (int64_t)FELD(36) + GLOB(4);
}

void Set_Matrix_Records(int32_t file)
{
    const int32_t r = H1134(file);
    GLOB(31) = r;
    GLOB(32) = r + 1;
    GLOB(26) = r + 2;
    GLOB(27) = r + 3;
    GLOB(28) = r + 4;
}

int QVMAIN()
{
    // 1. Job prefix: the first 4 characters of argument 1.
    char arg[25];
    int16_t argno = 1;
    int32_t arglen = 0;
    CMDARG(argno, arg, arglen, 25);
    // No prefix, or an option such as "--help": the usage line, and no file
    // is made.
    if (arglen <= 0 || arg[0] == '-') {
        plat_fputs_utf8("noxa: Aufruf: noxa <Projektpräfix>\n", stderr); // shown on the terminal
        return 3;
    }
    Run_Header_Set_Prefix(arg, arglen < 4 ? arglen : 4);
    // The job file is found in another spelling of the prefix too ("klar"
    // reads KLARXXNX.EIN, made on Windows): the run then writes its files
    // under the spelling of the file it reads, so that no results of an
    // earlier run of the job stay beside its own under the other spelling.
    {
        const std::string given = Job_Prefix();
        char found[4096];
        if (plat_resolve((given + "XXNX.EIN").c_str(), found, sizeof found) == 1) {
            const char *slash = std::strrchr(found, '/');
            const char *name = slash ? slash + 1 : found;
            if (std::strlen(name) >= given.size() && ::strncasecmp(name, given.c_str(), given.size()) == 0)
                Run_Header_Set_Prefix(name, (int)given.size());
        }
    }
    char *prefix = Run_Header().prefix;
    // One run per job at a time: the job's status file is locked before
    // anything of the job is touched. A run that cannot get the lock writes
    // nothing into the job's files.
    {
        const std::string rti = Job_Prefix() + ".RTI";
        errno = 0;
        int lock = plat_lock_file(rti.c_str());
        int err = errno ? errno : EIO;
        // A status file of an earlier run that cannot be opened is removed
        // (its "STAT" would be read as the outcome of this run); when it
        // cannot be removed either, the message says that it is stale.
        bool stale = false;
        if (lock == -2) {
            struct stat st;
            if (plat_stat(rti.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                if (plat_remove(rti.c_str()) == 0) {
                    errno = 0;
                    lock = plat_lock_file(rti.c_str());
                    err = errno ? errno : EIO;
                } else {
                    stale = true;
                }
            }
        }
        if (lock < 0) {
            const std::string text =
                lock == -1 ? "noxa: " + rti + " ist gesperrt: der Job läuft bereits, nichts geschrieben.\n"
                           : "noxa: Laufstatus nicht geschrieben: " + rti + " (" + std::strerror(err) + ")" +
                                 (stale ? "; " + rti + " ist von einem früheren Lauf und gilt nicht für diesen." : "") +
                                 "\n";
            plat_fputs_utf8(text.c_str(), stderr);
            return 3;
        }
    }
    // Results of an earlier run of the job go before this run writes
    // anything (the status and error files are started empty by the
    // protocol): after a stop no file of the earlier run looks like a
    // result of this one.
    Run_Files_Init(Job_Prefix());
    Remove_Stale_Results(Job_Prefix());
    // 2. Signal handling.
    SIGHND(prefix, 4);
    FEHLE_Set_Stop_Hook(remove_run_files);
    // 3. Program title.
    Run_Header_Set_Title("Berechnung", 10);
    // 4. Work array.
    int32_t capacity = 0;
    MEMGET(capacity);
    // 5. Run header and run-status protocol.
    int32_t counter = 0;
    char fa[4], fb[4];
    HDINIT(counter, fa, fb, 4, 4);
    // A text file saved as UTF-8 that loses characters in code page 850
    // says so in the protocol.
    BLK_Install_Text_Loss_Warning();
    // A memory budget set in another way than its documented form is not
    // ignored without a word.
    {
        const std::string note = Pool_Budget_Note(KBZGetEnv("ZODUZIR"), Pool_State().initial_budget);
        if (!note.empty()) {
            int e = -kWarnBudgetValue;
            FEHLE(e);
            int v[1] = {-kWarnBudgetValue};
            FEHREC_3I7(v, 1);
            FEHTXT(note.data(), (int)note.size());
        }
    }
    // 6. User interface.
    if (Run_Hooks().init_run_ui_once)
        Run_Hooks().init_run_ui_once(prefix, 4);
    // 7. Design data.
    Set_Nachweis_Fatal_Stop(Design_Fatal_Stop);
    if (Read_Design_Data(prefix, 4) == 0) {
        if (!Exists_Project_File("XXNX.EIN"))
            QVOP_Stop_Input_Missing();
        FEHREC_I5_4I10(5001, nullptr, 0);
        // The reader's message names the section, the item and the text read.
        const std::string why = Last_Design_Read_Error();
        if (!why.empty())
            FEHTXT(why.data(), (int)why.size());
        int e = 5001;
        FEHLE(e);
    }
    // 8. Panel, 9. run initialisation, 10. work file.
    panel(0);
    int32_t zero = 0;
    QVOP(zero);
    // The work file is opened in mode 2; a pair left behind by an aborted
    // run of the job is removed first, so every run starts it empty.
    WorkFile_Open(kWorkFile);
    // 11. System input, 12. structure in the panel.
    panel(1);
    QV05();
    QV05_Check_Node_Points();
    QV05_Warn_Unloaded_Cases();
    panel(-1);
    {
        // World window of the structure first, then the drawing in window 2.
        int32_t mode = 0, window = 2;
        DRSYST(mode, window);
        mode = 1;
        DRSYST(mode, window);
    }
    // A failing pivot names the node and direction of its equation.
    H3659_Set_Pivot_Note(SYS_Note_Equation);
    // 13. Skyline addresses, 14. memory check: the matrix behind the tables,
    // plus one vector.
    const int32_t neq = GLOB(3);
    const int64_t next = Skyline_Layout();
    const bool fits = next + neq <= Work_Array().mem.capacity;
    if (!fits) {
        // The matrix plus one vector does not fit into the work array. Ending
        // the run as done would report a run without results as a success:
        // error 9996 with the words needed, the capacity, the matrix words
        // and the number of equations; FEHLE ends the run with STAT 3.
        const int64_t need = next + neq;
        int v[4] = {need > INT32_MAX ? INT32_MAX : (int)need, Work_Array().mem.capacity, GLOB(4), neq};
        FEHREC_I5_4I12(9996, v, 4);
        int e = 9996;
        FEHLE(e);
    }
    if (fits) {
        FELD(36) = (int32_t)next;
        // 15. Optional block "SLBE".
        int32_t unit = IOUT(1), unit2 = IOUT(3), result = 0, optional = 0;
        IPRET(unit, unit2, result, optional, "SLBE", 4);
        int value = GLOB(15);
        if (result > 0)
            BLKLIN("SLBE", [&](fio::Reader &r) { r.i(value); });
        GLOB(70) = value;
        // Every block is read: a line before "SCHLUSS" that no reader took
        // stops the run.
        BLK_Check_Unread();
        // A value of 0 or less would lay the work array out anew over the
        // system already read and reopen the files: the call is skipped.
        if (value > 0)
            QVOP(value);
        // 16. Records of the matrix and the vectors.
        Set_Matrix_Records(kWorkFile);
        // 17. System extract and member stations.
        SYSXTR();
        BEMDAT();
        // 18. Load cases.
        const int32_t n = GLOB(15);
        for (int32_t lf = 1; lf <= n; ++lf)
            load_case(lf);
        // 19. Design.
        int32_t option = 0;
        NACHW("Nachweise (lineare Berechnung)", option, 30);
    }
    // 20. End. The result documents must be complete before the run can be
    // reported as done; the work file and the listing go before the status
    // is written, so that a full disk has room for it.
    for (int unit : {21, 78}) {
        if (fio::is_open(unit) && fio::flush(unit) != 0)
            Xtr_File_Error("QVMAIN", fio::unit_name(unit), 0);
    }
    {
        int32_t file = kWorkFile, mode = 2;
        H1146(file, mode);
    }
    fio::close(6, "DELETE");
    SIGEND();
    int end = -99;
    FEHLE(end);
    panel(999);
    return FEHLE_Exit_Code();
}
