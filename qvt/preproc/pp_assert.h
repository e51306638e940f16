// Assertions: predicates with sets of answers, entered by #assert and the system, removed by
// #unassert, and tested in #if expressions by "#" predicate "(" answer ")".
#ifndef VYQ_QVT_PREPROC_PP_ASSERT_H
#define VYQ_QVT_PREPROC_PP_ASSERT_H

// An answer's text is the spelling of its tokens, each followed by one blank.
struct an_assert_answer {
    an_assert_answer* next;
    const char* text;
};
struct an_assert_predicate {
    an_assert_predicate* next;
    const char* name;
    an_assert_answer* answers; // newest first
};
// Newest first; emptied for each translation unit.
extern an_assert_predicate* assert_predicates;

// The bodies of #assert and #unassert; the current token stands before the predicate name.
void proc_assert();
void proc_unassert();
// At a "#" in a #if expression: the reference is replaced by "1" or "0" (*restart: scan again
// at curr_char_loc).
void scan_assert_predicate_reference(int* restart);
// answer: empty or each token followed by a blank.
void enter_assert_predicate(const char* answer, const char* predicate);
void assert_trans_unit_init();

#endif
