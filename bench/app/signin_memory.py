#!/usr/bin/python3
"""Resident memory of the installed HarborlineVPN around a first sign-in.

Runs inside scripts/session --xvfb (see run-signin-memory): starts the
program signed out, opens the sign-in sheet from the onboarding page, signs
in with the demo account through the sheet's web page (the keyboard types
into the page's form), and reads the memory of the program and of the web
engine's processes it started:

  before sign-in    the onboarding page, no web page shown yet
  after sign-in     the main page has replaced the onboarding page
  sheet closed      the sheet has gone, after a pause to settle

The program is then quit and started again: the demo account's session is
resumed without any web page, the yardstick for the figures above.

Qt's accessibility bridge is on (the controls are found over AT-SPI); the
web page's own accessibility tree is not asked for, so the renderer does
not carry one.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "tests", "endtoend"))
import atspi as ui  # noqa: E402

PREFIX = os.environ["HV_SESSION_PREFIX"]
LOGS = os.environ["HV_SESSION_LOGS"]
APP = os.path.join(PREFIX, "bin", "HarborlineVPN")
EMAIL = "demo@harborline.test"
PASSWORD = "demo-password"
SETTLE_SECONDS = float(os.environ.get("HV_BENCH_SETTLE_SECONDS", "5"))


def log(message):
    print(f"signin-memory: {message}", file=sys.stderr, flush=True)


def status_kib(pid, field):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as rollup:
            for line in rollup:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def descendants(pid):
    """The processes below pid, from /proc (the web engine's zygote, renderers,
    GPU and utility processes)."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            parents[int(entry)] = int(fields[1])
        except (OSError, IndexError, ValueError):
            continue
    found = []
    frontier = [pid]
    while frontier:
        parent = frontier.pop()
        children = [child for child, ppid in parents.items() if ppid == parent]
        found.extend(children)
        frontier.extend(children)
    return found


def command_name(pid):
    try:
        with open(f"/proc/{pid}/comm") as comm:
            return comm.read().strip()
    except OSError:
        return ""


class Sample:
    def __init__(self, pid):
        self.rss = status_kib(pid, "VmRSS")
        self.pss = pss_kib(pid)
        self.engine = [child for child in descendants(pid) if "WebEngine" in command_name(child)]
        self.engine_rss = sum(status_kib(child, "VmRSS") for child in self.engine)
        self.engine_pss = sum(pss_kib(child) for child in self.engine)

    def row(self, name):
        mib = 1024.0
        return (f"{name:<18} program RSS {self.rss / mib:7.1f} MiB (PSS {self.pss / mib:6.1f})   "
                f"web engine: {len(self.engine)} processes, RSS {self.engine_rss / mib:6.1f} MiB "
                f"(PSS {self.engine_pss / mib:6.1f})")


def start_program():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    output = open(os.path.join(LOGS, "HarborlineVPN.log"), "ab")
    process = subprocess.Popen([APP], stdout=output, stderr=subprocess.STDOUT, env=env)
    return process, ui.application("HarborlineVPN", timeout=90)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def sheet_window(pid):
    """The sheet's native window: the program's visible window of the sheet's size."""
    for window in xdotool("search", "--onlyvisible", "--pid", str(pid)).split():
        geometry = xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        if values.get("WIDTH") == "600" and values.get("HEIGHT") == "540":
            return window
    return None


def backend_served(path_part):
    try:
        with open(os.path.join(LOGS, "fake-backend.log"), errors="replace") as backend:
            return path_part in backend.read()
    except OSError:
        return False


def wait_for(predicate, what, timeout=60):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.2)
    raise AssertionError(f"timed out waiting for {what}")


def sign_in(process, app):
    ui.find(app, contains="Privacy by default", timeout=90)
    ui.press(ui.find(app, name="Sign In", role="push button"))
    window = wait_for(lambda: sheet_window(process.pid), "the sign-in sheet")
    wait_for(lambda: backend_served("/protocol/openid-connect/auth"), "the sign-in page to be served")
    for attempt in range(3):
        # The page's e-mail field takes the focus as the page loads.
        time.sleep(2.0)
        xdotool("windowfocus", "--sync", window)
        xdotool("type", "--delay", "15", EMAIL)
        xdotool("key", "Tab")
        xdotool("type", "--delay", "15", PASSWORD)
        xdotool("key", "Return")
        try:
            ui.find(app, name="Menu", role="push button", timeout=30)
            return
        except AssertionError:
            log(f"no main page after attempt {attempt + 1}; typing again")
            xdotool("key", "--clearmodifiers", "ctrl+a")
    raise AssertionError("the sign-in did not reach the main page")


def quit_program(process):
    process.terminate()
    process.wait(timeout=60)


def main():
    process, app = start_program()
    rows = []
    try:
        ui.find(app, contains="Privacy by default", timeout=90)
        time.sleep(SETTLE_SECONDS)
        rows.append(Sample(process.pid).row("before sign-in"))
        sign_in(process, app)
        rows.append(Sample(process.pid).row("after sign-in"))
        wait_for(lambda: sheet_window(process.pid) is None, "the sheet to close")
        time.sleep(SETTLE_SECONDS)
        closed = Sample(process.pid)
        rows.append(closed.row("sheet closed"))
        engine = ", ".join(f"{pid} {command_name(pid)}" for pid in closed.engine) or "none"
    finally:
        quit_program(process)

    # The same account resumed at the next start: no web page is shown.
    process, app = start_program()
    try:
        ui.find(app, name="Menu", role="push button", timeout=90)
        time.sleep(SETTLE_SECONDS)
        rows.append(Sample(process.pid).row("resumed, no page"))
    finally:
        quit_program(process)

    print(f"Resident memory around a first sign-in (Xvfb, {SETTLE_SECONDS:g} s to settle)")
    for row in rows:
        print(row)
    print(f"web engine processes after the sheet closed: {engine}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
