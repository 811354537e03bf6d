// Readers of the load-case extracts: open with the header and code checks,
// batch reads of a window of points, the block getters and the read-error
// message. The field reading and header checks are the analysis core's
// (analysis/extract.h), so both sides read one layout the same way.
#include "designrun/xtrreader.h"

#include "analysis/extract.h"
#include "analysis/qv05.h"
#include "base/memhelp.h"
#include "base/projfile.h"
#include "design/nwerror.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The readers of last.xtr, lkom.xtr, klst.xtr and klkm.xtr.
ExtractFileReader g_last{}, g_lkom{}, g_klst{}, g_klkm{};

const ExtractReaderOptions kDefaultOptions = {"rb", 0, nullptr};

void free_batch(ExtractFileReader *r)
{
    Mem_Free(__FILE__, __LINE__, "Lastfall-Batch", r->values);
    r->values = nullptr;
    r->requested = 0;
    r->batch_loadcases = 0;
    r->batch_points = 0;
    r->point_stride = 0;
    r->loadcase_stride = 0;
    r->first_point = 0;
    r->buffer_size = 0;
}

// Everything but the file; the caller closes it.
void clear_reader(ExtractFileReader *r)
{
    free_batch(r);
    Mem_Free(__FILE__, __LINE__, "Lastfall-Nummern", r->numbers);
    r->numbers = nullptr;
    r->kinds = nullptr;
    r->block0 = 0;
    r->item_values = 0;
    r->codes = 0;
    r->items = 0;
    r->block_values = 0;
    r->blocks = 0;
    r->file_size = 0;
}

bool seek_to(FILE *f, int64_t at) { return at >= 0 && fseeko(f, off_t(at), SEEK_SET) == 0; }

// n doubles at the byte offset `at` into dst, in host order.
bool read_doubles(FILE *f, int64_t at, double *dst, int64_t n)
{
    if (n <= 0)
        return true;
    if (!seek_to(f, at) || std::fread(dst, 8, size_t(n), f) != size_t(n))
        return false;
    Xtr_F64_In_Place(dst, n);
    return true;
}


// A header the reader refuses, into the design run's protocol ahead of the
// read error that ends the run: the file as the job names it and the reason
// with its byte offset.
void header_refused(const char *name, const char *why)
{
    const char *prefix = Get_Project_Prefix();
    Write_Nachweis_Text("Lesefehler: Datei %s%s, %s", prefix ? prefix : "", name, why);
}

// The readable part of an open: header, code table, extra codes.
bool open_checked(ExtractFileReader *r, const char *name, const ExtractReaderOptions &o)
{
    FILE *f = r->file;
    if (fseeko(f, 0, SEEK_END) != 0)
        return false;
    const int64_t size = int64_t(ftello(f));
    unsigned char b[XTR_HEADER_BYTES];
    if (size >= 0 && size < XTR_HEADER_BYTES) {
        char why[96];
        std::snprintf(why, sizeof why, "Byte %lld: die Datei endet vor dem Ende ihres Kopfes (Byte %d).",
                      (long long)size, XTR_HEADER_BYTES);
        header_refused(name, why);
        return false;
    }
    if (size < XTR_HEADER_BYTES || !seek_to(f, 0) || std::fread(b, 1, sizeof b, f) != sizeof b)
        return false;
    ExtractHeader h{};
    Extract_Header_From_Bytes(b, h);
    char why[200];
    if (!Extract_Header_Check(h, size, why, sizeof why)) {
        header_refused(name, why);
        return false;
    }
    const int32_t extra = o.extra_count > 0 && o.extra ? o.extra_count : 0;
    const int64_t n = int64_t(h.blocks) + extra;
    if (n > INT32_MAX / 2)
        return false;
    int32_t *table = static_cast<int32_t *>(
        Mem_Calloc(__FILE__, __LINE__, "Lastfall-Nummern", int32_t(2 * n > 0 ? 2 * n : 1), 4));
    if (!table)
        return false;
    r->numbers = table;
    r->kinds = table + n;
    // The codes in one read, converted field by field.
    if (h.blocks > 0) {
        unsigned char *raw = reinterpret_cast<unsigned char *>(table + n); // kinds half as scratch
        if (!seek_to(f, XTR_HEADER_BYTES) || std::fread(raw, 4, size_t(h.blocks), f) != size_t(h.blocks))
            return false;
        for (int32_t i = 0; i < h.blocks; ++i)
            table[i] = Xtr_Get_I32(raw + 4 * size_t(i));
    }
    for (int32_t i = 0; i < extra; ++i)
        table[h.blocks + i] = o.extra[i];
    for (int64_t i = 0; i < n; ++i) {
        const int32_t code = table[i];
        r->kinds[i] = code / XTR_ID_KIND;
        r->numbers[i] = code % XTR_ID_KIND;
    }
    r->block0 = h.block0;
    r->item_values = h.values;
    r->codes = int32_t(n);
    r->items = h.items;
    r->block_values = h.block_values;
    r->blocks = h.blocks;
    r->file_size = size;
    return true;
}

// Index i of a getter (from 0) when it names a load case of the batch with
// the expected number.
bool batch_index_ok(const ExtractFileReader *r, int32_t number, int32_t index)
{
    const int32_t i = index - 1;
    return i >= 0 && i < r->batch_loadcases && r->values && (!r->numbers || r->numbers[i] == number);
}

} // namespace

ExtractFileReader &Last_Xtr_Reader() { return g_last; }
ExtractFileReader &Lkom_Xtr_Reader() { return g_lkom; }
ExtractFileReader &Klst_Xtr_Reader() { return g_klst; }
ExtractFileReader &Klkm_Xtr_Reader() { return g_klkm; }

void Reset_Extract_Readers()
{
    Close_Lastfall_Extrakt(&g_last);
    Close_Lastfall_Extrakt(&g_lkom);
    Close_Lastfall_Extrakt(&g_klst);
    Close_Lastfall_Extrakt(&g_klkm);
}

const ExtractReaderOptions &Default_Extract_Options() { return kDefaultOptions; }

int32_t Open_Lastfall_Extrakt(const char *name, ExtractFileReader *reader)
{
    return Open_Lastfall_Extrakt_Options(name, reader, &kDefaultOptions);
}

int32_t Open_Lastfall_Extrakt_Options(const char *name, ExtractFileReader *reader,
                                      const ExtractReaderOptions *options)
{
    if (!reader)
        return 0;
    const ExtractReaderOptions &o = options ? *options : kDefaultOptions;
    FILE *f = name ? Open_Project_File(name, o.mode ? o.mode : "rb") : nullptr;
    Close_Lastfall_Extrakt(reader);
    if (!f)
        return 1;
    reader->file = f;
    if (!open_checked(reader, name, o)) {
        Close_Lastfall_Extrakt(reader);
        return 0;
    }
    return 1;
}

int32_t Read_Lastfall_Batch(int32_t per_point, int32_t first, int32_t count, ExtractFileReader *reader,
                            Lastfall_Batch_Callback callback)
{
    if (!reader)
        return 0;
    free_batch(reader);
    if (!reader->file)
        return 1;
    ExtractFileReader *r = reader;
    if (per_point < 0 || first < 0 || count < 0 || int64_t(first) + count > r->items)
        return 0;
    const int32_t h3 = r->item_values;
    const int32_t s = per_point > h3 ? per_point : h3;
    const int64_t L = int64_t(count) * s;
    int64_t size = int64_t(r->codes) * L;
    if (size < L)
        size = L;
    if (size < per_point)
        size = per_point;
    if (L > INT32_MAX || size > INT32_MAX)
        return 0;
    double *buf = static_cast<double *>(
        Mem_Calloc(__FILE__, __LINE__, "Lastfall-Batch", int32_t(size > 0 ? size : 1), 8));
    if (!buf)
        return 0;
    r->values = buf;
    r->requested = per_point;
    r->batch_loadcases = r->codes;
    r->batch_points = count;
    r->point_stride = s;
    r->loadcase_stride = int32_t(L);
    r->first_point = first;
    r->buffer_size = int32_t(size);

    bool ok = true;
    if (count >= 1 && s >= 1) {
        const int64_t o = int64_t(r->block0) + 8 * int64_t(h3) * first;
        const int64_t window = int64_t(count) * h3; // values of the window in one stored block
        if (s == h3 && r->block_values == L) {
            // The blocks hold exactly the window, back to back: one read.
            ok = read_doubles(r->file, o, buf, int64_t(r->blocks) * L);
        } else {
            for (int32_t i = 0; ok && i < r->blocks; ++i) {
                double *dst = buf + int64_t(i) * L;
                ok = read_doubles(r->file, o + 8 * int64_t(r->block_values) * i, dst, window);
                if (ok && s > h3) {
                    // Spread the points to the stride, last first, the rest of each 0.
                    for (int32_t p = count - 1; p >= 0; --p) {
                        double *to = dst + int64_t(p) * s;
                        std::memmove(to, dst + int64_t(p) * h3, 8 * size_t(h3));
                        std::memset(to + h3, 0, 8 * size_t(s - h3));
                    }
                }
            }
        }
    }
    if (ok && callback) {
        for (int32_t i = 0; ok && i < r->blocks; ++i)
            for (int32_t p = 0; ok && p < count; ++p)
                ok = callback(i, p, buf + int64_t(i) * L + int64_t(p) * s) != 0;
    }
    if (!ok) {
        free_batch(r);
        return 0;
    }
    return 1;
}

int32_t Get_Lastfall_Block(int32_t number, int32_t index, ExtractFileReader *reader, int32_t m, int32_t k,
                           ValueBlock *out)
{
    if (m <= 0) {
        if (out)
            *out = ValueBlock{nullptr, 0, 0, 0};
        return 1;
    }
    // The block may not reach beyond the batch window.
    if (out && reader && batch_index_ok(reader, number, index) && m <= reader->batch_points && k >= 0
        && k <= reader->point_stride) {
        *out = ValueBlock{reader->values + int64_t(index - 1) * reader->loadcase_stride, m, k,
                          reader->point_stride};
        return 1;
    }
    return Report_Lastfall_Lesefehler(number);
}

int32_t Get_Lastfall_Punkt_Block(int32_t number, int32_t index, int32_t point, ExtractFileReader *reader,
                                 int32_t m, int32_t k, ValueBlock *out)
{
    if (m <= 0) {
        if (out)
            *out = ValueBlock{nullptr, 0, 0, 0};
        return 1;
    }
    if (out && reader && batch_index_ok(reader, number, index) && point >= 0 && point < reader->batch_points
        && k >= 0 && k <= reader->point_stride) {
        *out = ValueBlock{reader->values + int64_t(index - 1) * reader->loadcase_stride
                              + int64_t(point) * reader->point_stride,
                          1, k, reader->point_stride};
        return 1;
    }
    return Report_Lastfall_Lesefehler(number);
}

int32_t Get_Lastkombination_Art(int32_t number, int32_t index)
{
    const ExtractFileReader &r = g_lkom;
    const int32_t i = index - 1;
    if (i >= 0 && i < r.codes && r.numbers && r.numbers[i] == number)
        return r.kinds[i];
    // A combination number: no load case of the analysis to explain.
    if (number > 0)
        Write_Nachweis_Error(0, NW_ERROR_FATAL, "Fehler beim Lesen der Lastfallergebnisse (LF %d) !!!", number);
    else
        Write_Nachweis_Error(0, NW_ERROR_FATAL, "Fehler beim Lesen der Lastfallergebnisse !!!");
    return -1;
}

void Free_Lastfall_Batch(ExtractFileReader *reader)
{
    if (reader)
        free_batch(reader);
}

void Close_Lastfall_Extrakt(ExtractFileReader *reader)
{
    if (!reader)
        return;
    clear_reader(reader);
    if (reader->file)
        std::fclose(reader->file);
    reader->file = nullptr;
}

int32_t Report_Lastfall_Lesefehler(int32_t number)
{
    // A load case that the analysis did not compute has no block to read:
    // the message says why instead of blaming the extract.
    const std::string why = number > 0 ? Load_Case_Not_Computed(number) : std::string();
    if (!why.empty())
        Write_Nachweis_Error(0, NW_ERROR_FATAL, "%s", why.c_str());
    else if (number > 0)
        Write_Nachweis_Error(0, NW_ERROR_FATAL, "Fehler beim Lesen der Lastfallergebnisse (LF %d) !!!", number);
    else
        Write_Nachweis_Error(0, NW_ERROR_FATAL, "Fehler beim Lesen der Lastfallergebnisse !!!");
    return 0;
}
