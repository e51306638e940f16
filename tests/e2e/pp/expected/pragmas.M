pragmas.o: pragmas.c
