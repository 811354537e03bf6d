// Whole runs of the member block's values by norm family: a value kept at
// the place the other family reads, with the check's own place 0, is
// refused naming both places (and taken at the own place); a lightweight
// class takes the densities of lightweight concrete only; the ranges of
// the domain table hold the norms' extreme values in both families (the
// samples examples/tankrc, DIN 1045-1, and examples/tankec, EN 1992-1-1).
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "designrun/tests/walljob.h"

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

namespace {

using frametest::read_file;
using frametest::run_in;
namespace fs = std::filesystem;

// A value of the member block: k 0 the whole numbers, 1 the reals; the
// place from 1.
struct Value {
    int k;
    int place;
    double value;
};

struct Edit {
    std::string from;
    std::string to;
};

std::string number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// The sample's job with the edits made and the values set.
std::string sample_job(const char* example, const std::vector<Edit>& edits, const std::vector<Value>& values)
{
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / example / "TANKXXNX.EIN");
    for (const Edit& e : edits) {
        const size_t at = job.find(e.from);
        EXPECT_NE(at, std::string::npos) << e.from;
        if (at != std::string::npos) job.replace(at, e.from.size(), e.to);
    }
    for (const Value& v : values) EXPECT_TRUE(walljob::set_member_value(job, v.k, v.place, number(v.value)));
    return job;
}

// Check 3 of examples/tankrc (the crack check, type 32) as another type
// with its data.
Edit check3(int type, const char* data)
{
    return {" 32 0 1 1 'Rissbreite' 0\n 1.0 1.0\n 4 0 0 1 2 0 0\n",
            std::string(" ").append(std::to_string(type)) + " 0 1 1 'Pruefung' 0\n 1.0 1.0\n " + data + "\n"};
}

// Check 1 of examples/tankec (type 41) as a fatigue check (type 43) with
// its data, on the member with the fatigue check allowed (integer 42).
const Edit kEnFatigue = {" 41 0 1 1 '", " 43 0 1 1 '"};
Edit en_fatigue_data(const char* data) { return {" 1 0 0 0 0 0 0\n", std::string(" ") + data + "\n"}; }

class MemberPlaces : public frametest::ScratchDir {
protected:
    int run(const std::string& job)
    {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        frametest::write_file(dir / "TANKXXNX.EIN", job);
        return run_in(dir, NOXA_EXE, {"TANK"});
    }

    // The run stops before any point is designed with 5003 and the text.
    void expect_refused(const std::string& job, const std::string& said)
    {
        EXPECT_EQ(3, run(job)) << read_file(dir / "out.txt");
        EXPECT_EQ(0u, read_file(dir / "TANK.RTI").rfind("STAT 3\n", 0)) << read_file(dir / "TANK.RTI");
        const std::string erf = read_file(dir / "TANK.ERF");
        EXPECT_EQ(0u, erf.rfind("#NO 5003\n#TX\n" + said + "\n", 0)) << said << "\nin\n" << erf;
        EXPECT_NE(read_file(dir / "TANKnw.erf").find("#NO 5003  " + said + "\n"), std::string::npos);
    }

    // The run designs: no 5003, no stop.
    void expect_taken(const std::string& job)
    {
        EXPECT_NE(3, run(job)) << read_file(dir / "out.txt");
        const std::string protocols = read_file(dir / "TANK.ERF") + read_file(dir / "TANKnw.erf");
        EXPECT_EQ(std::string::npos, protocols.find("5003")) << protocols;
        EXPECT_NE(0u, read_file(dir / "TANK.RTI").rfind("STAT 3", 0)) << read_file(dir / "TANK.RTI");
    }
};

const std::string kDin = "DIN 1045-1", kEn = "EN 1992-1-1";

// "<name> an Stelle <own> der <list> ist 0, an Stelle <other> steht <v>
// der <other norm>: ein Nachweis der <norm> liest den Wert an Stelle
// <own>", behind the check and the member.
std::string other_place(const std::string& check, const std::string& name, bool ints, int own, int other,
                        const std::string& value, bool din)
{
    return "Fehler: " + check + ", Stab 1: " + name + " an Stelle " + std::to_string(own) + " der " +
           (ints ? "ganzen Zahlen" : "Gleitkommazahlen") + " ist 0, an Stelle " + std::to_string(other) + " steht " +
           value + " der " + (din ? kEn : kDin) + ": ein Nachweis der " + (din ? kDin : kEn) +
           " liest den Wert an Stelle " + std::to_string(own) + ".";
}

// Each value written at the other family's place only: refused naming both
// places; written at the check's own place (the other place 0): taken.
TEST_F(MemberPlaces, AValueAtTheOtherFamilysPlaceOnlyIsRefusedAndTakenAtItsOwn)
{
    // A concrete of the user's values: code 34, f_ck 30 MN/m², 2400 kg/m³.
    const std::vector<Value> dinUser = {{0, 18, 34}, {1, 27, 30}, {1, 18, 2400}};
    const struct {
        const char* what;
        const char* example;
        std::vector<Edit> edits;
        std::vector<Value> values;     // set first
        Value at;                      // the value, at the other family's place
        int own;                       // the check's own place
        std::string check;             // "Nachweis n (Typ t)"
        std::string name;
        std::string value;             // as the message prints it
    } cases[] = {
        // The links' fatigue range of a DIN 1045-1 fatigue check (w1 = 1,
        // Delta sigma_Rsk 175 MN/m², the fatigue check allowed): at the EN
        // place the links went unchecked.
        {"links' range, DIN check", "tankrc", {check3(33, "0 1 0 0 2 0 0")}, {{0, 23, 1}, {1, 19, 175}}, {1, 101, 175},
         100, "Nachweis 3 (Typ 33)", "Spannungsschwingbreite Delta sigma_Rsk,V der Bügel in MN/m²", "175"},
        {"links' range, EN check", "tankec", {kEnFatigue, en_fatigue_data("0 1 0 0 0 0 0")}, {{0, 42, 1}, {1, 50, 175}},
         {1, 100, 175}, 101, "Nachweis 1 (Typ 43)", "Spannungsschwingbreite Delta sigma_Rsk,V der Bügel in MN/m²",
         "175"},
        // The simplified strut angle of the links a fatigue check designs
        // (the sample's only check, no design check reads it).
        {"simplified strut angle, EN fatigue check of the links", "tankec",
         {kEnFatigue, en_fatigue_data("0 1 0 0 0 0 0")}, {{0, 42, 1}, {1, 50, 175}, {1, 101, 175}}, {0, 54, 1}, 55,
         "Nachweis 1 (Typ 43)",
         "vereinfachte Annahme des Druckstrebenwinkels", "1"},
        // The stress check's limits (w0 and w1 set): the sample's 18 and 400
        // MN/m² at the EN places.
        {"concrete stress limit, DIN check", "tankrc", {}, {{1, 20, 0}}, {1, 51, 18}, 20, "Nachweis 2 (Typ 34)",
         "Grenze der Betondruckspannung in MN/m²", "18"},
        {"steel stress limit, DIN check", "tankrc", {}, {{1, 21, 0}}, {1, 52, 400}, 21, "Nachweis 2 (Typ 34)",
         "Grenze der Stahlspannung in MN/m²", "400"},
        // A crack check of method 0: the permissible strains (1.5 per mille)
        // at the places of the limit diameters, that of d_s1u at the EN place.
        {"strain of method 0, DIN check", "tankrc", {check3(32, "0 0 0 1 2 0 0")},
         {{1, 23, 1.5}, {1, 24, 1.5}, {1, 25, 0}, {1, 26, 1.5}}, {1, 56, 1.5}, 25, "Nachweis 3 (Typ 32)",
         "zulässige Stahldehnung (d_s1u) in Promille", "1.5"},
        // E_c of a concrete of the user's values: 16,000 MN/m² at the EN
        // place, which the DIN 1045-1 check took from f_ck (17,848).
        {"user E_c, DIN check", "tankrc", {}, dinUser, {1, 74, 16000}, 47, "Nachweis 1 (Typ 31)",
         "Elastizitätsmodul E_c des Betons mit eigenen Werten in MN/m²", "16000"},
        // f_ck, a value the concrete needs.
        {"user f_ck, DIN check", "tankrc", {}, {{0, 18, 34}, {1, 18, 2400}}, {1, 58, 30}, 27, "Nachweis 1 (Typ 31)",
         "Festigkeit f_ck des Betons mit eigenen Werten in MN/m²", "30"},
        {"strut angle, EN check", "tankec", {}, {}, {1, 43, 30}, 72, "Nachweis 1 (Typ 41)", "Druckstrebenwinkel theta in Grad",
         "30"},
        // The crack width of the o faces (the sample's 0.15 mm removed).
        {"w_ko, DIN check", "tankrc", {}, {{1, 79, 0}}, {1, 80, 0.2}, 79, "Nachweis 3 (Typ 32)", "Rissbreite w_ko in mm",
         "0.2"},
        {"slowly hardening, DIN check", "tankrc", {}, {}, {0, 77, 1}, 76, "Nachweis 3 (Typ 32)",
         "langsam erhärtender Beton", "1"},
        // The age at first loading of the concrete fatigue (w2 = 1): 30
        // years.
        {"loading age, DIN check", "tankrc", {check3(33, "0 0 1 0 2 0 0")}, {{0, 23, 1}}, {0, 49, 10950}, 32,
         "Nachweis 3 (Typ 33)", "Zeitpunkt der Erstbelastung t_0 in Tagen", "10950"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Value> values = c.values;
        values.push_back(c.at);
        const bool din = std::string(c.example) == "tankrc";
        expect_refused(sample_job(c.example, c.edits, values),
                       other_place(c.check, c.name, c.at.k == 0, c.own, c.at.place, c.value, din));
        // The same value at the check's own place.
        values.back().value = 0.0;
        values.push_back({c.at.k, c.own, c.at.value});
        expect_taken(sample_job(c.example, c.edits, values));
    }
}

// A lightweight class takes the densities of lightweight concrete, 800 to
// 2200 kg/m³ (EN 206 and DIN 1045-1 800 to 2000, EN 1992-1-1 11.1.1 at
// most 2200); LC25/28 at 2400 or 6000 kg/m³ took the lightweight rules at
// a normal density. A concrete of the user's values is lightweight below
// 2200 kg/m³ and takes a normal or heavy density up to 6000.
TEST_F(MemberPlaces, ALightweightClassTakesTheDensitiesOfLightweightConcreteOnly)
{
    const std::string note = " liegt nicht in den erlaubten Werten 800 bis 2200 (Leichtbeton: 800 bis 2200 kg/m³; "
                             "1.8 t/m³ sind 1800 kg/m³).";
    for (double rho : {799.0, 2201.0, 2400.0, 6000.0}) {
        SCOPED_TRACE(rho);
        expect_refused(sample_job("tankec", {}, {{0, 37, 25}, {1, 49, rho}}),
                       "Fehler: Nachweis 1 (Typ 41), Stab 1: Rohdichte des Leichtbetons in kg/m³ (Stelle 49 der "
                       "Gleitkommazahlen) = " + number(rho) + note);
    }
    expect_refused(sample_job("tankrc", {}, {{0, 18, 22}, {1, 18, 2400}}),
                   "Fehler: Nachweis 1 (Typ 31), Stab 1: Rohdichte des Leichtbetons in kg/m³ (Stelle 18 der "
                   "Gleitkommazahlen) = 2400" + note);
    for (double rho : {800.0, 2000.0, 2200.0}) {
        SCOPED_TRACE(rho);
        expect_taken(sample_job("tankec", {}, {{0, 37, 25}, {1, 49, rho}}));
        expect_taken(sample_job("tankrc", {}, {{0, 18, 32}, {1, 18, rho}}));
    }
    // The user's concrete: 799 is no concrete, 2400 normal, 6000 heavy.
    expect_refused(sample_job("tankec", {}, {{0, 37, 34}, {1, 58, 30}, {1, 49, 799}}),
                   "Fehler: Nachweis 1 (Typ 41), Stab 1: Rohdichte in kg/m³ (Stelle 49 der Gleitkommazahlen) = 799 "
                   "liegt nicht in den erlaubten Werten 0, 800 bis 6000 (2.4 t/m³ sind 2400 kg/m³).");
    for (double rho : {2400.0, 6000.0}) expect_taken(sample_job("tankec", {}, {{0, 37, 34}, {1, 58, 30}, {1, 49, rho}}));
}

// The norms' extreme values, each in both families, are taken:
// - E_c of the lightest and weakest lightweight concrete, LC12/13 at 800
//   kg/m³, under each norm's own E_cm times eta_E = (rho/2200)²: DIN 1045-1
//   Table 9's 21,800 MN/m² for C12/15 (2,883; the DIN check also takes the
//   EN value), EN 1992-1-1 22 (f_lcm/10)^0.3 GPa with f_lcm = 12 + 8
//   (3,582);
// - the least shrinkage, C12/15 under water: eps_cd,0 = 0 at 100 % RH
//   (Table 3.2) and eps_ca(inf) = 2.5 (f_ck - 10) 1e-6 (3.12): -0.005
//   per mille;
// - the creep coefficient at the ends of the creep model (Annex B: RH 40 %,
//   h_0 50 mm, f_cm 20, loaded at half a day), times exp(1.5 (0.6 - 0.45))
//   for non-linear creep (3.1.4 (4)) and 1.3 for LC16/18 and less (11.3.3
//   (2));
// - ages at first loading of 30, 50 and 100 years (a fatigue loading that
//   starts on an old structure, up to a service life of 100 years).
TEST_F(MemberPlaces, TheRangesHoldTheNormsExtremesInBothFamilies)
{
    const double etaE = std::pow(800.0 / 2200.0, 2.0);
    const double dinE = 21800.0 * etaE;
    const double enE = 22000.0 * std::pow((12.0 + 8.0) / 10.0, 0.3) * etaE;
    EXPECT_NEAR(dinE, 2882.6, 0.05);
    EXPECT_NEAR(enE, 3581.5, 0.05);
    const double epsCs = -2.5 * (12.0 - 10.0) * 1e-6 * 1000.0;
    const double phiRH = 1.0 + (1.0 - 40.0 / 100.0) / (0.1 * std::cbrt(50.0));
    const double phi = phiRH * (16.8 / std::sqrt(20.0)) / (0.1 + std::pow(0.5, 0.2)) * std::exp(1.5 * 0.15) * 1.3;
    EXPECT_NEAR(phi, 16.57, 0.01);
    for (const bool din : {true, false}) {
        SCOPED_TRACE(din ? kDin : kEn);
        // Places: concrete code, f_ck, density, E_c, phi, eps_cs.
        const int code = din ? 18 : 37, fck = din ? 27 : 58, rho = din ? 18 : 49, ec = din ? 47 : 74;
        const int creep = din ? 102 : 104, shrink = din ? 103 : 105;
        for (double e : {2883.0, enE}) {
            if (!din && e < enE) continue;
            SCOPED_TRACE(e);
            expect_taken(sample_job(din ? "tankrc" : "tankec", {},
                                    {{0, code, 34}, {1, fck, 12}, {1, rho, 800}, {1, ec, e}, {1, creep, phi},
                                     {1, shrink, epsCs}}));
        }
        for (double days : {30.0 * 365.0, 50.0 * 365.0, 100.0 * 365.25}) {
            SCOPED_TRACE(days);
            if (din)
                expect_taken(sample_job("tankrc", {check3(33, "0 0 1 0 2 0 0")}, {{0, 23, 1}, {0, 32, days}}));
            else
                expect_taken(
                    sample_job("tankec", {kEnFatigue, en_fatigue_data("0 0 1 0 0 0 0")}, {{0, 42, 1}, {0, 49, days}}));
        }
    }
}

}  // namespace
