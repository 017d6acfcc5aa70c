#!/usr/bin/env python3
"""Walks the accessibility tree of the running program over every screen.

Started inside a session bus and an X server (see accessibility_tree.sh):
runs qelt with its screen tour, shows each screen in turn and finds, in what
assistive technology sees, every control that takes the focus. Each must have
a name; a box with a caption on its row to its left must be named by it.
Exits non-zero with one line per fault.
"""
import os
import subprocess
import sys
import time

import pyatspi

FOCUSABLE = pyatspi.STATE_FOCUSABLE
SHOWING = pyatspi.STATE_SHOWING
BOXES = {"text", "password text", "combo box", "spin button"}
# Their children are items, cells or the parts of a box, not controls of a screen.
LEAVES = BOXES | {"table", "list", "tree", "tree table", "menu bar", "tool bar"}


def find_app(name, pid, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and (app.get_process_id() == pid or app.name.lower() == name):
                    return app
            except Exception:
                pass
        time.sleep(0.3)
    return None


def walk(acc, found):
    try:
        state = acc.getState()
        if not state.contains(SHOWING):
            return
        role = acc.getRoleName()
        if role == "label" and acc.name.strip():
            found["labels"].append((acc.name.strip(), extents(acc)))
        if state.contains(FOCUSABLE) and role not in ("frame", "window", "filler", "panel", "scroll pane",
                                                      "page tab list", "label", "menu item"):
            found["controls"].append((role, acc.name.strip(), extents(acc)))
        if role in LEAVES:
            return
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                walk(child, found)
    except Exception:  # a control gone while walked: the next screen shows it again
        pass


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def caption_beside(box, labels):
    x, y, w, h = box
    best = None
    for text, (lx, ly, lw, lh) in labels:
        middle = ly + lh // 2
        if middle < y - 4 or middle > y + h + 4 or lx + lw > x + 8 or lx + lw < x - 200:
            continue
        if best is None or lx + lw > best[1]:
            best = (text, lx + lw)
    return best[0] if best else None


def main():
    program = sys.argv[1]
    env = dict(os.environ, QELT_SCREEN_TOUR="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env,
                            text=True, bufsize=1)
    faults = []
    try:
        first = proc.stdout.readline().split()
        if not first or first[0] != "screens":
            print("the program did not list its screens: %r" % first)
            return 1
        numbers = [int(n) for n in first[1:]]
        only = os.environ.get("QELT_TOUR_ONLY")
        if only:
            numbers = [int(n) for n in only.split(",")]
        app = find_app("qelt", proc.pid)
        if app is None:
            print("the program does not show on the accessibility bus")
            return 1
        started = time.time()
        controls = 0
        for number in numbers:
            proc.stdin.write("%d\n" % number)
            proc.stdin.flush()
            answer = proc.stdout.readline().split()
            if len(answer) < 3 or answer[0] != "shown":
                faults.append("%d: the program did not show it (%r)" % (number, answer))
                continue
            # The program reuses the paths of objects gone with the last
            # screen: nothing read of them before may be kept.
            app.clear_cache()
            found = {"labels": [], "controls": []}
            walk(app, found)
            for role, name, box in found["controls"]:
                controls += 1
                where = "%d %s: %s at %s" % (number, answer[2], role, box)
                if not name:
                    faults.append(where + " has no name")
                    continue
                if role in BOXES:
                    caption = caption_beside(box, found["labels"])
                    if caption and name != caption and not name.startswith(caption + ", "):
                        faults.append('%s is named "%s" beside its caption "%s"' % (where, name, caption))
        print("%d screens, %d controls in %.0f s" % (len(numbers), controls, time.time() - started))
    finally:
        proc.stdin.close()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
