#!/usr/bin/env python3
"""Every way a number or a text reaches a command gives the same answer.

Each case of number_forms.cases is a command line (with its subcommand lines) whose
number and text arguments are marked {value}. The case runs four ways in one
session, each after RESTART:

  typed     the values typed on the lines;
  constant  each value held in a stored constant, the lines naming it;
  exec      the same stored-constant lines read from an exec file;
  macro     the lines in a local macro, each value held in a local variable.

The Session text of each way, with the echo of the lines themselves taken out
(the prompts' lines and the exec file's heading, which differ by way), and the
results its '=' lines print must be the same as the typed way's. A case with
'!' lines is one the command refuses: each '!' text must then be seen every way;
its '@' lines name empty files the session starts with. A case with '%' lines runs a
command that a local macro does not run: the macro way must show each '%' text, and
the other three ways are compared as usual.
Every case names a built command word of the command table (CommandTable.cpp).

  number_forms.py --session qvxsession.exe --wine-run tools/wine-run --work DIR
                  [--shard I --shards N]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "..", "CommandTable.cpp")
CASES = os.path.join(HERE, "number_forms.cases")
FORMS = ("typed", "constant", "exec", "macro")
MARK = re.compile(r"\{([^{}]*)\}")
ECHO = ("QVX > ", "SUBC> ", "DATA> ", "Executing from file: ")
FIRST_CONSTANT = 901  # K901 on: clear of the constants the cases use themselves


class Case:
    def __init__(self, number, title, where):
        self.number, self.title, self.where = number, title, where
        self.setup, self.lines, self.show, self.refusals, self.files = [], [], [], [], []
        self.macro_refusals = []

    def values(self):
        return [v for line in self.lines for v in MARK.findall(line)]


def read_cases(path, lists=None):
    """The cases of the file; lists["none"] and lists["uncased"] receive the words of
    its "none" and "uncased" lines."""
    cases, case = [], None
    lists = {} if lists is None else lists
    with open(path, encoding="ascii") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith(("none ", "uncased ")):
                kind, words = line.split(None, 1)
                lists.setdefault(kind, set()).update(w.upper() for w in words.split())
                continue
            if line.startswith("case "):
                case = Case(len(cases) + 1, line[5:].strip(), f"{os.path.basename(path)}:{n}")
                cases.append(case)
            elif case is None:
                sys.exit(f"{path}:{n}: a line before the first case")
            elif line.startswith("> "):
                case.lines.append(line[2:])
            elif line.startswith("= "):
                case.show.append(line[2:])
            elif line.startswith("! "):
                case.refusals.append(line[2:])
            elif line.startswith("% "):
                case.macro_refusals.append(line[2:])
            elif line.startswith("@ "):
                case.files.append(line[2:].strip())
            else:
                case.setup.append(line.strip())
    for c in cases:
        if not c.values():
            sys.exit(f"{c.where}: case {c.title!r} marks no value")
    return cases


def built_words(path):
    """The command words of the table's built rows."""
    words = set()
    row = re.compile(r'\{\s*\d+,\s*"([A-Z0-9 ]+)",.*\bkBuilt\b')
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = row.search(line)
            if m:
                words.add(m.group(1).strip())
    return words


def command_words(case):
    """The command words of the case's lines: its first line and each line after one
    that does not go on with ";" (a subcommand line's word is not a command)."""
    found, goes_on = [], False
    for line in case.lines:
        m = re.match(r"\s*([A-Za-z]+)", line)
        if not goes_on and m:
            found.append(m.group(1).upper()[:4])
        goes_on = line.rstrip().endswith(";")
    return found


def check_words(cases, words, lists):
    """Every case begins with a built command; every built command of the table has a
    case, or is listed as reading no number or text ("none"), or as one that reads
    them and has no case yet ("uncased"): a new command must be placed."""
    covered = set()
    for c in cases:
        found = command_words(c)
        if not found or found[0] not in words:
            sys.exit(f"{c.where}: {c.lines[0].split()[0]} is no built command of the command table")
        covered.update(w for w in found if w in words)
    none, uncased = lists.get("none", set()), lists.get("uncased", set())
    faults = [f"{w} is listed both as none and uncased" for w in sorted(none & uncased)]
    faults += [f"{w} has a case and is listed as {kind}" for kind, listed in (("none", none), ("uncased", uncased))
               for w in sorted(covered & listed)]
    faults += [f"{w} is listed but is no built command" for w in sorted((none | uncased) - words)]
    faults += [f"{w}: no case, and not listed as none or uncased" for w in sorted(words - covered - none - uncased)]
    if faults:
        sys.exit("number_forms.cases against the command table:\n  " + "\n  ".join(faults))
    return len(covered), len(none), len(uncased)


def substitute(line, names):
    """The line with its marked values replaced, in order, by names[0], names[1], ..."""
    it = iter(names)
    return MARK.sub(lambda m: next(it), line)


def count_marks(line):
    return len(MARK.findall(line))


def form_lines(case, form, files):
    """The script lines of one way of the case; files[name] = text to write."""
    values = case.values()
    out = [f"NOTE @@ {case.number} {form}"]
    out += case.setup
    if form == "typed":
        names = values
    elif form in ("constant", "exec"):
        names = [f"K{FIRST_CONSTANT + i}" for i in range(len(values))]
        out += [f"LET {k} = {v}" for k, v in zip(names, values)]
    else:
        names = [f"NV{i + 1}" for i in range(len(values))]
    body, used = [], 0
    for line in case.lines:
        k = count_marks(line)
        body.append(substitute(line, names[used:used + k]))
        used += k
    if form in ("typed", "constant"):
        out += body
    elif form == "exec":
        name = f"nf{case.number}.txt"
        files[name] = "\n".join(body) + "\n"
        out.append(f"EXECUTE '{name}'")
    else:
        macro = f"NF{case.number}"
        text = ["MACRO", macro, "MCONSTANT " + " ".join(names)]
        text += [f"LET {k} = {v}" for k, v in zip(names, values)]
        text += body + ["ENDMACRO"]
        files[f"{macro}.MAC"] = "\n".join(text) + "\n"
        out.append(f"%{macro}")
    out += case.show
    out.append("RESTART")
    return out


def sections(text):
    """{(case, form): [lines]}, the echo of the lines taken out."""
    found, key = {}, None
    for line in text.splitlines():
        m = re.match(r"QVX > NOTE @@ (\d+) (\w+)\s*$", line)
        if m:
            key = (int(m.group(1)), m.group(2))
            found[key] = []
        elif key and not line.startswith(ECHO):
            found[key].append(line.rstrip())
    return found


def first_difference(a, b):
    for i in range(max(len(a), len(b))):
        x = a[i] if i < len(a) else "<end>"
        y = b[i] if i < len(b) else "<end>"
        if x != y:
            return i + 1, x, y
    return None


def judge(case, found):
    faults = []
    typed = found.get((case.number, "typed"))
    if typed is None:
        return [f"case {case.number} ({case.title}, {case.where}): the session ended before it ran"]
    for form in FORMS:
        got = found.get((case.number, form))
        if got is None:
            faults.append(f"case {case.number} ({case.title}): the {form} way did not run")
            continue
        refusals = case.macro_refusals if form == "macro" and case.macro_refusals else case.refusals
        for text in refusals:
            if not any(text in line for line in got):
                faults.append(f"case {case.number} ({case.title}, {case.where}), {form}: no line holds {text!r}:\n  "
                              + "\n  ".join(got))
        if refusals or form == "typed":
            continue
        d = first_difference(typed, got)
        if d:
            faults.append(f"case {case.number} ({case.title}, {case.where}), {form} against typed, line {d[0]}:\n"
                          f"  typed:  {d[1]}\n  {form}: {d[2]}")
    return faults


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--session", required=True)
    p.add_argument("--wine-run", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--shard", type=int, default=1)
    p.add_argument("--shards", type=int, default=1)
    p.add_argument("--deadline", type=int, default=240)
    a = p.parse_args()
    a.session, a.wine_run = os.path.abspath(a.session), os.path.abspath(a.wine_run)
    lists = {}
    cases = read_cases(CASES, lists)
    covered, none, uncased = check_words(cases, built_words(TABLE), lists)
    mine = [c for c in cases if (c.number - 1) % a.shards == a.shard - 1]
    shutil.rmtree(a.work, ignore_errors=True)  # each run starts from an empty folder
    os.makedirs(a.work)
    # GSTD's note that character graphs are obsolete comes once a session: here.
    files, script = {}, ["GSTD", "GPRO"]
    for c in mine:
        files.update({name: "" for name in c.files})
        for form in FORMS:
            script += form_lines(c, form, files)
    files["number_forms.qvx"] = "\n".join(script) + "\n"
    for name, text in files.items():
        with open(os.path.join(a.work, name), "w", encoding="ascii", newline="\r\n") as f:
            f.write(text)
    env = dict(os.environ)
    env.pop("DISPLAY", None)  # no graph is drawn: each graph command says so in a note
    try:
        run = subprocess.run([a.wine_run, a.session, "number_forms.qvx"], cwd=a.work, env=env,
                             capture_output=True, timeout=a.deadline)
    except subprocess.TimeoutExpired:
        sys.exit(f"the session did not end in {a.deadline} s")
    text = run.stdout.decode("latin-1").replace("\r\n", "\n")
    with open(os.path.join(a.work, "number_forms.txt"), "w", encoding="latin-1") as f:
        f.write(text)
    found = sections(text)
    faults = [f for c in mine for f in judge(c, found)]
    for f in faults:
        print(f)
    print(f"built commands: {covered} with a case, {none} reading no number or text, {uncased} without a case yet")
    print(f"{len(mine)} cases of {len(cases)}, {len(mine) * len(FORMS)} ways; {len(faults)} faults "
          f"(the session's text: {os.path.join(a.work, 'number_forms.txt')})")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
