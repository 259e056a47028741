#!/usr/bin/python3
"""Two runs of scripts/with-session-services at once, as two ./scripts/run or
a run beside the end-to-end test have them: each run has a runtime folder of
its own (mode 0700, gone afterwards), and the accessibility bus its session
bus hands out is its own. A program on one run's accessibility bus is not
seen on the other's.

Usage: session_services_apart.py SCRIPTS_DIR
Inside a run (started by this test): session_services_apart.py --probe NAME
"""

import json
import os
import stat
import subprocess
import sys

PROBE_PREFIX = "org.harborline.SessionProbe."


def bus_call(connection, method, arguments, reply_type):
    from gi.repository import Gio, GLib
    return connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
                                arguments, GLib.VariantType(reply_type), Gio.DBusCallFlags.NONE, 10000,
                                None).unpack()


def probe(name):
    """A program on this run's accessibility bus: it takes a name there,
    reports, waits for the word, then reports which probes it sees."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
    a11y = Gio.DBusConnection.new_for_address_sync(
        address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    # 4: do not queue; 1: now the primary owner.
    owned = bus_call(a11y, "RequestName", GLib.Variant("(su)", (PROBE_PREFIX + name, 4)), "(u)")[0]
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    mode = stat.S_IMODE(os.stat(runtime).st_mode) if runtime else None
    report({"address": address, "runtime": runtime, "mode": mode, "owned": owned == 1})
    sys.stdin.readline()
    # A client that comes later (a screen reader, the end-to-end test's
    # driver) connects to the address this run's bus hands out.
    later = Gio.DBusConnection.new_for_address_sync(
        address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    names = bus_call(later, "ListNames", None, "(as)")[0]
    report({"probes": sorted(n[len(PROBE_PREFIX):] for n in names if n.startswith(PROBE_PREFIX))})


def report(value):
    print("probe: " + json.dumps(value), flush=True)


def read_report(process):
    for line in process.stdout:
        if line.startswith("probe: "):
            return json.loads(line[len("probe: "):])
    raise AssertionError(f"the run ended without a report (status {process.wait()})")


def unix_path(address):
    for part in address.split(","):
        if part.startswith("unix:path="):
            return part[len("unix:path="):]
    return None


def main(scripts):
    names = ["First", "Second"]
    runs = [subprocess.Popen([os.path.join(scripts, "with-session-services"), sys.executable,
                              os.path.abspath(__file__), "--probe", name],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) for name in names]
    failures = []
    try:
        ready = [read_report(run) for run in runs]
        for name, seen in zip(names, ready):
            if not seen["owned"]:
                failures.append(f"{name}: its name on the accessibility bus was taken already")
            if not seen["runtime"] or seen["mode"] != 0o700:
                failures.append(f"{name}: runtime folder {seen['runtime']!r} has mode {seen['mode']}")
            path = unix_path(seen["address"])
            if path is None or not path.startswith(seen["runtime"] + "/"):
                failures.append(f"{name}: accessibility bus {seen['address']} is not in its runtime folder")
        if ready[0]["runtime"] == ready[1]["runtime"]:
            failures.append("both runs have the same runtime folder")
        # Both names are on their buses now; each run looks at its own.
        for run in runs:
            run.stdin.write("look\n")
            run.stdin.flush()
        for name, run in zip(names, runs):
            probes = read_report(run)["probes"]
            if probes != [name]:
                failures.append(f"{name} sees these programs on its accessibility bus: {probes}")
        for name, run in zip(names, runs):
            run.stdin.close()
            status = run.wait(timeout=60)
            if status != 0:
                failures.append(f"{name}: the run ended with status {status}")
        for name, seen in zip(names, ready):
            if os.path.exists(seen["runtime"]):
                failures.append(f"{name}: the runtime folder {seen['runtime']} is still there")
    finally:
        for run in runs:
            if run.poll() is None:
                run.kill()
                run.wait()
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--probe":
        probe(sys.argv[2])
    elif len(sys.argv) == 2:
        sys.exit(main(sys.argv[1]))
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
