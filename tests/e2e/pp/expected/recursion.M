recursion.o: recursion.c
