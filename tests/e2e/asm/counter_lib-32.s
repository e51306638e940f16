	.file	"counter_lib.c"
	.section	".text"
	.align 4
	.global counter_next
	.type	counter_next, #function
	.proc	04
counter_next:
	save	%sp, -96, %sp
	sethi	%hi(_GLOBAL_OFFSET_TABLE_-4), %l7
	call	__sparc_get_pc_thunk.l7
	 add	%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7
	sethi	%gdop_hix22(calls), %g1
	xor	%g1, %gdop_lox10(calls), %g1
	ld	[%l7 + %g1], %g1, %gdop(calls)
	ld	[%g1], %g2
	add	%g2, 1, %g2
	st	%g2, [%g1]
	sethi	%gdop_hix22(counter_value), %g1
	xor	%g1, %gdop_lox10(counter_value), %g1
	ld	[%l7 + %g1], %l7, %gdop(counter_value)
	ld	[%l7], %g1
	add	%i0, %g1, %i0
	st	%i0, [%l7]
	return	%i7+8
	 nop
	.size	counter_next, .-counter_next
	.align 4
	.global counter_calls
	.type	counter_calls, #function
	.proc	04
counter_calls:
	save	%sp, -96, %sp
	sethi	%hi(_GLOBAL_OFFSET_TABLE_-4), %l7
	call	__sparc_get_pc_thunk.l7
	 add	%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7
	sethi	%gdop_hix22(calls), %g1
	xor	%g1, %gdop_lox10(calls), %g1
	ld	[%l7 + %g1], %l7, %gdop(calls)
	ld	[%l7], %i0
	return	%i7+8
	 nop
	.size	counter_calls, .-counter_calls
	.global counter_value
	.section	".data"
	.align 4
	.type	counter_value, #object
	.size	counter_value, 4
counter_value:
	.long	100
	.local	calls
	.common	calls,4,4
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
