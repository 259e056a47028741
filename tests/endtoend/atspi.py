"""A small driver of desktop programs over the accessibility bus (AT-SPI):
find controls by role and accessible name, press them, read their text."""

import time

import pyatspi


class NotFound(AssertionError):
    pass


def _children(node):
    try:
        count = node.childCount
    except Exception:
        return []
    result = []
    for i in range(min(count, 500)):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            result.append(child)
    return result


def _name(node):
    try:
        return node.name or ""
    except Exception:
        return ""


def _role(node):
    try:
        return node.getRoleName()
    except Exception:
        return ""


def showing(node):
    try:
        states = node.getState()
        return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def walk(root, max_depth=40):
    """Every node below root, breadth first."""
    queue = [(root, 0)]
    while queue:
        node, depth = queue.pop(0)
        yield node
        if depth < max_depth:
            queue.extend((child, depth + 1) for child in _children(node))


def application(name, timeout=60):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in _children(desktop):
            if _name(app) == name:
                return app
        time.sleep(0.25)
    raise NotFound(f"no application named {name!r} on the accessibility bus")


def matches(node, name=None, role=None, contains=None, roles=None):
    if role is not None and _role(node) != role:
        return False
    if roles is not None and _role(node) not in roles:
        return False
    label = _name(node)
    if name is not None and label != name:
        return False
    if contains is not None and contains.lower() not in label.lower():
        return False
    return True


def find_all(root, name=None, role=None, contains=None, visible=True, roles=None):
    return [n for n in walk(root) if matches(n, name, role, contains, roles) and (not visible or showing(n))]


def find(root, name=None, role=None, contains=None, timeout=30, visible=True, roles=None):
    """The first showing node that matches, waiting for it to appear."""
    deadline = time.monotonic() + timeout
    while True:
        found = find_all(root, name, role, contains, visible, roles)
        if found:
            return found[0]
        if time.monotonic() >= deadline:
            raise NotFound(f"no {role or 'control'} named {name or contains!r} within {timeout} s")
        time.sleep(0.25)


def gone(root, name=None, role=None, contains=None, timeout=30):
    deadline = time.monotonic() + timeout
    while find_all(root, name, role, contains):
        if time.monotonic() >= deadline:
            raise AssertionError(f"{role or 'control'} {name or contains!r} still shown after {timeout} s")
        time.sleep(0.25)


def press(node):
    """Carries out the control's press (or click, toggle, jump) action."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "press", "click", "Toggle", "toggle", "jump", "ShowMenu", "SetFocus"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    raise AssertionError(f"{_name(node)!r} ({_role(node)}) has no press action: {names}")


def focused(node):
    try:
        return node.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False




def wait_for(condition, what, timeout=30):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() >= deadline:
            raise AssertionError(f"not within {timeout} s: {what}")
        time.sleep(0.1)




def centre(node):
    """The control's centre on the screen."""
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2




def dump(root, path):
    """Writes the showing tree, for a person reading why a step failed."""
    with open(path, "w", encoding="utf-8") as out:
        def visit(node, depth):
            if depth > 40:
                return
            mark = "" if showing(node) else " (hidden)"
            out.write(f"{'  ' * depth}[{_role(node)}] {_name(node)!r}{mark}\n")
            for child in _children(node):
                visit(child, depth + 1)
        visit(root, 0)
