// Operation latencies: the flow delay between a producing and a consuming operation from the
// machine description's delay matrices, with the corrections of the options and processor model.
#define VYQ_FRIMO32_PER_BUILD // names and the frimo rules are this build's
#include "irv7n/irv7n_latency.h"

#include "irv7n/irv7n_opername.h"
#include "support/scr.h"
#include "target/mdes_opers.h"

static bool irv7n_DelayOptionsRead = false;
static bool irv7n_ReduceStoreDelay = false;
static bool irv7n_PredCtLatency1 = false;
static bool irv7n_PredIntCtLatency1 = false;
static bool irv7n_PredFpCtLatency2 = false;

void irv7n_ReadDelayOptions()
{
    irv7n_ReduceStoreDelay = scr_GetBoolOptionWithDefault("reduce_store_delay", 0) != 0;
    irv7n_PredCtLatency1 = scr_GetBoolOptionWithDefault("pred_ct_latency_1", 0) != 0;
    irv7n_PredIntCtLatency1 = scr_GetBoolOptionWithDefault("predint_ct_latency_1", 0) != 0;
    irv7n_PredFpCtLatency2 = scr_GetBoolOptionWithDefault("predfp_ct_latency_2", 0) != 0;
    irv7n_DelayOptionsRead = true;
}

static unsigned irv7n_Row(unsigned name)
{
    return mdes_OperDelayDescr[mdes_sparc_OperNameAttrTable[name].delayDescr][0];
}

static unsigned irv7n_Col(unsigned name)
{
    return mdes_OperDelayDescr[mdes_sparc_OperNameAttrTable[name].delayDescr][3];
}

static bool irv7n_IsCondProducer(unsigned name)
{
    return (mdes_GetOperNameOperandsDescr(name)->firstKindsMask & 0x1080u) != 0;
}

static bool irv7n_IsControlTransfer(unsigned name)
{
    return irv7n_IsOperNameIn(name, IRV7N_OP_BRANCH, IRV7N_OP_LEAF_RETURN) || name == IRV7N_OP_END;
}

unsigned irv7n_CalcDelayDstSrc(const irv7n_Oper_r* producer, const irv7n_Oper_r* consumer,
                               const uint8_t* matrix, int row_length, int)
{
    if (!irv7n_DelayOptionsRead) irv7n_ReadDelayOptions();
    unsigned p = irv7n_GetOperName(producer), c = irv7n_GetOperName(consumer);
    if (irv7n_IsCondProducer(p) && irv7n_IsControlTransfer(c)) {
        if (irv7n_PredCtLatency1) return 1;
        bool fcmp = irv7n_IsOperNameIn(p, IRV7N_OP_FCMPs, IRV7N_OP_FCMPODd);
        if (fcmp && irv7n_PredFpCtLatency2) return 2;
        if (!fcmp && irv7n_PredIntCtLatency1) return 1;
    }
#ifdef VYQ_FRIMO32
    unsigned row = p == IRV7N_OP_LDGDD ? 5 : irv7n_Row(p);
#else
    unsigned row = irv7n_Row(p);
#endif
    unsigned d = matrix[row * (unsigned)row_length + irv7n_Col(c)];
    if (c == IRV7N_OP_ASM_GNU) {
        d = 1;
    }
#ifndef VYQ_FRIMO32
    else if ((p == IRV7N_OP_FLDW || p == IRV7N_OP_FLDD || p == IRV7N_OP_FLDQ) && d > 0) {
        d--;
    }
#endif
    uint32_t mode = mdes_sparc_CompileMode.mode;
    if (irv7n_OperNameAttrTable[c].flags & IRV7N_ATTR_STORE) {
        if ((mode & ~0x60u) == 0 || (irv7n_ReduceStoreDelay && (mode & ~0x70u) == 0)) d = 1;
    }
    return d;
}

unsigned irv7n_CalcRFDelayPredSucc(const irv7n_Oper_r* producer, const irv7n_Oper_r* consumer,
                                   int, int)
{
    return irv7n_CalcDelayDstSrc(producer, consumer, mdes_ArchDescr_p->rfDelays, 7, 0);
}

unsigned irv7n_CalcPFFlowDelayPredSucc(const irv7n_Oper_r* producer, const irv7n_Oper_r* consumer)
{
    return irv7n_CalcDelayDstSrc(producer, consumer, mdes_ArchDescr_p->pfDelays, 5, 0);
}

unsigned irv7n_CalcDelayDstSrcByName(unsigned producer, unsigned consumer, const uint8_t* matrix,
                                     int row_length)
{
    if (producer == IRV7N_OP_WR && consumer == IRV7N_OP_RD) return 4;
    return matrix[irv7n_Row(producer) * (unsigned)row_length + irv7n_Col(consumer)];
}

unsigned irv7n_GetOperDelaySimple(unsigned name)
{
    return irv7n_CalcDelayDstSrcByName(name, IRV7N_OP_MOVs, mdes_ArchDescr_p->rfDelays, 7);
}

static const uint8_t* irv7n_RFRow(unsigned name)
{
    return mdes_ArchDescr_p->rfDelays + irv7n_Row(name) * 7;
}

unsigned irv7n_GetOperRFStageDelay(const irv7n_Oper_r* oper)
{
    return irv7n_RFRow(irv7n_GetOperName(oper))[6];
}

unsigned irv7n_GetOperMinFlowDelay(const irv7n_Oper_r* oper)
{
    const uint8_t* row = irv7n_RFRow(irv7n_GetOperName(oper));
    unsigned m = row[1];
    for (int i = 2; i <= 6; i++)
        if (row[i] < m) m = row[i];
    return m;
}

unsigned irv7n_GetCombOperNameBypassDelay(unsigned n)
{
    if (n == IRV7N_OP_CIs || n == IRV7N_OP_CIs_2 || n == IRV7N_OP_CId || n == IRV7N_OP_CId_2)
        return irv7n_RFRow(n)[1];
    if (irv7n_IsOperNameIn(n, IRV7N_OP_CFs, IRV7N_OP_CQPFd) || n == IRV7N_OP_PLOG || n == IRV7N_OP_QPLOG ||
        irv7n_IsOperNameIn(n, IRV7N_OP_FMAs, IRV7N_OP_FNMSd) || irv7n_IsOperNameIn(n, IRV7N_OP_QPFMAS, IRV7N_OP_QPFMSAD))
        return irv7n_RFRow(n)[3];
    return 255;
}
