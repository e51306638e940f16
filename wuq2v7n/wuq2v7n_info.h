// The translation state that every translator of a wuq procedure into irv7n reads and writes,
// the per-operation result records and the current source position.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_INFO_H
#define VYQ_WUQ2V7N_WUQ2V7N_INFO_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_layout.h"

// Facts about the memory the next loads (or stores) touch.
struct wuq2v7n_MemFacts_r {
    void* obj;
    int32_t offset;
    void* fict_obj;
    int32_t fict_offset;
    void* oper;
    uint32_t split;
    int32_t split_part;
    uint32_t is_volatile;
    uint32_t barrier;
};

// A parked copy of the facts with its flag.
struct wuq2v7n_SavedFacts_r {
    void* obj;
    int32_t offset;
    void* oper;
    uint32_t split;
    int32_t split_part;
    uint32_t saved;
};

struct wuq2v7n_Info_r {
    void* proc;
    void* proc_obj;
    void* ir;
    void* lsda;
    void* fict_objs;
    void* consts;
    void* module;
    void* layout_pool;
    irv7n_Layout_r result_layout;
    uint32_t result_by_ref;
    unsigned attr_slot;
    irv7n_Oper_r* last_oper;
    void* cur_oper;
    void* cur_node;
    irv7n_Oper_r* node_first_oper;
    uint32_t node_has_control;
    int64_t node_loop_count;
    uint32_t res_num;
    irv7n_Operand_r res[2];
    uint32_t res_align;
    void* res_obj;
    int32_t res_offset;
    void* res_fict_obj;
    int32_t res_fict_offset;
    void* res_oper;
    wuq2v7n_MemFacts_r ld;
    wuq2v7n_MemFacts_r st;
    wuq2v7n_SavedFacts_r ld_saved;
    wuq2v7n_SavedFacts_r st_saved;
    void* layout_obj;
    uint32_t volatile_known;
};

// The one state of the translation, valid for the procedure being translated.
extern wuq2v7n_Info_r wuq2v7n_Info;

// The result record of a translated wuq operation. Bit 31 of `word` is in_memory: the two
// operands give the address of memory that holds the value.
struct wuq2v7n_OperRes_r {
    irv7n_Operand_r res[2];
    uint32_t word;
    int32_t align;
    void* oper;
    void* obj;
    void* fict_obj;
    int32_t offset;
    int32_t fict_offset;
};
inline constexpr uint32_t WUQ2V7N_RES_IN_MEMORY = 1u << 31;

// The home-register mark (bit 1 of the descriptor word): the register a variable lives in,
// read in place.
inline constexpr uint32_t WUQ2V7N_OPND_HOME = 1u << 1;
inline bool wuq2v7n_IsOperandHome(const irv7n_Operand_r* a) { return (a->descr & WUQ2V7N_OPND_HOME) != 0; }
inline void wuq2v7n_SetOperandHome(irv7n_Operand_r* a, bool on)
{
    a->descr = on ? (a->descr | WUQ2V7N_OPND_HOME) : (a->descr & ~WUQ2V7N_OPND_HOME);
}

// Clears the load and store facts: objects and operations null, offsets and pieces -1, flags 0.
void wuq2v7n_ClearMemFacts();

// Source positions: the one stamped on new operations (possibly 0) and the last non-zero one,
// which messages name.
void wuq2v7n_SetCurSrcSeq(unsigned seq);
unsigned wuq2v7n_GetCurSrcSeqForMessages();
unsigned wuq2v7n_GetCurSrcSeqForIRV7N();

#endif
