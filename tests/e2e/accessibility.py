"""The programs' widgets as the accessibility bridge (AT-SPI) shows them.

A test process gets a D-Bus session of its own, started on first use and
ended when the process ends; its accessibility bus lives in a runtime
directory of its own, so that tests running side by side never meet. The
programs join it through the environment that program_env gives. Nothing
here waits: x_session polls these looks.
"""
import atexit
import importlib.util
import os
import shutil
import subprocess
import tempfile

_bus = None


class _Private_Bus:
    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="lyrevale-bus-")
        # No DISPLAY: the bus outlives each test's X server.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "AT_SPI_BUS_ADDRESS")}
        env["XDG_RUNTIME_DIR"] = self.runtime
        read_end, write_end = os.pipe()
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                                       pass_fds=(write_end,), env=env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.address = pipe.readline().strip()
        atexit.register(self.stop)
        if not self.address:
            raise AssertionError("the private D-Bus session did not start")
        from gi.repository import Gio, GLib
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        session = Gio.DBusConnection.new_for_address_sync(self.address, flags, None, None)
        # The bus launcher starts on this call; a minute is for a machine under load.
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                  GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 60000, None)
        session.close_sync(None)
        # Read by the bridge's library in this process only: the programs
        # ask the session bus for it, as on a desktop.
        os.environ["AT_SPI_BUS_ADDRESS"] = reply.unpack()[0]

    def stop(self):
        self.daemon.kill()
        self.daemon.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)


def program_env():
    """What a program's environment needs to show its widgets on this process's bus."""
    global _bus
    if _bus is None:
        _bus = _Private_Bus()
    return {"DBUS_SESSION_BUS_ADDRESS": _bus.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def _pyatspi():
    import pyatspi
    return pyatspi


def _or_none(look):
    """What look finds, or None while the bridge cannot tell: a program that
    is just joining or leaving, or a widget being replaced, makes a call fail."""

    def quiet(*args):
        from gi.repository import GLib
        try:
            return look(*args)
        except GLib.Error:
            return None

    return quiet


@_or_none
def application(pid):
    """The program of process pid as the bridge shows it, or None before it has joined."""
    pyatspi = _pyatspi()
    desktop = pyatspi.Registry.getDesktop(0)
    # Nothing here runs the event loop that would keep the cache current.
    desktop.clear_cache()
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            app.clear_cache()
            return app
    return None


def _descendants(node):
    yield node
    for child in node:
        if child is not None:
            yield from _descendants(child)


def _contains(node, x, y):
    pyatspi = _pyatspi()
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x <= x < box.x + box.width and box.y <= y < box.y + box.height


@_or_none
def text_field_at(pid, x, y):
    """The innermost editable text of the program that covers the screen point (x, y), or None."""
    app = application(pid)
    if app is None:
        return None
    found = None
    for node in _descendants(app):
        try:
            node.queryEditableText()
        except NotImplementedError:
            continue
        if _contains(node, x, y):
            found = node
    return found


@_or_none
def has_focus(field):
    return field.getState().contains(_pyatspi().STATE_FOCUSED)


@_or_none
def text_of(field):
    return field.queryText().getText(0, -1)


def available():
    """Why the bridge cannot be used here, or None when it can."""
    if shutil.which("dbus-daemon") is None:
        return "dbus-daemon"
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        return "at-spi2-core"
    # Found, not imported: the bridge's library must not start before the bus.
    if importlib.util.find_spec("gi") is None or importlib.util.find_spec("pyatspi") is None:
        return "python3-pyatspi"
    return None
