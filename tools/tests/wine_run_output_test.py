#!/usr/bin/env python3
"""tools/wine-run: when the prefix has no Wine server, the server and Wine's background
programs it needs are started detached, so that the program's output closes when the
program ends. Run in a prefix of its own (tools/isolated), whose server it ends first.
Usage: wine_run_output_test.py WINE_RUN"""
import os
import subprocess
import sys
import unittest

WINE_RUN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "wine-run")


def holders(pipe):
    """The processes (id and command line) that hold the pipe's inode open."""
    link = "pipe:[%d]" % os.fstat(pipe).st_ino
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        if pid == str(os.getpid()):
            continue  # the reading end
        try:
            fds = os.listdir("/proc/%s/fd" % pid)
            if any(os.readlink("/proc/%s/fd/%s" % (pid, fd)) == link for fd in fds):
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    found.append("%s %s" % (pid, f.read().replace(b"\0", b" ").decode(errors="replace").strip()))
        except OSError:
            pass  # ended meanwhile, or not ours to read
    return found


class OutputCloses(unittest.TestCase):
    def test_the_output_closes_with_the_program_when_the_server_had_to_start(self):
        subprocess.run(["/usr/lib/wine/wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60, check=False)
        read, write = os.pipe()
        program = subprocess.Popen([WINE_RUN, "cmd", "/c", "echo", "said"], stdin=subprocess.DEVNULL,
                                   stdout=write, stderr=write)
        os.close(write)
        try:
            program.wait(timeout=90)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
            self.fail("the program under tools/wine-run did not end in 90 s")
        # The program has ended: any process that still holds the pipe's writing end
        # was given it by the program's Wine.
        os.set_blocking(read, False)
        text = b""
        while True:
            try:
                chunk = os.read(read, 4096)
            except BlockingIOError:
                self.fail("the program's output is still held by: %s" % "; ".join(holders(read)))
            if not chunk:
                break
            text += chunk
        os.close(read)
        self.assertEqual(program.returncode, 0)
        self.assertIn(b"said", text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
