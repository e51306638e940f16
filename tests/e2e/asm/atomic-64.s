	.file	"atomic.c"
	.section	".text"
	.align 4
	.type	halves_worker, #function
	.proc	0120
halves_worker:
	.register	%g2, #scratch
	save	%sp, -176, %sp
	sethi	%hi(go), %g2
.L2:
	lduw	[%g2+%lo(go)], %g1
	cmp	%g1, 0
	be,pt	%icc, .L2
	 sra	%i0, 0, %i2
	sllx	%i2, 1, %i2
	sethi	%hi(shared), %g1
	or	%g1, %lo(shared), %g1
	add	%i2, %g1, %i2
	mov	0, %i3
	mov	0, %i0
	sethi	%hi(19456), %i1
	or	%i1, 544, %i1
	mov	%i3, %i4
.L7:
	add	%i3, 1, %i5
	mov	%i5, %i3
	sllx	%i5, 48, %o1
	srlx	%o1, 48, %o1
	call	__vyq_atomic_exchange_2_via_cmpxchg4, 0
	 mov	%i2, %o0
	xor	%i4, %o0, %i4
	sll	%i4, 16, %i4
	cmp	%g0, %i4
	addx	%g0, %i0, %i0
	sll	%i5, 16, %i5
	srl	%i5, 16, %i5
	cmp	%i5, %i1
	bne,pt	%icc, .L7
	 mov	%i3, %i4
	return	%i7+8
	 nop
	.size	halves_worker, .-halves_worker
	.align 4
	.type	bytes_worker, #function
	.proc	0120
bytes_worker:
	save	%sp, -176, %sp
	sethi	%hi(go), %g2
.L9:
	lduw	[%g2+%lo(go)], %g1
	cmp	%g1, 0
	be,pt	%icc, .L9
	 sethi	%hi(19456), %i2
	or	%i2, 544, %i2
	mov	0, %i4
	sethi	%hi(shared), %i1
	or	%i1, %lo(shared), %i1
	sra	%i0, 0, %i0
	ba,pt	%xcc, .L12
	 add	%i0, %i1, %i3
.L15:
	mov	%o0, %i5
	add	%i5, 1, %o2
.L17:
	and	%o2, 0xff, %o2
	and	%i5, 0xff, %o1
	call	__vyq_atomic_compare_exchange_1_via_cmpxchg4, 0
	 mov	%i3, %o0
	and	%i5, 0xff, %i5
	cmp	%i5, %o0
	bne,a,pt %icc, .L15
	 add	%i4, 1, %i4
	addcc	%i2, -1, %i2
	be,pn	%icc, .L16
	 nop
.L12:
	ldub	[%i1+%i0], %i5
	ba,pt	%xcc, .L17
	 add	%i5, 1, %o2
.L16:
	return	%i7+8
	 mov	%o4, %o0
	.size	bytes_worker, .-bytes_worker
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"%s: word %#x, errors %ld\n"
	.section	".text"
	.align 4
	.type	threads, #function
	.proc	020
threads:
	save	%sp, -224, %sp
	sethi	%hi(shared), %g1
	st	%g0, [%g1+%lo(shared)]
	sethi	%hi(go), %g1
	st	%g0, [%g1+%lo(go)]
	cmp	%i1, 0
	ble,pn	%icc, .L19
	 sethi	%hi(go), %g1
	add	%fp, 2015, %i3
	mov	%i3, %i4
	mov	0, %i5
.L20:
	mov	%i5, %o3
	mov	%i0, %o2
	mov	0, %o1
	call	pthread_create, 0
	 mov	%i4, %o0
	add	%i5, 1, %i5
	cmp	%i5, %i1
	bne,pt	%xcc, .L20
	 add	%i4, 8, %i4
	sethi	%hi(go), %g1
	mov	1, %g2
	st	%g2, [%g1+%lo(go)]
	sllx	%i5, 3, %i5
	add	%i5, %i3, %i5
	mov	0, %i4
.L21:
	add	%fp, 2007, %o1
	call	pthread_join, 0
	 ldx	[%i3], %o0
	ldx	[%fp+2007], %g1
	add	%i3, 8, %i3
	cmp	%i3, %i5
	bne,pt	%xcc, .L21
	 add	%g1, %i4, %i4
.L22:
	mov	%i4, %o3
	sethi	%hi(shared), %g1
	lduw	[%g1+%lo(shared)], %o2
	mov	%i2, %o1
	sethi	%hi(.LC0), %o0
	call	printf, 0
	 or	%o0, %lo(.LC0), %o0
	return	%i7+8
	 nop
.L19:
	mov	1, %g2
	st	%g2, [%g1+%lo(go)]
	ba,pt	%xcc, .L22
	 mov	0, %i4
	.size	threads, .-threads
	.section	.rodata.str1.8
	.align 8
.LC1:
	.asciz	"xchg1 @%d: old %#x word %#x\n"
	.align 8
.LC2:
	.asciz	"cas1 @%d miss: prev %#x word %#x\n"
	.align 8
.LC3:
	.asciz	"cas1 @%d hit: prev %#x word %#x\n"
	.align 8
.LC4:
	.asciz	"xchg2 @%d: old %#x word %#x\n"
	.align 8
.LC5:
	.asciz	"cas2 @%d miss: prev %#x word %#x\n"
	.align 8
.LC6:
	.asciz	"cas2 @%d hit: prev %#x word %#x\n"
	.align 8
.LC7:
	.asciz	"signed xchg1: old %#x word %#x\n"
	.align 8
.LC8:
	.asciz	"signed cas1: prev %#x word %#x\n"
	.align 8
.LC9:
	.asciz	"signed xchg2: old %#x word %#x\n"
	.align 8
.LC10:
	.asciz	"signed cas2: prev %#x word %#x\n"
	.align 8
.LC11:
	.asciz	"4 threads, 1-byte compare-exchange"
	.align 8
.LC12:
	.asciz	"2 threads, 2-byte exchange"
	.section	".text"
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
	save	%sp, -176, %sp
	sethi	%hi(u), %i1
	or	%i1, %lo(u), %i1
	mov	%i1, %i5
	mov	0, %i3
	mov	%i1, %i4
	sethi	%hi(287453184), %l2
	or	%l2, 836, %l2
	sethi	%hi(.LC1), %l1
	or	%l1, %lo(.LC1), %l1
	sethi	%hi(.LC2), %l0
	or	%l0, %lo(.LC2), %l0
	sethi	%hi(.LC3), %i0
	or	%i0, %lo(.LC3), %i0
.L27:
	st	%l2, [%i4]
	mov	165, %o1
	call	__vyq_atomic_exchange_1_via_cmpxchg4, 0
	 mov	%i5, %o0
	mov	%o0, %o2
	sra	%i3, 0, %i2
	lduw	[%i4], %o3
	mov	%i2, %o1
	call	printf, 0
	 mov	%l1, %o0
	mov	119, %o2
	mov	90, %o1
	call	__vyq_atomic_compare_exchange_1_via_cmpxchg4, 0
	 mov	%i5, %o0
	mov	%o0, %o2
	lduw	[%i4], %o3
	mov	%i2, %o1
	call	printf, 0
	 mov	%l0, %o0
	mov	119, %o2
	mov	165, %o1
	call	__vyq_atomic_compare_exchange_1_via_cmpxchg4, 0
	 mov	%i5, %o0
	mov	%o0, %o2
	lduw	[%i4], %o3
	mov	%i2, %o1
	call	printf, 0
	 mov	%i0, %o0
	add	%i3, 1, %i3
	cmp	%i3, 4
	bne,pt	%icc, .L27
	 add	%i5, 1, %i5
	mov	0, %i4
	sethi	%hi(u), %i5
	or	%i5, %lo(u), %i5
	sethi	%hi(287453184), %l4
	or	%l4, 836, %l4
	sethi	%hi(50052096), %i0
	srlx	%i0, 10, %i0
	sethi	%hi(.LC4), %l3
	or	%l3, %lo(.LC4), %l3
	mov	1165, %i2
	sllx	%i2, 2, %i2
	sethi	%hi(25025536), %l2
	srlx	%l2, 9, %l2
	sethi	%hi(.LC5), %l1
	or	%l1, %lo(.LC5), %l1
	sethi	%hi(.LC6), %l0
	or	%l0, %lo(.LC6), %l0
.L28:
	st	%l4, [%i5]
	mov	%i0, %o1
	call	__vyq_atomic_exchange_2_via_cmpxchg4, 0
	 mov	%i1, %o0
	sll	%o0, 16, %o2
	sra	%i4, 0, %i3
	lduw	[%i5], %o3
	srl	%o2, 16, %o2
	mov	%i3, %o1
	call	printf, 0
	 mov	%l3, %o0
	mov	%i2, %o2
	mov	%l2, %o1
	call	__vyq_atomic_compare_exchange_2_via_cmpxchg4, 0
	 mov	%i1, %o0
	sll	%o0, 16, %o2
	lduw	[%i5], %o3
	srl	%o2, 16, %o2
	mov	%i3, %o1
	call	printf, 0
	 mov	%l1, %o0
	mov	%i2, %o2
	mov	%i0, %o1
	call	__vyq_atomic_compare_exchange_2_via_cmpxchg4, 0
	 mov	%i1, %o0
	sll	%o0, 16, %o2
	lduw	[%i5], %o3
	srl	%o2, 16, %o2
	mov	%i3, %o1
	call	printf, 0
	 mov	%l0, %o0
	add	%i4, 2, %i4
	cmp	%i4, 4
	bne,pt	%icc, .L28
	 add	%i1, 2, %i1
	sethi	%hi(u), %i5
	or	%i5, %lo(u), %i4
	sethi	%hi(287453184), %g1
	or	%g1, 836, %g1
	st	%g1, [%i5+%lo(u)]
	mov	-2, %o1
	call	__vyq_atomic_exchange_1_via_cmpxchg4, 0
	 add	%i4, 1, %o0
	mov	%o0, %o1
	lduw	[%i5+%lo(u)], %o2
	sethi	%hi(.LC7), %o0
	call	printf, 0
	 or	%o0, %lo(.LC7), %o0
	mov	-128, %o2
	mov	-2, %o1
	call	__vyq_atomic_compare_exchange_1_via_cmpxchg4, 0
	 add	%i4, 1, %o0
	mov	%o0, %o1
	lduw	[%i5+%lo(u)], %o2
	sethi	%hi(.LC8), %o0
	call	printf, 0
	 or	%o0, %lo(.LC8), %o0
	mov	-3, %o1
	call	__vyq_atomic_exchange_2_via_cmpxchg4, 0
	 mov	%i4, %o0
	mov	%o0, %o1
	lduw	[%i5+%lo(u)], %o2
	sethi	%hi(.LC9), %o0
	call	printf, 0
	 or	%o0, %lo(.LC9), %o0
	mov	-1, %o2
	sllx	%o2, 15, %o2
	mov	-3, %o1
	call	__vyq_atomic_compare_exchange_2_via_cmpxchg4, 0
	 mov	%i4, %o0
	mov	%o0, %o1
	lduw	[%i5+%lo(u)], %o2
	sethi	%hi(.LC10), %o0
	call	printf, 0
	 or	%o0, %lo(.LC10), %o0
	sethi	%hi(.LC11), %o2
	or	%o2, %lo(.LC11), %o2
	mov	4, %o1
	sethi	%hi(bytes_worker), %o0
	call	threads, 0
	 or	%o0, %lo(bytes_worker), %o0
	sethi	%hi(.LC12), %o2
	or	%o2, %lo(.LC12), %o2
	mov	2, %o1
	sethi	%hi(halves_worker), %o0
	call	threads, 0
	 or	%o0, %lo(halves_worker), %o0
	return	%i7+8
	 mov	0, %o0
	.size	main, .-main
	.local	shared
	.common	shared,4,8
	.local	go
	.common	go,4,4
	.local	u
	.common	u,4,8
	.section	.note.GNU-stack,"",@progbits
