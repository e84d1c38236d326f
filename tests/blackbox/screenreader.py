"""Reads the running program through the desktop's accessibility bus, as a screen reader does.

Started by screenreader.sh while the welcome window shows. Checks that the welcome window's actions
are buttons named by their captions, that the pop-up of "Avaa suosikit" stands in the tree under
its action while it shows, and that the main window's toolbar is a tool bar of buttons in screen
order with no separators. Prints what it read; exits 1 on the first difference.
"""
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def program():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower() == "mirvano":
                return app
        time.sleep(0.2)
    fail("the program is not on the accessibility bus")


def nodes(root):
    yield root
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def find(root, role, name):
    for _ in range(50):
        for node in nodes(root):
            if node.getRoleName() == role and node.name == name:
                return node
        time.sleep(0.2)
    fail("no %s named %r" % (role, name))


app = program()
welcome = find(app, "dialog", "Tervetuloa!")
for caption in ["Avaa kortisto -tiedosto", "Avaa suosikit", "Viimeksi avatut kortistot", "Ohje", "Sulje"]:
    button = find(welcome, "push button", caption)
    print("welcome: push button %r" % caption)
favourites = find(welcome, "push button", "Avaa suosikit")
states = favourites.getState()
print("welcome: 'Avaa suosikit' states %r" % [pyatspi.stateToString(state) for state in states.getStates()])
# Qt hands the desktop "expandable" for a control with a pop-up.
if not (states.contains(pyatspi.STATE_HAS_POPUP) or states.contains(pyatspi.STATE_EXPANDABLE)):
    fail("'Avaa suosikit' does not say it opens a pop-up")
favourites.queryAction().doAction(0)
popup = None
for _ in range(50):
    if favourites.childCount and favourites.getChildAtIndex(0).getState().contains(pyatspi.STATE_VISIBLE):
        popup = favourites.getChildAtIndex(0)
        break
    time.sleep(0.2)
if popup is None or popup.getRoleName() != "popup menu":
    fail("the favourites pop-up is not under its action")
if popup.parent != favourites:
    fail("the favourites pop-up names another parent")
items = [popup.getChildAtIndex(i).name for i in range(popup.childCount)]
print("welcome: favourites pop-up %r" % items)
if "[Paikka 1]" not in items:
    fail("the pop-up does not hold the favourite slots")
find(welcome, "push button", "Sulje").queryAction().doAction(0)

toolbar = find(app, "tool bar", "Työkalurivi")
images = [toolbar.getChildAtIndex(i) for i in range(toolbar.childCount)]
print("toolbar: %r" % [(image.getRoleName(), image.name) for image in images])
if any(image.getRoleName() != "push button" for image in images):
    fail("the toolbar holds more than its buttons")
lefts = [image.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x for image in images]
if lefts != sorted(lefts) or len(images) != 16:
    fail("the toolbar is not read in screen order")
sys.exit(0)
