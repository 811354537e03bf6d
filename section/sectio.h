// Text form of a cross-section and readable dumps of its objects. A section
// is written as its reference line and then its nodes, edges, laws and parts,
// each object with its own reference line (kind letter, id, internal
// number); objects refer to earlier ones by internal number, so a section
// read back has the same structure and numbering. Law names stand between
// the bytes 0xAE and 0xAF. The dumps print every object with its kind name,
// id, number and reference count for diagnosis.
//
// Readers answer the object (added to the section where one is given) or
// null: a short read, a wrong kind letter, a bad count, a name longer than
// 99 bytes, a number that names no object read before or an unknown built-in
// material end the read, and the object under construction is released (a
// section with everything it owns). Writers and dumps answer 1, or 0 when a
// write fails, an argument is null or a list holds a null entry.
#pragma once

#include <cstdio>

#include "section/secttypes.h"

// Format bits of the type word in the text form: a value count follows, a
// superposed law follows.
constexpr uint32_t LAW_TEXT_COUNT = 0x400000;
constexpr uint32_t LAW_TEXT_SUPERPOSED = 0x800000;

// Reference line: kind letter, id, internal number.
int Read_Material_Ref(FILE* f, const SectionObjectKind* kind, SectionObjectHeader* header);
int Write_Material_Ref(FILE* f, const SectionObjectHeader* header);

Querschnitt* Read_Querschnitt(FILE* f);
int Write_Querschnitt(FILE* f, const Querschnitt* s);

// One object. The node and law readers also work without a section (the
// object is then not added); edges and parts need it to find their nodes,
// edges and laws.
Querschnittsknoten* Read_Querschnittsknoten(FILE* f, Querschnitt* s);
Querschnittskante* Read_Querschnittskante(FILE* f, Querschnitt* s);
Spannungsdehnungslinie* Read_Spannungsdehnungslinie(FILE* f, Querschnitt* s);
Querschnittsgruppe* Read_Querschnittsgruppe(FILE* f, Querschnitt* s);
int Write_Querschnittsknoten(FILE* f, const Querschnittsknoten* n);
int Write_Querschnittskante(FILE* f, const Querschnittskante* e);
int Write_Spannungsdehnungslinie(FILE* f, const Spannungsdehnungslinie* law);
int Write_Querschnittsgruppe(FILE* f, const Querschnittsgruppe* p);

// Readable dumps.
int Write_Material_Ref_Info(FILE* f, const SectionObjectHeader* header);
int Dump_Querschnitt(FILE* f, const Querschnitt* s);
int Dump_Querschnittsknoten(FILE* f, const Querschnittsknoten* n);
int Dump_Querschnittskante(FILE* f, const Querschnittskante* e);
int Dump_Spannungsdehnungslinie(FILE* f, const Spannungsdehnungslinie* law);
int Dump_Querschnittsgruppe(FILE* f, const Querschnittsgruppe* p);
