#!/usr/bin/python3
"""The web page's size and speed goals, measured in Debian's chromium (run by bench/web).

  1. Size: the module's loader (kestrel.js), the module (kestrel_wasm.js) and the page's script
     (page.js), gzipped -9 as a server would send them, at most 240 KB (240 x 1024 bytes) together.
  2. Speed: the 16 MiB benchmark ipuz converted in the page, at most 3 x the time the native
     kestrel takes for it. Seven rounds, each timing one native run (the whole process, as a user
     waits for it) and one conversion in the page (Kestrel.convert, from the bytes held in the page
     to the database and picture copied out); the medians are compared.
  3. Memory: that 16 MiB input converts in the page, to the same bytes as kestrel's, and one byte
     more is refused with kestrel's own message.

Prints a table; exits 0 when every goal is met, 1 when one is missed.
"""
import argparse
import gzip
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser_test  # noqa: E402  (serves the site and starts the browser the same way)

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

ROUNDS = 7
SCRIPTS = ("kestrel.js", "kestrel_wasm.js", "page.js")
SIZE_GOAL = 240 * 1024
SPEED_GOAL = 3.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--kestrel", required=True)
    parser.add_argument("--input", required=True, type=pathlib.Path)
    args = parser.parse_args()
    kestrel = str(pathlib.Path(args.kestrel).resolve())

    gzipped = sum(len(gzip.compress((args.site / name).read_bytes(), 9)) for name in SCRIPTS)

    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        work, downloads = scratch / "work", scratch / "downloads"
        work.mkdir()
        downloads.mkdir()
        name = args.input.name
        shutil.copyfile(args.input, work / name)
        over = work / ("over-" + name)
        over.write_bytes(args.input.read_bytes() + b" ")
        output = work / (name.split(".")[0] + ".pdb")

        def native(path):
            # A fresh output each time: replacing a file syncs it to the disk first, which is
            # another, slower path.
            output.unlink(missing_ok=True)
            started = time.perf_counter()
            run = subprocess.run([kestrel, path.name], cwd=work, capture_output=True)
            return time.perf_counter() - started, run

        server = browser_test.serve(args.site)
        driver = browser_test.start_browser(downloads)
        try:
            driver.get(f"http://127.0.0.1:{server.server_address[1]}/index.html")
            WebDriverWait(driver, 60).until(lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
            # The inputs reach the page as a person's files do, through a file picker of their own.
            driver.execute_script("""
                const picker = document.createElement('input');
                picker.type = 'file'; picker.multiple = true; picker.id = 'bench-files';
                document.body.append(picker);""")
            driver.find_element(By.ID, "bench-files").send_keys(f"{work / name}\n{over}")
            driver.set_script_timeout(600)
            driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                const files = document.getElementById('bench-files').files;
                Promise.all([files[0].arrayBuffer(), files[1].arrayBuffer()]).then(([input, over]) => {
                  window.benchInput = new Uint8Array(input);
                  window.benchOver = new Uint8Array(over);
                  done();
                });""")
            convert_in_page = """
                const done = arguments[arguments.length - 1];
                const started = performance.now();
                Kestrel.convert(arguments[0], window[arguments[1]]).then((result) => {
                  const seconds = (performance.now() - started) / 1000;
                  let hex = '';
                  if (arguments[2]) for (const b of result.database) hex += b.toString(16).padStart(2, '0');
                  done([seconds, result.status, result.errorText, hex]);
                });"""
            native_times, page_times = [], []
            for _ in range(ROUNDS):
                seconds, run = native(work / name)
                native_times.append(seconds)
                page_times.append(driver.execute_async_script(convert_in_page, name, "benchInput", False)[0])
            native_database = output.read_bytes() if run.returncode == 0 else None
            _, status, error_text, hex_database = driver.execute_async_script(convert_in_page, name, "benchInput", True)
            _, over_run = native(over)
            _, over_status, over_text, _ = driver.execute_async_script(convert_in_page, over.name, "benchOver", False)
            heap = driver.execute_async_script(
                "const done = arguments[0]; Kestrel.ready().then((k) => done(k.HEAPU8.length));")
        finally:
            driver.quit()
            server.shutdown()

    native_median, page_median = statistics.median(native_times), statistics.median(page_times)
    ratio = page_median / native_median
    converts = status == 0 and native_database is not None and bytes.fromhex(hex_database) == native_database
    refuses = over_status == 1 and over_text == over_run.stderr.decode() and over_run.returncode == 1
    rows = [
        ("module + scripts, gzipped", f"{gzipped / 1024:.1f} KB", "<= 240 KB", gzipped <= SIZE_GOAL),
        (f"16 MiB ipuz: page {page_median * 1000:.0f} ms, kestrel {native_median * 1000:.0f} ms",
         f"{ratio:.2f} x", "<= 3 x", ratio <= SPEED_GOAL),
        (f"16 MiB ipuz converts in the page (heap {heap / 1048576:.0f} MiB)",
         "same bytes" if converts else f"status {status}: {error_text.strip()}", "kestrel's database", converts),
        ("16 MiB + 1 byte refused", over_text.strip() or f"status {over_status}", "kestrel's message", refuses),
    ]
    width = max(len(r[0]) for r in rows)
    print(f"{'web page goal':<{width}}  {'measured':<24}  {'goal':<18}  met")
    for what, measured, goal, met in rows:
        print(f"{what:<{width}}  {measured:<24}  {goal:<18}  {'yes' if met else 'NO'}")
    return 0 if all(r[3] for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
