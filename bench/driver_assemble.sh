#!/usr/bin/env bash
# Times `vyq -c x.s` against the installation's assembler run directly on the same file, for a
# small and a mid-sized assembly source: what the driver adds to every assembled file.
#   bench/driver_assemble.sh [BUILD_DIR] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -m "${1:-$top/build}")
runs=${2:-200}
vyq=$build/driver/vyq
as=$build/stage/binutils/bin/as
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A function of some 40 instructions, n times over.
make_source() {
  local n=$1 i
  printf '\t.section\t".text"\n'
  for ((i = 0; i < n; i++)); do
    printf '\t.align 4\n\t.global f%d\n\t.type f%d, #function\nf%d:\n' "$i" "$i" "$i"
    printf '\tsave\t%%sp, -176, %%sp\n'
    for k in 1 2 3 4 5 6 7 8 9; do
      printf '\tadd\t%%i0, %d, %%l%d\n\tsll\t%%l%d, 2, %%l%d\n\tldx\t[%%i1+%d], %%o%d\n\tor\t%%o%d, %%l%d, %%i0\n' \
        "$k" $((k % 8)) $((k % 8)) $((k % 8)) $((k * 8)) $((k % 6)) $((k % 6)) $((k % 8))
    done
    printf '\tret\n\trestore\n\t.size f%d, .-f%d\n' "$i" "$i"
  done
}

# Runs the two commands alternately, so that drift in the machine's load hits both alike, and
# prints the mean milliseconds of each.
time_both() {
  local r t0 t1 t2 d=0 a=0
  for ((r = 0; r < runs; r++)); do
    t0=${EPOCHREALTIME/./}
    "$vyq" -m64 -mcpu=ultrasparc3 -c x.s -o x.o
    t1=${EPOCHREALTIME/./}
    "$as" -64 -Av9b x.s -o y.o
    t2=${EPOCHREALTIME/./}
    d=$((d + t1 - t0))
    a=$((a + t2 - t1))
  done
  echo "$(echo "scale=3; $d / 1000 / $runs" | bc) $(echo "scale=3; $a / 1000 / $runs" | bc)"
}

for n in 1 200 1000; do
  make_source "$n" >x.s
  lines=$(wc -l <x.s)
  read -r d a < <(time_both)
  cmp -s <(/usr/sparc64-linux-gnu/bin/objdump -d x.o | tail -n +3) \
    <(/usr/sparc64-linux-gnu/bin/objdump -d y.o | tail -n +3) || echo "objects differ" >&2
  echo "x.s of $lines lines: vyq -c $d ms, as $a ms, ratio $(echo "scale=3; $d / $a" | bc)"
done
