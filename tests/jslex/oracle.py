#!/usr/bin/env python3
"""Compares the lexer's classes with those a real parser (acorn) gives.

For each script it runs acorn_classes.js (node) and jslex_classes on the same
file and compares the letters unit by unit, line breaks left out. It prints,
per file, the units compared, the units that disagree and the first few
disagreements with line:column and context.

The fixtures and the generated benchmark scripts must agree everywhere; the
packages fetched from the npm registry (--npm) are reported only, and left
out with a note when the registry does not answer.
"""
import argparse
import os
import subprocess
import sys
import tarfile
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SHOWN = 5
FETCH_SECONDS = 30

# Package, version and the script inside it.
PACKAGES = [
    ("jquery", "3.7.1", "package/dist/jquery.js"),
    ("lodash", "4.17.21", "package/lodash.js"),
    ("react-dom", "18.3.1", "package/umd/react-dom.development.js"),
    ("three", "0.160.0", "package/build/three.module.js"),
    ("typescript", "5.4.5", "package/lib/typescript.js"),
]

# Size in bytes, seed, minified.
CORPUS = [(300_000, 1, False), (300_000, 7, False), (200_000, 3, True)]


def split_lines(text):
    """The lines of a text broken by CR LF, LF or CR, as both sides split them."""
    return text.replace("\r\n", "\n").replace("\r", "\n").split("\n")


def utf16_units(line):
    """The UTF-16 units of a line, one string each, for showing context."""
    data = line.encode("utf-16-le", "surrogatepass")
    return [data[i:i + 2].decode("utf-16-le", "replace") for i in range(0, len(data), 2)]


def run(command):
    return subprocess.run(command, capture_output=True, text=True, encoding="utf-8")


class Result:
    def __init__(self, name):
        self.name = name
        self.compared = 0
        self.disagreeing = 0
        self.shown = []
        self.skipped = None


def compare(path, name, classes_tool):
    result = Result(name)
    acorn = run(["node", os.path.join(HERE, "acorn_classes.js"), path])
    if acorn.returncode == 3:
        result.skipped = acorn.stderr.strip()
        return result
    if acorn.returncode != 0:
        raise RuntimeError(f"acorn_classes.js failed on {path}: {acorn.stderr}")
    ours = run([classes_tool, path])
    if ours.returncode != 0:
        raise RuntimeError(f"jslex_classes failed on {path}: {ours.stderr}")
    with open(path, encoding="utf-8", errors="replace") as source:
        source_lines = split_lines(source.read().lstrip("\ufeff"))
    want_lines = acorn.stdout.split("\n")[:-1]
    got_lines = ours.stdout.split("\n")[:-1]
    if len(want_lines) != len(got_lines):
        result.disagreeing += 1
        result.shown.append(f"  acorn reads {len(want_lines)} lines, the lexer {len(got_lines)}")
    for number, (want, got) in enumerate(zip(want_lines, got_lines)):
        result.compared += len(want)
        if want == got:
            continue
        if len(want) != len(got):
            result.disagreeing += abs(len(want) - len(got))
        previous = -2
        for column, (a, b) in enumerate(zip(want, got)):
            if a == b:
                continue
            result.disagreeing += 1
            # A run of disagreeing units is shown once, at its first unit.
            run_goes_on = column == previous + 1
            previous = column
            if not run_goes_on and len(result.shown) < SHOWN:
                units = utf16_units(source_lines[number]) if number < len(source_lines) else []
                lo, hi = max(0, column - 30), column + 30
                text = "".join(units[lo:hi]).replace("\t", " ")
                result.shown.append(
                    f"  {number + 1}:{column + 1}: acorn {a}, lexer {b}\n"
                    f"    text  {text}\n    acorn {want[lo:hi]}\n    lexer {got[lo:hi]}\n"
                    f"          {' ' * (column - lo)}^")
    return result


def report(result):
    if result.skipped:
        print(f"{result.name}: skipped, {result.skipped}")
        return
    print(f"{result.name}: {result.compared} units compared, {result.disagreeing} disagree")
    for line in result.shown:
        print(line)


def fetch(package, version, member, folder):
    """The script inside the package, fetched with npm pack; None when the registry does not answer."""
    try:
        packed = subprocess.run(["npm", "pack", f"{package}@{version}", "--silent"], cwd=folder,
                                capture_output=True, text=True, timeout=FETCH_SECONDS)
    except subprocess.TimeoutExpired:
        print(f"npm {package}@{version}: the registry did not answer in {FETCH_SECONDS} s; left out")
        return None
    if packed.returncode != 0 or not packed.stdout.strip():
        print(f"npm {package}@{version}: npm pack failed ({packed.stderr.strip()[:200]}); left out")
        return None
    tarball = os.path.join(folder, packed.stdout.strip().splitlines()[-1])
    target = os.path.join(folder, f"{package}.js")
    with tarfile.open(tarball) as archive, open(target, "wb") as out:
        out.write(archive.extractfile(member).read())
    return target


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--classes", required=True, help="the jslex_classes program")
    parser.add_argument("--corpus", help="the jslex_corpus program")
    parser.add_argument("--fixtures", help="a folder of *.js fixtures")
    parser.add_argument("--npm", action="store_true", help="also packages from the npm registry")
    parser.add_argument("files", nargs="*", help="more scripts, reported only")
    args = parser.parse_args()

    failed = False
    with tempfile.TemporaryDirectory() as folder:
        checked = []
        if args.fixtures:
            for name in sorted(os.listdir(args.fixtures)):
                if name.endswith(".js"):
                    checked.append((os.path.join(args.fixtures, name), f"fixture {name}"))
        if args.corpus:
            for size, seed, minified in CORPUS:
                path = os.path.join(folder, f"corpus-{size}-{seed}{'-minified' if minified else ''}.js")
                subprocess.run([args.corpus, path, str(size), str(seed)] +
                               (["minified"] if minified else []), check=True)
                checked.append((path, f"corpus {os.path.basename(path)}"))
        for path, name in checked:
            result = compare(path, name, args.classes)
            report(result)
            failed = failed or result.skipped is not None or result.disagreeing > 0
        reported = [(path, path) for path in args.files]
        if args.npm:
            for package, version, member in PACKAGES:
                path = fetch(package, version, member, folder)
                if not path:
                    # A registry that does not answer one package will not answer the next.
                    print("npm: the remaining packages are left out")
                    break
                reported.append((path, f"npm {package}@{version} {member[len('package/'):]}"))
        for path, name in reported:
            report(compare(path, name, args.classes))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
