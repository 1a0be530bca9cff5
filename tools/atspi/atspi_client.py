"""A program's windows as a screen reader finds them on the AT-SPI bus.

Starts the program (under tools/atspi/atspi-session.sh), finds its application in the
accessibility tree by its process id, walks the tree of a window, records the events
the program raises, and presses keys as the keyboard would (through the registry,
which gives them to the X server). Every wait polls with a deadline, pumping the
events as it goes, so that a slow machine waits longer instead of failing at once.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# Seconds to wait for anything the program does in answer to a key or at its start.
TIMEOUT = float(os.environ.get("ATSPI_TEST_TIMEOUT", "30"))

# X key symbols of the keys the tests press.
KEYSYM = {
    "Tab": 0xFF09, "ISO_Left_Tab": 0xFE20, "Return": 0xFF0D, "Escape": 0xFF1B,
    "Down": 0xFF54, "Up": 0xFF52, "Prior": 0xFF55, "Next": 0xFF56, "space": 0x20, "Shift_L": 0xFFE1,
}
# Modifier masks of the X server.
SHIFT, CONTROL, ALT = 1, 4, 8


class Failure(AssertionError):
    pass


def pump(seconds=0.0):
    """Dispatches the events that have come, and waits SECONDS doing so."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def wait_for(predicate, what, timeout=None):
    """The first true value of PREDICATE, asked until TIMEOUT seconds have passed."""
    deadline = time.monotonic() + (TIMEOUT if timeout is None else timeout)
    last_error = None
    while True:
        pump()
        try:
            value = predicate()
            if value:
                return value
        except GLib.Error as error:  # an object gone while it was asked
            last_error = error
        if time.monotonic() >= deadline:
            raise Failure(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))
        time.sleep(0.05)


_START = time.monotonic()


def step(what):
    """Says what the test does next, with the seconds since it began."""
    print(f"[{time.monotonic() - _START:6.2f}] {what}", flush=True)


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---- The tree ------------------------------------------------------------------------

def role(node):
    return node.getRoleName()


def name(node):
    return node.name or ""


def states(node):
    return set(node.getState().getStates())


def showing(node):
    s = states(node)
    return pyatspi.STATE_SHOWING in s and pyatspi.STATE_VISIBLE in s


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def walk(node, depth=0):
    """NODE and everything below it, depth first."""
    yield node
    if depth > 40:
        return
    for child in children(node):
        yield from walk(child, depth + 1)


def describe(node):
    return f"[{role(node)}] '{name(node)}'"


def path(node):
    parts = []
    while node is not None and len(parts) < 40:
        parts.append(describe(node))
        if role(node) == "application":
            break
        node = node.parent
    return " < ".join(parts)


def find(root, predicate):
    for node in walk(root):
        try:
            if predicate(node):
                return node
        except GLib.Error:
            continue
    return None


def find_all(root, predicate):
    found = []
    for node in walk(root):
        try:
            if predicate(node):
                found.append(node)
        except GLib.Error:
            continue
    return found


def unnamed_focusable(window):
    """The controls of WINDOW that a user can reach (showing and focusable) and that
    have no name."""
    return [path(node) for node in walk(window)
            if node is not window and showing(node)
            and pyatspi.STATE_FOCUSABLE in states(node) and not name(node).strip()]


def text_of(node):
    text = node.queryText()
    return text.getText(0, -1)


# ---- The program ---------------------------------------------------------------------

class Program:
    """A program started in DIRECTORY, with its application in the tree and the events it
    raises."""

    EVENTS = ("object:state-changed:focused", "object:state-changed:showing",
              "object:state-changed:checked", "object:property-change:accessible-name",
              "object:property-change:accessible-value",
              "window:activate", "window:create")

    def __init__(self, argv, directory):
        self.events = []
        self.focused = None
        self.focus_count = 0
        self._keyboard_ready = False
        self._listener = self._record
        for kind in self.EVENTS:
            pyatspi.Registry.registerEventListener(self._listener, kind)
        self.process = subprocess.Popen(argv, cwd=directory, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.app = wait_for(self._application, f"the application of {argv[0]} in the accessibility tree")

    def _application(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended with status {self.process.returncode}: "
                          + self.process.stderr.read().decode(errors="replace"))
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def _record(self, event):
        try:
            source = event.source
            entry = (event.type, role(source), name(source), event.detail1)
        except GLib.Error:
            return
        self.events.append(entry)
        if event.type == "object:state-changed:focused" and event.detail1 == 1:
            self.focused = source
            self.focus_count += 1

    def window(self, title, roles=("frame", "dialog", "alert"), active=True):
        """The showing top-level window named TITLE, once it is the active window (the
        one the keyboard reaches) unless not ACTIVE."""
        def found():
            for window in children(self.app):
                if name(window) == title and role(window) in roles and showing(window) and (
                        not active or pyatspi.STATE_ACTIVE in states(window)):
                    return window
            return None
        window = wait_for(found, f"the window '{title}'" + (" to be active" if active else ""))
        if active and not self._keyboard_ready:
            self._wait_for_keyboard()
        return window

    def _wait_for_keyboard(self):
        """Waits until a key pressed reaches the program: Shift, which does nothing, seen
        by a keystroke listener (which the program tells of each key it gets), pressed
        again every two seconds, as the first key of a session can be lost."""
        seen = []

        def listener(event):
            seen.append(event.hw_code)
            return False

        kinds = (pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT)
        pyatspi.Registry.registerKeystrokeListener(listener, kind=kinds, synchronous=False, preemptive=False)
        try:
            deadline = time.monotonic() + TIMEOUT
            while not seen:
                check(time.monotonic() < deadline, "no key pressed reaches the program")
                pyatspi.Registry.generateKeyboardEvent(KEYSYM["Shift_L"], None, pyatspi.KEY_SYM)
                wait_until = time.monotonic() + 2
                while not seen and time.monotonic() < wait_until:
                    pump(0.05)
        finally:
            pyatspi.Registry.deregisterKeystrokeListener(listener, kind=kinds)
        pump(0.2)  # the release too
        self._keyboard_ready = True

    def windows(self):
        return [(role(w), name(w)) for w in children(self.app) if showing(w)]

    def focused_node(self):
        """The node that has the focus now, found in the tree."""
        return find(self.app, lambda node: pyatspi.STATE_FOCUSED in states(node) and role(node) != "frame"
                    and role(node) != "dialog")

    def close(self):
        for kind in self.EVENTS:
            pyatspi.Registry.deregisterEventListener(self._listener, kind)
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


# ---- The keyboard --------------------------------------------------------------------

def press(key, modifiers=0):
    """Presses and releases KEY (a name of KEYSYM or one character) with MODIFIERS held."""
    keysym = KEYSYM[key] if key in KEYSYM else ord(key)
    if modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    if modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_UNLOCKMODIFIERS)
    pump(0.05)


def type_text(text):
    for character in text:
        press(character)


def tab_to_next(program, backwards=False):
    """Presses Tab (Shift+Tab) and returns the node the focus moves to."""
    count = program.focus_count
    before = describe(program.focused) if program.focused is not None else "nothing"
    press("ISO_Left_Tab" if backwards else "Tab", SHIFT if backwards else 0)
    try:
        wait_for(lambda: program.focus_count > count,
                 f"the focus to move on from {before} with {'Shift+Tab' if backwards else 'Tab'}")
    except Failure as failure:
        now = program.focused_node()
        raise Failure(f"{failure}; the tree's focus is on {describe(now) if now else 'nothing'}; "
                      f"the last events: {program.events[-8:]}") from None
    return program.focused


def run(test):
    """Runs TEST(program_path) with the program given as the first argument, reporting a
    failure as a test does."""
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} PROGRAM", file=sys.stderr)
        sys.exit(2)
    try:
        test(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("PASS")


def matches(pattern):
    compiled = re.compile(pattern)
    return lambda node: bool(compiled.fullmatch(name(node)))
