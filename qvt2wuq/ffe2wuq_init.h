// Translation of the Fortran front end's IL into a wuq module.
// The IL is the handle of the front-end run.
#ifndef VYQ_QVT2WUQ_FFE2WUQ_INIT_H
#define VYQ_QVT2WUQ_FFE2WUQ_INIT_H

// Translates the IL into the module named after the source.
void ffe2wuq_ConvFFEToWUQ(void* handle);

#endif
