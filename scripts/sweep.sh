#!/usr/bin/env bash
# The bad-number sweep: every number in every shipped prefab and scene file
# (a member's value, or an element of a list such as a position), set in turn
# to each of -1e30, -1, 0, 1e30, 2147483647, null and "x", and the game played
# headless with --autoplay for a few seconds (300 frames) on a copy of the
# assets with that one change (TOLVEX_ASSETS points the game at the copy). A
# prefab is played in the cave (scene 2), a scene file in its own scene.
#
# A case passes when the game exits 0 within 20 s, or refuses the file: exit 1
# with a message naming the file and the field (its last member name; a prefab
# laid out in a scene as an instance, such as the player or the HUD, is read as
# part of that scene, whose message names the scene and the place). A signal, a
# timeout, any other exit code, or a refusal that does not say where, fails.
#
#   bash scripts/sweep.sh                       # every case (~24,000; about half an hour at -j 4)
#   bash scripts/sweep.sh -j 4 --every 50       # every 50th case
#   bash scripts/sweep.sh --sample scripts/sweep_sample.tsv   # the listed cases, as CI runs them
#   bash scripts/sweep.sh --list > all.tsv      # the cases, one a line, without running them
#   bash scripts/sweep.sh --only walker.json    # the cases of the files whose path holds this
#
# Options: -j N parallel runs (default 2, at most 4); --build DIR (default
# build; the Release game in DIR/src/tolvex); --out DIR (default DIR/sweep) for
# results.tsv (file, place, value, verdict, exit code, seconds) and each
# failure's output. A case is "file<TAB>place<TAB>value": place is a JSON
# pointer (/components/3/radius), value is JSON text. A listed case whose place
# the file no longer has is reported and skipped. Exit 0 when no case failed.
set -euo pipefail
cd "$(dirname "$0")/.."
exec </dev/null
command -v python3 >/dev/null || {
    echo "sweep: needs python3 (bash scripts/deps.sh installs it)" >&2
    exit 2
}
exec python3 - "$@" <<'PY'
import argparse, concurrent.futures, functools, json, os, queue, shutil, signal, subprocess, sys, tempfile, threading, time

VALUES = ["-1e30", "-1", "0", "1e30", "2147483647", "null", '"x"']
FRAMES = 300
TIMEOUT = 20.0
ASSETS = "assets"

ap = argparse.ArgumentParser(prog="sweep.sh")
ap.add_argument("-j", "--jobs", type=int, default=2)
ap.add_argument("--build", default="build")
ap.add_argument("--out")
ap.add_argument("--sample")
ap.add_argument("--every", type=int, default=1)
ap.add_argument("--only")
ap.add_argument("--list", action="store_true")
args = ap.parse_args()
jobs = max(1, min(4, args.jobs))
game = os.path.abspath(os.path.join(args.build, "src", "tolvex"))
out = os.path.abspath(args.out or os.path.join(args.build, "sweep"))


def files():
    found = []
    for top in ("prefabs", "scenes", "weapons"):
        for root, _, names in os.walk(os.path.join(ASSETS, top)):
            for n in names:
                if n.endswith(".json"):
                    found.append(os.path.relpath(os.path.join(root, n), ASSETS))
    return sorted(found)


def numbers(doc, place=""):
    # Every number (not a true or false) with its JSON pointer, in document order.
    if isinstance(doc, bool):
        return
    if isinstance(doc, (int, float)):
        yield place
    elif isinstance(doc, dict):
        for k, v in doc.items():
            yield from numbers(v, place + "/" + k.replace("~", "~0").replace("/", "~1"))
    elif isinstance(doc, list):
        for i, v in enumerate(doc):
            yield from numbers(v, place + "/" + str(i))


def steps(place):
    return [p.replace("~1", "/").replace("~0", "~") for p in place.split("/")[1:]]


def field(place):
    # The member a message names: the last key that is not a list index.
    for s in reversed(steps(place)):
        if not s.isdigit():
            return s
    return ""


def edited(text, place, value):
    doc = json.loads(text)
    node = doc
    path = steps(place)
    for s in path[:-1]:
        node = node[int(s)] if isinstance(node, list) else node[s]
    last = path[-1]
    key = int(last) if isinstance(node, list) else last
    if isinstance(node, list) and not (0 <= key < len(node)) or isinstance(node, dict) and key not in node:
        raise KeyError(place)
    if not isinstance(node[key], (int, float)) or isinstance(node[key], bool):
        raise KeyError(place)
    # Numbers too large for a double are written as they stand.
    marker = "\u0000sweep\u0000"
    node[key] = marker
    return json.dumps(doc, indent=1).replace(json.dumps(marker), value)


@functools.lru_cache(maxsize=None)
def named_by(path, seen=()):
    # A prefab laid out as an instance in a scene (the player, the HUD), or in
    # such a prefab (the weapons the records put on the player's mount, the
    # panel's cards), is read as part of that scene, whose messages name the
    # scene and the place.
    names = (path,)
    for other in files():
        if other == path or other in seen or '"' + path + '"' not in open(os.path.join(ASSETS, other)).read():
            continue
        if other.startswith("scenes/"):
            names += (other + ": objects[",)
        elif other.startswith("weapons/"):
            # A weapon record lays its prefabs out wherever the game builds from
            # the records: the mount and the panel of the levels, the menu's toggles.
            names += tuple(f + ": objects[" for f in files() if f.startswith("scenes/"))
        else:
            names += tuple(n for n in named_by(other, seen + (path,)) if n.startswith("scenes/"))
    return tuple(dict.fromkeys(names))


build_list = json.load(open(os.path.join(ASSETS, "scenes", "build.json")))["scenes"]


def scene_of(path):
    return build_list.index(path) if path in build_list else 2


cases = []
if args.sample:
    for line in open(args.sample):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        f, place, value = line.split("\t")
        cases.append((f, place, value))
else:
    for f in files():
        doc = json.load(open(os.path.join(ASSETS, f)))
        for place in numbers(doc):
            for v in VALUES:
                cases.append((f, place, v))
if args.only:
    cases = [c for c in cases if args.only in c[0]]
cases = cases[:: max(1, args.every)]
if args.list:
    for c in cases:
        print("\t".join(c))
    sys.exit(0)
if not os.access(game, os.X_OK):
    sys.exit(f"sweep: no game at {game} (build it first: bash scripts/build.sh {args.build})")

os.makedirs(out, exist_ok=True)
work = tempfile.mkdtemp(prefix="tolvex-sweep-")
copies = queue.Queue()
for k in range(jobs):
    d = os.path.join(work, f"assets{k}")
    shutil.copytree(ASSETS, d)
    copies.put(d)
originals = {}
lock = threading.Lock()


def run(case):
    f, place, value = case
    if f not in originals:
        with lock:
            originals.setdefault(f, open(os.path.join(ASSETS, f)).read())
    try:
        text = edited(originals[f], place, value)
    except (KeyError, IndexError, ValueError, TypeError):
        return case, "gone", None, 0.0, ""
    assets = copies.get()
    prefs = tempfile.mkdtemp(dir=work)
    target = os.path.join(assets, f)
    try:
        with open(target, "w") as fh:
            fh.write(text)
        env = dict(os.environ, TOLVEX_ASSETS=assets)
        cmd = [game, "--headless", "--autoplay", "--scene", str(scene_of(f)), "--seed", "5", "--prefs", prefs,
               "--frames", str(FRAMES)]
        start = time.monotonic()
        p = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, start_new_session=True)
        try:
            said, _ = p.communicate(timeout=TIMEOUT)
            rc = p.returncode
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            said, _ = p.communicate()
            rc = "timeout"
        took = time.monotonic() - start
        said = said.decode("utf-8", "replace")
    finally:
        with open(target, "w") as fh:
            fh.write(originals[f])
        shutil.rmtree(prefs, ignore_errors=True)
        copies.put(assets)
    if rc == 0:
        verdict = "pass"
    elif rc == 1 and field(place) in said and any(name in said for name in named_by(f)):
        verdict = "refused"
    else:
        verdict = "FAIL"
    return case, verdict, rc, took, said


counts = {}
failures = []
with open(os.path.join(out, "results.tsv"), "w") as results, \
        concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for case, verdict, rc, took, said in pool.map(run, cases):
        counts[verdict] = counts.get(verdict, 0) + 1
        results.write("\t".join(case) + f"\t{verdict}\t{rc}\t{took:.2f}\n")
        if verdict == "gone":
            print(f"sweep: skipped, {case[0]} has no number at {case[1]}", file=sys.stderr)
        if verdict == "FAIL":
            failures.append(case)
            name = f"fail-{len(failures)}.txt"
            with open(os.path.join(out, name), "w") as fh:
                fh.write("\t".join(case) + f"\nexit: {rc}\n\n" + said)
            how = f"signal {-rc}" if isinstance(rc, int) and rc < 0 else f"exit {rc}"
            print(f"FAIL {case[0]} {case[1]} = {case[2]}: {how} ({name})", flush=True)
shutil.rmtree(work, ignore_errors=True)
summary = ", ".join(f"{n} {v}" for v, n in sorted(counts.items()))
print(f"sweep: {len(cases)} cases: {summary}; results in {out}/results.tsv")
sys.exit(1 if failures else 0)
PY
