#!/usr/bin/env python3
"""The real window plays the game its inputs make, on the game clock, as headless does.

  window_replay_test.py script BIN   the automatic player's 3-stage game as a script: run headless
                                     and twice in the window (at once), the end dumps are the same
  window_replay_test.py input BIN    a game played by real X input (xdotool) for two stages, with a
                                     pause and a focus change: its recording replays headless to the
                                     same end

Run under an X server of 1920 x 1080 (xvfb-run); the input test starts openbox itself.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SEED = "7"
# The smallest board at beginner, the slowest stages (half speed): real input has room to spare.
SETTINGS = "[Setup]\r\nSound=-1\r\nSkill=0\r\nRhtClick=1\r\nScreen=0\r\nUseKey=-1\r\n"
BOARD_H = 506       # the smallest board's picture
NEXT_W = 84         # the side panel left of it
# What the end dump may differ in: the date, the times measured, and whether the machine has a sound
# device (the headless back end always has one).
UNSTABLE = re.compile(r"^(end dump at|PrevTick|TotalTick|IntvlTick|TickCount|DispSlow|SoundDevice) ")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def game_folder(work, name, bindir):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    for pattern in ("PATH.DAT", "CELL.DAT", "Ralvo.CFG", "*.wav", "*.HLP"):
        for f in glob.glob(os.path.join(bindir, pattern)):
            shutil.copy(f, folder)
    with open(os.path.join(folder, "Ralvo.INI"), "w", newline="") as f:
        f.write(SETTINGS)
    return folder


def autoplay(bindir, work, stages):
    replay = os.path.join(work, "auto.replay")
    subprocess.run([os.path.join(bindir, "ralvo-autoplay"), "play", "--seed", SEED, "--skill", "0", "--screen", "0",
                    "--stages", str(stages), "--script", replay], check=True, stdout=subprocess.DEVNULL)
    with open(replay, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def stable_dump(folder):
    with open(os.path.join(folder, "Dump.Log"), encoding="cp932") as f:
        lines = [line.rstrip("\r\n").replace(folder, "DIR") for line in f]
    return [line for line in lines if not UNSTABLE.match(line)]


def script_test(bindir):
    work = tempfile.mkdtemp(prefix="ralvo-window-")
    script = os.path.join(work, "game.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(autoplay(bindir, work, 3) + ["dump end", ""]))
    ralvo = os.path.join(bindir, "ralvo")
    folders = {name: game_folder(work, name, bindir) for name in ("headless", "window1", "window2")}
    subprocess.run([ralvo, "--headless", "--seed", SEED, "--dir", folders["headless"], "--script", script],
                   check=True, stdout=subprocess.DEVNULL)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    windows = [subprocess.Popen([ralvo, "--seed", SEED, "--dir", folders[name], "--script", script], env=env,
                                stderr=subprocess.DEVNULL) for name in ("window1", "window2")]
    for w in windows:
        if w.wait(timeout=600) != 0:
            fail("a window run ended with %d" % w.returncode)
    expected = stable_dump(folders["headless"])
    if not any(re.match(r"ClearCount = +3 ", line) for line in expected):
        fail("the automatic player's game did not clear 3 stages")
    for name in ("window1", "window2"):
        got = stable_dump(folders[name])
        if got != expected:
            diff = [f"{a!r} != {b!r}" for a, b in zip(expected, got) if a != b][:10]
            fail(f"{name} ends otherwise than headless: {len(expected)} and {len(got)} lines; " + "; ".join(diff))
    shutil.rmtree(work)
    print("the window twice and headless: the same end dump")


def xdo(*args):
    return subprocess.run(["xdotool"] + [str(a) for a in args], check=True, capture_output=True,
                          text=True).stdout.strip()


def input_test(bindir):
    work = tempfile.mkdtemp(prefix="ralvo-input-")
    folder = game_folder(work, "game", bindir)
    steps = autoplay(bindir, work, 2)
    # When each click comes, in game milliseconds after the start: from the game played headless
    # (a wait counts from where the step before it left the game, which may have slept).
    script = os.path.join(work, "auto.txt")
    log = os.path.join(work, "auto.log")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(steps + [""]))
    subprocess.run([os.path.join(bindir, "ralvo"), "--headless", "--seed", SEED, "--dir", game_folder(work, "auto", bindir),
                    "--script", script, "--log", log], check=True, stdout=subprocess.DEVNULL)
    clicks, start, t = [], None, 0
    with open(log, encoding="utf-8") as f:
        for line in f:
            step = re.match(r"> @(\d+) (.*)", line)
            if not step:
                continue
            t, words = int(step.group(1)), step.group(2).split()
            if words == ["menu", "MenuStart"]:
                start = t
            elif start is not None and words[:2] == ["mouse", "board"]:
                clicks.append((t - start, int(words[2]), float(words[3]), float(words[4])))
            elif start is not None and words[0] != "wait":
                fail("the automatic player gave a step this test does not play: " + step.group(2))
    # The script's last wait: the vehicle runs on to the second stage's goal and into the third.
    t += sum(int(s.split()[1]) for s in steps[max(i for i, s in enumerate(steps) if s.startswith("mouse")):]
             if s.startswith("wait"))
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    game = subprocess.Popen([os.path.join(bindir, "ralvo"), "--seed", SEED, "--dir", folder],
                            env=dict(os.environ, QT_QPA_PLATFORM="xcb", LANG="C.UTF-8"), stderr=subprocess.DEVNULL)
    try:
        window = None
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "ralvo"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                window = found[-1]
                break
            time.sleep(0.1)
        if window is None:
            fail("the window did not open")
        time.sleep(1)
        xdo("windowactivate", "--sync", window)
        height = int(re.search(r"Geometry: \d+x(\d+)", xdo("getwindowgeometry", window)).group(1))
        top = height - BOARD_H  # the menu bar above the pictures
        xdo("key", "--window", window, "ctrl+g")
        began = time.monotonic()
        shift = 0.0  # how long the game stood still
        paused = focused = False
        for at, button, x, y in clicks:
            # A pause by P while the first stage runs; the window loses the input in the second.
            if not paused and at > 6000:
                paused = True
                wait_until(began + shift + at / 1000 - 0.3)
                stop = time.monotonic()
                xdo("key", "--window", window, "p")
                time.sleep(2)
                xdo("key", "--window", window, "p")
                shift += time.monotonic() - stop
            if not focused and at > 53000:
                focused = True
                wait_until(began + shift + at / 1000 - 0.3)
                stop = time.monotonic()
                xdo("windowminimize", "--sync", window)
                time.sleep(2)
                xdo("windowactivate", "--sync", window)
                time.sleep(0.5)
                xdo("key", "--window", window, "p")
                shift += time.monotonic() - stop
            wait_until(began + shift + at / 1000)
            xdo("mousemove", "--window", window, NEXT_W + x, top + y, "click", 1 if button == 1 else 3)
        wait_until(began + shift + (t - start) / 1000 + 1)
        # Quitting keeps the game: the name box comes, and the name is typed.
        xdo("key", "--window", window, "Escape")
        time.sleep(1.5)
        xdo("type", "--delay", "50", "Tester")
        xdo("key", "Return")
        game.wait(timeout=30)
    finally:
        if game.poll() is None:
            game.kill()
        wm.kill()
    replays = sorted(glob.glob(os.path.join(folder, "replays", "*")))
    if not replays:
        fail("the game left no replay")
    with open(replays[-1], encoding="utf-8") as f:
        text = f.read()
    result = re.search(r"^# result score=(\d+) clears=(\d+)", text, re.M)
    if not result or int(result.group(2)) < 2:
        fail("the recorded game did not clear two stages: " + (result.group(0) if result else "no result"))
    for needed in ("key 80", "focus out", "focus in", "name Tester"):
        if not re.search("^" + needed + "$", text, re.M):
            fail("the recording lacks " + needed)
    check = subprocess.run([os.path.join(bindir, "ralvo"), "--headless", "--replay", replays[-1]],
                           capture_output=True, text=True)
    if check.returncode != 0:
        fail("the recording replays otherwise (exit %d): %s" % (check.returncode, check.stdout + check.stderr))
    shutil.rmtree(work)
    print("played by X input: " + result.group(0) + "; replayed headless, the same")


def wait_until(moment):
    delay = moment - time.monotonic()
    if delay > 0:
        time.sleep(delay)


if __name__ == "__main__":
    {"script": script_test, "input": input_test}[sys.argv[1]](sys.argv[2])
