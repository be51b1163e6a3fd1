#!/usr/bin/env python3
"""Finds string ids and dialog template names given twice in one resource script.

The resource compiler takes a string id or a template name given twice without a
word and keeps one of them, so two parts of the program that picked the same id
lose a text without any error. Each script named is run through the C
preprocessor as the resource compiler runs it, and every STRINGTABLE entry and
DIALOG/DIALOGEX template of the result is collected.

Usage: resource_ids.py PREPROCESSOR_COMMAND... -- SCRIPT...
(the preprocessor command gets the script's path appended and writes to stdout).
"""
import re
import subprocess
import sys

_TEMPLATE = re.compile(r'^\s*("[^"]*"|\w+)\s+DIALOG(?:EX)?\b', re.M)
_NUMBER_SUFFIX = re.compile(r"\b(0[xX][0-9a-fA-F]+|\d+)[uUlL]+\b")


def _id_value(expression):
    """The value of a string id as written (numbers, + - * | and parentheses)."""
    text = _NUMBER_SUFFIX.sub(r"\1", expression.strip())
    if not text or not re.fullmatch(r"[0-9a-fA-FxX+\-*|() \t]+", text):
        raise ValueError("string id not a number: " + expression.strip())
    return eval(text, {"__builtins__": {}})  # digits and operators only, checked above


def _string_entries(block):
    """(id, text) of each entry between a STRINGTABLE's BEGIN and END."""
    entries = []
    at = 0
    while True:
        quote = block.find('"', at)
        if quote < 0:
            if block[at:].strip():
                raise ValueError("string id without a text: " + block[at:].strip())
            return entries
        expression = block[at:quote].strip().rstrip(",")
        end = quote + 1
        while True:  # a doubled quote stands for one quote inside the text
            end = block.index('"', end)
            if block.startswith('""', end):
                end += 2
                continue
            break
        entries.append((_id_value(expression), block[quote + 1:end]))
        at = end + 1


def collect(preprocessed):
    """The string entries and template names of a preprocessed script, in order."""
    text = "\n".join(line for line in preprocessed.splitlines() if not line.startswith("#"))
    strings = []
    for table in re.finditer(r"\bSTRINGTABLE\b[^{]*?(?:\bBEGIN\b|\{)", text):
        # The table ends at the first END or closing brace outside a text.
        for token in re.finditer(r'"(?:[^"]|"")*"|\bEND\b|\}', text[table.end():]):
            if not token.group(0).startswith('"'):
                strings.extend(_string_entries(text[table.end():table.end() + token.start()]))
                break
    templates = [m.group(1).strip('"').upper() for m in _TEMPLATE.finditer(text)]
    return strings, templates


def duplicates(preprocessed):
    """Lines describing each string id and template name given more than once."""
    strings, templates = collect(preprocessed)
    found = []
    seen = {}
    for number, value in strings:
        if number in seen:
            found.append('string id %d: "%s" and "%s"' % (number, seen[number], value))
        else:
            seen[number] = value
    names = set()
    for name in templates:
        if name in names:
            found.append("dialog template %s given twice" % name)
        names.add(name)
    return found


def main(argv):
    split = argv.index("--")
    command, scripts = argv[:split], argv[split + 1:]
    failed = False
    for script in scripts:
        preprocessed = subprocess.run(command + [script], check=True, capture_output=True, text=True).stdout
        for line in duplicates(preprocessed):
            print("%s: %s" % (script, line))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
