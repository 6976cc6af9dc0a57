#!/usr/bin/env python3
"""Every file-system call that changes something goes through
core/store/lbFsOps (counted, and stopped or failed by the crash and fault
tests): no other source file of the program makes or removes a directory,
removes, renames, links or truncates a file, changes its permissions or
times, or opens one for writing, with a call of the system, the C or C++
library or the toolkit. Comments and string literals are skipped.

Usage: check_fs_calls.py SOURCE_DIR, or check_fs_calls.py --self-test (the
patterns against lines that must and must not count)."""
import pathlib
import re
import sys

# A call: a name not preceded by a letter, digit, "_", ".", "->" or a class
# name and "::" (so that a method of the same name, m_list.remove(i) or
# lbTemplateEditor::remove, does not count), then "(". remove() is also a
# method of several classes: unqualified, it counts with a path argument.
BEFORE = r"(?<![\w.>:])(?:::)?"
CALLS = [
    BEFORE + r"(?:mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat2?|link|linkat|symlink|symlinkat"
    r"|chmod|fchmod|fchmodat|chown|fchown|lchown|truncate|ftruncate|utimes?|futimes|utimensat|futimens"
    r"|creat|mkfifo|mknod|fopen|freopen|tmpfile|mkstemps?|mkdtemp)\s*\(",
    r"(?<![\w.>:])(?:std)?::remove\s*\(",
    r"(?<![\w.>:])remove\s*\([^)]*(?:c_str|fn_str|mb_str|utf8_str)",
    r"(?<![\w.>:])std::(?:fopen|freopen|tmpfile)\s*\(",
    BEFORE + r"open\s*\(.*O_(?:WRONLY|RDWR|CREAT|TRUNC|APPEND)",
    r"\b(?:wxRemoveFile|wxRenameFile|wxCopyFile|wxMkdir|wxMkDir|wxRmdir)\s*\(",
    r"\b(?:Mkdir|Rmdir|CreateTempFileName|SetPermissions|SetTimes|Touch)\s*\(",
    r"\b(?:wxFile|wxFFile|wxTempFile|wxTempFFile|wxFileOutputStream|wxFFileOutputStream|wxFileStream"
    r"|wxFFileStream|wxTempFileOutputStream)\b",
    r"\bstd::(?:ofstream|fstream|filesystem::(?:create_director|remove|rename|copy|resize_file|permissions"
    r"|last_write_time))",
]
PATTERN = re.compile("|".join("(?:%s)" % c for c in CALLS))
OWN = "core/store/lbFsOps.cpp"


def code_lines(text):
    """The lines of text with comments and string and character literals
    blanked out, so that a name in a message or a comment is no call."""
    out = []
    i, n = 0, len(text)
    line = []
    state = None  # None, "block", "string", "char"
    while i < n:
        c = text[i]
        if c == "\n":
            out.append("".join(line))
            line = []
            i += 1
            if state in ("string", "char"):
                state = None
            continue
        if state == "block":
            if text.startswith("*/", i):
                state = None
                i += 2
            else:
                i += 1
            line.append(" ")
            continue
        if state in ("string", "char"):
            if c == "\\":
                i += 2
                line.append("  ")
                continue
            if (state == "string" and c == '"') or (state == "char" and c == "'"):
                state = None
            line.append(" ")
            i += 1
            continue
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            state = "block"
            i += 2
            continue
        if c == '"':
            state = "string"
        elif c == "'" and not (line and line[-1].isalnum()):  # not a digit separator
            state = "char"
        line.append(c)
        i += 1
    out.append("".join(line))
    return out


def faults_in(path):
    text = path.read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(code_lines(text), 1):
        if PATTERN.search(line):
            yield "%s:%d: %s" % (path, number, text.splitlines()[number - 1].strip())


# Lines that are changes of the file system, and lines that are not.
CHANGES = [
    "::mkdir(dir.fn_str(), 0777);",
    "if (mkdir(p, 0700) != 0)",
    "unlink(path.c_str());",
    "std::remove(job.target.c_str());",
    "::remove(name);",
    "remove(path.fn_str());",
    "::rename(a, b);",
    "::fchmod(fd, mode);",
    "ftruncate(fd, 0);",
    "FILE* f = std::fopen(name, \"wb\");",
    "const int fd = ::open(path.fn_str(), O_WRONLY | O_CREAT, 0666);",
    "wxRemoveFile(target);",
    "wxRenameFile(a, b);",
    "wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);",
    "fn.Rmdir(wxPATH_RMDIR_RECURSIVE);",
    "wxFileName::CreateTempFileName(prefix);",
    "wxFile file(fd);",
    "wxFileOutputStream out(file);",
    "wxTempFile tmp(path);",
    "std::ofstream out(path);",
    "std::filesystem::remove_all(dir);",
    "x = 1; wxCopyFile(a, b); // copied",
]
NO_CHANGES = [
    "bool remove(int i);",
    "bool lbTemplateEditor::remove(int i) {",
    "if (m_editor.remove(selected))",
    "rows.erase(std::remove_if(rows.begin(), rows.end(), pred));",
    "lbFsUnlink(path);",
    "lbFsMakeDirs(dir, &failed);",
    "const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);",
    "wxFileInputStream input(path);",
    "wxFileName name(path);",
    "// wxRemoveFile(target) would not count here",
    "wxMessageBox(\"unlink(x) failed\", \"Fehler\", wxOK);",
    "/* ::mkdir(dir) */ int x = 0;",
    "setStream(wxFileConfig(...));",
]


def self_test():
    wrong = []
    for line in CHANGES:
        if not PATTERN.search(code_lines(line)[0]):
            wrong.append("not found: " + line)
    for line in NO_CHANGES:
        if PATTERN.search(code_lines(line)[0]):
            wrong.append("found: " + line)
    print("\n".join(wrong))
    return 1 if wrong else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = pathlib.Path(sys.argv[1])
    files = sorted(p for p in root.rglob("*") if p.suffix in (".h", ".cpp"))
    files = [p for p in files if p.relative_to(root).as_posix() != OWN]
    if not files:
        print("no files found below %s" % root)
        return 1
    faults = [f for p in files for f in faults_in(p)]
    if faults:
        print("file-system changes outside %s (use its lbFs... calls):" % OWN)
        print("\n".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
