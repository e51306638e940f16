include.o: include.c inc/plain.h inc/nested.h inc/plain.h
