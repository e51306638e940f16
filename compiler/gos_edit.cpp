// Line edits: the edit language of gos_modify and its character reader.
#include "compiler/gos_edit.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "support/koi8.h"
#include "support/ui_message.h"

// ---- The reader --------------------------------------------------------------------------------

void gos_InitInput(gos_Input_t* input)
{
    input->pool = mem_NewPoolFixed(sizeof(gos_InputSource_r), 32);
    input->bottom = nullptr;
    input->top = nullptr;
    input->cur = nullptr;
}

void gos_PushInputString(gos_Input_t* input, const char* text)
{
    gos_InputSource_r* src = (gos_InputSource_r*)mem_NewEntry(input->pool);
    src->kind = GOS_INPUT_STRING;
    if (*text != 0) {
        src->cur = (unsigned char)*text;
        src->ptr = (void*)(text + 1);
    } else {
        src->cur = -1;
        src->ptr = (void*)text;
    }
    input->top = list_InsRefDir(input->top, 0, src);
    if (input->bottom == nullptr) input->bottom = input->top;
    input->cur = src;
}

static void gos_CloseSource(gos_InputSource_r* src)
{
    if (src->kind == GOS_INPUT_FILE && src->ptr != nullptr) fclose((FILE*)src->ptr);
    mem_FreeEntry(src);
}

// Drops the top source and makes the one below it current.
static void gos_PopSource(gos_Input_t* input)
{
    gos_CloseSource(input->cur);
    list_Unit_r* below = list_RemoveDir(input->top, 1);
    input->top = below;
    if (below == nullptr) input->bottom = nullptr;
    input->cur = below != nullptr ? (gos_InputSource_r*)list_GetRef(below) : nullptr;
}

void gos_Shift(gos_Input_t* input)
{
    gos_InputSource_r* src = input->cur;
    if (src == nullptr) return;
    if (src->kind == GOS_INPUT_FILE) {
        src->cur = fgetc((FILE*)src->ptr);
    } else {
        const char* p = (const char*)src->ptr;
        if (*p != 0) {
            src->cur = (unsigned char)*p;
            src->ptr = (void*)(p + 1);
        } else {
            src->cur = -1;
        }
    }
    while (input->cur != nullptr && input->cur->cur == -1)
        gos_PopSource(input);
}

int gos_GetChar(gos_Input_t* input)
{
    return input->cur != nullptr ? input->cur->cur : -1;
}

void gos_SkipSpace(gos_Input_t* input)
{
    for (int c = gos_GetChar(input); c != -1 && isspace(c); c = gos_GetChar(input))
        gos_Shift(input);
}

bool gos_IsLetter(int c)
{
    return (c != -1 && isalnum(c)) || c == '_' || c == '.' || c == '/' || c == '-' || c == '~';
}

buff_Buffer_t* gos_ReadName(gos_Input_t* input)
{
    buff_Buffer_t* name = buff_New();
    for (int c = gos_GetChar(input); gos_IsLetter(c); c = gos_GetChar(input)) {
        buff_PutSymbol(name, (char)c);
        gos_Shift(input);
    }
    return name;
}

int gos_ReadNumber(gos_Input_t* input)
{
    char digits[32];
    size_t n = 0;
    for (int c = gos_GetChar(input); c != -1 && isdigit(c); c = gos_GetChar(input)) {
        // Leading zeros add nothing; past the buffer the value is far beyond an int already.
        if ((n > 0 || c != '0') && n + 1 < sizeof digits) digits[n++] = (char)c;
        gos_Shift(input);
    }
    digits[n] = 0;
    double value = strtod(digits, nullptr);
    // A position beyond any line, not an undefined conversion.
    return value > INT_MAX ? INT_MAX : (int)value;
}

void gos_DoneInput(gos_Input_t* input)
{
    while (input->cur != nullptr)
        gos_PopSource(input);
    mem_DeletePool(input->pool);
    input->pool = nullptr;
}

FILE* gos_OpenFile(const char*, const char*, buff_Buffer_t*)
{
    return nullptr;
}

int gos_GetProcessed(gos_Input_t*)
{
    return 0;
}

// ---- Edits on lines ----------------------------------------------------------------------------

int gos_SplitPointName(buff_Buffer_t* buffer)
{
    const char* text = buff_GetStrUnsafe(buffer);
    int length = buff_GetLength(buffer);
    int i = length - 1;
    while (i > 0 && isdigit((unsigned char)text[i]))
        i--;
    if (i + 1 >= length) return 0;
    int number = (int)strtol(text + i + 1, nullptr, 0);
    buff_SetLength(buffer, i + 1);
    return number;
}

static bool gos_IsLaunchMatch(const gos_LinePoint_r* lp, int number)
{
    return lp->launch == number || (number == 1 && lp->launch == 0);
}

void gos_RemoveLinePoint(gos_Line_r* line, gos_Point_r* point, int number)
{
    list_Unit_r* u = list_First(line->points);
    while (u != nullptr) {
        gos_LinePoint_r* lp = (gos_LinePoint_r*)list_GetRef(u);
        if (lp->point == point && (number == 0 || gos_IsLaunchMatch(lp, number))) {
            gos_DeleteParamsBag(lp->bag);
            mem_FreeEntry(lp);
            u = list_RemoveDir(u, 0);
        } else {
            u = u->next;
        }
    }
}

// ---- The edit language -------------------------------------------------------------------------

namespace {

enum gos_EditOp_t : int { GOS_EDIT_ADD, GOS_EDIT_DEL, GOS_EDIT_REP, GOS_EDIT_DEF, GOS_EDIT_EXE };

enum gos_AnchorKind_t : int { GOS_ANCHOR_NAME = 0, GOS_ANCHOR_POSITION = 1 };

// Where add and replace insert: an occurrence of a point by launch number, or a position.
struct gos_Anchor_r {
    int32_t kind; // gos_AnchorKind_t
    gos_Point_r* point;
    int32_t number; // the launch number, or the position
};
static_assert(sizeof(gos_Anchor_r) == 24, "an anchor is three words");

// What one edit text needs while it is parsed.
struct gos_Edit_r {
    gos_Keeper_r* keeper;
    const char* text; // the whole edit text, for the error reports
    gos_Input_t input;
    mem_Pool_r* anchor_pool;
};

} // namespace

[[noreturn]] static void gos_EditError(gos_Edit_r* edit)
{
    ui_UserError(ui_Text("invalid line edit [%s]", "неверная правка линеек [%s]"_koi8), edit->text);
}

// A character whose place the language fixes (a separator or a bracket), consumed unexamined;
// the text may not end there.
static void gos_EditSkipChar(gos_Edit_r* edit)
{
    gos_SkipSpace(&edit->input);
    if (gos_GetChar(&edit->input) == -1) gos_EditError(edit);
    gos_Shift(&edit->input);
}

static gos_EditOp_t gos_EditReadOp(gos_Edit_r* edit)
{
    static const char chars[] = "+-=~%";
    static const char* const words[] = {"add", "del", "rep", "def", "exe"};
    static const gos_EditOp_t ops[] = {GOS_EDIT_ADD, GOS_EDIT_DEL, GOS_EDIT_REP, GOS_EDIT_DEF,
                                       GOS_EDIT_EXE};
    gos_SkipSpace(&edit->input);
    int c = gos_GetChar(&edit->input);
    if (c <= 0) gos_EditError(edit);
    if (const char* at = strchr(chars, c)) {
        gos_Shift(&edit->input);
        return ops[at - chars];
    }
    buff_Buffer_t* word = gos_ReadName(&edit->input);
    int found = -1;
    for (int i = 0; i < 5; i++)
        if (strcmp(buff_GetStrUnsafe(word), words[i]) == 0) found = i;
    buff_Delete(word);
    if (found < 0) gos_EditError(edit);
    return ops[found];
}

static gos_Anchor_r* gos_EditReadAnchor(gos_Edit_r* edit)
{
    gos_Anchor_r* anchor = (gos_Anchor_r*)mem_NewEntry(edit->anchor_pool);
    gos_SkipSpace(&edit->input);
    if (gos_GetChar(&edit->input) == '#') {
        gos_Shift(&edit->input);
        gos_SkipSpace(&edit->input);
        anchor->kind = GOS_ANCHOR_POSITION;
        anchor->point = nullptr;
        anchor->number = gos_ReadNumber(&edit->input);
        return anchor;
    }
    buff_Buffer_t* name = gos_ReadName(&edit->input);
    if (buff_GetLength(name) == 0) gos_EditError(edit);
    anchor->kind = GOS_ANCHOR_NAME;
    anchor->number = gos_SplitPointName(name);
    // A point that is not registered occurs in no line, so the edit changes nothing.
    anchor->point = gos_FindPoint(edit->keeper, buff_GetStrUnsafe(name));
    buff_Delete(name);
    return anchor;
}

// The names up to ';' or the end: for delete each with its launch number, for add and replace
// each with a copy of its point's template.
static list_Unit_r* gos_EditReadPoints(gos_Edit_r* edit, gos_EditOp_t op)
{
    list_Unit_r* points = list_New(edit->keeper->list_pool);
    for (;;) {
        gos_SkipSpace(&edit->input);
        buff_Buffer_t* name = gos_ReadName(&edit->input);
        if (op == GOS_EDIT_DEL) {
            int number = gos_SplitPointName(name);
            // A name that no point has deletes nothing.
            list_Unit_r* u =
                list_InsRefDir(points, 0, gos_FindPoint(edit->keeper, buff_GetStrUnsafe(name)));
            list_SetInt2(u, number);
        } else if (buff_GetLength(name) != 0) {
            // An empty name is what a closing bracket leaves; a name without a point is a typo.
            gos_Point_r* point = gos_FindPoint(edit->keeper, buff_GetStrUnsafe(name));
            if (point == nullptr)
                ui_UserError(ui_Text("line edit [%s]: unknown point [%s]",
                                     "правка линеек [%s]: неизвестная точка [%s]"_koi8),
                             edit->text, buff_GetStrUnsafe(name));
            list_SetRef2(list_InsRefDir(points, 0, point), gos_CloneParamsBag(point->bag));
        }
        buff_Delete(name);
        gos_SkipSpace(&edit->input);
        int c = gos_GetChar(&edit->input);
        if (c == -1 || c == ';') break;
        gos_Shift(&edit->input);
    }
    return points;
}

static void gos_EditFreePoints(list_Unit_r* points, gos_EditOp_t op)
{
    if (op != GOS_EDIT_DEL)
        for (list_Unit_r* u = list_First(points); u != nullptr; u = u->next)
            gos_DeleteParamsBag((gos_ParamsBag_r*)list_GetRef2(u));
    list_DeleteDir(points, 0);
}

static list_Unit_r* gos_FindAnchorUnit(gos_Line_r* line, const gos_Anchor_r* anchor)
{
    for (list_Unit_r* u = list_First(line->points); u != nullptr; u = u->next) {
        gos_LinePoint_r* lp = (gos_LinePoint_r*)list_GetRef(u);
        if (anchor->kind == GOS_ANCHOR_POSITION
                ? lp->position == anchor->number
                : anchor->point != nullptr && lp->point == anchor->point &&
                      gos_IsLaunchMatch(lp, anchor->number))
            return u;
    }
    return nullptr;
}

static void gos_EditInsertPoints(gos_Keeper_r* keeper, gos_Line_r* line, const gos_Anchor_r* anchor,
                                 list_Unit_r* points)
{
    list_Unit_r* after = gos_FindAnchorUnit(line, anchor);
    if (after == nullptr) return;
    for (list_Unit_r* u = list_First(points); u != nullptr; u = u->next) {
        gos_LinePoint_r* lp = (gos_LinePoint_r*)mem_NewEntry(keeper->line_point_pool);
        lp->point = (gos_Point_r*)list_GetRef(u);
        lp->bag = gos_CloneParamsBag((gos_ParamsBag_r*)list_GetRef2(u));
        // Unnumbered until the lines are loaded, so no anchor of a later edit finds it.
        lp->launch = -1;
        lp->position = -1;
        after = list_InsRefDir(after, 0, lp);
    }
}

static void gos_EditApply(gos_Edit_r* edit, gos_Line_r* line, gos_EditOp_t op,
                          const gos_Anchor_r* anchor, list_Unit_r* points)
{
    switch (op) {
    case GOS_EDIT_ADD:
        gos_EditInsertPoints(edit->keeper, line, anchor, points);
        break;
    case GOS_EDIT_REP:
        gos_EditInsertPoints(edit->keeper, line, anchor, points);
        // A position names no point, so there is nothing to replace by it.
        if (anchor->kind == GOS_ANCHOR_NAME && anchor->point != nullptr)
            gos_RemoveLinePoint(line, anchor->point, anchor->number);
        break;
    case GOS_EDIT_DEL:
        for (list_Unit_r* u = list_First(points); u != nullptr; u = u->next)
            if (list_GetRef(u) != nullptr)
                gos_RemoveLinePoint(line, (gos_Point_r*)list_GetRef(u), list_GetInt2(u));
        break;
    default:
        break;
    }
}

// Rebuilds the selected line with another builder under the same name.
static void gos_EditDefine(gos_Edit_r* edit, gos_Line_r* line)
{
    gos_SkipSpace(&edit->input);
    buff_Buffer_t* func_name = gos_ReadName(&edit->input);
    if (line == nullptr) gos_EditError(edit);
    const char* func = buff_GetStrUnsafe(func_name);
    // Lines are never read from files.
    if (gos_IsSuffix(func, ".line"))
        ui_UserError("Внутренняя ошибка. Обратитесь к разработчикам компилятора."_koi8);
    // gos_NewFuncLine reports a name that is no builder.
    gos_Line_r* rebuilt = gos_NewFuncLine(edit->keeper, func);
    buff_Buffer_t* name = buff_Copy(line->name);
    hash_DeleteEntry(hash_FindString(edit->keeper->lines, buff_GetStrUnsafe(name)));
    gos_DeleteLine(line);
    gos_RegisterLine(edit->keeper, buff_GetStrUnsafe(name), rebuilt);
    buff_Delete(name);
    buff_Delete(func_name);
}

// Reads the names of an exe edit, which does nothing with them.
static void gos_EditReadExe(gos_Edit_r* edit)
{
    gos_SkipSpace(&edit->input);
    for (;;) {
        buff_Buffer_t* name = gos_ReadName(&edit->input);
        buff_Delete(name);
        if (gos_GetChar(&edit->input) != '`') break;
        gos_Shift(&edit->input);
    }
}

static gos_Line_r* gos_EditFindLine(gos_Keeper_r* keeper, const char* name)
{
    hash_Entry_r* e = hash_FindString(keeper->lines, name);
    return e != nullptr ? (gos_Line_r*)hash_GetEntryVal(e) : nullptr;
}

// One edit, from its line selector to its end.
static void gos_EditOne(gos_Edit_r* edit)
{
    gos_Input_t* in = &edit->input;
    gos_Line_r* selected = nullptr;
    gos_SkipSpace(in);
    if (gos_GetChar(in) == ':') {
        gos_Shift(in);
    } else {
        buff_Buffer_t* name = gos_ReadName(in);
        // A name under which no line is registered selects every line.
        selected = gos_EditFindLine(edit->keeper, buff_GetStrUnsafe(name));
        buff_Delete(name);
        gos_EditSkipChar(edit);
    }
    gos_EditOp_t op = gos_EditReadOp(edit);
    gos_EditSkipChar(edit);
    if (op == GOS_EDIT_DEF) {
        gos_EditDefine(edit, selected);
        return;
    }
    if (op == GOS_EDIT_EXE) {
        // What exe should do with the names is not settled; running anything here would need a
        // procedure, and there is none while lines are loaded.
        gos_EditReadExe(edit);
        return;
    }
    gos_Anchor_r* anchor = nullptr;
    if (op != GOS_EDIT_DEL) {
        anchor = gos_EditReadAnchor(edit);
        gos_EditSkipChar(edit);
    }
    list_Unit_r* points = gos_EditReadPoints(edit, op);
    if (selected != nullptr) {
        gos_EditApply(edit, selected, op, anchor, points);
    } else {
        hash_Table_r* lines = edit->keeper->lines;
        for (hash_Entry_r* e = hash_GetFirstEntry(lines); e != nullptr; e = hash_GetNextEntry(e))
            gos_EditApply(edit, (gos_Line_r*)hash_GetEntryVal(e), op, anchor, points);
    }
    gos_EditFreePoints(points, op);
    if (anchor != nullptr) mem_FreeEntry(anchor);
}

void gos_ParseModifyOption(gos_Keeper_r* keeper, const char* text)
{
    gos_Edit_r edit;
    edit.keeper = keeper;
    edit.text = text;
    gos_InitInput(&edit.input);
    edit.anchor_pool = mem_NewPoolFixed(sizeof(gos_Anchor_r), 32);
    gos_PushInputString(&edit.input, text);
    for (;;) {
        gos_EditOne(&edit);
        gos_SkipSpace(&edit.input);
        if (gos_GetChar(&edit.input) == -1) break;
        gos_Shift(&edit.input);
        gos_SkipSpace(&edit.input);
        // A separator must be followed by another edit.
        if (gos_GetChar(&edit.input) == -1) gos_EditError(&edit);
    }
    gos_DoneInput(&edit.input);
    mem_DeletePool(edit.anchor_pool);
}
