counter.o: counter.c
