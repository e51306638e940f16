// The one start-up entry of the container and arithmetic packages in the compiler proper.
// It lives with the arithmetic, which the driver and the profile tool do not link.
#include "support/arith/tools_startup.h"

#include "support/arith/bdd.h"
#include "support/arith/const.h"
#include "support/arith/nv_real.h"
#include "support/arith/psform.h"
#include "support/array.h"
#include "support/bitv.h"
#include "support/bstream.h"
#include "support/graph.h"
#include "support/hash.h"
#include "support/list.h"
#include "support/names.h"
#include "support/pair.h"
#include "support/prop_real.h"
#include "support/refset.h"
#include "support/sparseset.h"
#include "support/stack.h"

// Packages with nothing to start are still called: each keeps its place in the order for the
// day it needs one. The hash pools come before const_Init, which makes a table.
void tools_Init()
{
    hash_Init();
    list_Init();
    graph_Init();
    prop_Init();
    const_Init();
    nv_Init();
    bitv_InitPackage();
    set_Init();
    sparseset_Init();
    stack_Init();
    arr_Init();
    pair_Init();
    psf_Init();
    bdd_Init();
    bstream_Init();
    slist_Init();
    names_Init();
}

void tools_Finish() {}
