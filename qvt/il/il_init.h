// The IL core's life: once per process, at the start of IL processing, per translation unit,
// while a precompiled header is loaded and after IL was read from one.
#ifndef VYQ_QVT_IL_IL_INIT_H
#define VYQ_QVT_IL_IL_INIT_H

struct a_scope;

void il_one_time_init();
void il_init();
void il_trans_unit_init();
void il_reset();
void rebuild_structures_on_il_read();

// Until the walk that marks what to keep exists, everything is kept.
void eliminate_unneeded_il_entries(a_scope* scope);
void eliminate_bodies_of_unneeded_functions(a_scope* scope);

#endif
