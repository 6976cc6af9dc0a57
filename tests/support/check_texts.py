#!/usr/bin/env python3
"""The program's German texts stay findable: no letter in a string literal
of src is written as an escape ("\\xC3\\xA4", L"\\u00e4"; a search for a
message would miss it), and a failed write is said through the one helper
(lbWriteErrorText in core/store/lbFileIO.cpp), never by a hand-built
"Schreibfehler: " + path. Escapes of bytes that are no letters (byte-order
marks, control characters) stay allowed.

Usage: check_texts.py SOURCE_DIR"""
import pathlib
import re
import sys

HELPER = "core/store/lbFileIO.cpp"
WRITE_ERROR = re.compile(r'"Schreibfehler')
HEX_RUN = re.compile(r"((?:\\x[0-9a-fA-F]{2})+)")
UNICODE = re.compile(r"\\u([0-9a-fA-F]{4})")


def is_letter(cp):
    return 0xA0 <= cp <= 0x24F or cp in (0x20AC, 0x1E9E)


def escaped_letters(line):
    """The letters written as escapes in line."""
    found = []
    for m in HEX_RUN.finditer(line):
        data = bytes(int(h, 16) for h in re.findall(r"\\x([0-9a-fA-F]{2})", m.group(1)))
        text = data.decode("utf-8", errors="ignore")
        found += [c for c in text if is_letter(ord(c))]
    found += [chr(int(h, 16)) for h in UNICODE.findall(line) if is_letter(int(h, 16))]
    return found


def main():
    root = pathlib.Path(sys.argv[1])
    files = sorted(p for p in root.rglob("*") if p.suffix in (".h", ".cpp"))
    if not files:
        print("no files found below %s" % root)
        return 1
    faults = []
    for path in files:
        rel = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            code = line.split("//", 1)[0] if not line.lstrip().startswith("//") else ""
            letters = escaped_letters(code)
            if letters:
                faults.append("%s:%d: %s written as an escape: %s" % (path, number, "".join(letters), line.strip()))
            if rel != HELPER and WRITE_ERROR.search(code):
                faults.append("%s:%d: a write error built by hand (lbWriteErrorText): %s" % (path, number, line.strip()))
    if faults:
        print("\n".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
