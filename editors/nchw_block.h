// The "NACHWEISE-2003" block of all checks of a structure, spoken by two
// models: the checks editor's model (Nchw_WriteBlock, Nchw_ReadBlock) and the
// design model's current check group (Write_Nachweise2003_Block,
// Read_Nachweise2003_Block; what the design model has no field for travels in
// the coefficient table of each check's data). Also the one-way section
// "#NACHWEISE" of the job's input that the calculation reads.
//
// A check of the block (version 5):
//   " %d %d %d %d %d %d %d %d %d «name»"  number, type id, active, counts of
//                                         extremizations, collectives, rules,
//                                         object modes of the three kinds
//   three object lists (count, numbers), the option values (count, values)
//   extremizations "%d×13 «name»" with lines "%d %f %f %f %f"
//   collectives "%d×12 «name»" with lines "%d %d %f %f"
//   rules "%d×11 «name»", lines "%d %d %d %d", the rule's factor text
//   the remark as a text block
// then the settings trailer "Snow:", "Para:", "Holz:", "more:", "rest:".
#pragma once

#include <cstdio>

struct CheckEntry;
struct ExtremizationEntry;
struct CollectiveEntry;
struct GenRuleEntry;

const int NCHW_BLOCK_VERSION = 5;

// The writers of the entries of the "#NACHWEISE" section (each answers 1
// when the stream showed no error). A table without a routine for an entry
// kind fails the section when such an entry is there.
struct NchwSectionHandlers {
    int (*extremization)(FILE* f, const CheckEntry* check, const ExtremizationEntry* e, int flags) = nullptr;
    int (*collective)(FILE* f, const CheckEntry* check, const CollectiveEntry* c, int flags) = nullptr;
    int (*rule)(FILE* f, CheckEntry* check, GenRuleEntry* r, int flags) = nullptr;
};
// The standard handlers: the group texts of the generated-collective module
// (Nchw_WriteExtrGroupText, Nchw_WriteCollGroupText, Nchw_WriteRuleGroupText).
const NchwSectionHandlers& Nchw_StandardSectionHandlers();

// ---- Editor model ---------------------------------------------------------------
// Writes the checks model (the national-annex factors copied into the rules
// first). 1 when the stream shows no error, 0 for a missing stream.
int Nchw_WriteBlock(FILE* f);
// Replaces the checks model by the block (the check-type definitions are
// read first; nothing at all happens without them). Checks of an unknown
// type are dropped with everything read for them. A block that is absent or
// damaged (reported with its line) is refused: the model stays as it was.
void Nchw_ReadBlock(FILE* f);
// As Nchw_ReadBlock; 1 when the block was read whole and replaced the model,
// 0 when it was refused (or the definitions are missing).
int Nchw_ReadBlockWhole(FILE* f);
// The check that stood at the 0-based position of the last block read, or
// null (a dropped check, a position beyond the block, a check freed since).
CheckEntry* Nchw_BlockCheckAt(int position);
// The slot of the design model's service table: the 0-based positions of the
// check in the last block read and of the rule among its rules. Answers the
// collectives written (0 also for none or a missing file), or a negative
// value when the rule does not exist after reading (the answers of the slot,
// design/editorservices.h: RULE_GEN_TYPE_UNDEFINED, RULE_GEN_RULE_MISSING).
// A generation stopped at the stop limit writes the collectives it made and
// says so on the message output and as a warning of the design protocol
// ("Nachweis 1: Lastkollektivgruppe 7 (Regel): Die Generierungsregel ergibt
// mehr als 3000 Lastkollektive; die Generierung wurde mit 3001
// Lastkollektiven abgebrochen. Die Extremwerte über diese Lastkollektive
// können den maßgebenden Fall verfehlen.").
int Nchw_GenerateBlockRuleToFile(int block_position, int rule_index, FILE* f);

// ---- Design model -----------------------------------------------------------------
// The current check group as a block; 1 when the stream shows no error, 0
// for a missing stream.
int Write_Nachweise2003_Block(FILE* f);
// Builds a new check group from the block (versions 3 to 5) and makes it the
// current one (the old one is freed); on any failure the old group stays and
// the answer is 0. A damaged block is reported with its line and text
// (block_stop.h).
int Read_Nachweise2003_Block(FILE* f);
// The module's settings word (bit value 4: structure above NN + 1000 m).
int Nchw_DesignSettingsWord();
void Nchw_SetDesignSettingsWord(int word);

// Option values of a check type from the design model's integer values
// (indexed by slot 1, 2, ...): answers the option count (0 without
// definitions or type).
int Nchw_MapIdsByDef(int type_id, const int* values, int value_count, int* options, int option_capacity);
// The inverse: the values by slot from the option values.
void Nchw_MapObjectsByDef(int type_id, const int* options, int option_count, int* values, int value_count);

// ---- "#NACHWEISE" -------------------------------------------------------------------
// Writes the section with the given handlers (null: the standard ones); 1
// when the stream shows no error and every entry was written (0 also when
// an entry has no handler or its handler failed: the section is incomplete).
int Nchw_WriteNachweiseSection(FILE* f, int linear, int nonlinear, const NchwSectionHandlers* handlers);
int Nchw_WriteNachweise(FILE* f, int linear, int nonlinear);
// The integer parameter line of the check: the option values by slot.
void Nchw_WriteOptionLine(const CheckEntry* check, FILE* f);
