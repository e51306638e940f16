defined.o: defined.c
