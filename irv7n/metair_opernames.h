// Operation names that the meta IR gives for the current IR level: the plain block end and the
// return, so that graph edits make blocks without asking which IR they are on.
#ifndef VYQ_IRV7N_METAIR_OPERNAMES_H
#define VYQ_IRV7N_METAIR_OPERNAMES_H

// wuq: END; irv7n: END.
unsigned metair_GetEndOperName();
// wuq: RET; irv7n: RETURN.
unsigned metair_GetReturnOperName();

#endif
