// Import between procedures. The copy of every source operation is kept in a temporary attribute
// slot of the source, so that users, which always follow their arguments in the chain, find the
// copies of their arguments without a table.
#include "wuq/wuq_import.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/graph.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_landpad.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"
#include "wuq/wuq_struct.h"

int32_t obj_copy_num = 0;

static bool IsClassStruct(const void* cls)
{
    return wuq_GetClassName(cls) == WUQ_CLASS_STRUCT;
}

static void* MapObj(hash_Table_r* map, void* obj)
{
    if (map == nullptr) return obj;
    hash_Entry_r* e = hash_FindRef(map, obj);
    return e != nullptr ? hash_GetEntryVal(e) : obj;
}

// ---- Whether a callee may be imported ---------------------------------------------------------

unsigned int wuq_IsProcCanBeImported(void* call, void* callee, int spare, int strict)
{
    (void)spare;
    wuq_Oper_r* c = (wuq_Oper_r*)call;
    void* callee_obj = c->arg1;
    if (callee == nullptr) {
        if (!wuq_IsOperArg1Obj(c) || callee_obj == nullptr) return 0;
        wuq_Obj_r* po = wuq_AsObj(callee_obj);
        if (((po->marks_a & WUQ_OBJA_DEF_MASK) >> WUQ_OBJA_DEF_SHIFT) != WUQ_OBJ_DEFINED_PROC)
            return 0;
        callee = po->def.ref;
    }
    wuq_Proc_r* p = (wuq_Proc_r*)callee;
    if (p == nullptr) return 0;
    void* fn_cls = wuq_AsObj(p->proc_obj)->cls;
    if (strict) {
        if (wuq_IsClassFuncVararg(fn_cls)) return 0;
        unsigned nargs = 0;
        wuq_Search_t s;
        for (void* a = wuq_GetOperCallFirstParam(c, &s); a != nullptr;
             a = wuq_GetOperCallNextParam(&s))
            nargs++;
        if (nargs != p->param_count) return 0;
    }
    if (p->start_oper == nullptr) return 0;
    if (wuq_GetProcState(p, 2)) {
        if (strict) return 0;
        void* obj = wuq_IsOperArg1Obj(c) ? callee_obj : p->proc_obj;
        if (((wuq_AsObj(obj)->marks_b & WUQ_OBJB_INLINE_MASK) >> WUQ_OBJB_INLINE_SHIFT) != 3)
            return 0;
    }
    if (strict && wuq_GetProcState(p, 4)) return 0;
    if (c->use_count != 0) {
        void* ret = ((wuq_Class_r*)fn_cls)->ref1;
        if (ret == nullptr || wuq_GetClassName(ret) == WUQ_CLASS_VOID || c->cls == nullptr)
            return 0;
        if (wuq_GetClassDataSize(ret) != wuq_GetClassDataSize(c->cls)) return 0;
        if (wuq_IsClassScalar(ret) != wuq_IsClassScalar(c->cls)) return 0;
        if (IsClassStruct(ret) != IsClassStruct(c->cls)) return 0;
    }
    void* call_fn = wuq_GetOperCallFuncClass(c);
    bool prototyped = call_fn != nullptr && wuq_GetClassFuncType(call_fn) <= 1;
    unsigned nargs = 0;
    {
        wuq_Search_t s;
        for (void* a = wuq_GetOperCallFirstParam(c, &s); a != nullptr;
             a = wuq_GetOperCallNextParam(&s))
            nargs++;
    }
    bool many = nargs > 1 || p->param_count > 1;
    wuq_Search_t s;
    void* param = p->first_param;
    for (void* a = wuq_GetOperCallFirstParam(c, &s);
         a != nullptr && param != nullptr && (wuq_AsObj(param)->marks_a & WUQ_OBJA_PARAM) != 0;
         a = wuq_GetOperCallNextParam(&s), param = wuq_AsObj(param)->next) {
        void* ac = ((wuq_Oper_r*)a)->cls;
        void* pc = wuq_AsObj(param)->cls;
        if (ac == nullptr || pc == nullptr) return 0;
        if (wuq_IsClassScalar(ac) != wuq_IsClassScalar(pc)) return 0;
        if (IsClassStruct(ac) != IsClassStruct(pc)) return 0;
        if (!wuq_IsClassesEQ2(ac, pc) && scr_GetBoolOptionWithDefault("inline_type_control", 0))
            return 0;
        if (IsClassStruct(ac) && (!wuq_IsClassesEQ3(ac, pc) || !wuq_IsClassesEQ3(ac, ac))) return 0;
        if (prototyped && many && wuq_GetClassDataSize(ac) != wuq_GetClassDataSize(pc)) return 0;
    }
    if (wuq_GetProcState(p, 34)) return 0;
    return 1;
}

// ---- Language and usage marks -----------------------------------------------------------------

void wuq_FillObjLangInfo(wuq_ObjLangInfo_r* block, const void* obj)
{
    std::memcpy(block, &((const wuq_Obj_r*)obj)->marks_a, sizeof *block);
}

void wuq_CopyObjLangInfo(void* obj, const wuq_ObjLangInfo_r* block)
{
    std::memcpy(&wuq_AsObj(obj)->marks_a, block, sizeof *block);
}

void wuq_InheritObjLangInfo(void* source, void* target)
{
    std::memcpy(&wuq_AsObj(target)->marks_a, &wuq_AsObj(source)->marks_a,
                sizeof(wuq_ObjLangInfo_r));
}

void wuq_InheritObjUsageInfo(void* source, void* target)
{
    wuq_Obj_r* s = wuq_AsObj(source);
    wuq_Obj_r* t = wuq_AsObj(target);
    const uint32_t copied =
        WUQ_OBJD_READ | WUQ_OBJD_WRITTEN | WUQ_OBJD_ADDR_TAKEN | WUQ_OBJD_FAKE_ADDR;
    t->marks_d = (t->marks_d & ~copied) | (s->marks_d & copied);
    t->marks_d |= s->marks_d & (WUQ_OBJD_IMPORT_MARK31 | WUQ_OBJD_IMPORT_MARK29);
    wuq_SetObjAsmKind(target, wuq_GetObjAsmKind(source));
    // The word holds a priority instead for registered initialisation functions, which have no
    // assembly kind.
    if (wuq_GetObjAsmKind(source) != 0 && wuq_GetObjAsmTextString(source) != nullptr)
        wuq_SetObjAsmTextString(target, wuq_GetObjAsmTextString(source));
    if ((s->marks_a & WUQ_OBJA_PROC) == 0)
        t->marks_d = (t->marks_d & ~WUQ_OBJD_IMPORT_MARK27) | (s->marks_d & WUQ_OBJD_IMPORT_MARK27);
    wuq_InheritObjLexBlock(target, source);
}

static void CopyBasicObjInfo(wuq_Obj_r* t, const wuq_Obj_r* s)
{
    const uint32_t m = WUQ_OBJA_VOLATILE | WUQ_OBJA_CONST;
    t->marks_a = (t->marks_a & ~m) | (s->marks_a & m);
    t->align = s->align;
    t->seq = s->seq;
}

void wuq_InheritObjInfo(void* target, void* source, int copy_marks)
{
    wuq_Obj_r* t = wuq_AsObj(target);
    wuq_Obj_r* s = wuq_AsObj(source);
    CopyBasicObjInfo(t, s);
    if ((s->marks_c & WUQ_OBJC_VLA_LENGTH) != 0 && s->vla_class != nullptr)
        wuq_NewClassVLA(wuq_GetArrayClassElemClass(s->vla_class), target);
    if (copy_marks) {
        t->marks_a &= ~WUQ_OBJA_CONST;
        t->marks_d |= WUQ_OBJD_IMPORT_MARK31;
        if ((s->marks_a & WUQ_OBJA_SRC_NAME) != 0 || (s->marks_d & WUQ_OBJD_IMPORT_MARK29) != 0)
            t->marks_d |= WUQ_OBJD_IMPORT_MARK29;
    }
    wuq_InheritObjUsageInfo(source, target);
}

// ---- Classes ----------------------------------------------------------------------------------

static void* wuq_ImportClass(void* cls, hash_Table_r* map)
{
    if (cls == nullptr) return cls;
    switch (wuq_GetClassName(cls)) {
    case WUQ_CLASS_PTR: {
        void* base = wuq_GetPointerClassBaseClass(cls);
        void* nb = wuq_ImportClass(base, map);
        return nb != base ? wuq_GetPointerClass(nb) : cls;
    }
    case WUQ_CLASS_ARRAY: {
        void* elem = wuq_GetArrayClassElemClass(cls);
        void* ne = wuq_ImportClass(elem, map);
        void* len = wuq_GetArrayClassLengthObj(cls);
        if (len != nullptr) {
            void* nl = MapObj(map, len);
            if (nl == len && ne == elem) return cls;
            // One class per copied length object: every class reaching it shares the array.
            void* made = wuq_AsObj(nl)->vla_class;
            if (nl != len && made != nullptr && wuq_GetArrayClassLengthObj(made) == nl &&
                wuq_GetArrayClassElemClass(made) == ne)
                return made;
            return wuq_NewClassVLA(ne, nl);
        }
        if (ne == elem) return cls;
        if (wuq_IsArrayClassLengthKnown(cls))
            return wuq_NewClassArray(ne, wuq_GetArrayClassLength(cls));
        return wuq_GetArrayClass(ne);
    }
    default:
        return cls;
    }
}

void wuq_VLAClassCorrection(void* oper, hash_Table_r* map)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    // ENTER and START keep their control-flow node in the class field.
    if (o->name != WUQ_OPER_ENTER && o->name != WUQ_OPER_START && o->cls != nullptr) {
        void* nc = wuq_ImportClass(o->cls, map);
        if (nc != o->cls) o->cls = nc;
    }
    if (o->name == WUQ_OPER_N2ND && o->arg3 != nullptr) {
        void* nc = wuq_ImportClass(o->arg3, map);
        if (nc != o->arg3) wuq_SetOperArrDecompArrClass(o, nc);
    }
    if (wuq_IsOperArg1Obj(o) && o->arg1 != nullptr) {
        void* obj = o->arg1;
        void* nc = wuq_ImportClass(wuq_AsObj(obj)->cls, map);
        if (nc != wuq_AsObj(obj)->cls) wuq_MutateObjClass(obj, nc);
    }
}

void wuq_GetVLAClassObjs(void* oper, hash_Table_r* set)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    void* cls = nullptr;
    switch (o->name) {
    case WUQ_OPER_ADD_P:
    case WUQ_OPER_P2P:
    case WUQ_OPER_I2P:
    case WUQ_OPER_OBJ_PTR:
    case WUQ_OPER_READ:
        cls = o->cls;
        break;
    case WUQ_OPER_WRITE:
        if (o->arg2 != nullptr) cls = ((wuq_Oper_r*)o->arg2)->cls;
        break;
    case WUQ_OPER_N2ND:
        cls = o->arg3;
        break;
    default:
        break;
    }
    while (cls != nullptr && wuq_GetClassName(cls) == WUQ_CLASS_PTR)
        cls = wuq_GetPointerClassBaseClass(cls);
    while (cls != nullptr && wuq_GetClassName(cls) == WUQ_CLASS_ARRAY) {
        void* len = wuq_GetArrayClassLengthObj(cls);
        if (len != nullptr) hash_AddRef(set, len, nullptr);
        cls = wuq_GetArrayClassElemClass(cls);
    }
}

// ---- Objects ----------------------------------------------------------------------------------

void* wuq_ImportAutoObj(void* obj, void* target, int kind)
{
    const char* name = wuq_GetObjSymbolName(obj);
    if (name == nullptr || name[0] == '\0') name = "VIRT";
    wuq_Obj_r* s = wuq_AsObj(obj);
    void* copy;
    switch (kind) {
    case WUQ_AUTO_OBJ_VIRT:
        copy = wuq_NewVirtObj(s->cls, target);
        break;
    case WUQ_AUTO_OBJ_USER:
        copy = wuq_NewUserAutoObj(name, s->cls, target);
        break;
    case WUQ_AUTO_OBJ_PARAM:
        copy = wuq_NewParamObj(name, s->cls, target);
        break;
    default:
        return nullptr;
    }
    wuq_Obj_r* t = wuq_AsObj(copy);
    CopyBasicObjInfo(t, s);
    if (s->cls != nullptr && wuq_GetClassName(s->cls) == WUQ_CLASS_PTR)
        t->marks_d |= s->marks_d & WUQ_OBJD_IMPORT_MARK27;
    wuq_InheritObjUsageInfo(obj, copy);
    return copy;
}

hash_Table_r* wuq_ImportProcAutoObjs(void* source, void* target, void* call_site,
                                     int params_as_user_objs, int copy_marks)
{
    wuq_Proc_r* src = (wuq_Proc_r*)source;
    wuq_Proc_r* tgt = (wuq_Proc_r*)target;
    wuq_InheritProcObjLexBlock(tgt->proc_obj, src->proc_obj);
    hash_Table_r* map = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);

    // Collected first: making objects in the target must not disturb the walk of the source
    // when both are one procedure.
    std::vector<void*> params, users, virts;
    for (void* o = src->first_param; o != nullptr && (wuq_AsObj(o)->marks_a & WUQ_OBJA_PARAM) != 0;
         o = wuq_AsObj(o)->next)
        params.push_back(o);
    for (void* o = src->first_user_obj;
         o != nullptr && (wuq_AsObj(o)->marks_a & WUQ_OBJA_VIRT) == 0; o = wuq_AsObj(o)->next)
        users.push_back(o);
    for (void* o = src->first_virt_obj; o != nullptr; o = wuq_AsObj(o)->next)
        virts.push_back(o);

    for (void* old : params) {
        const char* name = wuq_GetObjSymbolNameString(old);
        void* n = params_as_user_objs ? wuq_NewUserAutoObj(name, wuq_AsObj(old)->cls, tgt)
                                      : wuq_NewParamObj(name, wuq_AsObj(old)->cls, tgt);
        wuq_InheritObjInfo(n, old, copy_marks);
        hash_SetEntryVal(hash_AddRef(map, old, nullptr), n);
    }
    if (!params.empty() && !params_as_user_objs) wuq_CorrectProcObjClassByParamsObjsClasses(tgt);

    // The target's user-object names, kept up to date as copies are made.
    hash_Table_r* names = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_NONE, nullptr);
    for (void* o = tgt->first_user_obj;
         o != nullptr && (wuq_AsObj(o)->marks_a & WUQ_OBJA_VIRT) == 0; o = wuq_AsObj(o)->next)
        if (wuq_GetObjSymbolName(o) != nullptr)
            hash_AddString(names, wuq_GetObjSymbolName(o), nullptr);
    std::string name;
    char num[64];
    for (void* old : users) {
        const char* old_name = wuq_GetObjSymbolNameString(old);
        name = old_name;
        if (call_site != nullptr) {
            std::snprintf(num, sizeof num, "_inline%d", ((wuq_Oper_r*)call_site)->ident_num);
            name += num;
        } else {
            name += "_";
            name.append(src->name != nullptr ? src->name : "", 0, 32);
        }
        if (hash_FindString(names, old_name) != nullptr) {
            std::snprintf(num, sizeof num, "_%d", obj_copy_num++);
            name += num;
        }
        void* n = wuq_NewUserAutoObj(name.c_str(), wuq_AsObj(old)->cls, tgt);
        hash_AddString(names, name.c_str(), nullptr);
        wuq_InheritObjInfo(n, old, copy_marks);
        hash_SetEntryVal(hash_AddRef(map, old, nullptr), n);
    }
    hash_DeleteTable(names);
    for (void* old : virts) {
        void* n = wuq_NewVirtObj(wuq_AsObj(old)->cls, tgt);
        wuq_InheritObjInfo(n, old, copy_marks);
        hash_SetEntryVal(hash_AddRef(map, old, nullptr), n);
    }
    for (hash_Entry_r* e = hash_GetFirstEntry(map); e != nullptr; e = hash_GetNextEntry(e)) {
        void* n = hash_GetEntryVal(e);
        void* nc = wuq_ImportClass(wuq_AsObj(n)->cls, map);
        if (nc != wuq_AsObj(n)->cls) wuq_MutateObjClass(n, nc);
    }
    return map;
}

// ---- Operations and blocks --------------------------------------------------------------------

static void* CopyOf(void* src_oper, int slot)
{
    return ((wuq_Oper_r*)src_oper)->temp_attr[slot];
}

static wuq_ArgEntry_r* wuq_ImportOperArgList(wuq_ArgEntry_r* list, mem_Pool_r* arg_pool, int slot)
{
    wuq_ArgEntry_r* head = nullptr;
    wuq_ArgEntry_r** tail = &head;
    for (wuq_ArgEntry_r* e = list; e != nullptr; e = e->next) {
        wuq_ArgEntry_r* n = (wuq_ArgEntry_r*)mem_NewEntry(arg_pool);
        *n = *e;
        n->next = nullptr;
        n->df_edge = nullptr;
        if (e->arg != nullptr) {
            n->arg = (wuq_Oper_r*)CopyOf(e->arg, slot);
            wuq_IncOperUse(n->arg);
        }
        *tail = n;
        tail = &n->next;
    }
    return head;
}

static wuq_Oper_r* wuq_ImportOper(void* oper, void* target, hash_Table_r* map, int slot)
{
    wuq_Oper_r* s = (wuq_Oper_r*)oper;
    wuq_Proc_r* tgt = (wuq_Proc_r*)target;
    wuq_Oper_r* c = wuq_InitOper(tgt->oper_pool); // with its new identifying number
    int32_t ident = c->ident_num;
    *c = *s;
    c->ident_num = ident;
    c->use_count = 0;
    c->prev = c->next = nullptr;
    c->temp_attr[0] = c->temp_attr[1] = nullptr;
    int fixed = wuq_GetOperNameFixedArgs((wuq_OperName_t)s->name);
    if (wuq_IsOperNameHasArgList((wuq_OperName_t)s->name) && s->arg2 != nullptr)
        c->arg2 = wuq_ImportOperArgList((wuq_ArgEntry_r*)s->arg2, tgt->arg_list_pool, slot);
    if (fixed >= 1) {
        if (wuq_IsOperArg1Obj(s)) {
            c->arg1 = MapObj(map, s->arg1);
        } else if (wuq_IsOperArg1Oper(s)) {
            c->arg1 = CopyOf(s->arg1, slot);
            wuq_IncOperUse(c->arg1);
        }
        if (fixed == 2 && wuq_IsOperArg2Oper(s)) {
            c->arg2 = CopyOf(s->arg2, slot);
            wuq_IncOperUse(c->arg2);
        }
        if ((s->name == WUQ_OPER_BRANCH || s->name == WUQ_OPER_SWITCH) && s->arg2 != nullptr)
            c->arg2 = wuq_CopyOperLabelList((wuq_LabelEntry_r*)s->arg2, tgt->arg_list_pool);
        if (s->name == WUQ_OPER_SWITCH) state_SetStateValue(tgt->states, 46, 1);
    } else {
        if (s->name == WUQ_OPER_CONST && s->arg1 != nullptr &&
            wuq_GetConstKind(s->arg1) == WUQ_CONST_ADDR) {
            void* k = s->arg1;
            void* nc = wuq_ImportClass(wuq_GetConstClass(k), map);
            if (nc != wuq_GetConstClass(k))
                c->arg1 = wuq_MakeConstAddr(nc, wuq_GetConstAddrKind(k), wuq_GetConstAddrBase(k),
                                            wuq_GetConstAddrOffset(k));
        }
        if (s->name == WUQ_OPER_ENTER && wuq_GetOperLabelAttr(s) == WUQ_LABEL_LANDING_PAD) {
            c->arg1 = nullptr;
            wuq_InheritOperLabelLandingPad(c, s);
        }
    }
    wuq_VLAClassCorrection(c, map);
    // The inliner finds each copy's original, and each original's copy, through the graph nodes.
    if (wuq_GetProcState(tgt, WUQ_PROC_STATE_OPER_GRAPH) && tgt->proc_graph != nullptr) {
        graph_GetNodeRec(c)->copy = s;
        wuq_Proc_r* src = (wuq_Proc_r*)wuq_GetOperProc(s);
        if (wuq_GetProcState(src, WUQ_PROC_STATE_OPER_GRAPH) && src->proc_graph != nullptr)
            graph_GetNodeRec(s)->copy = c;
    }
    wuq_CallMakeOperHook(c);
    return c;
}

void* wuq_ImportBlock(void* start, void* target, hash_Table_r* map, int inline_returns,
                      void* result_obj, void* continuation, int slot)
{
    wuq_Oper_r* s = (wuq_Oper_r*)start;
    wuq_Proc_r* tgt = (wuq_Proc_r*)target;
    bool df = wuq_GetProcState(tgt, WUQ_PROC_STATE_OPER_EDGES) != 0;
    wuq_Oper_r* cs = wuq_ImportOper(s, target, map, slot);
    if (inline_returns && cs->name == WUQ_OPER_START) {
        cs->name = WUQ_OPER_ENTER;
        cs->flags &= ~WUQ_OPER_FLAG_VOLATILE;
    }
    s->temp_attr[slot] = cs;
    wuq_Oper_r* end = s->partner;
    wuq_Oper_r* last = cs;
    for (wuq_Oper_r* o = s->next; o != nullptr; o = o->next) {
        wuq_Oper_r* c;
        if (inline_returns && (o->name == WUQ_OPER_RETVAL || o->name == WUQ_OPER_RET)) {
            if (o->name == WUQ_OPER_RETVAL && result_obj != nullptr && o->arg1 != nullptr) {
                void* w = wuq_MakeOperWrite(result_obj, 1, CopyOf(o->arg1, slot), last);
                wuq_InheritOperLexBlock(w, o);
                last = (wuq_Oper_r*)w;
            }
            c = (wuq_Oper_r*)wuq_MakeOperEnd(continuation, last);
        } else {
            c = wuq_ImportOper(o, target, map, slot);
            wuq_LinkOpers(last, c);
            if (df) wuq_MakeOperDFEdges(c);
        }
        o->temp_attr[slot] = c;
        last = c;
        if (o == end) break;
    }
    cs->partner = last;
    last->partner = cs;
    return cs;
}

// ---- Procedure statics to module scope --------------------------------------------------------

static void MoveStaticToModule(wuq_Obj_r* o, wuq_Module_r* m)
{
    o->owner = m;
    wuq_ExpandObjBindStaticProcToStatic(o);
    o->lex_block = nullptr;
    o->prev = m->last_obj;
    o->next = nullptr;
    if (m->last_obj != nullptr)
        wuq_AsObj(m->last_obj)->next = o;
    else
        m->first_obj = o;
    m->last_obj = o;
}

void wuq_ExpandProcStaticObjsScope(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    wuq_Module_r* m = wuq_GetProcModule(p);
    void* o = p->first_static_obj;
    p->first_static_obj = p->last_static_obj = nullptr;
    while (o != nullptr) {
        void* next = wuq_AsObj(o)->next;
        MoveStaticToModule(wuq_AsObj(o), m);
        o = next;
    }
}

static void ExpandObjScope(void* obj, hash_Table_r* walked);

static void wuq_ExpandInitDataScope(void* k, hash_Table_r* walked)
{
    if (k == nullptr) return;
    wuq_ConstKind_t kind = wuq_GetConstKind(k);
    if (kind == WUQ_CONST_ADDR) {
        if (wuq_GetConstAddrKind(k) == WUQ_CONST_ADDR_OBJ)
            ExpandObjScope(wuq_GetConstAddrBase(k), walked);
        return;
    }
    if (kind != WUQ_CONST_AGGR) return;
    unsigned int created = 0;
    hash_AddRef(walked, k, &created);
    if (!created) return;
    for (uint64_t i = 0, n = wuq_GetConstAggrNumInits(k); i < n; i++)
        wuq_ExpandInitDataScope(wuq_GetConstAggrNthElem(k, i), walked);
}

static void ExpandObjScope(void* obj, hash_Table_r* walked)
{
    wuq_Obj_r* o = wuq_AsObj(obj);
    if (((o->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT) != WUQ_SCOPE_PROC) return;
    if ((o->marks_a & WUQ_OBJA_AUTO) != 0) return;
    wuq_Proc_r* p = (wuq_Proc_r*)o->owner;
    if (o->prev != nullptr)
        wuq_AsObj(o->prev)->next = o->next;
    else
        p->first_static_obj = o->next;
    if (o->next != nullptr)
        wuq_AsObj(o->next)->prev = o->prev;
    else
        p->last_static_obj = o->prev;
    // Moved before the initialiser is walked: a cycle of statics meets a module-scope object.
    MoveStaticToModule(o, wuq_GetProcModule(p));
    if (((o->marks_a & WUQ_OBJA_DEF_MASK) >> WUQ_OBJA_DEF_SHIFT) == WUQ_OBJ_DEFINED_INIT)
        wuq_ExpandInitDataScope(o->def.ref, walked);
}

void wuq_ExpandProcStaticObjScope(void* obj)
{
    hash_Table_r* walked = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    ExpandObjScope(obj, walked);
    hash_DeleteTable(walked);
}
