// The one start-up entry of the container and arithmetic packages in the compiler proper,
// called by the back-end initialisation before any back-end module starts.
#ifndef VYQ_SUPPORT_ARITH_TOOLS_STARTUP_H
#define VYQ_SUPPORT_ARITH_TOOLS_STARTUP_H

// Starts every package once, in a fixed order; pools and the options store are started earlier.
void tools_Init();
// Nothing: the packages that own pools release them through their own finishing functions.
void tools_Finish();

#endif
