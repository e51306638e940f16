// The front end run as a preprocessor only: reads the translation unit and writes the
// preprocessed text.
#ifndef VYQ_QVT_PREPROC_CPP_DRIVER_H
#define VYQ_QVT_PREPROC_CPP_DRIVER_H

void cpp_driver();

#endif
