#!/usr/bin/env python3
"""Turns the benchmark programs' JSON output into the figures' table and the
plot's data.

Every figure is named Concern/kind/case/size: "ours" is Quillet's memo with
the six classic rules, "language" the same memo with the language colouring,
"bare" the plain QPlainTextEdit measured beside them in the same run, "view"
the language colouring with the line numbers and the caret's line band. The
table pairs them (ours / bare, language / ours, view / language) and sets each figure of ours
against the same figure on the 10 KB document (ours / 10 KB).

Usage: report.py RESULTS_FOLDER [PAGE]
Prints the table; writes RESULTS_FOLDER/table.md and one .dat file per plotted
concern; with PAGE, replaces the text between the page's figure markers with
the table.
"""

import glob
import json
import os
import re
import sys

SIZES = ["empty", "10KB", "1MB", "9MB", "50MB"]
SIZE_MB = {"10KB": 10 / 1024, "1MB": 1, "9MB": 9, "50MB": 50}
BASE_SIZE = "10KB"
CASES = ["top", "middle", "end"]
# What should cost the same whatever the document's size: these figures are
# also set against the 10 KB document's.
SIZE_FREE = {"Keystroke", "SelectAll", "Pass", "PassSelected", "PageScroll", "Blink"}

# Concern: (heading, unit)
CONCERNS = {
    "Keystroke": ("Keystroke to repaint (one character typed inside a line)", "ms"),
    "SelectAll": ("Ctrl+A to repaint (everything selected)", "ms"),
    "Pass": ("One full pass (repaint of the whole view)", "ms"),
    "PassSelected": ("One full pass with everything selected", "ms"),
    "PageScroll": ("Scroll by a page to repaint", "ms"),
    "Blink": ("Repaint of the caret's cell (a blink while idle)", "ms"),
    "Open": ("Opening a file to its first coloured paint", "ms"),
    "Procedures": ("Procedure-list refresh (text and declaration scan)", "ms"),
    "ProcedureList": ("Procedure list brought to a rescan's entries and painted", "ms"),
    "ProcedureListRefill": (
        "Procedure list of 5,000 entries refilled, processor time until it rests",
        "ms",
    ),
    "FindNext": ("Find next from the top to a match at the end, selected and painted", "ms"),
    "FindMiss": (
        "Find missing a word, from the middle round to it again: the text and the search",
        "ms",
    ),
    "Memory": ("Peak memory of a process with the document open", "MB"),
    "KeystrokeLongLine": ("1 MB single line: keystroke to repaint", "ms"),
    "PassLongLine": ("1 MB single line: one full pass", "ms"),
    "OpenLongLine": ("1 MB single line: opening", "ms"),
    "OpenToIdle": ("Opening a file until nothing is left for idle time", "ms"),
    "CtrlEnd": ("Ctrl+End to the last page painted, straight after opening or once idle", "ms"),
    "MemoryLongLine": ("1 MB single line: peak memory", "MB"),
}

# What the plot shows: file name, concern, case.
PLOTTED = [
    ("keystroke", "Keystroke", "middle"),
    ("pass", "Pass", "middle"),
    ("open", "Open", "file"),
    ("memory", "Memory", "open"),
]

MARK_BEGIN = "<!-- figures:begin -->"
MARK_END = "<!-- figures:end -->"


def load(folder):
    """{(concern, case, size): {kind: value}} and the failed figures' names."""
    figures = {}
    failed = []
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        with open(path, encoding="utf-8") as stream:
            document = json.load(stream)
        for run in document.get("benchmarks", []):
            # With repetitions the median stands for the figure.
            median = run.get("run_type") == "aggregate" and run.get("aggregate_name") == "median"
            if run.get("run_type") != "iteration" and not median:
                continue
            name = re.sub(r"(/(real_time|manual_time|iterations:\d+))+$", "", run["run_name"])
            parts = name.split("/")
            if len(parts) != 4:
                continue
            concern, kind, case, size = parts
            if run.get("error_occurred"):
                failed.append(name)
                continue
            if "PeakMB" in run:
                value = run["PeakMB"]
            else:
                value = to_ms(run["real_time"], run.get("time_unit", "ns"))
            pair = figures.setdefault((concern, case, size), {})
            if median or kind not in pair:
                pair[kind] = value
    return figures, failed


def to_ms(value, unit):
    return value * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]


def number(value):
    if value is None:
        return "–"
    if value >= 100:
        return f"{value:.0f}"
    if value >= 10:
        return f"{value:.1f}"
    if value >= 1:
        return f"{value:.2f}"
    return f"{value:.3f}"


def ratio(top, bottom):
    if top is None or bottom is None or bottom == 0:
        return "–"
    return f"{top / bottom:.2f}×"


def table(figures):
    lines = []
    for concern, (heading, unit) in CONCERNS.items():
        keys = sorted(
            (key for key in figures if key[0] == concern),
            key=lambda key: (
                SIZES.index(key[2]) if key[2] in SIZES else 99,
                CASES.index(key[1]) if key[1] in CASES else 99,
            ),
        )
        if not keys:
            continue
        size_free = concern in SIZE_FREE
        memory = concern == "Memory"
        lines.append(f"**{heading}**, {unit}")
        lines.append("")
        language = any("language" in figures[key] for key in keys)
        view = any("view" in figures[key] for key in keys)
        header = "| case | size | ours | bare | ours / bare |"
        rule = "|---|---|---:|---:|---:|"
        if language:
            header += " language | language / ours | language / bare |"
            rule += "---:|---:|---:|"
        if view:
            header += " view | view / language |"
            rule += "---:|---:|"
        if size_free:
            header += " ours / ours at 10 KB |"
            rule += "---:|"
        if memory:
            header += " ours / bare above the empty process |"
            rule += "---:|"
        lines += [header, rule]
        empty = figures.get((concern, "open", "empty"), {})
        for key in keys:
            _, case, size = key
            ours = figures[key].get("ours")
            bare = figures[key].get("bare")
            row = f"| {case} | {size} | {number(ours)} | {number(bare)} | {ratio(ours, bare)} |"
            if language:
                lang = figures[key].get("language")
                row += f" {number(lang)} | {ratio(lang, ours)} | {ratio(lang, bare)} |"
            if view:
                shown = figures[key].get("view")
                lang = figures[key].get("language")
                row += f" {number(shown)} | {ratio(shown, lang)} |" if shown else " | |"
            if size_free:
                base = figures.get((concern, case, BASE_SIZE), {}).get("ours")
                row += f" {ratio(ours, base) if size != BASE_SIZE else ''} |"
            if memory:
                above = size != "empty" and None not in (ours, bare, *empty.values())
                row += (
                    f" {ratio(ours - empty['ours'], bare - empty['bare'])} |" if above else " |"
                )
            lines.append(row)
        lines.append("")
    return "\n".join(lines)


def write_plot_data(figures, folder):
    for file_name, concern, case in PLOTTED:
        with open(os.path.join(folder, file_name + ".dat"), "w", encoding="utf-8") as stream:
            stream.write("# size_MB ours bare\n")
            for size, megabytes in SIZE_MB.items():
                pair = figures.get((concern, case, size))
                if pair and "ours" in pair and "bare" in pair:
                    stream.write(f"{megabytes:g} {pair['ours']:g} {pair['bare']:g}\n")


def replace_block(page, block):
    with open(page, encoding="utf-8") as stream:
        text = stream.read()
    begin = text.index(MARK_BEGIN) + len(MARK_BEGIN)
    end = text.index(MARK_END)
    with open(page, "w", encoding="utf-8") as stream:
        stream.write(text[:begin] + "\n" + block.strip() + "\n" + text[end:])


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    figures, failed = load(folder)
    if not figures:
        sys.exit(f"no benchmark figures in {folder}")
    block = table(figures)
    if failed:
        block += "\nFailed: " + ", ".join(failed) + "\n"
    machine_path = os.path.join(folder, "machine.md")
    if os.path.exists(machine_path):
        with open(machine_path, encoding="utf-8") as stream:
            block = stream.read().strip() + "\n\n" + block
    with open(os.path.join(folder, "table.md"), "w", encoding="utf-8") as stream:
        stream.write(block)
    write_plot_data(figures, folder)
    print(block)
    if len(sys.argv) == 3:
        replace_block(sys.argv[2], block)
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
