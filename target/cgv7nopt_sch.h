// The code generator's per-procedure scheduling data: the two per-operation records every
// scheduler and the allocator read, their attribute slots and pool, and the final-schedule flag.
#ifndef VYQ_TARGET_CGV7NOPT_SCH_H
#define VYQ_TARGET_CGV7NOPT_SCH_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_tempattr.h"
#include "target/cgv7nopt_pending19.h"

struct cgv7nopt_WI_t;
struct mem_Pool_r;
struct list_Unit_r;
struct hash_Table_r;

// The slot number that means "no slot reserved".
inline constexpr irv7n_OperTempAttr_t CGV7NOPT_NO_SLOT = 7;
inline constexpr uint8_t CGV7NOPT_NO_UNIT = 7;

enum cgv7nopt_OperState_t : unsigned {
    CGV7NOPT_STATE_UNSEEN = 0,
    CGV7NOPT_STATE_WAITING = 1,
    CGV7NOPT_STATE_READY = 2,
    CGV7NOPT_STATE_SCHEDULED = 3,
};

// In the slot cgv7nopt_OperShedAttr. Times are half-cycles.
struct cgv7nopt_OperSchedAttr_t {
    int32_t time;
    int32_t pending;
    uint8_t unit;
    uint8_t subunit;
    uint8_t state;
    uint8_t spare;
};

// In the slot cgv7nopt_SchedTempAttr, from cgv7nopt_SchedAttrPool.
struct cgv7nopt_OperAttr_t {
    int32_t argreg[3];
    int32_t resreg;
    int32_t predreg;
    int32_t spare[3];
    int32_t argLP[8];
    double weight;
    cgv7nopt_WI_t* wi;
    cgv7nopt_WI_t* finalwi;
    int32_t cycle;
    int32_t position;
};

extern irv7n_OperTempAttr_t cgv7nopt_SchedTempAttr;
extern irv7n_OperTempAttr_t cgv7nopt_OperShedAttr;
extern mem_Pool_r* cgv7nopt_SchedAttrPool;

extern mem_Pool_r* cgv7nopt_TablesPool;
extern mem_Pool_r* cgv7nopt_ListsPool;
// Node to the first wide instruction of its schedule; such a node carries CGV7NOPT_NODE_SCHEDULED.
extern hash_Table_r* cgv7nopt_SchedESBTable;
// The first wide instructions of the scheduled blocks, in program order.
extern list_Unit_r* cgv7nopt_SchedESBList;
extern hash_Table_r* cgv7nopt_RecurOpersRefsTable;
extern hash_Table_r* cgv7nopt_DUDelayTable;
extern hash_Table_r* cgv7nopt_BRegDelayTable;
extern cgv7nopt_WI_t* cgv7nopt_CurWIRef;
extern void* cgv7nopt_IR;
extern int cgv7nopt_CheckDUPreds;
extern int cgv7nopt_CheckHWBugs;

// The control-flow node flag of a node that has a schedule; only the code generator sets it.
inline constexpr uint32_t CGV7NOPT_NODE_SCHEDULED = 1u << 7;

// Whether the schedule being built is final (cgv7nopt_IsFinalSched reads it).
void cgv7nopt_SetFinalSched(int on);

// The operation's records; null when it has none.
cgv7nopt_OperAttr_t* cgv7nopt_GetOperAttr(const irv7n_Oper_r* oper);
cgv7nopt_OperSchedAttr_t* cgv7nopt_GetOperSchedAttr(const irv7n_Oper_r* oper);

// A zeroed record from cgv7nopt_SchedAttrPool in the operation's cgv7nopt_SchedTempAttr slot.
cgv7nopt_OperAttr_t* cgv7nopt_NewOperAttr(irv7n_Oper_r* oper);
// argreg, resreg and predreg from the operation's virtual-register operands; arguments past the
// third are not recorded.
void cgv7nopt_InitOperOpndsSchedAttr(irv7n_Oper_r* oper);

// A zeroed scheduling record (unit none, weight 1.0) for an operation made after the set-up;
// an operation that has one already is an internal error.
void cgv7nopt_CreateOperSchedAttr(irv7n_Oper_r* oper);
void cgv7nopt_SetOperShedAttrNull(irv7n_Oper_r* oper);

// The scheduling data of the code generator's own pipeline: made by the back-end set-up, the
// def-use delays dropped when the scheduling form closes, everything freed by the back-end close.
int cgv7nopt_InitScheduling(void* ir);
void cgv7nopt_DeleteSchedulingTemps();
void cgv7nopt_DoneScheduling(void* ir);

// The set-up and release for schedulers outside the scheduling phase; the release leaves no
// record, flag, slot or pool behind.
void cgv7nopt_InitSchedProcData(void* ir);
void cgv7nopt_FreeSchedProcData();

#endif
