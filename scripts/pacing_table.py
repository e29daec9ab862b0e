#!/usr/bin/env python3
"""How the dive paces itself, measured by the headless autopilot.

  scripts/pacing_table.py curve [--seeds 20] [--skills 0,0.25,0.5,0.75,1] [--themes canyon,falls]
      one run per seed at each skill: median, shortest and longest run in seconds of moving game
      time, how many runs ended in each stage, and the lives lost (hits) per run.
  scripts/pacing_table.py hold [--seeds 20] [--positions -12,-9,...,12] [--stage K] [--themes ...]
      a diver who never steers, held at each position: the seconds until the first life is lost
      (median and longest over the seeds), and how many seeds were never hit. With --stage the
      run opens with every part that stage K draws from (stages 0 to K), at the opening's speed.

A run plays a fresh save, which dives in the canyon; the falls are measured on a copy of the
content in which the canyon's theme file holds the falls' theme. The program is $NIMBORA,
else the release build, else the debug build. -j runs that many sessions at once (default 6).
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
THEMES = {"canyon": "The Great Canyon", "falls": "Frozen Falls"}


def program():
    if os.environ.get("NIMBORA"):
        return os.environ["NIMBORA"]
    for build in ("release", "debug"):
        candidate = os.path.join(ROOT, "build", build, "nimbora")
        if os.access(candidate, os.X_OK):
            return candidate
    sys.exit("pacing_table: no nimbora program: build one or set NIMBORA")


def content_diving_in(source, theme, work):
    """The content, or a copy of it in which a fresh save's theme (the canyon) dives as `theme`."""
    if theme == "canyon":
        return source
    copy = os.path.join(work, "content-" + theme)
    shutil.copytree(source, copy)
    files = {t: os.path.join(copy, "themes", THEMES[t] + ".json") for t in ("canyon", theme)}
    records = {}
    for t, path in files.items():
        with open(path) as f:
            records[t] = json.load(f)
    # The records trade places and keep their file's name: the canyon's file now holds the other.
    for t, other in (("canyon", theme), (theme, "canyon")):
        record = dict(records[other], themeName=THEMES[t])
        with open(files[t], "w") as f:
            json.dump(record, f, indent=1)
    return copy


def content_opening_with_stage(source, stage, work):
    """A copy of the content whose themes open with every part that `stage` draws from (stages 0
    to `stage`), as stage 0."""
    copy = os.path.join(work, "content-stage%d" % stage)
    shutil.copytree(source, copy)
    for name in THEMES.values():
        path = os.path.join(copy, "themes", name + ".json")
        with open(path) as f:
            record = json.load(f)
        parts = record["LevelParts"]
        for k in range(1, stage + 1):
            key = "levelPartsArraySt%d" % k
            parts["levelPartsArraySt0"] += parts[key]
            parts[key] = []
        parts.pop("levelPartsAll", None)
        parts.pop("countStageParts", None)
        with open(path, "w") as f:
            json.dump(record, f, indent=1)
    return copy


def play(nimbora, content, work, seed, extra):
    folder = tempfile.mkdtemp(dir=work)
    report = os.path.join(folder, "report.json")
    command = [nimbora, "--headless", "--autopilot", "--runs", "1", "--seed", str(seed), "--data-dir",
               os.path.join(folder, "data"), "--content", content, "--report", report] + extra
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("pacing_table: %s failed:\n%s" % (" ".join(command), done.stderr[-2000:]))
    with open(report) as f:
        return json.load(f)["runs"][0]


def numbers(text):
    return [float(v) for v in text.split(",") if v]


def curve(args, nimbora, contents, work, pool):
    print("| theme | skill | median s | min s | max s | runs ending in stage 0/1/2/3/4/5 | hits per run |")
    print("|---|---|---|---|---|---|---|")
    for theme in args.themes.split(","):
        for skill in numbers(args.skills):
            extra = ["--pilot-skill", "%g" % skill]
            runs = list(pool.map(lambda s: play(nimbora, contents[theme], work, s, extra),
                                 range(1, args.seeds + 1)))
            seconds = [r["seconds"] for r in runs]
            stages = [sum(1 for r in runs if r["stage"] == k) for k in range(6)]
            hits = sorted(r["hits"] for r in runs)
            print("| %s | %g | %.0f | %.0f | %.0f | %s | %s |" % (
                theme, skill, statistics.median(seconds), min(seconds), max(seconds),
                "/".join(str(n) for n in stages), ",".join(str(h) for h in hits)))
            sys.stdout.flush()


def hold(args, nimbora, contents, work, pool):
    print("| theme | held at x | first hit, median s | first hit, longest s | seeds never hit |")
    print("|---|---|---|---|---|")
    for theme in args.themes.split(","):
        for x in numbers(args.positions):
            extra = ["--pilot-hold", "%g" % x, "--run-seconds", str(args.limit)]
            runs = list(pool.map(lambda s: play(nimbora, contents[theme], work, s, extra),
                                 range(1, args.seeds + 1)))
            firsts = [r["firstHitSeconds"] for r in runs if r["firstHitSeconds"] is not None]
            print("| %s | %g | %s | %s | %d |" % (
                theme, x, "%.1f" % statistics.median(firsts) if firsts else "-",
                "%.1f" % max(firsts) if firsts else "-", len(runs) - len(firsts)))
            sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("table", choices=["curve", "hold"])
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--skills", default="0,0.25,0.5,0.75,1")
    parser.add_argument("--positions", default=",".join(str(x) for x in range(-12, 13, 3)))
    parser.add_argument("--stage", type=int, default=0, choices=range(6),
                        help="hold: the run opens with the parts this stage draws from (at the opening's speed)")
    parser.add_argument("--limit", type=float, default=60.0, help="hold: seconds a held run may last")
    parser.add_argument("--themes", default="canyon,falls")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"), help="the content folder")
    parser.add_argument("-j", "--jobs", type=int, default=6)
    args = parser.parse_args()
    for theme in args.themes.split(","):
        if theme not in THEMES:
            sys.exit("pacing_table: no theme '%s' (the themes are %s)" % (theme, ", ".join(THEMES)))
    nimbora = program()
    work = tempfile.mkdtemp(prefix="nimbora-pacing-")
    try:
        source = args.content
        if args.table == "hold" and args.stage:
            source = content_opening_with_stage(source, args.stage, work)
        contents = {t: content_diving_in(source, t, work) for t in args.themes.split(",")}
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            (curve if args.table == "curve" else hold)(args, nimbora, contents, work, pool)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
