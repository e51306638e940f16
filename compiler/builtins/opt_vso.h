// The frame layout of a procedure's variable stack objects: each gets a frame slot below the
// frame's lowest used byte, and the procedure records that its objects live in the frame.
#ifndef VYQ_COMPILER_BUILTINS_OPT_VSO_H
#define VYQ_COMPILER_BUILTINS_OPT_VSO_H

#include <cstdint>

// The stack bias of the ABI: %fp and %sp point this far below the frame in the 64-bit build.
#ifdef VYQ_FRIMO32
inline constexpr int32_t OPT_STACK_BIAS = 0;
inline constexpr uint32_t OPT_MAX_SLOT_ALIGN = 8;
#else
inline constexpr int32_t OPT_STACK_BIAS = 2047;
inline constexpr uint32_t OPT_MAX_SLOT_ALIGN = 16;
#endif

// Bit 4 of the procedure's byte of flags (the low byte of its second flag word).
bool opt_IsVSOExpanded(const void* proc);
void opt_SetVSOExpanded(void* proc, unsigned v);
// Takes a slot of `size` bytes right below the lowest used byte of the frame whose lowest used
// offset is *low (a negative number, 0 for an empty frame), aligned to min(align, the ABI's
// largest slot alignment); *low becomes the slot's offset, and the slot's frame-pointer
// position (offset plus stack bias) is returned.
int32_t opt_TakeFrameSlot(int32_t* low, uint32_t size, uint32_t align);
// Gives every live stack object of the procedure's irv7n form a frame slot in creation order,
// rewrites the address literals naming them into frame-pointer offsets and their layouts into
// frame slots, and marks the procedure expanded. Alignment above 16 is an internal error.
void opt_ExpandVSO(void* proc);

#endif
