	.file	"table_main.c"
	.section	".text"
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"%s: sum %ld, norm %.6f\n"
	.section	".text"
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
	save	%sp, -192, %sp
	sethi	%hi(table_label), %i3
	call	table_sum, 0
	 ldx	[%i3+%lo(table_label)], %i4
	mov	%o0, %i5
	call	table_norm, 0
	 mov	2, %o0
	std	%f0, [%fp+2039]
	ldx	[%fp+2039], %o3
	mov	%i5, %o2
	mov	%i4, %o1
	sethi	%hi(.LC0), %i4
	call	printf, 0
	 or	%i4, %lo(.LC0), %o0
	call	table_scale, 0
	 mov	-3, %o0
	call	table_sum, 0
	 ldx	[%i3+%lo(table_label)], %i3
	mov	%o0, %i5
	call	table_norm, 0
	 mov	3, %o0
	std	%f0, [%fp+2039]
	ldx	[%fp+2039], %o3
	mov	%i5, %o2
	mov	%i3, %o1
	call	printf, 0
	 or	%i4, %lo(.LC0), %o0
	return	%i7+8
	 mov	0, %o0
	.size	main, .-main
	.section	.note.GNU-stack,"",@progbits
