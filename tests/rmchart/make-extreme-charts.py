#!/usr/bin/env python3
"""Writes the table of degenerate and extreme charts, tests/rmchart/data/extreme/*.rmc:
fractions, zeros, single values, huge, tiny and subnormal magnitudes, mixed signs,
offsets far from 0, ranges of the axis's own, log axes of one and of twelve decades,
long labels, many legend entries, thin pie slices and texts in several scripts.
tests/rmchart/extreme-charts.sh renders them. The files are committed; run this again
only to change the table (files written by other hands in that folder stay)."""
import json
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "extreme")
MAX = sys.float_info.max
SUB = 5e-324


def axis(**kw):
    a = {"side": "left"}
    a.update(kw)
    return a


def labels(n, prefix="C"):
    return {"side": "bottom", "labels": ["%s%d" % (prefix, i + 1) for i in range(n)]}


def series(kind, values, **kw):
    s = {"type": kind, "values": values}
    if kind in ("line", "area", "xy"):
        s.setdefault("marker", "circle")
    s.update(kw)
    return s


def chart(title, plot, width=480, height=320):
    caption = {"left": 5, "top": 5, "width": -5, "height": 24,
               "caption": {"text": title, "fontSize": 10, "background": "#FFE8EEF6"}}
    plot = dict(plot)
    plot.update({"left": 5, "top": 32, "width": -5, "height": -5, "border": True})
    plot.setdefault("grid", {"color": "#FFFFFFFF", "bicolor": "data-axis"})
    return {"format": "rmchart", "version": 3,
            "chart": {"width": width, "height": height, "style": "flat", "regions": [caption, plot]}}


def bars(title, values, dax=None, value_labels=True, **kw):
    return chart(title, {"dataAxis": dax or axis(), "labelAxis": labels(len(values)),
                         "series": [series("bar", values, valueLabels=value_labels, **kw)]})


def line(title, values, dax=None, kind="line", value_labels=True, **kw):
    return chart(title, {"dataAxis": dax or axis(), "labelAxis": labels(len(values)),
                         "series": [series(kind, values, valueLabels=value_labels, **kw)]})


def xy(title, xs, ys, dax=None, xax=None):
    return chart(title, {"dataAxis": dax or axis(), "xAxis": xax or {"side": "bottom"},
                         "series": [series("xy", ys, xValues=xs, name="points")]})


def pie(title, values, names, kind="pie", **kw):
    return chart(title, {"legend": {"side": "right"},
                         "series": [series(kind, values, pointLabels=names, labels="percent", **kw)]})


LONG = ["Total de eventos registrados no subsistema de refrigeração principal",
        "Β", "Short", "Another rather long category label that runs on and on", "E"]

CHARTS = {
    "fractions-bars": bars("0.12 to 0.18", [0.12, 0.15, 0.13, 0.18, 0.16]),
    "fractions-line": line("0.12 to 0.18 as a line", [0.12, 0.15, 0.13, 0.18, 0.16]),
    "fractions-hbars": chart("0.12 to 0.18, horizontal", {
        "dataAxis": axis(side="bottom"), "labelAxis": {"side": "left", "labels": ["a", "b", "c"]},
        "series": [series("bar", [0.12, 0.18, 0.15], horizontal=True, valueLabels=True)]}),
    "all-zeros-bars": bars("all zeros", [0, 0, 0, 0]),
    "all-zeros-line": line("all zeros as a line", [0, 0, 0, 0]),
    "one-value-bar": bars("one value", [7]),
    "one-value-line": line("one value as a line", [1234567.5]),
    "halves-line": line("22.4 and 22.5", [22.4, 22.5, 21, 23.75]),
    "huge-1e300-bars": bars("near 1e300", [1e300, 1.5e300, 1.75e300, 2e300]),
    "huge-1e300-line": line("near 1e300 as a line", [1e300, 1.5e300, 1.2e300]),
    "billions-bars": bars("1.75e9", [1.75e9, 5e8, 1.2e9]),
    "thousands-bars": bars("thousands", [12500, 30000, 95250, 4000]),
    "grouping-off-bars": bars("thousands without grouping",
                              [12500, 30000, 95250], axis(grouping=False)),
    "currency-bars": bars("$ with two decimals", [1234.5, 99.99, 15000],
                          axis(decimals=2, prefix="$")),
    "tiny-1e-300-bars": bars("near 1e-300", [1e-300, 2e-300, 3e-300]),
    "tiny-1e-5-bars": bars("2e-5 to 8e-5", [2e-5, 5e-5, 8e-5]),
    "subnormal-bars": bars("subnormals", [SUB, 4 * SUB, 1e-320]),
    "subnormal-log": bars("subnormals on a log axis", [1e-320, 1e-315, 1e-310], axis(scale="log")),
    "largest-doubles-bars": bars("the largest doubles, both signs", [-MAX, MAX, 0, MAX / 2]),
    "largest-doubles-line": line("the largest doubles as a line", [MAX, -MAX, MAX, 0]),
    "largest-double-log": bars("log up to the largest double", [1e300, MAX, 1e305], axis(scale="log")),
    "mixed-signs-bars": bars("mixed signs, small", [-0.003, 0.002, -0.001, 0.0025]),
    "mixed-signs-stacked": chart("mixed signs, stacked", {
        "dataAxis": axis(), "labelAxis": labels(4),
        "series": [series("bar", [5, -3, 2, -8], barType=2, valueLabels=True),
                   series("bar", [-4, 6, -1, 3], barType=2, valueLabels=True)]}),
    "shares-stacked100": chart("small shares of a 100 % stack", {
        "dataAxis": axis(), "labelAxis": labels(3),
        "series": [series("bar", [0.3, 50, 10], barType=3, valueLabels=True),
                   series("bar", [99.7, 50, 90], barType=3, valueLabels=True)]}),
    "offset-line": line("1000001 to 1000004", [1000001, 1000004, 1000002, 1000003]),
    "offset-negative-line": line("-5003 to -5001", [-5003, -5001, -5002.5]),
    "offset-area": line("an area far from 0", [2001, 2004, 2002, 2003.5], kind="area"),
    "offset-xy": xy("xy far from 0", [1e9 + 1, 1e9 + 2, 1e9 + 4], [300001, 300003, 300002]),
    "xy-huge-x": xy("xy with x to 1e12", [0, 4e11, 1e12], [1, 3, 2]),
    "xy-tiny-x": xy("xy with x of 1e-7", [1e-7, 2e-7, 3.5e-7], [0.5, 0.25, 0.75]),
    "user-range-40-20": bars("range -40 to 20", [-35, 12, -8, 18], axis(min=-40, max=20)),
    "user-range-fraction": bars("range 0.123 to 0.9", [0.2, 0.5, 0.85], axis(min=0.123, max=0.9)),
    "user-range-line-clipped": line("line past a range of 0 to 10", [5, 20, 5, -30, 5, 8],
                                    axis(min=0, max=10), marker="square"),
    "user-range-area-clipped": line("area past a range of 0 to 10", [5, 20, 5, -30, 5, 8],
                                    axis(min=0, max=10), kind="area"),
    "user-range-smooth-clipped": line("smooth line past 0 to 10", [2, 14, 3, 9, -4, 6],
                                      axis(min=0, max=10), smooth=True),
    "user-range-ticks-11": bars("0 to 100 with 11 ticks", [10, 55, 90], axis(min=0, max=100, ticks=11)),
    "log-one-decade": bars("log of one decade", [1.5, 3, 7, 9.5], axis(scale="log")),
    "log-from-0.001": bars("log from 0.001", [0.001, 0.05, 2, 40], axis(scale="log")),
    "log-exact-powers": bars("log with exact powers of ten", [10, 100, 1000], axis(scale="log")),
    "log-twelve-decades": bars("log of twelve decades", [1e-3, 5, 7e4, 2e9], axis(scale="log")),
    "log-to-7e6": bars("log to 7e6", [3, 250, 7e6], axis(scale="log")),
    "log-user-range-2-8": line("log range 2 to 8", [3, 4, 2.5, 7], axis(scale="log", min=2, max=8)),
    "fixed-decimals-mended": bars("fixed 0 decimals on fractions", [0.2, 0.004, 0.6],
                                  axis(numberFormat="fixed")),
    "exponent-style": bars("exponent style", [1500, 42, 980], axis(numberFormat="exponent")),
    "long-labels-step": chart("long category labels", {
        "dataAxis": axis(), "labelAxis": {"side": "bottom", "labels": LONG},
        "series": [series("bar", [3, 5, 2, 7, 4])]}),
    "long-labels-auto": chart("long category labels, fitted", {
        "dataAxis": axis(), "labelAxis": {"side": "bottom", "labels": LONG, "labelFit": "auto"},
        "series": [series("bar", [3, 5, 2, 7, 4])]}),
    "many-legend-entries": chart("fifteen series in the legend", {
        "dataAxis": axis(), "labelAxis": labels(4), "legend": {"side": "bottom"},
        "series": [series("line", [i, i + 2, i + 1, i + 3], name="Series %s" % n, marker="none")
                   for i, n in enumerate(["Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta",
                                          "Theta", "Iota", "Kappa", "Lambda", "Mu", "Nu", "Xi",
                                          "Omicron"])]}),
    "thin-slices-pie": pie("one large and nine thin slices", [955] + [5] * 9,
                           ["Large"] + ["thin %d" % i for i in range(9)], explode=1),
    "fifty-slices-pie": pie("fifty slices", [i % 7 + 1 for i in range(50)],
                            ["s%d" % i for i in range(50)]),
    "mixed-script-texts": chart("Ωμέγα 漢字 Привет \U0001F600 mixed", {
        "dataAxis": axis(caption="Значение"), "legend": {"side": "right"},
        "labelAxis": {"side": "bottom", "labels": ["Ωμέγα", "漢字", "Привет", "😀"]},
        "series": [series("bar", [3.25, 5.5, 2.75, 4], name="Σειρά 系列", valueLabels=True)]}),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, c in CHARTS.items():
        with open(os.path.join(OUT, name + ".rmc"), "w", encoding="utf-8") as f:
            json.dump(c, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("%d charts in %s" % (len(CHARTS), OUT))


main()
