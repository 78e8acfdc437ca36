#!/usr/bin/env python3
"""Start-up time and session memory of the program, offscreen.

  benchmarks/startup.py BUILD_DIR [RUNS]

1. Time from starting the program to the model choice (the log line the window writes
   when it asks for the model; in the customer edition, which first waits for the
   sign-in, the start of that wait) and the peak resident memory up to that point,
   median and worst of RUNS runs, each with a fresh data folder. The build's
   bare_start (a bare Qt program with a main window of the tool's size, painted, and a
   modal dialog holding a combo box) is started in turn with the program, and both
   figures are given as ratios of the program's to the bare program's, pair by pair,
   which holds on a busy machine. The tool asks for the model on the main timer's
   first tick, which comes a whole interval (100 ms) after the timer starts at the end
   of the window's construction; the bare program opens its dialog at once. The
   ratio is also given without that interval: what the tool's own work costs.
2. Peak resident memory of a whole service session: the end-to-end test of the build
   (model, serial, connect to the simulated mower, the suite, End, upload) under
   /usr/bin/time.
Targets: start-up under 0.5 s, at most 4 times the bare program's, with at most 2.5
times its memory; the session under 100 MB.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

TIME_LIMIT_S = 0.5
TIME_RATIO_LIMIT = 4.0
PEAK_RATIO_LIMIT = 2.5
MEMORY_LIMIT_MB = 100
FIRST_TICK_S = 0.100  # the main timer's interval
START_WAIT_S = 30
MARKERS = ("(MainWindow) Asking for the model.", "Testing HTTPS newtork connection to back-end server.",
           "(bare_start) Asking for the model.")


def peak_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return None


def start_to_model_choice(exe):
    """(seconds, peak MB) from the start to the marker line, or None."""
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CACHE_HOME=os.path.join(home, "cache"))
        start = time.monotonic()
        proc = subprocess.Popen([exe], env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
        try:
            for line in proc.stderr:
                if any(m in line for m in MARKERS):
                    return time.monotonic() - start, peak_mb(proc.pid)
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
    bare = os.path.join(build, "benchmarks", "bare_start")
    have_bare = os.path.exists(bare)
    start_to_model_choice(exe)  # warm-up: the file cache, not the program, pays for the first read
    program, yardstick = [], []
    for _ in range(runs):
        program.append(start_to_model_choice(exe))
        if have_bare:
            yardstick.append(start_to_model_choice(bare))
    ok = True
    if None in program or None in yardstick:
        print("start-up: the program or the bare program never reached the model choice")
        return 1
    times, peaks = [t for t, _ in program], [p for _, p in program]
    median, worst = statistics.median(times), max(times)
    print(f"start-up to model choice: median {median:.3f} s, worst {worst:.3f} s over {runs} runs "
          f"(target < {TIME_LIMIT_S} s); peak memory there: median {statistics.median(peaks):.1f} MB")
    ok = ok and median < TIME_LIMIT_S
    if have_bare:
        print(f"bare program: median {statistics.median(t for t, _ in yardstick):.3f} s, "
              f"peak {statistics.median(p for _, p in yardstick):.1f} MB")
        time_ratio = statistics.median(a[0] / b[0] for a, b in zip(program, yardstick))
        peak_ratio = statistics.median(a[1] / b[1] for a, b in zip(program, yardstick))
        print(f"ratio to the bare program (median of pairs): start-up {time_ratio:.1f}x "
              f"(target <= {TIME_RATIO_LIMIT}x), peak memory {peak_ratio:.1f}x (target <= {PEAK_RATIO_LIMIT}x)")
        own_ratio = statistics.median((a[0] - FIRST_TICK_S) / b[0] for a, b in zip(program, yardstick))
        floor_ratio = statistics.median((b[0] + FIRST_TICK_S) / b[0] for b in yardstick)
        print(f"without the {FIRST_TICK_S * 1000:.0f} ms to the main timer's first tick: start-up {own_ratio:.1f}x; "
              f"the bare program with that wait alone would be {floor_ratio:.1f}x")
        ok = ok and time_ratio <= TIME_RATIO_LIMIT and peak_ratio <= PEAK_RATIO_LIMIT
    else:
        print("bare program: not measured (no benchmarks/bare_start in the build)")
    peak = session_peak_mb(build)
    if peak is None:
        print("session memory: not measured (no tests/test_main in the build)")
    else:
        print(f"session peak memory: {peak:.1f} MB (target < {MEMORY_LIMIT_MB} MB)")
        ok = ok and peak < MEMORY_LIMIT_MB
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
