// The preprocessed output (-E): each logical line after macro expansion with line markers that
// map it back to its file; and the raw listing: each line as read with a code letter, then its
// expanded form. Both are written by the line reader as it goes on to the next line.
#ifndef VYQ_QVT_PREPROC_PP_OUTPUT_H
#define VYQ_QVT_PREPROC_PP_OUTPUT_H

// The line sequence number the next output line has.
extern unsigned next_seq_in_pp_output;
extern int prev_pp_output_line_was_complete;
// The current line is withheld (a directive) or already written; its value at the line's start.
extern int do_not_put_curr_line_in_pp_output;
extern int init_do_not_put_curr_line_in_pp_output;
// A directive line is copied to the output while it is read.
extern int pass_pp_directive_to_output;
extern int no_token_separators_in_this_line_of_pp_output;

// A line marker for the current line (after_line 0) or the line after it (1); flag is ' ', or
// '1' entering an include file, '2' returning to one.
void gen_pp_line_info(char flag, int after_line);
// Writes the current logical line.
void gen_pp_output_for_curr_line();

void pp_output_trans_unit_init();

// The raw listing's code of the current line: 'N' compiled, 'S' skipped, 0 nothing to list.
extern int curr_raw_listing_line_code;
void gen_raw_listing_output_for_curr_line();
// The expanded form of the line (of the line-start modification's text, from_line_start set).
void gen_expanded_raw_listing_output_for_curr_line(int from_line_start);
// "L line "name"" for the current file, with the flag after it unless it is a blank.
void gen_rlisting_line_info(char flag);
void raw_listing_init();

#endif
