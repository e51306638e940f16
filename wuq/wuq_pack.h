// Persistence of wuq: packing modules and procedures into a file and reading them back, with the
// kinds of per-procedure information the packed form carries.
#ifndef VYQ_WUQ_WUQ_PACK_H
#define VYQ_WUQ_WUQ_PACK_H

// Registers the kinds of packed per-procedure information that wuq itself defines.
void wuq_PackInit();

#endif
