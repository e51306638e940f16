// The tables by IL entry kind: sizes (read by translation-unit copying) and names.
#include "qvt/il/il_body.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_type.h"

const unsigned long sizeof_il_entry[iek_last + 1] = {
#define IL_ENTRY_KIND(e, name, size) (size),
#include "qvt/il/il_entry_kinds.def"
#undef IL_ENTRY_KIND
    il_entry_table_end,
};

const char* const il_entry_kind_names[iek_last] = {
#define IL_ENTRY_KIND(e, name, size) (name),
#include "qvt/il/il_entry_kinds.def"
#undef IL_ENTRY_KIND
};
