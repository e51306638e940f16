// The code generator's per-procedure scheduling data: the two per-operation records every
// scheduler and the allocator read, their attribute slots and pool, and the final-schedule flag.
#define VYQ_FRIMO32_PER_BUILD // the operation name indexes the machine description
#include "target/cgv7nopt_sch.h"

#include <cstring>

#include "irv7n/irv7n_opername.h"
#include "support/ice.h"
#include "support/mem_manager.h"
#include "target/mdes_opers.h"

irv7n_OperTempAttr_t cgv7nopt_SchedTempAttr = CGV7NOPT_NO_SLOT;
irv7n_OperTempAttr_t cgv7nopt_OperShedAttr = CGV7NOPT_NO_SLOT;
mem_Pool_r* cgv7nopt_SchedAttrPool = nullptr;

static int isFinalSched = 0;

void cgv7nopt_SetFinalSched(int on)
{
    isFinalSched = on;
}

int cgv7nopt_IsFinalSched()
{
    return isFinalSched;
}

cgv7nopt_OperAttr_t* cgv7nopt_GetOperAttr(const irv7n_Oper_r* oper)
{
    if (cgv7nopt_SchedTempAttr == CGV7NOPT_NO_SLOT) return nullptr;
    return (cgv7nopt_OperAttr_t*)irv7n_GetOperTempAttrEntry(oper, cgv7nopt_SchedTempAttr);
}

cgv7nopt_OperSchedAttr_t* cgv7nopt_GetOperSchedAttr(const irv7n_Oper_r* oper)
{
    if (cgv7nopt_OperShedAttr == CGV7NOPT_NO_SLOT) return nullptr;
    return (cgv7nopt_OperSchedAttr_t*)irv7n_GetOperTempAttrEntry(oper, cgv7nopt_OperShedAttr);
}

cgv7nopt_OperAttr_t* cgv7nopt_NewOperAttr(irv7n_Oper_r* oper)
{
    VYQ_CHECK(cgv7nopt_SchedTempAttr != CGV7NOPT_NO_SLOT, "no scheduling attribute slot");
    cgv7nopt_OperAttr_t* a = (cgv7nopt_OperAttr_t*)mem_NewEntry(cgv7nopt_SchedAttrPool);
    std::memset((void*)a, 0, sizeof *a);
    oper->tempAttrEntries[cgv7nopt_SchedTempAttr] = a;
    return a;
}

// Register kinds 1, 2, 10 and 11: the virtual registers the allocator assigns.
static int VirtRegNum(const irv7n_Operand_r* a)
{
    if (a == nullptr) return 0;
    unsigned t = irv7n_GetOperandType(a);
    bool virt = t == IRV7N_OPND_VIRT_INT || t == IRV7N_OPND_VIRT_FLOAT ||
                t == IRV7N_OPND_LOOP_GEN || t == IRV7N_OPND_PRED2;
    return virt ? a->value.reg.regNum : 0;
}

void cgv7nopt_InitOperOpndsSchedAttr(irv7n_Oper_r* oper)
{
    cgv7nopt_OperAttr_t* attr = cgv7nopt_GetOperAttr(oper);
    VYQ_CHECK(attr != nullptr, "operation without scheduling record");
    // Only the first three arguments have room; the rest stay unrecorded rather than spill
    // into the neighbouring fields.
    int i = 0;
    for (const irv7n_Operand_r* a = oper->argsList; a != nullptr && i < 3; a = a->next, i++)
        attr->argreg[i] = VirtRegNum(a);
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(irv7n_GetOperName(oper));
    if (d != nullptr && d->hasResult) attr->resreg = VirtRegNum(oper->resultsList);
    int pos = irv7n_GetOperPredctPos(oper);
    const irv7n_Operand_r* p = oper->argsList;
    for (int k = 0; pos >= 0 && p != nullptr && k < pos; k++)
        p = p->next;
    if (pos >= 0) attr->predreg = VirtRegNum(p);
}
