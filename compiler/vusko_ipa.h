// The module-wide phases that must see all procedures at once, run over the whole wuq module
// before any procedure gets its optimisation line.
#ifndef VYQ_COMPILER_VUSKO_IPA_H
#define VYQ_COMPILER_VUSKO_IPA_H

// The fixed sequence; options only switch its steps on or off.
void vusko_OptCompileInterproc(void* module);

#endif
