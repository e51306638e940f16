	.file	"pie_table.c"
	.section	".text"
	.align 4
	.type	twice, #function
	.proc	04
twice:
	save	%sp, -176, %sp
	sethi	%hi(_GLOBAL_OFFSET_TABLE_-4), %l7
	call	__sparc_get_pc_thunk.l7
	 add	%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7
	sethi	%gdop_hix22(hits), %g1
	xor	%g1, %gdop_lox10(hits), %g1
	ldx	[%l7 + %g1], %l7, %gdop(hits)
	lduw	[%l7], %g1
	add	%g1, 1, %g1
	st	%g1, [%l7]
	sll	%i0, 1, %i0
	return	%i7+8
	 sra	%o0, 0, %o0
	.size	twice, .-twice
	.align 4
	.type	square, #function
	.proc	04
square:
	save	%sp, -176, %sp
	sethi	%hi(_GLOBAL_OFFSET_TABLE_-4), %l7
	call	__sparc_get_pc_thunk.l7
	 add	%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7
	sethi	%gdop_hix22(hits), %g1
	xor	%g1, %gdop_lox10(hits), %g1
	ldx	[%l7 + %g1], %l7, %gdop(hits)
	lduw	[%l7+4], %g1
	add	%g1, 1, %g1
	st	%g1, [%l7+4]
	smul	%i0, %i0, %i0
	return	%i7+8
	 sra	%o0, 0, %o0
	.size	square, .-square
	.align 4
	.type	negate, #function
	.proc	04
negate:
	save	%sp, -176, %sp
	sethi	%hi(_GLOBAL_OFFSET_TABLE_-4), %l7
	call	__sparc_get_pc_thunk.l7
	 add	%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7
	sethi	%gdop_hix22(hits), %g1
	xor	%g1, %gdop_lox10(hits), %g1
	ldx	[%l7 + %g1], %l7, %gdop(hits)
	lduw	[%l7+8], %g1
	add	%g1, 1, %g1
	st	%g1, [%l7+8]
	sub	%g0, %i0, %i0
	return	%i7+8
	 sra	%o0, 0, %o0
	.size	negate, .-negate
	.align 4
	.type	compare, #function
	.proc	04
compare:
	.register	%g2, #scratch
	save	%sp, -176, %sp
	lduw	[%i0], %g2
	lduw	[%i1], %g1
	cmp	%g2, %g1
	mov	0, %i0
	movg	%icc, 1, %i0
	mov	0, %g1
	movl	%icc, 1, %g1
	sub	%i0, %g1, %i0
	return	%i7+8
	 sra	%o0, 0, %o0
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
	.register	%g3, #scratch
	save	%sp, -208, %sp
	sethi	%hi(_GLOBAL_OFFSET_TABLE_-4), %l7
	call	__sparc_get_pc_thunk.l7
	 add	%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7
	add	%fp, 2027, %i4
	mov	%i4, %i2
	mov	0, %i5
	mov	3, %i3
.L6:
	sra	%i3, 0, %i1
	sethi	%gdop_hix22(ops), %g1
	xor	%g1, %gdop_lox10(ops), %g1
	ldx	[%l7 + %g1], %g1, %gdop(ops)
	ldx	[%g1+%i5], %g1
	call	%g1, 0
	 mov	%i1, %o0
	mov	%o0, %o3
	st	%o0, [%i2]
	sethi	%gdop_hix22(hit_of), %g1
	xor	%g1, %gdop_lox10(hit_of), %g1
	ldx	[%l7 + %g1], %g1, %gdop(hit_of)
	ldx	[%g1+%i5], %g2
	sethi	%gdop_hix22(op_names), %g1
	xor	%g1, %gdop_lox10(op_names), %g1
	ldx	[%l7 + %g1], %g1, %gdop(op_names)
	ldsw	[%g2], %o4
	mov	%i1, %o2
	ldx	[%g1+%i5], %o1
	sethi	%gdop_hix22(.LC0), %o0
	xor	%o0, %gdop_lox10(.LC0), %o0
	call	printf, 0
	 ldx	[%l7 + %o0], %o0, %gdop(.LC0)
	add	%i3, 1, %i3
	add	%i5, 8, %i5
	cmp	%i5, 40
	bne,pt	%xcc, .L6
	 add	%i2, 4, %i2
	sethi	%gdop_hix22(compare), %o3
	xor	%o3, %gdop_lox10(compare), %o3
	ldx	[%l7 + %o3], %o3, %gdop(compare)
	mov	4, %o2
	mov	5, %o1
	call	qsort, 0
	 add	%fp, 2027, %o0
	add	%i4, 16, %i5
	ba,pt	%xcc, .L8
	 add	%i4, 20, %i3
.L15:
	mov	32, %o2
	sra	%o1, 0, %o1
	sethi	%gdop_hix22(.LC1), %o0
	xor	%o0, %gdop_lox10(.LC1), %o0
	call	printf, 0
	 ldx	[%l7 + %o0], %o0, %gdop(.LC1)
	add	%i4, 4, %i4
	cmp	%i4, %i3
	be,pn	%xcc, .L16
	 sethi	%gdop_hix22(hits), %g1
.L8:
	cmp	%i4, %i5
	bne,pt	%xcc, .L15
	 lduw	[%i4], %o1
	mov	10, %o2
	sra	%o1, 0, %o1
	sethi	%gdop_hix22(.LC1), %o0
	xor	%o0, %gdop_lox10(.LC1), %o0
	call	printf, 0
	 ldx	[%l7 + %o0], %o0, %gdop(.LC1)
	sethi	%gdop_hix22(hits), %g1
.L16:
	xor	%g1, %gdop_lox10(hits), %g1
	ldx	[%l7 + %g1], %g1, %gdop(hits)
	lduw	[%g1], %g2
	lduw	[%g1+4], %g3
	add	%g2, %g3, %g2
	lduw	[%g1+8], %g1
	add	%g2, %g1, %g1
	mov	6, %i0
	cmp	%g1, 5
	movne	%icc, 1, %i0
	return	%i7+8
	 sra	%o0, 0, %o0
	.size	main, .-main
	.section	.data.rel.ro.local,"aw"
	.align 8
	.type	hit_of, #object
	.size	hit_of, 40
hit_of:
	.xword	hits
	.xword	hits+4
	.xword	hits+8
	.xword	hits+4
	.xword	hits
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
	.align 8
	.type	op_names, #object
	.size	op_names, 40
op_names:
	.xword	.LC2
	.xword	.LC3
	.xword	.LC4
	.xword	.LC3
	.xword	.LC2
	.align 8
	.type	ops, #object
	.size	ops, 40
ops:
	.xword	twice
	.xword	square
	.xword	negate
	.xword	square
	.xword	twice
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
