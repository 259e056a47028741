#!/usr/bin/python3
"""The installed HarborlineVPN as a new user meets it, driven end to end over
its accessibility interface on a virtual X server.

Runs inside scripts/session --xvfb (the session ./scripts/run sets up): the
fake back end, the helper tool and the application's environment are there.
Each step saves a screenshot in HV_E2E_SCREENSHOTS (default: the session's
screenshots folder); a step that fails also writes the accessible tree it saw.
"""

import os
import re
import subprocess
import sys
import time
import traceback

import atspi as ui

PREFIX = os.environ["HV_SESSION_PREFIX"]
SESSION = os.environ["HV_SESSION_DIR"]
LOGS = os.environ["HV_SESSION_LOGS"]
SHOTS = os.environ.get("HV_E2E_SCREENSHOTS") or os.path.join(SESSION, "screenshots")
APP = os.path.join(PREFIX, "bin", "HarborlineVPN")
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EMAIL = "demo@harborline.test"
PASSWORD = "demo-password"

os.makedirs(SHOTS, exist_ok=True)
shot_number = 0


def screenshot(name):
    global shot_number
    shot_number += 1
    path = os.path.join(SHOTS, f"e2e-{shot_number:02d}-{name}.png")
    subprocess.run([os.path.join(PREFIX, "bin", "harborline-screenshot"), path], check=False,
                   stderr=subprocess.DEVNULL)
    return path


def log(message):
    print(f"e2e: {message}", flush=True)


class Program:
    """The application as a process of its own, seen over AT-SPI."""

    def __init__(self):
        self.process = None
        self.app = None

    def start(self, wait_for_bus=True):
        # Qt's bridge always on, and the web pages' own accessible tree too, so
        # that the journey reads the pages' texts as a screen reader does.
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QTWEBENGINE_CHROMIUM_FLAGS="--force-renderer-accessibility")
        # In a sanitizer build, the web engine's own code deletes some of
        # its objects through a base of another size, and at exit it and the
        # GL drivers it loads hold allocations the leak checker cannot name
        # (unloaded modules): neither is ours, and either would end the
        # program. Memory errors still end it; the unit tests check leaks.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "new_delete_type_mismatch=0",
                                                     "detect_leaks=0"]))
        output = open(os.path.join(LOGS, "HarborlineVPN.log"), "ab")
        process = subprocess.Popen([APP], stdout=output, stderr=subprocess.STDOUT, env=env)
        if self.process is None:
            self.process = process
        if wait_for_bus:
            self.app = ui.application("HarborlineVPN", timeout=90)
        return process

    def running(self):
        return self.process is not None and self.process.poll() is None


program = Program()


def step(name):
    def wrap(function):
        def run(*args, **kwargs):
            log(name)
            try:
                result = function(*args, **kwargs)
            except Exception:
                screenshot(f"failed-{name.replace(' ', '-')}")
                if program.app is not None:
                    ui.dump(program.app, os.path.join(SHOTS, f"failed-{name.replace(' ', '-')}.tree.txt"))
                raise
            screenshot(name.replace(" ", "-"))
            return result
        return run
    return wrap


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def type_into_page(fields, submit=True):
    """Types into the web page's form, as a person does: a click in each field
    (found by its accessible name), then the keyboard types its value."""
    type_into([(ui.find(program.app, name=label, roles=("text", "password text", "entry")), value)
               for label, value in fields], submit)


def type_into(fields, submit=True):
    """A click in each field, then the keyboard types its value."""
    for field, value in fields:
        label = field.name
        x, y = ui.centre(field)
        xdotool("mousemove", "--sync", str(x), str(y), "click", "1")
        ui.wait_for(lambda: ui.focused(field), f"the {label} field has the focus")
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "15", value)
    if submit:
        xdotool("key", "--clearmodifiers", "Return")


def web_text_shown(text, timeout=30):
    """Waits for the web page's text on the accessibility bus."""
    return ui.find(program.app, contains=text, timeout=timeout)


def environment_of(pid):
    """The environment the process was started with."""
    with open(f"/proc/{pid}/environ", "rb") as environ:
        entries = environ.read().split(b"\0")
    return dict(entry.decode(errors="replace").split("=", 1) for entry in entries if b"=" in entry)


@step("download folder in the session")
def download_folder():
    # Install Now keeps an update package that no installer took in the
    # desktop's download folder; in the session that folder is the session's
    # own, so that the package is still there after the program and the
    # session end. Qt's qtpaths resolves it from the program's environment
    # as the program does.
    found = subprocess.run(["qtpaths6", "--writable-path", "DownloadLocation"],
                           env=environment_of(program.process.pid), capture_output=True, text=True, check=True)
    folder = os.path.realpath(found.stdout.strip())
    session = os.path.realpath(SESSION)
    assert folder != session and os.path.commonpath([folder, session]) == session, \
        f"the program's download folder {folder} is not below the session folder {session}"


@step("onboarding")
def onboarding():
    # The carousel's pages, then the sign-in choice.
    ui.find(program.app, contains="Privacy by default", timeout=90)
    ui.press(ui.find(program.app, name="Sign In", role="push button"))


@step("wrong password")
def wrong_password():
    ui.find(program.app, role="text", name="E-mail", timeout=60)
    type_into_page([("E-mail", EMAIL), ("Password", "not-the-password")])
    web_text_shown("The e-mail address or the password is not right.")


@step("sign in")
def sign_in():
    type_into_page([("E-mail", EMAIL), ("Password", PASSWORD)])
    # A first sign-in lands on a page of the main window, with its menu.
    ui.find(program.app, name="Menu", role="push button", timeout=90)


def side_menu():
    """The open side menu: the panel that holds its entries."""
    entry = ui.find(program.app, name="Set Up Other Devices", role="push button")
    return entry.parent


def open_menu_entry(entry):
    ui.press(ui.find(program.app, name="Menu", role="push button"))
    ui.press(ui.find(side_menu(), name=entry, role="push button"))


def focus_window(title):
    """Gives the keyboard to the program's window of that title (there is no
    window manager on the virtual display to do it)."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid)],
                         capture_output=True, text=True).stdout.split()
    names = {}
    for window in ids:
        names[window] = subprocess.run(["xdotool", "getwindowname", window],
                                       capture_output=True, text=True).stdout.strip()
    matching = [window for window, name in names.items() if name == title]
    assert matching, f"no window named {title!r} among {sorted(names.values())}"
    xdotool("windowfocus", "--sync", matching[0])


def shown_names(root):
    """The names of the controls shown below root, in order."""
    return [node.name for node in ui.walk(root) if ui.showing(node)]


def click(node, from_right=None):
    """A click on the control's centre, or `from_right` pixels from its right
    edge (a row's arrow)."""
    x, y = ui.centre(node)
    if from_right is not None:
        extents = node.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
        x = extents.x + extents.width - from_right
    xdotool("mousemove", "--sync", str(x), str(y), "click", "1")


@step("dashboard")
def dashboard():
    open_menu_entry("Home")
    ui.find(program.app, name="Connect", role="push button", timeout=30)


LOCATION_HINT = "Choose a location"


def location_line():
    """The dashboard's location line: a push button named after the location
    it shows, with the hint "Choose a location"."""
    found = []

    def hint(node):
        try:
            return node.description or ""
        except Exception:
            return ""

    def named():
        found[:] = [node for node in ui.find_all(program.app, role="push button")
                    if hint(node) == LOCATION_HINT and ui._name(node) not in ("", LOCATION_HINT)]
        return bool(found)
    ui.wait_for(named, "the location line is a button named after its location")
    return found[0]


@step("locations from the location line")
def locations_from_location_line():
    line = location_line()
    shown = [ui._name(node) for node in ui.walk(line) if ui._role(node) == "label"]
    assert ui._name(line) in shown, f"the line is named {ui._name(line)!r} but shows {shown}"
    ui.press(line)
    ui.find(program.app, name="Search", role="text", timeout=30)
    ui.gone(program.app, name="Connect", role="push button")
    screenshot("locations-from-the-location-line")
    ui.press(ui.find(program.app, name="Back", role="push button"))
    ui.find(program.app, name="Connect", role="push button", timeout=30)


@step("locations search")
def locations_search():
    open_menu_entry("Locations")
    type_into([(ui.find(program.app, name="Search", role="text"), "ger")], submit=False)
    ui.find(program.app, name="Germany")
    ui.gone(program.app, name="France")


@step("cities of germany")
def cities():
    # The row's arrow opens the country's cities; a click on the row connects.
    click(ui.find(program.app, name="Germany", role="list item"), from_right=8)
    ui.find(program.app, name="Cities")
    ui.find(program.app, name="Frankfurt")


@step("connected")
def connect_frankfurt():
    click(ui.find(program.app, name="Frankfurt", role="list item"))
    # The button is named "Disconnect" from the dial on; the title says when
    # the tunnel is up.
    ui.find(program.app, name="You are protected", timeout=90)
    ui.find(program.app, name="Disconnect", role="push button", timeout=30)
    ui.find(program.app, name="Connection details", timeout=30)


@step("disconnected")
def disconnect():
    ui.press(ui.find(program.app, name="Disconnect", role="push button"))
    ui.find(program.app, name="You are not protected", timeout=90)
    ui.find(program.app, name="Connect", role="push button", timeout=30)


@step("preferences")
def preferences():
    # The menu's Preferences is a page of the main window, each pane a tab.
    open_menu_entry("Preferences")
    tabs = ui.find(program.app, name="General", role="push button", timeout=30).parent
    ui.find(tabs, name="Clear Preferences", role="push button")
    for pane in ("Protocol", "Advanced", "Languages", "General"):
        shown = shown_names(tabs)
        ui.press(ui.find(tabs, name=pane, role="push button"))
        ui.wait_for(lambda: shown_names(tabs) != shown, f"the {pane} pane shows")
        screenshot(f"preferences-{pane.lower()}")


def checked(node):
    try:
        return node.getState().contains(ui.pyatspi.STATE_CHECKED)
    except Exception:
        return False


DOTTED_KEY = re.compile(r"[a-z][A-Za-z0-9_-]*(\.[A-Za-z0-9_-]+)+")


def no_error_alert():
    """No "Error" alert is on screen."""
    shown = ui.find_all(program.app, name="Error", role="label")
    assert not shown, "an Error alert is shown: " + " / ".join(shown_names(shown[0].parent))


def preferences_pane(pane):
    """The preferences page of the main window on `pane`; its tabs' panel."""
    open_menu_entry("Preferences")
    tabs = ui.find(program.app, name="General", role="push button", timeout=30).parent
    ui.press(ui.find(tabs, name=pane, role="push button"))
    return tabs


def kill_switch_box():
    preferences_pane("Advanced")
    return ui.find(program.app, name="Internet kill switch", role="check box")


def set_kill_switch(on):
    box = kill_switch_box()
    assert checked(box) != on, f"the kill switch is {'on' if on else 'off'} already"
    ui.press(box)
    ui.wait_for(lambda: checked(box) == on, f"the kill switch shows {'on' if on else 'off'}")
    no_error_alert()
    # The stored setting: the pane built again shows the same.
    open_menu_entry("Home")
    assert checked(kill_switch_box()) == on, "the kill switch did not keep its state"
    no_error_alert()


def dialog_of(node):
    """The alert window that holds the node."""
    while node is not None and ui._role(node) not in ("dialog", "alert", "frame", "window"):
        node = node.parent
    assert node is not None, "the text is in no window"
    return node


def connect_from_home():
    open_menu_entry("Home")
    ui.press(ui.find(program.app, name="Connect", role="push button", timeout=30))
    ui.find(program.app, name="Disconnect", role="push button", timeout=90)


def detail_value(caption):
    """The value beside a caption of the connection details."""
    label = ui.find(program.app, name=caption, role="label", timeout=30)
    siblings = ui._children(label.parent)
    for index, node in enumerate(siblings):
        if ui._name(node) == caption and index + 1 < len(siblings):
            return ui._name(siblings[index + 1])
    raise AssertionError(f"no value beside {caption!r}")


@step("kill switch on and off disconnected")
def kill_switch_disconnected():
    set_kill_switch(True)
    screenshot("kill-switch-on")
    set_kill_switch(False)


@step("connected with the kill switch on")
def connect_with_kill_switch():
    set_kill_switch(True)
    connect_from_home()
    ui.wait_for(lambda: detail_value("Kill switch") == "On", "the details say Kill switch On")


@step("kill switch off after that connection")
def kill_switch_off_after_connection():
    disconnect()
    set_kill_switch(False)
    connect_from_home()
    ui.wait_for(lambda: detail_value("Kill switch") == "Off", "the details say Kill switch Off")


@step("protocol changed while connected")
def change_protocol_connected():
    preferences_pane("Protocol")
    ui.press(ui.find(program.app, name="Choose a protocol", role="radio button"))
    ui.find(program.app, name="Turn Off Automatic Protocol?", role="label", timeout=30)
    ui.press(ui.find(program.app, name="Proceed", role="push button"))
    ui.gone(program.app, name="Turn Off Automatic Protocol?", role="label")
    combo = ui.find(program.app, role="combo box")
    ui.wait_for(lambda: combo.getState().contains(ui.pyatspi.STATE_ENABLED), "the protocol list is enabled")
    click(combo)
    click(ui.find(program.app, name="WireGuard", role="list item", timeout=30))
    title = ui.find(program.app, name="Reconnect Required", role="label", timeout=30)
    screenshot("protocol-reconnect-alert")
    alert = dialog_of(title)
    texts = [ui._name(node) for node in ui.walk(alert) if ui._role(node) == "label" and ui._name(node)]
    raw = [text for text in texts if DOTTED_KEY.fullmatch(text)]
    assert not raw, f"the alert shows raw text keys: {raw}"
    assert any("reconnect" in text.lower() and text != "Reconnect Required" for text in texts), \
        f"the alert has no message: {texts}"
    # Later: the connection stays as it is; the next one uses WireGuard.
    ui.press(ui.find(alert, name="Later", role="push button"))
    ui.gone(program.app, name="Reconnect Required", role="label")
    open_menu_entry("Home")
    disconnect()


@step("notifications")
def notifications():
    open_menu_entry("Home")
    ui.press(ui.find(program.app, name="Notifications", role="push button"))
    # The demo account's own notification, seeded by the session.
    ui.find(program.app, contains="Your account is ready", timeout=90)
    # A document added while the program runs shows within one poll.
    document = ("users/7d1f3c2a-5b6e-4f80-9a1b-2c3d4e5f6a01/vpn_accounts/hvdemo01/notification/offer")
    fields = ('{"created_on": %d, "is_read": false, "category": "app", "type": "temporary",'
              ' "title": {"en": "Spring offer"}, "description": {"en": "Two months free."},'
              ' "cta_primary": {"title": {"en": ""}, "action": "open-screen", "destination": "dashboard"},'
              ' "cta_secondary": {"title": {"en": ""}, "action": "open-screen", "destination": "dashboard"},'
              ' "cta_tertiary": {"title": {"en": ""}, "action": "open-screen", "destination": "dashboard"}}'
              % int(time.time()))
    subprocess.run([os.path.join(SOURCE, "scripts", "firestore-doc"), "set", document, fields], check=True)
    ui.find(program.app, contains="Spring offer", timeout=60)
    screenshot("notification-added")
    # Its close button removes the card.
    card_title = ui.find(program.app, contains="Spring offer", role="label")
    close = ui.find(card_title.parent, name="Close", role="push button")
    ui.press(close)
    ui.gone(program.app, contains="Spring offer", timeout=30)


@step("profile")
def profile():
    open_menu_entry("My Account")
    ui.find(program.app, contains=EMAIL, timeout=30)


@step("sign out")
def sign_out():
    ui.press(ui.find(program.app, name="Sign Out", role="push button"))
    ui.press(ui.find(program.app, name="Yes", role="push button"))
    ui.find(program.app, name="Sign In", role="push button", timeout=60)


@step("window handed back")
def hand_over():
    # Closing the window only hides it; starting the program again brings it
    # back, also to a signed-out user.
    focus_window("HarborlineVPN")
    xdotool("key", "--clearmodifiers", "ctrl+w")
    ui.gone(program.app, name="Sign In", role="push button")
    second = program.start(wait_for_bus=False)
    assert second.wait(timeout=60) == 0, "the second start did not hand over"
    ui.find(program.app, name="Sign In", role="push button", timeout=30)


tray_host = None


def window_ids(*criteria):
    """The X windows `xdotool search` finds for the criteria."""
    found = subprocess.run(["xdotool", "search", *criteria], capture_output=True, text=True)
    return [int(window) for window in found.stdout.split()]


def start_tray_host():
    """A tray on the display as a panel without a StatusNotifier watcher has
    it: an XEmbed tray (trayer). The program's icon is then a top-level window
    of its own, embedded in the tray's."""
    global tray_host
    output = open(os.path.join(LOGS, "trayer.log"), "ab")
    tray_host = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                                  "--height", "24"], stdout=output, stderr=subprocess.STDOUT)
    ui.wait_for(lambda: tray_panel() is not None, "the tray shows")


def tray_panel():
    panels = window_ids("--all", "--pid", str(tray_host.pid), "--name", "^panel$")
    return panels[0] if panels else None


def tray_icon():
    """The program's window embedded in the tray, or None."""
    tree = subprocess.run(["xwininfo", "-tree", "-id", str(tray_panel())], capture_output=True, text=True).stdout
    embedded = {int(window, 16) for window in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.MULTILINE)}
    icons = [window for window in window_ids("--pid", str(program.process.pid)) if window in embedded]
    return icons[0] if icons else None


def process_stat(pid):
    """The process's name, state, parent and start time, or None once it is
    gone."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as stat:
            text = stat.read()
    except OSError:
        return None
    name, _, rest = text[text.index("(") + 1:].rpartition(")")
    fields = rest.split()
    return name, fields[0], int(fields[1]), fields[19]


def web_engines(pid):
    """The web engine's processes below `pid`, each as (pid, start time)."""
    children = {}
    for entry in os.listdir("/proc"):
        stat = process_stat(int(entry)) if entry.isdigit() else None
        if stat:
            children.setdefault(stat[2], []).append((int(entry), stat))
    found, below = [], list(children.get(pid, []))
    while below:
        child, stat = below.pop()
        below.extend(children.get(child, []))
        if stat[0] == "QtWebEngineProc":
            found.append((child, stat[3]))
    return found


def running(process):
    """Whether that process (pid, start time) still runs; a zombie has ended."""
    stat = process_stat(process[0])
    return stat is not None and stat[3] == process[1] and stat[1] not in "ZX"


def window_geometry(window):
    """The window's place and size on the screen: x, y, width, height."""
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)],
                           capture_output=True, text=True, check=True).stdout
    geometry = dict(line.split("=", 1) for line in shell.split())
    return tuple(int(geometry[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def tray_menu():
    """The geometry of the menu the tray icon shows, or None: the program's
    largest shown window, other than the icon, that bypasses the window
    manager."""
    icon = tray_icon()
    popups = [window_geometry(window) for window in window_ids("--onlyvisible", "--pid", str(program.process.pid))
              if window != icon and "Override Redirect State: yes" in subprocess.run(
                  ["xwininfo", "-id", str(window)], capture_output=True, text=True).stdout]
    return max(popups, key=lambda geometry: geometry[2] * geometry[3], default=None)


def choose_in_tray(entry):
    """A click on the program's icon in the tray, then on its menu's first or
    last entry. Qt puts no popup menu on the accessibility bus: the entry is
    found by its place."""
    x, y, width, height = window_geometry(tray_icon())
    xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1")
    ui.wait_for(lambda: tray_menu() is not None, "the tray icon's menu shows")
    x, y, width, height = tray_menu()
    row = {"first": y + 12, "last": y + height - 12}[entry]
    xdotool("mousemove", "--sync", str(x + width // 3), str(row), "click", "1")
    ui.wait_for(lambda: tray_menu() is None, "the tray icon's menu closes")


@step("signed in again with a tray")
def sign_in_with_tray():
    # The status item is made at the sign-in, in the tray there is then.
    start_tray_host()
    ui.press(ui.find(program.app, name="Sign In", role="push button"))
    ui.find(program.app, role="text", name="E-mail", timeout=60)
    type_into_page([("E-mail", EMAIL), ("Password", PASSWORD)])
    ui.find(program.app, name="Menu", role="push button", timeout=90)
    ui.wait_for(lambda: tray_icon() is not None, "the program's icon is in the tray")
    choose_in_tray("first")  # Connect
    # The dashboard says so, whichever page the window shows.
    ui.find(program.app, name="You are protected", timeout=90, visible=False)


@step("quit from the tray while connected")
def quit_from_tray():
    engines = web_engines(program.process.pid)
    assert engines, "no web engine process runs under the program"
    choose_in_tray("last")  # Quit HarborlineVPN
    ui.find(program.app, name="Quit HarborlineVPN?", role="label")
    ui.press(ui.find(program.app, name="Yes", role="push button"))
    code = program.process.wait(timeout=60)
    assert code == 0, f"the program ended with status {code}"
    ui.wait_for(lambda: not [engine for engine in engines if running(engine)],
                "the web engine's processes end with the program")


def main():
    started = time.monotonic()
    program.start()
    try:
        for journey_step in (download_folder, onboarding, wrong_password, sign_in, dashboard,
                             locations_from_location_line, locations_search, cities,
                             connect_frankfurt, disconnect, preferences, kill_switch_disconnected,
                             connect_with_kill_switch, kill_switch_off_after_connection,
                             change_protocol_connected, notifications, profile, sign_out, hand_over,
                             sign_in_with_tray, quit_from_tray):
            journey_step()
    except Exception:
        traceback.print_exc()
        log(f"failed; screenshots and trees in {SHOTS}; the program's log is {LOGS}/HarborlineVPN.log")
        if program.running():
            program.process.terminate()
            program.process.wait(timeout=30)
        return 1
    finally:
        if tray_host is not None:
            tray_host.terminate()
            tray_host.wait(timeout=30)
    log(f"passed in {time.monotonic() - started:.0f} s; screenshots in {SHOTS}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
