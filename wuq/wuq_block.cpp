// Blocks of a procedure body and their editing.
#include "wuq/wuq_block.h"

#include "support/hash.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"
#include "wuq/wuq_xform.h"

static bool IsBlockStartName(unsigned name)
{
    return name == WUQ_OPER_START || name == WUQ_OPER_ENTER;
}

static bool IsBlockEndName(unsigned name)
{
    return name == WUQ_OPER_END || name == WUQ_OPER_BRANCH || name == WUQ_OPER_SWITCH ||
           name == WUQ_OPER_RET || name == WUQ_OPER_RETVAL || name == WUQ_OPER_STOP;
}

static bool HasArgList(const wuq_Oper_r* x)
{
    return x->name == WUQ_OPER_N2ND || x->name == WUQ_OPER_CALL || x->name == WUQ_OPER_INVOKE;
}

static void LinkPair(wuq_Oper_r* a, wuq_Oper_r* b)
{
    if (a != nullptr) a->next = b;
    if (b != nullptr) b->prev = a;
}

void* wuq_NewBlock(wuq_OperName_t end_name, void* next_block, void* pool_hint)
{
    wuq_Oper_r* enter =
        wuq_AsOper(wuq_MakeOperEnter(pool_hint != nullptr ? pool_hint : next_block, nullptr));
    enter->src_pos = 0;
    wuq_Oper_r* end = wuq_AsOper(wuq_MakeOperEndInternal(end_name, next_block, enter));
    enter->partner = end;
    end->partner = enter;
    return enter;
}

void* wuq_GetBlockBeg(void* oper)
{
    wuq_Oper_r* x = wuq_AsOper(oper);
    while (x != nullptr && !IsBlockStartName(x->name))
        x = x->prev;
    return x;
}

// Replaces, in the copy y of x, every argument that names an operation recorded in the table.
static void RedirectCopiedArgs(hash_Table_r* table, wuq_Oper_r* x, wuq_Oper_r* y)
{
    if (wuq_IsOperArg1Oper(x)) {
        hash_Entry_r* e = hash_FindPtr(table, x->arg1);
        if (e != nullptr) wuq_SetOperArg1Oper(y, e->val.ref);
    }
    if (HasArgList(x)) {
        wuq_ArgEntry_r* a = (wuq_ArgEntry_r*)x->arg2;
        wuq_ArgEntry_r* b = (wuq_ArgEntry_r*)y->arg2;
        for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
            hash_Entry_r* e = hash_FindPtr(table, a->arg);
            if (e != nullptr) wuq_ReplaceOperArg(b, e->val.ref);
        }
    } else if (wuq_IsOperArg2Oper(x)) {
        hash_Entry_r* e = hash_FindPtr(table, x->arg2);
        if (e != nullptr) wuq_SetOperArg2(y, e->val.ref);
    }
}

void* wuq_CopyBlock(void* block_start)
{
    wuq_Oper_r* s = wuq_AsOper(block_start);
    wuq_Oper_r* e = s->partner;
    wuq_Oper_r* s_copy = wuq_AsOper(wuq_CopyOper0(s));
    wuq_Oper_r* e_copy = wuq_AsOper(wuq_CopyOper(e));
    wuq_Oper_r* last = s_copy;
    if (s->next != e) {
        hash_Table_r* table = hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_PTR, nullptr);
        for (wuq_Oper_r* x = s->next; x != e; x = x->next) {
            wuq_Oper_r* y = wuq_AsOper(wuq_CopyOper(x));
            LinkPair(last, y);
            last = y;
            if ((x->flags & WUQ_OPER_FLAG_VALUE) != 0) {
                unsigned int added = 0;
                hash_AddPtr(table, x, &added)->val.ref = y;
            }
            RedirectCopiedArgs(table, x, y);
        }
        if (wuq_IsOperArg1Oper(e)) {
            hash_Entry_r* ent = hash_FindPtr(table, e->arg1);
            if (ent != nullptr) wuq_SetOperArg1Oper(e_copy, ent->val.ref);
        }
        hash_DeleteTable(table);
    }
    LinkPair(last, e_copy);
    s_copy->partner = e_copy;
    e_copy->partner = s_copy;
    return s_copy;
}

void wuq_DeleteBlock(void* block_start)
{
    wuq_Oper_r* s = wuq_AsOper(block_start);
    if (s == nullptr) return;
    wuq_Oper_r* x = s->partner;
    if (x == nullptr) x = s;
    for (;;) {
        wuq_Oper_r* prev = x->prev;
        bool last = x == s;
        wuq_RmOper(x);
        if (last || prev == nullptr) break;
        x = prev;
    }
}

// The shared tail of the end replacements: the new end takes the old end's place.
static void SwapBlockEnd(wuq_Oper_r* old_end, wuq_Oper_r* new_end, wuq_Oper_r* after, bool tree)
{
    wuq_Oper_r* start = old_end->partner;
    new_end->partner = start;
    if (start != nullptr) start->partner = new_end;
    old_end->prev = nullptr;
    old_end->next = nullptr;
    if (tree)
        wuq_RmOperArgsTree(old_end);
    else
        wuq_RmOper(old_end);
    new_end->next = after;
    if (after != nullptr) after->prev = new_end;
}

void* wuq_ReplaceBlockEndToOperEnd(void* block_end, void* next_block)
{
    wuq_Oper_r* e = wuq_AsOper(block_end);
    wuq_Oper_r* after = e->next;
    wuq_Oper_r* n = wuq_AsOper(wuq_MakeOperEnd(next_block, e->prev));
    SwapBlockEnd(e, n, after, true);
    return n;
}

void* wuq_ReplaceBlockEndToBranch(void* block_end, void* cond, void* true_label, void* false_label)
{
    wuq_Oper_r* e = wuq_AsOper(block_end);
    wuq_Oper_r* after = e->next;
    wuq_Oper_r* n = wuq_AsOper(wuq_MakeOperBranch(cond, true_label, false_label, e->prev));
    SwapBlockEnd(e, n, after, false);
    return n;
}

void* wuq_ReplaceBlockEndToSwitch(void* block_end, void* value)
{
    wuq_Oper_r* e = wuq_AsOper(block_end);
    wuq_Oper_r* after = e->next;
    wuq_Oper_r* n = wuq_AsOper(wuq_MakeOperSwitch(value, e->prev));
    SwapBlockEnd(e, n, after, false);
    return n;
}

void wuq_JoinBlocks(void* first_start, void* second_start)
{
    wuq_Oper_r* s1 = wuq_AsOper(first_start);
    wuq_Oper_r* s2 = wuq_AsOper(second_start);
    wuq_Oper_r* e1 = s1->partner;
    wuq_Oper_r* e2 = s2->partner;
    s1->partner = e2;
    e2->partner = s1;
    wuq_Oper_r* before = e1->prev;
    wuq_Oper_r* after = s2->next;
    // The second start may still follow the first end in the chain; cut both out before removal
    // so that neither removal relinks a neighbour that is going away too.
    e1->prev = e1->next = nullptr;
    s2->prev = s2->next = nullptr;
    wuq_RmOper(e1);
    wuq_RmOper(s2);
    LinkPair(before, after);
}

int wuq_ClearBlock(void* block_start)
{
    wuq_Oper_r* s = wuq_AsOper(block_start);
    wuq_Oper_r* e = s->partner;
    int changed = 0;
    wuq_Oper_r* x = e->prev;
    while (x != nullptr && x != s) {
        wuq_Oper_r* prev = x->prev;
        unsigned name = x->name;
        if (x->use_count == 0 && !IsBlockEndName(name) && !IsBlockStartName(name) &&
            wuq_OperNameAttrArray[name].attr[WUQ_OPER_ATTR_WRITES_MEM] == 0 &&
            (x->flags & WUQ_OPER_FLAG_VOLATILE) == 0 && name != WUQ_OPER_WRITE &&
            name != WUQ_OPER_WR_FIELD) {
            wuq_RmOper(x);
            changed = 1;
        }
        x = prev;
    }
    return changed;
}

bool wuq_IsOperNameBlockEnd(wuq_OperName_t name)
{
    switch (name) {
    case WUQ_OPER_END:
    case WUQ_OPER_BRANCH:
    case WUQ_OPER_SWITCH:
    case WUQ_OPER_RET:
    case WUQ_OPER_RETVAL:
    case WUQ_OPER_STOP:
        return true;
    default:
        return false;
    }
}
