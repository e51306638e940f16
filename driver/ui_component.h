// Finding the programs the driver starts and the files the link needs along colon-separated
// search prefix lists, and the driver's two prefix lists.
#ifndef VYQ_DRIVER_UI_COMPONENT_H
#define VYQ_DRIVER_UI_COMPONENT_H

#include "support/buff.h"

// A prefix list is a text of prefixes, each ended by ':'; a candidate is a prefix followed
// directly by the name, and an empty element (after the last ':') is the name itself.

// The first candidate that exists (and, when executable is asked, is a regular file with an
// execute bit), as a new string; null when none does.  An executable found by a path without
// '/' is returned as "./name", so that running it cannot pick up another program along PATH.
char* ui_FindComponentInternal(const char* name, const char* prefixes, bool executable);
// The same; when nothing is found and must_exist is set, a fatal error naming the prefixes.
char* ui_FindComponent(const char* name, const char* prefixes, bool executable, bool must_exist);
// ui_FindComponent along the executable or the non-executable prefixes; the name itself when
// nothing is found.
const char* monitor_Find(const char* name, bool executable, bool must_exist);

// The driver's prefix lists, built on first use (after the base configuration).
const char* monitor_GetExecFileSearchPrefixes();
const char* monitor_GetNonExecFileSearchPrefixes();
// Appends the elements of a list option: an element that ends in '/' or is not an existing
// directory as written, a directory with '/' added.
void monitor_AddPrefixesFromScrList(buff_Buffer_t* buf, const char* list_name);

#endif
