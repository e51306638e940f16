// Optimisation lines: command texts parsed into line points, numbering, registration, loading.
#include "compiler/gos_line.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "compiler/gos_edit.h"
#include "compiler/gos_line_builtin.h"
#include "compiler/vusko_options.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_options.h"

const char* const gos_LineOriginTypeName[3] = {
    "внутренний интерфейс"_koi8,
    "файл"_koi8,
    "",
};

const gos_FuncLine_r gos_FuncLines[] = {
    {"gos_LineSparcMinimal", gos_LineSparcMinimal, 1},
    {"gos_LineSparcO2", gos_LineSparcO2, 2},
    {"gos_LineSparcBase", gos_LineSparcBase, 3},
    {"gos_LineSparcPrl", gos_LineSparcPrl, 3},
    {nullptr, nullptr, 0},
};

// Russian only, as every message of the manager that users are not meant to meet.
static const char* const gos_InternalErrorText =
    "Внутренняя ошибка. Обратитесь к разработчикам компилятора."_koi8;

// ---- Building ----------------------------------------------------------------------------------

void gos_AddLineCommand(gos_Line_r* line, const char* text)
{
    list_InsPtr(line->texts, buff_NewS(text));
}

bool gos_IsSuffix(const char* text, const char* suffix)
{
    size_t n = strlen(text);
    size_t k = strlen(suffix);
    return n >= k && strcmp(text + n - k, suffix) == 0;
}

static const gos_FuncLine_r* gos_FindFuncLine(const char* name)
{
    const gos_FuncLine_r* found = nullptr;
    for (const gos_FuncLine_r* row = gos_FuncLines; row->name != nullptr; row++)
        if (strcmp(row->name, name) == 0) found = row;
    return found;
}

// The reader at the first character of the first queued text.
static void gos_ElcStart(gos_Line_r* line)
{
    list_Unit_r* first = list_First(line->texts);
    if (first == nullptr) {
        line->pos = nullptr;
        line->cur = -1;
        return;
    }
    line->pos = buff_GetStrUnsafe((buff_Buffer_t*)list_GetRef(first));
    line->cur = *line->pos != 0 ? (unsigned char)*line->pos : '\n';
}

gos_Line_r* gos_NewFuncLine(gos_Keeper_r* keeper, const char* func_name)
{
    const gos_FuncLine_r* row = gos_FindFuncLine(func_name);
    if (row == nullptr)
        ui_UserError(ui_Text("unknown optimization line builder [%s]",
                             "неизвестный построитель линейки оптимизаций [%s]"_koi8),
                     func_name);
    gos_Line_r* line = (gos_Line_r*)mem_NewEntry(keeper->line_pool);
    line->keeper = keeper;
    line->points = list_New(keeper->list_pool);
    line->texts = list_New(keeper->list_pool);
    line->pos = nullptr;
    line->cur = -1;
    line->opt_level = row->opt_level;
    line->origin = GOS_LINE_ORIGIN_FUNC;
    line->func_name = buff_NewS(func_name);
    line->name = nullptr;
    row->func(keeper, line);
    list_Reverse(line->texts);
    gos_ElcStart(line);
    gos_EvaluateLineCommands(line);
    return line;
}

void gos_DeleteLine(gos_Line_r* line)
{
    for (list_Unit_r* u = list_First(line->texts); u != nullptr; u = u->next)
        buff_Delete((buff_Buffer_t*)list_GetRef(u));
    list_DeleteDir(line->texts, 0);
    if (line->name != nullptr) buff_Delete(line->name);
    if (line->func_name != nullptr) buff_Delete(line->func_name);
    for (list_Unit_r* u = list_First(line->points); u != nullptr; u = u->next) {
        gos_LinePoint_r* lp = (gos_LinePoint_r*)list_GetRef(u);
        gos_DeleteParamsBag(lp->bag);
        mem_FreeEntry(lp);
    }
    list_DeleteDir(line->points, 0);
    mem_FreeEntry(line);
}

// ---- Reading the command texts -----------------------------------------------------------------

void gos_ElcShift(gos_Line_r* line)
{
    if (line->cur == -1) return;
    if (*line->pos != 0) {
        line->pos++;
        line->cur = *line->pos != 0 ? (unsigned char)*line->pos : '\n';
        return;
    }
    // At the '\n' that stands for the text's end: the text is used up.
    list_Unit_r* first = list_First(line->texts);
    buff_Delete((buff_Buffer_t*)list_GetRef(first));
    list_RemoveDir(first, 0);
    gos_ElcStart(line);
}

void gos_ElcSkipSpace(gos_Line_r* line)
{
    while (line->cur != -1 && isspace(line->cur))
        gos_ElcShift(line);
}

// What the evaluation of one line keeps besides the reader: the text of the command being read,
// for the error reports, and a scratch buffer for names and values.
struct gos_Elc_r {
    gos_Line_r* line;
    buff_Buffer_t* command;
    buff_Buffer_t* point; // the name of the point being read
    buff_Buffer_t* word;
};

static void gos_ElcNoteCommand(gos_Elc_r* elc)
{
    buff_SetLength(elc->command, 0);
    if (elc->line->cur != -1) buff_PutString(elc->command, elc->line->pos);
}

[[noreturn]] static void gos_ElcSyntaxError(gos_Elc_r* elc)
{
    ui_UserError(ui_Text("optimization line [%s]: syntax error in command [%s]",
                         "линейка оптимизаций [%s]: синтаксическая ошибка в команде [%s]"_koi8),
                 buff_GetStrUnsafe(elc->line->func_name), buff_GetStrUnsafe(elc->command));
}

static bool gos_IsBlankOrEnd(int c)
{
    return c == -1 || isspace(c);
}

// The run of characters at the reader for which `accept` holds, into the scratch buffer.
static const char* gos_ElcReadRun(gos_Elc_r* elc, bool (*accept)(int))
{
    buff_SetLength(elc->word, 0);
    while (elc->line->cur != -1 && accept(elc->line->cur)) {
        buff_PutSymbol(elc->word, (char)elc->line->cur);
        gos_ElcShift(elc->line);
    }
    return buff_GetStrUnsafe(elc->word);
}

static bool gos_IsPointNameChar(int c)
{
    return isalnum(c) || c == '_';
}
static bool gos_IsArgNameChar(int c)
{
    return isalnum(c) || c == '_' || c == '.';
}
static bool gos_IsIntChar(int c)
{
    return c == '-' || c == '+' || isdigit(c);
}
static bool gos_IsFloatChar(int c)
{
    return c == '-' || c == '+' || isdigit(c) || c == '.' || c == 'e' || c == 'E';
}

// One assignment "name = value" of an argument list, into the line point's own bag.
static void gos_ElcReadAssignment(gos_Elc_r* elc, gos_ParamsBag_r* bag, const char* point_name)
{
    gos_Line_r* line = elc->line;
    if (line->cur == -1 || !isalpha(line->cur)) gos_ElcSyntaxError(elc);
    const char* arg_name = gos_ElcReadRun(elc, gos_IsArgNameChar);
    if (line->cur != '=' && !gos_IsBlankOrEnd(line->cur)) gos_ElcSyntaxError(elc);
    gos_Var_r* var = gos_GetParamsBagArgVar(bag, arg_name);
    if (var == nullptr)
        ui_UserError(ui_Text("optimization line [%s]: point [%s] has no argument [%s] in command "
                             "[%s]",
                             "линейка оптимизаций [%s]: у точки [%s] нет аргумента [%s] в "
                             "команде [%s]"_koi8),
                     buff_GetStrUnsafe(line->func_name), point_name, arg_name,
                     buff_GetStrUnsafe(elc->command));
    gos_ElcSkipSpace(line);
    if (line->cur != '=') gos_ElcSyntaxError(elc);
    gos_ElcShift(line);
    gos_ElcSkipSpace(line);
    switch (var->kind) {
    case GOS_VAR_BOOL:
        // Any other character keeps the value the bag had.
        if (line->cur == 'T' || line->cur == 'F') {
            var->val.num = line->cur == 'T';
            gos_ElcShift(line);
        }
        break;
    case GOS_VAR_INT:
        var->val.num = (int32_t)strtol(gos_ElcReadRun(elc, gos_IsIntChar), nullptr, 0);
        break;
    case GOS_VAR_FLOAT:
        var->val.dbl = strtod(gos_ElcReadRun(elc, gos_IsFloatChar), nullptr);
        break;
    default:
        gos_ElcSyntaxError(elc);
    }
    if (line->cur != ',' && line->cur != ')' && !gos_IsBlankOrEnd(line->cur))
        gos_ElcSyntaxError(elc);
}

// "FLAGS(" "option", ... ")": each quoted text is one compiler option, in effect at once.
static void gos_ElcReadFlags(gos_Elc_r* elc)
{
    gos_Line_r* line = elc->line;
    gos_ElcSkipSpace(line);
    if (line->cur != '(') gos_ElcSyntaxError(elc);
    gos_ElcShift(line);
    gos_ElcSkipSpace(line);
    if (line->cur == ')') {
        gos_ElcShift(line);
        return;
    }
    for (;;) {
        if (line->cur != '"') gos_ElcSyntaxError(elc);
        gos_ElcShift(line);
        buff_SetLength(elc->word, 0);
        while (line->cur != -1 && line->cur != '"') {
            buff_PutSymbol(elc->word, (char)line->cur);
            gos_ElcShift(line);
        }
        // An option cut off by the end of the line is not an option.
        if (line->cur == -1) gos_ElcSyntaxError(elc);
        gos_ElcShift(line);
        ui_ParseSingleOption(buff_GetStrUnsafe(elc->word));
        gos_ElcSkipSpace(line);
        if (line->cur == ')') {
            gos_ElcShift(line);
            return;
        }
        if (line->cur != ',') gos_ElcSyntaxError(elc);
        gos_ElcShift(line);
        gos_ElcSkipSpace(line);
    }
}

void gos_EvaluateLineCommands(gos_Line_r* line)
{
    gos_Keeper_r* keeper = line->keeper;
    gos_Elc_r elc = {line, buff_New(), buff_New(), buff_New()};
    for (;;) {
        gos_ElcSkipSpace(line);
        if (line->cur == -1) break;
        gos_ElcNoteCommand(&elc);
        if (!isalpha(line->cur)) gos_ElcSyntaxError(&elc);
        const char* name = gos_ElcReadRun(&elc, gos_IsPointNameChar);
        if (strcmp(name, "FLAGS") == 0) {
            gos_ElcReadFlags(&elc);
            continue;
        }
        if (line->cur != '(' && !gos_IsBlankOrEnd(line->cur)) gos_ElcSyntaxError(&elc);
        gos_Point_r* point = gos_FindPoint(keeper, name);
        if (point == nullptr)
            ui_UserError(
                ui_Text("optimization line [%s]: unknown point [%s] in command [%s]",
                        "линейка оптимизаций [%s]: неизвестная точка [%s] в команде [%s]"_koi8),
                buff_GetStrUnsafe(line->func_name), name, buff_GetStrUnsafe(elc.command));
        // The scratch buffer is overwritten by the argument names below.
        buff_SetLength(elc.point, 0);
        buff_PutString(elc.point, name);
        gos_ParamsBag_r* bag = gos_CloneParamsBag(point->bag);
        if (line->cur == '(') {
            gos_ElcShift(line);
            for (;;) {
                gos_ElcSkipSpace(line);
                if (line->cur == ')') break;
                gos_ElcReadAssignment(&elc, bag, buff_GetStrUnsafe(elc.point));
                gos_ElcSkipSpace(line);
                if (line->cur == ',') {
                    gos_ElcShift(line);
                    gos_ElcSkipSpace(line);
                    if (line->cur == ')') gos_ElcSyntaxError(&elc);
                }
            }
            gos_ElcShift(line);
            if (!gos_IsBlankOrEnd(line->cur)) gos_ElcSyntaxError(&elc);
        }
        gos_LinePoint_r* lp = (gos_LinePoint_r*)mem_NewEntry(keeper->line_point_pool);
        lp->point = point;
        lp->bag = bag;
        lp->launch = -1;
        lp->position = -1;
        list_InsRefDir(line->points, 0, lp);
    }
    buff_Delete(elc.word);
    buff_Delete(elc.point);
    buff_Delete(elc.command);
    gos_CalcalutePointLaunchesNumbers(line);
}

// ---- Numbering, registering, loading -----------------------------------------------------------

// One running count over every point of the line, so launch numbers equal positions; the only
// point of a one-point line has launch number 0.
void gos_CalcalutePointLaunchesNumbers(gos_Line_r* line)
{
    list_Unit_r* first = list_First(line->points);
    bool single = first != nullptr && first->next == nullptr;
    int count = 0;
    for (list_Unit_r* u = list_First(line->points); u != nullptr; u = u->next) {
        gos_LinePoint_r* lp = (gos_LinePoint_r*)list_GetRef(u);
        count++;
        lp->position = count;
        lp->launch = single ? 0 : count;
    }
}

static bool gos_IsLineHasPoint(gos_Line_r* line, gos_Point_r* point)
{
    for (list_Unit_r* u = list_First(line->points); u != nullptr; u = u->next)
        if (((gos_LinePoint_r*)list_GetRef(u))->point == point) return true;
    return false;
}

void gos_RegisterLine(gos_Keeper_r* keeper, const char* name, gos_Line_r* line)
{
    hash_SetEntryVal(hash_AddString(keeper->lines, name, nullptr), line);
    if (line->name != nullptr) buff_Delete(line->name);
    line->name = buff_NewS(name);
    gos_CalcalutePointLaunchesNumbers(line);
    if (scr_GetBoolOptionWithDefault("globals2regs", 0) && !vusko_IsOptDisabled("IPO_GLOB_TO_GR")) {
        gos_Point_r* point = gos_FindPoint(keeper, "glob_to_gr");
        if (point == nullptr || !gos_IsLineHasPoint(line, point)) {
            ui_UserWarning("в линейке [%s] нет элемента [glob_to_gr] необходимого для опции "
                           "-fipo-globals2regs, поэтому опция -fipo-globals2regs игнорируется"_koi8,
                           name);
            scr_SetBoolOption("globals2regs", 0);
        }
    }
}

static gos_Line_r* gos_FindLine(gos_Keeper_r* keeper, const char* name)
{
    hash_Entry_r* e = hash_FindString(keeper->lines, name);
    return e != nullptr ? (gos_Line_r*)hash_GetEntryVal(e) : nullptr;
}

void gos_LoadKeeperLines()
{
    gos_Keeper_r* keeper = gos_Keeper;
    if (scr_IsOptionExists("Of")) {
        const char* of = scr_GetStringOption("Of");
        // Lines are never read from files.
        if (gos_IsSuffix(of, ".line")) ui_UserError("%s", gos_InternalErrorText);
        gos_RegisterLine(keeper, "defaultLine", gos_NewFuncLine(keeper, of));
    } else {
        gos_RegisterLine(keeper, "defaultLine", gos_NewFuncLine(keeper, "gos_LineSparcBase"));
    }
    gos_RegisterLine(keeper, "minimalLine", gos_NewFuncLine(keeper, "gos_LineSparcMinimal"));
    gos_RegisterLine(keeper, "O2Line", gos_NewFuncLine(keeper, "gos_LineSparcO2"));
    gos_RegisterLine(keeper, "prlLine", gos_NewFuncLine(keeper, "gos_LineSparcPrl"));

    if (scr_IsOptionExists("gos_modify"))
        for (list_Unit_r* u = scr_GetFirstListUnit("gos_modify"); u != nullptr; u = u->prev)
            gos_ParseModifyOption(keeper, scr_GetListUnitString(u));

    const char* gos_line =
        scr_IsOptionExists("gos_line") ? scr_GetStringOption("gos_line") : nullptr;
    keeper->gos_line = gos_line != nullptr ? gos_FindLine(keeper, gos_line) : nullptr;
    keeper->prl_line = gos_FindLine(keeper, "prlLine");
    keeper->o2_line = gos_FindLine(keeper, "O2Line");

    for (hash_Entry_r* e = hash_GetFirstEntry(keeper->lines); e != nullptr;
         e = hash_GetNextEntry(e))
        gos_CalcalutePointLaunchesNumbers((gos_Line_r*)hash_GetEntryVal(e));
}
