// Per-procedure option flags: the two flag words of a procedure record that say under which
// floating-point, aliasing, inlining and optimisation rules its body is optimised.
#ifndef VYQ_WUQ_WUQ_PROCFLAGS_H
#define VYQ_WUQ_WUQ_PROCFLAGS_H

#include <cstdint>

#include "wuq/wuq_module.h"

// Flag word 1: the language and the IR level are read directly.
#define WUQ_PROC_LANG_SHIFT 29
#define WUQ_PROC_IR_LEVEL_SHIFT 26
#define WUQ_PROC_FIELD3_MASK 7u

// A field of width bits at shift; setters keep only the argument's low bits.
inline unsigned wuq_GetProcFlagField(uint32_t word, unsigned shift, unsigned width)
{
    return (word >> shift) & ((1u << width) - 1u);
}
inline uint32_t wuq_PutProcFlagField(uint32_t word, unsigned shift, unsigned width, unsigned v)
{
    uint32_t mask = ((1u << width) - 1u) << shift;
    return (word & ~mask) | ((v << shift) & mask);
}

inline wuq_LangType_t wuq_GetProcLang(const void* proc)
{
    return (wuq_LangType_t)(((const wuq_Proc_r*)proc)->flags1 >> WUQ_PROC_LANG_SHIFT);
}
inline unsigned wuq_GetProcIRLevel(const void* proc)
{
    return (((const wuq_Proc_r*)proc)->flags1 >> WUQ_PROC_IR_LEVEL_SHIFT) & WUQ_PROC_FIELD3_MASK;
}
inline void wuq_SetProcIRLevel(void* proc, unsigned level)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, WUQ_PROC_IR_LEVEL_SHIFT, 3, level);
}
// ---- Flag word 1 ----
inline unsigned wuq_IsProcToBeOptimized(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 24, 1);
}
inline void wuq_SetProcToBeOptimized(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 24, 1, v);
}
inline unsigned wuq_IsProcForceDelin(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 23, 1);
}
inline void wuq_SetProcForceDelin(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 23, 1, v);
}
inline unsigned wuq_IsProcFEnvAccess(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 22, 1);
}
inline void wuq_SetProcFEnvAccess(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 22, 1, v);
}
inline unsigned wuq_IsProcNoFPSpec(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 21, 1);
}
inline void wuq_SetProcNoFPSpec(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 21, 1, v);
}
inline unsigned wuq_IsProcAssocMath(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 20, 1);
}
inline void wuq_SetProcAssocMath(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 20, 1, v);
}
inline unsigned wuq_IsProcNotUseDam(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 19, 1);
}
inline void wuq_SetProcNotUseDam(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 19, 1, v);
}
inline unsigned wuq_IsProcNoSanitizeAddress(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 18, 1);
}
inline void wuq_SetProcNoSanitizeAddress(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 18, 1, v);
}
inline unsigned wuq_GetProcOptimizeLevel(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 15, 3);
}
inline void wuq_SetProcOptimizeLevel(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 15, 3, v);
}
inline unsigned wuq_IsProcForceInlineFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 14, 1);
}
inline void wuq_SetProcForceInlineFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 14, 1, v);
}
inline unsigned wuq_IsProcInlineToSmallFuncFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 13, 1);
}
inline void wuq_SetProcInlineToSmallFuncFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 13, 1, v);
}
inline unsigned wuq_IsProcIgnoreZeroSignFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 12, 1);
}
inline void wuq_SetProcIgnoreZeroSignFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 12, 1, v);
}
inline unsigned wuq_IsProcUnsafeMathOptimizationsFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 11, 1);
}
inline void wuq_SetProcUnsafeMathOptimizationsFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 11, 1, v);
}
inline unsigned wuq_IsProcNoInfsNsnansFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 10, 1);
}
inline void wuq_SetProcNoInfsNsNansFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 10, 1, v);
}
inline unsigned wuq_IsProcSignalingNansFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 9, 1);
}
inline void wuq_SetProcSignalingNansFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 9, 1, v);
}
inline unsigned wuq_IsProcGenFMAFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 8, 1);
}
inline void wuq_SetProcGenFMAFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 8, 1, v);
}
inline unsigned wuq_IsProcMallocOptFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 7, 1);
}
inline void wuq_SetProcMallocOptFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 7, 1, v);
}
inline unsigned wuq_IsProcStrictAliasingFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 6, 1);
}
inline void wuq_SetProcStrictAliasingFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 6, 1, v);
}
inline unsigned wuq_IsProcExtStrictAliasingFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 5, 1);
}
inline void wuq_SetProcExtStrictAliasingFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 5, 1, v);
}
inline unsigned wuq_IsProcDIViOptFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 4, 1);
}
inline void wuq_SetProcDIViOptFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 4, 1, v);
}
inline unsigned wuq_IsProcFPDCEFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 3, 1);
}
inline void wuq_SetProcFPDCEFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 3, 1, v);
}
inline unsigned wuq_IsProcPrefetchFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 2, 1);
}
inline void wuq_SetProcPrefetchFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 2, 1, v);
}
inline unsigned wuq_IsProcGSRFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags1, 1, 1);
}
inline void wuq_SetProcGSRFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags1 = wuq_PutProcFlagField(p->flags1, 1, 1, v);
}
// ---- Flag word 2 ----
inline unsigned wuq_GetProcSLEOptimLevel(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags2, 29, 3);
}
inline void wuq_SetProcSLEOptimLevel(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags2 = wuq_PutProcFlagField(p->flags2, 29, 3, v);
}
inline unsigned wuq_IsProcIgnoreErrnoFlagSet(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags2, 28, 1);
}
inline void wuq_SetProcIgnoreErrnoFlag(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags2 = wuq_PutProcFlagField(p->flags2, 28, 1, v);
}
inline unsigned wuq_IsProcAlignedMode(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags2, 27, 1);
}
inline void wuq_SetProcAlignedMode(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags2 = wuq_PutProcFlagField(p->flags2, 27, 1, v);
}
inline unsigned wuq_IsProcNoCallerStack(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags2, 26, 1);
}
inline void wuq_SetProcNoCallerStack(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags2 = wuq_PutProcFlagField(p->flags2, 26, 1, v);
}
inline unsigned wuq_IsProcCXLimitedRange(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags2, 25, 1);
}
inline void wuq_SetProcCXLimitedRange(void* proc, unsigned v)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    p->flags2 = wuq_PutProcFlagField(p->flags2, 25, 1, v);
}
// OpenMP lowering applied: a set low bit sets it; nothing clears it.
inline unsigned wuq_IsProcOmpApplied(const void* proc)
{
    return wuq_GetProcFlagField(((const wuq_Proc_r*)proc)->flags2, 24, 1);
}
inline void wuq_SetProcOmpApplied(void* proc, unsigned v)
{
    ((wuq_Proc_r*)proc)->flags2 |= (v & 1u) << 24;
}

// ---- Derived tests ----
// No infinities assumed and signalling NaNs not honoured.
inline bool wuq_IsProcFiniteMathOnly(const void* proc)
{
    return wuq_IsProcNoInfsNsnansFlagSet(proc) && !wuq_IsProcSignalingNansFlagSet(proc);
}
inline bool wuq_IsProcSafeForFPMath(const void* proc)
{
    return wuq_IsProcIgnoreZeroSignFlagSet(proc) && wuq_IsProcNoInfsNsnansFlagSet(proc) &&
           !wuq_IsProcSignalingNansFlagSet(proc) && !wuq_IsProcFEnvAccess(proc);
}
inline bool wuq_IsProcAssocMathOpt(const void* proc)
{
    return wuq_IsProcAssocMath(proc) && wuq_IsProcSafeForFPMath(proc);
}

// Copies the inherited flags of from_proc into proc (used by wuq_InheritProcProp); the language,
// the IR level and the GSR flag stay proc's, OpenMP-applied is only ever added.
void wuq_InheritProcFlags(void* proc, const void* from_proc);

#endif
