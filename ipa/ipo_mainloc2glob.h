// Locals of the program's main whose address is used made static objects of its module in
// whole-program compilation, and the table that remembers the objects made this way.
#ifndef VYQ_IPA_IPO_MAINLOC2GLOB_H
#define VYQ_IPA_IPO_MAINLOC2GLOB_H

// Converts the address-used locals of main ("whole_program" set, main never re-entered).
void ipo_ConvMainLocals2Globals();
// 1 when obj was made from a local of main by the last conversion, else 0.
int ipo_IsObjFromML2G(const void* obj);
// Forgets the objects made; the interprocedural constant structures call it when they go.
void ipo_DeleteMl2GTable();

#endif
