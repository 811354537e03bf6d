// Launchers of the package's external tools: the internal-force selection
// tool, the component selection tool, the plan tool and the picture viewer,
// started from the program directory (EXEC) as separate processes with an
// argument vector (never a command interpreter), and the unpacking of one
// archive member with the command-line archiver 7za. While a selection tool
// or the plan tool runs, a small waiting box shows a moving square until the
// tool's window has gone and its process has ended.
#pragma once

#include <cstdint>
#include <cstdio>

// One module instance as the component selection tool answers it.
struct ComponentRecord {
    int32_t tool_a;             // given by the tool, not interpreted
    int32_t tool_b;
    int32_t archive;            // non-zero: the component lies in an archive
    char name[40];
    char text_a[40];            // not interpreted
    char text_b[40];
    char path[260];             // component path without extension
    char text_c[40];            // not interpreted
    char text_d[40];
    char archive_path[256];     // read only when the archive flag is set
};

// Answer files of the selection tools in the temporary folder.
extern const char* const COMPONENT_ANSWER_FILE;  // "CmpSelct.tmp"
extern const char* const CUT_ANSWER_FILE;        // "CutSelct.res"

// 1 when %EXEC%\CutSelct.exe exists, 0 otherwise or without EXEC.
int CutSelct_Present();
// Starts the internal-force selection tool with the input file, a, b, c, d
// ("%d") and, when count is not 0, the count ("%d") and for a positive count
// the count texts; waits until it has ended. A stale answer file in TEMP is
// removed before the start. 1 when it ran, 0 when it was already running,
// EXEC is not set or it could not be started.
int Run_Cut_Selection_Tool(const char* input, int32_t a, int32_t b, int32_t c, int32_t d, int32_t count,
                           const char* const* texts);
// Starts the component selection tool with the mode, waits, reads and
// removes the answer file. The record (overwritten by every call), or null
// when the tool was already running, EXEC or TEMP is not set, the tool could
// not be started or left no answer file.
ComponentRecord* Run_Component_Selection_Tool(int32_t mode);
// Starts the plan tool with the plan file and the option (null: none) and
// waits; 1 when it ran, else 0.
int Run_Plan_Tool(const char* plan_file, const char* option);
int Run_Plan_Tool_Default(const char* plan_file);
// Starts the picture viewer with the file, or brings the running one to the
// front; a missing EXEC or viewer is reported in a message box.
void Run_Picture_Viewer(const char* picture_file);
// Unpacks one member of the archive into the target folder with 7za
// (%EXEC%\7za, else 7za on the PATH); its output goes to %TEMP%\7zprot.txt,
// created afresh by each extraction and left for reading. When that name
// cannot be taken over (another owner's file, a folder of that name) the
// output goes to a unique file 7zprot.txt.XXXXXX beside it, which the
// extraction removes again.
// 0 done, 1 archive not readable, 2 target folder not writable, 3 EXEC not
// set, 4 TEMP not set, 5 refused member or archive name, no archiver, log
// file not writable, or the archiver failed.
int Extract_From_Archive(const char* archive, const char* member, const char* target);

// Reads an answer file of the component tool into the record (fields as the
// tool writes them; texts cut to their fields). 1 when the file could be
// opened, 0 otherwise.
int Read_Component_Answer(const char* path, ComponentRecord* record);

// Opens an answer file of a tool for reading (a Windows path form is
// translated): a regular file only, never through a link. Null otherwise.
FILE* Open_Tool_Answer(const char* path);

// Viewer process number back to -1.
void Reset_Tool_Launchers();
