! Instructions of the third visual instruction set, which the processor models tavel, sorin
! and sorin+ have and UltraSPARC III has not.
	.section	".text"
	.align	4
	.global	vis3_probe
	.type	vis3_probe, #function
vis3_probe:
	movxtod	%o0, %f0
	addxc	%o0, %o1, %o0
	retl
	 nop
	.size	vis3_probe, .-vis3_probe
	.section	.note.GNU-stack,"",@progbits
