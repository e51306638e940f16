stringize.o: stringize.c
