#!/usr/bin/env python3
"""Writes the two table scripts of the bench, radio_channels.bench and routes_generated.bench.

Both check the unit's double arithmetic end to end, on Linux and under Wine alike (the Windows
build runs them at the x87 precisions a simulator thread may have, too): every radio frequency an
entry accepts makes the round trip to the simulator unchanged, and generated routes give the same
predictions and the same plan file on both targets. The routes come from a fixed seed, so the
scripts are written the same every time; their expected output is the Linux bench's (run the
script test with -DUPDATE=1, then review it).

Usage: tests/scripts/generate_tables.py   (writes the scripts beside itself)
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATED = "# Written by generate_tables.py: change that and run it, not this file."


# [SECTION] Radio channels ---------------------------------------------------------------------

def radio_channels():
    out = [
        "# Every VOR and ILS channel from 108.00 to 117.95 MHz typed on RADIO NAV and tuned on the",
        "# four NAV radios in turn (R3 to R6), and ADF frequencies across the band from 100.0 to",
        "# 1799.9 kHz, every tenth among them, tuned on ADF active and standby (R5, R6). The events",
        "# carry the binary-coded frequency sent to the simulator; the left column then shows what",
        "# the radios report back: every accepted frequency makes the round trip unchanged.",
        GENERATED,
        "press ONOFF RADNAV",
        "frame",
    ]
    w = out.append

    def tune(text, key):
        w(f"type {text}")
        w("press R1")
        w("frame 2")
        w(f"press {key}")
        w("frame")

    def check(shown):
        w("frame")
        w("events")
        for line, text in shown:
            w(f'expect data {line} "{text}"')

    shown = []
    for mhz in range(108, 118):
        for hundredths in range(0, 100, 5):
            text = f"{mhz}.{hundredths:02d}"
            tune(text, f"R{3 + len(shown)}")
            shown.append((f"L{1 + len(shown)}", text))
            if len(shown) == 4:
                check(shown)
                shown = []

    # Every third kHz, its tenth going round all ten digits, and the top of the band.
    adf = [f"{khz}.{(khz * 7 + i) % 10}" for i, khz in enumerate(range(100, 1800, 3))]
    adf.append("1799.9")
    for text in adf:
        # A first part of four digits is never a VOR frequency: 0109.6 is 109.6 kHz.
        typed = "0" + text if 108 <= float(text) < 118 else text
        tune(typed, "R5" if not shown else "R6")
        shown.append((f"L{5 + len(shown)}", text))
        if len(shown) == 2:
            check(shown)
            shown = []
    if shown:
        check(shown)
    return out


# [SECTION] Generated routes -------------------------------------------------------------------

STYLES = ["round", "equator", "meridian", "tenths", "fine", "mixed"]
# The routes kept of the generated ones: each shows a difference that double rounding on the x87
# unit makes (leg times and ETAs, fuel, the 1000 ft floors, the seconds of a position), or is of
# a coordinate style the others lack.
KEPT = [0, 1, 3, 4, 5, 20, 26, 33, 37, 38, 39, 44, 51, 56, 61, 67, 68, 79, 85, 98]


def coordinate(value, style):
    if style in ("round", "equator", "meridian"):
        return f"{value:g}"
    if style == "tenths":
        return f"{value:.1f}"
    return f"{value:.6f}"


def generated_route(rnd, index):
    style = STYLES[index % len(STYLES)]
    round_start = style in ("round", "mixed", "equator", "meridian")
    lat = rnd.choice([0, 10, 25, 40, 47, 50, 51, 55, -12, -33]) + (
        0 if round_start else rnd.uniform(-1, 1))
    lon = rnd.choice([0, 5, 8, 11, -3, 20, 100, -70]) + (0 if round_start else rnd.uniform(-1, 1))
    count = rnd.randint(3, 10)
    if style == "equator":
        lat = 0
    points = [(lat, lon)]
    for i in range(count - 1):
        if style == "equator":
            lon += rnd.choice([0.25, 0.5, 0.5, 1.0, 1.5])
        elif style == "meridian":
            lat += rnd.choice([0.25, 0.5, 0.5, 1.0, -0.5])
        elif style == "round":
            step = rnd.choice([0.25, 0.5, 1.0])
            lat += rnd.choice([-1, 0, 1]) * step
            lon += rnd.choice([1, 1, 0.5]) * step
        elif style == "tenths":
            lat = round(lat + rnd.uniform(-0.8, 0.8), 1)
            lon = round(lon + rnd.uniform(0.2, 1.2), 1)
        elif style == "mixed" and i % 2 == 0:
            lat += rnd.choice([-0.5, 0, 0.5])
            lon += rnd.choice([0.5, 1.0])
        else:
            lat += rnd.uniform(-0.9, 0.9)
            lon += rnd.uniform(0.1, 1.3)
        points.append((lat, lon))
    return style, points


def emit_route(w, index, style, points, speed, level, zulu, fuel, altitude):
    tag = chr(ord("A") + index // 26) + chr(ord("A") + index % 26)
    dep, dest = f"D{tag}A", f"D{tag}Z"
    w(f"# Route {index}: {len(points)} points, {style} coordinates, {speed} kt at FL{level}.")
    w(f"file Flight Simulator X files/KVVosk_FlightPlans/{dep}{dest}.txt")
    for k, (lat, lon) in enumerate(points):
        if style == "mixed":
            point_style = "round" if k % 2 == 0 else "fine"
        else:
            point_style = style
        last = len(points) - 1
        ident = dep if k == 0 else dest if k == last else f"W{tag}{chr(ord('A') + k)}"
        kind = "APT" if k in (0, last) else ["ISEC", "VOR", "NDB"][k % 3]
        freq = {"APT": 0, "ISEC": 0, "VOR": 1130000 + 500 * k, "NDB": 3500 + 10 * k}[kind]
        w("[waypoint]")
        w(f"id={ident}")
        w(f"type={kind}")
        w(f"lat={coordinate(lat, point_style)}")
        w(f"lon={coordinate(lon, point_style)}")
        w(f"freq={freq}")
        w("")
    w("end")
    # The aircraft stands at the departure.
    start_style = "round" if style in ("round", "mixed", "equator", "meridian") else style
    lat, lon = points[0]
    for name in ("A:PLANE LATITUDE, degrees", "A:GPS POSITION LAT, degrees"):
        w(f"set {name} = {coordinate(lat, start_style)}")
    for name in ("A:PLANE LONGITUDE, degrees", "A:GPS POSITION LON, degrees"):
        w(f"set {name} = {coordinate(lon, start_style)}")
    w(f"set A:PLANE ALTITUDE, feet = {altitude}")
    w(f"set P:ZULU TIME, Seconds = {zulu}")
    w(f"set A:FUEL TOTAL QUANTITY WEIGHT, pounds = {fuel}")
    # Cruise speed and level on INIT, then LOAD ACTIVE on F-PLAN.
    for line in ("press ONOFF", "frame", f"type {speed}", "press L6", "frame", f"type {level}",
                 "press R6", "frame", "press FPLAN", f"type {dep}", "press L1", "frame",
                 f"type {dest}", "press L2", "frame", "press L4", "frame"):
        w(line)
    if index == 0:
        # The route tick (every second) computes the predictions again from the present
        # position; the load has computed them already.
        w("wait 1100")
    else:
        w("frame")
    # Every sub-page in each of the four columns: DIST, SPD/ALT, FUEL, UTC ETA.
    for subpage in range((len(points) - 2) // 6 + 1):
        if subpage > 0:
            w("press DOWN")
            w("frame")
        for column in range(4):
            if column > 0:
                w("press NEXTPAGE")
                w("frame")
            w("screen")
        w("press NEXTPAGE")
        w("frame")
    w("press PERF")
    w("frame")
    w("screen")
    w("cat Flight Simulator X files/KVVosk_FlightPlans/_temp.pln")


def routes_generated():
    out = [
        "# Generated routes, each written as a stored route and loaded with LOAD ACTIVE from the",
        "# aircraft at its departure, with round and non-round coordinates (whole, half and quarter",
        "# degrees, along the equator and along meridians, tenths, six decimals): ROUTE PROGRESS in",
        "# its four columns on every sub-page, STATUS 1/3 and the plan file handed to the simulator.",
        "# Route 0 is six 30 nm legs along the equator, whose leg times a truncation must cut.",
        GENERATED,
        # The unit on; each route calls up INIT with ON OFF from the page it is on.
        "press ONOFF FPLAN",
        "frame",
    ]
    rnd = random.Random(17)
    routes = [("equator", [(0, 0.5 * k) for k in range(7)])]
    routes += [generated_route(rnd, index) for index in range(1, 120)]
    for index, (style, points) in enumerate(routes):
        speed = rnd.choice([250, 280, 300, 300, 320]) if index else 300
        level = rnd.choice([100, 200, 290, 330, 370]) if index else 330
        zulu = rnd.choice([0, 36000, 43200, 50000, 86340]) if index else 36000
        fuel = rnd.choice([5000, 12000, 20000, 40000]) if index else 20000
        altitude = rnd.choice([0, 364, 1000, 5000]) if index else 0
        if index in KEPT:
            emit_route(out.append, index, style, points, speed, level, zulu, fuel, altitude)
    return out


for name, lines in (("radio_channels", radio_channels()), ("routes_generated", routes_generated())):
    with open(os.path.join(HERE, name + ".bench"), "w", newline="\n") as script:
        script.write("\n".join(lines) + "\n")
