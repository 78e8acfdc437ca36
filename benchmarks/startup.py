#!/usr/bin/env python3
"""Start-up time and session memory of the program, offscreen.

  benchmarks/startup.py BUILD_DIR [RUNS]

1. Time from starting the program to the model choice (the log line the window writes
   when it asks for the model; in the customer edition, which first waits for the
   sign-in, the start of that wait), median and worst of RUNS runs, each with a fresh
   data folder.
2. Peak resident memory of a whole service session: the end-to-end test of the build
   (model, serial, connect to the simulated mower, the suite, End, upload) under
   /usr/bin/time.
Targets: under 0.5 s and under 100 MB.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

TIME_LIMIT_S = 0.5
MEMORY_LIMIT_MB = 100
START_WAIT_S = 30
MARKERS = ("(MainWindow) Asking for the model.", "Testing HTTPS newtork connection to back-end server.")


def time_to_model_choice(exe):
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"))
        start = time.monotonic()
        proc = subprocess.Popen([exe], env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
        try:
            for line in proc.stderr:
                if any(m in line for m in MARKERS):
                    return time.monotonic() - start
                if time.monotonic() - start > START_WAIT_S:
                    break
            return None
        finally:
            proc.kill()
            proc.wait()


def session_peak_mb(build):
    test = os.path.join(build, "tests", "test_main")
    if not os.path.exists(test):
        return None
    out = subprocess.run(["/usr/bin/time", "-v", test, "--gtest_filter=Models/EndToEnd.*OstrelS*"],
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), capture_output=True, text=True)
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", out.stderr)
    return int(m.group(1)) / 1024 if m else None


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    exe = os.path.join(build, "src", "yavo")
    times = [time_to_model_choice(exe) for _ in range(runs)]
    ok = True
    if None in times:
        print("start-up: the program never reached the model choice")
        ok = False
    else:
        median, worst = statistics.median(times), max(times)
        print(f"start-up to model choice: median {median:.3f} s, worst {worst:.3f} s over {runs} runs "
              f"(target < {TIME_LIMIT_S} s)")
        ok = ok and median < TIME_LIMIT_S
    peak = session_peak_mb(build)
    if peak is None:
        print("session memory: not measured (no tests/test_main in the build)")
    else:
        print(f"session peak memory: {peak:.1f} MB (target < {MEMORY_LIMIT_MB} MB)")
        ok = ok and peak < MEMORY_LIMIT_MB
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
