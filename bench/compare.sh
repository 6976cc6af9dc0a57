#!/usr/bin/env bash
# Lodo against the disk and against hledger, in one run:
#   1. a year of 100,000 booking records made with `lodo-cli demo`, exported
#      with `lodo-cli export --hledger`, as DATEV booking batches (`--datev`)
#      and as the data for a tax audit (`--z3`), the three timed by turns;
#   2. the year balances of all account types: `lodo-cli balances` against
#      `hledger bal` on the export and against `cksum` over the same ledger
#      sheets (the floor of reading them), with the program's peak memory;
#      beside them the figures of the advance VAT return (`lodo-cli ustva`)
#      of the year, a quarter and a month;
#   3. the posting latency per record at 200 and 1,000 accounts: `lodo-cli
#      post` against the same file writes and syncs done directly
#      (lodo_write_floor); beside it the engine's own time per record and the
#      syncs per record from its sync counter (lodo_bench BM_SaveRecord, its
#      books below WORK_DIR: on /dev/shm the engine's work without the disk),
#      and the syncs counted by strace where it is installed.
# Ratios are printed beside the times. hledger is installed with apt-get when
# it is missing; the tests never need it.
#
#   bench/compare.sh [BUILD_DIR] [WORK_DIR]
#   RECORDS=100000 POSTS=2000 RUNS=5 bench/compare.sh build /dev/shm/lodo-compare
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=${2:-/dev/shm/lodo-compare}
records=${RECORDS:-100000}
posts=${POSTS:-2000}
runs=${RUNS:-5}
year=2024
cli=$build/lodo-cli
floor=$build/bench/lodo_write_floor
bench=$build/bench/lodo_bench
[ -x "$cli" ] && [ -x "$floor" ] && [ -x "$bench" ] ||
    { echo "build lodo-cli, lodo_write_floor and lodo_bench in $build first" >&2; exit 2; }

if ! command -v hledger >/dev/null; then
    echo "hledger fehlt: wird mit apt-get installiert" >&2
    sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get install -y hledger >&2
fi

rm -rf "$work"
mkdir -p "$work"

now() { date +%s%N; }
# Best wall time and best processor time (user + system) in milliseconds of
# a command over $runs runs after one warm-up, printed as "WALL CPU". The
# machine may be shared: the processor time is the fairer of the two.
best_ms() {
    python3 - "$runs" "$@" <<'PY'
import resource, subprocess, sys, time
runs, cmd = int(sys.argv[1]), sys.argv[2:]
subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
wall = cpu = float("inf")
for _ in range(runs):
    r0 = resource.getrusage(resource.RUSAGE_CHILDREN); t0 = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
    t1 = time.perf_counter(); r1 = resource.getrusage(resource.RUSAGE_CHILDREN)
    wall = min(wall, (t1 - t0) * 1000)
    cpu = min(cpu, (r1.ru_utime - r0.ru_utime + r1.ru_stime - r0.ru_stime) * 1000)
print("%.1f %.1f" % (wall, cpu))
PY
}
# The same for two or more commands run by turns, so that all meet the
# machine in the same state: "WALL CPU" for each, on one line. Arguments: the
# commands, separated by "--".
best_ms_pair() {
    python3 - "$runs" "$@" <<'PY'
import resource, subprocess, sys, time
runs, args = int(sys.argv[1]), sys.argv[2:]
cmds = [[]]
for a in args:
    if a == "--":
        cmds.append([])
    else:
        cmds[-1].append(a)
best = [[float("inf"), float("inf")] for _ in cmds]
for cmd in cmds:
    subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
for _ in range(runs):
    for i, cmd in enumerate(cmds):
        r0 = resource.getrusage(resource.RUSAGE_CHILDREN); t0 = time.perf_counter()
        subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
        t1 = time.perf_counter(); r1 = resource.getrusage(resource.RUSAGE_CHILDREN)
        best[i][0] = min(best[i][0], (t1 - t0) * 1000)
        best[i][1] = min(best[i][1], (r1.ru_utime - r0.ru_utime + r1.ru_stime - r0.ru_stime) * 1000)
print(" ".join("%.1f %.1f" % (b[0], b[1]) for b in best))
PY
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "== Bücher: $records Buchungssätze im Jahr $year in $work"
t0=$(now)
"$cli" demo "$work/books" --year $year --records "$records" --seed 1 >/dev/null
echo "demo:    $(( ($(now) - t0) / 1000000 )) ms"
"$cli" export "$work/books" --hledger "$work/books.journal" >/dev/null
sheets=("$work/books/Hauptbuch/HB$year"/*/*.csv)
echo "Hauptbuchblätter: ${#sheets[@]}, $(cat "${sheets[@]}" | wc -c) Bytes, $(cat "${sheets[@]}" | wc -l) Zeilen"

echo
echo "== Export des Jahres: hledger, DATEV-Buchungsstapel (12 Monate), Datenträgerüberlassung Z3 (beste von $runs Läufen, abwechselnd)"
printf 'Beraternummer=1001\r\nMandantennummer=1\r\nKontenrahmen=SKR03\r\n' >"$work/books/Vorlagen/DATEV.conf"
read -r hx hx_cpu dv dv_cpu z3 z3_cpu < <(best_ms_pair "$cli" export "$work/books" --hledger "$work/books.journal" -- \
    "$cli" export "$work/books" --datev "$work/datev" --year $year --unsealed -- \
    "$cli" export "$work/books" --z3 "$work/z3" --year $year --unsealed)
printf "%-30s %9s %9s   %s\n" "" "Zeit ms" "CPU ms" "Verhältnis zu hledger (Zeit, CPU)"
printf "%-30s %9s %9s\n" "lodo-cli export --hledger" "$hx" "$hx_cpu"
printf "%-30s %9s %9s   %s\n" "lodo-cli export --datev" "$dv" "$dv_cpu" "$(ratio "$dv" "$hx"), $(ratio "$dv_cpu" "$hx_cpu")"
printf "%-30s %9s %9s   %s\n" "lodo-cli export --z3" "$z3" "$z3_cpu" "$(ratio "$z3" "$hx"), $(ratio "$z3_cpu" "$hx_cpu")"
echo "DATEV: $(cat "$work/datev"/*.csv | wc -c) Bytes in $(ls "$work/datev" | wc -l) Dateien; Z3: $(cat "$work/z3"/* | wc -c) Bytes"

echo
echo "== Jahressalden aller Kontenarten (beste von $runs Läufen; lodo-cli und cksum abwechselnd)"
read -r hl hl_cpu < <(best_ms hledger -f "$work/books.journal" bal -p $year --flat -N -O csv)
read -r lodo lodo_cpu ck ck_cpu < <(best_ms_pair "$cli" balances "$work/books" --year $year --csv -- cksum "${sheets[@]}")
mem=$( { /usr/bin/time -f "%M" "$cli" balances "$work/books" --year $year --csv >/dev/null; } 2>&1 | tail -1)
printf "%-22s %9s %9s   %s\n" "" "Zeit ms" "CPU ms" "Verhältnis (Zeit, CPU)"
printf "%-22s %9s %9s   %s × cksum\n" "lodo-cli balances" "$lodo" "$lodo_cpu" \
    "$(ratio "$lodo" "$ck"), $(ratio "$lodo_cpu" "$ck_cpu")"
printf "%-22s %9s %9s   %s × cksum, %s × lodo-cli\n" "hledger bal" "$hl" "$hl_cpu" \
    "$(ratio "$hl" "$ck"), $(ratio "$hl_cpu" "$ck_cpu")" "$(ratio "$hl" "$lodo"), $(ratio "$hl_cpu" "$lodo_cpu")"
printf "%-22s %9s %9s\n" "cksum (Lesegrenze)" "$ck" "$ck_cpu"
echo "Speicher lodo-cli balances: $(( mem / 1024 )) MB (Spitze)"
# Both engines must agree: debit balances positive, credit balances negative.
"$cli" balances "$work/books" --year $year --csv |
    awk -F';' 'NR > 1 && ($5 == "S" || $5 == "H") { a = $4; sub(",", ".", a); print $1, ($5 == "H" ? "-" : "") a }' |
    sort >"$work/lodo.bal"
hledger -f "$work/books.journal" bal -p $year --flat -N -O csv |
    awk -F'","' 'NR > 1 { n = $1; a = $2; gsub(/"/, "", n); gsub(/"| EUR/, "", a); sub(/ .*/, "", n); print n, a }' |
    sort >"$work/hledger.bal"
if cmp -s "$work/lodo.bal" "$work/hledger.bal"; then
    echo "Salden: lodo-cli und hledger stimmen überein ($(wc -l <"$work/lodo.bal") Konten)"
else
    echo "Salden: lodo-cli und hledger WEICHEN AB:"; diff "$work/lodo.bal" "$work/hledger.bal" | head || true
fi

echo
echo "== Umsatzsteuer-Voranmeldung: Kennzahlen neben den Jahressalden (beste von $runs Läufen, abwechselnd)"
# The mapping of the standard chart, as the dialog writes it the first time.
printf '%s\r\n' 2600=66 2620=61 4800=USt81 4810=USt86 5000=81 5001=81 5010=86 5050=81 5051=81 5060=41 \
    5070=43 5100=81 5101=81 >"$work/books/Vorlagen/UStVA.conf"
printf "%-26s %9s %9s   %s\n" "" "Zeit ms" "CPU ms" "Verhältnis zu lodo-cli balances (Zeit, CPU)"
for period in "" "--quarter 1" "--month 3"; do
    # shellcheck disable=SC2086 # the period is two words or none
    read -r uv uv_cpu bal bal_cpu < <(best_ms_pair "$cli" ustva "$work/books" --year $year $period --csv -- \
        "$cli" balances "$work/books" --year $year --csv)
    printf "%-26s %9s %9s   %s\n" "lodo-cli ustva ${period:-(Jahr)}" "$uv" "$uv_cpu" \
        "$(ratio "$uv" "$bal"), $(ratio "$uv_cpu" "$bal_cpu")"
done
printf "%-26s %9s %9s\n" "lodo-cli balances" "$bal" "$bal_cpu"

echo
echo "== Buchen: $posts Buchungssätze je Kontenzahl"
# The engine alone: saving a two-line record as the entry window does, in
# books of 200 and 1,000 accounts below $work; median of three runs, with the
# syncs per record from the engine's own counter (lbFsSyncCount).
TMPDIR=$work "$bench" --benchmark_filter='^BM_SaveRecord(WithoutTrail)?/(200|1000)$' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$work/engine.csv"
engine() { # accounts field: "ms" (time per record) or "syncs"; third argument: the benchmark
    python3 - "$work/engine.csv" "$1" "$2" "${3:-BM_SaveRecord}" <<'PY'
import csv, sys
path, accounts, field, name = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
lines = open(path).read().splitlines()
start = next(i for i, l in enumerate(lines) if l.startswith("name,"))
for row in csv.DictReader(lines[start:]):
    if row["name"] == "%s/%s_median" % (name, accounts):
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[row["time_unit"]]
        print("%.3f" % (float(row["real_time"]) * scale) if field == "ms" else "%.2f" % float(row["syncs/record"]))
PY
}
"$cli" demo "$work/source" --year $year --records "$posts" --seed 2 >/dev/null
# The month journals only: the audit trail's files lie beside them.
find "$work/source/Journal" -name '*.csv' ! -name Pruefkette.csv ! -name Protokoll.csv ! -name Satznummern.csv \
    -print0 | sort -z | xargs -0 cat >"$work/post.csv"
n=$(grep -vc '^-;' "$work/post.csv")
for accounts in 200 1000; do
    base=$work/k$accounts
    "$cli" demo "$base" --year $year --records 0 --accounts $accounts >/dev/null
    cp -a "$base" "$base.strace"
    t0=$(now)
    "$cli" post "$base" "$work/post.csv" >/dev/null
    lodo_us=$(( ($(now) - t0) / 1000 ))
    mkdir "$base.floor"
    t0=$(now)
    floor_out=$("$floor" "$base.floor" "$base/Konten/Kontenliste.csv" "$work/post.csv")
    floor_us=$(( ($(now) - t0) / 1000 ))
    syncs="-"
    if command -v strace >/dev/null; then
        strace -f -c -e trace=fsync,fdatasync,sync_file_range,syncfs -o "$work/strace.txt" \
            "$cli" post "$base.strace" "$work/post.csv" >/dev/null
        syncs=$(awk -v n="$n" '$NF == "total" { printf "%.2f", $(NF-1) / n }' "$work/strace.txt")
    fi
    per() { awk -v us="$1" -v n="$n" 'BEGIN { printf "%.3f", us / 1000 / n }'; }
    printf "%4d Konten: lodo-cli %s ms/Satz, direkt %s ms/Satz, Verhältnis %s, eigene Arbeit %s ms/Satz\n" \
        $accounts "$(per $lodo_us)" "$(per $floor_us)" "$(ratio $lodo_us $floor_us)" "$(per $((lodo_us - floor_us)))"
    printf "             Engine allein (lodo_bench) %s ms/Satz; Syncs/Satz: Zähler %s, strace %s, direkt %s\n" \
        "$(engine $accounts ms)" "$(engine $accounts syncs)" "$syncs" \
        "$(awk -v s="${floor_out#* }" -v n="$n" 'BEGIN { printf "%.2f", s / n }')"
    printf "             ohne Prüfkette und Satznummern %s ms/Satz (mit: %s)\n" \
        "$(engine $accounts ms BM_SaveRecordWithoutTrail)" "$(ratio "$(engine $accounts ms)" \
        "$(engine $accounts ms BM_SaveRecordWithoutTrail)")"
done

echo
echo "== Prüfkette: die Bücher des Jahres ($records Buchungssätze) geprüft"
LODO_BENCH_BOOKS=$work/books "$bench" --benchmark_filter='^BM_(VerifyBooks|QuickCheckAtStart)$' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ { sub(/_median/, "", $1); printf "%-22s %s %s   %s %s %s\n", $1, $2, $3, $7, $8, $9 }'
"$cli" check "$work/books" | tail -2
