// Forwarders from the design model's names for the header and parameter-set
// operations to the base unit.
#include "design/loadcase_hdr.h"

// Passes each call on to the ObjHeader_ or ParamSet_ function of the base unit with its arguments
// unchanged and hands back that function's result as it is, so return codes and the treatment of
// null or failing input are those of the base. Read_Param_Set alone adds something, a constant
// last argument of 0. No state is kept here, so the records themselves set any order of calls.
int Set_Object_Header(int32_t type, int32_t id, int32_t key, const char* name, ObjectHeader* header)
{
    return ObjHeader_Set(type, id, key, name, header);
}
int Set_Object_Comment(char* comment, ObjectHeader* header) { return ObjHeader_Set_Comment(comment, header); }
int Init_Object_Header(ObjectHeader* header) { return ObjHeader_Init(header); }
void Free_Object_Header(ObjectHeader* header) { ObjHeader_Free(header); }
int Write_Object_Header(FILE* stream, const ObjectHeader* header) { return ObjHeader_Write(stream, header); }
int Read_Object_Header(FILE* stream, ObjectHeader* header) { return ObjHeader_Read(stream, header); }
int Init_Param_Set(ParamSet* set) { return ParamSet_Init(set); }
int Resize_Param_Set(ParamSet* set, int nInt, int nDouble, int nString)
{
    return ParamSet_Resize(set, nInt, nDouble, nString);
}
void Free_Param_Set(ParamSet* set) { ParamSet_Free(set); }
void Clear_Param_Set(ParamSet* set) { ParamSet_Clear(set); }
int Copy_Param_Set(ParamSet* target, const ParamSet* source) { return ParamSet_Copy(target, source); }
int Write_Param_Set(FILE* stream, const ParamSet* set) { return ParamSet_Write(stream, set); }
int Read_Param_Set(FILE* stream, int nInt, int nDouble, int nString, ParamSet* set)
{
    return ParamSet_Read(stream, nInt, nDouble, nString, set, 0);
}
