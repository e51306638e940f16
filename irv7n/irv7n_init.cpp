// The start and end of the irv7n component as the main flow calls them.
// Start-up fills the operation tables and makes the IR pool; the end frees what start-up made.
#include "irv7n/irv7n_init.h"

#define VYQ_FRIMO32_PER_BUILD // the property table is this build's
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_lsda.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_vectcomb.h"
#include "support/arith/const.h"

void irv7n_Init()
{
    const_Init();
    irv7n_InitVectOpDescrTable();
    irv7n_InitCombOperTable();
    irv7n_InitOperPropTable();
    irv7n_InitException();
    irv7n_InitIRPool();
    irv7n_InitLayoutProcPool();
}

void irv7n_Finish()
{
    irv7n_FinishException();
}
