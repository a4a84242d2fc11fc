#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads Orlenza's main window from outside, over the desktop's accessibility bus, in the look the
desktop gives it.

Usage: desktop_look.py LOOK PICTURE PROGRAM [ARGUMENTS...]

For the looks of the qt6ct theme at DejaVu Sans 11 (light, dark, fusion) it checks that the window
grew past the layout's own 664 pixels and that every shown caption fits its control: the caption's
width in DejaVu Sans 11, measured apart from the program, against the control's width, and the
emote list's entries against the list's. For scale2
(a screen scale of 2 on a 1600 x 1000 screen) it ticks Color and checks that the window and its
status bar stay on the screen, then unticks it and checks that the window is as high as before.
PICTURE, when not empty, is where a screenshot of the screen is written (with Color ticked too,
beside it, for scale2). Exits 0 when every check holds, 1 with the reasons otherwise.
"""

import os
import subprocess
import sys
import time

import pyatspi

from atspi_tree import (children, do_action, find_in, fresh, role, settled_window, shown,
                        start_on_bus, stop, wait_for, walk)

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
# What a control keeps beside its caption, at least: a button its frame, an option button or a
# check box its mark, a frame the line before its title.
MARGINS = {"push button": 4, "check box": 13, "radio button": 13, "label": 0, "panel": 4,
           "list item": 0}
# A label with a control over its end may have its font narrowed, here as far as 10 points.
NARROWED = {"label": 10 / 11}
# The layout's own client width, in the program's own 8-point font.
DRAWN_WIDTH = 664

widths = {}


def text_width(text):
    """The caption's width in DejaVu Sans 11 on a 96-dpi screen; ImageMagick keeps a pixel either
    side of the text."""
    if text not in widths:
        out = subprocess.run(["convert", "-font", FONT, "-pointsize", "11", "-density", "96",
                              "label:" + text.replace("\\", "\\\\"), "-format", "%w", "info:"],
                             capture_output=True, text=True, check=True).stdout
        widths[text] = int(out) - 2
    return widths[text]


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def steady_extents(node, what):
    """The node's extents once two reads a second apart agree: the window grows after the
    desktop's font reaches it."""
    previous = None

    def read():
        nonlocal previous
        now = extents(fresh(node))
        same = now == previous
        previous = now
        if not same:
            time.sleep(1)
        return now if same else None

    return wait_for(f"steady {what}", read, 30)


def caption_faults(window):
    faults = []
    checked = 0
    for node, frame, _ in walk(window):
        kind = role(node)
        if kind not in MARGINS or not node.name or not shown(node):
            continue
        _, _, width, height = extents(node)
        # A name that says what the control belongs to, "Rename Pet Script: Attack", ends in its
        # caption.
        text = node.name.split(": ")[-1]
        # A caption wrapped over lines needs its widest word on a line.
        if kind == "check box" and height >= 2 * 17:
            text = max(text.split(), key=text_width)
        need = int(text_width(text) * NARROWED.get(kind, 1)) + MARGINS[kind]
        checked += 1
        if need > width:
            faults.append(f"{kind} \"{node.name}\" in \"{frame}\" is {width} pixels wide, its "
                          f"caption needs {need}")
    if checked < 40:
        faults.append(f"only {checked} captions were read")
    return faults, checked


def shoot(picture):
    if picture:
        subprocess.run(["import", "-window", "root", picture], check=True)


def scale_faults(main_window, picture):
    faults = []
    desktop = pyatspi.Registry.getDesktop(0)
    _, _, screen_width, screen_height = extents(desktop)

    def on_screen(what):
        x, y, w, h = steady_extents(main_window, "window")
        if x < 0 or y < 0 or x + w > screen_width or y + h > screen_height:
            faults.append(f"{what}: the window at {x},{y} {w}x{h} leaves the "
                          f"{screen_width}x{screen_height} screen")
        bars = [n for n, _, _ in walk(fresh(main_window)) if role(n) == "status bar"]
        if not bars or not shown(bars[0]):
            faults.append(f"{what}: no status bar shown")
        else:
            bx, by, bw, bh = extents(bars[0])
            if by < 0 or by + bh > screen_height or bh <= 0:
                faults.append(f"{what}: the status bar at {bx},{by} {bw}x{bh} is off the screen")
        return h

    before = on_screen("as started")
    colour = wait_for("check box \"Color\"",
                      lambda: find_in(fresh(main_window), "Color", {"check box"}), 20)
    do_action(colour, "Toggle", "Press")
    wait_for("shown swatch \"Red\"", lambda: (
        lambda red: red if red is not None and shown(red) else None)(
            find_in(fresh(main_window), "Red", {"push button"})), 20)
    on_screen("with Color")
    if picture:
        shoot(os.path.splitext(picture)[0] + "-colour.png")
    do_action(colour, "Toggle", "Press")
    wait_for("hidden swatch \"Red\"", lambda: (
        lambda red: True if red is None or not shown(red) else None)(
            find_in(fresh(main_window), "Red", {"push button"})), 20)
    after = on_screen("with Color ticked and unticked")
    if after != before:
        faults.append(f"the window was {before} pixels high, and {after} after Color went")
    shoot(picture)
    return faults


def main():
    look, picture, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    process = None
    try:
        process, app = start_on_bus(command)
        if app is None:
            return 1
        main_window = settled_window(app, "Orlenza", 150)

        if look == "scale2":
            faults = scale_faults(main_window, picture)
            summary = "the window checked with Color ticked and unticked"
        else:
            _, _, width, height = steady_extents(main_window, "window")
            faults, checked = caption_faults(fresh(main_window))
            if width <= DRAWN_WIDTH:
                faults.append(f"the window stayed {width} pixels wide")
            summary = f"{checked} captions checked in a {width}x{height} window"
            shoot(picture)
        for fault in faults:
            print("FAULT: " + fault)
        print(f"{look}: {summary}, {len(faults)} faults")
        return 1 if faults else 0
    finally:
        if process is not None:
            stop(process)


if __name__ == "__main__":
    sys.exit(main())
