// Object model of the general cross-section: the common header with its
// reference count, the section with its four owned lists (nodes, edges, laws,
// parts), nodes, edges and the four part kinds (point group, area, circle,
// line group).  Objects are numbered when they are added to a section;
// numbers are shared by the four lists.  Every operation answers null, 0 or
// -1 for a null object; pointers handed out stay owned by the section.
#pragma once

#include "section/secttypes.h"

// Header.
void Init_Named_Ref(SectionObjectHeader* h, const SectionObjectKind* kind, int32_t id, int32_t count);
void Copy_Named_Ref(SectionObjectHeader* h, const SectionObjectHeader* source);
void Set_Ref_Number(SectionObjectHeader* h, int32_t number);
int32_t Get_Ref_Number(const SectionObjectHeader* h);
int32_t Get_Ref_Id(const SectionObjectHeader* h);
int32_t Get_Ref_Count(const SectionObjectHeader* h);
const SectionObjectKind* Get_Ref_Kind(const SectionObjectHeader* h);
void Inc_Ref_Count(SectionObjectHeader* h);
void Dec_Ref_Count(SectionObjectHeader* h);

// Section.
Querschnitt* New_Querschnitt(int32_t id, int32_t user_length);
void Free_Querschnitt(Querschnitt* s);
void* Get_Querschnitt_Benutzerdaten(Querschnitt* s);

// Nodes and edges.
Querschnittsknoten* New_Querschnittsknoten(int32_t id, double y, double z);
int Set_Querschnittsknoten_Koordinaten(Querschnittsknoten* n, double y, double z);
void Free_Querschnittsknoten(Querschnittsknoten* n);
Querschnittskante* New_Querschnittskante(int32_t id, Querschnittsknoten* start, Querschnittsknoten* end,
                                         double stich);
int Set_Querschnittskante_Stich(Querschnittskante* e, double stich);
void Free_Querschnittskante(Querschnittskante* e);

// Parts.
Querschnittsgruppe* New_Querschnittspunktgruppe(int32_t id, Spannungsdehnungslinie* law);
Querschnittsgruppe* New_Querschnittsflaeche(int32_t id, Spannungsdehnungslinie* law);
Querschnittsgruppe* New_Querschnittsliniengruppe(int32_t id, Spannungsdehnungslinie* law);
Querschnittsgruppe* New_Querschnittskreis(int32_t id, Spannungsdehnungslinie* law, Querschnittsknoten* centre,
                                          double radius);
int Set_Querschnittskreis_Radius(Querschnittsgruppe* p, double radius);
int Set_Gruppe_Material(Querschnittsgruppe* p, Spannungsdehnungslinie* law);
PointItem* Add_Punktgruppe_Punkt(Querschnittsgruppe* p, Querschnittsknoten* node, double area);
int Add_Querschnittsflaeche_Kante(Querschnittsgruppe* p, Querschnittskante* e);
LineItem* Add_Liniengruppe_Linie(Querschnittsgruppe* p, Querschnittskante* e, double thickness);
int Set_Gruppenelement_Wert(PointItem* item, double area);
int Set_Gruppenelement_Wert(LineItem* item, double thickness);
int Get_Punktgruppe_Anzahl(const Querschnittsgruppe* p);
PointItem* Get_Punktgruppe_Punkt(const Querschnittsgruppe* p, int i);
int Get_Querschnittsflaeche_Anzahl(const Querschnittsgruppe* p);
Querschnittskante* Get_Querschnittsflaeche_Kante(const Querschnittsgruppe* p, int i);
int Get_Liniengruppe_Anzahl(const Querschnittsgruppe* p);
LineItem* Get_Liniengruppe_Linie(const Querschnittsgruppe* p, int i);
void Free_Querschnittsgruppe(Querschnittsgruppe* p);
// Installs the new block, returns the previous one; {0, 1.0} and no change for
// a null part or block.
PartScaling Swap_Gruppe_Skalierung(Querschnittsgruppe* p, const PartScaling* block);
PartScaling Get_Gruppe_Skalierung(const Querschnittsgruppe* p);
// Copies the part law's 14 values into dest (zeros without law, "B35"'s for a
// null part) and then, when source is given, overwrites the law's values.
int Get_Material_Law_Values(double* dest, Querschnittsgruppe* p, const double* source);
int Get_Material_Law_Record(double* dest, const Querschnittsgruppe* p);
// Stores the plane when it is active (engine option 0x10000, its flag 0x10000,
// a non-zero coefficient), else clears the part's plane.
int Set_Gruppe_Vordehnung(Querschnittsgruppe* p, const PartPrestrain* plane);

// Lists of a section: add numbers the object and appends it (1 stored, 0 not);
// remove takes item i out without releasing it; index of is by identity.
int Add_Querschnittsknoten(Querschnitt* s, Querschnittsknoten* n);
Querschnittsknoten* Remove_Querschnittsknoten(Querschnitt* s, int i);
int Get_Querschnittsknoten_Anzahl(const Querschnitt* s);
int Get_Querschnittsknoten_Index(const Querschnitt* s, const Querschnittsknoten* n);
Querschnittsknoten* Get_Querschnittsknoten(const Querschnitt* s, int i);
Querschnittsknoten* Find_Querschnittsknoten_Id(const Querschnitt* s, int32_t id);
Querschnittsknoten* Find_Querschnittsknoten_Nummer(const Querschnitt* s, int32_t number);

int Add_Querschnittskante(Querschnitt* s, Querschnittskante* e);
Querschnittskante* Remove_Querschnittskante(Querschnitt* s, int i);
int Get_Querschnittskanten_Anzahl(const Querschnitt* s);
int Get_Querschnittskante_Index(const Querschnitt* s, const Querschnittskante* e);
Querschnittskante* Get_Querschnittskante(const Querschnitt* s, int i);
Querschnittskante* Find_Querschnittskante_Id(const Querschnitt* s, int32_t id);
Querschnittskante* Find_Querschnittskante_Nummer(const Querschnitt* s, int32_t number);

int Add_Spannungsdehnungslinie(Querschnitt* s, Spannungsdehnungslinie* law);
Spannungsdehnungslinie* Remove_Spannungsdehnungslinie(Querschnitt* s, int i);
int Get_Spannungsdehnungslinien_Anzahl(const Querschnitt* s);
int Get_Spannungsdehnungslinie_Index(const Querschnitt* s, const Spannungsdehnungslinie* law);
Spannungsdehnungslinie* Get_Spannungsdehnungslinie(const Querschnitt* s, int i);
Spannungsdehnungslinie* Find_Spannungsdehnungslinie_Id(const Querschnitt* s, int32_t id);
Spannungsdehnungslinie* Find_Spannungsdehnungslinie_Nummer(const Querschnitt* s, int32_t number);

int Add_Section_Part(Querschnitt* s, Querschnittsgruppe* p);
Querschnittsgruppe* Remove_Section_Part(Querschnitt* s, int i);
int Get_Section_Part_Count(const Querschnitt* s);
int Get_Section_Part_Index(const Querschnitt* s, const Querschnittsgruppe* p);
Querschnittsgruppe* Get_Section_Part(const Querschnitt* s, int i);
Querschnittsgruppe* Find_Section_Part_Id(const Querschnitt* s, int32_t id);
Querschnittsgruppe* Find_Section_Part_Number(const Querschnitt* s, int32_t number);
