#!/usr/bin/env bash
# Builds the seed inputs of every fuzz target into OUT/<target>/ from the committed data
# set (assets/, dataset/) and the seed scripts in fuzz/seeds/.
#   fuzz/seeds.sh OUT
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out=$1
rm -rf "$out"
mkdir -p "$out"/{profile,config,records,script,catalogue}

cp "$src/assets/Ralvo.CFG" "$out/config/"
cp "$src/assets/Ralvo.CFG" "$src"/dataset/*.txt "$out/profile/"
printf '[Setup]\r\nSound=-1\r\nSkill=0\r\nRhtClick=1\r\nScreen=0\r\nUseKey=-1\r\n\r\n[Debug]\r\nDebug=1\r\n' \
    > "$out/profile/Ralvo.INI"

# Records: two bytes (little-endian) giving the length of PATH.DAT, PATH.DAT, then CELL.DAT.
records() {  # records NAME PATHFILE CELLFILE
    local n
    n=$(stat -c %s "$2")
    printf "\\x$(printf %02x $((n & 255)))\\x$(printf %02x $((n >> 8)))" > "$out/records/$1"
    cat "$2" "$3" >> "$out/records/$1"
}
records committed "$src/assets/PATH.DAT" "$src/assets/CELL.DAT"
records no-cells "$src/assets/PATH.DAT" /dev/null

cp "$src"/fuzz/seeds/script/* "$out/script/"

# The English catalogue, compiled by Qt's lrelease from the committed source.
lrelease=$(command -v lrelease || echo /usr/lib/qt6/bin/lrelease)
"$lrelease" -silent "$src/translations/ralvo_en.ts" -qm "$out/catalogue/ralvo_en.qm"
