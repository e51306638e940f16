// The pass manager's information mode. Its texts exist in Russian only, as the manager's other
// messages do; they go to standard output as plain messages.
#include "compiler/gos_info.h"

#include <cstdio>
#include <cstring>

#include "compiler/gos_line.h"
#include "compiler/vusko_flow.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/vusko_message.h"

// What the formatting function prints for a null string, without handing it a null.
static const char* gos_NullText(const char* text)
{
    return text != nullptr ? text : "(null)";
}

static void gos_PrintVarValue(const gos_Var_r* var)
{
    switch (var->kind) {
    case GOS_VAR_BOOL:
        ui_UserMessage("%s", gos_GetVarBool(var) ? "T" : "F");
        break;
    case GOS_VAR_INT:
        ui_UserMessage("%d", gos_GetVarInt(var));
        break;
    case GOS_VAR_FLOAT:
        ui_UserMessage("%lf", gos_GetVarFloat(var));
        break;
    default:
        break;
    }
}

void gos_PrintArgDescription(const char* arg_name, const char* option_name,
                             const char* override_text, const gos_Var_r* dflt)
{
    const char* kind = dflt->kind >= GOS_VAR_BOOL && dflt->kind <= GOS_VAR_FLOAT
                           ? gos_VarTypeStr[dflt->kind]
                           : gos_VarTypeStr[3];
    ui_UserMessage("  аргумент [%s]\n"_koi8, gos_NullText(arg_name));
    ui_UserMessage("    тип [%s]\n"_koi8, kind);
    ui_UserMessage("    опция командной строки, переопределяющей значение [%s]\n"_koi8,
                   gos_NullText(option_name));
    ui_UserMessage(
        "    параметр точки [options], переопределяющий значение  по умолчанию [%s]\n"_koi8,
        gos_NullText(override_text));
    ui_UserMessage("    значение по умолчанию ["_koi8);
    gos_PrintVarValue(dflt);
    ui_UserMessage("]\n");
}

// The registered name of a point; a point that a later registration hid has none.
static const char* gos_GetPointName(gos_Keeper_r* keeper, gos_Point_r* point)
{
    for (hash_Entry_r* e = hash_GetFirstEntry(keeper->points); e != nullptr;
         e = hash_GetNextEntry(e))
        if (hash_GetEntryVal(e) == point) return hash_GetEntryString(e);
    return "";
}

// The line a gos_info_* option names; a name that is no registered line is a user error.
static gos_Line_r* gos_GetInfoLine(const char* name)
{
    gos_Line_r* line = gos_GetKeeperLine(name);
    if (line == nullptr) {
        ui_UserError(
            ui_Text("line [%s] is not registered", "линейка [%s] не зарегистрирована"_koi8), name);
    }
    return line;
}

static void gos_PrintLineHeading(const char* name)
{
    ui_UserMessage("# Информация о линейке [%s]:\n"_koi8, name);
}

static void gos_WarnIfNoOptLevel()
{
    if (!scr_GetBoolOptionWithDefault("any_O", 0))
        ui_UserMessage("ВНИМАНИЕ: не выбран режим компиляции (-O1, -O2 или -O3)!!!\n"_koi8);
}

static void gos_PrintPoints(gos_Keeper_r* keeper)
{
    ui_UserMessage("Список точек:\n"_koi8);
    for (hash_Entry_r* e = hash_GetFirstEntry(keeper->points); e != nullptr;
         e = hash_GetNextEntry(e))
        ui_UserMessage("  %s\n", hash_GetEntryString(e));
}

static void gos_DescribePoint(gos_Keeper_r* keeper, const char* name)
{
    ui_UserMessage("Информация о точке [%s]:\n"_koi8, name);
    gos_Point_r* point = gos_FindPoint(keeper, name);
    if (point == nullptr) {
        ui_UserError(ui_Text("point [%s] is not registered", "точка [%s] не зарегистрирована"_koi8),
                     name);
    }
    gos_ParamsBag_r* bag = gos_NewParamsBag(keeper, point);
    point->func(keeper, GOS_EXEC_POINT_DESCRIBE, bag, nullptr);
    gos_DeleteParamsBag(bag);
}

static void gos_PrintLines(gos_Keeper_r* keeper)
{
    ui_UserMessage("  доступные внутренние интерфейсы: \n"_koi8);
    for (const gos_FuncLine_r* f = gos_FuncLines; f->name != nullptr; f++)
        ui_UserMessage("    [%s]\n", f->name);
    ui_UserMessage("Список линеек:\n"_koi8);
    for (hash_Entry_r* e = hash_GetFirstEntry(keeper->lines); e != nullptr;
         e = hash_GetNextEntry(e)) {
        gos_Line_r* line = (gos_Line_r*)hash_GetEntryVal(e);
        int origin = line->origin >= 0 && line->origin <= 2 ? line->origin : 2;
        ui_UserMessage("  %s\n", hash_GetEntryString(e));
        ui_UserMessage("      тип источника: [%s]\n"_koi8, gos_LineOriginTypeName[origin]);
        ui_UserMessage("      имя источника: [%s]\n"_koi8,
                       line->func_name != nullptr ? buff_GetStrUnsafe(line->func_name) : "");
    }
}

static void gos_PrintLine(gos_Keeper_r* keeper, const char* name)
{
    gos_PrintLineHeading(name);
    gos_Line_r* line = gos_GetInfoLine(name);
    for (list_Unit_r* u = list_First(line->points); u != nullptr; u = u->next) {
        gos_LinePoint_r* lp = (gos_LinePoint_r*)list_GetRef(u);
        list_Unit_r* args = lp->bag->args;
        ui_UserMessage("  %s%s\n", gos_GetPointName(keeper, lp->point),
                       list_IsLengthGrt(list_First(args), 1) ? "(" : "");
        for (list_Unit_r* a = list_First(args); a != nullptr; a = a->next) {
            const char* arg_name = buff_GetStrUnsafe((buff_Buffer_t*)list_GetRef2(a));
            if (std::strcmp(arg_name, "proc") == 0) continue;
            ui_UserMessage("      %s=", arg_name);
            gos_PrintVarValue((gos_Var_r*)list_GetRef(a));
            ui_UserMessage("%s\n", a->next == nullptr ? ")" : "");
        }
    }
    gos_WarnIfNoOptLevel();
}

void gos_RunInformationMode()
{
    gos_Keeper_r* keeper = gos_Keeper;
    if (scr_GetBoolOptionWithDefault("gos_info_dir", 0))
        VYQ_ICE("gos_info_dir mode is not supported");
    if (scr_GetBoolOptionWithDefault("gos_info_test_lines", 0)) {
        std::fflush(nullptr);
        std::puts("TEST_LINES_LIST_BEGIN");
        std::puts("TEST_LINES_LIST_END");
        std::fflush(stdout);
        return;
    }
    vusko_OptCompileInit();
    if (scr_GetBoolOptionWithDefault("gos_info_points", 0)) gos_PrintPoints(keeper);
    if (scr_IsOptionExists("gos_info_point"))
        gos_DescribePoint(keeper, scr_GetStringOption("gos_info_point"));
    gos_LoadKeeperLines();
    if (scr_GetBoolOptionWithDefault("gos_info_lines", 0)) gos_PrintLines(keeper);
    if (scr_IsOptionExists("gos_info_line"))
        gos_PrintLine(keeper, scr_GetStringOption("gos_info_line"));
    if (scr_IsOptionExists("gos_info_line_num_points")) {
        const char* name = scr_GetStringOption("gos_info_line_num_points");
        gos_PrintLineHeading(name);
        gos_Line_r* line = gos_GetInfoLine(name);
        ui_UserMessage("  %d точка(ек,ки)\n"_koi8, list_LengthDir(list_First(line->points), 0));
        gos_WarnIfNoOptLevel();
    }
    if (scr_IsOptionExists("gos_info_line_verify")) {
        const char* name = scr_GetStringOption("gos_info_line_verify");
        gos_PrintLineHeading(name);
        gos_GetInfoLine(name);
        gos_WarnIfNoOptLevel();
    }
    vusko_PlainExit();
}
