// The options store: the one process-wide table of named, typed settings through which every
// component of the compiler proper and of the driver is configured.
#ifndef VYQ_SUPPORT_SCR_H
#define VYQ_SUPPORT_SCR_H

#include "support/hash.h"
#include "support/list.h"

// ---- Lifetime: once per process, scr_Init right after the memory manager ----
void scr_Init();
void scr_Close();

// ---- Setters: the last setter of a name wins, whatever the old type; texts are copied ----
void scr_SetBoolOption(const char* name, unsigned int value);
void scr_SetIntOption(const char* name, long value);
void scr_SetFloatOption(const char* name, double value);
void scr_SetStringOption(const char* name, const char* text);

// ---- Getters: each option is read with the getter of the type its writers set it with ----
unsigned int scr_GetBoolOptionWithDefault(const char* name, unsigned int dflt);
long scr_GetIntOptionWithDefault(const char* name, long dflt);
double scr_GetFloatOptionWithDefault(const char* name, double dflt);
// The option must be set.
long scr_GetIntOption(const char* name);
double scr_GetFloatOption(const char* name);
// Null when not set; the copy stays valid until scr_Close, even after the option is set again.
const char* scr_GetStringOption(const char* name);
bool scr_IsOptionExists(const char* name);
// Afterwards the option counts as not set.
void scr_DeleteOption(const char* name);

// ---- List options ----
// A name that holds no list becomes a one-element list.
void scr_AddStringToList(const char* name, const char* text);
void scr_AddIntToList(const char* name, long value);
// The unit of the oldest element; walking its `prev` links visits the elements in the order of
// adding.  Null when the option is not set, is not a list, or is empty.
list_Unit_r* scr_GetFirstListUnit(const char* name);
// Null for a null unit.
const char* scr_GetListUnitString(const list_Unit_r* unit);
const char* scr_GetListUnitStringAsRef(const list_Unit_r* unit);
long scr_GetListUnitInt(const list_Unit_r* unit);
void scr_AddStringToListUnit(list_Unit_r* unit, const char* text);
// False when the option is not set or not a list.
bool scr_IsStringInList(const char* name, const char* s);
// False when the option is not set or not a list; otherwise whether no element equals s.
bool scr_IsNotStringInList(const char* name, const char* s);
// A new string-keyed table (from the standard table pool) of the list's non-null strings; empty
// when the option is not set or not a list.  The caller deletes it with hash_DeleteTable.
hash_Table_r* scr_TransformListOption(const char* name);

#endif
