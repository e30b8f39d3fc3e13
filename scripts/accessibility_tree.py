#!/usr/bin/python3
"""Reads Tessaro's window as a screen reader does, through the accessibility bus (AT-SPI),
for scripts/check-accessibility.sh. Each command ends with status 1 when the tree does not
show what it checks.

    accessibility_tree.py names PID           every control without text has its Italian
                                              name, the menus their Italian captions
    accessibility_tree.py act PID NAME ACTION does the action ACTION ("Toggle", "Press") of
                                              the one control named NAME
    accessibility_tree.py checked PID NAME    the control NAME is checked, and no other tool

PID is the running program's process: its application in the tree is the one with that pid.
"""
import sys
import time

import pyatspi

TOOLS = ["Matita", "Linea", "Quadrato", "Cerchio", "Secchio", "Gomma"]
# The controls that show no text, by their names, with the roles a screen reader meets.
CONTROLS = [(tool, "check box") for tool in TOOLS] + [
    ("Colore del tasto sinistro", None),
    ("Colore del tasto destro", None),
    ("Colore trasparente", None),
    ("Tavolozza dei colori", None),
    ("Sposta in alto", "push button"),
    ("Sposta a sinistra", "push button"),
    ("Sposta a destra", "push button"),
    ("Sposta in basso", "push button"),
    ("Annulla", "push button"),
    ("Ripristina", "push button"),
    ("Area di disegno", None),
    ("Anteprima a grandezza reale", None),
]
MENUS = {
    "File": ["Apri un'icona", "Crea una nuova icona", "Adatta immagine", "Salva",
             "Salva con nome...", "Esci"],
    "Opzioni": ["Griglia", "ToolBar", "StatusBar",
                "Stampa una griglia vuota di 32 x 32 quadretti", "Setting..."],
    "Immagine": ["Flip orizzontale", "Flip verticale", "Ruota destra", "Ruota sinistra",
                 "Inverti", "Cancella"],
    "?": ["Guida", "Lumetra nel web"],
}
# Roles of controls that a user operates; each must carry a name.
OPERATED = {"push button", "check box", "toggle button", "radio button", "menu item",
            "combo box", "slider", "spin button", "text"}


def fail(message):
    print("accessibility tree: " + message, file=sys.stderr)
    sys.exit(1)


def application(pid, wait=20.0):
    """The program's application on the bus, waiting for its window to be there."""
    end = time.monotonic() + wait
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application leaving the bus as we ask
                pass
        if time.monotonic() > end:
            fail("no application of process %d with a window on the accessibility bus" % pid)
        time.sleep(0.2)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def named(app, name):
    found = [node for node in walk(app) if node.name == name]
    if len(found) != 1:
        fail("%d controls named %r" % (len(found), name))
    return found[0]


def check_names(app):
    nodes = list(walk(app))
    for name, role in CONTROLS:
        found = [node for node in nodes if node.name == name]
        if len(found) != 1:
            fail("%d controls named %r" % (len(found), name))
        if role and found[0].getRoleName() != role:
            fail("%r is a %s, not a %s" % (name, found[0].getRoleName(), role))
        if not found[0].description:
            fail("%r has no description" % name)
        print("%-28s %s: %s" % (name, found[0].getRoleName(), found[0].description))
    nameless = [node.getRoleName() for node in nodes
                if node.getRoleName() in OPERATED and not node.name.strip()]
    if nameless:
        fail("controls without a name: %s" % ", ".join(nameless))
    bars = [node for node in nodes if node.getRoleName() == "menu bar"]
    if len(bars) != 1:
        fail("%d menu bars" % len(bars))
    captions = [item.name for item in bars[0] if item is not None]
    if captions != list(MENUS):
        fail("the menu bar shows %s" % captions)
    for item in bars[0]:
        items = [node.name for node in walk(item)
                 if node.getRoleName() == "menu item" and node is not item]
        if items != MENUS[item.name]:
            fail("the menu %r shows %s" % (item.name, items))
        print("menu %-8s %s" % (item.name, " | ".join(items)))


def act(app, name, action):
    node = named(app, name)
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        fail("%r offers %s, not %r" % (name, names, action))
    if not actions.doAction(names.index(action)):
        fail("%r did not take the action %r" % (name, action))
    print("%s: %s" % (name, action))


def checked(app, name, wait=5.0):
    end = time.monotonic() + wait
    while True:
        on = [tool for tool in TOOLS
              if named(app, tool).getState().contains(pyatspi.STATE_CHECKED)]
        if on == [name]:
            print("checked: %s" % name)
            return
        if time.monotonic() > end:
            fail("the checked tools are %s, not %s" % (on, name))
        time.sleep(0.1)


def main(arguments):
    if len(arguments) < 2:
        fail(__doc__)
    command, app = arguments[0], application(int(arguments[1]))
    if command == "names" and len(arguments) == 2:
        check_names(app)
    elif command == "act" and len(arguments) == 4:
        act(app, arguments[2], arguments[3])
    elif command == "checked" and len(arguments) == 3:
        checked(app, arguments[2])
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
