	.file	"wrap.c"
	.section	".text"
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"wrapped: "
	.section	".text"
	.align 4
	.global __wrap_puts
	.type	__wrap_puts, #function
	.proc	04
__wrap_puts:
	save	%sp, -176, %sp
	sethi	%hi(stdout), %g1
	ldx	[%g1+%lo(stdout)], %o3
	mov	9, %o2
	mov	1, %o1
	sethi	%hi(.LC0), %o0
	call	fwrite, 0
	 or	%o0, %lo(.LC0), %o0
	call	__real_puts, 0
	 mov	%i0, %o0
	jmp	%i7+8
	 restore %g0, %o0, %o0
	.size	__wrap_puts, .-__wrap_puts
	.section	.rodata.str1.8
	.align 8
.LC1:
	.asciz	"hello through the linker"
	.section	".text"
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
	save	%sp, -176, %sp
	sethi	%hi(.LC1), %o0
	call	puts, 0
	 or	%o0, %lo(.LC1), %o0
	return	%i7+8
	 mov	0, %o0
	.size	main, .-main
	.section	.note.GNU-stack,"",@progbits
