line.o: line.c
