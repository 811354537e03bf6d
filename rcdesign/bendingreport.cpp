// Report lines of the bending design of a slot (see bendingreport.h).
#include "rcdesign/bendingreport.h"

#include <cmath>
#include <cstring>

#include "rcdesign/designpoint.h"
#include "rcdesign/resulttexts.h"

namespace {

// Prints the bending design of one slot as formatted lines: forces, materials, then either abort
// lines or the design cases and the summary. Write_Bending_Report checks the input, builds a
// Writer over the stream and the report, and calls its methods in that order. The constructor
// picks the notation once from the material code, and the later lines share it. case_lines decides
// which case belongs on which line, and case_line prints a single case.
const char* const kPrefix = "   ";
// Forces and minimum reinforcement up to this size count as zero.
const double TOL = 0.001;
// One of these bits in a single case is enough to replace the case lines and the summary by the
// abort part.
const uint32_t FAILURE_MASK = COMB_SAFETY_ITERATION_LIMIT | COMB_LOAD_FACTOR_LOW | COMB_NOT_DESIGNED |
                              COMB_ABOVE_MAX_RATIO;
const int32_t SLOT_COMPRESSION_BIT = 0x40;

bool failed(const CombinationRecord& c) { return (uint32_t(c.status) & FAILURE_MASK) != 0; }

// A label that is replaced by blanks of its length after its first use.
struct Label {
    const char* text;
    bool used = false;
    // One byte must remain as terminator, so a label may have at most 31 bytes.
    char blanks[32] = {};
    explicit Label(const char* t) : text(t)
    {
        std::memset(blanks, ' ', std::strlen(t));
    }
    const char* next()
    {
        const char* s = used ? blanks : text;
        used = true;
        return s;
    }
};

// Keeps references to the report and its record, not copies, so both must outlive the Writer. The
// record is dereferenced during construction, which is why the null checks have to come before it.
struct Writer : Rc_Text_Writer {
    const BendingReport& r;
    const DesignPointRecord& d;
    bool current;
    const char* S;
    char V;

    // Material code 1 selects the subscript Ed and the shear symbol v; other codes print no
    // subscript and use q.
    Writer(FILE* stream, const BendingReport& report)
        : Rc_Text_Writer(stream), r(report), d(*report.record), current(report.record->material.code == 1),
          S(current ? "Ed" : ""), V(current ? 'v' : 'q')
    {
    }

    const char* ratio_symbol() const { return Rc_Symbol(current ? 0xCB : 0xC6); }

    void forces()
    {
        const double* x = r.forces;
        // Only the first line that is printed shows the label; later ones get blanks, whichever
        // line comes first for the element kind.
        Label L("Bemessungsschnittgrößen:  ");
        const int32_t kind = r.elementKind;
        // The shell has its own direction names and uses only words 0, 1, 3, 4 and 6 of the
        // forces. It returns here, so no principal values follow.
        if (kind == 5) {
            put("%s%sn╬\\l%s╬r = %.2f kN/m,  n╬\\m%s╬r = %.2f kN/m,", kPrefix, L.next(), S, x[0], S, x[1]);
            put("  m╬\\l%s╬r = %.2f kNm/m,  m╬\\m%s╬r = %.2f kNm/m\n", S, x[3], S, x[4]);
            put("%s%s(%c╬\\l%s╬r = %.2f kN/m)\n", kPrefix, L.next(), V, S, x[6]);
            return;
        }
        // Kind 2 passes this test and the next one and so prints both membrane forces and moments,
        // while kinds 0 and 1 print one of the two.
        if (kind == 1 || kind == 2)
            put("%s%sn╬\\xx%s╬r = %.2f kN/m,  n╬\\yy%s╬r = %.2f kN/m,  n╬\\xy%s╬r = %.2f kN/m,\n", kPrefix, L.next(),
                S, x[0], S, x[1], S, x[2]);
        if (kind == 0 || kind == 2)
            put("%s%sm╬\\xx%s╬r = %.2f kNm/m,  m╬\\yy%s╬r = %.2f kNm/m,  m╬\\xy%s╬r = %.2f kNm/m\n", kPrefix,
                L.next(), S, x[3], S, x[4], S, x[5]);
        put("%s%s(%c╬\\x%s╬r = %.2f kN/m,  %c╬\\y%s╬r  = %.2f kN/m)\n", kPrefix, L.next(), V, S, x[6], V, S, x[7]);
        if (!r.load)
            return;
        // In membrane mode the membrane forces stand in the moment places, so
        // the two triples of principal values are exchanged.
        const bool membrane = d.calcMode == 6;
        // Each triple holds two principal values followed by their angle: words 10 to 12 and words
        // 13 to 15.
        const double* n = r.load->w + (membrane ? 13 : 10);
        const double* m = r.load->w + (membrane ? 10 : 13);
        Label P("Hauptschnittgrößen:  ");
        if (kind == 1 || kind == 2)
            put("%s%sn╬\\1%s╬r = %.2f kN/m,  n╬\\2%s╬r = %.2f kN/m,  %s╬\\n%s╬r = %.2f°,\n", kPrefix, P.next(), S, n[0],
                S, n[1], Rc_Symbol(0xBA), S, n[2]);
        if (kind == 0 || kind == 2)
            put("%s%sm╬\\1%s╬r = %.2f kN/m,  m╬\\2%s╬r = %.2f kN/m,  %s╬\\m%s╬r = %.2f°,\n", kPrefix, P.next(), S, m[0],
                S, m[1], Rc_Symbol(0xBA), S, m[2]);
    }

    void materials()
    {
        const char* situation = r.situation == 1   ? "außergewöhnliche "
                                : r.situation == 2 ? "Erdbeben-"
                                                   : "ständige/vorübergehende ";
        put("%sMaterialsicherheitsbeiwerte:  %s╬\\c╬r = %.2f,  %s╬\\s╬r = %.2f  (%sBemessungssituation)\n", kPrefix,
            Rc_Symbol(0xC0), d.material.gammaC, Rc_Symbol(0xC0), d.material.gammaS, situation);
        // Without a material table the strength is printed as 0.0 instead of reading through a
        // null pointer.
        const double fcd = d.material.concrete ? d.material.concrete[0].fcd : 0.0;
        const double fyd = d.material.steel ? d.material.steel[0].fyd : 0.0;
        put("%sBemessungsfestigkeiten:  Beton f╬\\cd╬r = %.1f MN/m╬/2╬r,  Betonstahl f╬\\yd╬r = %.1f MN/m╬/2╬r\n",
            kPrefix, fcd, fyd);
    }

    // The abort lines when a case failed; true when the report ends there.
    bool aborts()
    {
        // The status words of all cases are merged first, so each reason is reported once, however
        // many cases share it.
        uint32_t any = 0;
        for (int32_t i = 0; i < r.caseCount; ++i) any |= uint32_t(r.cases[i].status);
        if (!(any & FAILURE_MASK))
            return false;
        // The tests are independent of each other; several abort lines can appear in one report.
        if (any & COMB_NOT_DESIGNED)
            put("%sAbbruch der Biegebemessung:  Bruchdehnungszustand nicht ermittelbar !\n", kPrefix);
        if (any & COMB_SAFETY_ITERATION_LIMIT)
            put("%sAbbruch der Biegebemessung:  Iterationsgrenze erreicht !\n", kPrefix);
        if (any & COMB_ABOVE_MAX_RATIO)
            put("%sAbbruch der Biegebemessung:  Gesamtbewehrungsgrad (max %s╬\\0╬r = %.1lf%%) überschritten !\n",
                kPrefix, ratio_symbol(), d.maxRatio);
        return true;
    }

    // Prints one case: label, the forces that suit the element kind, the reinforcement, then a
    // note on the minimum or the strains. The blanks have the length of the label and indent the
    // follow-up lines beneath it.
    void case_line(int32_t i, const char* label, const char* blanks)
    {
        const CombinationRecord& c = r.cases[i];
        // Missing design rows count as zero forces, so the case is then left out by the test
        // below.
        const double n = r.rows ? r.rows[i].w[1] : 0.0;
        const double m = r.rows ? r.rows[i].w[2] : 0.0;
        // A case without normal force and moment gets no line at all, not even its label.
        if (!(std::fabs(n) > TOL || std::fabs(m) > TOL))
            return;
        const int32_t kind = r.elementKind;
        put("%s%s", kPrefix, label);
        if (kind == 1 || kind == 2 || kind == 5)
            put("n = %.2f kN/m", n);
        if (kind == 2 || kind == 5)
            put(",  ");
        if (kind == 0 || kind == 2 || kind == 5)
            put("m = %.2f kNm/m", m);
        if (failed(c)) {
            put("  ***  Fehler ***\n");
            return;
        }
        if (!r.unreinforced)
            put("  %s  %sa╬\\sbo╬r = %.2f cm╬/2╬r/m,  a╬\\sbu╬r = %.2f cm╬/2╬r/m", Rc_Symbol(0x88),
                d.transformMethod == 2 ? "  " : "", c.area[1], c.area[0]);
        if (current)
            put("\n");
        else
            put(",  %s╬\\b╬r = %.2f\n", Rc_Symbol(0xC0), c.gamma);
        // A raised status bit is not enough; the record must also ask for a minimum reinforcement
        // above the tolerance.
        const bool minimum = d.minReinforcement > TOL && (uint32_t(c.status) & (COMB_RULE_MINIMUM_RAISED | COMB_MINIMUM_GOVERNS));
        if (minimum) {
            if (current)
                put("%s%sMindestbewehrung (%s) maßgebend !\n", kPrefix, blanks,
                    (uint32_t(c.status) & COMB_RULE_MINIMUM_RAISED) ? "Wand" : "Platte");
            else
                put("%s%sBewehrung bezogen auf den statisch erforderlichen Querschnitt (min %s╬\\0╬r = 0.8%%) !\n",
                    kPrefix, blanks, ratio_symbol());
        }
        // With material code 1 the note on the minimum takes the place of the strains. With other
        // codes both are printed.
        if (current && minimum)
            return;
        const char* e = Rc_Symbol(0xBE);
        const char* pm = Rc_Symbol(0x89);
        if (current)
            put("%s%sDehnungen: %s╬\\c2u╬r = %.2f%s,  %s╬\\s1u╬r = %.2f%s,  %s╬\\c1u╬r = %.2f%s\n", kPrefix, blanks, e,
                c.strainMin, pm, e, c.steelStrainMax, pm, e, c.strainMax, pm);
        else
            put("%s%sDehnungen: %s╬\\b1u╬r = %.2f%s,  %s╬\\s2u╬r = %.2f%s,  %s╬\\b2u╬r = %.2f%s\n", kPrefix, blanks, e,
                c.strainMin, pm, e, c.steelStrainMax, pm, e, c.strainMax, pm);
    }

    void case_lines()
    {
        put("%sBiegebemessung für Bewehrungsrichtung ...\n", kPrefix);
        // Turns the case count into a table column: 2 gives 0, 4 gives 1 and 8 gives 2.
        // Write_Bending_Report has already refused other counts.
        const int column = r.caseCount == 2 ? 0 : r.caseCount == 4 ? 1 : 2;
        // Case of each line and of its continuation, per case count 2, 4, 8.
        static const int kLine[4][3] = {{0, 1, 2}, {0, 0, 0}, {1, 3, 6}, {1, 2, 4}};
        // With 8 cases the lines show cases 2, 0, 6 and 4, continued by 3, 1, 7 and 5. For 2 and 4
        // cases both tables name the same case, so no continuation is printed.
        static const int kNext[4][3] = {{0, 1, 3}, {0, 0, 1}, {1, 3, 7}, {1, 2, 5}};
        static const char* const kLabels[3][4] = {{"1min: ", "1max: ", "2min: ", "2max: "},
                                                  {"1: ", "1: ", "2: ", "2: "},
                                                  {"1o: ", "1u: ", "2o: ", "2u: "}};
        // Transform method 2 labels the lines min and max, method 3 by direction only, and other
        // methods by direction and face.
        const int set = d.transformMethod == 2 ? 0 : d.transformMethod == 3 ? 1 : 2;
        const bool continuation = r.elementKind == 2 || r.elementKind == 5;
        for (int line = 0; line < 4; ++line) {
            const char* label = kLabels[set][line];
            // The longest label has 6 characters, which leaves room for the terminator. A longer
            // label needs a larger array.
            char blanks[8] = {};
            std::memset(blanks, ' ', std::strlen(label));
            case_line(kLine[line][column], label, blanks);
            // A continuation shows the second case of the line; where the
            // table names the same case again it would repeat the line.
            if (continuation && kNext[line][column] != kLine[line][column])
                case_line(kNext[line][column], blanks, blanks);
        }
    }

    void summary()
    {
        const double* v = r.values;
        if (r.unreinforced) {
            put("%s %s  Nachweis erfüllt !\n", kPrefix, Rc_Symbol(0x88));
            return;
        }
        // The values are stored as 1o, 2o, 1u, 2u from word 13 on but printed as 1o, 1u, 2o, 2u,
        // hence the order 13, 15, 14, 16. The two groups below, from words 17 and 0, follow the
        // same pattern.
        put("%s %s  a╬\\sb1o╬r = %.2f cm╬/2╬r/m,  a╬\\sb1u╬r = %.2f cm╬/2╬r/m,  a╬\\sb2o╬r = %.2f cm╬/2╬r/m,  "
            "a╬\\sb2u╬r = %.2f cm╬/2╬r/m\n",
            kPrefix, Rc_Symbol(0x88), v[13], v[15], v[14], v[16]);
        if (r.status & SLOT_COMPRESSION_BIT)
            put("%sdavon Druckbewehrung in cm╬/2╬r/m:  a╬\\sd1o╬r = %.2f,  a╬\\sd1u╬r = %.2f,  a╬\\sd2o╬r = %.2f,  "
                "a╬\\sd2u╬r = %.2f\n",
                kPrefix, v[17], v[19], v[18], v[20]);
        put("%seinschl. Grundbewehrung in cm╬/2╬r/m:  a╬\\s1o╬r = %.2f,  a╬\\s1u╬r = %.2f,  a╬\\s2o╬r = %.2f,  "
            "a╬\\s2u╬r = %.2f\n",
            kPrefix, v[0], v[2], v[1], v[3]);
        // A clearly negative ratio suppresses the line, while a ratio of zero is still printed.
        if (v[4] > -0.1)
            put("%sBewehrungsgrad:  %s╬\\s╬r = %.2f%%\n", kPrefix, ratio_symbol(), v[4]);
    }
};

} // namespace

int Write_Bending_Report(FILE* stream, const BendingReport& report)
{
    // The load row and the design rows are not required here; the methods that use them cope with
    // null.
    if (!stream || !report.record || !report.values || !report.cases ||
        (report.caseCount != 2 && report.caseCount != 4 && report.caseCount != 8))
        return 0;
    Writer w(stream, report);
    w.forces();
    if (report.unreinforced)
        w.put("%sNachweis für unbewehrten Beton\n", kPrefix);
    if (w.current)
        w.materials();
    // aborts both prints and decides: once it has written a failure, neither case lines nor a
    // summary follow.
    if (!w.aborts()) {
        w.case_lines();
        w.summary();
    }
    return w.finish() ? 1 : 0;
}
