// The symbol table of the assembly output: symbols, data blocks and sections.
// Lives from the back end's start to its end.
#ifndef VYQ_TARGET_SYMTAB_H
#define VYQ_TARGET_SYMTAB_H

// String, list and hash pools, sections, symbols and data blocks.
void symtab_Init();
// Frees symbols, data blocks, sections and pools.
void symtab_Finish();

#endif
