! A Fortran program: an array filled in a loop and reduced by a subroutine, formatted output,
! and a non-zero stop code.
program squares
  use, intrinsic :: iso_c_binding, only: c_null_ptr, c_sizeof
  implicit none
  integer, parameter :: n = 6
  integer :: values(n), i, total
  real(8) :: mean

  do i = 1, n
    values(i) = i * i
  end do
  call summarise(values, n, total, mean)
  write (*, '(A, 6I4)') 'values', values
  write (*, '(A, I0, A, F8.3)') 'total ', total, ', mean', mean
  write (*, '(A, I0, A, ES10.3)') 'pointer size ', c_sizeof(c_null_ptr), ', ', mean / 3.0d0
  stop 4
end program squares

subroutine summarise(a, n, total, mean)
  implicit none
  integer, intent(in) :: n, a(n)
  integer, intent(out) :: total
  real(8), intent(out) :: mean
  total = sum(a)
  mean = real(total, 8) / n
end subroutine summarise
