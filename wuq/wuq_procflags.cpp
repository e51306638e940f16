// Per-procedure option flags: the copy of the inherited flags between procedures.
#include "wuq/wuq_procflags.h"

// Bits of flag word 1 a clone inherits: everything from bit 2 up to the to-be-optimised bit 24;
// the language (31-29), the IR level (28-26) and the GSR flag (1) stay the target's.
static const uint32_t InheritedMask1 = 0x01fffffcu;
// Flag word 2: the SLE level and bits 28-25; OpenMP-applied (24) is only ever added.
static const uint32_t InheritedMask2 = 0xfe000000u;
static const uint32_t OmpAppliedBit = 1u << 24;

void wuq_InheritProcFlags(void* proc, const void* from_proc)
{
    wuq_Proc_r* to = (wuq_Proc_r*)proc;
    const wuq_Proc_r* from = (const wuq_Proc_r*)from_proc;
    to->flags1 = (to->flags1 & ~InheritedMask1) | (from->flags1 & InheritedMask1);
    to->flags2 = (to->flags2 & ~InheritedMask2) | (from->flags2 & InheritedMask2) |
                 (from->flags2 & OmpAppliedBit);
}
