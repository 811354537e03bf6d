// Binary result extracts of the load cases (XTRHDR, QVXTR) with the station
// and node records (XTRREC, XTRKNR, XTRZER) and the load case's viewer file.
#include "analysis/qvxtr.h"

#include "analysis/element.h"
#include "analysis/extract.h"
#include "analysis/j0050.h"
#include "analysis/rvwfile.h"
#include "analysis/xtrcore.h"
#include "design/designbridge.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSmall = 1e-10;

// The id table of the load-case extracts: at least 100, and room for every
// load case of the run.
int32_t loadcase_blocks()
{
    const int32_t n = GLOB(15);
    return n > XTR_LOADCASE_BLOCKS ? n : XTR_LOADCASE_BLOCKS;
}

void create(const char *name, int32_t items, int32_t values, int32_t blocks)
{
    const std::string file = Xtr_Job_File(name);
    if (Extract_Create(file, items, values, blocks) != 0)
        Xtr_File_Error("XTRHDR", file, 0);
}

void append(const char *name, int32_t id, const std::vector<double> &block, int32_t lf)
{
    const std::string file = Xtr_Job_File(name);
    if (Extract_Append(file, id, block.data(), int64_t(block.size())) != XTR_OK)
        Xtr_File_Error("QVXTR ", file, lf);
}

// One row of the viewer file: "(i5,' 0',20e13.5)".
void station_row(RvwFile &f, int32_t row, const double *r)
{
    // The head "%5d 0" built by hand: one row per station end of the job.
    char head[8] = {' ', ' ', ' ', ' ', ' ', ' ', '0', '\0'};
    if (row >= 0 && row <= 99999) {
        int k = 4;
        do {
            head[k--] = char('0' + row % 10);
            row /= 10;
        } while (row > 0);
    } else {
        std::memcpy(head, "*****", 5);
    }
    f.reals(std::string_view(head, 7), r, XTR_STATION_VALUES);
}

} // namespace

void XTRZER(double *a, const int32_t &n)
{
    for (int32_t i = 0; i < n; ++i)
        if (std::fabs(a[i]) < kSmall)
            a[i] = 0.0;
}

void XTRREC(double *rec, const double *block, const double *disp, const double *sect)
{
    const double u = disp[0], w = disp[1], beta = disp[2];
    const double ku = block[kBlkKu - 1], kw = block[kBlkKw - 1];
    rec[0] = 1000.0 * u;
    rec[1] = -1000.0 * w;
    rec[2] = 1000.0 * beta;
    rec[3] = sect[0];   // nl
    rec[4] = sect[2];   // nm
    rec[5] = sect[1];   // ml
    rec[6] = -sect[3];  // -mm
    rec[7] = -sect[4];  // -ql
    rec[8] = ku * u;
    rec[9] = -kw * w;
    const int32_t n = XTR_STATION_VALUES;
    XTRZER(rec, n);
}

void XTRKNR(double *rec, const double *disp, const double *force, const double &f)
{
    rec[0] = 1000.0 * disp[1];
    rec[1] = 1000.0 * disp[0];
    rec[2] = 1000.0 * disp[2];
    rec[3] = force[1] * f;
    rec[4] = force[0] * f;
    rec[5] = force[2] * f;
    const int32_t n = XTR_NODE_VALUES;
    XTRZER(rec, n);
}

void XTRNOD(double *rec, int32_t p)
{
    const double ring = 2.0 * kPi * Xtr_Node_R(p);
    const double f = ring != 0.0 ? 1.0 / ring : 0.0;
    // The values of Xtr_Node_Displacement and Xtr_Node_Residual, with the
    // node's equations looked up once.
    double d[3] = {0.0, 0.0, 0.0}, r[3] = {0.0, 0.0, 0.0};
    const int32_t k = Xtr_Node_New(p);
    if (k >= 0 && k < Xtr_Node_Count()) {
        const double *v = WA_RP(FELD(28) + 3 * k), *w = WA_RP(FELD(24) + 3 * k);
        for (int j = 0; j < 3; ++j) {
            d[j] = v[j];
            r[j] = w[j];
        }
    }
    XTRKNR(rec, d, r, f);
}

void XTRHDR(const int32_t &stations, const int32_t &nodes)
{
    const int32_t lc = loadcase_blocks();
    create("last.xtr", stations, XTR_STATION_VALUES, lc);
    create("lkom.xtr", stations, XTR_STATION_VALUES, XTR_COMBINATION_BLOCKS);
    create("klst.xtr", nodes, XTR_NODE_VALUES, lc);
    create("klkm.xtr", nodes, XTR_NODE_VALUES, XTR_COMBINATION_BLOCKS);
}

void QVXTR(int32_t &lf)
{
    int32_t index = lf;
    const int32_t id = Get_LoadCase_Number(index);
    char name[100];
    int32_t namelen = 0;
    Get_LoadCase_Name(index, name, namelen, int(sizeof name));
    if (namelen < 1 || namelen > int32_t(sizeof name)) {
        name[0] = ' ';
        namelen = 1;
    }
    const std::vector<int32_t> order = Xtr_Design_Order(5100);

    char vname[32];
    std::snprintf(vname, sizeof vname, "L%03d.rvw", id);
    const std::string vfile = Xtr_Job_File(vname);
    RvwFile v;
    if (!v.open(vfile))
        Xtr_File_Error("QVXTR ", vfile, lf);
    v.guard(true);
    v.line("RESVIEWR 200");
    v.fmt("(a,i5,a)", {"\xAE", id, "\xAF"});
    v.name(std::string_view(name, size_t(namelen)));
    v.name(" ");

    // Station block: members in design order; the start of the first element,
    // then the end of every element. The viewer file has a start and an end
    // row per element.
    // The block is sized first; the station records are formed in place.
    size_t count = 0;
    for (int32_t pos : order) {
        const int32_t n = Xtr_Shell(pos).elements();
        if (n > 0)
            count += size_t(n) + 1;
    }
    std::vector<double> stations(count * XTR_STATION_VALUES);
    double *out = stations.data();
    int32_t row = 0;
    double rec[XTR_STATION_VALUES];
    for (int32_t pos : order) {
        const XtrShell sh = Xtr_Shell(pos);
        for (int32_t e = sh.first; sh.elements() > 0 && e <= sh.last; ++e) {
            const double *w = Xtr_Read_Element(e);
            const double *block = w + kElBlock - 1;
            const double *disp = w + kElDisplacement - 1;
            double *start = e == sh.first ? out : rec;
            XTRREC(start, block, disp, w + kElSectionA - 1);
            if (start == out)
                out += XTR_STATION_VALUES;
            station_row(v, ++row, start);
            XTRREC(out, block, disp + 3, w + kElSectionB - 1);
            station_row(v, ++row, out);
            out += XTR_STATION_VALUES;
        }
    }

    // Node block: nodes in input order.
    const int32_t nn = Xtr_Node_Count();
    std::vector<double> nodes;
    nodes.reserve(size_t(nn) * XTR_NODE_VALUES);
    for (int32_t p = 0; p < nn; ++p) {
        double n[XTR_NODE_VALUES];
        XTRNOD(n, p);
        nodes.insert(nodes.end(), n, n + XTR_NODE_VALUES);
        v.reals("", n, XTR_NODE_VALUES);
    }
    if (!v.close())
        Xtr_File_Error("QVXTR ", vfile, lf);

    append("last.xtr", id, stations, lf);
    append("klst.xtr", id, nodes, lf);
}
