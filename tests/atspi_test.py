#!/usr/bin/python3
"""What a screen reader hears of a game, through AT-SPI, as Orca listens.

    atspi_test.py DRIVER

Run inside a private D-Bus session and X display (dbus-run-session -- xvfb-run -a ...). It listens on
the accessibility bus for the events Orca speaks without the focus on their source (a notification
that shows) and for the name changes it would speak of the focused control, starts DRIVER
(tests/atspi_driver.cpp) with Qt's bridge on, plays Level 1 with it step by step, and after each step
waits until it has heard what the windows showed:

- the status line's every new sentence, once, as a notification;
- the die's value once at each stop, also when a stop shows the face of the one before, and the
  die's name not changing while it rolls;
- each new line of the record, as a notification (the first square, which the first stop places).
"""

import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

PATIENCE_MS = 60000  # only for a step that never comes: every wait ends as soon as it is heard

DIE_SAID = "さいごに出た目 "
DIE_NAMED = "サイコロ "


class Hearing:
    def __init__(self):
        self.heard = []  # (kind, text): "said" for a notification shown, "named" for a new name
        self.failures = []
        self.lines = []
        self.wanted = None
        self.records = set()  # the record's lines said so far
        self.status = None  # the status line after the step before
        self.unread = b""
        self.driver = None

    def start(self, driver):
        self.driver = subprocess.Popen(
            [driver], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1"))
        GLib.io_add_watch(self.driver.stdout, GLib.IO_IN | GLib.IO_HUP, self.read_lines)
        # "look" first: what the windows said as they appeared is heard then, and not judged.
        self.steps = iter(["look", "l1", "roll", "stop", "roll", "stop", "quit"])
        self.step = None
        self.timeout = GLib.timeout_add(PATIENCE_MS, self.give_up)

    def on_event(self, event):
        try:
            role = event.source.getRole()
            name = event.source.name
        except Exception:  # a source gone by now says nothing
            return
        if event.type.startswith("object:state-changed:showing"):
            if role == pyatspi.ROLE_NOTIFICATION and event.detail1:
                self.heard.append(("said", name))
        elif event.type.startswith("object:property-change:accessible-name"):
            self.heard.append(("named", name))
        self.check()

    # The driver's lines as they come; a read may bring several, or part of one.
    def read_lines(self, stream, condition):
        data = os.read(stream.fileno(), 65536)
        if not data:
            # The loop goes on until the driver has gone: its bridge may still ask the bus as it ends.
            if self.step != "quit":
                self.fail("the driver ended before the steps did")
            pyatspi.Registry.stop()
            return False
        self.unread += data
        while b"\n" in self.unread:
            line, _, self.unread = self.unread.partition(b"\n")
            self.take(line.decode("utf-8"))
        return True

    def take(self, line):
        if line == "ready":
            self.next_step()
        elif line == "ok":
            self.wanted = self.expected(self.lines)
            self.lines = []
            self.check()
        else:
            self.lines.append(line)

    # What the step's answer says the reader must hear: every sentence said once, in order of kind.
    def expected(self, lines):
        wanted = []
        for line in lines:
            kind, _, text = line.partition(" ")
            if kind == "stopped":
                wanted.append(DIE_SAID + text)
            elif (kind == "status" and text != self.status) or (kind == "record" and text not in self.records):
                wanted.append(text)
            if kind == "status":
                self.status = text
            if kind == "record":
                self.records.add(text)
        return wanted

    def check(self):
        if self.wanted is None:
            return
        said = [text for kind, text in self.heard if kind == "said"]
        if all(text in said for text in self.wanted):
            self.judge_step(said)
            self.next_step()

    def judge_step(self, said):
        if self.step == "look":
            return
        named = [text for kind, text in self.heard if kind == "named"]
        if self.step == "stop" and said.count(DIE_SAID + self.wanted[0][len(DIE_SAID):]) != 1:
            self.fail("%s: the die's stop said %d times: %s" % (self.step, said.count(self.wanted[0]), said))
        die_names = [text for text in named if text.startswith(DIE_NAMED)]
        if len(die_names) > (1 if self.step == "stop" else 0):
            self.fail("%s: the die's name changed %d times: %s" % (self.step, len(die_names), die_names))
        for text in self.wanted:
            if said.count(text) > 1 and not text.startswith(DIE_SAID):
                self.fail("%s: said %d times: %s" % (self.step, said.count(text), text))
            if named.count(text) > 1:
                self.fail("%s: named %d times: %s" % (self.step, named.count(text), text))

    def next_step(self):
        self.heard = []
        self.wanted = None
        self.step = next(self.steps)
        self.driver.stdin.write(self.step + "\n")
        self.driver.stdin.flush()
        if self.step == "quit":
            GLib.source_remove(self.timeout)

    def fail(self, why):
        self.failures.append(why)
        if self.step != "quit":
            self.step = "quit"
            try:
                self.driver.stdin.write("quit\n")
                self.driver.stdin.flush()
            except OSError:
                pyatspi.Registry.stop()

    def give_up(self):
        self.fail("step %s: not heard: %s; heard %s" % (self.step, self.wanted, self.heard))
        return False


def main():
    hearing = Hearing()
    # Listening first: the bridge of a program sends only the kinds of events someone listens for.
    for event_type in ("object:state-changed:showing", "object:property-change:accessible-name"):
        pyatspi.Registry.registerEventListener(hearing.on_event, event_type)
    hearing.start(sys.argv[1])
    pyatspi.Registry.start()
    hearing.driver.wait(timeout=PATIENCE_MS / 1000)
    for why in hearing.failures:
        print("FAILED:", why)
    print("%d passed, %d failed" % (0 if hearing.failures else 1, 1 if hearing.failures else 0))
    return 1 if hearing.failures else 0


if __name__ == "__main__":
    sys.exit(main())
