#!/usr/bin/env python3
"""Checks headless fight reports (one JSON object per line) against the rules of a fight.

Usage: check_fight_report.py REPORT [EXPECTED_FIGHTS]
Exits 1 and names the fight and the broken rule when a line does not hold.
"""
import json
import sys

KINDS = ["SimpleHit", "Shunt", "Kiss", "SideSwipe", "HeadOn", "TBone"]
# What the arena's gadgets did: kick platform throws (kicks, cars thrown), cars taken over by
# acceleration zones, jammed pairs pushed apart, cars put back on their wheels.
GADGETS = ["kicks", "thrown", "zone_pushes", "unstucks", "recoveries"]
FIELDS = ["fight", "seed", "league", "league_name", "stage", "arena", "duration", "ended_by",
          "participants", "player_place", "hits", "points_by_kind", "kills", "camera_blocked", "gadgets", "coins_before", "coins_after",
          "standings"]
# stuck: seconds under 1 unit/s with the throttle on; upside_down: seconds on the roof or side,
# upside_down_longest the longest unbroken spell of them.
PERSON_FIELDS = ["id", "name", "car", "points", "kills", "deaths", "damage_dealt", "damage_taken", "stuck",
                 "upside_down", "upside_down_longest"]
ROUND_TIME = 80.0


def check(line_no, fight):
    problems = []
    for f in FIELDS:
        if f not in fight:
            problems.append(f"missing field {f}")
    if problems:
        return problems
    if fight["ended_by"] not in ("timer", "last_car"):
        problems.append(f"ended_by is {fight['ended_by']!r}")
    if fight["ended_by"] == "timer" and abs(fight["duration"] - ROUND_TIME) > 0.1:
        problems.append(f"a fight ended by the clock lasted {fight['duration']} s")
    if not 0 < fight["duration"] <= ROUND_TIME + 0.1:
        problems.append(f"duration {fight['duration']} s is outside (0, 80]")
    people = fight["participants"]
    if not 2 <= len(people) <= 8:
        problems.append(f"{len(people)} participants")
    ids = [p["id"] for p in people]
    if -1 not in ids:
        problems.append("the player is not among the participants")
    elif fight["player_place"] != ids.index(-1) + 1:
        problems.append(f"player_place {fight['player_place']} but the player is listed at {ids.index(-1) + 1}")
    if len(set(ids)) != len(ids):
        problems.append("a participant is listed twice")
    for a, b in zip(people, people[1:]):
        if a["points"] < b["points"] or (a["points"] == b["points"] and b["id"] == -1):
            problems.append(f"ranking out of order at {a['name']} ({a['points']}) and {b['name']} ({b['points']})")
    for p in people:
        missing = [f for f in PERSON_FIELDS if f not in p]
        if missing:
            problems.append(f"{p.get('name', '?')} lacks {', '.join(missing)}")
            continue
        if min(p["points"], p["kills"], p["deaths"], p["damage_dealt"], p["damage_taken"], p["stuck"],
               p["upside_down"], p["upside_down_longest"]) < 0:
            problems.append(f"negative figures for {p['name']}")
        if p["stuck"] > fight["duration"] + 0.1:
            problems.append(f"{p['name']} was stuck {p['stuck']} s in a {fight['duration']} s fight")
        if p["upside_down"] > fight["duration"] + 0.1:
            problems.append(f"{p['name']} was upside down {p['upside_down']} s in a {fight['duration']} s fight")
        if p["upside_down_longest"] > p["upside_down"] + 0.001:
            problems.append(f"{p['name']}'s longest spell upside down ({p['upside_down_longest']} s) is longer than "
                            f"all its time upside down ({p['upside_down']} s)")
    if sorted(fight["points_by_kind"]) != sorted(KINDS + ["CarDestroyed"]):
        problems.append(f"points by kind malformed: {fight['points_by_kind']}")
    elif sum(fight["points_by_kind"].values()) != sum(p["points"] for p in people):
        problems.append("points by kind do not add up to the drivers' points")
    if sum(p["kills"] for p in people) > fight["kills"]:
        problems.append("more kills credited than cars destroyed")
    if sum(p["deaths"] for p in people) != fight["kills"]:
        problems.append("deaths do not add up to the cars destroyed")
    if sorted(fight["hits"]) != sorted(KINDS) or any(v < 0 for v in fight["hits"].values()):
        problems.append(f"hits by kind malformed: {fight['hits']}")
    blocked = fight["camera_blocked"]
    if not isinstance(blocked, (int, float)) or isinstance(blocked, bool) or not 0 <= blocked <= fight["duration"] + 0.1:
        problems.append(f"camera_blocked {blocked!r} is not seconds within the {fight['duration']} s fight")
    gadgets = fight["gadgets"]
    if sorted(gadgets) != sorted(GADGETS) or any(not isinstance(v, int) or v < 0 for v in gadgets.values()):
        problems.append(f"gadgets malformed: {gadgets}")
    elif gadgets["thrown"] > 0 and gadgets["kicks"] == 0:
        problems.append("cars thrown without a kick")
    if fight["coins_after"] < fight["coins_before"]:
        problems.append("the fight lost coins")
    standings = fight["standings"]
    for a, b in zip(standings, standings[1:]):
        if a[1] < b[1] or (a[1] == b[1] and b[0] == -1):
            problems.append(f"standings out of order: {standings}")
            break
    return problems


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    lines = [l for l in open(sys.argv[1], encoding="utf-8").read().splitlines() if l.strip()]
    failed = False
    for i, line in enumerate(lines, 1):
        try:
            fight = json.loads(line)
        except json.JSONDecodeError as e:
            print(f"line {i}: not JSON ({e})")
            failed = True
            continue
        for p in check(i, fight):
            print(f"fight {fight.get('fight', i)}: {p}")
            failed = True
    if len(sys.argv) > 2 and len(lines) != int(sys.argv[2]):
        print(f"expected {sys.argv[2]} fights, the report has {len(lines)}")
        failed = True
    if not failed:
        print(f"{len(lines)} fights checked: every rule holds")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
