"""The gridwright windows on the accessibility bus, as a screen reader finds them and as
a keyboard user opens them (run under tools/atspi/atspi-session.sh; ctest
atspi_gridwright):

- the four calculators, opened from the main window's menu with its access keys, are
  windows (frames) named by their captions;
- no control of any window that a user can reach is without a name; the marks over the
  angle columns read as degrees, minutes and seconds, and each angle edit names its row
  and unit and tells the rule of the signs;
- Lambert's two boxes of the cone are named Origin and Standard parallels;
- the Azimuth window's hidden half opens and closes with Ctrl+M, and " Magnetic"
  without a table says where out.dat was looked for and how to make one.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "atspi"))

from atspi_client import (ALT, CONTROL, Program, check, children, find, find_all, name, press, role,  # noqa: E402
                          run, showing, step, tab_to_next, unnamed_focusable, wait_for)
import pyatspi  # noqa: E402

MAIN = "Gridwright "
# The calculators: the access key of their item in Coordinate Conversion and their caption.
CALCULATORS = [
    ("u", "Universal Transverse Mercator  Projection  ( Utm )"),
    ("l", "Lambert  Projection"),
    ("t", "Transverse Mercator  Projection  ( TM )"),
    ("z", "Azimuth"),
]


def check_named(window, what):
    unnamed = unnamed_focusable(window)
    check(not unnamed, f"{what}: focusable controls without a name:\n  " + "\n  ".join(unnamed))


def check_angles(window, caption):
    marks = [name(n) for n in find_all(window, lambda n: role(n) == "label" and showing(n)
                                       and name(n) in ("degrees", "minutes", "seconds", "o", "'", '"'))]
    check(marks and set(marks) == {"degrees", "minutes", "seconds"}, f"{caption}: the column marks read {marks}")
    edits = find_all(window, lambda n: role(n) == "text" and name(n).endswith(", minutes"))
    check(edits, f"{caption}: no edit says it holds minutes")
    for edit in edits:
        check("-35 -30 0" in (edit.description or ""), f"{caption}: '{name(edit)}' does not tell the rule of the signs")


def with_calculator(gridwright, key, caption, body):
    """BODY(program, window) on a gridwright started afresh in a folder of its own, with
    the calculator of KEY opened from the menu. (Without a window manager nothing gives
    the main window the keyboard back, so each window is looked at in a run of its own.)"""
    with tempfile.TemporaryDirectory() as directory:
        program = Program([gridwright], directory)
        try:
            main = program.window(MAIN)
            press("c", ALT)
            wait_for(lambda: find(main, lambda n: role(n) == "popup menu" and showing(n)), "the menu to open")
            press(key)
            window = program.window(caption)
            body(program, window, directory)
        finally:
            program.close()


def the_calculator(program, window, directory):
    caption = name(window)
    check(role(window) == "frame", f"'{caption}' is a {role(window)}, not a window")
    check_named(window, caption)
    check_angles(window, caption)


def the_lambert(program, window, directory):
    the_calculator(program, window, directory)
    boxes = [name(n) for n in find_all(window, lambda n: role(n) == "panel" and showing(n))]
    check("Origin" in boxes and "Standard parallels" in boxes, f"Lambert's boxes are named {boxes}")


def the_azimuth(program, window, directory):
    the_calculator(program, window, directory)
    check(find(window, lambda n: name(n) == "Latitude of point i, minutes"), "no 'Latitude of point i, minutes'")
    table = find(window, lambda n: name(n) == "Close Magnetic Variation")
    check(not showing(table), "the table shows in the short window")
    step("Ctrl+M opens the hidden half")
    press("m", CONTROL)
    wait_for(lambda: showing(table) and pyatspi.STATE_FOCUSED in set(table.getState().getStates()),
             "the table to show with the focus on its close button")
    check(find(window, lambda n: name(n) == "Back azimuth from j to i (Aji), degrees" and showing(n)),
          "the back azimuth does not show")
    check_named(window, "the tall Azimuth window")
    step("Ctrl+M closes it")
    press("m", CONTROL)
    wait_for(lambda: not showing(table), "the table to hide")
    step('" Magnetic" without out.dat')
    for _ in range(40):
        if name(program.focused) == "Magnetic":
            break
        tab_to_next(program)
    check(name(program.focused) == "Magnetic", "Tab does not reach Magnetic")
    press("space")
    box = wait_for(lambda: next((w for w in children(program.app) if showing(w) and name(w) == "Gridwright"),
                                None), "the error box")
    said = " ".join(name(n) for n in find_all(box, lambda n: role(n) == "label"))
    check("File not found." in said and f"out.dat in {os.path.realpath(directory)} not found" in said
          and "norvane-cli grid --lat 34 37 --lon 50 53" in said, f"the error box says: {said}")
    check_named(box, "the error box")


def the_main_window(gridwright):
    with tempfile.TemporaryDirectory() as directory:
        program = Program([gridwright], directory)
        try:
            main = program.window(MAIN)
            check(role(main) == "frame", f"the main window is a {role(main)}")
            check_named(main, "the main window")
            press("a", ALT)
            about = program.window("About")
            check_named(about, "the About box")
        finally:
            program.close()


def test(gridwright):
    step("the main window and the About box")
    the_main_window(gridwright)
    for key, caption in CALCULATORS:
        step(caption)
        body = {"l": the_lambert, "z": the_azimuth}.get(key, the_calculator)
        with_calculator(gridwright, key, caption, body)


if __name__ == "__main__":
    run(test)
