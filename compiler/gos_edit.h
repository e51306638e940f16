// Line edits: texts of the list option gos_modify that insert, delete or replace points in the
// registered lines or rebuild a line with another builder, and the character reader they use.
#ifndef VYQ_COMPILER_GOS_EDIT_H
#define VYQ_COMPILER_GOS_EDIT_H

#include <cstdint>
#include <cstdio>

#include "compiler/gos_core.h"
#include "compiler/gos_line.h"
#include "support/buff.h"
#include "support/list.h"
#include "support/mem_manager.h"

enum gos_InputKind_t : int {
    GOS_INPUT_FILE = 0,   // read with fgetc
    GOS_INPUT_STRING = 1, // a text in memory
};

// One character source of an input stack.
struct gos_InputSource_r {
    int32_t kind; // gos_InputKind_t
    void* ptr;    // the FILE, or the string's next character
    int32_t cur;  // the current character, -1 at the end
};
static_assert(sizeof(gos_InputSource_r) == 24, "a source is three words");

// A stack of character sources; reading goes on in the source below an exhausted one.
struct gos_Input_t {
    mem_Pool_r* pool;       // of gos_InputSource_r
    list_Unit_r* bottom;    // the unit of the first source pushed
    list_Unit_r* top;       // the unit of the current source, null when the stack is empty
    gos_InputSource_r* cur; // the current source
};

// Parses one edit text and applies each edit as soon as it has been read. Text that the edit
// language does not accept is a user error naming the text.
void gos_ParseModifyOption(gos_Keeper_r* keeper, const char* text);

// ---- The reader --------------------------------------------------------------------------------
void gos_InitInput(gos_Input_t* input);
void gos_PushInputString(gos_Input_t* input, const char* text);
void gos_Shift(gos_Input_t* input);
// -1 when the stack is empty.
int gos_GetChar(gos_Input_t* input);
void gos_SkipSpace(gos_Input_t* input);
// Letters, digits and '_', '.', '/', '-', '~'.
bool gos_IsLetter(int c);
// A new buffer with the run of letters at the reader (empty when there is none).
buff_Buffer_t* gos_ReadName(gos_Input_t* input);
// The run of decimal digits at the reader; 0 when there is none.
int gos_ReadNumber(gos_Input_t* input);
void gos_DoneInput(gos_Input_t* input);
// Edits are never read from files: both always give 0.
FILE* gos_OpenFile(const char* name, const char* mode, buff_Buffer_t* buffer);
int gos_GetProcessed(gos_Input_t* input);

// ---- Edits on lines ----------------------------------------------------------------------------
// Cuts the trailing digits off a name that has other characters before them and returns their
// value (base 0); 0 when there are none.
int gos_SplitPointName(buff_Buffer_t* buffer);
// Removes the line points of `point` with launch number `number`: all of them for 0, and for 1
// also one numbered 0 (the only point of a one-point line).
void gos_RemoveLinePoint(gos_Line_r* line, gos_Point_r* point, int number);

#endif
