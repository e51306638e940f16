#!/usr/bin/env bash
# Times get_token over a large real input against the cross gcc reading the same file with its
# own -E (-fpreprocessed, output discarded), side by side, at the input's size and at twice it.
# The input is made here: the cross gcc's -E -P of a unit including the C library headers, its
# directive lines removed, repeated to some 4 MB. Build the reader first:
#   cmake -S . -B build -G Ninja -DVYQ_BUILD_BENCH=ON && ninja -C build bench_lexer_get_token_bench
#   bench/lexer_get_token.sh [BUILD_DIR] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -m "${1:-$top/build}")
runs=${2:-5}
reader=$build/bench/bench_lexer_get_token_bench
gcc=sparc64-linux-gnu-gcc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat >unit.c <<'EOF'
#define _GNU_SOURCE 1
#include <assert.h>
#include <complex.h>
#include <ctype.h>
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <fenv.h>
#include <float.h>
#include <getopt.h>
#include <glob.h>
#include <inttypes.h>
#include <limits.h>
#include <locale.h>
#include <math.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <regex.h>
#include <sched.h>
#include <search.h>
#include <semaphore.h>
#include <setjmp.h>
#include <signal.h>
#include <spawn.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <uchar.h>
#include <unistd.h>
#include <wchar.h>
#include <wctype.h>
EOF
"$gcc" -std=gnu11 -E -P unit.c | grep -v '^[[:space:]]*#' >once.i
copies=$(((4 * 1024 * 1024 + $(stat -c %s once.i) - 1) / $(stat -c %s once.i)))
for ((i = 0; i < copies; i++)); do cat once.i; done >x1.i
cat x1.i x1.i >x2.i

# Runs the two readers alternately, so that drift in the machine's load hits both alike; prints
# the token count, the mean seconds of the whole reader process, of its get_token loop, and of
# the cross gcc.
time_both() {
  local file=$1 r t0 t1 t2 ours=0 theirs=0 loop=0 tokens=0 out
  for ((r = 0; r < runs; r++)); do
    t0=${EPOCHREALTIME/./}
    out=$("$reader" "$file")
    t1=${EPOCHREALTIME/./}
    "$gcc" -std=gnu11 -fpreprocessed -E -x c "$file" -o /dev/null
    t2=${EPOCHREALTIME/./}
    ours=$((ours + t1 - t0))
    theirs=$((theirs + t2 - t1))
    tokens=${out% *}
    loop=$(echo "$loop + ${out#* }" | bc -l)
  done
  echo "$tokens $(echo "$ours / 1000000 / $runs" | bc -l) $(echo "$loop / $runs" | bc -l)" \
    "$(echo "$theirs / 1000000 / $runs" | bc -l)"
}

rate() { echo "scale=0; $1 / $2" | bc -l; }

for f in x1.i x2.i; do
  read -r tokens ours loop theirs < <(time_both "$f")
  printf '%s: %d bytes, %d tokens\n' "$f" "$(stat -c %s "$f")" "$tokens"
  printf '  get_token:      %10d tokens/s (process), %10d tokens/s (get_token loop)\n' \
    "$(rate "$tokens" "$ours")" "$(rate "$tokens" "$loop")"
  printf '  gcc -E:         %10d tokens/s (process)\n' "$(rate "$tokens" "$theirs")"
  printf '  ratio get_token/gcc (process): %.3f\n' "$(echo "$theirs / $ours" | bc -l)"
done
