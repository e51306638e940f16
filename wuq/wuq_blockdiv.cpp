// Division of procedure bodies into blocks and the locking of values into their blocks.
#include "wuq/wuq_blockdiv.h"

#include "support/hash.h"
#include "support/ice.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"
#include "wuq/wuq_xform.h"

int wuq_LockBlockAntiMoveMode = 0;
list_Unit_r* wuq_LockBlockWriteList = nullptr;

// Procedure state bits read or set here.
enum : int {
    PROC_STATE_BLOCKS = 0,       // divided into blocks
    PROC_STATE_CHAIN_UNKEPT = 18 // chain order is rebuilt later from the control-flow graph
};

// One division or split: where the block marks live and what crossed boundaries so far.
struct Div_r {
    wuq_Proc_r* proc;
    int slot;
    hash_Table_r* table; // may be null
    long oper_count;     // counted on first need; bounds the holder search
};

static inline void* Mark(const Div_r* d, const wuq_Oper_r* x)
{
    return x->temp_attr[d->slot];
}

static inline void SetMark(const Div_r* d, wuq_Oper_r* x, void* block)
{
    x->temp_attr[d->slot] = block;
}

static bool IsBlockEndName(unsigned name)
{
    return name == WUQ_OPER_END || name == WUQ_OPER_BRANCH || name == WUQ_OPER_SWITCH ||
           name == WUQ_OPER_RET || name == WUQ_OPER_RETVAL || name == WUQ_OPER_STOP;
}

static bool IsBlockBoundaryName(unsigned name)
{
    return IsBlockEndName(name) || name == WUQ_OPER_START || name == WUQ_OPER_ENTER;
}

static bool IsAccessName(unsigned name)
{
    return name == WUQ_OPER_READ || name == WUQ_OPER_WRITE || name == WUQ_OPER_RD_FIELD ||
           name == WUQ_OPER_WR_FIELD;
}

static bool IsVolatileAccess(const wuq_Oper_r* x)
{
    return IsAccessName(x->name) && (x->flags & WUQ_OPER_FLAG_VOLATILE) != 0;
}

static bool IsStoreName(unsigned name)
{
    return name == WUQ_OPER_WRITE || name == WUQ_OPER_WR_FIELD;
}

static bool HasArgList(const wuq_Oper_r* x)
{
    return x->name == WUQ_OPER_N2ND || x->name == WUQ_OPER_CALL || x->name == WUQ_OPER_INVOKE;
}

// A local variable that only this procedure's accesses can change.
static bool IsPrivateAutoObj(const void* obj)
{
    const wuq_Obj_r* o = (const wuq_Obj_r*)obj;
    return (o->marks_a & WUQ_OBJA_AUTO) != 0 && (o->marks_d & WUQ_OBJD_ADDR_TAKEN) == 0;
}

// The constructors append after prev without touching what followed it; this puts it back.
static void RelinkAfter(wuq_Oper_r* made, wuq_Oper_r* old_next)
{
    made->next = old_next;
    if (old_next != nullptr) old_next->prev = made;
}

// Temporary per-operation slots of the procedure's two attribute words.
static int TakeSlot(wuq_Proc_r* proc, bool clear)
{
    for (int k = 0; k < 2; k++) {
        if ((proc->temp_attr[k].flags & 1u) != 0) continue;
        proc->temp_attr[k].flags |= 1u;
        if (clear)
            for (wuq_Oper_r* x = wuq_AsOper(proc->start_oper); x != nullptr; x = x->next)
                x->temp_attr[k] = nullptr;
        return k;
    }
    VYQ_ICE("both temporary attribute slots in use");
}

static void FreeSlot(wuq_Proc_r* proc, int slot)
{
    proc->temp_attr[slot].flags &= ~1u;
}

static void SetProcState(wuq_Proc_r* proc, int state)
{
    state_SetStateValue(proc->states, state, 1);
}

static void SettleStore(Div_r* d, wuq_Oper_r* store, wuq_Oper_r* value)
{
    if (store == nullptr) return;
    SetMark(d, store, Mark(d, value));
    if (wuq_LockBlockWriteList != nullptr) list_InsRefDir(wuq_LockBlockWriteList, 0, store);
}

// Operations appended after `from` by a constructor end the chain there; joins them to `to`.
static void CloseGap(wuq_Oper_r* from, wuq_Oper_r* to)
{
    wuq_Oper_r* y = from;
    while (y->next != nullptr && y->next != to)
        y = y->next;
    if (y->next == nullptr && to != nullptr) wuq_LinkOpers(y, to);
}

// A virtual couple carrying r to just before x (or r made again there).
static wuq_Oper_r* CoupleBefore(wuq_Oper_r* r, wuq_Oper_r* x, void* owner, wuq_Oper_r** store)
{
    wuq_Oper_r* anchor = x->prev;
    wuq_Oper_r* r_next = r->next;
    void* write = nullptr;
    wuq_Oper_r* v = wuq_AsOper(wuq_InsNewOperVirtCouple(r, anchor, owner, &write));
    if (write != nullptr) CloseGap(r, r_next);
    CloseGap(anchor, x);
    *store = wuq_AsOper(write);
    return v;
}

static wuq_Oper_r* MakeCouple(Div_r* d, wuq_Oper_r* r, wuq_Oper_r* x, void* owner,
                              wuq_Oper_r** store)
{
    (void)d;
    return CoupleBefore(r, x, owner, store);
}

// The object a store writes r into, when it may hold r for a later block.
static void* HolderStoreObj(const wuq_Oper_r* w, const wuq_Oper_r* r, const wuq_Oper_r* x)
{
    if (w == nullptr || w->name != WUQ_OPER_WRITE || w == x || w->arg2 != r) return nullptr;
    if ((w->flags & WUQ_OPER_FLAG_OBJ_ARG) == 0 || (w->flags & WUQ_OPER_FLAG_VOLATILE) != 0)
        return nullptr;
    return IsPrivateAutoObj(w->arg1) ? w->arg1 : nullptr;
}

static long CountOpers(Div_r* d)
{
    if (d->oper_count == 0)
        for (wuq_Oper_r* x = wuq_AsOper(d->proc->start_oper); x != nullptr; x = x->next)
            d->oper_count++;
    return d->oper_count;
}

// Finds or makes, right before x in block b, a value equal to r.
static wuq_Oper_r* TransmitOperRes(Div_r* d, wuq_Oper_r* r, wuq_Oper_r* x, wuq_Oper_r* b,
                                   wuq_Oper_r** store, void** holder)
{
    *store = nullptr;
    *holder = nullptr;
    if (wuq_LockBlockAntiMoveMode == 0) return MakeCouple(d, r, x, d->proc, store);
    unsigned name = r->name;
    bool remade = name == WUQ_OPER_CONST || name == WUQ_OPER_OBJ_PTR ||
                  (name == WUQ_OPER_N2NS && (r->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0) ||
                  (name == WUQ_OPER_P2P && r->arg1 != nullptr &&
                   wuq_AsOper(r->arg1)->name == WUQ_OPER_OBJ_PTR);
    if (remade) return MakeCouple(d, r, x, d->proc, store);

    // At most two objects hold r right after it: the one it was read from and the one it is
    // written to next.
    void* cand[2] = {nullptr, nullptr};
    wuq_Oper_r* cand_store[2] = {nullptr, nullptr};
    int n = 0;
    if (name == WUQ_OPER_READ && (r->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0 &&
        (r->flags & WUQ_OPER_FLAG_VOLATILE) == 0 && IsPrivateAutoObj(r->arg1))
        cand[n++] = r->arg1;
    // VYQ_PENDING("wuq_TransmitOperRes data-flow users"): optional, with data-flow edges the
    // stores among all of r's users could hold it too; looking at the next operation only finds
    // fewer holders, and a virtual couple is always correct.
    if (void* o = HolderStoreObj(r->next, r, x)) {
        if (n == 0 || cand[0] != o) {
            cand[n] = o;
            cand_store[n] = r->next;
            n++;
        }
    }
    if (n == 0) return MakeCouple(d, r, x, d->proc, store);

    auto drop_written = [&](const wuq_Oper_r* y) {
        if (!IsStoreName(y->name) || (y->flags & WUQ_OPER_FLAG_OBJ_ARG) == 0) return;
        for (int k = 0; k < n; k++)
            if (cand[k] == y->arg1 && cand_store[k] != y) {
                cand[k] = cand[n - 1];
                cand_store[k] = cand_store[n - 1];
                n--;
                return;
            }
    };

    // Follow the straight path of END-connected blocks from r to b.
    // A cycle of END-connected blocks never reaches b; the operation count bounds the passages
    // and is only counted once a path gets long.
    long passages = 0;
    wuq_Oper_r* y = r->next;
    for (;;) {
        if (y == nullptr || IsVolatileAccess(y)) return MakeCouple(d, r, x, d->proc, store);
        if (y->name == WUQ_OPER_END) {
            wuq_Oper_r* enter = wuq_AsOper(y->arg2);
            ++passages;
            if (enter == nullptr || (enter->flags & WUQ_OPER_FLAG_VOLATILE) != 0 ||
                (passages > 64 && passages > CountOpers(d)))
                return MakeCouple(d, r, x, d->proc, store);
            if (enter == b) break;
            y = enter->next;
            continue;
        }
        if (IsBlockBoundaryName(y->name)) return MakeCouple(d, r, x, d->proc, store);
        drop_written(y);
        if (n == 0) return MakeCouple(d, r, x, d->proc, store);
        y = y->next;
    }

    // In b before x: an existing read of a holder is the answer.
    wuq_Oper_r* stop = x;
    for (y = b->next; y != nullptr && y != x; y = y->next) {
        if (y->name == WUQ_OPER_READ && (y->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0)
            for (int k = 0; k < n; k++)
                if (cand[k] == y->arg1) {
                    *holder = cand[k];
                    return y;
                }
        if (IsVolatileAccess(y)) {
            stop = y;
            break;
        }
        drop_written(y);
        if (n == 0) return MakeCouple(d, r, x, d->proc, store);
    }
    wuq_Oper_r* before = stop->prev;
    wuq_Oper_r* v = wuq_AsOper(wuq_MakeOperRead(cand[0], 1, before));
    RelinkAfter(v, stop);
    wuq_CorrectNewOperLexBlock(v);
    *holder = cand[0];
    return v;
}

static bool IsRemakeableCmp(const wuq_Oper_r* r)
{
    return r->cls != nullptr && wuq_GetClassName(r->cls) == WUQ_CLASS_BOOL &&
           r->name < WUQ_OPER_CONST && wuq_IsOperArg1Oper(r) && wuq_IsOperArg2Oper(r);
}

// A comparison is never carried through memory: it is made again before x on carried operands.
static wuq_Oper_r* SplitOperBoolArg(Div_r* d, wuq_Oper_r* b, wuq_Oper_r* x, wuq_Oper_r* r)
{
    hash_Entry_r* e = nullptr;
    if (d->table != nullptr) {
        unsigned int added = 0;
        e = hash_AddPtr(d->table, r, &added);
    }
    wuq_Oper_r* a1 = wuq_AsOper(r->arg1);
    wuq_Oper_r* a2 = wuq_AsOper(r->arg2);
    wuq_Oper_r* s1 = nullptr;
    wuq_Oper_r* s2 = nullptr;
    wuq_Oper_r* c1 = CoupleBefore(a1, x, nullptr, &s1);
    wuq_Oper_r* c2 = CoupleBefore(a2, x, nullptr, &s2);
    wuq_Oper_r* copy = wuq_AsOper(wuq_CopyOper(r));
    wuq_InsertOperBefore(copy, x);
    wuq_SetOperArg1Oper(copy, c1);
    wuq_SetOperArg2(copy, c2);
    if (e != nullptr) e->val.ref = copy;
    SetMark(d, c1, b);
    SetMark(d, c2, b);
    SetMark(d, copy, b);
    SettleStore(d, s1, a1);
    SettleStore(d, s2, a2);
    return copy;
}

// Brings the value of r, computed outside block b, into b for its user x.
static wuq_Oper_r* SplitOperArg(Div_r* d, wuq_Oper_r* b, wuq_Oper_r* x, wuq_Oper_r* r)
{
    if (IsRemakeableCmp(r)) return SplitOperBoolArg(d, b, x, r);
    wuq_Oper_r* store = nullptr;
    void* holder = nullptr;
    wuq_Oper_r* v;
    if (d->table == nullptr) {
        v = TransmitOperRes(d, r, x, b, &store, &holder);
    } else {
        unsigned int added = 0;
        hash_Entry_r* e = hash_AddPtr(d->table, r, &added);
        wuq_Oper_r* w = added ? nullptr : wuq_AsOper(e->val.ref);
        if (w != nullptr && w->name == WUQ_OPER_READ && (w->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0 &&
            hash_FindPtr(d->table, w->arg1) == nullptr) {
            // The value already went to a virtual object: read it again at the block's start.
            wuq_Oper_r* after = b->next;
            v = wuq_AsOper(wuq_MakeOperRead(w->arg1, 1, b));
            RelinkAfter(v, after);
            wuq_InheritOperLexBlock(v, w);
        } else {
            v = TransmitOperRes(d, r, x, b, &store, &holder);
        }
        e->val.ref = v;
        if (holder != nullptr) {
            unsigned int obj_added = 0;
            hash_AddPtr(d->table, holder, &obj_added);
        }
    }
    SetMark(d, v, b);
    SettleStore(d, store, r);
    return v;
}

// Makes every argument of x an operation of block b.
static void LockOperInBlock(Div_r* d, wuq_Oper_r* b, wuq_Oper_r* x)
{
    if (wuq_IsOperArg1Oper(x) && Mark(d, wuq_AsOper(x->arg1)) != b)
        wuq_SetOperArg1Oper(x, SplitOperArg(d, b, x, wuq_AsOper(x->arg1)));
    if (HasArgList(x)) {
        for (wuq_ArgEntry_r* a = (wuq_ArgEntry_r*)x->arg2; a != nullptr; a = a->next)
            if (a->arg != nullptr && Mark(d, a->arg) != b)
                wuq_ReplaceOperArg(a, SplitOperArg(d, b, x, a->arg));
    } else if (wuq_IsOperArg2Oper(x) && Mark(d, wuq_AsOper(x->arg2)) != b) {
        wuq_SetOperArg2(x, SplitOperArg(d, b, x, wuq_AsOper(x->arg2)));
    }
}

// Ends block c right after x with an END to a new ENTER; returns the ENTER.
static wuq_Oper_r* EndBlockAfter(Div_r* d, wuq_Oper_r* c, wuq_Oper_r* x)
{
    wuq_Oper_r* old_next = x->next;
    wuq_Oper_r* enter = wuq_AsOper(wuq_MakeOperEnter(x, nullptr));
    enter->src_pos = 0;
    wuq_Oper_r* end = wuq_AsOper(wuq_MakeOperEnd(enter, x));
    wuq_LinkOpers(end, enter);
    RelinkAfter(enter, old_next);
    SetMark(d, end, c);
    c->partner = end;
    end->partner = c;
    SetMark(d, enter, enter);
    return enter;
}

static bool IsResultStore(const wuq_Oper_r* next, const wuq_Oper_r* call)
{
    return next != nullptr && IsStoreName(next->name) &&
           (next->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0 && next->arg2 == call;
}

// The division walk from first up to stop (inclusive; null: the chain's end).
static void CreateBlocksInternal(Div_r* d, wuq_Oper_r* first, wuq_Oper_r* stop, bool after_stores,
                                 bool after_every_call, bool ends_mode)
{
    wuq_Oper_r* c = first;
    bool split = false, after_call = false, await_store = false, induced = false;
    for (wuq_Oper_r* x = first; x != nullptr;) {
        bool last = x == stop;
        wuq_Oper_r* start_next = nullptr;
        switch (x->name) {
        case WUQ_OPER_CONST:
            SetMark(d, x, c);
            break;
        case WUQ_OPER_WRITE:
        case WUQ_OPER_WR_FIELD:
            SetMark(d, x, c);
            LockOperInBlock(d, c, x);
            if (after_stores || await_store) split = true;
            if (await_store) after_call = false;
            await_store = false;
            break;
        case WUQ_OPER_CALL:
        case WUQ_OPER_INVOKE: {
            SetMark(d, x, c);
            LockOperInBlock(d, c, x);
            bool global = x->name == WUQ_OPER_CALL && (x->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0 &&
                          wuq_IsFunctionInduceGlobalEntry(x->arg1) != 0;
            if (global || x->name == WUQ_OPER_INVOKE || after_every_call ||
                !wuq_IsOperCallAsmInnocent(x)) {
                if (IsResultStore(x->next, x))
                    await_store = true;
                else
                    split = true;
                if (global)
                    induced = true;
                else
                    after_call = true;
            }
            break;
        }
        case WUQ_OPER_ENTER:
            c = x;
            SetMark(d, x, x);
            break;
        case WUQ_OPER_START:
            SetMark(d, x, c);
            start_next = x->next;
            if (x->next != nullptr && x->next->name != WUQ_OPER_END) c = EndBlockAfter(d, c, x);
            break;
        case WUQ_OPER_RETVAL:
        case WUQ_OPER_RET:
        case WUQ_OPER_END:
        case WUQ_OPER_BRANCH:
        case WUQ_OPER_SWITCH:
        case WUQ_OPER_STOP:
            SetMark(d, x, c);
            LockOperInBlock(d, c, x);
            x->partner = c;
            c->partner = x;
            break;
        default:
            SetMark(d, x, c);
            LockOperInBlock(d, c, x);
            break;
        }
        // Operations inserted from here on are not visited.
        wuq_Oper_r* next = x->name == WUQ_OPER_START ? start_next : x->next;
        if (split) {
            bool end;
            if (next == nullptr)
                end = false;
            else if (ends_mode || induced)
                end = next->name != WUQ_OPER_END;
            else
                end = !IsBlockEndName(next->name) ||
                      (after_call && (next->name == WUQ_OPER_RET || next->name == WUQ_OPER_RETVAL));
            if (end) c = EndBlockAfter(d, c, x);
            split = after_call = induced = false;
        }
        if (last) break;
        x = next;
    }
}

void wuq_CreateProcBlocks(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    wuq_LockBlockAntiMoveMode = 1;
    Div_r d = {p, TakeSlot(p, true), hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_PTR, nullptr), 0};
    wuq_LockBlockWriteList = nullptr;
    CreateBlocksInternal(&d, wuq_AsOper(p->start_oper), nullptr, false, false, false);
    hash_DeleteTable(d.table);
    FreeSlot(p, d.slot);
    wuq_LockBlockAntiMoveMode = 0;
    SetProcState(p, PROC_STATE_BLOCKS);
}

int wuq_SplitBlockForIPA(void* block_start, void* table)
{
    wuq_Oper_r* s = wuq_AsOper(block_start);
    wuq_Oper_r* old_end = s->partner;
    if (s->next == old_end) return 0;
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_GetOperProc(s);
    wuq_LockBlockAntiMoveMode = 1;
    hash_Table_r* own =
        table == nullptr ? hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_PTR, nullptr) : nullptr;
    Div_r d = {p, TakeSlot(p, false), table != nullptr ? (hash_Table_r*)table : own, 0};
    wuq_LockBlockWriteList = list_New(nullptr);
    // The walk stays inside the block: the later blocks are split by their own calls.
    CreateBlocksInternal(&d, s, old_end, true, true, true);
    for (list_Unit_r* u = list_First(wuq_LockBlockWriteList); u != nullptr; u = u->next) {
        wuq_Oper_r* st = wuq_AsOper(list_GetRef(u));
        if (st->next == nullptr || st->next->name == WUQ_OPER_END) continue;
        wuq_Oper_r* c = wuq_AsOper(wuq_GetBlockBeg(st));
        wuq_Oper_r* c_end = c->partner;
        wuq_Oper_r* enter = EndBlockAfter(&d, c, st);
        enter->partner = c_end;
        c_end->partner = enter;
        for (wuq_Oper_r* y = enter; y != c_end; y = y->next)
            SetMark(&d, y, enter);
        for (wuq_Oper_r* y = enter->next;; y = y->next) {
            LockOperInBlock(&d, enter, y);
            if (y == c_end) break;
        }
    }
    list_DeleteDir(wuq_LockBlockWriteList, 0);
    wuq_LockBlockWriteList = nullptr;
    if (own != nullptr) hash_DeleteTable(own);
    FreeSlot(p, d.slot);
    wuq_LockBlockAntiMoveMode = 0;
    return s->partner != old_end ? 1 : 0;
}

void* wuq_SplitBlock(void* block_start, void* first_oper, int lock, void* table)
{
    wuq_Oper_r* s = wuq_AsOper(block_start);
    wuq_Oper_r* e = s->partner;
    wuq_Oper_r* x = wuq_AsOper(first_oper);
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_GetOperProc(x);
    wuq_Oper_r* n = wuq_AsOper(wuq_MakeOperEnter(x, nullptr));
    n->src_pos = 0;
    wuq_Oper_r* end = wuq_AsOper(wuq_MakeOperEnd(n, x->prev));
    wuq_LinkOpers(n, x);
    if (wuq_GetProcState(p, PROC_STATE_CHAIN_UNKEPT) == 0) {
        wuq_LinkOpers(end, n);
    } else {
        end->next = nullptr;
        n->prev = nullptr;
    }
    s->partner = end;
    end->partner = s;
    n->partner = e;
    e->partner = n;
    if (lock != 0 && end->prev != s) {
        Div_r d = {p, TakeSlot(p, false), (hash_Table_r*)table, 0};
        for (wuq_Oper_r* y = s;; y = y->next) {
            SetMark(&d, y, s);
            if (y == end) break;
        }
        for (wuq_Oper_r* y = n;; y = y->next) {
            SetMark(&d, y, n);
            if (y == e) break;
        }
        wuq_LockBlockWriteList = nullptr;
        for (wuq_Oper_r* y = n->next;; y = y->next) {
            LockOperInBlock(&d, n, y);
            if (y == e) break;
        }
        FreeSlot(p, d.slot);
    }
    return n;
}

void wuq_LockAllBlocksOperDFSuccs(void* first_block_start, void* stop_block_start)
{
    wuq_Oper_r* b = wuq_AsOper(first_block_start);
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_GetOperProc(b);
    Div_r d = {p, TakeSlot(p, true), hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_PTR, nullptr), 0};
    wuq_LockBlockWriteList = nullptr;
    // Blocks are taken in chain order: each block end is followed by the next block's start.
    while (b != nullptr && b != stop_block_start) {
        wuq_Oper_r* e = b->partner;
        for (wuq_Oper_r* y = b;; y = y->next) {
            SetMark(&d, y, b);
            if (y == e) break;
        }
        for (wuq_Oper_r* y = b->next;; y = y->next) {
            LockOperInBlock(&d, b, y);
            if (y == e) break;
        }
        wuq_Oper_r* nb = e->next;
        b = (nb != nullptr && (nb->name == WUQ_OPER_ENTER || nb->name == WUQ_OPER_START)) ? nb
                                                                                          : nullptr;
    }
    hash_DeleteTable(d.table);
    FreeSlot(p, d.slot);
    SetProcState(p, PROC_STATE_BLOCKS);
}
