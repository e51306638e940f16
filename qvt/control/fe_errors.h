// The front end's catastrophic errors: the codes the memory manager and the translation units
// report, and the report that ends the compilation.
#ifndef VYQ_QVT_CONTROL_FE_ERRORS_H
#define VYQ_QVT_CONTROL_FE_ERRORS_H

// Codes of the front end's error table that the foundation reports.
enum an_error_code : int {
    ec_out_of_memory = 4,
    ec_program_too_large = 143,
};

// Reports the catastrophe and ends the compilation.
[[noreturn]] void catastrophe(an_error_code code);

#endif
