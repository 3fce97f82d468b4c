#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and plays the installed game from there as
# a player who installed it system-wide would: started by the desktop entry's command,
# the data set read-only under share/ralvo, the settings in XDG_CONFIG_HOME and the
# scores in XDG_DATA_HOME. Settings an earlier version left in XDG_DATA_HOME are moved.
# With the automatic player, a game it played is replayed by the installed game into the
# score table, and a later run finds the entry.
#   staged_install_test.sh CMAKE BUILD_DIR [RALVO_AUTOPLAY]
set -euo pipefail
cmake=$1
build=$2
player=${3:-}

tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$tmp/stage" "$cmake" --install "$build" --prefix /usr > "$tmp/install.log"
usr="$tmp/stage/usr"
id=org.ralvo.Ralvo

[ -x "$usr/bin/ralvo" ] || fail "no bin/ralvo"
for f in CELL.DAT PATH.DAT Ralvo.CFG Ralvo.HLP Ralvo.en.HLP ralvo_en.qm Click.wav Crash.wav Bomb.wav Splash.wav Goal.wav; do
    cmp -s "$usr/share/ralvo/$f" "$build/bin/$f" || fail "share/ralvo/$f differs from the build's"
done
[ -f "$usr/share/applications/$id.desktop" ] || fail "no desktop entry"
[ -f "$usr/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo"
gzip -t "$usr/share/man/man6/ralvo.6.gz" || fail "no compressed man page"
# The man page names the data set where this install put it, whatever the build was configured for.
zcat "$usr/share/man/man6/ralvo.6.gz" | grep -q '^\.IR /usr/share/ralvo \.$' ||
    fail "the man page does not name /usr/share/ralvo: $(zcat "$usr/share/man/man6/ralvo.6.gz" | grep -n 'share/ralvo')"
for size in 16 24 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $icon"
done

# The data set may not be written by the player.
chmod -R a-w "$usr"
export XDG_DATA_HOME="$tmp/xdg" XDG_CONFIG_HOME="$tmp/config" HOME="$tmp/home"
mkdir -p "$HOME" "$tmp/cwd"
touch "$tmp/before"
cd "$tmp/cwd"

# The launcher runs the entry's command from PATH.
command=$(sed -n 's/^Exec=//p' "$usr/share/applications/$id.desktop")
[ "$command" = ralvo ] || fail "Exec=$command"
export PATH="$usr/bin:$PATH"

printf 'menu MenuSkill 2\nmenu MenuStart\nwait 3000\n' > "$tmp/first.txt"
$command --headless --seed 7 --script "$tmp/first.txt" --log "$tmp/first.log" || fail "first run: exit $?"
ini="$XDG_CONFIG_HOME/ralvo/Ralvo.INI"
[ -f "$ini" ] || fail "no $ini after changing an option"
[ -e "$XDG_DATA_HOME/ralvo/Ralvo.INI" ] && fail "settings written into the data folder"
grep -q '^Skill=2' "$ini" || fail "Skill=2 not in $ini"
grep -q 'label show text="Stage 0"' "$tmp/first.log" || fail "the stage did not start: $(cat "$tmp/first.log")"

# A second run finds the setting again.
printf 'open MenuGame\n' > "$tmp/second.txt"
$command --headless --script "$tmp/second.txt" --log "$tmp/second.log" || fail "second run: exit $?"
grep -q 'menuitem MenuSkill(2) caption="上級" visible=1 enabled=1 checked=1' "$tmp/second.log" ||
    fail "the setting did not survive: $(grep MenuSkill "$tmp/second.log")"

# The installed English texts and help are found.
printf 'open MenuGame\nmenu MenuHowto\n' > "$tmp/english.txt"
$command --headless --lang en --script "$tmp/english.txt" --log "$tmp/english.log" || fail "English run: exit $?"
grep -q 'menuitem MenuSkill(2) caption="Expert"' "$tmp/english.log" ||
    fail "no English menus: $(grep MenuSkill "$tmp/english.log")"
grep -q 'help command=11 data=0 file="Ralvo.en.HLP" ok=1' "$tmp/english.log" ||
    fail "no English help: $(grep help "$tmp/english.log")"

# A game played into the score table, found again by the next run.
if [ -n "$player" ]; then
    name="ステージ テスト"
    # The first seed whose game clears a stage and then ends (the expert clears most).
    for seed in $(seq 1 40); do
        "$player" play --data "$build/bin" --seed "$seed" --strength expert --name "$name" \
            --script "$tmp/game.txt" > "$tmp/player.txt" || fail "the player failed: $(cat "$tmp/player.txt")"
        grep -q 'stages cleared [1-9].*end: \(empty box\|off the board\|no path\|dead end\|turntable\|goal below zero\|time up\|rock\|bomb\|marsh\)' \
            "$tmp/player.txt" && break
    done
    $command --headless --seed "$seed" --script "$tmp/game.txt" --log "$tmp/game.log" || fail "game: exit $?"
    grep -q "score ok name=\"$name\"" "$tmp/game.log" || fail "the game did not take the name: $(tail "$tmp/game.log")"
    sco="$XDG_DATA_HOME/ralvo/Ralvo.SCO"
    [ -f "$sco" ] || fail "no $sco after a game into the table"
    printf 'menu MenuScore\ndialog ok\n' > "$tmp/scores.txt"
    $command --headless --script "$tmp/scores.txt" --log "$tmp/scores.log" || fail "scores run: exit $?"
    clear=$(sed -n 's/^stages cleared \([0-9]*\),.*/\1/p' "$tmp/player.txt")
    grep -q "score row order=\"1\" .* clear=\"$clear\" gamer=\"$name\"" "$tmp/scores.log" ||
        fail "the entry did not survive: $(grep 'score row' "$tmp/scores.log" | head -2)"
fi

# Settings and the debug switch an earlier version kept with the scores are moved to the
# settings folder once, and found there.
old="$tmp/old-xdg/ralvo" new="$tmp/old-config/ralvo"
mkdir -p "$old"
printf '[Setup]\r\nSkill=1\r\n' > "$old/Ralvo.INI"
printf '[Debug]\r\nDebug=1\r\n' > "$old/Ralvo.DBG"
printf 'open MenuGame\n' > "$tmp/moved.txt"
XDG_DATA_HOME="$tmp/old-xdg" XDG_CONFIG_HOME="$tmp/old-config" \
    $command --headless --script "$tmp/moved.txt" --log "$tmp/moved.log" || fail "moving run: exit $?"
[ -f "$new/Ralvo.INI" ] && [ -f "$new/Ralvo.DBG" ] || fail "the old settings were not moved: $(ls -R "$tmp/old-config")"
[ -e "$old/Ralvo.INI" ] || [ -e "$old/Ralvo.DBG" ] && fail "the old settings are still there: $(ls "$old")"
grep -q 'menuitem MenuSkill(1) caption="中級" visible=1 enabled=1 checked=1' "$tmp/moved.log" ||
    fail "the moved setting was not used: $(grep MenuSkill "$tmp/moved.log")"
grep -q 'caption text="ラルボ  mov=' "$tmp/moved.log" ||
    fail "the moved debug switch was not used: $(grep caption "$tmp/moved.log")"

# Nothing was written beside the program, into the data set or into the working folder.
written=$(find "$usr" "$tmp/cwd" -newer "$tmp/before" -print)
[ -z "$written" ] || fail "written outside the per-user folder: $written"
grep -q 'msgbox' "$tmp"/*.log && fail "a message box: $(grep msgbox "$tmp"/*.log)"
echo "staged install: data in $usr/share/ralvo, settings in $ini${player:+, scores in $sco}, old settings moved"
