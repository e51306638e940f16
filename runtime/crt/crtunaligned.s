! Start file linked for -fpermit-unaligned-ldd-std. Linux already emulates the unaligned
! doubleword loads and stores of user programs in its trap handler, so nothing needs to be set
! up at start; the object only has to exist for the link.
	.section	.note.GNU-stack,"",@progbits
