#!/usr/bin/env python3
"""Lists the functions whose bodies run over a limit of lines.

    function_lengths.py [--limit N] ROOT FOLDER...

Reads every C and C++ source (.c .cpp .h .hpp .inl) below ROOT/FOLDER and measures
each function body: the lines from its opening brace to its closing one, both
included. Braces are matched after comments, string literals (raw ones included),
character literals and preprocessor lines are blanked out. A brace opens a
function body when it stands at namespace, class or linkage scope and the text
before it (back to the last ';', '{' or '}') holds a parameter list and is neither
a type's head nor an initializer ('='); everything inside a body, lambdas and
local classes included, counts towards that body.

Prints each function over the limit as "path:line: NAME N lines", longest first.
Exit status 0 when every such function is an allowed one, 1 otherwise.
"""
import os
import re
import sys

LIMIT = 150
# A ported algorithm whose shape follows its published reference line by line;
# splitting it would only make it harder to check against that reference.
ALLOWED = {"INCBETA"}
SUFFIXES = (".c", ".cpp", ".h", ".hpp", ".inl")

RAW_STRING = re.compile(r'R"([^()\\\s]{0,16})\(')
TYPE_HEAD = re.compile(r"\b(class|struct|union|enum|namespace)\b")
NAME_BEFORE_PAREN = re.compile(r"((?:[A-Za-z_~]\w*\s*::\s*)*(?:~?[A-Za-z_]\w*|operator\s*[^\s\w(]+))\s*$")


def in_number(text, i):
    """Whether position i lies inside a number token (1'000'000)."""
    k = i
    while k > 0 and (text[k - 1].isalnum() or text[k - 1] in "_.'"):
        k -= 1
    return k < i and text[k].isdigit()


def blank(text):
    """The text with comments, literals and preprocessor lines turned into blanks,
    line breaks kept so that line numbers stay true."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
            continue
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A preprocessor line, with its continuation lines.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        raw = RAW_STRING.match(text, i) if c == "R" and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")) else None
        if raw:
            close = ")" + raw.group(1) + '"'
            end = text.find(close, raw.end())
            end = n if end < 0 else end + len(close)
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        if c == '"' or (c == "'" and not in_number(text, i)):
            # A string or character literal (its prefix, u8 or L, is passed over as
            # an identifier); a quote inside a number is a digit separator.
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            end = min(j + 1, n)
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        out.append(c)
        i += 1
    return "".join(out)


def strip_templates(head):
    """The head without its template parameter lists."""
    while True:
        m = re.search(r"\btemplate\s*<", head)
        if not m:
            return head
        depth, k = 0, m.end() - 1
        while k < len(head):
            depth += {"<": 1, ">": -1}.get(head[k], 0)
            if depth == 0:
                break
            k += 1
        head = head[:m.start()] + " " + head[k + 1:]


def top_level_groups(head):
    """(start, end) of every parenthesised group at the head's top level."""
    groups, depth, start = [], 0, 0
    for k, c in enumerate(head):
        if c == "(":
            if depth == 0:
                start = k
            depth += 1
        elif c == ")" and depth > 0:
            depth -= 1
            if depth == 0:
                groups.append((start, k + 1))
    return groups


def function_head(head):
    """(name, whether a constructor's initializer list follows the parameters) of
    the function whose head (the text before its body's brace) is given, or None
    when the head is no function's."""
    head = strip_templates(head)
    groups = top_level_groups(head)
    outside = head
    for start, end in reversed(groups):
        outside = outside[:start] + "()" + outside[end:]
    if "=" in re.sub(r"operator\s*[=!<>+\-*/%^&|]*=|\[[^\]]*\]", "", outside):
        return None  # an initializer (a table, a lambda held in a variable)
    name = None
    params_end = None
    for start, end in groups:
        before = head[:start]
        if re.search(r"\b(__declspec|__attribute__|alignas|decltype)\s*$", before):
            continue
        if name is None and re.search(r"\boperator\s*$", before) and head[start:end].replace(" ", "") == "()":
            scope = re.search(r"((?:[A-Za-z_~]\w*\s*::\s*)*)operator\s*$", before).group(1)
            name = re.sub(r"\s+", "", scope) + "operator()"
            continue
        if name is None:
            if TYPE_HEAD.search(before) and not re.search(r"\boperator\b", before):
                return None
            found = NAME_BEFORE_PAREN.search(before)
            if not found:
                return None
            name = re.sub(r"\s+", "", found.group(1))
        params_end = end
        break
    if name is None or params_end is None:
        return None
    if name in ("TEST", "TEST_F", "TEST_P"):
        name += re.sub(r"\s+", "", head[start:params_end])
    initializers = re.match(r"[^:]*?(?<!:):(?!:)", head[params_end:]) is not None
    return name, initializers


LAMBDA_HEAD = re.compile(r"\[[^\[\]{};]*\]\s*(\((?:[^()]|\([^()]*\))*\))?[\s\w:<>,*&]*(->[\s\w:<>,*&]*)?$")


def functions(text):
    """(line of the opening brace, name, lines of the body) of every function in a
    source text."""
    code = blank(text)
    found = []
    # Per open brace: "scope" (namespace, class, linkage), "data" (an initializer),
    # "member" (a brace inside a function's head: a constructor's member
    # initializer, a default argument) or "body" (inside a body).
    stack = []
    head_start = 0
    line = 1
    body_open = None  # (line, name, depth) of the function body being read
    pending = None  # a constructor's head whose body brace is still to come
    for k, c in enumerate(code):
        if c == "\n":
            line += 1
        elif c == "{":
            outer = stack[-1] if stack else "scope"
            if body_open is not None:
                stack.append("body")
                continue
            if pending is not None:
                before = code[head_start:k]
                if re.search(r"[\w>]\s*$", before) and not re.search(r"\b(noexcept|override|final|const)\s*$", before):
                    stack.append("member")
                    continue
                body_open = (line, pending, len(stack))
                pending = None
                stack.append("body")
                continue
            head = code[head_start:k]
            if head.count("(") > head.count(")"):
                stack.append("member")  # a braced default argument
                continue
            kind = "data" if outer == "data" else "scope"
            if outer == "data":
                if LAMBDA_HEAD.search(code[max(0, k - 400):k]):
                    body_open = (line, "lambda", len(stack))
                    kind = "body"
            else:
                result = function_head(head)
                if result is not None:
                    name, initializers = result
                    if initializers and not re.search(r"[)}]\s*$", head):
                        pending = name
                        stack.append("member")
                        continue
                    body_open = (line, name, len(stack))
                    kind = "body"
                elif "=" in head or re.search(r"[\w>\]]\s*$", head) and not TYPE_HEAD.search(head) \
                        and not re.search(r"\bextern\b|\bnamespace\b", head) and head.strip():
                    kind = "data"
            stack.append(kind)
            head_start = k + 1
        elif c == "}":
            kind = stack.pop() if stack else "scope"
            if body_open is not None and len(stack) == body_open[2]:
                found.append((body_open[0], body_open[1], line - body_open[0] + 1))
                body_open = None
            if kind != "member":
                head_start = k + 1
        elif c in ";," and body_open is None and pending is None:
            if c == ";" or (stack and stack[-1] == "data"):
                head_start = k + 1
        elif c == ":" and body_open is None and re.fullmatch(r"\s*(public|private|protected)\s*", code[head_start:k]):
            head_start = k + 1
    return found


def sources(root, folders):
    for folder in folders:
        for here, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    yield os.path.join(here, name)


def main(argv):
    limit = LIMIT
    if len(argv) > 1 and argv[0] == "--limit":
        limit = int(argv[1])
        argv = argv[2:]
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    root, folders = argv[0], argv[1:]
    long_ones = []
    for path in sources(root, folders):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for line, name, lines in functions(text):
            if lines > limit:
                long_ones.append((lines, os.path.relpath(path, root), line, name))
    long_ones.sort(key=lambda f: (-f[0], f[1], f[2]))
    failed = False
    for lines, path, line, name in long_ones:
        short_name = name.split("::")[-1]
        allowed = short_name in ALLOWED
        failed = failed or not allowed
        print("%s:%d: %s %d lines%s" % (path, line, name, lines, " (allowed)" if allowed else ""))
    if failed:
        print("functions over %d lines: split them into their steps" % limit)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
