// Material model life cycle and the class and type tables.
#include "material/matmodel.h"

#include <cstring>

#include "base/memhelp.h"
#include "nad/nadec2.h"

// Holds the tables of concrete classes and steel types and looks after the memory and contents of
// a material model. Reset_Material_Model makes a raw model usable, Alloc_Material_Layers gives it
// layers and an EC2 block, Clear_Material_Model zeroes its values, and Free_Material_Layers
// releases what it owns. Copy_Material_Model builds on the allocation, so a copy shares no layer
// arrays with its source. The look-ups check their index and answer 0 or an empty name outside the
// tables.
const ConcreteClassTables Concrete_Class_Tables = {
    {" B15", " B25", " B35", " B45", " B55", " C12/15", " C16/20", " C20/25", " C25/30", " C30/37",
     " C35/45", " C40/50", " C45/55", " C50/60", " C55/67", " C60/75", " C70/85", " C80/95",
     " C90/105", " C100/115", " Ö-B15", " Ö-B20", " Ö-B25", " Ö-B30", " Ö-C30/37", " Ö-B40",
     " Ö-C35/45", " Ö-B50", " Ö-C45/55", " Ö-B60"},
    {12, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90, 100,
     11.3, 15, 18.8, 22.5, 27.8, 30, 33.8, 37.5, 41.3, 45},
    {15, 20, 25, 30, 37, 45, 50, 55, 60, 67, 75, 85, 95, 105, 115,
     15, 20, 25, 30, 37, 40, 45, 50, 55, 60},
    {1.6, 1.9, 2.2, 2.6, 2.9, 3.2, 3.5, 3.8, 4.1, 4.2, 4.4, 4.6, 4.8, 5.0, 5.2,
     1.6, 1.9, 2.2, 2.6, 2.9, 3.0, 3.3, 3.5, 3.8, 4.1},
    {21800, 23400, 24900, 26700, 28300, 29900, 31400, 32800, 34300, 35700, 37000, 39700, 42300,
     43800, 45200, 26000, 27500, 29000, 30500, 32000, 32500, 34000, 35000, 36000, 37000},
    {-1.8, -1.9, -2.1, -2.2, -2.3, -2.4, -2.5, -2.55, -2.6, -2.65, -2.7, -2.8, -2.9, -2.95, -3.0,
     -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0},
    {-3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.4, -3.3, -3.2, -3.1, -3.0, -3.0,
     -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5},
    {-2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.03, -2.06, -2.1, -2.14, -2.17, -2.2,
     -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0},
    {-3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.1, -2.7, -2.5, -2.4, -2.3, -2.2,
     -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5, -3.5},
    {-1.35, -1.35, -1.35, -1.35, -1.35, -1.35, -1.35, -1.35, -1.35, -1.35, -1.4, -1.5, -1.6, -1.65,
     -1.7, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0, -2.0},
    {2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.9, 1.8, 1.7, 1.6, 1.55,
     2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0},
    {15, 25, 35, 45, 55},
    {12, 20, 28, 33, 36},
    {10.5, 17.5, 23, 27, 30},
    {26000, 30000, 34000, 37000, 39000},
    {" LC12/13", " LC16/18", " LC20/22", " LC25/28", " LC30/33", " LC35/38", " LC40/44",
     " LC45/50", " LC50/55", " LC55/60", " LC60/66", " LC70/77", " LC80/88"},
    {13, 18, 22, 28, 33, 38, 44, 50, 55, 60, 66, 77, 88},
    {0.18, 0.22, 0.24, 0.26, 0.27, 0.28, 0.30, 0.31, 0.32, 0.33},
    {" BSt 220/340", " BSt 420", " BSt 500", " B500A    ", " B500B    ", " ComBAR GFK",
     " Gitterträger", " B550A    ", " B550B    ", " B600A    ", " B600B    ", " Ö-BSt 550",
     " Ö-BSt 600"},
    {220, 420, 500, 500, 500, 580, 420, 550, 550, 600, 600, 550, 600},
    {1.0, 1.0, 1.0, 1.05, 1.08, 1.0, 1.0, 1.05, 1.08, 1.05, 1.08, 1.0, 1.0},
    {5, 5, 5, 25, 50, 6.1, 25, 25, 50, 25, 50, 20, 20},
    {210000, 210000, 210000, 200000, 200000, 60000, 200000, 200000, 200000, 200000, 200000,
     200000, 200000},
    {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0},
    {9, 13, 10, 25, 5, 3, 2, 4, 2, 4, 10, 3},
};

// Zeroes every field of a layer; of its name only the first character.
template <class Layer>
static void clear_layer(Layer* layer)
{
    // The bytes of the name are set aside over the memset and put back, then the first is zeroed:
    // the name reads as empty while the bytes behind it survive. This works on plain data with the
    // name as an array inside the layer.
    char keep[sizeof layer->name];
    std::memcpy(keep, layer->name, sizeof keep);
    std::memset(layer, 0, sizeof *layer);
    std::memcpy(layer->name, keep, sizeof keep);
    layer->name[0] = 0;
}

// Leaves the EC2 block untouched. The loops trust the counts to match the arrays, so both have to
// be set together.
void Clear_Material_Model(MaterialModel* model)
{
    if (!model) return;
    model->code = model->bridgeCode = model->austrianCode = 0;
    model->ec2Code = model->ec2BridgeCode = model->situation = 0;
    model->optionWord = model->subtractConcrete = 0;
    model->gammaC = model->gammaS = 0.0;
    model->concreteLawChoice = 0;
    model->modularRatio = 0.0;
    model->nonlinearLaw = 0;
    model->xiLim = 0.0;
    model->alphaFromAnnex = 0;
    model->nlApplied = 0;
    model->nlGivenGammaC = model->nlGivenGammaS = model->nlG = 0.0;
    // A null array is skipped whatever its count says, as after a failed allocation the count is
    // already set.
    if (model->concrete)
        for (int i = 0; i < model->concreteCount; ++i) clear_layer(&model->concrete[i]);
    if (model->steel)
        for (int i = 0; i < model->steelCount; ++i) clear_layer(&model->steel[i]);
}

void Free_Material_Layers(MaterialModel* model)
{
    if (!model) return;
    Mem_Free(__FILE__, __LINE__, "concrete", model->concrete);
    Mem_Free(__FILE__, __LINE__, "steel", model->steel);
    Mem_Free(__FILE__, __LINE__, "ec2", model->ec2Block);
    // Nulling the pointers lets a second call pass without releasing twice. The counts keep their
    // old values, so code that reads layers has to test the pointer, not just the count.
    model->concrete = nullptr;
    model->steel = nullptr;
    model->ec2Block = nullptr;
}

// Meant for a model whose pointers hold no valid memory yet. On a model that owns layers they
// would be lost; those need Free_Material_Layers first.
void Reset_Material_Model(MaterialModel* model)
{
    if (!model) return;
    model->concreteCount = model->steelCount = 0;
    model->concrete = nullptr;
    model->steel = nullptr;
    model->ec2Block = nullptr;
    // Comes after the pointers are null, since clearing walks through any array that is not.
    Clear_Material_Model(model);
}

int Alloc_Material_Layers(MaterialModel* model, int concreteCount, int steelCount)
{
    if (!model) return 1;
    // Releases the old layers first, so the pointers must be null or owned by this model; a raw
    // structure needs Reset_Material_Model before.
    Free_Material_Layers(model);
    model->concreteCount = concreteCount;
    model->steelCount = steelCount;
    model->concrete = static_cast<ConcreteLayer*>(
        Mem_Calloc(__FILE__, __LINE__, "concrete", concreteCount, sizeof(ConcreteLayer)));
    model->steel = static_cast<SteelLayer*>(
        Mem_Calloc(__FILE__, __LINE__, "steel", steelCount, sizeof(SteelLayer)));
    model->ec2Block =
        static_cast<NAD_EC2*>(Mem_Calloc(__FILE__, __LINE__, "ec2", 1, sizeof(NAD_EC2)));
    // On failure the blocks that were obtained stay with the model for Free_Material_Layers, and
    // the model's other values are not cleared.
    if (!model->concrete || !model->steel || !model->ec2Block) return 1;
    Get_EC2_Parameters_For_Code(1, model->ec2Block);
    Clear_Material_Model(model);
    return 0;
}

void Copy_Material_Values(const SteelLayer* source, SteelLayer* target)
{
    if (!source || !target || source == target) return;
    *target = *source;
}

// The check for source == target is vital: the allocation releases the target's layers first and
// would destroy the source.
void Copy_Material_Model(const MaterialModel* source, MaterialModel* target)
{
    if (!source || !target || source == target) return;
    // When this fails, the target has lost its old layers and carries the new counts, possibly
    // with null arrays.
    if (Alloc_Material_Layers(target, source->concreteCount, source->steelCount) != 0) return;
    // The values are copied after the allocation because that clears the model. The nl fields go
    // along, so the set-up of the copy can still undo a nonlinear scaling.
    target->code = source->code;
    target->bridgeCode = source->bridgeCode;
    target->austrianCode = source->austrianCode;
    target->ec2Code = source->ec2Code;
    target->ec2BridgeCode = source->ec2BridgeCode;
    target->situation = source->situation;
    target->optionWord = source->optionWord;
    target->subtractConcrete = source->subtractConcrete;
    target->gammaC = source->gammaC;
    target->gammaS = source->gammaS;
    target->concreteLawChoice = source->concreteLawChoice;
    target->modularRatio = source->modularRatio;
    target->nonlinearLaw = source->nonlinearLaw;
    target->xiLim = source->xiLim;
    target->alphaFromAnnex = source->alphaFromAnnex;
    target->nlApplied = source->nlApplied;
    target->nlGivenGammaC = source->nlGivenGammaC;
    target->nlGivenGammaS = source->nlGivenGammaS;
    target->nlG = source->nlG;
    if (source->concrete)
        for (int i = 0; i < source->concreteCount; ++i) target->concrete[i] = source->concrete[i];
    if (source->steel)
        for (int i = 0; i < source->steelCount; ++i)
            Copy_Material_Values(&source->steel[i], &target->steel[i]);
    // Replaces the values of norm code 1 left by the allocation; a source without a block leaves
    // those in place.
    if (source->ec2Block) Copy_NAD_EC2(target->ec2Block, source->ec2Block);
}

void Set_Layer_Values(MaterialModel* model, int kind, int index, double a, double b, double epsPeak,
                      double d, double e, double f, double g)
{
    if (!model) return;
    if (kind == 0) {
        // The concrete branch writes layer 0 whatever index is passed; the steel branch checks its
        // index.
        if (!model->concrete || model->concreteCount < 1) return;
        ConcreteLayer& c = model->concrete[0];
        c.fck = a;
        // Recovers the coefficient from the product: a = 30 and b = 25.5 give 0.85. A strength of
        // 0 gives 0 instead of a division by zero.
        c.alphaCC = a != 0.0 ? b / a : 0.0;
        c.epsC2 = epsPeak;
        c.epsCu2 = d;
        c.n = e;
        c.ecm = f;
        c.fctm = g;
        // Zero marks the layer as refilled: the set-up computes the values anew, and the undoing
        // of a nonlinear set-up leaves the strengths alone.
        c.fcd = c.fcm = 0.0;
    } else if (kind == 1) {
        if (!model->steel || index < 0 || index >= model->steelCount) return;
        SteelLayer& s = model->steel[index];
        s.fy2 = s.fyk = a;
        s.ftk = b;
        s.epsUk = d;
        s.es = e;
        s.auxStress = 0.0;
        // Zero has the same meaning for steel: strengths just given are not scaled back.
        s.fyd = s.ftd = 0.0;
    }
}

// Classes count through the old ones first and then the newer ones, so the old count is subtracted
// for the second table: class 7 reads entry 2, 20. For the old class 1 the equivalent strength is
// 20, the nominal one 25; newer classes have no nominal value and give 0.
double Get_Class_Fck(int equivalent, int classNo)
{
    const ConcreteClassTables& t = Concrete_Class_Tables;
    if (classNo < 0) return 0.0;
    if (equivalent) {
        if (classNo < OLD_CLASS_COUNT) return t.oldFck[classNo];
        if (classNo < 30) return t.fck[classNo - OLD_CLASS_COUNT];
        return 0.0;
    }
    return classNo < OLD_CLASS_COUNT ? t.oldNominal[classNo] : 0.0;
}

double Get_Bewehrung_Fyk(int type)
{
    return type >= 0 && type < STEEL_TYPE_COUNT ? Concrete_Class_Tables.steelFyk[type] : 0.0;
}

// Returns the tensile strength for a given yield strength and stores the ultimate strain in per
// mille: type 4 with 500 gives 540 and 50. Types 0 to 2 have no hardening and get 5. For an
// unknown type fyk comes back unchanged and epsUk is not written.
double Get_Bewehrung_Duktilitaet(int type, double fyk, double* epsUk)
{
    if (type >= 3 && type < STEEL_TYPE_COUNT) {
        if (epsUk) *epsUk = Concrete_Class_Tables.steelEpsUk[type];
        return fyk * Concrete_Class_Tables.steelRatio[type];
    }
    if (type >= 0 && type < 3 && epsUk) *epsUk = 5.0;
    return fyk;
}

double Get_Bewehrung_Es(int type)
{
    return type >= 0 && type < STEEL_TYPE_COUNT ? Concrete_Class_Tables.steelEs[type] : 0.0;
}

// Gives 1 for types 4, 8 and 10.
double Is_Bewehrung_Hochduktil(int type)
{
    return type >= 3 && type < STEEL_TYPE_COUNT && Concrete_Class_Tables.steelHighDuctility[type]
               ? 1.0
               : 0.0;
}

// The next call overwrites the buffer, so a caller that needs two class names has to copy the
// first.
const char* Get_Betonklasse_Name(int classNo)
{
    static char buffer[24];
    const char* text = "";
    if (classNo >= 0 && classNo < 30) text = Concrete_Class_Tables.concreteName[classNo];
    else if (classNo == USER_CONCRETE_CLASS) text = "frei";
    std::strncpy(buffer, text, sizeof buffer - 1);
    // strncpy leaves no terminator when the text fills the space, so it is set here.
    buffer[sizeof buffer - 1] = 0;
    return buffer;
}

const char* Get_Bewehrung_Name(int typeNo, int designed)
{
    static char buffer[24];
    const char* text = "";
    if (typeNo >= 0 && typeNo < STEEL_TYPE_COUNT) text = Concrete_Class_Tables.steelName[typeNo];
    else if (typeNo == USER_STEEL_TYPE) text = designed ? "Biegebemessung" : "frei";
    std::strncpy(buffer, text, sizeof buffer - 1);
    buffer[sizeof buffer - 1] = 0;
    return buffer;
}
