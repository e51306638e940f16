include_next.o: include_next.c inc/a/n.h inc/b/n.h
