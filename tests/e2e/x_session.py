"""A program of ours in a real X window on Xvfb, driven as a user drives it.

Each session starts its own Xvfb on a free display, copies the program
into a fresh program directory beside a library of the test's choosing and
offers clicks, keys, window look-ups and screenshots (xdotool, ImageMagick).
A session can show the program as on a high-density screen: scale sets
QT_SCALE_FACTOR, and the virtual screen grows so the window still fits.
An installed program runs where it is instead.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's skip code for these tests


def require_tools():
    missing = [t for t in ("Xvfb", "xdotool", "import", "convert") if shutil.which(t) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIP)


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
        # Settings of its own, so that no run remembers another's zoom or poem.
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.dir, "config"))
        self.env.update(env or {}, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        if scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(scale)

    def _start_xvfb(self, scale):
        # Xvfb picks a free display itself and tells its number, so tests can
        # run side by side.
        read_end, write_end = os.pipe()
        screen = f"{int(800 * scale)}x{int(600 * scale)}x24"
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                                      "-nolisten", "tcp"], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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

    def wait_window(self, name, seconds=10):
        deadline = time.time() + seconds
        while time.time() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", "^" + name + "$")
            if found:
                return found.split()[0]
            time.sleep(0.1)
        raise AssertionError(f"no window named {name!r} appeared")

    def wait_new_window(self, besides, seconds=10):
        """A visible window of the program other than besides: a message box."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid))
            others = [w for w in found.split() if w != besides]
            if others:
                return others[0]
            time.sleep(0.1)
        raise AssertionError("no other window of the program appeared")

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, window, x, y):
        self.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")
        time.sleep(0.4)

    def key(self, window, *keys):
        for k in keys:
            self.xdotool("windowactivate", "--sync", window)
            self.xdotool("key", "--window", window, k)
            time.sleep(0.3)

    def press(self, window, *keys):
        """Keys as the keyboard sends them to the window with the focus."""
        for k in keys:
            self.xdotool("windowfocus", "--sync", window)
            time.sleep(0.2)
            self.xdotool("key", k)
            time.sleep(0.3)

    def type_text(self, window, text):
        self.xdotool("type", "--window", window, "--delay", "50", text)
        time.sleep(0.3)

    def screenshot(self, window, path):
        subprocess.run(["import", "-window", window, path], env=self.env, check=True)

    def pixels(self, window):
        """The window's pixels as rows of (r, g, b)."""
        shot = os.path.join(self.dir, "shot.png")
        subprocess.run(["import", "-window", window, shot], env=self.env, check=True)
        x, y, w, h = self.geometry(window)
        raw = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        width = len(raw) // 3 // h if h else 0
        return [[tuple(raw[(r * width + c) * 3:(r * width + c) * 3 + 3]) for c in range(width)] for r in range(h)]

    def wait_exit(self, seconds=10):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.xvfb:
            self.xvfb.kill()
            self.xvfb.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def library(*blocks):
    """Blocks of lines as the library's GBK bytes, each line ended with CR LF."""
    return "".join(line + "\r\n" for block in blocks for line in block).encode("gbk")


def lib_bytes(s):
    """What the library of session s holds now."""
    with open(os.path.join(s.dir, "Ly.lib"), "rb") as f:
        return f.read()


def wait_bytes(s, expected, seconds=10):
    """Waits until the library of session s holds expected."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        if lib_bytes(s) == expected:
            return
        time.sleep(0.1)
    raise AssertionError(f"the library holds {lib_bytes(s)!r}, not {expected!r}")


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
