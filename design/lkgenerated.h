// Generated load-collective groups: the group type 0, whose data is simply
// the list of the group's load collectives (LastkollektivGruppeDaten), with
// its text form LastkollektivGruppeText as it stands in the check section of
// the input, in the native text and in the generator's hand-over file, and
// the lookups that hand out the load-collective group types of this
// subsystem (generated, per-collective variant, rule-based).
//
// Text form (lines end with a line feed):
//   "%d /"                          number of collectives
//   "%d %d %d 'name' /"             number, flag word, number of lines
//   "%d %.6f %.6f /"                per line: number of the action or load case,
//                                   factor 2, factor 1
// Flag word: 0x100 accidental, 0x200 seismic, + 1 when the lines name
// actions.  A load-case number -n names imperfection n (load case 50000 + n).
#pragma once

#include <cstdint>
#include <cstdio>

#include "design/checkmodel.h"

struct LastkollektivGruppeDaten {
    int32_t type_id;   // 0: the generated-group type
    PtrArr* lks;       // Lastkollektiv*, owned
};

// The generated-group type (type id 0; its flags entry answers 0).
const ParameterTyp* Get_LastkollektivGruppe_Generiert_Typ();

// Create entry: new data for a group (null for a null group).
LastkollektivGruppeDaten* New_LastkollektivGruppe_Data(Lastkollektivgruppe* group);
LastkollektivGruppeDaten* New_LastkollektivGruppe_Data_Kap(int32_t capacity);
// Frees every collective (last first), the list and the record, whatever the
// type id; null is ignored.
void Free_LastkollektivGruppe_Data(LastkollektivGruppeDaten* data);
int32_t Get_LastkollektivGruppe_Data_Anzahl(const LastkollektivGruppeDaten* data);
Lastkollektiv* Get_LastkollektivGruppe_Data_Lk(const LastkollektivGruppeDaten* data, int32_t index);
// Appends to the data of a group of the generated type and sets the
// collective's owning check and group; 1 on success.
int Add_LastkollektivGruppe_Lk(Lastkollektivgruppe* group, Lastkollektiv* lk);

// Reads the text; the group gives number, running index (the collectives are
// numbered from it) and owning check.  Null after a message on failure, with
// nothing left allocated.
LastkollektivGruppeDaten* Read_LastkollektivGruppe_Data(FILE* stream, Lastkollektivgruppe* group,
                                                        Einwirkungsgruppe* actions);
// Writes the collectives of the group as its type counts and gives them; 1
// when the stream shows no error.
int Write_LastkollektivGruppe_Data(FILE* stream, Lastkollektivgruppe* group);
