/* Groups chosen by #if, #elif and #else, nested, with skipped text that is no C. */
#if 1 + 2 * 3 == 7 && (-1 < 0) && !(0u - 1 < 0)
int taken_if;
#else
int not_taken;
#endif
#if 0
  skipped: scan this ` @ text
# if 1
int nested_in_skipped;
# endif
#elif 0x10 >> 2 == 4
int taken_elif;
# ifdef NOT_DEFINED
int not_defined;
# elif defined NOT_DEFINED || 1
int inner_elif;
# endif
#else
int not_taken_else;
#endif
#ifndef ALSO_NOT_DEFINED
int taken_ifndef;
#endif
#if (0xffffffffffffffff == -1) ? 1 : 0
int uintmax_wraps;
#endif
int last;
