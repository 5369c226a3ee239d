#!/usr/bin/python3
"""Kestrel's page in a real browser (Debian's chromium, driven by Selenium through chromium-driver).

For every example, every real sample (when ../shared/samples is there) and a few files made here,
the page is given the file as a person gives it, through its file picker, and must show what the
kestrel program does with the same file: the same database bytes downloaded under the same name,
the same lines on standard output and standard error, kestrel-show's picture of the grid with the
title in it, the clues as kestrel-show prints them, and the ipuz file kestrel-show --ipuz writes;
with its box "Unlock scrambled puzzles" on, a locked puzzle must open as `kestrel --unlock` opens
it. The page must also name every format it reads, refuse a file over 16 MiB as kestrel does, say
"Out of memory" and go on working when its memory runs out, be usable by keyboard, fit a phone's
width, and ask for nothing but its own files.

    tests/web/browser_test.py --site build-web/module/site --kestrel build/kestrel \
        --kestrel-show build/kestrel-show [--examples examples] [--samples ../shared/samples]

Prints one line per check and ends with "N passed, N failed"; exits 1 when any check failed.
"""
import argparse
import base64
import functools
import http.server
import itertools
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SITE_FILES = {"index.html", "page.js", "style.css", "favicon.svg", "kestrel.js", "kestrel_wasm.js"}
MAX_INPUT_BYTES = 16 * 1024 * 1024
# The formats kestrel reads, as the page's text names them.
FORMAT_NAMES = ("USA Today", "CWE", "binary puzzle", "Across Lite text", "London Times", "ipuz", "JPZ", "XD",
                "Guardian", "XWord Info", "New York Times", "PuzzleMe", "Exolve")
# What the handheld cannot show, as the page must tell it: the examples' circled square and rebus square.
LOSS_LINES = {"ballroom.jpz": "1 square is circled, which the handheld cannot show.\n",
              "heartbeat.xd": "1 square holds more than one letter; only the first was kept.\n"}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    """Serves the site folder on a free loopback port, as any static web server would."""
    handler = functools.partial(QuietHandler, directory=str(site))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--window-size=1024,800"):
        options.add_argument(flag)
    options.add_experimental_option("prefs", {
        "download.default_directory": str(downloads),
        "download.prompt_for_download": False,
        "profile.default_content_setting_values.automatic_downloads": 1,
    })
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
    return driver


def run_native(kestrel, kestrel_show, source, work, options=()):
    """kestrel (with `options`) on a copy of `source` named as the page sees it, run where the copy is."""
    for leftover in work.iterdir():
        leftover.unlink()
    shutil.copyfile(source, work / source.name)
    run = subprocess.run([kestrel, *options, source.name], cwd=work, capture_output=True, timeout=120)
    native = {"status": run.returncode, "stdout": run.stdout.decode("utf-8", "replace"),
              "stderr": run.stderr.decode("utf-8", "replace"), "database": None, "picture": None,
              "clues": None, "ipuz": None, "puz": None, "notes": None, "puz_problem": None}
    databases = [p for p in work.iterdir() if p.suffix == ".pdb" and p.name != source.name]
    if run.returncode == 0 and len(databases) == 1:
        native["name"] = databases[0].name
        native["database"] = databases[0].read_bytes()
        show = subprocess.run([kestrel_show, databases[0].name, "--svg", "picture.svg", "--ipuz", "puzzle.ipuz"],
                              cwd=work, capture_output=True, timeout=60)
        if show.returncode == 0:
            native["picture"] = (work / "picture.svg").read_bytes()
            native["ipuz"] = (work / "puzzle.ipuz").read_bytes()
            # The clues end the text view, after the grid and a blank line.
            text = show.stdout.decode("utf-8")
            native["clues"] = text[text.index("\n\nAcross\n") + 2:]
            notes = text[text.index("\nNotes: ") + 8:]
            native["notes"] = notes[:notes.index("\n")]
        puz = subprocess.run([kestrel_show, databases[0].name, "--puz", "puzzle.puz"], cwd=work,
                             capture_output=True, timeout=60)
        if puz.returncode == 0:
            native["puz"] = (work / "puzzle.puz").read_bytes()
        else:
            native["puz_problem"] = puz.stderr.decode("utf-8").removeprefix("Couldn't write file puzzle.puz: ").rstrip("\n")
    return native


def wait_for_download(downloads, name, timeout=30):
    path = downloads / name
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if path.exists() and not any(p.suffix == ".crdownload" for p in downloads.iterdir()):
            return path.read_bytes()
        time.sleep(0.05)
    return None


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok      {name}")
        else:
            self.failed += 1
            print(f"FAILED  {name}{': ' + detail if detail else ''}")
        sys.stdout.flush()


def give_file(driver, path):
    """Picks one file with the page's file picker; returns its list item once it is shown."""
    before = len(driver.find_elements(By.CSS_SELECTOR, "#results > li"))
    driver.find_element(By.ID, "files").send_keys(str(path.resolve()))
    WebDriverWait(driver, 120).until(
        lambda d: len(d.find_elements(By.CSS_SELECTOR, "#results > li")) > before)
    return driver.find_elements(By.CSS_SELECTOR, "#results > li")[-1]


def text_of(item, selector):
    found = item.find_elements(By.CSS_SELECTOR, selector)
    return found[0].get_attribute("textContent") if found else ""


def compare_file(driver, checks, source, native, downloads, how=""):
    for leftover in downloads.iterdir():
        leftover.unlink()
    item = give_file(driver, source)
    label = f"{source.parent.name}/{source.name}{how}"
    problems = []
    status = int(item.get_attribute("data-status"))
    if status != native["status"]:
        problems.append(f"status {status}, kestrel's {native['status']}")
    # The page tells how to ask for the key search in its own words.
    stderr = native["stderr"].replace("Run kestrel --unlock to search for its key.",
                                      "Tick 'Unlock scrambled puzzles' to search for its key.")
    if text_of(item, "pre.stderr") != stderr:
        problems.append(f"standard error {text_of(item, 'pre.stderr')!r}, kestrel's {stderr!r}")
    if text_of(item, "pre.stdout") != native["stdout"]:
        problems.append(f"standard output {text_of(item, 'pre.stdout')!r}, kestrel's {native['stdout']!r}")
    if status == 0 and native["database"] is not None:
        links = item.find_elements(By.CSS_SELECTOR, "a.download")
        if not links or links[0].get_attribute("download") != native["name"]:
            problems.append(f"download name differs from {native['name']}")
        else:
            links[0].click()
            database = wait_for_download(downloads, native["name"])
            if database != native["database"]:
                problems.append("database bytes differ" if database else "no download")
        picture_name = native["name"][:-4] + ".svg"
        if native["picture"] is not None:
            pictures = item.find_elements(By.CSS_SELECTOR, "a.picture")
            if not pictures or not item.find_elements(By.CSS_SELECTOR, "img.preview"):
                problems.append("no preview")
            else:
                pictures[0].click()
                picture = wait_for_download(downloads, picture_name)
                title = text_of(item, "h2")
                if picture != native["picture"]:
                    problems.append("picture differs from kestrel-show --svg")
                elif title and f"<title>{escape_xml(title)}</title>".encode() not in picture:
                    problems.append(f"picture lacks the title {title!r}")
            if text_of(item, "pre.clues") != native["clues"]:
                problems.append(f"clues {text_of(item, 'pre.clues')!r}, kestrel-show's {native['clues']!r}")
            ipuz_name = native["name"][:-4] + ".ipuz"
            ipuz_links = item.find_elements(By.CSS_SELECTOR, "a.ipuz")
            if not ipuz_links or ipuz_links[0].get_attribute("download") != ipuz_name:
                problems.append(f"no ipuz download named {ipuz_name}")
            else:
                ipuz_links[0].click()
                if wait_for_download(downloads, ipuz_name) != native["ipuz"]:
                    problems.append("ipuz file differs from kestrel-show --ipuz")
        if native["notes"] and text_of(item, "p.notes") != "Notes: " + native["notes"]:
            problems.append(f"notes {text_of(item, 'p.notes')!r}, kestrel-show's {native['notes']!r}")
        puz_links = item.find_elements(By.CSS_SELECTOR, "a.puz")
        puz_name = native["name"][:-4] + ".puz"
        if native["puz"] is None:
            if puz_links:
                problems.append("a .puz download where kestrel-show --puz refuses")
            if text_of(item, "p.no-puz") != "No .puz download: " + native["puz_problem"]:
                problems.append(f"no .puz reason {text_of(item, 'p.no-puz')!r}, kestrel-show's {native['puz_problem']!r}")
        elif not puz_links or puz_links[0].text != "Download the .puz file, " + puz_name:
            problems.append(f"no \"Download the .puz file, {puz_name}\" link")
        else:
            puz_links[0].click()
            puz = wait_for_download(downloads, puz_name)
            if puz != native["puz"]:
                problems.append("the .puz differs from kestrel-show --puz" if puz else "no .puz download")
    checks.check(f"{label} as kestrel converts it", not problems, "; ".join(problems))
    return item


def puz_checksum(data):
    c = 0
    for b in data:
        c = ((c >> 1) | ((c & 1) << 15)) + b & 0xFFFF
    return c


def lock_puz(data, key):
    """The binary puzzle `data` locked with `key` as a publisher locks it: the solution letters,
    column by column, scrambled (for each digit d1 to d4: the key's digits added position by
    position, a rotation left by the digit, the second half dealt to the even positions and the
    first half to the odd ones), the real letters' checksum at byte 30, the lock word at byte 50,
    and the header checksum at byte 14 made to match."""
    data = bytearray(data)
    width, height = data[44], data[45]
    squares = [52 + row * width + col for col in range(width) for row in range(height)
               if 65 <= data[52 + row * width + col] <= 90]
    real = bytes(data[i] for i in squares)
    digits = [int(c) for c in f"{key:04d}"]
    values = [b - 65 for b in real]
    n = len(values)
    for digit in digits:
        values = [(v + digits[i % 4]) % 26 for i, v in enumerate(values)]
        values = values[digit % n:] + values[:digit % n]
        dealt = [0] * n
        dealt[1::2] = values[:n // 2]
        dealt[0::2] = values[n // 2:]
        values = dealt
    for i, v in zip(squares, values):
        data[i] = v + 65
    data[30:32] = puz_checksum(real).to_bytes(2, "little")
    data[50:52] = (4).to_bytes(2, "little")
    data[14:16] = puz_checksum(data[44:52]).to_bytes(2, "little")
    return bytes(data)


def escape_xml(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def small_ipuz(clue_text):
    return json.dumps({
        "version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"], "title": "Memory",
        "dimensions": {"width": 2, "height": 1}, "puzzle": [[1, 2]], "solution": [["A", "B"]],
        "clues": {"Across": [[1, clue_text]], "Down": []}}).encode()


def small_guardian():
    """A made-up Guardian crossword: CAT / ON#, its entries as the newspaper writes them."""
    def entry(number, direction, x, y, clue, solution):
        return {"id": f"{number}-{direction}", "number": number, "humanNumber": str(number), "clue": clue,
                "direction": direction, "length": len(solution), "group": [f"{number}-{direction}"],
                "position": {"x": x, "y": y}, "separatorLocations": {}, "solution": solution}
    return json.dumps({
        "id": "crosswords/quick/1", "number": 1, "name": "Caf\u00e9 quick <i>No 1</i>",
        "creator": {"name": "Kestrel"}, "entries": [
            entry(1, "across", 0, 0, "Feline &amp; pet (3)", "CAT"), entry(3, "across", 0, 1, "Upon (2)", "ON"),
            entry(1, "down", 0, 0, "Firm, briefly (2)", "CO"), entry(2, "down", 1, 0, "Article (2)", "AN")],
        "dimensions": {"cols": 3, "rows": 2}, "crosswordType": "quick"}, ensure_ascii=False).encode()


def small_xwordinfo():
    """A made-up XWord Info crossword: CAT / ON#, a rebus square and a circle among them."""
    return json.dumps({
        "title": "Small <i>one</i>", "author": "Kestrel", "size": {"cols": 3, "rows": 2},
        "grid": ["C", "A", "TEA", "O", "N", "."], "gridnums": [1, 2, 3, 4, 0, 0], "circles": [0, 1, 0, 0, 0, 0],
        "clues": {"across": ["1. Feline &amp; pet", "4. Upon"], "down": ["1. Firm, briefly", "2. Article", "3. Brew"]},
        "answers": {"across": ["CATEA", "ON"], "down": ["CO", "AN", "TEA"]}, "jnotes": "Gives it away"}).encode()


def small_exolve():
    """A made-up Exolve block: CAT / O#N, a circle, a comment, and an annotation that gives an answer away."""
    return ("exolve-begin\n"
            "  exolve-title: Small <i>one</i>  # a comment\n"
            "  exolve-setter: Kestrel\n"
            "  exolve-width: 3\n"
            "  exolve-height: 2\n"
            "  exolve-grid:\n"
            "    C A@T\n"
            "    O . N\n"
            "  exolve-across:\n"
            "    1 Feline &amp; pet (3) [CAT] CAT, a pet (as in (3) pets)\n"
            "  exolve-down:\n"
            "    1 Firm, briefly (2)\n"
            "    2 Article (2)\n"
            "exolve-end\n").encode()


def exolve_page(block):
    """A made-up setter's page carrying `block` in a script's template literal."""
    return (b'<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>Small one</title></head><body>\n'
            b'<script>\ncreateExolve(`\n' + block + b'`);\n</script>\n</body></html>\n')


def small_nyt():
    """A made-up New York Times crossword: CAT / ONE, a circle, a digit with an accepted spelling, and a
    clue whose formatted text holds an emoji, given in plain text too."""
    def cell(answer, label=None, kind=1, more=None):
        c = {"answer": answer, "type": kind}
        if label:
            c["label"] = label
        if more:
            c["moreAnswers"] = {"valid": more}
        return c

    def clue(cells, direction, label, plain, formatted=None):
        text = {"plain": plain}
        if formatted:
            text["formatted"] = formatted
        return {"cells": cells, "direction": direction, "label": label, "text": [text]}
    return json.dumps({
        "body": [{"dimensions": {"width": 3, "height": 2},
                  "cells": [cell("C", "1"), cell("A", "2", 2), cell("1", "3", more=["TEA"]), cell("O", "4"),
                            cell("N"), cell("E")],
                  "clues": [clue([0, 1, 2], "Across", "1", "Feline [Cat]", "Feline \U0001F408"),
                            clue([3, 4, 5], "Across", "4", "Single"), clue([0, 3], "Down", "1", "Firm, briefly"),
                            clue([1, 4], "Down", "2", "<<NO CLUE>>", "<i>Article</i>"),
                            clue([2, 5], "Down", "3", "Brew")],
                  "clueLists": [{"name": "Across", "clues": [0, 1]}, {"name": "Down", "clues": [2, 3, 4]}]}],
        "constructors": ["Kestrel"], "copyright": "2026", "publicationDate": "2026-12-16"}).encode()
def small_puzzleme():
    """A made-up PuzzleMe crossword: CAT / ON#, its box column by column, a circle among them."""
    return json.dumps({
        "title": "Small <i>one</i>", "author": "Kestrel", "copyright": "\u00a9 2026", "puzzleType": "CROSSWORD",
        "box": [["C", "O"], ["A", "N"], ["T", None]], "clueNums": [[1, 4], [2, 0], [3, 0]],
        "cellInfos": [{"x": 1, "y": 0, "isCircled": True}],
        "placedWords": [
            {"acrossNotDown": True, "clueNum": 1, "clue": {"clue": "Feline &amp; pet"}, "nBoxes": 3, "x": 0, "y": 0},
            {"acrossNotDown": True, "clueNum": 4, "clue": {"clue": "Upon"}, "nBoxes": 2, "x": 0, "y": 1},
            {"acrossNotDown": False, "clueNum": 1, "clue": {"clue": "Firm, briefly"}, "nBoxes": 2, "x": 0, "y": 0},
            {"acrossNotDown": False, "clueNum": 2, "clue": {"clue": "Article"}, "nBoxes": 2, "x": 1, "y": 0},
            {"acrossNotDown": False, "clueNum": 3, "clue": {"clue": "Tee"}, "nBoxes": 1, "x": 2, "y": 0}]}).encode()


def puzzleme_page(puzzle):
    """A made-up saved PuzzleMe page: `puzzle` as base64 with its segments reversed by a known key."""
    hidden, start, key = base64.b64encode(puzzle).decode(), 0, (15, 14, 9, 8, 17, 11, 4)
    rawc = ""
    for k in itertools.cycle(key):
        if start >= len(hidden):
            break
        rawc += hidden[start:start + k][::-1]
        start += k
    return ('<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>Crossword</title>\n'
            '<script type="application/json" id="params">{"puzzleId": "small", "rawc": "' + rawc +
            '"}</script>\n</head><body></body></html>\n').encode()


def guardian_page(crossword):
    """A made-up saved page carrying `crossword` in the props of its crossword component."""
    props = b'{"data":' + crossword + b',"canRenderAds":true}'
    value = props.replace(b"&", b"&amp;").replace(b'"', b"&quot;")
    return (b'<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>Quick crossword</title></head><body>\n'
            b'<gu-island name="CrosswordComponent" props="' + value + b'"></gu-island>\n</body></html>\n')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--kestrel", required=True)
    parser.add_argument("--kestrel-show", required=True)
    parser.add_argument("--examples", default="examples", type=pathlib.Path)
    parser.add_argument("--samples", default="../shared/samples", type=pathlib.Path)
    args = parser.parse_args()
    kestrel = os.path.abspath(args.kestrel)
    kestrel_show = os.path.abspath(args.kestrel_show)

    sources = sorted(p for p in args.examples.iterdir() if p.is_file() and p.suffix != ".pdb"
                     and p.suffix != ".svg")
    if args.samples.is_dir():
        sources += sorted(p for p in args.samples.rglob("*") if p.is_file() and p.name != "README.md")
    else:
        print(f"skipped: no samples at {args.samples}")

    checks = Checks()
    server = serve(args.site)
    origin = f"http://127.0.0.1:{server.server_address[1]}"
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        downloads, work, made = scratch / "downloads", scratch / "work", scratch / "made"
        for folder in (downloads, work, made):
            folder.mkdir()
        # Files made here: two over the size limit (the second an Across Lite text after more blank
        # space than the limit, so that its kind is left open), a broken one of each kind that is
        # told by its bytes, one too short to tell, and a Guardian crossword in both its forms.
        (made / "too-big.ipuz").write_bytes(b" " * (MAX_INPUT_BYTES + 1))
        too_late = made / "big"
        too_late.write_bytes(b" " * (25 * 1024 * 1024) + b"\n<ACROSS PUZZLE>\n<TITLE>\n\tBig\n")
        (made / "broken.ipuz").write_bytes(b'{"kind": [')
        (made / "broken.puz").write_bytes(b"\0" * 64)
        (made / "short").write_bytes(b"USA")
        # A Guardian crossword as its JSON file and as a saved page.
        (made / "guardian.json").write_bytes(small_guardian())
        (made / "guardian-page.html").write_bytes(guardian_page(small_guardian()))
        # An XWord Info crossword, and a saved error page under a .json name.
        (made / "xwordinfo.json").write_bytes(small_xwordinfo())
        # A New York Times crossword.
        (made / "nyt.json").write_bytes(small_nyt())
        # A PuzzleMe crossword as its JSON file and as a saved page.
        (made / "puzzleme.json").write_bytes(small_puzzleme())
        (made / "puzzleme-page.html").write_bytes(puzzleme_page(small_puzzleme()))
        (made / "timed-out.json").write_bytes(b"<!DOCTYPE html>\n<html><title>The wait operation timed out</title>\n")
        # An Exolve crossword as its .exolve file and as a setter's page.
        (made / "small.exolve").write_bytes(small_exolve())
        (made / "exolve-page.html").write_bytes(exolve_page(small_exolve()))
        (made / "locked.puz").write_bytes(lock_puz((args.examples / "jan05.puz").read_bytes(), 7844))
        sources += sorted(made.iterdir())
        locked = [made / "locked.puz"] + [p for p in sources if p.name == "nyt_locked.puz"]

        driver = start_browser(downloads)
        try:
            driver.get(origin + "/index.html")
            WebDriverWait(driver, 60).until(
                lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
            header = driver.find_element(By.TAG_NAME, "header").get_attribute("textContent")
            unnamed = [name for name in FORMAT_NAMES if name not in " ".join(header.split())]
            checks.check("the page names every format kestrel reads", not unnamed, "lacks " + ", ".join(unnamed))

            # Keyboard: the first Tab from the page, before anything on it has been clicked, reaches
            # the file picker.
            driver.find_element(By.TAG_NAME, "body").send_keys(Keys.TAB)
            focused = driver.execute_script("return document.activeElement.id")
            checks.check("the file picker is reached by keyboard", focused == "files", repr(focused))

            for source in sources:
                item = compare_file(driver, checks, source, run_native(kestrel, kestrel_show, source, work), downloads)
                if source.parent == args.examples and source.name in LOSS_LINES:
                    told = text_of(item, "pre.stderr")
                    checks.check(f"the page tells what {source.name} loses on the handheld",
                                 LOSS_LINES[source.name] in told, repr(told))
                if source == too_late:
                    refusal = text_of(item, "pre.stderr")
                    checks.check("a file its first 16 MiB leave untold is too large, in kestrel's words",
                                 refusal == "File too large: big\n", repr(refusal))

            # Running out of memory: the module's heap is filled but for a little more than the
            # input, so the conversion itself finds no room; then it is given back, and the next
            # conversion must work again.
            outcome = driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                const input = new TextEncoder().encode(arguments[0]);
                Kestrel.ready().then(async (kestrel) => {
                  const held = [];
                  for (;;) { const at = kestrel._malloc(1 << 20); if (at === 0) break; held.push(at); }
                  for (let i = 0; i < 3; i++) kestrel._free(held.pop());
                  const starved = await Kestrel.convert("memory.ipuz", input);
                  for (const at of held) kestrel._free(at);
                  const after = await Kestrel.convert("memory.ipuz", input);
                  done([starved.status, starved.errorText, after.status, after.errorText]);
                });
            """, small_ipuz("x" * (1 << 20)).decode())
            checks.check("out of memory: kestrel's message, and the page goes on",
                         outcome == [1, "Out of memory\n", 0, ""], repr(outcome))

            # "Unlock scrambled puzzles": off above, where the locked files convert scrambled as kestrel
            # converts them; on, they open as kestrel --unlock opens them.
            box = driver.find_element(By.ID, "unlock")
            checks.check("the unlock box is off at first", not box.is_selected())
            box.click()
            for source in locked:
                native = run_native(kestrel, kestrel_show, source, work, ["--unlock"])
                checks.check(f"kestrel --unlock opens {source.name}", "Unlocked with key" in native["stderr"],
                             native["stderr"])
                compare_file(driver, checks, source, native, downloads, " with the unlock box on")
            box.click()

            # A phone's width: nothing wider than the screen.
            driver.set_window_size(360, 740)
            overflow = driver.execute_script(
                "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
            checks.check("fits a phone's width", overflow <= 0, f"{overflow} pixels too wide")

            # Nothing but the page's own files was asked for, and nothing was refused by the policy.
            foreign = []
            for entry in driver.get_log("performance"):
                message = json.loads(entry["message"])["message"]
                if message["method"] != "Network.requestWillBeSent":
                    continue
                url = message["params"]["request"]["url"]
                if url.startswith("blob:" + origin + "/") or url.startswith("data:"):
                    continue
                if url.startswith(origin + "/") and url[len(origin) + 1:] in SITE_FILES:
                    continue
                foreign.append(url)
            checks.check("no request beyond the page's own files", not foreign, ", ".join(foreign[:5]))
            refused = [e["message"] for e in driver.get_log("browser") if "Content Security Policy" in e["message"]]
            checks.check("nothing refused by the page's policy", not refused, "; ".join(refused[:3]))
        finally:
            driver.quit()
            server.shutdown()
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
