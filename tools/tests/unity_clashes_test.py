#!/usr/bin/env python3
"""The unity batches' clash rules, case by case: which pairs of files may share a batch."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import unity_clashes  # noqa: E402

# A header of the kind the rules read: a namespace's names and a macro that needs the
# file's module name.
HEADER = """
namespace qd {
int Cell(int row);
struct Grid;
}
#define mFree(h) mFreeInternal((h), QVX_MODULE, __LINE__)
"""
MEMBERS = unity_clashes.analyse(HEADER)["members"]
NEEDS = {"mFree": {"QVX_MODULE"}}


def reasons(earlier, later, undone=()):
    """The clash reasons of `later` compiled after `earlier` in one batch."""
    batch = [("a.cpp", unity_clashes.analyse(earlier)), ("b.cpp", unity_clashes.analyse(later))]
    found = unity_clashes.clashes(batch, MEMBERS, set(undone), NEEDS if undone else {})
    return [reason for _, _, reason, _ in found]


class Clashes(unittest.TestCase):
    def test_table(self):
        # (what the case shows, earlier file, later file, macros undone after each file,
        # the start of the one expected reason, or None when the two may share a batch)
        cases = [
            ("an overload in the anonymous namespace is picked up",
             "namespace {\nint Helper(int x) { return x; }\n}\n",
             "namespace {\ndouble Helper(double x) { return x; }\n}\nint F() { return Helper(1); }\n",
             (), "uses names local"),
            ("a static function's name used only as a member",
             "static int Count(int x) { return x; }\n",
             "int F(const S& s) { return s.Count + p->Count + ns::Count(); }\n",
             (), None),
            ("a namespace-scope constant has internal linkage",
             "constexpr int kLimit = 5;\n", "int F() { return kLimit; }\n", (), "uses names local"),
            ("an enumerator of an unscoped enumeration in the anonymous namespace",
             "namespace {\nenum Colour { kRed, kBlue };\n}\n", "int F() { return kBlue; }\n",
             (), "uses names local"),
            ("a declaration after a function with a default argument is still read",
             "namespace {\nint F(int a = 2) { return a; }\nint Later() { return 1; }\n}\n",
             "int G() { return Later(); }\n", (), "uses names local"),
            ("a name in a comment or a string is not a use",
             "namespace {\nint Helper() { return 1; }\n}\n",
             "// Helper\nconst char* F() { return \"Helper\"; }\n", (), None),
            ("two overloads of one external name",
             "void Report(int code) {}\n", "void Report(const char* text) {}\n", (), "both define"),
            ("a using-directive reaches a later file that uses the namespace's names",
             "using namespace qd;\n", "int F() { return Cell(1); }\n", (), "uses names of namespace qd"),
            ("no clash when the later file opens the same namespace",
             "using namespace qd;\n", "using namespace qd;\nint F() { return Cell(1); }\n", (), None),
            ("a macro left defined",
             "#define SCALE 2\n", "int F() { return 1; }\n", (), "macros left defined"),
            ("a macro undefined by the file itself",
             "#define SCALE 2\nint x = SCALE;\n#undef SCALE\n", "int F() { return 1; }\n", (), None),
            ("the module name, undefined after each file of the batch",
             "#define QVX_MODULE \"First\"\n", "#define QVX_MODULE \"Second\"\nvoid F(void* h) { mFree(h); }\n",
             ("QVX_MODULE",), None),
            ("a later file that needs the module name without defining it",
             "#define QVX_MODULE \"First\"\n", "void F(void* h) { mFree(h); }\n",
             ("QVX_MODULE",), "uses mFree"),
            ("a #pragma left in force",
             "#pragma pack(push, 1)\nstruct P { char c; int i; };\n", "struct Q { char c; int i; };\n",
             (), "#pragma left in force"),
            ("diagnostic pragmas pushed and popped",
             "#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Warray-bounds\"\n"
             "#pragma GCC diagnostic pop\n", "int F() { return 1; }\n", (), None),
        ]
        for what, earlier, later, undone, expected in cases:
            with self.subTest(what):
                found = reasons(earlier, later, undone)
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(expected), found)


class Strip(unittest.TestCase):
    def test_comments_and_literals_go_and_directives_come_apart(self):
        cases = [
            # text, code, directives
            ("int a; // note\nint b;", "int a; \nint b;", []),
            ("x /* one\ntwo */ y", "x   y", []),
            ('f("a\\"b", \'c\');', "f( 0 ,  0 );", []),
            ("int n = 1'000;", "int n = 1'000;", []),
            ('auto r = R"d(a "b" )d";', "auto r =  0 ;", []),
            # A prefix before R makes it an ordinary literal.
            ('auto w = LR"(a)";', "auto w = LR 0 ;", []),
            ("#define A 1 // one\nint a;", "\n\nint a;", ["#define A 1"]),
            ("  #if B\n\t#endif\n", "\n\n\n\n", ["#if B", "#endif"]),
            ("#define C(x) \\\n  (x)\nC(1)", "\n\nC(1)", ["#define C(x)    (x)"]),
            ("a; #b\n", "a; #b\n", []),
            ("/* */ #c\n", "  #c\n", []),
            ("\r#pragma once\nR;", "\r\n\nR;", ["#pragma once"]),
            ("a / b R x", "a / b R x", []),
            ('"open', " 0 ", []),
        ]
        for text, code, directives in cases:
            with self.subTest(text=text):
                self.assertEqual(unity_clashes.strip(text), (code, directives))


class Grouping(unittest.TestCase):
    def test_files_that_clash_go_into_different_batches(self):
        files = {
            "helper.cpp": "namespace {\nint Helper(int x) { return x; }\n}\n",
            "user.cpp": "namespace {\ndouble Helper(double x) { return x; }\n}\n",
            "plain.cpp": "int Plain() { return 1; }\n",
            "leaky.cpp": "#define SCALE 2\n",
            "needy.cpp": "void Needy(void* h) { mFree(h); }\n",
            "other.cpp": "int Other() { return 2; }\n",
        }
        analysed = [(name, unity_clashes.analyse(text)) for name, text in files.items()]
        groups = unity_clashes.group(analysed, 2, MEMBERS, {"QVX_MODULE"}, NEEDS)
        # leaky.cpp on its own; needy.cpp only opens a batch; at most two in each.
        self.assertEqual(groups, [["helper.cpp", "plain.cpp"], ["user.cpp", "other.cpp"], ["needy.cpp"]])


if __name__ == "__main__":
    unittest.main()
