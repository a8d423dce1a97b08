#!/usr/bin/env python3
"""The browser build in a real browser: headless Chromium (WebGL 2 through SwiftShader) at
540 x 960 with touch, over a local server of build/web/ (made by `scripts/web.sh --build-only`).

A fresh profile plays the guided first play by touch, keeps its progress across a reload, pauses
and saves when hidden, refuses a second tab, is installable and starts offline, runs whole-game
scripts with the same state dumps as the native headless program, and shows the game in a
screenshot; another fresh profile's farm, shadows and all, matches the native program's picture
of the same moment.

    /usr/bin/python3 tests/web/browser_test.py [--program build/debug/src/app/ampfield]
"""
import argparse
import json
import math
import os
import shlex
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from web_icons import read_png  # noqa: E402

SITE = os.path.join(ROOT, "build", "web")
PROGRAM = os.path.join(ROOT, "build", "debug", "src", "app", "ampfield")
# Whole-game scripts compared with the native headless run: guidance, carrying, a car charged and
# paid for, the shop opening, touches on the input panel.
SCRIPTS = ["tutorial_cleaning", "carry_to_storage", "charge_a_car", "shop_opens", "touch_input"]
WIDTH, HEIGHT = 540, 960
# Where the first plant and the player stand in the farm's scene (assets/scenes/Farm.json).
FIRST_PLANT = (-8.0, 6.0)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for(what, check, seconds):
    """Polls check() until it returns something true, or fails naming what was awaited."""
    deadline = time.time() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.time() > deadline:
            raise AssertionError(f"gave up waiting {seconds} s for {what}")
        time.sleep(0.1)


def same_dump(a, b, path="$"):
    """Where two dumps differ beyond the last digits of a float, or None."""
    if isinstance(a, float) or isinstance(b, float):
        if isinstance(a, (int, float)) and isinstance(b, (int, float)) and \
                math.isclose(a, b, rel_tol=1e-5, abs_tol=1e-6):
            return None
        return f"{path}: {a!r} != {b!r}"
    if type(a) is not type(b):
        return f"{path}: {a!r} != {b!r}"
    if isinstance(a, dict):
        if a.keys() != b.keys():
            return f"{path}: keys {sorted(a.keys() ^ b.keys())} in only one"
        for key in a:
            if (found := same_dump(a[key], b[key], f"{path}.{key}")):
                return found
        return None
    if isinstance(a, list):
        if len(a) != len(b):
            return f"{path}: {len(a)} items != {len(b)}"
        for i, (x, y) in enumerate(zip(a, b)):
            if (found := same_dump(x, y, f"{path}[{i}]")):
                return found
        return None
    return None if a == b else f"{path}: {a!r} != {b!r}"


class Browser:
    """One headless Chromium with its own profile, driven through ChromeDriver and the DevTools
    protocol."""

    def __init__(self, profile, flags=()):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     f"--window-size={WIDTH},{HEIGHT}", f"--user-data-dir={profile}",
                     "--autoplay-policy=no-user-gesture-required", "--disable-gpu-sandbox",
                     *flags]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses to run as root with it
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(30)
        self.phone()

    def phone(self):
        """The open tab as a phone's screen: 540 x 960, touch."""
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def dump(self):
        return self.js("return window.ampfield ? window.ampfield.stateDump() : null")

    def open(self, url):
        self.driver.get(url)
        self.phone()

    def wait_for_play(self, seconds=60):
        def playing():
            problem = self.js("return window.ampfield ? window.ampfield.problem() : null")
            if problem:
                raise AssertionError(f"the page says: {problem}")
            state = self.dump()
            return state if state and state.get("levelState") == "Playing" else None
        return wait_for("the level to play", playing, seconds)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def stored_progress(self):
        """Every record of the game's IndexedDB store, as the page keeps them."""
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const open = indexedDB.open("ampfield");
            open.onsuccess = () => {
              const all = open.result.transaction("preferences").objectStore("preferences").getAll();
              all.onsuccess = () => { done(all.result); open.result.close(); };
            };
            open.onerror = () => done(null);""")

    def quit(self):
        self.driver.quit()


class BrowserBuildTest(unittest.TestCase):
    """Steps of one player's visits, in order: each test starts where the one before ended."""

    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(os.path.join(SITE, "index.html")):
            raise unittest.SkipTest("no browser build in build/web: run scripts/web.sh --build-only")
        cls.port = free_port()
        cls.url = f"http://127.0.0.1:{cls.port}/"
        cls.server = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(ROOT, "scripts", "web_server.py"), SITE,
             "--port", str(cls.port)])
        wait_for("the server", lambda: socket.socket().connect_ex(("127.0.0.1", cls.port)) == 0, 10)
        cls.profile = tempfile.TemporaryDirectory()
        cls.browser = Browser(cls.profile.name)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.terminate()
        cls.server.wait()
        cls.profile.cleanup()

    def test_1_guided_first_play_by_touch(self):
        """A fresh install waits for the first plant to be cleaned; a finger on the joystick walks
        the character there, cleans it and takes its batteries."""
        b = self.browser
        b.open(self.url)
        state = b.wait_for_play()
        self.assertEqual(state["tutorial"]["stage"], "cleaning")
        self.assertEqual(state["plants"][0]["dirt"], 1)
        # The joystick starts where the finger lands and follows the drag: steer towards the plant
        # (screen right is the farm's +x, screen up its +z) until the finger has cleaned it.
        press = (WIDTH / 2, HEIGHT * 0.75)
        b.touch("touchStart", *press)
        try:
            def steer():
                now = b.dump()
                x, _, z = now["player"]["position"]
                dx, dz = FIRST_PLANT[0] - x, FIRST_PLANT[1] - z
                length = math.hypot(dx, dz)
                if now["plants"][0]["dirt"] == 0 and now["player"]["carried"] >= 1:
                    return now
                reach = 0 if length < 0.5 else 80
                b.touch("touchMove", press[0] + reach * dx / max(length, 1e-3),
                        press[1] - reach * dz / max(length, 1e-3))
                return None
            state = wait_for("the plant to be cleaned and a battery taken", steer, 90)
        finally:
            b.touch("touchEnd", 0, 0)
        self.assertEqual(state["prefs"].get("ClearingTutorial"), 1)
        self.assertNotEqual(state["tutorial"]["stage"], "cleaning")

    def test_2_progress_survives_a_reload(self):
        b = self.browser
        before = b.dump()["prefs"]
        b.driver.refresh()
        b.phone()
        state = b.wait_for_play()
        self.assertEqual(state["prefs"].get("ClearingTutorial"), 1)
        self.assertNotEqual(state["tutorial"]["stage"], "cleaning")
        for key in ("ClearingTutorial", "Coins", "StorageLevelCapacity"):
            if key in before:
                self.assertEqual(state["prefs"].get(key), before[key], key)

    def test_3_hidden_page_pauses_and_saves(self):
        b = self.browser
        b.wait_for_play()
        # Another tab in front hides this one (visibilitychange), as going to the home screen does.
        other = b.cdp("Target.createTarget", {"url": "about:blank"})["targetId"]
        wait_for("the page to be hidden", lambda: b.js("return document.visibilityState") == "hidden", 10)
        state = b.dump()
        self.assertEqual(state["levelState"], "Paused")
        self.assertNotIn("unsaved", state)
        wait_for("the save to reach IndexedDB", lambda: {
            r["key"]: r["value"] for r in b.stored_progress() or []} == state["prefs"], 10)
        b.cdp("Target.closeTarget", {"targetId": other})
        b.cdp("Page.bringToFront")
        wait_for("the page to be shown", lambda: b.js("return document.visibilityState") == "visible", 10)
        b.wait_for_play(10)

    def test_4_second_tab_is_refused(self):
        b = self.browser
        game = b.driver.current_window_handle
        b.driver.switch_to.new_window("tab")
        b.open(self.url)
        problem = wait_for("the second tab's refusal",
                           lambda: b.js("return window.ampfield && window.ampfield.problem()"), 30)
        self.assertIn("already open in another tab", problem)
        self.assertIsNone(b.dump())
        b.driver.close()
        b.driver.switch_to.window(game)

    def test_5_installable_and_starts_offline(self):
        """Chromium accepts the manifest and the service worker for installing the page, and a
        reload with the network off starts the game from the worker's cache."""
        b = self.browser
        wait_for("the service worker", lambda: b.js(
            "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"), 30)
        self.assertEqual(b.cdp("Page.getInstallabilityErrors")["installabilityErrors"], [])
        b.cdp("Network.enable")
        b.cdp("Network.emulateNetworkConditions", {"offline": True, "latency": 0,
                                                   "downloadThroughput": 0, "uploadThroughput": 0})
        try:
            b.driver.refresh()
            b.phone()
            self.assertTrue(b.js("return !navigator.onLine"))
            state = b.wait_for_play()
            self.assertEqual(state["prefs"].get("ClearingTutorial"), 1)
        finally:
            b.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                       "downloadThroughput": -1, "uploadThroughput": -1})

    def test_6_screenshot_shows_the_game(self):
        b = self.browser
        b.wait_for_play()
        with tempfile.NamedTemporaryFile(suffix=".png") as shot:
            b.driver.save_screenshot(shot.name)
            width, height, pixels = read_png(shot.name)
        self.assertEqual((width, height), (WIDTH, HEIGHT))
        colours = {p for row in pixels[::4] for p in row[::4]}
        self.assertGreater(len(colours), 300, "a canvas of few colours is not the farm")
        # The coin counter: its gold coin at the top of the screen.
        gold = [p for row in pixels[:100] for p in row if p[0] > 200 and 140 < p[1] < 220 and p[2] < 90]
        self.assertGreater(len(gold), 50, "no coin counter at the top")

    def test_7_scripts_dump_as_the_native_run(self):
        b = self.browser
        if not os.access(PROGRAM, os.X_OK):
            self.skipTest(f"no native program at {PROGRAM}")
        for name in SCRIPTS:
            with self.subTest(script=name), tempfile.TemporaryDirectory() as data:
                path = os.path.join(ROOT, "tests", "scripts", name + ".script")
                first = open(path).readline()
                extra = shlex.split(first[len("# args:"):]) if first.startswith("# args:") else []
                out = os.path.join(data, "state.json")
                subprocess.run([PROGRAM, "--headless", "--data-dir", data, *extra, "--script", path,
                                "--dump-state", out], check=True, capture_output=True)
                native = json.load(open(out))
                query = f"?script={name}.script"
                for flag, value in zip(extra[::2], extra[1::2]):
                    self.assertEqual(flag, "--pref", f"{name}: only --pref is passed on")
                    query += "&pref=" + value
                b.open(self.url + query)
                browser = wait_for(f"{name} to finish in the browser", b.dump, 120)
                self.assertIsNone(same_dump(native, browser), name)

    def test_8_farm_looks_as_the_native_window_draws_it(self):
        """A fresh farm in the page, shadows and all, against the native program's picture of the
        same moment: the two software GLs draw the same pixels but for a few edges."""
        if not os.access(PROGRAM, os.X_OK):
            self.skipTest(f"no native program at {PROGRAM}")
        # The picture's moment is read from the page's clock around the screenshot. On fewer than
        # four cores the browser's frames and the screenshot wait on each other long enough that
        # the farm moves between the two reads (5 % of the pixels differed on two pinned cores),
        # so the comparison says nothing about the drawing there.
        if len(os.sched_getaffinity(0)) < 4:
            self.skipTest("fewer than 4 cores: the page's moment cannot be read closely enough")
        with tempfile.TemporaryDirectory() as profile, tempfile.TemporaryDirectory() as data:
            b = Browser(profile)
            try:
                b.open(self.url)
                b.wait_for_play()
                attributes = b.js("return document.getElementById('canvas')"
                                  ".getContext('webgl2').getContextAttributes()")
                # SwiftShader, like Mesa's software GLs natively, draws without smoothing.
                self.assertFalse(attributes["antialias"], "the canvas smooths its edges")
                # Before the window could find the frames slow and drop the shadows: that takes
                # 120 frames and a second of them.
                time.sleep(1.5)
                before = b.dump()["gameTime"]
                shot = os.path.join(data, "page.png")
                b.driver.save_screenshot(shot)
                at = (before + b.dump()["gameTime"]) / 2
                log = b.js("return window.ampfield.log")
                dropped = [line for line in log if "shadows are off" in line]
            finally:
                b.quit()
            self.assertEqual(dropped, [])
            native = os.path.join(data, "native.png")
            subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {WIDTH * 2}x{HEIGHT * 2}x24",
                            PROGRAM, "--data-dir", os.path.join(data, "store"),
                            "--screenshot", native, "--at", f"{at:.3f}"],
                           check=True, capture_output=True,
                           env=dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1"))
            page, picture = read_png(shot)[2], read_png(native)[2]
        self.assertEqual((len(page), len(page[0])), (len(picture), len(picture[0])))
        differing = sum(1 for row, other in zip(page, picture) for p, q in zip(row, other)
                        if max(abs(p[i] - q[i]) for i in range(3)) > 24)
        share = differing / (WIDTH * HEIGHT)
        # About 0.1 % differ (a few edges, and what moved between the two reads of the time); the
        # farm's shadows alone cover 0.7 % of the screen, and smoothed edges or another scenery
        # differ in several percent.
        self.assertLess(share, 0.003,
                        f"{100 * share:.2f} % of the pixels differ from the native picture")


class Counting(unittest.TextTestResult):
    def stopTestRun(self):
        super().stopTestRun()
        failed = len(self.failures) + len(self.errors)
        print(f"browser: {self.testsRun - failed - len(self.skipped)} passed, {failed} failed"
              + (f", {len(self.skipped)} skipped" if self.skipped else ""))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=PROGRAM)
    args, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(args.program)
    runner = unittest.TextTestRunner(verbosity=2, resultclass=Counting)
    sys.exit(not unittest.main(argv=[sys.argv[0], *rest], testRunner=runner, exit=False).result.wasSuccessful())
