// Objects of the exchange file (see kbzexport.h).
#include "designrun/kbzexport.h"

#include "base/memhelp.h"
#include "base/textblock.h"

namespace {

// Creates, writes and frees the objects of the exchange file and leaves their extra data to a kind
// descriptor. The four kind1 functions form the descriptor kKindEins, which callers obtain from
// ExpObj_Kind_Eins. ExpObj_New builds an object, ExpObj_Write puts out its text, and ExpObj_Delete
// releases it with everything it owns.
void* kind1_create()
{
    auto* d = static_cast<KBZExportKindData*>(Mem_Calloc(__FILE__, __LINE__, "KBZExportKindData", 1,
                                                         int(sizeof(KBZExportKindData))));
    if (d)
        ParamSet_Init(&d->params);
    return d;
}

void kind1_free(void* data)
{
    auto* d = static_cast<KBZExportKindData*>(data);
    if (!d)
        return;
    ParamSet_Free(&d->params);
    Mem_Free(__FILE__, __LINE__, "KBZExportKindData", d);
}

void* kind1_read(FILE* f)
{
    auto* d = static_cast<KBZExportKindData*>(kind1_create());
    if (!d)
        return nullptr;
    int flags = 0;
    // Only bit 0 announces a parameter set: flags 2 reads none and leaves the set empty. After a
    // failed read the half-filled record is freed and null returned.
    if (std::fscanf(f, " %d", &flags) != 1
        || ((flags & 1) && !ParamSet_Read(f, 0, 0, 0, &d->params, PARAMSET_READ_FILE_COUNTS))) {
        kind1_free(d);
        return nullptr;
    }
    d->flags = flags;
    return d;
}

int kind1_write(FILE* f, const void* data)
{
    const auto* d = static_cast<const KBZExportKindData*>(data);
    const int32_t flags = d ? d->flags : 0;
    bool ok = std::fprintf(f, "%d\n", flags) >= 0;
    // The set is written even when the flags line failed, but the result stays 0.
    if (d && (flags & 1))
        ok = ParamSet_Write(f, &d->params) && ok;
    return ok ? 1 : 0;
}

const KBZExportKind kKindEins = {1, kind1_create, kind1_free, kind1_read, kind1_write};

} // namespace

const KBZExportKind* ExpObj_Kind_Eins() { return &kKindEins; }

KBZExportObject* ExpObj_New(int32_t type, int32_t id, int32_t key, const char* name, const KBZExportKind* kind,
                            void* kind_data)
{
    auto* o = static_cast<KBZExportObject*>(Mem_Calloc(__FILE__, __LINE__, "KBZExportObject", 1,
                                                       int(sizeof(KBZExportObject))));
    if (!o)
        return nullptr;
    ObjHeader_Init(&o->header);
    ParamSet_Init(&o->params);
    o->kind = kind;
    // From here the object owns the caller's data: if a later step fails, ExpObj_Delete hands it
    // to the kind's free function.
    o->kind_data = kind_data;
    if (kind && !kind_data && kind->create && !(o->kind_data = kind->create())) {
        ExpObj_Delete(o);
        return nullptr;
    }
    if (!ObjHeader_Set(type, id, key, name, &o->header)) {
        ExpObj_Delete(o);
        return nullptr;
    }
    return o;
}

int ExpObj_Write(FILE* f, const KBZExportObject* o)
{
    if (!f || !o)
        return 0;
    bool ok = std::fputc('\n', f) != EOF;
    ok = ok && ObjHeader_Write(f, &o->header);
    const int32_t kind = o->kind ? o->kind->id : 0;
    // The word is printed in decimal: kind 1 with a comment is 0x10000001 and appears as
    // 268435457.
    ok = ok && std::fprintf(f, "%d\n", kind | (o->comment ? EXPOBJ_HAS_COMMENT : 0)) >= 0;
    ok = ok && ParamSet_Write(f, &o->params);
    if (ok && o->comment) {
        Write_Text_Block(f, o->comment);
        ok = std::fprintf(f, "%s\n", "#KXP_OBJECT_EOC") >= 0;
    }
    if (ok && o->kind && o->kind->write)
        ok = o->kind->write(f, o->kind_data) != 0;
    if (ok && kind != 0)
        ok = std::fprintf(f, "\n%s\n", "#KXP_OBJECT_EOD") >= 0;
    // The stream's error flag also catches a failure inside Write_Text_Block, whose outcome is not
    // tested above.
    return ok && !std::ferror(f) ? 1 : 0;
}

int ExpObj_Delete(KBZExportObject* o)
{
    if (!o)
        return 0;
    ObjHeader_Free(&o->header);
    ParamSet_Free(&o->params);
    // The kind frees its data itself, since only it knows the layout.
    if (o->kind && o->kind->free)
        o->kind->free(o->kind_data);
    Mem_Free(__FILE__, __LINE__, "KBZExportObject", o->comment);
    Mem_Free(__FILE__, __LINE__, "KBZExportObject", o);
    return 1;
}
