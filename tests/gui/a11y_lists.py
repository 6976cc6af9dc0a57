#!/usr/bin/python3
"""What a screen reader finds in Lodo: the program runs on a small database
under the display it is given (ctest: Xvfb) with a D-Bus session of its own,
and this script reads it through AT-SPI as Orca would: the cells of the
journal, the accounts and the opening-balance lists (after pressing "Liste
lesen" through AT-SPI), and a name for every control of those pages.

Usage: a11y_lists.py PATH_TO_LODO   (inside dbus-run-session, DISPLAY set)
Exit status 0: passed, 1: failed, 77: AT-SPI cannot be reached (skipped).
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
MONTHS = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
          "September", "Oktober", "November", "Dezember"]
# Roles of controls that must be announced with a name.
NAMED_ROLES = {"push button", "text", "combo box", "check box", "radio button", "table",
               "tree table", "list", "spin button", "toggle button"}

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
except (ImportError, ValueError) as error:
    print(f"SKIP: AT-SPI for Python is not installed ({error})")
    sys.exit(SKIP)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def make_books(db):
    write(os.path.join(db, "Konten", "Kontenliste.csv"),
          "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
          "1600;Verbindlichkeiten;BSP;;;10500,00;10500,00;;;;;;;;;\r\n"
          "4400;Bürobedarf;EFA;;10500,00;;-10500,00;;;;;;;;;\r\n"
          "8000;Eröffnungsbilanzkonto;GVR;;;;;;;;;;;;;\r\n")
    today = datetime.date.today()
    write(os.path.join(db, "Journal", f"{MONTHS[today.month - 1]}_{today.year}.csv"),
          f"{today:%d.%m.%Y} 10:00:00;4400;Bürobedarf;10500,00;1600;Verbindlichkeiten;10500,00;;R-1;Regal;\r\n")


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(node, role, name=None):
    for n in walk(node):
        if n.get_role_name() == role and (name is None or n.get_name() == name):
            return n
    return None


def cell_texts(table):
    t = table
    texts = set()
    for r in range(Atspi.Table.get_n_rows(t)):
        for c in range(Atspi.Table.get_n_columns(t)):
            cell = Atspi.Table.get_accessible_at(t, r, c)
            if cell is not None:
                texts.add(cell.get_name())
    return texts


def wait_for(what, seconds=40):
    end = time.time() + seconds
    while time.time() < end:
        got = what()
        if got:
            return got
        time.sleep(0.25)
    return None


def app_named(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def main():
    if len(sys.argv) < 2:
        print("usage: a11y_lists.py PATH_TO_LODO")
        return 2
    lodo = sys.argv[1]
    work = tempfile.mkdtemp(prefix="lodo-a11y-")
    db = os.path.join(work, "Firma")
    make_books(db)
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, ".config"), LC_ALL="C.UTF-8",
               GTK_A11Y="atspi")
    env.pop("NO_AT_BRIDGE", None)
    program = subprocess.Popen([lodo, db], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        try:
            app = wait_for(lambda: app_named("lodo"))
        except gi.repository.GLib.Error as error:
            print(f"SKIP: AT-SPI cannot be reached ({error})")
            return SKIP
        if app is None:
            print("SKIP: Lodo did not appear on the AT-SPI bus (no accessibility bus?)")
            return SKIP
        frame = wait_for(lambda: find(app, "frame"))
        check(frame is not None, "the main window is there")
        if frame is None:
            return 1

        pages = {}
        for name in ("Journal", "Konten", "EBK"):
            pages[name] = find(frame, "page tab", name)
            check(pages[name] is not None, f"page \"{name}\"")

        journal = find(pages["Journal"], "table")
        check(journal is not None, "the journal is a table")
        if journal:
            texts = cell_texts(journal)
            check("10.500,00" in texts, "journal: the amount as shown, 10.500,00")
            check("Bürobedarf" in texts and "Verbindlichkeiten" in texts, "journal: the account names")
            check("Regal" in texts, "journal: the remark")

        accounts = find(pages["Konten"], "table")
        check(accounts is not None, "the accounts are a table")
        if accounts:
            texts = cell_texts(accounts)
            check({"1200", "Bank", "Bürobedarf", "BSA"} <= texts, "accounts: numbers, names and types")
            check("-10.500,00" in texts, "accounts: the balance as shown, -10.500,00")

        read = find(pages["EBK"], "push button", "Liste lesen")
        check(read is not None, "opening balance: the button \"Liste lesen\"")
        if read:
            Atspi.Action.do_action(read, 0)
            tables = lambda: [n for n in walk(pages["EBK"]) if n.get_role_name() in ("table", "tree table")]
            rows = lambda: sum(Atspi.Table.get_n_rows(t) for t in tables())
            wait_for(lambda: rows() > 0, 10)
            texts = set()
            for t in tables():
                texts |= cell_texts(t)
            check({"1200", "Bank"} <= texts, "opening balance \"Aktiva\": the asset accounts")
            check({"1600", "Verbindlichkeiten"} <= texts, "opening balance \"Passiva\": the liabilities")

        for name, page in pages.items():
            if page is None:
                continue
            unnamed = sorted({n.get_role_name() for n in walk(page)
                              if n.get_role_name() in NAMED_ROLES and not (n.get_name() or "").strip()})
            check(not unnamed, f"page \"{name}\": every control has a name (unnamed: {', '.join(unnamed) or '-'})")
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
        shutil.rmtree(work, ignore_errors=True)
    print(f"a11y: {len(failures)} of the checks failed" if failures else "a11y: all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
