	.file	"pie_table.c"
	.section	".text"
	.align 4
	.type	twice, #function
	.proc	04
twice:
	save	%sp, -96, %sp
	sethi	%hi(_GLOBAL_OFFSET_TABLE_-4), %l7
	call	__sparc_get_pc_thunk.l7
	 add	%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7
	sethi	%gdop_hix22(hits), %g1
	xor	%g1, %gdop_lox10(hits), %g1
	ld	[%l7 + %g1], %l7, %gdop(hits)
	ld	[%l7], %g1
	add	%g1, 1, %g1
	st	%g1, [%l7]
	return	%i7+8
	 sll	%o0, 1, %o0
	.size	twice, .-twice
	.align 4
	.type	square, #function
	.proc	04
square:
	save	%sp, -96, %sp
	sethi	%hi(_GLOBAL_OFFSET_TABLE_-4), %l7
	call	__sparc_get_pc_thunk.l7
	 add	%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7
	sethi	%gdop_hix22(hits), %g1
	xor	%g1, %gdop_lox10(hits), %g1
	ld	[%l7 + %g1], %l7, %gdop(hits)
	ld	[%l7+4], %g1
	add	%g1, 1, %g1
	st	%g1, [%l7+4]
	return	%i7+8
	 smul	%o0, %o0, %o0
	.size	square, .-square
	.align 4
	.type	negate, #function
	.proc	04
negate:
	save	%sp, -96, %sp
	sethi	%hi(_GLOBAL_OFFSET_TABLE_-4), %l7
	call	__sparc_get_pc_thunk.l7
	 add	%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7
	sethi	%gdop_hix22(hits), %g1
	xor	%g1, %gdop_lox10(hits), %g1
	ld	[%l7 + %g1], %l7, %gdop(hits)
	ld	[%l7+8], %g1
	add	%g1, 1, %g1
	st	%g1, [%l7+8]
	return	%i7+8
	 sub	%g0, %o0, %o0
	.size	negate, .-negate
	.align 4
	.type	compare, #function
	.proc	04
compare:
	save	%sp, -96, %sp
	ld	[%i0], %g2
	ld	[%i1], %g1
	cmp	%g2, %g1
	mov	0, %i0
	movg	%icc, 1, %i0
	mov	0, %g1
	movl	%icc, 1, %g1
	return	%i7+8
	 sub	%o0, %g1, %o0
	.size	compare, .-compare
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"%s(%d) = %d, calls %d\n"
	.align 8
.LC1:
	.asciz	"%d%c"
	.section	".text"
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
	save	%sp, -120, %sp
	sethi	%hi(_GLOBAL_OFFSET_TABLE_-4), %l7
	call	__sparc_get_pc_thunk.l7
	 add	%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7
	mov	0, %i5
	mov	3, %i4
	add	%fp, -20, %i3
.L6:
	sethi	%gdop_hix22(ops), %g1
	xor	%g1, %gdop_lox10(ops), %g1
	ld	[%l7 + %g1], %g1, %gdop(ops)
	ld	[%g1+%i5], %g1
	call	%g1, 0
	 mov	%i4, %o0
	mov	%o0, %o3
	st	%o0, [%i5+%i3]
	sethi	%gdop_hix22(hit_of), %g1
	xor	%g1, %gdop_lox10(hit_of), %g1
	ld	[%l7 + %g1], %g1, %gdop(hit_of)
	ld	[%g1+%i5], %g2
	sethi	%gdop_hix22(op_names), %g1
	xor	%g1, %gdop_lox10(op_names), %g1
	ld	[%l7 + %g1], %g1, %gdop(op_names)
	ld	[%g2], %o4
	mov	%i4, %o2
	ld	[%g1+%i5], %o1
	sethi	%gdop_hix22(.LC0), %o0
	xor	%o0, %gdop_lox10(.LC0), %o0
	call	printf, 0
	 ld	[%l7 + %o0], %o0, %gdop(.LC0)
	add	%i5, 4, %i5
	cmp	%i5, 20
	bne,pt	%icc, .L6
	 add	%i4, 1, %i4
	add	%fp, -20, %i5
	sethi	%gdop_hix22(compare), %o3
	xor	%o3, %gdop_lox10(compare), %o3
	ld	[%l7 + %o3], %o3, %gdop(compare)
	mov	4, %o2
	mov	5, %o1
	call	qsort, 0
	 mov	%i5, %o0
	add	%fp, -4, %i4
	ba,pt	%xcc, .L8
	 mov	%fp, %i3
.L15:
	mov	32, %o2
	sethi	%gdop_hix22(.LC1), %o0
	xor	%o0, %gdop_lox10(.LC1), %o0
	call	printf, 0
	 ld	[%l7 + %o0], %o0, %gdop(.LC1)
	add	%i5, 4, %i5
	cmp	%i5, %i3
	be,pn	%icc, .L16
	 sethi	%gdop_hix22(hits), %g1
.L8:
	cmp	%i5, %i4
	bne,pt	%icc, .L15
	 ld	[%i5], %o1
	mov	10, %o2
	sethi	%gdop_hix22(.LC1), %o0
	xor	%o0, %gdop_lox10(.LC1), %o0
	call	printf, 0
	 ld	[%l7 + %o0], %o0, %gdop(.LC1)
	sethi	%gdop_hix22(hits), %g1
.L16:
	xor	%g1, %gdop_lox10(hits), %g1
	ld	[%l7 + %g1], %g1, %gdop(hits)
	ld	[%g1], %g2
	ld	[%g1+4], %g3
	add	%g2, %g3, %g2
	ld	[%g1+8], %g1
	add	%g2, %g1, %g1
	mov	6, %i0
	cmp	%g1, 5
	return	%i7+8
	 movne	%icc, 1, %o0
	.size	main, .-main
	.section	.data.rel.ro.local,"aw"
	.align 4
	.type	hit_of, #object
	.size	hit_of, 20
hit_of:
	.long	hits
	.long	hits+4
	.long	hits+8
	.long	hits+4
	.long	hits
	.section	.rodata.str1.8
	.align 8
.LC2:
	.asciz	"twice"
	.align 8
.LC3:
	.asciz	"square"
	.align 8
.LC4:
	.asciz	"negate"
	.section	.data.rel.ro.local
	.align 4
	.type	op_names, #object
	.size	op_names, 20
op_names:
	.long	.LC2
	.long	.LC3
	.long	.LC4
	.long	.LC3
	.long	.LC2
	.align 4
	.type	ops, #object
	.size	ops, 20
ops:
	.long	twice
	.long	square
	.long	negate
	.long	square
	.long	twice
	.local	hits
	.common	hits,12,4
	.section	.text.__sparc_get_pc_thunk.l7,"axG",@progbits,__sparc_get_pc_thunk.l7,comdat
	.align 4
	.weak	__sparc_get_pc_thunk.l7
	.hidden	__sparc_get_pc_thunk.l7
	.type	__sparc_get_pc_thunk.l7, #function
	.proc	020
__sparc_get_pc_thunk.l7:
	jmp	%o7+8
	 add	%o7, %l7, %l7
	.section	.note.GNU-stack,"",@progbits
