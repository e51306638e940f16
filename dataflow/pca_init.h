// Where the predicate analysis lived before it had a folder of its own; its users still include
// this name.
#ifndef VYQ_DATAFLOW_PCA_INIT_H
#define VYQ_DATAFLOW_PCA_INIT_H

#include "dataflow/predicates/pca_init.h"

#endif
