# Fills cells of the first sheet of an Excel 97 workbook through LibreOffice and stores it in place,
# as Excel 97 again. Run by the budget module with /usr/bin/python3 (python3-uno):
#   wypelnij_arkusz.py SOFFICE PROFILE WORKBOOK      cells as JSON on standard input:
#   {"cells": [[row, column, value], ...]}  (1-based; a string is written as text, a number as a number)
# It starts its own soffice listener on a private pipe and ends it again. Standard output carries
# "P n" after the n-th data row (rows from 6 on) and "OK" at the end.
# Exit codes: 0 stored, 3 python3-uno missing, 4 soffice did not answer, 5 the workbook did not open,
# 1 any other failure (its text on standard error).
import json
import os
import subprocess
import sys
import time
import uuid

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.connection import NoConnectException
except ImportError:
    sys.stderr.write("python3-uno is not installed\n")
    sys.exit(3)

FIRST_DATA_ROW = 6


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(resolver, pipe, listener, seconds):
    deadline = time.monotonic() + seconds
    while True:
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except NoConnectException:
            if listener.poll() is not None or time.monotonic() > deadline:
                return None
            time.sleep(0.1)


def fill(desktop, path, cells):
    url = uno.systemPathToFileUrl(os.path.abspath(path))
    doc = desktop.loadComponentFromURL(url, "_blank", 0, (prop("Hidden", True),))
    if doc is None or not hasattr(doc, "Sheets"):
        sys.stderr.write("the workbook did not open: %s\n" % path)
        return 5
    try:
        try:
            sheet = doc.CurrentController.ActiveSheet
        except Exception:
            sheet = None
        if sheet is None:
            sheet = doc.Sheets.getByIndex(0)
        last_row = None
        done = 0
        for row, column, value in cells:
            if last_row is not None and row != last_row and last_row >= FIRST_DATA_ROW:
                done += 1
                print("P %d" % done, flush=True)
            last_row = row
            cell = sheet.getCellByPosition(column - 1, row - 1)
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                cell.setValue(value)
            else:
                cell.setString(str(value))
        if last_row is not None and last_row >= FIRST_DATA_ROW:
            print("P %d" % (done + 1), flush=True)
        doc.storeToURL(url, (prop("FilterName", "MS Excel 97"), prop("Overwrite", True)))
    finally:
        doc.close(True)
    return 0


def main():
    soffice, profile, path = sys.argv[1:4]
    cells = json.loads(sys.stdin.buffer.read().decode("utf-8"))["cells"]
    pipe = "vorn_%d_%s" % (os.getpid(), uuid.uuid4().hex)
    listener = subprocess.Popen(
        [soffice, profile, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
         "--nolockcheck", "--accept=pipe,name=%s;urp;" % pipe],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    code = 1
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        context = connect(resolver, pipe, listener, 90)
        if context is None:
            sys.stderr.write("soffice did not answer\n")
            return 4
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        try:
            code = fill(desktop, path, cells)
        finally:
            try:
                desktop.terminate()
            except Exception:
                pass  # the listener went away with its answer
        if code == 0:
            print("OK", flush=True)
        return code
    except Exception as e:
        sys.stderr.write("%s\n" % e)
        return 1
    finally:
        try:
            listener.wait(30)
        except subprocess.TimeoutExpired:
            listener.kill()
            listener.wait()


if __name__ == "__main__":
    sys.exit(main())
