// QVOP: run initialisation. Sets the version and identification of the run
// header, the unit numbers of IOUT-COMMON and the file names of the record
// files, opens the input file, the listing, the scratch unit, the result
// document and the plan document, runs the pre-run QVVOR and reads the job
// title of block "AUFT".
#include "analysis/qvop.h"

#include "analysis/ablauf.h"
#include "analysis/blockline.h"
#include "analysis/datnm1.h"
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/ipret.h"
#include "analysis/j0050.h"
#include "analysis/opltxx.h"
#include "analysis/progdr.h"
#include "analysis/qvvor.h"
#include "analysis/xtrcore.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A result document that cannot be created stops the run naming it.
void document_stop(const std::string &file) { File_Write_Stop("QVOP  ", file, errno); }

// A document name free to be written: no file yet, or a plain file that
// can be written (else errno says why: a folder, no permission).
bool writable_document(const std::string &file)
{
    errno = 0;
    struct stat st;
    if (stat(file.c_str(), &st) != 0)
        return true;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    return access(file.c_str(), W_OK) == 0;
}

} // namespace

std::string Job_Prefix()
{
    const RunHeader &h = Run_Header();
    std::string p(h.prefix, 4);
    while (!p.empty() && (p.back() == ' ' || p.back() == '\0'))
        p.pop_back();
    return p;
}

void Set_Run_Units()
{
    IOUT(1) = 5;
    IOUT(2) = 6;
    IOUT(3) = 6;
    IOUT(4) = 10;
    IOUT(5) = 10;
    IOUT(6) = 2;
    IOUT(7) = -1;
    IOUT(8) = 10;
}

void QVOP_Stop_Input_Missing()
{
    FEHREC_I5_4I10(5001, nullptr, 0);
    const std::string text = "Eingabedatei " + Job_Prefix() + "XXNX.EIN nicht gefunden.";
    FEHTXT(text.data(), (int)text.size());
    int e = 5001;
    FEHLE(e);
}

void QVOP(int32_t &count)
{
    if (count > 0)
        return;
    RunHeader &h = Run_Header();
    // 1. Run header.
    std::memcpy(h.version, "6/2005-1", 8);
    std::memcpy(h.progid, "7WNOXA", 6);
    // 2. Units and record files.
    Set_Run_Units();
    Core().unit_doc = 21;
    Core().unit_scratch = 22;
    const std::string p = Job_Prefix();
    const std::string work = p + "XX10";
    DATNM1_Set(0, 5, nullptr, -1);
    DATNM1_Set(1, 10, work.data(), (int32_t)work.size());
    DATNM1_Set(2, 2, nullptr, -1);
    // 3. Screen header.
    SCRTIT();
    // 4. Files. A missing input file can only be met here when it vanished
    // after the design data were read; it is the same failure as theirs.
    if (fio::open_text(5, p + "XXNX.EIN") != 0) {
        QVOP_Stop_Input_Missing();
        return;
    }
    fio::open(6, p + "XXNX.dru", "UNKNOWN", "FORMATTED");
    fio::open(22, "", "SCRATCH", "FORMATTED");
    // The documents must exist before the run can report them: a document
    // that cannot be made stops the run naming it.
    const std::string er1 = p + "_er1.dad";
    if (!writable_document(er1) || fio::open(21, er1, "UNKNOWN", "FORMATTED") != 0)
        document_stop(er1);
    int32_t plot = 78;
    const std::string plan = p + "plan.dad";
    if (!writable_document(plan))
        document_stop(plan);
    PLOPEN(plot, plan.data(), (int)plan.size(), "N", 1);
    if (!fio::is_open(78))
        document_stop(plan);
    // 5. Contents head of the plan document.
    fio::write(78, "(//'#CONTENTS'/' Grafiken'/)");
    // 6. Screen header again, 7. pre-run.
    SCRTIT();
    QVVOR();
    // 8. Job title.
    int32_t unit = 5, unit2 = 6, result = 0, mode = 0;
    IPRET(unit, unit2, result, mode, "AUFT", 4);
    if (result > 0 && fio::Reader(5, "(1X,A48)").a(h.jobtitle, 48).done() == 0)
        BLK_Note_Line(fio::record_number(5));
}
