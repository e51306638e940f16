// The IL-to-text files' way to the client: text through the block's output function, literal
// text through its literal function when it has one.
#ifndef VYQ_QVT_ILWALK_IL_TO_STR_OUT_H
#define VYQ_QVT_ILWALK_IL_TO_STR_OUT_H

#include "qvt/ilwalk/il_to_str.h"

inline void il_out(const char* text, an_il_to_str_output_control_block* block)
{
    block->output_str(text, block);
}

inline void il_out_lit(const char* text, an_il_to_str_output_control_block* block)
{
    (block->output_literal_str != nullptr ? block->output_literal_str : block->output_str)(text, block);
}

#endif
