// Persistence of wuq.
#include "wuq/wuq_pack.h"

#include "support/pending.h"

// VYQ_PENDING("wuq_PackInit"): optional, the kinds are registered with the packer when it lands;
// nothing packs or reads wuq before then.
void wuq_PackInit() {}
