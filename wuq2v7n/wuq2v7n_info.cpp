// The translation state that every translator of a wuq procedure into irv7n reads and writes,
// the per-operation result records and the current source position.
#include "wuq2v7n/wuq2v7n_info.h"

wuq2v7n_Info_r wuq2v7n_Info;

// The last known position survives operations and procedures, so that a message raised for an
// operation without one still names the nearest.
static unsigned wuq2v7n_CurSrcSeq = 0;
static unsigned wuq2v7n_CurSrcSeqForIRV7N = 0;

static void ClearFacts(wuq2v7n_MemFacts_r* f)
{
    *f = wuq2v7n_MemFacts_r{nullptr, -1, nullptr, -1, nullptr, 0, -1, 0, 0};
}

void wuq2v7n_ClearMemFacts()
{
    ClearFacts(&wuq2v7n_Info.ld);
    ClearFacts(&wuq2v7n_Info.st);
}

void wuq2v7n_SetCurSrcSeq(unsigned seq)
{
    wuq2v7n_CurSrcSeqForIRV7N = seq;
    if (seq != 0) wuq2v7n_CurSrcSeq = seq;
}

unsigned wuq2v7n_GetCurSrcSeqForMessages() { return wuq2v7n_CurSrcSeq; }

unsigned wuq2v7n_GetCurSrcSeqForIRV7N() { return wuq2v7n_CurSrcSeqForIRV7N; }
