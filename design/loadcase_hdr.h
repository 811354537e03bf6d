// Object headers and parameter sets as the design model calls them: thin
// forwarders to the base records (ObjectHeader, ParamSet) that add nothing.
// Read_Param_Set reads with the caller's expected counts only (flags 0: the
// counts in the text never resize the set).
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/kbzparam.h"

int Set_Object_Header(int32_t type, int32_t id, int32_t key, const char* name, ObjectHeader* header);
int Set_Object_Comment(char* comment, ObjectHeader* header);
int Init_Object_Header(ObjectHeader* header);
void Free_Object_Header(ObjectHeader* header);
int Write_Object_Header(FILE* stream, const ObjectHeader* header);
int Read_Object_Header(FILE* stream, ObjectHeader* header);
int Init_Param_Set(ParamSet* set);
int Resize_Param_Set(ParamSet* set, int nInt, int nDouble, int nString);
void Free_Param_Set(ParamSet* set);
void Clear_Param_Set(ParamSet* set);
int Copy_Param_Set(ParamSet* target, const ParamSet* source);
int Write_Param_Set(FILE* stream, const ParamSet* set);
int Read_Param_Set(FILE* stream, int nInt, int nDouble, int nString, ParamSet* set);
