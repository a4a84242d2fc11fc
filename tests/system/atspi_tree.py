#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads Orlenza's windows as assistive technology does, over the desktop's accessibility bus.

Usage: atspi_tree.py PROGRAM TABLE [DUMP]

Starts PROGRAM (on the display and session bus it is given), shows the colour frame, opens the
settings window and the command finder through their menu items, and then checks that:
- every control of the table is there once, in its window and frame, with its name and role;
- every shown control that takes the focus or can be pressed has a name, and no two of them share
  a name within one frame;
- the colour code that the swatch Red adds to the script box reads as "[Red]": as the box's text,
  as one character and as one word wherever in the name it is asked for, and in the change the
  box tells.
The tree of the three windows is written to DUMP (or standard output). Exits 0 when every check
holds, 1 with the reasons otherwise.
"""

import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# The roles a table word allows, as the accessibility bus names them.
ROLES = {
    "button": {"push button"},
    "text": {"text", "entry", "password text"},
    "list": {"list", "list box"},
    "check": {"check box"},
    "radio": {"radio button"},
}
CONTROL_ROLES = set().union(*ROLES.values())


class ProgramEnded(Exception):
    pass


def wait_for(what, find, timeout):
    """Calls find until it gives something other than None or the time is up; the bus answers
    while the program starts, so a call may fail and is tried again."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            found = find()
            if found is not None:
                return found
        except ProgramEnded:
            raise
        except Exception as error:  # the object went away or the bus did not answer in time
            last_error = error
        time.sleep(0.3)
    raise TimeoutError(f"no {what} within {timeout} s" + (f" ({last_error})" if last_error else ""))


def children(node):
    try:
        count = node.childCount
    except Exception:
        return []
    found = []
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            child = None
        if child is not None:
            found.append(child)
    return found


def role(node):
    return node.getRoleName()


def states(node):
    return node.getState()


def action_names(node):
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i) for i in range(actions.nActions)]


def do_action(node, *names):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in names:
            actions.doAction(i)
            return
    raise RuntimeError(f"{role(node)} \"{node.name}\" has none of the actions {names}")


def walk(node, frame="-", depth=0):
    """Yields (node, frame, depth) for node and everything under it; frame is the name of the
    nearest named panel above the node, "-" when there is none below the window."""
    yield node, frame, depth
    inner = frame
    if role(node) == "panel" and node.name:
        inner = node.name
    for child in children(node):
        yield from walk(child, inner, depth + 1)


def fresh(node):
    """node, with what the accessibility library remembers of it and of everything under it
    forgotten: an application or window that appeared in between is then seen."""
    node.clear_cache()
    return node


def find_application(pid):
    desktop = fresh(pyatspi.Registry.getDesktop(0))
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def window_named(app, title):
    # Any of the program's top-level objects, whatever its role.
    for window in children(fresh(app)):
        if window.name == title:
            return window
    return None


def shown(node):
    s = states(node)
    return s.contains(pyatspi.STATE_VISIBLE) and s.contains(pyatspi.STATE_SHOWING)


def settled_window(app, title, at_least):
    """The window once its tree holds at least at_least nodes and two reads in a row agree."""
    previous = None

    def read():
        nonlocal previous
        window = window_named(app, title)
        if window is None:
            return None
        count = sum(1 for _ in walk(window))
        steady = count >= at_least and count == previous
        previous = count
        return window if steady else None

    try:
        return wait_for(f"settled window \"{title}\"", read, 90)
    except TimeoutError as error:
        shown_windows = [f"{role(w)} \"{w.name}\"" for w in children(app)]
        raise TimeoutError(f"{error}; the program shows {shown_windows}, "
                           f"the last read found {previous} nodes") from None


def find_in(window, name, roles):
    for node, _, _ in walk(window):
        if node.name == name and role(node) in roles:
            return node
    return None


def describe(node):
    flags = []
    s = states(node)
    if s.contains(pyatspi.STATE_FOCUSABLE):
        flags.append("focusable")
    if not shown(node):
        flags.append("hidden")
    actions = action_names(node)
    if actions:
        flags.append("actions=" + ",".join(actions))
    return f"{role(node)} \"{node.name}\"" + (f" [{' '.join(flags)}]" if flags else "")


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            window, frame, control, name, kind = line.split("\t")
            rows.append((window, frame, control, name, kind))
    return rows


def check(windows, table):
    faults = []
    for title, frame, control, name, kind in table:
        window = windows[title]
        matches = [
            node
            for node, node_frame, _ in walk(window)
            if node.name == name and role(node) in ROLES[kind] and node_frame == frame
        ]
        if len(matches) != 1:
            faults.append(
                f"{control}: {len(matches)} controls named \"{name}\" with the role {kind} in "
                f"frame \"{frame}\" of \"{title}\""
            )
    for title, window in windows.items():
        seen = {}
        for node, frame, _ in walk(window):
            if not shown(node):
                continue
            pressable = "Press" in action_names(node)
            focusable = states(node).contains(pyatspi.STATE_FOCUSABLE)
            if role(node) not in CONTROL_ROLES or not (pressable or focusable):
                continue
            if not node.name.strip():
                faults.append(f"a {role(node)} without a name in frame \"{frame}\" of \"{title}\"")
                continue
            key = (frame, node.name.lower())
            if key in seen:
                faults.append(
                    f"two controls named \"{node.name}\" in frame \"{frame}\" of \"{title}\": "
                    f"{seen[key]} and {role(node)}"
                )
            seen[key] = role(node)
        if not seen:
            faults.append(f"\"{title}\" shows no named control")
    return faults


def pump(seconds):
    """Delivers the events that come from the bus within the time."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.05)


def check_colour_code(main_window):
    """Presses the swatch Red and reads the script box, empty before, as a screen reader does."""
    faults = []
    changes = []

    def changed(event):
        changes.append((event.type, event.detail1, event.detail2, event.any_data))

    pyatspi.Registry.registerEventListener(changed, "object:text-changed")
    try:
        script = wait_for("text \"Script\"",
                          lambda: find_in(fresh(main_window), "Script", ROLES["text"]), 20)
        red = wait_for("swatch \"Red\"",
                       lambda: find_in(fresh(main_window), "Red", {"push button"}), 20)
        do_action(red, "Press")
        text = script.queryText()
        read = wait_for("the script box's text", lambda: text.getText(0, -1) or None, 20)
        pump(1)
        if read != "[Red]":
            faults.append(f"the script box reads {read!r}, not '[Red]'")
        if text.characterCount != len("[Red]"):
            faults.append(f"the script box counts {text.characterCount} characters, not 5")
        for offset in range(len("[Red]")):
            for boundary, unit in ((pyatspi.TEXT_BOUNDARY_CHAR, "character"),
                                   (pyatspi.TEXT_BOUNDARY_WORD_START, "word")):
                found = tuple(text.getTextAtOffset(offset, boundary))
                if found != ("[Red]", 0, 5):
                    faults.append(f"the {unit} at offset {offset} reads {found}, not ('[Red]', 0, 5)")
        told = [c for c in changes if c[0].startswith("object:text-changed:insert")]
        if told != [("object:text-changed:insert", 0, 5, "[Red]")]:
            faults.append(f"the script box told the changes {changes}, not the insert of '[Red]'")
    finally:
        pyatspi.Registry.deregisterEventListener(changed, "object:text-changed")
    return faults


def stop(process):
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def start_on_bus(command, tries=3):
    """Starts the program and waits for it on the accessibility bus, starting it again when it does
    not get there in time, and prints what it said on each failed try. Returns the process and its
    application; the application is None when every try failed."""
    output = tempfile.TemporaryFile()
    process = None
    for attempt in range(1, tries + 1):
        output.seek(0)
        output.truncate()
        process = subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT)

        def running_application():
            if process.poll() is not None:
                raise ProgramEnded(f"the program ended with status {process.returncode}")
            return find_application(process.pid)

        try:
            return process, wait_for("application on the accessibility bus", running_application,
                                     40)
        except (TimeoutError, ProgramEnded) as error:
            output.seek(0)
            said = output.read().decode(errors="replace")[-2000:]
            print(f"attempt {attempt}: {error}; the program said:\n{said}")
            stop(process)
    return process, None


def main():
    program, table_path = sys.argv[1], sys.argv[2]
    dump_path = sys.argv[3] if len(sys.argv) > 3 else None
    table = read_table(table_path)

    process = None
    try:
        process, app = start_on_bus([program])
        if app is None:
            return 1
        main_window = settled_window(app, "Orlenza", 150)

        # The colour frame, and the two other windows, opened as a player would.
        do_action(wait_for("check box \"Color\"",
                           lambda: find_in(fresh(main_window), "Color", {"check box"}), 20),
                  "Toggle", "Press")
        wait_for("shown swatch \"Red\"", lambda: (
            lambda red: red if red is not None and shown(red) else None)(
                find_in(fresh(main_window), "Red", {"push button"})), 20)
        do_action(wait_for("menu item \"Preferences\"",
                           lambda: find_in(fresh(main_window), "Preferences", {"menu item"}), 20),
                  "Press", "Trigger", "Click")
        settings = settled_window(app, "Orlenza Config", 5)
        do_action(wait_for("menu item \"Find Command...\"",
                           lambda: find_in(fresh(main_window), "Find Command...", {"menu item"}), 20),
                  "Press", "Trigger", "Click")
        finder = settled_window(app, "Find Command", 3)
        windows = {"Orlenza": fresh(main_window), "Orlenza Config": fresh(settings),
                   "Find Command": fresh(finder)}

        lines = []
        for window in windows.values():
            for node, _, depth in walk(window):
                lines.append("  " * depth + describe(node))
        dump = "\n".join(lines) + "\n"
        if dump_path:
            with open(dump_path, "w", encoding="utf-8") as out:
                out.write(dump)
        else:
            sys.stdout.write(dump)

        faults = check(windows, table) + check_colour_code(main_window)
        for fault in faults:
            print("FAULT: " + fault)
        print(f"{len(table)} controls of the table checked, {len(faults)} faults")
        return 1 if faults else 0
    finally:
        if process is not None:
            stop(process)


if __name__ == "__main__":
    sys.exit(main())
