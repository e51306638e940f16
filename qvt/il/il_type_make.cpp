// The shared types of a translation unit: one entry per builtin type, and the types built on a
// type found again through its based-type list instead of being made twice.
#include "qvt/il/il_type.h"

// Per translation unit (registered by il_one_time_init).
static a_type* void_type_entry;
static a_type* error_type_entry;

a_type* void_type()
{
    if (void_type_entry == nullptr)
        void_type_entry = alloc_type(tk_void);
    return void_type_entry;
}

a_type* error_type()
{
    if (error_type_entry == nullptr)
        error_type_entry = alloc_type(tk_error);
    return error_type_entry;
}

void clear_shared_types()
{
    void_type_entry = nullptr;
    error_type_entry = nullptr;
}
