// Graphic, picture and picture-information blocks of tagged documents: the
// head of a "#SHOWGRAFIC" block, its end, the picture command (optionally with
// the picture's bytes embedded) and the picture-information block that the
// package's converter tool writes, with the run of that tool.
#pragma once

#include <cstdint>
#include <cstdio>

// Writes lines of its own into the stream; non-zero for success.
typedef int (*GraficCaptionFct)(FILE* stream, void* user);

struct GraficHeader {
    int32_t flags;               // "-999 %d " before the mode when non-zero
    GraficCaptionFct caption1;   // null: "0 0 0"
    GraficCaptionFct caption2;
    int32_t mode;
    double x1, x2, y1, y2;       // world window
    double mode3_value;          // written for mode 3 only
    double w2[4];                // second window, with flag 0x10000
    void* user;
};

struct PictureOptions {
    int32_t flags;   // 0x1000 embeds the picture
    int32_t value;
    double a1, a2;   // first pair (flag 0x1)
    double b1, b2;   // second pair (flags 0xE)
};

struct PictureInfo {
    char name[20];
    int32_t width, height;
    int32_t resolution;
    double size_x, size_y;
};

// Defaults of a null header: no flags, no captions, mode 1, window 0 10 0 5,
// mode-3 value 50.
GraficHeader Default_Grafic_Header();
PictureOptions Default_Picture_Options();  // 0, 300, 1 1, 10 10
PictureInfo Default_Picture_Info();        // "???", 0 0, 300, 0 0

// 0, or -1 on a null stream, a failed write or a caption writer answering 0.
int Write_Grafic_Header(FILE* stream, const GraficHeader* header);
// The line "0" and an empty line; 0 or -1.
int Write_Grafic_End(FILE* stream);
// Command 75 with the name (only its extension when embedding) and, with flag
// 0x1000, "{" + the bytes as hex (64 per line) + "}". 0, or -1 on a null
// stream or path, a failed write or a picture that cannot be opened.
int Write_Picture_Ref(FILE* stream, double width, double height, const char* path,
                      const PictureOptions* options);
// 1, or 0 on failure. Null info: the shared default record.
int Write_Picture_Info(FILE* stream, const PictureInfo* info);
// Reads a block into the record (first set to the defaults); 1, or 0.
int Read_Picture_Info(FILE* stream, PictureInfo* info);
// Measures the picture with "%EXEC%\imginfox.exe" (started without a shell,
// waited for) through a temporary answer file that never remains. 1, or 0
// with the defaults in the record.
int Get_Picture_Info(const char* path, PictureInfo* info);
