// What the system adds to the predefined macros of every translation unit: its assertions.
#ifndef VYQ_QVT_SYMBOLS_SYS_PREDEF_MACROS_H
#define VYQ_QVT_SYMBOLS_SYS_PREDEF_MACROS_H

// The predicate machine with the answer sparc.
void enter_system_specific_predefined_macros_and_assertions();

#endif
