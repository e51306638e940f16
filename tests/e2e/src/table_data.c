/* Initialised data used by other objects. */
int table[8] = {3, 1, 4, 1, 5, 9, 2, 6};
const char* table_label = "table";
