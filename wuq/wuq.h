// The whole mid-level IR wuq: one include for the phases that work on it.
// Each header below states one module's interface.
#ifndef VYQ_WUQ_WUQ_H
#define VYQ_WUQ_WUQ_H

#include "wuq/wuq_block.h"
#include "wuq/wuq_blockdiv.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_corrector.h"
#include "wuq/wuq_decomp.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_fold.h"
#include "wuq/wuq_import.h"
#include "wuq/wuq_index.h"
#include "wuq/wuq_invoke.h"
#include "wuq/wuq_landpad.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_lexpack.h"
#include "wuq/wuq_message.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_names.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_operutil.h"
#include "wuq/wuq_pack.h"
#include "wuq/wuq_peephole.h"
#include "wuq/wuq_procflags.h"
#include "wuq/wuq_procoper.h"
#include "wuq/wuq_procopts.h"
#include "wuq/wuq_srcfile.h"
#include "wuq/wuq_struct.h"
#include "wuq/wuq_xform.h"

#endif
