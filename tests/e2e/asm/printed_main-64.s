	.file	"printed_main.c"
	.section	".text"
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"%ld %ld %ld %ld\n"
	.align 8
.LC1:
	.asciz	"%ld %ld %ld\n"
	.align 8
.LC2:
	.asciz	"%s|%s|%s|%ld %ld\n"
	.section	".text"
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
	.register	%g2, #scratch
	save	%sp, -176, %sp
	sethi	%hi(counter_bss), %g2
	ldx	[%g2+%lo(counter_bss)], %g1
	add	%g1, 5, %g1
	stx	%g1, [%g2+%lo(counter_bss)]
	sethi	%hi(common_data), %i2
	mov	7, %g1
	stx	%g1, [%i2+%lo(common_data)]
	mov	3, %o1
	call	leaf_add, 0
	 mov	2, %o0
	mov	%o0, %i5
	call	sum_to, 0
	 mov	10, %o0
	mov	%o0, %i4
	call	caller, 0
	 mov	7, %o0
	mov	%o0, %i3
	call	big, 0
	 mov	9, %o0
	mov	%o0, %o4
	mov	%i3, %o3
	mov	%i4, %o2
	mov	%i5, %o1
	sethi	%hi(.LC0), %o0
	call	printf, 0
	 or	%o0, %lo(.LC0), %o0
	call	sel, 0
	 mov	0, %o0
	mov	%o0, %i5
	call	sel, 0
	 mov	1, %o0
	mov	%o0, %i4
	call	sel, 0
	 mov	2, %o0
	mov	%o0, %o3
	mov	%i4, %o2
	mov	%i5, %o1
	sethi	%hi(.LC1), %o0
	call	printf, 0
	 or	%o0, %lo(.LC1), %o0
	sethi	%hi(ptrs), %g1
	ldx	[%g1+%lo(ptrs)], %g2
	ldx	[%i2+%lo(common_data)], %o5
	ldx	[%g2], %o4
	ldx	[%g1+%lo(ptrs)+16], %o3
	ldx	[%g1+%lo(ptrs)+8], %o2
	sethi	%hi(msg), %o1
	or	%o1, %lo(msg), %o1
	sethi	%hi(.LC2), %o0
	call	printf, 0
	 or	%o0, %lo(.LC2), %o0
	return	%i7+8
	 mov	0, %o0
	.size	main, .-main
	.section	.note.GNU-stack,"",@progbits
