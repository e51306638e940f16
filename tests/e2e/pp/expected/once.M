once.o: once.c inc/once.h inc/plain.h
