#!/usr/bin/env bash
# Lodo against the disk and against hledger, in one run:
#   1. a year of 100,000 booking records made with `lodo-cli demo`, exported
#      with `lodo-cli export --hledger`;
#   2. the year balances of all account types: `lodo-cli balances` against
#      `hledger bal` on the export and against `cksum` over the same ledger
#      sheets (the floor of reading them), with the program's peak memory;
#   3. the posting latency per record at 200 and 1,000 accounts: `lodo-cli
#      post` against the same file writes and syncs done directly
#      (lodo_write_floor), with the syncs per record counted by strace.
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
[ -x "$cli" ] && [ -x "$floor" ] || { echo "build lodo-cli and lodo_write_floor in $build first" >&2; exit 2; }

if ! command -v hledger >/dev/null; then
    echo "hledger fehlt: wird mit apt-get installiert" >&2
    sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get install -y hledger >&2
fi

rm -rf "$work"
mkdir -p "$work"

now() { date +%s%N; }
# Wall time of a command in milliseconds (best of $runs, after one warm-up).
best_ms() {
    "$@" >/dev/null
    local best=""
    for _ in $(seq "$runs"); do
        local t0; t0=$(now)
        "$@" >/dev/null
        local t=$(( ($(now) - t0) / 1000 ))
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "== Bücher: $records Buchungssätze im Jahr $year in $work"
t0=$(now)
"$cli" demo "$work/books" --year $year --records "$records" --seed 1 >/dev/null
echo "demo:    $(( ($(now) - t0) / 1000000 )) ms"
t0=$(now)
"$cli" export "$work/books" --hledger "$work/books.journal" >/dev/null
echo "export:  $(( ($(now) - t0) / 1000000 )) ms"
sheets=("$work/books/Hauptbuch/HB$year"/*/*.csv)
echo "Hauptbuchblätter: ${#sheets[@]}, $(cat "${sheets[@]}" | wc -c) Bytes, $(cat "${sheets[@]}" | wc -l) Zeilen"

echo
echo "== Jahressalden aller Kontenarten (beste von $runs Läufen)"
lodo=$(best_ms "$cli" balances "$work/books" --year $year --csv)
hl=$(best_ms hledger -f "$work/books.journal" bal -p $year --flat -N -O csv)
ck=$(best_ms cksum "${sheets[@]}")
mem=$( { /usr/bin/time -f "%M" "$cli" balances "$work/books" --year $year --csv >/dev/null; } 2>&1 | tail -1)
printf "%-22s %10s ms   %6s × cksum\n" "lodo-cli balances" "$lodo" "$(ratio "$lodo" "$ck")"
printf "%-22s %10s ms   %6s × cksum   %6s × lodo-cli\n" "hledger bal" "$hl" "$(ratio "$hl" "$ck")" "$(ratio "$hl" "$lodo")"
printf "%-22s %10s ms\n" "cksum (Lesegrenze)" "$ck"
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
echo "== Buchen: $posts Buchungssätze je Kontenzahl"
"$cli" demo "$work/source" --year $year --records "$posts" --seed 2 >/dev/null
cat "$work/source/Journal/"*.csv >"$work/post.csv"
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
    printf "%4d Konten: lodo-cli %s ms/Satz, direkt %s ms/Satz, Verhältnis %s, eigene Arbeit %s ms/Satz, " \
        $accounts "$(per $lodo_us)" "$(per $floor_us)" "$(ratio $lodo_us $floor_us)" "$(per $((lodo_us - floor_us)))"
    echo "Syncs/Satz: lodo-cli $syncs, direkt $(awk -v s="${floor_out#* }" -v n="$n" 'BEGIN { printf "%.2f", s / n }')"
done
