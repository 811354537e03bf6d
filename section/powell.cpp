// Powell's hybrid method through cminpack.
#include "section/powell.h"

#include <cminpack.h>

#include <algorithm>
#include <cmath>

#include "base/memhelp.h"

namespace {

// The work array of the hybrid method: unit scaling, the vector of Q^T f,
// four vectors of n, then the matrices.
struct PowellWork {
    double *diag, *qtf, *wa1, *wa2, *wa3, *wa4, *rest;
};

// Splits one block into six vectors of n and hands the remainder to the caller as rest, so for n =
// 4 rest starts at index 24. The block must outlive the returned pointers. diag is filled here
// because mode 2 reads it as given scaling.
PowellWork split_work(double* work, int n)
{
    PowellWork w;
    w.diag = work;
    w.qtf = w.diag + n;
    w.wa1 = w.qtf + n;
    w.wa2 = w.wa1 + n;
    w.wa3 = w.wa2 + n;
    w.wa4 = w.wa3 + n;
    w.rest = w.wa4 + n;
    for (int i = 0; i < n; ++i) w.diag[i] = 1.0;
    return w;
}

}  // namespace

int Powell_Solve_Differences(PowellFunction f, void* problem, int n, double* x, double* fvec, double xtol,
                             int maxfev, double epsfcn, int* nfev)
{
    int evaluations = 0;
    if (nfev) *nfev = 0;
    if (!f || !x || !fvec || n < 1 || xtol < 0.0) return 0;
    if (maxfev < 1) maxfev = 200;
    // diag, qtf, wa1..wa4 (n each), fjac (n x n), r (n (n + 1) / 2)
    int lr = n * (n + 1) / 2;
    // For n = 4 this is 24 + 16 + 10 = 50 and fits the stack array; n = 5 needs 30 + 25 + 15 = 70
    // and goes to the heap.
    int total = 6 * n + n * n + lr;
    // Small systems (the strain states solve two unknowns) work on the stack,
    // zeroed as far as used (like the cleared block of the large ones).
    double local[64];
    double* work = total <= 64 ? local
                               : static_cast<double*>(Mem_Calloc(__FILE__, __LINE__, "powell", total, sizeof(double)));
    if (!work) return 0;
    if (work == local) std::fill(local, local + total, 0.0);
    PowellWork w = split_work(work, n);
    double* fjac = w.rest;
    double* r = fjac + n * n;
    // A bandwidth of n - 1 on both sides makes hybrd treat the Jacobian as dense, and the print
    // argument 0 keeps it from calling f with iflag 0.
    int info = hybrd(f, problem, n, x, fvec, xtol, maxfev, n - 1, n - 1, epsfcn, w.diag, 2, 100.0, 0, &evaluations,
                     fjac, n, r, lr, w.qtf, w.wa1, w.wa2, w.wa3, w.wa4);
    if (work != local) Mem_Free(__FILE__, __LINE__, "powell", work);
    if (nfev) *nfev = evaluations;
    return info == 5 ? 4 : info;
}

namespace {

// Trial point x + p and the scaled step norm; unit scaling makes the scaled
// step the step itself.
double trial_point(int n, const double* x, const double* step, const double* diag, double* trial, double* scaled)
{
    for (int j = 0; j < n; ++j) {
        trial[j] = x[j] + step[j];
        scaled[j] = diag[j] * step[j];
    }
    return enorm(n, scaled);
}

}  // namespace

// Keeps the solver loop here instead of calling hybrj, because the iflag 3 call has to sit between
// the dogleg step and the trial evaluation. fjac holds the Jacobian first and the accumulated Q
// afterwards, so the caller does not get a Jacobian back.
int Powell_Solve_Jacobian(PowellJacobianFunction f, void* problem, int n, double* x, double* fvec,
                          double* fjac, int ldfjac, double tol, int maxfev, double* work, int lwa,
                          int* iterations, int* nfev, int* njev)
{
    int iter = 0, fevals = 0, jevals = 0;
    if (iterations) *iterations = 0;
    if (nfev) *nfev = 0;
    if (njev) *njev = 0;
    // The tolerance test is negated so that a NaN is rejected as well.
    if (!f || !x || !fvec || !fjac || !work || n < 1 || ldfjac < n || !(tol >= 0.0) ||
        lwa < Powell_Work_Length(n))
        return 0;
    if (maxfev < 1) maxfev = 200;
    const double factor = 100.0;
    const int lr = n * (n + 1) / 2;
    PowellWork w = split_work(work, n);
    double *diag = w.diag, *qtf = w.qtf, *wa1 = w.wa1, *wa2 = w.wa2, *wa3 = w.wa3, *wa4 = w.wa4, *r = w.rest;
    const double epsmch = dpmpar(1);
    auto at = [&](int i, int j) -> double& { return fjac[i + j * ldfjac]; };

    int info = 0;
    int iflag = f(problem, n, x, fvec, fjac, ldfjac, 1);
    fevals = 1;
    double fnorm = 0.0, xnorm = 0.0, delta = 0.0;
    if (iflag >= 0) {
        fnorm = enorm(n, fvec);
        iter = 1;
        int ncsuc = 0, ncfail = 0, nslow1 = 0, nslow2 = 0;
        // Outer loop: a fresh Jacobian and its QR factorisation.
        while (info == 0 && iflag >= 0) {
            bool jeval = true;
            iflag = f(problem, n, x, fvec, fjac, ldfjac, 2);
            ++jevals;
            if (iflag < 0) break;
            int ipvt[1];
            qrfac(n, n, fjac, ldfjac, 0, ipvt, 1, wa1, wa2, wa3);
            // iter stays 1 until a step is accepted, so a second Jacobian taken before that sets
            // the bound anew. For x = (3, 4) the bound is 100 * 5 = 500; for x = 0 it is 100.
            if (iter == 1) {
                for (int j = 0; j < n; ++j) wa3[j] = diag[j] * x[j];
                xnorm = enorm(n, wa3);
                delta = factor * xnorm;
                if (delta == 0.0) delta = factor;
            }
            // Q^T fvec into qtf.
            for (int i = 0; i < n; ++i) qtf[i] = fvec[i];
            // Applies the Householder reflections that qrfac left in the lower part of fjac, one
            // column at a time. A zero diagonal marks a column without a reflection.
            for (int j = 0; j < n; ++j)
                if (at(j, j) != 0.0) {
                    double sum = 0.0;
                    for (int i = j; i < n; ++i) sum += at(i, j) * qtf[i];
                    double temp = -sum / at(j, j);
                    for (int i = j; i < n; ++i) qtf[i] += at(i, j) * temp;
                }
            // The triangular factor into r (packed by rows), Q into fjac.
            int sing = 0;
            for (int j = 0; j < n; ++j) {
                // l walks down column j of the row-packed triangle. For n = 3 and j = 2 it visits
                // 2, 4 and then 5, the diagonal.
                int l = j;
                for (int i = 0; i < j; ++i) {
                    r[l] = at(i, j);
                    l += n - i - 1;
                }
                r[l] = wa1[j];
                if (wa1[j] == 0.0) sing = 1;
            }
            // Overwrites the reflections with the explicit Q, so qtf and r must have been taken
            // from fjac before.
            qform(n, n, fjac, ldfjac, wa1);
            // Inner loop: trial steps with rank-one updates of the factors.
            for (;;) {
                dogleg(n, r, lr, diag, qtf, delta, wa1, wa2, wa3);
                // dogleg solves for +qtf, so the descent step is its negative.
                for (int j = 0; j < n; ++j) wa1[j] = -wa1[j];
                iflag = f(problem, n, x, wa1, fjac, ldfjac, 3);
                if (iflag < 0) break;
                // The norm is taken after the iflag 3 call, so a step shortened there also enters
                // the bound and the predicted reduction.
                double pnorm = trial_point(n, x, wa1, diag, wa2, wa3);
                if (iter == 1 && pnorm < delta) delta = pnorm;
                // The trial residuals go to wa4 and the trial point to wa2; x and fvec stay at the
                // last accepted point. A caller that stops the solve here must save the trial
                // point itself.
                iflag = f(problem, n, wa2, wa4, fjac, ldfjac, 1);
                ++fevals;
                if (iflag < 0) break;
                double fnorm1 = enorm(n, wa4);
                double actred = -1.0;
                if (fnorm1 < fnorm) {
                    double q = fnorm1 / fnorm;
                    actred = 1.0 - q * q;
                }
                // Predicted reduction of the linear model.
                int l = 0;
                // Forms Q^T f + R p, whose norm equals that of f + J p because Q is orthogonal. l
                // runs through the packed rows without gaps.
                for (int i = 0; i < n; ++i) {
                    double sum = 0.0;
                    for (int j = i; j < n; ++j) {
                        sum += r[l] * wa1[j];
                        ++l;
                    }
                    wa3[i] = qtf[i] + sum;
                }
                double temp = enorm(n, wa3);
                double prered = 0.0;
                if (temp < fnorm) {
                    double q = temp / fnorm;
                    prered = 1.0 - q * q;
                }
                double ratio = prered > 0.0 ? actred / prered : 0.0;
                if (ratio < 0.1) {
                    ncsuc = 0;
                    ++ncfail;
                    delta = 0.5 * delta;
                } else {
                    ncfail = 0;
                    ++ncsuc;
                    // One good step with ratio 0.5 or a second success in a row may widen the
                    // bound: pnorm = 3 lifts it to at least 6. A ratio within 0.1 of 1 sets it to
                    // 6 even if it was larger.
                    if (ratio >= 0.5 || ncsuc > 1) {
                        double grown = pnorm / 0.5;
                        if (grown > delta) delta = grown;
                    }
                    if (std::fabs(ratio - 1.0) <= 0.1) delta = pnorm / 0.5;
                }
                // A ratio between 1e-4 and 0.1 still moves x, although the bound has just been
                // halved.
                if (ratio >= 1e-4) {  // accepted: x, fvec and their norms
                    for (int j = 0; j < n; ++j) {
                        x[j] = wa2[j];
                        wa2[j] = diag[j] * x[j];
                        fvec[j] = wa4[j];
                    }
                    xnorm = enorm(n, wa2);
                    fnorm = fnorm1;
                    ++iter;
                }
                ++nslow1;
                if (actred >= 0.001) nslow1 = 0;
                // nslow2 counts only the first step after a fresh Jacobian, nslow1 counts each
                // trial step.
                if (jeval) ++nslow2;
                if (actred >= 0.1) nslow2 = 0;
                if (delta <= tol * xnorm || fnorm == 0.0) info = 1;
                if (info != 0) break;
                if (fevals >= maxfev) info = 2;
                double bound = 0.1 * delta > pnorm ? 0.1 * delta : pnorm;
                if (0.1 * bound <= epsmch * xnorm) info = 3;
                if (nslow2 == 5) info = 4;
                if (nslow1 == 10) info = 5;
                // Two failed steps in a row leave info at 0, so the outer loop goes on with a new
                // Jacobian.
                if (info != 0 || ncfail == 2) break;
                // Broyden's rank-one update of r, Q and qtf.
                for (int j = 0; j < n; ++j) {
                    // sum is a component of Q^T times the new residuals, and its difference from
                    // the linear model in wa3 gives the correction. qtf follows only when the step
                    // was accepted, since it must match fvec.
                    double sum = 0.0;
                    for (int i = 0; i < n; ++i) sum += at(i, j) * wa4[i];
                    wa2[j] = (sum - wa3[j]) / pnorm;
                    wa1[j] = diag[j] * (diag[j] * wa1[j] / pnorm);
                    if (ratio >= 1e-4) qtf[j] = sum;
                }
                // r1updt leaves its rotations in wa2 and wa3, and the two calls after it apply
                // them to Q and qtf; the order is fixed.
                r1updt(n, n, r, lr, wa1, wa2, wa3, &sing);
                r1mpyq(n, n, fjac, ldfjac, wa2, wa3);
                r1mpyq(1, n, qtf, 1, wa2, wa3);
                jeval = false;
            }
        }
    }
    if (iflag < 0) info = iflag;
    if (iterations) *iterations = iter;
    if (nfev) *nfev = fevals;
    if (njev) *njev = jevals;
    return info == 5 ? 4 : info;
}
