! An instruction of the fourth visual instruction set, which only the processor model sorin+
! has.
	.section	".text"
	.align	4
	.global	vis4_probe
	.type	vis4_probe, #function
vis4_probe:
	retl
	 fpadd8	%f0, %f2, %f4
	.size	vis4_probe, .-vis4_probe
	.section	.note.GNU-stack,"",@progbits
