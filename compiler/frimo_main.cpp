// The programs frimo64 and frimo: the compiler proper, one source to one assembly file.
#include "compiler/vusko_main.h"
#include "support/vusko_message.h"

int main(int argc, char** argv)
{
    vusko_Main(argc, argv);
    vusko_PlainExit();
}
