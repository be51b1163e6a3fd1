#!/usr/bin/env bash
# A window printed on the test printer, end to end: printwindow returns 0, the
# PostScript file holds one page, and that page rendered by ghostscript shows the
# picture across the page width at its proportions, red on the left, blue on the
# right, white below it. Runs in a Wine prefix of its own (tools/isolated).
# Usage: print_end_to_end.sh BUILD_BIN
set -eu
bin=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page=$work/page.ps

"$here/tools/wine-run" "$bin/testprinter.exe" "$page" | tr -d '\r'
code=$("$here/tools/wine-run" "$bin/printwindow.exe" "Quorvex Test PS" | tr -d '\r' | tail -n 1)
[ "$code" = 0 ] || { echo "printwindow returned $code"; exit 1; }
# The spooler writes the job when the document ends; give it a moment.
for _ in $(seq 50); do [ -s "$page" ] && grep -q '^%%EOF' "$page" && break; sleep 0.2; done
pages=$(grep -c '^%%Page:' "$page" || true)
[ "$pages" = 1 ] || { echo "the file holds $pages pages"; exit 1; }

# A4 at 20 dpi: 165 x 234 pixels. The picture, 2479 x 1239 printer pixels at 300
# dpi, covers the full width and 1239 / 300 * 20 = 82.6 rows from the top.
gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=ppmraw -r20 -sOutputFile="$work/page.ppm" "$page"
python3 - "$work/page.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
fields, pos = [], 0
while len(fields) < 4:  # P6, width, height, largest value
    while data[pos:pos+1].isspace() or data[pos:pos+1] == b'#':
        if data[pos:pos+1] == b'#': pos = data.index(b'\n', pos)
        pos += 1
    start = pos
    while not data[pos:pos+1].isspace(): pos += 1
    fields.append(data[start:pos])
width, height = int(fields[1]), int(fields[2])
pixels = data[pos+1:]
def at(x, y):
    i = 3 * (y * width + x)
    return tuple(pixels[i:i+3])
checks = [((10, 10), (255, 0, 0)), ((70, 70), (255, 0, 0)), ((95, 10), (0, 0, 255)), ((155, 70), (0, 0, 255)),
          ((40, 100), (255, 255, 255)), ((120, 200), (255, 255, 255))]
bad = [(p, at(*p), c) for p, c in checks if at(*p) != c]
# The picture's last row and the first white one below it.
column = [at(40, y) for y in range(height)]
last_red = max(y for y, c in enumerate(column) if c == (255, 0, 0))
print(f"page {width} x {height}, picture rows 0-{last_red}")
if bad or not (width, height) == (165, 234) or not 81 <= last_red <= 83:
    print("wrong page:", bad)
    sys.exit(1)
PY
echo "printed one page as expected"
