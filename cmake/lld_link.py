#!/usr/bin/env python3
"""Run a link with LLVM's ld.lld in place of GNU ld.

Debian's mingw-w64 compilers have GNU ld wired in (-fuse-ld is ignored), and GNU ld
takes ten times longer on the large test programs. The compiler driver is asked for
its link plan (-###), and the plan's own linker line is run with ld.lld, so every
library, start-up object and option is the driver's. When the plan cannot be read,
the link runs as given.

    lld_link.py <ld.lld> <compiler> <link arguments...>
"""
import shlex
import subprocess
import sys


def linker_line(plan_text):
    """The collect2 (or ld) line of the driver's plan, as a list, or None."""
    for line in plan_text.splitlines():
        if not line.startswith(' '):
            continue
        words = shlex.split(line)
        if words and (words[0].endswith('collect2') or words[0].endswith('-ld')):
            return words
    return None


def lld_arguments(words):
    """The linker line's arguments as ld.lld takes them: without the LTO plug-in, and
    with a resource-only library's entry point 0 said as "no entry point"."""
    args = words[1:]
    no_entry = '--entry=0' in args or any(
        a in ('-e', '--entry') and b == '0' for a, b in zip(args, args[1:]))
    out = []
    skip = False
    for word in args:
        if skip:
            skip = False
            continue
        if word == '-plugin' or (no_entry and word in ('-e', '--entry')):
            skip = True
            continue
        if word.startswith('-plugin-opt=') or (no_entry and word.startswith('--entry=')):
            continue
        out.append(word)
    if no_entry:
        out.append('--Xlink=-noentry')
    # The import address tables stay writable, as GNU ld lays them out: the
    # delay-load helper writes each resolved address into its entry.
    out.append('--Xlink=-merge:.idata=.data')
    return out


def main(argv):
    lld, command = argv[1], argv[2:]
    plan = subprocess.run(command + ['-###'], capture_output=True, text=True)
    words = linker_line(plan.stderr) if plan.returncode == 0 else None
    if words is None:
        return subprocess.call(command)
    run = subprocess.run([lld] + lld_arguments(words), stderr=subprocess.PIPE, text=True)
    # ld.lld says that its own default placement of the import tables was overridden
    # by the -merge above; that is the intent, so the line is not passed on.
    for line in run.stderr.splitlines():
        if not line.endswith('.idata=.rdata: already merged into .data'):
            print(line, file=sys.stderr)
    return run.returncode


if __name__ == '__main__':
    sys.exit(main(sys.argv))
