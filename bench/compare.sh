#!/usr/bin/env bash
# Times lumoconv against the tools a user would pick instead (iconv, uconv, opencc) on the same
# files, in one run, and prints one table of median wall times, ratios and peak memory.
#
#   bash bench/compare.sh            # 100 MB files, plus the 1 GB check
#   SIZE_MB=20 BIG_MB=0 RUNS=3 bash bench/compare.sh   # a quick look
#
# The test text is the Chinese man pages of Debian's manpages-zh, converted to GB2312 and Big5 and
# repeated to size. Everything is made in a scratch folder that is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
SIZE_MB=${SIZE_MB:-100}
BIG_MB=${BIG_MB:-1000}
RUNS=${RUNS:-5}
FILES=${FILES:-10000}

need=(hyperfine time manpages-zh icu-devtools opencc libbenchmark-dev python3)
missing=()
for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    bash scripts/install-deps.sh gui
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
bash scripts/install-deps.sh test

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMO_BUILD_GUI=OFF -DLUMO_BUILD_TESTS=OFF \
      -DLUMO_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)" >/dev/null
lumoconv=$root/build/bench/cli/lumoconv
inplace=$root/build/bench/bench/lumoconv_inplace

work=$(mktemp -d "${TMPDIR:-/var/tmp}/lumo-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Repeats file $1 into $2 until it holds at least $3 megabytes.
repeat_to() {
    local src=$1 dst=$2 mb=$3
    : > "$dst"
    while [ "$(stat -c %s "$dst")" -lt $((mb * 1024 * 1024)) ]; do cat "$src" >> "$dst"; done
}

zcat /usr/share/man/zh_CN/man*/*.gz > base-sc.utf8
zcat /usr/share/man/zh_TW/man*/*.gz > base-tc.utf8
iconv -c -f UTF-8 -t GB2312 base-sc.utf8 > base.gb 2>/dev/null || true
iconv -c -f UTF-8 -t BIG5 base-tc.utf8 > base.big5 2>/dev/null || true
repeat_to base.gb gb.txt "$SIZE_MB"
repeat_to base.big5 big5.txt "$SIZE_MB"
repeat_to base-sc.utf8 sc.utf8 "$SIZE_MB"
repeat_to base-tc.utf8 tc.utf8 "$SIZE_MB"

results=$work/results.tsv
: > "$results"

# time_pair NAME LUMO_CMD LUMO_PREPARE PEER_NAME PEER_CMD SIZE_BYTES
# Every prepare step ends with sync, so that a run's own flush to disk does not also pay for
# writing out what the step before it left in the page cache.
time_pair() {
    local name=$1 lumo=$2 prepare=$3 peer=$4 peercmd=$5 bytes=$6
    hyperfine --style none --runs "$RUNS" --warmup 1 --prepare "$prepare" --export-json lumo.json "$lumo" >/dev/null
    hyperfine --style none --runs "$RUNS" --warmup 1 --export-json peer.json "$peercmd" >/dev/null
    eval "$prepare"
    local lumo_kb peer_kb
    lumo_kb=$( { /usr/bin/time -f %M $lumo >/dev/null; } 2>&1 | tail -n 1)
    peer_kb=$( { /usr/bin/time -f %M sh -c "$peercmd" >/dev/null; } 2>&1 | tail -n 1)
    python3 - "$name" "$peer" "$bytes" "$lumo_kb" "$peer_kb" >> "$results" <<'PY'
import json, sys
name, peer, size, lumo_kb, peer_kb = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
lumo = json.load(open("lumo.json"))["results"][0]["median"]
other = json.load(open("peer.json"))["results"][0]["median"]
mb = size / 1048576
print(f"{name}\t{peer}\t{lumo:.3f}\t{other:.3f}\t{lumo / other:.2f}\t{mb / lumo:.0f}\t{lumo_kb * 1024 / size:.2f}\t{peer_kb * 1024 / size:.2f}")
PY
}

gb_size=$(stat -c %s gb.txt)
big5_size=$(stat -c %s big5.txt)
time_pair "GB2312→Big5 (-d 3), ${SIZE_MB} MB" "$lumoconv -d 3 -y work.txt" "cp gb.txt work.txt && sync" \
    "iconv -c -f GBK -t BIG5" "iconv -c -f GBK -t BIG5 gb.txt > out.txt" "$gb_size"
time_pair "Big5→GB2312 (-d 1), ${SIZE_MB} MB" "$lumoconv -d 1 -y work.txt" "cp big5.txt work.txt && sync" \
    "iconv -c -f BIG5 -t GBK" "iconv -c -f BIG5 -t GBK big5.txt > out.txt" "$big5_size"
time_pair "GB2312→Big5 (-d 3), ${SIZE_MB} MB" "$lumoconv -d 3 -y work.txt" "cp gb.txt work.txt && sync" \
    "uconv -c -f GBK -t BIG5" "uconv -c -f GBK -t BIG5 gb.txt > out.txt" "$gb_size"
time_pair "GB2312→GBK (-d 4), ${SIZE_MB} MB" "$lumoconv -d 4 -y work.txt" "cp gb.txt work.txt && sync" \
    "opencc s2t (UTF-8)" "opencc -c s2t.json -i sc.utf8 -o out.txt" "$gb_size"
time_pair "GBK→GB2312 (-d 5), ${SIZE_MB} MB" "$lumoconv -d 5 -y work.txt" "cp gb.txt work.txt && sync" \
    "opencc t2s (UTF-8)" "opencc -c t2s.json -i tc.utf8 -o out.txt" "$gb_size"

# Many small files: safe writes (temporary file, flush, rename) against writing in place.
mkdir -p many
for d in $(seq 1 100); do mkdir -p "many/d$d"; done
head -c 4096 base.gb > small.gb
make_many='rm -rf many && mkdir many && for d in $(seq 1 100); do mkdir many/d$d; done && for i in $(seq 1 '$FILES'); do cp small.gb many/d$((i % 100 + 1))/f$i.txt; done && sync'
if [ -x "$inplace" ]; then
    hyperfine --style none --runs 3 --prepare "$make_many" --export-json lumo.json \
        "$lumoconv -d 3 -y many/*/*.txt" >/dev/null
    hyperfine --style none --runs 3 --prepare "$make_many" --export-json peer.json \
        "$inplace -d 3 -y many/*/*.txt" >/dev/null
    python3 - "$FILES" >> "$results" <<'PY'
import json, sys
lumo = json.load(open("lumo.json"))["results"][0]["median"]
other = json.load(open("peer.json"))["results"][0]["median"]
print(f"{sys.argv[1]} files of 4 KB (-d 3)\tsame, writing in place\t{lumo:.3f}\t{other:.3f}\t{lumo / other:.2f}\t-\t-\t-")
PY
fi

# Scale: time per MB at BIG_MB against SIZE_MB.
if [ "$BIG_MB" -gt 0 ]; then
    rm -f sc.utf8 tc.utf8 out.txt
    repeat_to base.gb big.txt "$BIG_MB"
    big_size=$(stat -c %s big.txt)
    hyperfine --style none --runs 3 --prepare "cp big.txt work.txt && sync" --export-json big.json \
        "$lumoconv -d 3 -y work.txt" >/dev/null
    cp big.txt work.txt
    big_kb=$( { /usr/bin/time -f %M "$lumoconv" -d 3 -y work.txt >/dev/null; } 2>&1 | tail -n 1)
    python3 - "$BIG_MB" "$big_size" "$gb_size" "$big_kb" "$results" >> "$results" <<'PY'
import json, sys
big_mb, big_size, small_size, big_kb, results = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
big = json.load(open("big.json"))["results"][0]["median"]
small = float(open(results).readline().split("\t")[2])
per_big = big / (big_size / 1048576)
per_small = small / (small_size / 1048576)
print(f"GB2312→Big5 (-d 3), {big_mb} MB\ttime per MB vs {small_size >> 20} MB\t{big:.3f}\t-\t{per_big / per_small:.2f}\t{big_size / 1048576 / big:.0f}\t{big_kb * 1024 / big_size:.2f}\t-")
PY
    rm -f big.txt work.txt
fi

echo
printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "Lumo" "against" "Lumo s" "other s" "ratio" "Lumo MB/s" \
    "Lumo peak / file" "other peak / file"
echo '|---|---|---|---|---|---|---|---|'
while IFS=$'\t' read -r a b c d e f g h; do
    printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$a" "$b" "$c" "$d" "$e" "$f" "$g" "$h"
done < "$results"

# The list and scan figures come from the Google Benchmarks, where they are built.
for b in "$root"/build/bench/bench/lumo_bench_list "$root"/build/bench/bench/lumo_bench_scan; do
    [ -x "$b" ] && "$b" --benchmark_format=console 2>/dev/null | grep -E '^BM_' || true
done
