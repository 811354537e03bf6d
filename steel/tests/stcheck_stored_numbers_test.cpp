// Stored sections in the section check: a line number given twice would
// hand another line's thickness to the stresses and shear flows, so the
// section is refused as a node number given twice is (U 1 000 000, the
// store, section and line named); a name longer than a request holds is
// found by its first characters, as stores were always read. EN 1993-1-5
// 5.2, 5.3 with a non-rigid end post, S235, gamma 1.0, eta 1.2, in the
// centre-line model and (in a child process, the switch stays on) in the
// outline model:
//
// The welded I: flanges 30 x 2.0 at z = 0 and 62 (centre lines, each of
// two lines from the web), web (0, 0)-(0, 62) 0.6 thick, clear 62 - 2 * 2.0 / 2 = 60 cm: h_w / t_w = 100 >
// 72 / 1.2 = 60, lambda_w = 60 / (86.4 * 0.6) = 1.1574, chi_w = 0.83 /
// 1.1574 = 0.7171, V_b,Rd = 0.7171 * 23.5 * 60 * 0.6 / sqrt3 = 350.3 kN:
// V_z 300 kN U 0.8565 (the elastic shear stress 8.44 kN/cm², 0.622, does
// not govern).
//
// The trapezoidal box (top flange (-30, 0)-(30, 0), bottom (-5, 60)-(5,
// 60), 2.0 thick, webs 0.6 at 22.6° to z, each 65 long, clear 63):
// lambda_w = 63 / (86.4 * 0.6) = 1.2153, chi_w = 0.6830, in its plane
// 350.3 kN, V_b,Rd = 2 * 350.3 * 60 / 65 = 646.65 kN: V_z 600 kN U 0.928.
#include "steel/tests/stcheck_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace stchecktest;

// A stored section: key line and block, lines as given ("n a b t").
std::string stored(const std::string& name, const std::string& nodes, const std::vector<std::string>& lines)
{
    std::string s = name + "\n 1\n'" + name.substr(0, 27) + "'\n" + nodes + " " + std::to_string(lines.size()) + "\n";
    for (const std::string& l : lines)
        s += " " + l + "\n";
    return s;
}

const std::string kINodes = " 6\n 1 -15 0\n 2 15 0\n 3 0 0\n 4 0 62\n 5 -15 62\n 6 15 62\n";
const std::string kTrapNodes = " 4\n 1 -30 0\n 2 30 0\n 3 5 60\n 4 -5 60\n";

struct StoredCase {
    const char* what;
    std::string store;
    std::string section;   // the section text (axis mark and blanks, then the name)
    double V;
    double hand;           // U by hand; 0: refused
    const char* message;   // the message of a refusal
};

std::string run_stored_cases(bool)
{
    const double lam_I = 60.0 / (86.4 * 0.6), V_I = 0.83 / lam_I * 23.5 * 60.0 * 0.6 / std::sqrt(3.0);
    const double lam_T = 63.0 / (86.4 * 0.6), V_T = 2.0 * 0.83 / lam_T * 23.5 * 63.0 * 0.6 / std::sqrt(3.0) * 60.0 / 65.0;
    // 40 characters; a request holds the first 35.
    const std::string long_name = "TRAPEZKASTEN_OBERGURT_60_UNTERGURT_10_X1";
    const std::string long_other = "TRAPEZKASTEN_OBERGURT_60_UNTERGURT_10_X2";
    const std::vector<StoredCase> cs = {
        {"welded I", stored("I", kINodes, {"1 1 3 2.0", "2 3 2 2.0", "3 5 4 2.0", "4 4 6 2.0", "5 3 4 0.6"}), "    I",
         300.0, 300.0 / V_I, nullptr},
        {"welded I, the web numbered like the first flange",
         stored("I", kINodes, {"1 1 3 2.0", "2 3 2 2.0", "3 5 4 2.0", "4 4 6 2.0", "1 3 4 0.6"}), "    I", 300.0, 0.0,
         ", 7W-BVOK-Profil 'I', Zeile 16: \" 1 3 4 0.6\": Kante 1 steht schon in Zeile 12"},
        {"welded I, a node number twice",
         stored("I", " 7\n 1 -15 0\n 2 15 0\n 3 0 0\n 4 0 62\n 5 -15 62\n 6 15 62\n 2 15 62\n",
                {"1 1 3 2.0", "2 3 2 2.0", "3 5 4 2.0", "4 4 6 2.0", "5 3 4 0.6"}),
         "    I", 300.0, 0.0, ", 7W-BVOK-Profil 'I', Zeile 11: \" 2 15 62\": Knoten 2 steht schon in Zeile 6"},
        {"trapezoidal box", stored("TRAP", kTrapNodes, {"1 1 2 2.0", "2 2 3 0.6", "3 3 4 2.0", "4 4 1 0.6"}),
         "    TRAP", 600.0, 600.0 / V_T, nullptr},
        {"trapezoidal box, every line numbered 1",
         stored("TRAP", kTrapNodes, {"1 1 2 2.0", "1 2 3 0.6", "1 3 4 2.0", "1 4 1 0.6"}), "    TRAP", 600.0, 0.0,
         ", 7W-BVOK-Profil 'TRAP', Zeile 11: \" 1 2 3 0.6\": Kante 1 steht schon in Zeile 10"},
        {"trapezoidal box under a name of 40 characters",
         stored(long_name, kTrapNodes, {"1 1 2 2.0", "2 2 3 0.6", "3 3 4 2.0", "4 4 1 0.6"}),
         "    " + long_name.substr(0, 35), 600.0, 600.0 / V_T, nullptr},
        {"two names of 40 characters alike in their first 35",
         stored(long_name, kTrapNodes, {"1 1 2 2.0", "2 2 3 0.6", "3 3 4 2.0", "4 4 1 0.6"}) +
             stored(long_other, kTrapNodes, {"1 1 2 2.0", "2 2 3 0.5", "3 3 4 2.0", "4 4 1 0.5"}),
         "    " + long_name.substr(0, 35), 600.0, 0.0, "steht zweimal darin (Zeile 1 und Zeile 14)"},
        {"a name the store does not hold", stored("TRAP", kTrapNodes, {"1 1 2 2.0", "2 2 3 0.6", "3 3 4 2.0", "4 4 1 0.6"}),
         "    TRAPEZ", 600.0, 0.0, ": das Profil 'TRAPEZ' steht nicht darin"},
        {"a plate of thickness 0", stored("TRAP", kTrapNodes, {"1 1 2 2.0", "2 2 3 0", "3 3 4 2.0", "4 4 1 0.6"}),
         "    TRAP", 600.0, 0.0, ", 7W-BVOK-Profil 'TRAP', Zeile 11: \" 2 2 3 0\""},
        {"a co-ordinate with a decimal comma",
         stored("TRAP", " 4\n 1 -30 0\n 2 30 0\n 3 5 59,5\n 4 -5 60\n", {"1 1 2 2.0", "2 2 3 0.6", "3 3 4 2.0", "4 4 1 0.6"}),
         "    TRAP", 600.0, 0.0, ", 7W-BVOK-Profil 'TRAP', Zeile 7: \" 3 5 59,5\""},
        {"a thickness 1O.0", stored("TRAP", kTrapNodes, {"1 1 2 1O.0", "2 2 3 0.6", "3 3 4 2.0", "4 4 1 0.6"}),
         "    TRAP", 600.0, 0.0, ", 7W-BVOK-Profil 'TRAP', Zeile 10: \" 1 1 2 1O.0\""},
    };
    std::string bad;
    for (const StoredCase& k : cs) {
        FILE* store = std::tmpfile();
        std::fputs(k.store.c_str(), store);
        std::rewind(store);
        FILE* msgs = std::tmpfile();
        Invalidate_Profile_Request();
        const ProfileDescription desc{99, 0, kS235, 0};
        StahlNachweisRecord rec{};
        rec.M = 2 * EN;
        rec.S = 4 * EN;
        rec.beta_y = 1.0f;
        rec.L_y = 1.0f;
        const double forces[8] = {0, 0, k.V, 0, 0, 0, 0, 0};
        double R[10] = {};
        const int32_t st = Calc_Stahl_Nachweis(&kEN, &desc, k.section.c_str(), &rec, forces, 1.0, R, 0, 0, store, msgs);
        std::fclose(store);
        const std::string said = all_of(msgs);
        std::fclose(msgs);
        const bool ok = k.hand > 0.0 ? std::fabs(R[8] - k.hand) <= 1e-4 * k.hand && !(st & STAHL_ST_FAIL_SECTION)
                                     : R[8] == 1000000.0 && (st & STAHL_ST_FAIL_SECTION) &&
                                           said.find(" Querschnittsspeicher ") != std::string::npos &&
                                           said.find(k.message) != std::string::npos;
        if (!ok) {
            char line[200];
            std::snprintf(line, sizeof line, "%s: U %.6g, hand %.6g, status %x: ", k.what, R[8], k.hand, unsigned(st));
            bad += line + said + "\n";
        }
    }
    return bad;
}

TEST_F(SteelCheck, StoredLineNumbersOnceAndLongNamesCentreLines) { expect_cases_in_child(false, run_stored_cases); }

TEST_F(SteelCheck, StoredLineNumbersOnceAndLongNamesOutlines) { expect_cases_in_child(true, run_stored_cases); }

}  // namespace
