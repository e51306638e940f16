// Optimisation lines: the ordered points that the optimiser runs on a procedure, written as
// command texts, parsed into line points, numbered, registered by name and loaded per compilation.
#ifndef VYQ_COMPILER_GOS_LINE_H
#define VYQ_COMPILER_GOS_LINE_H

#include <cstddef>
#include <cstdint>

#include "compiler/gos_core.h"
#include "support/buff.h"
#include "support/list.h"

// Where a line came from.
enum gos_LineOriginType_t : int {
    GOS_LINE_ORIGIN_FUNC = 0, // made by a builder of gos_FuncLines (every line of this system)
    GOS_LINE_ORIGIN_FILE = 1, // read from a file
};
// "внутренний интерфейс", "файл" and an empty third entry.
extern const char* const gos_LineOriginTypeName[3];

// A line, from the keeper's line pool.
struct gos_Line_r {
    gos_Keeper_r* keeper;
    list_Unit_r* points; // gos_LinePoint_r*, in running order
    list_Unit_r* texts;  // buff_Buffer_t* command texts, consumed while the line is evaluated
    const char* pos;     // the reader: the current character of the current text
    int32_t cur;         // that character; '\n' at the end of a text, -1 at the end of the queue
    int32_t opt_level;
    int32_t origin;           // gos_LineOriginType_t
    buff_Buffer_t* func_name; // the builder's name
    buff_Buffer_t* name;      // the registered name, null until the line is registered
};
static_assert(sizeof(gos_Line_r) == 64, "a line is eight words");

// One occurrence of a point in a line, from the keeper's line-point pool.
struct gos_LinePoint_r {
    gos_Point_r* point;
    gos_ParamsBag_r* bag; // a copy of the point's template with the values of the command text
    int32_t launch;       // -1 until the line is numbered
    int32_t position;     // 1-based place in the line, set by numbering
};
static_assert(sizeof(gos_LinePoint_r) == 24, "a line point is three words");

// A builder appends its line's command texts with gos_AddLineCommand, in running order.
typedef void (*gos_LineFunc_t)(gos_Keeper_r* keeper, gos_Line_r* line);

struct gos_FuncLine_r {
    const char* name;
    gos_LineFunc_t func;
    int opt_level;
};
// The builders by name, ended by a row of nulls.
extern const gos_FuncLine_r gos_FuncLines[];

// ---- Building and registering ------------------------------------------------------------------
// Queues a copy of the text; the queue is put in call order once the builder has finished.
void gos_AddLineCommand(gos_Line_r* line, const char* text);
// A new, evaluated, unregistered line from the builder of that name. A name that is no builder
// is a user error.
gos_Line_r* gos_NewFuncLine(gos_Keeper_r* keeper, const char* func_name);
// Enters the line under `name` (hiding, not freeing, an earlier line of that name), numbers it,
// and makes the check that -fipo-globals2regs needs.
void gos_RegisterLine(gos_Keeper_r* keeper, const char* name, gos_Line_r* line);
// Builds and registers the built-in lines, applies the edits of `gos_modify` and records the
// keeper's lines, all with gos_Keeper.
void gos_LoadKeeperLines();
void gos_DeleteLine(gos_Line_r* line);

// ---- Command texts -----------------------------------------------------------------------------
// Parses the queued texts into line points; text that the language does not accept is a user
// error naming the text.
void gos_EvaluateLineCommands(gos_Line_r* line);
// The reader over the queue: one character on, and over white space.
void gos_ElcShift(gos_Line_r* line);
void gos_ElcSkipSpace(gos_Line_r* line);
// Positions and launch numbers of the line's points.
void gos_CalcalutePointLaunchesNumbers(gos_Line_r* line);

bool gos_IsSuffix(const char* text, const char* suffix);

#endif
