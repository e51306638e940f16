#!/usr/bin/env bash
# Times `frimo64 -E` against `sparc64-linux-gnu-gcc -E`, run alternately over the same
# translation units: one per header of the C library's headers that gcc preprocesses alone in
# C mode (the list is kept in bench/pp_headers.list; --make-list makes it again), and the -E
# suite's sources. Both search the installation's directories (gcc with -nostdinc and the same
# -isystem list). Prints each side's total and the ratio; units the compiler cannot
# preprocess yet are counted and left out of both totals.
#   bench/pp_headers.sh [--make-list] [BUILD_DIR] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
make_list=0
if [ "${1:-}" = --make-list ]; then
  make_list=1
  shift
fi
build=$(readlink -m "${1:-$top/build}")
runs=${2:-3}
list=$top/bench/pp_headers.list
gcc=${SPARC_GCC:-sparc64-linux-gnu-gcc}
headers=/usr/sparc64-linux-gnu/include
vyq=$build/driver/vyq
dpkg-query -W -f='${Status}' gcc-12-sparc64-linux-gnu 2>/dev/null | grep -q "ok installed" && command -v "$gcc" >/dev/null ||
  { echo "pp_headers: the cross gcc (gcc-12-sparc64-linux-gnu) is not installed: scripts/setup" >&2; exit 1; }
[ -x "$vyq" ] || { echo "pp_headers: no driver in $build" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The installation's search list, and the compiler proper's command as the driver gives it.
printf 'int x;\n' > "$work/probe.c"
verbose=$({ "$vyq" -m64 -E -v "$work/probe.c" 2>&1 >/dev/null || true; })
dirs=()
while IFS= read -r d; do
  dirs+=(-isystem "$d")
done < <(printf '%s\n' "$verbose" | awk '/^-> /{on=1; next} /^End of search list/{on=0} on && /^ \//{sub(/^ /, ""); print}')
read -r -a frimo_args < <(printf '%s\n' "$verbose" |
  awk '/^-> / && !done {for (i = 3; i < NF; i++) if ($i != "-v" && $i !~ /^-(dumpbase|auxbase-strip)$/ && $(i - 1) !~ /^-(dumpbase|auxbase-strip)$/) printf "%s ", $i; print ""; done = 1}')
internal=$(printf '%s\n' "$verbose" | awk '/^-> /{for (i = 1; i < NF; i++) if ($i == "--set-internal-dir") {print $(i + 1); exit}}')
frimo=$internal/bin/frimo64

if [ $make_list -eq 1 ]; then
  (cd "$headers" && find . -name '*.h' | sed 's|^\./||' | LC_ALL=C sort) | while read -r h; do
    printf '#include <%s>\n' "$h" > "$work/u.c"
    if "$gcc" -m64 -E -nostdinc "${dirs[@]}" "$work/u.c" > /dev/null 2>&1; then
      echo "$h"
    fi
  done > "$list"
  echo "pp_headers: $(wc -l < "$list") headers in $list"
fi

units=()
i=0
while read -r h; do
  i=$((i + 1))
  printf '#include <%s>\n' "$h" > "$work/h$i.c"
  units+=("$work/h$i.c")
done < "$list"
for c in "$top"/tests/e2e/pp/cases/*.c; do
  case $(basename "$c") in err-*) continue ;; esac
  units+=("$c")
done

frimo_total=0 gcc_total=0 timed=0 failed=0
for u in "${units[@]}"; do
  opts=$(cat "${u%.c}.opts" 2>/dev/null || true)
  base=(-dumpbase "$(basename "$u")" -auxbase-strip x.o)
  # shellcheck disable=SC2086
  if ! (cd "$(dirname "$u")" && "$frimo" "${frimo_args[@]}" "${base[@]}" $opts "$u" > /dev/null 2>&1); then
    failed=$((failed + 1))
    continue
  fi
  for ((r = 0; r < runs; r++)); do
    t0=${EPOCHREALTIME/./}
    # shellcheck disable=SC2086
    (cd "$(dirname "$u")" && "$frimo" "${frimo_args[@]}" "${base[@]}" $opts "$u" > /dev/null 2>&1)
    t1=${EPOCHREALTIME/./}
    # shellcheck disable=SC2086
    (cd "$(dirname "$u")" && "$gcc" -m64 -E -nostdinc "${dirs[@]}" $opts "$u" > /dev/null 2>&1)
    t2=${EPOCHREALTIME/./}
    frimo_total=$((frimo_total + t1 - t0))
    gcc_total=$((gcc_total + t2 - t1))
  done
  timed=$((timed + 1))
done
echo "units timed: $timed; not yet preprocessed by frimo64: $failed"
if [ $timed -gt 0 ]; then
  echo "frimo64 -E $(echo "scale=1; $frimo_total / 1000" | bc) ms, gcc -E $(echo "scale=1; $gcc_total / 1000" | bc) ms" \
       "($runs runs each), ratio $(echo "scale=3; $frimo_total / $gcc_total" | bc)"
fi
