"""The norvane dialog on the accessibility bus, as a screen reader finds it and as a
keyboard user drives it (run under tools/atspi/atspi-session.sh; ctest atspi_norvane):

- no control of the dialog, the help, the About box, Map Info or Declination over Time
  that a user can reach is without a name;
- the results are in the tree with their values, the annual change and uncertainty
  among them; the datum list is named Datum and the zoom slider gives the zoom, 1 to 6;
- Tab goes through the dialog row by row with Done last, and round again;
- the compass warning is an alert named by its words and is raised (shown) when it
  appears and when its words change;
- the skins and models are radio items, and a skin chosen with its mnemonic is told
  as checked;
- the help is a window holding the manual as a page of text.
"""

import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "atspi"))

from atspi_client import (ALT, Program, check, children, find, find_all, matches, name, press, role,  # noqa: E402
                          run, showing, states, step, tab_to_next, text_of, type_text, unnamed_focusable, wait_for)
import pyatspi  # noqa: E402

DEGREES = "\u00b0"

# The Tab chain from the date, by name: the inputs row by row as they stand, the datum,
# the zoom, the globe and the elevation beside it, the results beneath the inputs, then
# the field panel's (PANEL: its texts, each read with its value), Done last.
PANEL = object()
TAB_CHAIN = [
    r"Date \(Decimal\)", "Longitude degrees", "Longitude minutes", "Latitude degrees", "Latitude minutes",
    "UTM Easting, km", "UTM Easting, m", "UTM Northing, km", "UTM Northing, m", "UTM Zone", "Datum", "Zoom",
    "Globe: .*", "Elevation above the ellipsoid, km", r"Declination: -?\d+\.\d\d",
    r"UTM Grid convergence: -?\d+\.\d\d", rf"Longitude: \d+\.\d{{5}}{DEGREES} [EW]",
    rf"Latitude: \d+\.\d{{5}}{DEGREES} [NS]", r"Annual change and uncertainty of the declination: .* a year, .*",
    PANEL, "Done",
]
RESULTS = TAB_CHAIN[14:19]
# A text of the field panel: its element, and what it shows.
PANEL_TEXT = r"[A-Z][^:]*: .*\d.*"


def matches_chain(visited):
    """Whether the names VISITED, from the one after the date round to the date, follow
    TAB_CHAIN."""
    expected = TAB_CHAIN[1:] + TAB_CHAIN[:1]
    i = 0
    for pattern in expected:
        if pattern is PANEL:
            start = i
            while i < len(visited) and visited[i] != "Done" and re.fullmatch(PANEL_TEXT, visited[i]):
                i += 1
            if i - start < 8:
                return False
            continue
        if i >= len(visited) or not re.fullmatch(pattern, visited[i]):
            return False
        i += 1
    return i == len(visited)


def check_named(window, what):
    unnamed = unnamed_focusable(window)
    check(not unnamed, f"{what}: focusable controls without a name:\n  " + "\n  ".join(unnamed))


def check_results(dialog):
    for pattern in RESULTS:
        check(find(dialog, lambda n, p=pattern: role(n) == "label" and re.fullmatch(p, name(n))),
              f"no result matching '{pattern}' in the tree")
    # The fresh user's place, 90 W 45 N, read out.
    check(find(dialog, matches(f"Longitude: 90.00000{DEGREES} W")), "the longitude is not read out")
    check(find(dialog, matches(f"Latitude: 45.00000{DEGREES} N")), "the latitude is not read out")
    trust = find(dialog, matches(r"Annual change and uncertainty of the declination: [-+]\d+\u00b0 \d+\u2032 a year, "
                                 r"\u00b1 \d+\.\d\d\u00b0"))
    check(trust is not None, "the annual change and uncertainty are not read out with their values")
    check(pyatspi.STATE_FOCUSABLE in states(trust), "the annual change is not reached with Tab")
    panel = find_all(dialog, lambda n: role(n) == "label" and pyatspi.STATE_FOCUSABLE in states(n)
                     and re.fullmatch(r"(Declination D|Inclination I|Horizontal H|North X|East Y|Vertical Z|Total F"
                                      r"|Grid magnetic angle)(, annual change|, uncertainty|, side)?: .*\d.*", name(n)))
    check(len(panel) >= 8 * 3, f"the field panel's values are read out for {len(panel)} of its texts")
    datum = find(dialog, lambda n: role(n) == "combo box")
    check(name(datum) == "Datum", f"the datum list is named '{name(datum)}'")
    zoom = find(dialog, lambda n: role(n) == "slider")
    value = zoom.queryValue()
    check((value.minimumValue, value.maximumValue, value.currentValue) == (1.0, 6.0, 1.0),
          f"the zoom slider gives {value.minimumValue}..{value.maximumValue}, now {value.currentValue}")


def check_tab_chain(program):
    # The focus starts in the date edit.
    wait_for(lambda: find(program.app, lambda n: role(n) == "text" and name(n) == "Date (Decimal)"
                          and pyatspi.STATE_FOCUSED in states(n)), "the date edit to have the focus")
    visited = []
    while len(visited) < 100 and (not visited or visited[-1] != "Date (Decimal)"):
        visited.append(name(tab_to_next(program)))
        if visited[-1] == "Zoom":
            # The slider from the keyboard: Page Up is ten positions, a zoom of 1.5.
            zoom = program.focused
            start = len(program.events)
            press("Prior")
            wait_for(lambda: abs(zoom.queryValue().currentValue - 1.5) < 1e-9, "the zoom to be 1.5")
            wait_for(lambda: any(kind == "object:property-change:accessible-value" and n == "Zoom"
                                 for kind, r, n, detail in program.events[start:]), "the zoom's change to be told")
    check(matches_chain(visited), f"Tab went {visited}")
    # And back with Shift+Tab: Done before the date.
    check(name(tab_to_next(program, backwards=True)) == "Done", "Shift+Tab from the date does not reach Done")
    tab_to_next(program)


def type_into(program, field, text):
    """Tabs to the edit named FIELD (Tab selects its text), types TEXT and leaves it."""
    for _ in range(100):
        if name(program.focused) == field:
            break
        tab_to_next(program)
    check(name(program.focused) == field, f"Tab does not reach '{field}'")
    type_text(text)
    tab_to_next(program)


def check_warning(program, dialog):
    # A date the World Magnetic Model 2025 serves; then 70 N 90 W (horizontal field about
    # 4950 nT, the caution zone) and 88 N (about 1860 nT, the blackout zone), from
    # norvane-cli field -t 2026.5.
    type_into(program, "Date (Decimal)", "2026.5")
    start = len(program.events)
    type_into(program, "Latitude degrees", "70")

    def raised(words, since):
        return any(kind == "object:state-changed:showing" and detail == 1 and r == "alert" and n == words
                   for kind, r, n, detail in program.events[since:])

    caution = "Caution zone: compass may be unreliable"
    wait_for(lambda: raised(caution, start), "the caution warning to be raised as an alert")
    alert = find(dialog, lambda n: role(n) == "alert")
    check(name(alert) == caution and showing(alert), f"the alert reads '{name(alert)}'")
    start = len(program.events)
    # Back to the latitude (Shift+Tab) for 88 N: the words change and are raised again.
    tab_to_next(program, backwards=True)
    check(name(program.focused) == "Latitude degrees", "Shift+Tab does not go back to the latitude")
    type_text("88")
    tab_to_next(program)
    blackout = "Blackout zone: compass is unreliable"
    wait_for(lambda: raised(blackout, start), "the blackout warning to be raised as an alert")
    check(name(find(dialog, lambda n: role(n) == "alert")) == blackout, "the alert does not read the blackout")


def open_menu_item(program, menu_key, item_key):
    press(menu_key, ALT)
    wait_for(lambda: find(program.app, lambda n: role(n) == "popup menu" and showing(n)), "the menu to open")
    press(item_key)


def check_menus(program, dialog):
    options = find(dialog, lambda n: role(n) == "popup menu" and name(n) == "Options")
    radios = [name(n) for n in find_all(options, lambda n: role(n) == "radio button")]
    check(radios == ["Topo Skin", "Space Skin", "Nations Skin", "Declination Skin", "Intensity Skin",
                     "Built-in Models 1600-2015", "World Magnetic Model to 2030", "IGRF-14 1900-2030",
                     "WMM High Resolution 2025-2030"], f"radio items: {radios}")
    space = find(options, lambda n: name(n) == "Space Skin")
    check(pyatspi.STATE_CHECKED not in states(space), "Space Skin is checked at first")
    start = len(program.events)
    open_menu_item(program, "o", "s")  # Options, Space Skin
    wait_for(lambda: any(kind == "object:state-changed:checked" and n == "Space Skin" and detail == 1
                         for kind, r, n, detail in program.events[start:]), "Space Skin to be told checked")
    check(pyatspi.STATE_CHECKED in states(space), "Space Skin is not checked")


def check_box(program, key, is_the_box, menu="h"):
    """The item KEY of the menu MENU (Help) opens a window that IS_THE_BOX finds; it has
    no unnamed control."""
    open_menu_item(program, menu, key)
    box = wait_for(lambda: next((w for w in children(program.app) if showing(w) and is_the_box(w)), None),
                   f"the box of Help, {key}")
    check_named(box, f"the box '{name(box)}'")
    return box


def check_help(program):
    open_menu_item(program, "h", "c")  # Help, Contents
    help_window = program.window("Norvane Help", roles=("frame",), active=False)
    page = wait_for(lambda: find(help_window, lambda n: role(n) == "text"), "the help's page")
    check("Blackout zone" in text_of(page), "the help's page does not hold the manual")
    check(pyatspi.STATE_READ_ONLY in states(page) and pyatspi.STATE_MULTI_LINE in states(page),
          "the help's page is not read-only multi-line text")
    check_named(help_window, "the help window")


def with_program(norvane, body):
    """BODY(program, dialog) on a norvane started afresh, as a new user, in a folder of its
    own. (Without a window manager nothing gives the dialog the keyboard back when another
    window has taken it, so each other window is looked at in a run of its own.)"""
    with tempfile.TemporaryDirectory() as directory:
        program = Program([norvane], directory)
        try:
            body(program, program.window("Norvane"))
        finally:
            program.close()


def the_dialog(program, dialog):
    step("the dialog")
    check_named(dialog, "the dialog")
    step("its results")
    check_results(dialog)
    step("Tab through it")
    check_tab_chain(program)
    step("the compass warning")
    check_warning(program, dialog)
    check_named(dialog, "the dialog with its warning")
    step("the menus")
    check_menus(program, dialog)


def test(norvane):
    with_program(norvane, the_dialog)
    step("the About box")
    with_program(norvane, lambda program, dialog: check_box(program, "a", lambda w: name(w) == "About Norvane"))
    step("Map Info")
    with_program(norvane, lambda program, dialog: check_box(
        program, "i", lambda w: role(w) in ("dialog", "alert") and name(w) != "Norvane"))
    step("Declination over Time")
    with_program(norvane, lambda program, dialog: check_box(
        program, "v", lambda w: name(w).startswith("Declination over Time"), menu="o"))
    step("the help")
    with_program(norvane, lambda program, dialog: check_help(program))


if __name__ == "__main__":
    run(test)
