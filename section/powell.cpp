// Powell's hybrid method through cminpack.
#include "section/powell.h"

#include <cminpack.h>

#include "base/memhelp.h"

int Powell_Solve_Differences(PowellFunction f, void* problem, int n, double* x, double* fvec, double xtol,
                             int maxfev, double epsfcn, int* nfev)
{
    int evaluations = 0;
    if (nfev) *nfev = 0;
    if (!f || !x || !fvec || n < 1 || xtol < 0.0) return 0;
    if (maxfev < 1) maxfev = 200;
    // diag, qtf, wa1..wa4 (n each), fjac (n x n), r (n (n + 1) / 2)
    int lr = n * (n + 1) / 2;
    int total = 6 * n + n * n + lr;
    double* work = static_cast<double*>(Mem_Calloc(__FILE__, __LINE__, "powell", total, sizeof(double)));
    if (!work) return 0;
    double* diag = work;
    double* qtf = diag + n;
    double* wa1 = qtf + n;
    double* wa2 = wa1 + n;
    double* wa3 = wa2 + n;
    double* wa4 = wa3 + n;
    double* fjac = wa4 + n;
    double* r = fjac + n * n;
    for (int i = 0; i < n; ++i) diag[i] = 1.0;
    int info = hybrd(f, problem, n, x, fvec, xtol, maxfev, n - 1, n - 1, epsfcn, diag, 2, 100.0, 0, &evaluations,
                     fjac, n, r, lr, qtf, wa1, wa2, wa3, wa4);
    Mem_Free(__FILE__, __LINE__, "powell", work);
    if (nfev) *nfev = evaluations;
    return info == 5 ? 4 : info;
}
