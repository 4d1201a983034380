#!/bin/bash
# What the test command's longest checks cost, so that their growth is seen:
# each scenario of the kill, failed-call and power-cut checks (CTest
# Interrupciones.*, Fallos.*, Apagones.*) run alone through ctest, with the
# CPU seconds it took (user and system, every process it started included)
# and its wall seconds, slowest first, then the total. On a machine of two
# cores the test command's ctest takes at least the total CPU over two.
#
#   bash bench/costedepruebas.sh [BUILD] [REGEX]
#
# BUILD is the build folder (build), REGEX chooses the tests
# ('^(Interrupciones|Fallos|Apagones)\.').
set -eu
build=${1:-build}
filtro=${2:-'^(Interrupciones|Fallos|Apagones)\.'}
# Each with the fixtures of the run's temporary folder (Restos.*), a second's work.
nombres=$(ctest --test-dir "$build" -N -R "$filtro" | sed -n 's/^ *Test *#[0-9]*: //p' | grep -v '^Restos\.' || true)
[ -n "$nombres" ] || { echo "ningún ensayo responde a $filtro en $build" >&2; exit 1; }
segundos() { awk -F'[ms]' '{ print $1 * 60 + $2 }' <<<"$1"; }
resultados=$(
  for n in $nombres; do
    inicio=$(date +%s.%N)
    # `times` in a shell of its own: its second line is what its children used.
    hijos=$(bash -c 'ctest --test-dir "$1" -R "^$2\$" >/dev/null 2>&1; echo $? >&2; times' _ "$build" "$n" \
      2>"$build/.costo-rc" | sed -n 2p)
    rc=$(cat "$build/.costo-rc")
    fin=$(date +%s.%N)
    usuario=$(segundos "${hijos% *}")
    sistema=$(segundos "${hijos#* }")
    awk -v n="$n" -v u="$usuario" -v s="$sistema" -v i="$inicio" -v f="$fin" -v r="$rc" \
      'BEGIN { print n, u + s, f - i, (r == 0 ? "bien" : "FALLÓ") }'
  done
)
rm -f "$build/.costo-rc"
printf '%-45s %10s %10s\n' ensayo "CPU (s)" "pared (s)"
sort -k2 -rn <<<"$resultados" | awk '{ printf "%-45s %10.1f %10.1f %s\n", $1, $2, $3, ($4 == "bien" ? "" : $4) }'
awk '{ c += $2; p += $3 } END { printf "%-45s %10.1f %10.1f\n", "total", c, p }' <<<"$resultados"
