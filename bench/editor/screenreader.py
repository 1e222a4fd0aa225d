#!/usr/bin/python3
# Stands in for a screen reader while the editor benchmark types: listens on
# the accessibility bus for every application's text, caret and selection
# events, as a screen reader does, and at each caret move reads the line at
# the caret back from the application, as one speaks it. Says on stdout when
# it listens; on SIGTERM prints how many events it heard and lines it read.
import signal
import sys

import pyatspi
from gi.repository import GLib

heard = 0
lines_read = 0


def on_event(event):
    global heard, lines_read
    heard += 1
    if event.type.startswith('object:text-caret-moved'):
        try:
            text = event.source.queryText()
            text.getTextAtOffset(event.detail1, pyatspi.TEXT_BOUNDARY_LINE_START)
            lines_read += 1
        except Exception:
            pass


def stop(*_):
    pyatspi.Registry.stop()


pyatspi.Registry.registerEventListener(on_event, 'object:text-caret-moved', 'object:text-changed',
                                       'object:text-selection-changed')
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
print('listening', flush=True)
pyatspi.Registry.start()
print('screen reader heard %d events and read %d lines' % (heard, lines_read), flush=True)
sys.exit(0)
