"""A program of ours in a real X window on Xvfb, driven as a user drives it.

Each session starts its own Xvfb on a free display, copies the program
into a fresh program directory beside a library of the test's choosing and
offers clicks, keys, text entry, window look-ups and screenshots (xdotool,
xclip, ImageMagick, the accessibility bridge). A session can show the
program as on a high-density screen: scale sets QT_SCALE_FACTOR, and the
virtual screen grows so the window still fits. An installed program runs
where it is instead.

Every wait of the window tests is here, and each one polls for what can be
seen (a window mapped, its pixels settled, a field's text read back, the
library's bytes) until DEADLINE, which only a fault reaches: a busy machine
makes the programs slow, never wrong. Text goes in through the clipboard,
never typed key by key, so that no character can be dropped; keys (Tab,
Return, Ctrl and F-keys) are pressed with xdotool.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import accessibility

SKIP = 77  # CTest's skip code for these tests
DEADLINE = 60  # seconds


def wait_for(look, what, seconds=DEADLINE):
    """Calls look until it returns something true, and returns that. what
    (a text, or a function that makes one) says what never happened."""
    deadline = time.monotonic() + seconds
    while True:
        found = look()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError(what() if callable(what) else what)
        time.sleep(0.05)


def require_tools():
    missing = [t for t in ("Xvfb", "xdotool", "xclip", "import", "convert") if shutil.which(t) is None]
    bridge = accessibility.available()
    if bridge:
        missing.append(bridge)
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIP)


def _flat(frame):
    """Whether every pixel of an RGB frame has one colour: a window not drawn yet."""
    return frame == frame[:3] * (len(frame) // 3)


class Session:
    """installed: run the program where it is, with extra environment env and
    arguments args, instead of a copy in a program directory of its own."""

    def __init__(self, program, library_bytes=None, library_name="Ly.lib", installed=False, env=None, args=(), scale=1):
        require_tools()
        self.dir = tempfile.mkdtemp(prefix="lyrevale-e2e-")
        if installed:
            self.program = program
        else:
            self.program = os.path.join(self.dir, os.path.basename(program))
            shutil.copy(program, self.program)
        if library_bytes is not None:
            with open(os.path.join(self.dir, library_name), "wb") as f:
                f.write(library_bytes)
        self.args = list(args)
        self.xvfb = None
        self.process = None
        self.display = self._start_xvfb(scale)
        # Settings of its own, so that no run remembers another's zoom or poem;
        # and, unless installed (whose tests give a home of their own), its
        # own favourites.
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.dir, "config"))
        if not installed:
            self.env["XDG_DATA_HOME"] = os.path.join(self.dir, "data")
        self.env.update(env or {}, **accessibility.program_env(), DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        # The program asks its session bus for the accessibility bus, as on a desktop.
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        if scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(scale)

    def _start_xvfb(self, scale):
        # Xvfb picks a free display itself and tells its number, so tests can
        # run side by side. A black root shows a window not drawn yet as flat.
        read_end, write_end = os.pipe()
        screen = f"{int(800 * scale)}x{int(600 * scale)}x24"
        # Beside the program directory, whose contents the tests check.
        handle, self.xvfb_log = tempfile.mkstemp(prefix="lyrevale-xvfb-", suffix=".log")
        # No reset when the last client leaves: the test's own xdotool calls
        # come and go, and a program that connects while the server resets
        # is refused its display.
        with os.fdopen(handle, "wb") as log:
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                                          "-nolisten", "tcp", "-noreset", "-br"], pass_fds=(write_end,),
                                         stdout=subprocess.DEVNULL, stderr=log)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            print("skipped: Xvfb could not start")
            sys.exit(SKIP)
        return ":" + number

    def start(self):
        self.process = subprocess.Popen([self.program, *self.args], cwd=self.dir, env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return self

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True).stdout.strip()

    # Windows ----------------------------------------------------------------------------------------------------

    def windows(self, pid=None):
        """The visible windows of process pid (the program's unless told)."""
        pid = self.process.pid if pid is None else pid
        return self.xdotool("search", "--onlyvisible", "--pid", str(pid)).split()

    def what_it_shows(self):
        """The program's state and the names of the windows on the display, for a failure's message."""
        shown = self.xdotool("search", "--onlyvisible", "--name", "").split()
        names = [self.xdotool("getwindowname", w) for w in shown]
        if self.process.poll() is None:
            return f"the program runs and the display shows {names}"
        said = self.process.stdout.read().decode("utf-8", "replace")
        with open(self.xvfb_log, "rb") as log:
            xvfb = log.read().decode("utf-8", "replace")
        return (f"the program ended with status {self.process.returncode} and said {said!r}; Xvfb on "
                f"{self.display} {'runs' if self.xvfb.poll() is None else 'ended'} and said {xvfb!r}")

    def wait_window(self, name):
        found = wait_for(lambda: self.xdotool("search", "--onlyvisible", "--name", "^" + name + "$"),
                         lambda: f"no window named {name!r} appeared: {self.what_it_shows()}")
        return found.split()[0]

    def wait_new_window(self, besides):
        """A visible window of the program other than besides: a message box."""
        return wait_for(lambda: [w for w in self.windows() if w != besides],
                        lambda: f"no other window of the program appeared: {self.what_it_shows()}")[0]

    def wait_windows(self, pid, count):
        """The visible windows of process pid once there are count of them."""
        return wait_for(lambda: len(self.windows(pid)) >= count and self.windows(pid),
                        lambda: f"process {pid} shows {len(self.windows(pid))} windows, not {count}")

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def wait_exit(self, seconds=DEADLINE):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")

    # Mouse and keys ---------------------------------------------------------------------------------------------
    # With no window manager nothing raises or focuses a window on a click:
    # each action does it first, in the one xdotool call that keeps the order.

    def click(self, window, x, y):
        self.xdotool("windowraise", window, "windowfocus", "--sync", window, "mousemove", "--window", window, str(x),
                     str(y), "click", "1")

    def press(self, window, *keys):
        """Keys as the keyboard sends them to window, raised and given the focus."""
        for k in keys:
            self.xdotool("windowraise", window, "windowfocus", "--sync", window, "key", k)

    # Text fields, read through the accessibility bridge ---------------------------------------------------------

    def _screen_point(self, window, place):
        x, y, _, _ = self.geometry(window)
        return x + place[0], y + place[1]

    def field(self, window, place):
        """The text field at place (client pixels of window), once the bridge shows it."""
        x, y = self._screen_point(window, place)
        pid = int(self.xdotool("getwindowpid", window))
        return wait_for(lambda: accessibility.text_field_at(pid, x, y),
                        f"the accessibility bridge shows no text field at {place}")

    def field_text(self, window, place):
        return accessibility.text_of(self.field(window, place))

    def wait_field_text(self, window, place, text):
        field = self.field(window, place)
        wait_for(lambda: accessibility.text_of(field) == text,
                 lambda: f"the field at {place} holds {accessibility.text_of(field)!r}, not {text!r}")

    def focus_field(self, window, place):
        self.click(window, *place)
        field = self.field(window, place)
        wait_for(lambda: accessibility.has_focus(field), f"a click did not give the field at {place} the focus")

    def paste(self, window, text):
        """Puts text on the clipboard and presses Ctrl+V in window."""
        # xclip stays behind to serve the clipboard until another owner takes it.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        wait_for(lambda: subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.env,
                                        capture_output=True).stdout == text.encode(),
                 "the clipboard does not hold the text")
        self.press(window, "ctrl+v")

    def replace_text(self, window, place, text):
        """Clicks into the field at place, replaces all it holds with text and
        reads it back."""
        self.focus_field(window, place)
        self.press(window, "ctrl+a")
        self.paste(window, text)
        self.wait_field_text(window, place, text)

    def add_text(self, window, place, text, then):
        """Pastes text where the cursor of the focused field at place is, and
        waits until the field holds then."""
        self.paste(window, text)
        self.wait_field_text(window, place, then)

    # Pixels -----------------------------------------------------------------------------------------------------

    def screenshot(self, window, path):
        subprocess.run(["import", "-window", window, path], env=self.env, check=True)

    def frame(self, window, box=None):
        """The RGB bytes of the window, or of box (left, top, width, height) in it."""
        raw = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True, check=True).stdout
        height = self.geometry(window)[3]
        width = len(raw) // 3 // height if height else 0
        left, top, w, h = box or (0, 0, width, height)
        return b"".join(raw[((top + r) * width + left) * 3:((top + r) * width + left + w) * 3] for r in range(h))

    def settled(self, window, box=None, unlike=(), what="the window was not drawn, or did not settle"):
        """The frame of window (or of box in it) once it is drawn, shows none of
        the frames unlike, and stays the same over two frames; what says what
        did not happen."""
        seen = [None]

        def look():
            now = self.frame(window, box)
            steady = now == seen[0] and not _flat(now) and now not in unlike
            seen[0] = now
            return steady and now

        return wait_for(look, what)

    def pixels(self, window, box=None, unlike=(), what="the window was not drawn, or did not settle"):
        """A settled frame (as settled finds it) as rows of (r, g, b)."""
        frame = self.settled(window, box, unlike, what)
        width = box[2] if box else self.geometry(window)[2]
        return [[tuple(frame[i:i + 3]) for i in range(r, r + width * 3, 3)] for r in range(0, len(frame), width * 3)]

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.xvfb:
            # Ended, not killed: Xvfb then removes its lock file and socket,
            # which another one starting at this moment would race to take over.
            self.xvfb.terminate()
            try:
                self.xvfb.wait(DEADLINE)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        shutil.rmtree(self.dir, ignore_errors=True)
        os.remove(self.xvfb_log)


def library(*blocks):
    """Blocks of lines as the library's GBK bytes, each line ended with CR LF."""
    return "".join(line + "\r\n" for block in blocks for line in block).encode("gbk")


def lib_bytes(s):
    """What the library of session s holds now."""
    with open(os.path.join(s.dir, "Ly.lib"), "rb") as f:
        return f.read()


def wait_bytes(s, expected):
    """Waits until the library of session s holds expected."""
    wait_for(lambda: lib_bytes(s) == expected, lambda: f"the library holds {lib_bytes(s)!r}, not {expected!r}")


def run(checks):
    """Runs each check, prints a line for each and the closing count."""
    passed = failed = 0
    for check in checks:
        try:
            check()
            print(f"PASS {check.__name__}")
            passed += 1
        except AssertionError as error:
            print(f"FAIL {check.__name__}: {error}")
            failed += 1
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
