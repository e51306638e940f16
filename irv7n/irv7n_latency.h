// Operation latencies: the flow delay between a producing and a consuming operation from the
// machine description's delay matrices, with the corrections of the options and processor model.
#ifndef VYQ_IRV7N_IRV7N_LATENCY_H
#define VYQ_IRV7N_IRV7N_LATENCY_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

// (Re)reads the four latency options; the first delay computation does it on its own.
void irv7n_ReadDelayOptions();
unsigned irv7n_CalcDelayDstSrc(const irv7n_Oper_r* producer, const irv7n_Oper_r* consumer,
                               const uint8_t* matrix, int row_length, int unused);
unsigned irv7n_CalcRFDelayPredSucc(const irv7n_Oper_r* producer, const irv7n_Oper_r* consumer,
                                   int unused_a, int unused_b);
unsigned irv7n_CalcPFFlowDelayPredSucc(const irv7n_Oper_r* producer, const irv7n_Oper_r* consumer);
// The plain matrix entry, except WR before RD, which takes 4.
unsigned irv7n_CalcDelayDstSrcByName(unsigned producer, unsigned consumer, const uint8_t* matrix,
                                     int row_length);
unsigned irv7n_GetOperDelaySimple(unsigned name);
unsigned irv7n_GetOperRFStageDelay(const irv7n_Oper_r* oper);
unsigned irv7n_GetOperMinFlowDelay(const irv7n_Oper_r* oper);
// 255 for a name without a bypass.
unsigned irv7n_GetCombOperNameBypassDelay(unsigned name);

#endif
