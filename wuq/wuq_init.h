// wuq persistence and linking as the main flow calls them: reading and writing packed
// modules, linking modules into one and consistent operation classes.
#ifndef VYQ_WUQ_WUQ_INIT_H
#define VYQ_WUQ_WUQ_INIT_H

// The moment at which wuq is packed: 0 before the interprocedural optimisation, 1 to 3 after it
// at levels below 2, 2 and 3, 4 none set.
typedef int wuq_SaveWUQOptions_t;

// Operation classes made to agree with the definitions they use after linking.
void wuq_ConsistOpersDefUseClasses(void* module);
// Reads the packed modules of the file.
void wuq_GetWUQFromFile(const char* path);
// Links all modules into one and returns it.
void* wuq_LinkModules();
// Packs the whole wuq into the output.
void wuq_PutWUQToFile();
// Sets the moment at which wuq is packed.
void wuq_SetPackMoment(wuq_SaveWUQOptions_t moment);

#endif
