// Text blocks and heap-string helpers.  The reader never stores beyond the
// length announced in the head line: a damaged block with longer or surplus
// chunks is cut at that length.  The writer puts '<' and '>' for the chunk
// brackets 0xAE and 0xAF inside a text, which the block cannot carry.  Blank lines before a block may end in CR LF.
#include "base/textblock.h"

#include "base/memhelp.h"

#include <cstring>

namespace {

const int kChunkBytes = 100;
const int kMaxChunks = 100000;
// No block the system writes is longer than its chunk limit allows; a larger
// head is taken as damaged rather than reserving the memory for it.
const long long kMaxTextLength = static_cast<long long>(kChunkBytes) * kMaxChunks;

const int kOpen = 0xAE;
const int kClose = 0xAF;
const int kLineFeedByte = 0x01;

}  // namespace

void Write_Text_Block(FILE* f, const char* text)
{
    if (!f) return;
    size_t n = text ? std::strlen(text) : 0;
    std::fprintf(f, "TXB%d\n", static_cast<int>(n));
    size_t pos = 0;
    while (pos < n) {
        std::fputc(kOpen, f);
        size_t end = pos + kChunkBytes < n ? pos + kChunkBytes : n;
        for (; pos < end; ++pos) {
            char c = text[pos];
            int b = static_cast<unsigned char>(c);
            if (b == '\n') b = kLineFeedByte;
            // The chunk brackets cannot stand inside a chunk: they would end
            // it early and lose the rest of the text.
            if (b == kOpen) b = '<';
            if (b == kClose) b = '>';
            std::fputc(b, f);
        }
        std::fputc(kClose, f);
        std::fputc('\n', f);
    }
}

char* Read_Text_Block(FILE* f)
{
    if (!f) return nullptr;
    int c;
    do {
        c = std::fgetc(f);
    } while (c == ' ' || c == '\n' || c == '\r');
    if (c != 'T') return nullptr;
    long long length = 0;
    if (std::fscanf(f, "XB%lld", &length) != 1 || length <= 0 || length > kMaxTextLength) return nullptr;
    char* text = static_cast<char*>(Mem_Malloc(__FILE__, __LINE__, "null", static_cast<int>(length) + 1));
    if (!text) return nullptr;
    long long stored = 0;
    text[0] = '\0';
    for (int chunk = 0; chunk < kMaxChunks && stored < length; ++chunk) {
        do {
            c = std::fgetc(f);
        } while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
        if (c != kOpen) break;
        while ((c = std::fgetc(f)) != EOF && c != kClose) {
            if (stored < length) text[stored++] = c == kLineFeedByte ? '\n' : static_cast<char>(c);
        }
        if (c == EOF) break;
    }
    text[stored] = '\0';
    return text;
}

char* Dup_String_N(const char* text, int n)
{
    if (n < 1) return nullptr;
    if (n == 0x7fffffff) return nullptr;
    char* block = static_cast<char*>(Mem_Calloc(__FILE__, __LINE__, "null", n + 1, 1));
    if (!block) return nullptr;
    if (!text) {
        block[0] = '\n';
        return block;
    }
    for (int k = 0; k < n && text[k]; ++k) block[k] = text[k];
    return block;
}

int String_Size(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) + 1 : 0;
}

char* Free_String(char* text)
{
    if (text) Mem_Free(__FILE__, __LINE__, "null", text);
    return nullptr;
}
