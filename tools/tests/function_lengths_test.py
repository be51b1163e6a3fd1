#!/usr/bin/env python3
"""The function-length check: which braces open a body, how long it is, and its verdict."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import function_lengths  # noqa: E402

# Five function bodies among braces that open none: in literals, comments, a macro,
# member initializers, default arguments, tables and a lambda held in a variable.
SOURCE = r'''#include <string>
#define BLOCK { {
namespace a {
struct Base { virtual ~Base() {} };
class Shown : public ::a::Base {
 public:
  Shown(int x, int y = int{2}) : x_{x}, y_(y) {
    y_ = 3;
  }
  int operator()(int k) const { return k + x_; }
 private:
  int x_, y_;
};
const char* texts[] = {"{", "}}", R"({ "{" })"};
int table[][2] = {{1, 2}, {3, 4}};
auto held = [] { return 1; };
template <class T>
T two(T t, std::string s = "}", std::initializer_list<int> l = {1, 2}) {
  char c = '{';  // }
  /* } } */
  return t;
}
}  // namespace a
extern "C" int eight(void) {
  const wchar_t w = L'{';
  const long big = 1'000'000;
  auto f = [](int k) {
    return k;
  };
  return f('}');
}
'''


class Bodies(unittest.TestCase):
    def test_which_braces_open_a_body(self):
        found = function_lengths.functions(SOURCE)
        self.assertEqual([(name, lines) for _, name, lines in found],
                         [("~Base", 1), ("Shown", 3), ("operator()", 1), ("two", 5), ("eight", 8)])
        self.assertEqual(found[1][0], 7)  # the line of the body's brace, not a member's

    def test_a_table_of_lambdas_counts_each_lambda(self):
        source = "struct Row { int id; int (*run)(); };\nconst Row rows[] = {\n  {1, [] {\n    return 2;\n  }},\n};\n"
        self.assertEqual([(n, k) for _, n, k in function_lengths.functions(source)], [("lambda", 3)])

    def test_gtest_bodies_are_named_by_suite_and_test(self):
        source = "TEST_F(Suite, Name) {\n  EXPECT_TRUE(true);\n}\n"
        self.assertEqual(function_lengths.functions(source), [(1, "TEST_F(Suite,Name)", 3)])


class Verdict(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            os.mkdir(os.path.join(root, "src"))
            for name, text in files.items():
                with open(os.path.join(root, "src", name), "w") as f:
                    f.write(text)
            script = os.path.join(os.path.dirname(function_lengths.__file__), "function_lengths.py")
            return subprocess.run([sys.executable, script, "--limit", "3", root, "src"],
                                  capture_output=True, text=True)

    def test_only_the_allowed_function_may_be_long(self):
        long_body = "{\n  int a;\n  int b;\n  int c;\n}\n"
        allowed = self.run_on({"beta.cpp": "void INCBETA(double x) " + long_body,
                               "short.cpp": "void FITS() {\n  int a;\n}\n"})
        self.assertEqual((allowed.returncode, allowed.stdout),
                         (0, "src/beta.cpp:1: INCBETA 5 lines (allowed)\n"))
        refused = self.run_on({"beta.cpp": "void INCBETA(double x) " + long_body,
                               "exec.cpp": "namespace {\nint At(int k) { return k; }\n}\nvoid LONGEXEC() " + long_body})
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stdout.splitlines()[:2],
                         ["src/beta.cpp:1: INCBETA 5 lines (allowed)", "src/exec.cpp:4: LONGEXEC 5 lines"])


if __name__ == "__main__":
    unittest.main()
