	.file	"table_data.c"
	.section	".text"
	.global table_label
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"table"
	.section	".data"
	.align 4
	.type	table_label, #object
	.size	table_label, 4
table_label:
	.long	.LC0
	.global table
	.align 4
	.type	table, #object
	.size	table, 32
table:
	.long	3
	.long	1
	.long	4
	.long	1
	.long	5
	.long	9
	.long	2
	.long	6
	.section	.note.GNU-stack,"",@progbits
