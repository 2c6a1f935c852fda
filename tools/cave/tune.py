#!/usr/bin/env python3
"""Turns a route plan into a command list for seed 511: follows the plan, picks
up the dwarves' axe, throws it whenever a dwarf is in the room, skips steps the
pirate has made pointless, and where the player would die, inserts a pause a
few turns earlier so the dice fall differently. Writes the commands to stdout.
Usage: tune.py plan.txt > walkthrough.txt
Plan words of its own: 'deposit' drops every carried treasure (the pillow
first, so the vase lands softly), 'collect' takes every treasure lying here,
'waitclosed' pauses until the cave has closed, 'visitden' goes from the
hut to the pirate's den and back when his chest is there unseen."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from replay import Ended, Replay  # noqa: E402
from words import WORDS  # noqa: E402

NAMES = {v: w for w, (c, v) in WORDS.items() if c == 1}
NAMES[5] = "rod"


class Decider:
    def __init__(self, plan, pauses):
        self.plan, self.pauses, self.i = list(plan), pauses, 0
        self.out, self.queue = [], []

    def emit(self, cmd):
        self.out.append(cmd)
        return cmd

    def __call__(self, g):
        if g.asking:
            return self.emit(self.plan_next(g, raw=True))
        if len(self.out) in self.pauses:
            return self.emit("nothing")
        if self.queue:
            return self.emit(self.queue.pop(0))
        axe_free = g.place[28] == g.loc and g.fixed[28] == 0
        if axe_free and g.holding < 7 and not g.closed and g.activity >= 2:
            return self.emit("take axe")
        if g.dwarf_here() and g.toting(28):
            return self.emit("throw axe")
        return self.emit(self.plan_next(g))

    def plan_next(self, g, raw=False):
        while True:
            if self.i >= len(self.plan):
                return None
            cmd = self.plan[self.i]
            self.i += 1
            if raw:
                return cmd
            words = cmd.split()
            if cmd == "waitclosed":
                if g.closed:
                    continue
                self.i -= 1
                return "nothing"
            if cmd == "deposit":
                held = [o for o in range(50, 65) if g.toting(o)]
                if g.toting(58) and g.toting(10):
                    self.queue.append("drop pillow")
                self.queue += [f"drop {NAMES[o]}" for o in held if o != 58]
                if g.toting(58):
                    self.queue.append("drop vase")
                if not self.queue:
                    continue
                return self.queue.pop(0)
            if cmd == "visitden":
                if g.loc == 3 and g.place[55] == 114 and g.prop[55] < 0:
                    trip = ["plugh", "nw", "down", "south", "down", "collect", "up", "north",
                            "up", "se", "plugh", "deposit"]
                    if g.prop[2] != 1:
                        trip = ["on"] + trip[:-1] + ["off", "deposit"]
                    self.plan[self.i:self.i] = trip
                continue
            if cmd == "collect":
                lying = [o for o in range(50, 65) if g.place[o] == g.loc and g.fixed[o] == 0]
                room = 7 - g.holding
                self.queue += [f"take {NAMES[o]}" for o in lying[:room]]
                if not self.queue:
                    continue
                return self.queue.pop(0)
            if len(words) == 2 and words[1] in WORDS and WORDS[words[1]][0] == 1:
                obj = WORDS[words[1]][1]
                if words[0] in ("drop", "throw") and obj >= 50 and not g.toting(obj):
                    continue
                if words[0] == "take" and obj >= 50 and not g.here(obj):
                    continue
                if words[0] == "take" and g.holding >= 7 and g.toting(28):
                    self.queue.append(cmd)
                    return "drop axe"
            return cmd


def run(plan, pauses):
    decider = Decider(plan, pauses)
    game = Replay([], decide=decider, quiet=True)
    try:
        while True:
            game.play()
    except Ended as why:
        return game, decider, str(why)
    except StopIteration:
        return game, decider, "commands ran out"


def main():
    plan = [l.strip() for l in pathlib.Path(sys.argv[1]).read_text().splitlines()
            if l.strip() and not l.startswith("#")]
    pauses = set()
    for attempt in range(400):
        game, decider, why = run(plan, pauses)
        if why != "the player died":
            break
        died = len(decider.out)
        for back in range(1, 12):
            trial = pauses | {max(1, died - back)}
            g2, d2, w2 = run(plan, trial)
            if w2 != "the player died" or len(d2.out) > died + 3:
                pauses = trial
                break
        else:
            pauses = pauses | {max(1, died - 1)}
    print(f"# {why}; score {game.score()}, lamp used {game.lampturns}, "
          f"turns {game.turn_no}", file=sys.stderr)
    print("# not home:", [o for o in range(50, 65)
                          if not (game.place[o] == 3 and game.prop[o] == 0)], file=sys.stderr)
    for turn, text in game.history:
        print(f"#   {turn}: {text}", file=sys.stderr)
    print("no")
    for cmd in decider.out:
        if cmd:
            print(cmd)


if __name__ == "__main__":
    main()
