// The local-object shortcut of construction.  A virtual register defined once and used once,
// both inside one run of straight-line blocks, needs no phi node: its one def-use edge is made
// directly, and the per-node bit vectors need not grow by it.
#include "dataflow/dfa_duglocal.h"

#include "cfg/cfg_graph.h"
#include "dataflow/dfa_finders.h"
#include "dataflow/dfa_objsets.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_utils.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

// Sets of at most this many objects, or whose bit vectors would take at most this many bytes,
// are built the ordinary way.
static const int kLocalMinObjs = 128;
static const uint64_t kLocalMinBytes = 0x100000;

static bool IsCandidate(void* ir, void* obj)
{
    const auto* l = (const irv7n_Layout_r*)wuq_AsObj(obj)->llir_layout;
    if (l == nullptr || (l->locKind != 1 && l->locKind != 2 && l->locKind != 7)) return false;
    irv7n_Reg_r reg = irv7nopt_MakeReg(l->locKind, (int)l->loc);
    return irv7nopt_GetRegDefsCount(ir, reg) == 1 && irv7nopt_GetRegDUUsesCount(ir, reg) == 1;
}

std::vector<dfa_LocalEdge_r> dfa_FindLocalDUGObjs(void* proc, dfa_DugObjs_r* objs, int nodes,
                                                  dfa_ObjFinder_t readFinder,
                                                  dfa_ObjFinder_t writeFinder, bool ownSet)
{
    std::vector<dfa_LocalEdge_r> edges;
    if (!metair_IsLevelIrv7n()) return edges;
    uint64_t n = hash_GetTableCount(objs->table);
    if (n <= (uint64_t)kLocalMinObjs || (uint64_t)nodes * (4 * ((n + 31) / 32) + 16) <= kLocalMinBytes)
        return edges;
    wuq_Proc_r* p = wuq_AsProc(proc);
    void* ir = p->irv7n;
    dfa_DugObjs_r* cands = dfa_NewDugObjs(wuq_GetProcDUGHashPool(p));
    for (hash_Entry_r* e = hash_GetFirstEntry(objs->table); e != nullptr; e = hash_GetNextEntry(e))
        if (IsCandidate(ir, hash_GetEntryRef(e))) dfa_EnterDugObj(cands, hash_GetEntryRef(e));
    if (hash_GetTableCount(cands->table) <= n / 2) {
        dfa_DeleteDugObjs(cands);
        return edges;
    }
    dfa_ObjList_r saved = dfa_ObjList_s;
    dfa_ObjList_s = dfa_ObjList_r{0, 0, 0, nullptr};
    dfa_NewObjList(cands->table);
    // The last definition of each candidate in the current run; an object is done once its use
    // met its definition.
    hash_Table_r* last = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    hash_Table_r* done = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    void* cfg = p->cfg;
    void* prev = nullptr;
    for (int c = 0; c < nodes; c++) {
        void* v = graph_GetNodeByCompactNumber(cfg, c);
        if (v == nullptr) {
            prev = nullptr;
            continue;
        }
        void* in = cfg_GetNodeFirstPred(v);
        bool continues = prev != nullptr && cfg_GetNodeType(prev) == CFG_NODE_SIMPLE &&
                         cfg_GetNodeType(v) == CFG_NODE_SIMPLE && in != nullptr &&
                         cfg_GetNextPred(in) == nullptr && cfg_GetEdgeSource(in) == prev;
        if (!continues) hash_ClearTable(last);
        prev = v;
        void* first = cfg_GetNodeFirstOper(v);
        void* end = cfg_GetNodeLastOper(v);
        if (first == nullptr) continue;
        for (void* x = dfa_GetNextOper(first); x != nullptr; x = dfa_GetNextOper(x)) {
            readFinder(x, cands);
            for (uint32_t i = 0; i < dfa_ObjList_s.count; i++) {
                void* obj = dfa_ObjList_s.items[i];
                hash_Entry_r* d = hash_FindRef(last, obj);
                if (d == nullptr) continue;
                irv7n_Operand_r* fixed = irv7nopt_FindFixedArgByObj((irv7n_Oper_r*)x, obj);
                if (fixed == nullptr || (fixed->descr >> 31) == 0)
                    edges.push_back(dfa_LocalEdge_r{obj, hash_GetEntryVal(d), x});
                hash_AddRef(done, obj, nullptr);
            }
            writeFinder(x, cands);
            for (uint32_t i = 0; i < dfa_ObjList_s.count; i++)
                hash_SetEntryVal(hash_AddRef(last, dfa_ObjList_s.items[i], nullptr), x);
            if (x == end) break;
        }
    }
    for (hash_Entry_r* e = hash_GetFirstEntry(done); e != nullptr; e = hash_GetNextEntry(e)) {
        void* obj = hash_GetEntryRef(e);
        if (hash_Entry_r* t = hash_FindRef(objs->table, obj)) hash_DeleteEntry(t);
        if (!ownSet && objs->outsideObjs != nullptr)
            for (list_Unit_r* u = list_First(objs->outsideObjs); u != nullptr;) {
                list_Unit_r* next = u->next;
                if (list_GetRef(u) == obj) list_RemoveDir(u, 0);
                u = next;
            }
    }
    hash_DeleteTable(done);
    hash_DeleteTable(last);
    dfa_DeleteObjList();
    dfa_ObjList_s = saved;
    dfa_DeleteDugObjs(cands);
    return edges;
}
