// Predicate-path indexes of operations: what the non-optimising flow and the graph edits keep
// and hand on, with the two special values every reader must tell apart.
#include "dataflow/predicates/pca_ppgindex.h"

#include "irv7n/irv7n_ir.h"
#include "irv7n/metair_level.h"
#include "wuq/wuq_oper.h"

// The index lives in the operation's index word, which operation creation sets to none. The two
// IRs keep it at different places: read through the wrong record, an irv7n operation would have
// another field read and overwritten.
static pca_OperPpg_t* IndexWord(const void* oper)
{
    if (metair_IRType == VUSKO_IR_TYPE_IRV7N) return &((irv7n_Oper_r*)oper)->ppgIndex;
    return &wuq_AsOper(oper)->spare2;
}

pca_OperPpg_t pca_GetOperPPGIndex(const void* oper)
{
    return *IndexWord(oper);
}

void pca_SetOperPPGIndex(void* oper, pca_OperPpg_t)
{
    *IndexWord(oper) = PCA_PPG_ALL_CONJUNCT;
}

void pca_SetOperAllConjunctIndexList(void* oper)
{
    *IndexWord(oper) = PCA_PPG_ALL_CONJUNCT;
}

int pca_IsOperAllConjunctByPPGList(const void* oper)
{
    pca_OperPpg_t i = *IndexWord(oper);
    return i == PCA_PPG_NONE || i == PCA_PPG_UNKNOWN ? 1 : 0;
}

int pca_IsPpgIndexesEQ(pca_OperPpg_t a, pca_OperPpg_t b)
{
    return a == b && a != PCA_PPG_UNKNOWN ? 1 : 0;
}

void pca_InheriteOperPPGIndexList(void* from, void* to)
{
    pca_OperPpg_t f = *IndexWord(from);
    pca_OperPpg_t* t = IndexWord(to);
    if (*t == f) return;
    if (*t == PCA_PPG_NONE) {
        *t = f;
        return;
    }
    // VYQ_PENDING("pca_ConcatOpersIndex"): optional, two different known indexes would be
    // conjoined in the predicate-path graph; the all-conjunct index claims no path at all, which
    // no disjointness or reordering test can misread.
    *t = PCA_PPG_ALL_CONJUNCT;
}
