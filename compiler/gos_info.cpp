// The pass manager's information mode. Its texts exist in Russian only, as the manager's other
// messages do; they go to standard output as plain messages.
#include "compiler/gos_info.h"

#include <cstdio>
#include <cstring>

#include "compiler/gos_line.h"
#include "compiler/vusko_flow.h"
#include "support/ice.h"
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
    ui_UserMessage("  \xc1\xd2\xc7\xd5\xcd\xc5\xce\xd4 [%s]\n" /*   аргумент [%s]\n */,
                   gos_NullText(arg_name));
    ui_UserMessage("    \xd4\xc9\xd0 [%s]\n" /*     тип [%s]\n */, kind);
    ui_UserMessage(
        "    \xcf\xd0\xc3\xc9\xd1 \xcb\xcf\xcd\xc1\xce\xc4\xce\xcf\xca \xd3\xd4\xd2\xcf\xcb\xc9, "
        "\xd0\xc5\xd2\xc5\xcf\xd0\xd2\xc5\xc4\xc5\xcc\xd1\xc0\xdd\xc5\xca "
        "\xda\xce\xc1\xde\xc5\xce\xc9\xc5 [%s]\n"
        /*     опция командной строки, переопределяющей значение [%s]\n */,
        gos_NullText(option_name));
    ui_UserMessage(
        "    \xd0\xc1\xd2\xc1\xcd\xc5\xd4\xd2 \xd4\xcf\xde\xcb\xc9 [options], "
        "\xd0\xc5\xd2\xc5\xcf\xd0\xd2\xc5\xc4\xc5\xcc\xd1\xc0\xdd\xc9\xca "
        "\xda\xce\xc1\xde\xc5\xce\xc9\xc5  \xd0\xcf \xd5\xcd\xcf\xcc\xde\xc1\xce\xc9\xc0 [%s]\n"
        /*     параметр точки [options], переопределяющий значение  по умолчанию [%s]\n */,
        gos_NullText(override_text));
    ui_UserMessage(
        "    \xda\xce\xc1\xde\xc5\xce\xc9\xc5 \xd0\xcf \xd5\xcd\xcf\xcc\xde\xc1\xce\xc9\xc0 ["
        /*     значение по умолчанию [ */);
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
        if (ui_IsLangEnglish) ui_UserError("line [%s] is not registered", name);
        ui_UserError("\xcc\xc9\xce\xc5\xca\xcb\xc1 [%s] \xce\xc5 "
                     "\xda\xc1\xd2\xc5\xc7\xc9\xd3\xd4\xd2\xc9\xd2\xcf\xd7\xc1\xce\xc1"
                     /* линейка [%s] не зарегистрирована */,
                     name);
    }
    return line;
}

static void gos_PrintLineHeading(const char* name)
{
    ui_UserMessage(
        "# \xe9\xce\xc6\xcf\xd2\xcd\xc1\xc3\xc9\xd1 \xcf \xcc\xc9\xce\xc5\xca\xcb\xc5 [%s]:\n"
        /* # Информация о линейке [%s]:\n */,
        name);
}

static void gos_WarnIfNoOptLevel()
{
    if (!scr_GetBoolOptionWithDefault("any_O", 0))
        ui_UserMessage("\xf7\xee\xe9\xed\xe1\xee\xe9\xe5: \xce\xc5 \xd7\xd9\xc2\xd2\xc1\xce "
                       "\xd2\xc5\xd6\xc9\xcd \xcb\xcf\xcd\xd0\xc9\xcc\xd1\xc3\xc9\xc9 "
                       "(-O1, -O2 \xc9\xcc\xc9 -O3)!!!\n"
                       /* ВНИМАНИЕ: не выбран режим компиляции (-O1, -O2 или -O3)!!!\n */);
}

static void gos_PrintPoints(gos_Keeper_r* keeper)
{
    ui_UserMessage("\xf3\xd0\xc9\xd3\xcf\xcb \xd4\xcf\xde\xc5\xcb:\n" /* Список точек:\n */);
    for (hash_Entry_r* e = hash_GetFirstEntry(keeper->points); e != nullptr;
         e = hash_GetNextEntry(e))
        ui_UserMessage("  %s\n", hash_GetEntryString(e));
}

static void gos_DescribePoint(gos_Keeper_r* keeper, const char* name)
{
    ui_UserMessage("\xe9\xce\xc6\xcf\xd2\xcd\xc1\xc3\xc9\xd1 \xcf \xd4\xcf\xde\xcb\xc5 [%s]:\n"
                   /* Информация о точке [%s]:\n */,
                   name);
    gos_Point_r* point = gos_FindPoint(keeper, name);
    if (point == nullptr) {
        if (ui_IsLangEnglish) ui_UserError("point [%s] is not registered", name);
        ui_UserError("\xd4\xcf\xde\xcb\xc1 [%s] \xce\xc5 "
                     "\xda\xc1\xd2\xc5\xc7\xc9\xd3\xd4\xd2\xc9\xd2\xcf\xd7\xc1\xce\xc1"
                     /* точка [%s] не зарегистрирована */,
                     name);
    }
    gos_ParamsBag_r* bag = gos_NewParamsBag(keeper, point);
    point->func(keeper, GOS_EXEC_POINT_DESCRIBE, bag, nullptr);
    gos_DeleteParamsBag(bag);
}

static void gos_PrintLines(gos_Keeper_r* keeper)
{
    ui_UserMessage(
        "  \xc4\xcf\xd3\xd4\xd5\xd0\xce\xd9\xc5 \xd7\xce\xd5\xd4\xd2\xc5\xce\xce\xc9\xc5 "
        "\xc9\xce\xd4\xc5\xd2\xc6\xc5\xca\xd3\xd9: \n" /*   доступные внутренние интерфейсы: \n */);
    for (const gos_FuncLine_r* f = gos_FuncLines; f->name != nullptr; f++)
        ui_UserMessage("    [%s]\n", f->name);
    ui_UserMessage("\xf3\xd0\xc9\xd3\xcf\xcb \xcc\xc9\xce\xc5\xc5\xcb:\n" /* Список линеек:\n */);
    for (hash_Entry_r* e = hash_GetFirstEntry(keeper->lines); e != nullptr;
         e = hash_GetNextEntry(e)) {
        gos_Line_r* line = (gos_Line_r*)hash_GetEntryVal(e);
        int origin = line->origin >= 0 && line->origin <= 2 ? line->origin : 2;
        ui_UserMessage("  %s\n", hash_GetEntryString(e));
        ui_UserMessage("      \xd4\xc9\xd0 \xc9\xd3\xd4\xcf\xde\xce\xc9\xcb\xc1: [%s]\n"
                       /*       тип источника: [%s]\n */,
                       gos_LineOriginTypeName[origin]);
        ui_UserMessage("      \xc9\xcd\xd1 \xc9\xd3\xd4\xcf\xde\xce\xc9\xcb\xc1: [%s]\n"
                       /*       имя источника: [%s]\n */,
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
        ui_UserMessage("  %d \xd4\xcf\xde\xcb\xc1(\xc5\xcb,\xcb\xc9)\n" /*   %d точка(ек,ки)\n */,
                       list_LengthDir(list_First(line->points), 0));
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
