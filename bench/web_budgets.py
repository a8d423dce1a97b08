#!/usr/bin/env python3
"""Measures the browser build against its budgets, beside the native window, and prints them:

  - the whole download, compressed as the server sends it (budget: 4 MB);
  - from page load to the first frame of play in headless Chromium (budget: 2 s), on a first
    visit and on a visit served by the service worker;
  - the frame at 540 x 960, in headless Chromium with SwiftShader and in the native window on
    llvmpipe under Xvfb, both pinned to the same cores, shadows on in both unless a window found
    its frames too slow for them (budget: the browser no slower than 1.5x). Natively, the frame's
    own time up to its swap; in the browser, frames freed from the display's rate, over time;
  - the game's own CPU per frame (budget: WebAssembly at most 2x native): an hour of play and
    farming (tests/scripts/idle_hour.script) run headless in the page and by the native program,
    and the CPU the window's frame spends in the game's step and on handing the farm to the GL.

Needs build/web (scripts/web.sh --build-only) and the release program (cmake --preset release &&
cmake --build --preset release --target ampfield). Nothing here asserts: it reports.

    /usr/bin/python3 bench/web_budgets.py [--cores 0-3] [--seconds 20] [--rounds 3]
                                          [--picture docs/web-phone.png]
"""
import argparse
import os
import re
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser_test import Browser, free_port, wait_for  # noqa: E402

SITE = os.path.join(ROOT, "build", "web")
NATIVE = os.path.join(ROOT, "build", "release", "src", "app", "ampfield")
LINE = re.compile(r"frames: (\d+) in ([\d.]+) s, a frame ([\d.]+) ms \(play ([\d.]+) ms, "
                  r"farm ([\d.]+) ms, interface ([\d.]+) ms, swap ([\d.]+) ms\)")


def frame_figures(lines):
    """Per frame, over the lines after the first two: the frame's own time (its work and its wait
    for the GL, not the wait for the next one), the game's step and the farm's drawing, in
    milliseconds; and whether the window dropped the shadows as too slow."""
    rows = [LINE.search(line) for line in lines]
    rows = [row for row in rows if row][2:]
    if not rows:
        return None
    frames = sum(int(r[1]) for r in rows)
    seconds = sum(float(r[2]) for r in rows)
    play = statistics.mean(float(r[4]) for r in rows)
    farm = statistics.mean(float(r[5]) for r in rows)
    shadows = not any("the shadows are off" in line for line in lines)
    return {"period": 1000.0 * seconds / frames, "play": play, "farm": farm, "shadows": shadows}


def download_size():
    total = 0
    for name in os.listdir(SITE):
        path = os.path.join(SITE, name)
        if name.endswith(".gz") or name.endswith(".png"):
            total += os.path.getsize(path)
    return total


def native_frames(cores, seconds):
    with tempfile.TemporaryDirectory() as data:
        environment = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", LP_NUM_THREADS=str(len(cores)))
        run = subprocess.run(
            ["taskset", "-c", ",".join(map(str, cores)), "xvfb-run", "-a", "-s",
             "-screen 0 1080x1920x24", NATIVE, "--frame-times", "--seconds", str(seconds),
             "--data-dir", data], capture_output=True, text=True, env=environment, timeout=600)
    return frame_figures((run.stdout + run.stderr).splitlines())


def web_frames(url, seconds):
    """The page's frames on a fresh profile (the farm as a new player first sees it, as in the
    native run), as fast as they come, as the native window's under Xvfb, which has no display to
    wait for. Counted at the page's frame requests over time, they hold all that the browser does
    for a frame (its GPU process and SwiftShader too), which the page's own clock sees only in
    part."""
    profile = tempfile.mkdtemp()
    try:
        browser = Browser(profile, ["--disable-frame-rate-limit", "--disable-gpu-vsync"])
        browser.open(url + "?frame-times")
        browser.wait_for_play()
        time.sleep(2)
        browser.js("window.benchFrames = 0; window.benchStart = performance.now();"
                   "(function count() { ++window.benchFrames; requestAnimationFrame(count); })();")
        time.sleep(seconds)
        frames, elapsed = browser.js(
            "return [window.benchFrames, performance.now() - window.benchStart]")
        figures = frame_figures(browser.js("return window.ampfield.log"))
        browser.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    if figures:
        figures["page"], figures["period"] = figures["period"], elapsed / frames
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cores", default="0-3")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--picture")
    args = parser.parse_args()
    first, _, last = args.cores.partition("-")
    cores = list(range(int(first), int(last or first) + 1))
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        sys.exit("no build/web: run scripts/web.sh --build-only")

    size = download_size()
    print(f"download, compressed:       {size / 1e6:.2f} MB (budget 4 MB)")

    # The browser and everything it starts run on the same cores as the native window.
    os.sched_setaffinity(0, cores)
    port = free_port()
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(ROOT, "scripts", "web_server.py"),
                               SITE, "--port", str(port)])
    url = f"http://127.0.0.1:{port}/"
    wait_for("the server", lambda: socket.socket().connect_ex(("127.0.0.1", port)) == 0, 10)
    profile = tempfile.mkdtemp()
    try:
        browser = Browser(profile)
        loads = []
        for visit in range(3):
            browser.open(url)
            loads.append(wait_for("the first frame", lambda: browser.js(
                "return window.ampfield && window.ampfield.firstFrameMs"), 60))
            browser.wait_for_play()
        print(f"page load to first frame:   {loads[0] / 1000:.2f} s first visit, "
              f"{statistics.median(loads[1:]) / 1000:.2f} s from the service worker's cache "
              "(budget 2 s)")
        if args.picture:
            time.sleep(3)
            browser.driver.save_screenshot(args.picture)

        # An hour of the farm playing itself, headless, as the native program plays it.
        script = os.path.join(ROOT, "tests", "scripts", "idle_hour.script")
        extra = open(script).readline()[len("# args:"):].split()
        browser.open(url + "?script=idle_hour.script" +
                     "".join("&pref=" + value for value in extra[1::2]))
        web_hour = wait_for("the hour to be played", lambda: browser.js(
            "return window.ampfield && window.ampfield.mainMs"), 300) / 1000
        with tempfile.TemporaryDirectory() as data:
            start = time.perf_counter()
            subprocess.run([NATIVE, "--headless", "--data-dir", data, *extra, "--script", script],
                           check=True, capture_output=True)
            native_hour = time.perf_counter() - start
        browser.quit()

        # Rounds of the two side by side, on a machine that others may share: the best round of
        # each is the one least disturbed.
        webs, natives = [], []
        for _ in range(args.rounds):
            webs.append(web_frames(url, args.seconds))
            if os.access(NATIVE, os.X_OK):
                natives.append(native_frames(cores, args.seconds))
    finally:
        server.terminate()
        shutil.rmtree(profile, ignore_errors=True)

    webs, natives = [w for w in webs if w], [n for n in natives if n]
    if args.rounds == 0:
        return
    if not natives or not webs:
        print("frames: no figures (" + ("no native release program" if not natives else
                                        "the page logged no frame times") + ")")
        return
    web = min(webs, key=lambda w: w["period"])
    native = min(natives, key=lambda n: n["period"])
    shadows = {True: "on", False: "dropped as too slow"}
    print(f"frame, {len(cores)} cores:             browser {web['period']:.1f} ms (by the page's "
          f"own clock {web['page']:.1f} ms), native {native['period']:.1f} ms: "
          f"{web['period'] / native['period']:.2f}x (budget 1.5x); shadows "
          f"{shadows[web['shadows']]} in the browser, {shadows[native['shadows']]} natively")
    print("  each round:               browser " + ", ".join(f"{w['period']:.1f}" for w in webs) +
          " ms; native " + ", ".join(f"{n['period']:.1f}" for n in natives) + " ms")
    frames = 3600 * 60
    print(f"an hour of play, headless:  WebAssembly {web_hour:.2f} s, native {native_hour:.2f} s "
          f"({1e6 * web_hour / frames:.1f} and {1e6 * native_hour / frames:.1f} us a frame): "
          f"{web_hour / native_hour:.2f}x (budget 2x)")
    web_cpu, native_cpu = web["play"] + web["farm"], native["play"] + native["farm"]
    # The native farm's figure holds llvmpipe's own vertex work, done on the calling thread.
    print(f"window's step and farm CPU: WebAssembly {web_cpu:.2f} ms (play {web['play']:.2f}, "
          f"farm {web['farm']:.2f}), native {native_cpu:.2f} ms (play {native['play']:.2f}, "
          f"farm {native['farm']:.2f}): {web_cpu / native_cpu:.2f}x")


if __name__ == "__main__":
    main()
