// Graphic, picture and picture-information blocks of tagged documents, and the
// measurement of a picture by the package's converter tool.
#include "base/docblocks.h"

#include "base/projfile.h"
#include "base/streamio.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

#include <cstring>
#include <initializer_list>

namespace {

// Writes and reads small text records in a document stream, with printed output going through the
// function table KBZ_STDIO_FCT and a negative print result taken as failure. A graphic starts with
// Write_Grafic_Header, the caller adds its content, and Write_Grafic_End closes it.
// Write_Picture_Ref either names a picture or copies its bytes into the stream as hex.
// Get_Picture_Info lets an external tool write an answer file, which Read_Picture_Info then
// parses. The graphic and reference writers return 0 or -1, the picture-information functions 1 or
// 0, so results must not be tested alike.
bool put_ok(int rc) { return rc >= 0; }

PictureInfo g_default_info = Default_Picture_Info();

}  // namespace

GraficHeader Default_Grafic_Header()
{
    GraficHeader h{};
    h.mode = 1;
    h.x2 = 10.0;
    h.y2 = 5.0;
    h.mode3_value = 50.0;
    return h;
}

// With flags 0 none of the other values is written; they matter once a caller sets the matching
// bits.
PictureOptions Default_Picture_Options() { return PictureOptions{0, 300, 1.0, 1.0, 10.0, 10.0}; }

PictureInfo Default_Picture_Info()
{
    PictureInfo p{};
    std::strcpy(p.name, "???");
    p.resolution = 300;
    return p;
}

int Write_Grafic_Header(FILE* stream, const GraficHeader* header)
{
    if (!stream) return -1;
    const GraficHeader h = header ? *header : Default_Grafic_Header();
    auto& io = *KBZ_STDIO_FCT;
    if (!put_ok(io.fprintf(stream, "\n\n#SHOWGRAFIC\n"))) return -1;
    // A caption writer reports success as non-zero, the reverse of this function's own 0, hence
    // the negation.
    for (GraficCaptionFct c : {h.caption1, h.caption2}) {
        if (c ? !c(stream, h.user) : !put_ok(io.fprintf(stream, "0 0 0\n"))) return -1;
    }
    // No line feed here, so the flags share a line with the mode: flags 0x10000 and mode 1 give
    // "-999 65536 1".
    if (h.flags != 0 && !put_ok(io.fprintf(stream, "-999 %d ", h.flags))) return -1;
    if (!put_ok(io.fprintf(stream, "%d\n", h.mode))) return -1;
    if ((h.flags & 0x10000) &&
        !put_ok(io.fprintf(stream, "%.6g %.6g %.6g %.6g\n", h.w2[0], h.w2[1], h.w2[2], h.w2[3])))
        return -1;
    if (!put_ok(io.fprintf(stream, "%.6g %.6g %.6g %.6g\n", h.x1, h.x2, h.y1, h.y2))) return -1;
    if (h.mode == 3 && !put_ok(io.fprintf(stream, "%.6g\n", h.mode3_value))) return -1;
    return 0;
}

int Write_Grafic_End(FILE* stream)
{
    if (!stream) return -1;
    return put_ok(KBZ_STDIO_FCT->fprintf(stream, "0\n\n")) ? 0 : -1;
}

int Write_Picture_Ref(FILE* stream, double width, double height, const char* path,
                      const PictureOptions* options)
{
    if (!stream || !path) return -1;
    const PictureOptions o = options ? *options : Default_Picture_Options();
    auto& io = *KBZ_STDIO_FCT;
    const bool embed = (o.flags & 0x1000) != 0;
    // Open the picture before anything is written, so a missing picture
    // leaves no half command in the document.
    FILE* pic = nullptr;
    if (embed && !(pic = plat_fopen(path, "rb"))) return -1;
    auto fail = [&] {
        if (pic) std::fclose(pic);
        return -1;
    };
    // The line grows in pieces and ends only with the name. With the default options, width 8,
    // height 6 and path a.bmp it starts "75 0 8 6", followed by the name between the bytes AE and
    // AF.
    if (!put_ok(io.fprintf(stream, "75 %d %.6g %.6g", o.flags, width, height))) return fail();
    if ((o.flags & 0x30) && !put_ok(io.fprintf(stream, " %d", o.value))) return fail();
    if ((o.flags & 0x1) && !put_ok(io.fprintf(stream, " %.6g %.6g", o.a1, o.a2))) return fail();
    if ((o.flags & 0xE) && !put_ok(io.fprintf(stream, " %.6g %.6g", o.b1, o.b2))) return fail();
    const char* name = path;
    if (embed) {
        const char* dot = std::strrchr(path, '.');
        name = dot ? dot : "";
    }
    if (!put_ok(io.fprintf(stream, " \xAE%s\xAF\n", name))) return fail();
    if (!embed) return 0;

    if (!put_ok(io.fprintf(stream, "{"))) return fail();
    static const char hex[] = "0123456789abcdef";
    unsigned char in[4096];
    // The column counts input bytes, not digits, so a line holds 128 digits. A full chunk needs
    // 8192 digits and at most 64 line feeds, which this size covers; a larger chunk or shorter
    // lines must change it too.
    char out[4096 * 2 + 4096 / 64 + 2];
    // Kept across chunks, so line lengths don't depend on how many bytes each read returns.
    size_t column = 0, n;
    while ((n = std::fread(in, 1, sizeof in, pic)) > 0) {
        size_t k = 0;
        for (size_t i = 0; i < n; ++i) {
            out[k++] = hex[in[i] >> 4];
            out[k++] = hex[in[i] & 0xF];
            if (++column == 64) {
                out[k++] = '\n';
                column = 0;
            }
        }
        if (io.fwrite(out, 1, k, stream) != k) return fail();
    }
    // A read returns 0 both at the end and on an error, so the error flag is what tells them
    // apart; it must be fetched before the stream is closed.
    bool read_ok = !std::ferror(pic);
    std::fclose(pic);
    pic = nullptr;
    if (!read_ok || !put_ok(io.fprintf(stream, "}\n"))) return -1;
    return 0;
}

int Write_Picture_Info(FILE* stream, const PictureInfo* info)
{
    if (!stream) return 0;
    const PictureInfo& p = info ? *info : g_default_info;
    auto& io = *KBZ_STDIO_FCT;
    return put_ok(io.fprintf(stream, "DAD_GRAPHIC_Picture_Info\n\xAE%s\xAF\n%d %d\n%d\n%.4f %.4f\n", p.name,
                             p.width, p.height, p.resolution, p.size_x, p.size_y))
               ? 1
               : 0;
}

int Read_Picture_Info(FILE* stream, PictureInfo* info)
{
    if (!info) return 0;
    *info = Default_Picture_Info();
    if (!stream) return 0;
    auto& io = *KBZ_STDIO_FCT;
    char word[64];
    if (io.fscanf(stream, "%63s", word) != 1 || std::strcmp(word, "DAD_GRAPHIC_Picture_Info") != 0) return 0;
    // Read into a local buffer first, so a failed name leaves the default in the record. Numbers
    // go straight into the record, so a later failure can leave it partly filled.
    char name[20];
    if (File_Read_Delimited(stream, name, sizeof name, NAME_OPEN_BYTE, NAME_CLOSE_BYTE) <= 0) return 0;
    std::memcpy(info->name, name, sizeof name);
    if (io.fscanf(stream, "%d %d", &info->width, &info->height) != 2) return 0;
    if (io.fscanf(stream, "%d", &info->resolution) != 1) return 0;
    if (io.fscanf(stream, "%lf %lf", &info->size_x, &info->size_y) != 2) return 0;
    return 1;
}

int Get_Picture_Info(const char* path, PictureInfo* info)
{
    if (!info) return 0;
    *info = Default_Picture_Info();
    if (!path) return 0;
    char temp[PROJECT_PATH_MAX + 1];
    // Once this succeeds, each way out below has to remove the temporary file.
    if (!Make_Temp_File_Name(temp)) return 0;
    const char* exec = KBZGetEnv("EXEC");
    if (!exec) {
        KBZRemoveFile(temp, 0);
        return 0;
    }
    char cmd[PROJECT_PATH_MAX + 40];
    std::snprintf(cmd, sizeof cmd, "%s\\imginfox.exe", exec);
    const char* argv[] = {cmd, path, temp, nullptr};
    int ok = 0;
    // Only -1 counts as a failed start; otherwise success depends on whether the answer file can
    // be opened and parsed.
    if (KBZSpawnv(0, cmd, argv) != -1) {
        if (FILE* f = plat_fopen(temp, "rb")) {
            ok = Read_Picture_Info(f, info);
            std::fclose(f);
        }
    }
    // Drops values that a read broken off midway has left in the record.
    if (!ok) *info = Default_Picture_Info();
    KBZRemoveFile(temp, 0);
    return ok;
}
