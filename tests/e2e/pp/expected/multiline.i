# 0 "multiline.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "multiline.c"




int v[] = { [|], [|3], [1|2]

};
int w = [4|5]

;


int after;
