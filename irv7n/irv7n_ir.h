// A procedure's low-level form: the IR record with its pools, the operation and operand records,
// and the making, chaining and reading of operations and their operand lists.
#ifndef VYQ_IRV7N_IRV7N_IR_H
#define VYQ_IRV7N_IRV7N_IR_H

#include <cstddef>
#include <cstdint>

#include "support/mem_manager.h"

// ---- Operands ----------------------------------------------------------------------------------
// Descriptor word: dfFlag 31, type 26-30, format 18-25, asmParam 10-17, callArgPos 3-9, floating
// call argument 2. Literal word: litKind 28-31.
struct irv7n_Operand_r {
    irv7n_Operand_r* next;
    uint32_t descr;
    uint32_t lit;
    int64_t cachedObj;
    union {
        struct {
            int32_t regNum;
            uint32_t regAttrs; // predctPatn in bits 22-23
        } reg;
        void* constant; // a typed constant
    } value;
};
static_assert(sizeof(irv7n_Operand_r) == 32, "an operand is also a data-flow edge's user part");

enum : unsigned {
    IRV7N_OPND_EMPTY = 0,
    IRV7N_OPND_VIRT_INT = 1,
    IRV7N_OPND_VIRT_FLOAT = 2,
    IRV7N_OPND_IN_LOCAL = 3,
    IRV7N_OPND_OUT = 4,
    IRV7N_OPND_GLOBAL = 5,
    IRV7N_OPND_SYSTEM = 6,
    IRV7N_OPND_VIRT_PRED = 7,
    IRV7N_OPND_FLOAT = 8,
    IRV7N_OPND_PREFETCH = 9,
    IRV7N_OPND_LOOP_GEN = 10,
    IRV7N_OPND_PRED2 = 11,
    IRV7N_OPND_CC = 12,
    IRV7N_OPND_CONST = 14,
    IRV7N_OPND_LIT_ADDR = 15,
    IRV7N_OPND_CONST_LAST = 20,
};
inline constexpr int IRV7N_REG_KINDS = 18;

// A register passed by value: the kind in the high 32 bits, the number in the low 32 bits.
typedef uint64_t irv7n_Reg_r;

inline unsigned irv7n_GetOperandType(const irv7n_Operand_r* a) { return (a->descr >> 26) & 31; }
inline unsigned irv7n_GetOperandFormat(const irv7n_Operand_r* a) { return (a->descr >> 18) & 255; }
inline unsigned irv7n_GetOperandPredctPatn(const irv7n_Operand_r* a)
{
    return (a->value.reg.regAttrs >> 22) & 3;
}
inline bool irv7n_IsOperandConst(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    return t >= IRV7N_OPND_CONST && t <= IRV7N_OPND_CONST_LAST;
}
inline bool irv7n_IsOperandPredct(const irv7n_Operand_r* a)
{
    return ((1u << irv7n_GetOperandType(a)) & ((1u << 7) | (1u << 11) | (1u << 12))) != 0;
}
void irv7n_SetOperandType(irv7n_Operand_r* a, unsigned type);
void irv7n_SetOperandFormat(irv7n_Operand_r* a, unsigned format);
void irv7n_SetOperandPredctPatn(irv7n_Operand_r* a, unsigned patn);
// A fresh operand: empty, no inline-assembly parameter or call position, no cached object.
void irv7n_InitStrOperand(irv7n_Operand_r* a);
// A copy in the IR's operand pool with the data-flow flag clear; `next` is copied unchanged.
irv7n_Operand_r* irv7n_NewOperand(void* ir, const irv7n_Operand_r* a);
irv7n_Reg_r irv7n_GetOperandReg(const irv7n_Operand_r* a);
bool irv7n_IsFormatsEquiv(unsigned f1, unsigned f2);

struct list_Unit_r;
// ---- Operations --------------------------------------------------------------------------------
// operFlags: name 21-31, guarded 18, fromAsm 17, predctPos 13-16 (signed, -1 none),
// fromAsmVolatile 3.
struct irv7n_Oper_r {
    irv7n_Operand_r* argsList;
    irv7n_Operand_r* resultsList;
    irv7n_Oper_r* next;
    irv7n_Oper_r* prev;
    int32_t identNum;
    uint32_t srcSeq;
    uint32_t operFlags;
    uint32_t spare;
    uint64_t specAttrs[8];
    void* addOpnds;
    // The optimiser's fields (irv7nopt_InitOperOptFields gives their starting values).
    void* block;
    void* indexExpr;
    void* ipaRes;
    void* dfaRes;
    void* conClass;
    list_Unit_r* ldLockList;
    list_Unit_r* ldCheckList;
    double counter; // -1.0 not computed
    int32_t earlyTime;
    int32_t lateTime;
    int32_t ppgIndex; // -2 none
    int32_t numTests;
    int32_t ppgAuxIndex;
    int32_t recovIndex; // -1 none
    int32_t touched;
    uint32_t spare2;
    void* tempAttrEntries[6];
};

// ---- The IR record -----------------------------------------------------------------------------
struct list_Unit_r;
struct hash_Table_r;
struct arr_Array_t;

// A temporary attribute slot: its entry pool, and inUse (bit 0) with the entry size (bits 1-31).
struct irv7n_TempAttrSlot_r {
    mem_Pool_r* entriesPool;
    uint32_t word;
};

struct irv7n_IR_r {
    irv7n_Oper_r* firstOper;
    mem_Pool_r* opersPool;
    mem_Pool_r* operandsPool;
    void* proc;
    // The optimiser's def-use graph (irv7nopt_CreateDUGraph): its node pool, the edge pool of
    // space 2, and the graph (the IR itself once made, or the analysis' record around it).
    mem_Pool_r* duNodePool;
    mem_Pool_r* duEdgePool;
    void* duGraph;
    mem_Pool_r* listPool;
    mem_Pool_r* strPool;
    mem_Pool_r* asmFloatPool; // inline-assembly texts
    mem_Pool_r* asmDescrPool;
    mem_Pool_r* labelsPool;
    mem_Pool_r* wiPool;
    list_Unit_r* wiList;
    mem_Pool_r* layoutsPool; // null for the copy form
    uint32_t* layoutProc;    // the six words of the procedure's layout summary
    mem_Pool_r* hashTblsPool;
    mem_Pool_r* tempOperandsPool;
    void* lsda;
    void* valNumRes;
    mem_Pool_r* numericTblPool; // made on first use
    void* numericTbl;
    arr_Array_t* vsoArray;
    hash_Table_r* vsoBySym;
    irv7n_TempAttrSlot_r tempAttrs[6];
    int32_t resLastReg;
    int32_t nextIdentNum;
    int32_t lastVso;
    int32_t nextRecovIndex;
    int32_t lastTouch;
    uint32_t spare;
    uint32_t irFlags; // IR type 29-31, no-frame attribute 28, free virtual registers 27,
                      // conservative multi-format 26, thunk 25, asmInlineOpers 24,
                      // loopHeadsReal 23, dblFlag 22
    // The optimiser's fields (irv7nopt_CreateIR); all null in a form made by irv7n_CreateIR.
    arr_Array_t* regTables[IRV7N_REG_KINDS];
    void* signature;
    mem_Pool_r* sigLayoutPool;
    mem_Pool_r* sigEntryPool;
    mem_Pool_r* sigListPool;
    mem_Pool_r* sigPool;
    mem_Pool_r* rsaPool;
    mem_Pool_r* rsaConditionPool;
    mem_Pool_r* operHashPool;
    arr_Array_t* correctors; // ten list headers, one per transform type; null until needed
    hash_Table_r* deadObjs;
    void* peepholeInfo;
    void* ldaInfo;
    void* rsaData;
    void* loopCounterVersioningInfo;
    void* gsrAlignObj;
    void* gsrScaleObj;
    void* gsrMaskObj;
    void* gsrIrndObj;
    void* fsrRdObj;
    void* fsrFccObj;
    int32_t freeRegLists[39]; // three size classes for each of register kinds 0 to 12
};

// Makes the IR pool once per process (irv7n_Init).
void irv7n_InitIRPool();
// The IR types: 2 a procedure's working form, 3 the optimiser's copy form.
void* irv7n_CreateIR(unsigned type);
void irv7n_DeleteIR(void* ir);
inline irv7n_IR_r* irv7n_GetIRRec(void* ir) { return (irv7n_IR_r*)ir; }
// The IR an operation or operand belongs to: the owner of the pool it came from.
inline void* irv7n_GetEntryIR(const void* entry) { return mem_GetEntryPool(entry)->owner; }
void irv7n_IncIRLastTouch(void* ir);
mem_Pool_r* irv7n_GetIrTempOperandsPool(void* ir);
bool irv7n_IsAsmInlineOpersInIR(void* ir);
void irv7n_SetAsmInlineOpersInIR(void* ir, bool on);

// Procedure-level values, given the wuq procedure whose irv7n form holds them.
void* irv7n_GetProcValNumRes(void* proc);
void irv7n_SetProcValNumRes(void* proc, void* results);
// Returns the current recovery index and moves to the next.
int irv7n_AllocProcRecovIndex(void* proc);
// The procedure's table of unique numeric values, made on first use.
void* irv7n_GetProcNumericTable(void* proc);

// The operand arrays are copied, not kept. `after` gets the new operation as its successor; the
// caller relinks after's former successor.
irv7n_Oper_r* irv7n_NewOperInternal(void* ir, unsigned name, const irv7n_Operand_r* args,
                                    int nargs, const irv7n_Operand_r* predicate,
                                    const irv7n_Operand_r* results, int nres, irv7n_Oper_r* after);
void irv7n_LinkOpers(irv7n_Oper_r* a, irv7n_Oper_r* b);
// Inserts x just before y.
void irv7n_InsOper(irv7n_Oper_r* x, irv7n_Oper_r* y);
void irv7n_SetOperArgsList(irv7n_Oper_r* oper, irv7n_Operand_r* first);
void irv7n_SetOperResultsList(irv7n_Oper_r* oper, irv7n_Operand_r* first);
// n from 1; any n below 2 gives the first.
irv7n_Operand_r* irv7n_GetOperArg(const irv7n_Oper_r* oper, int n);
irv7n_Operand_r* irv7n_GetOperRes(const irv7n_Oper_r* oper, int n);
int irv7n_GetOperNumArgs(const irv7n_Oper_r* oper);
bool irv7n_IsOperGuarded(const irv7n_Oper_r* oper);
int irv7n_GetOperPredctPos(const irv7n_Oper_r* oper);
void irv7n_SetOperPredct(irv7n_Oper_r* oper, const irv7n_Operand_r* predicate);
// Speculative mode does not exist on this target.
void irv7n_SetOperModeSpec(irv7n_Oper_r* oper);
int irv7n_GetOperTouched(const irv7n_Oper_r* oper);
void irv7n_TouchOper(irv7n_Oper_r* oper);
// Returns the old number.
int irv7n_SetOperIdentNum(irv7n_Oper_r* oper, int n);
void irv7n_SetOperIsFromAsm(irv7n_Oper_r* oper, unsigned flag, const char* comment);
void irv7n_SetOperIsFromAsmVolatile(irv7n_Oper_r* oper, unsigned flag, const char* comment);
struct irv7n_AsmDescr_r;
// Attaches an inline-assembly descriptor: its operands become the operation's additional
// operands, one per register, and the descriptor keeps their parameter numbers.
void irv7n_SetOperAsmDescr(irv7n_Oper_r* oper, irv7n_AsmDescr_r* descr);
irv7n_AsmDescr_r* irv7n_GetOperAsmDescr(const irv7n_Oper_r* oper);
bool irv7n_IsOperFromAsm(const irv7n_Oper_r* oper);
bool irv7n_IsOperFromAsmVolatile(const irv7n_Oper_r* oper);
void irv7n_CopyOperSpecificAttrs(const irv7n_Oper_r* src, irv7n_Oper_r* dst, const char* comment);
void irv7n_SetOperMOVAAm(irv7n_Oper_r* oper, unsigned v);
unsigned irv7n_GetOperMOVAAm(const irv7n_Oper_r* oper);
unsigned irv7n_GetOperMOVAInd(const irv7n_Oper_r* oper);
unsigned irv7n_GetOperMOVAAreaNum(const irv7n_Oper_r* oper);
// The array-unit register that the first argument, a constant, encodes; each result is stored
// only through a pointer that is not null.
void irv7n_GetOperAAUReg(const irv7n_Oper_r* oper, unsigned* kind, unsigned* number);

#endif
