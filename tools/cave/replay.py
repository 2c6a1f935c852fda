#!/usr/bin/env python3
"""Replays a command list the way the rules play it, dwarves, pirate and the
seeded generator included, and prints what happens that matters to a route:
dwarves, knives, thefts, refusals, the clocks, the score. A planning aid for
tests/kaverna/data/walkthrough.txt; the game itself has the last word.
Usage: replay.py walkthrough.txt [--trace]"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import cavemap  # noqa: E402
from words import WORDS, FEE  # noqa: E402

COND = [0] * 146
for first, values in ((1, "5,1,5,5,1,1,5,17,1,1"), (13, "32,0,0,2,0,0,64,2"), (21, "2,2,0,6,0,2"),
                      (31, "2,2,0,0,0,0,0,4,0,2"), (42, "128,128,128,128,136,136,136,128,128"),
                      (51, "128,128,128,136,128,136,0,8,2"), (79, "3,128,136,136,0,0,8,136,128,0,2,2"),
                      (95, "4,0,0,0,0,1"), (113, "4,0,1,1"), (122, "8,8,8,8,8,8,8,8,8"),
                      (141, "3,3,3,3,3")):
    for i, v in enumerate(values.split(",")):
        COND[first + i] = int(v)


class Ended(Exception):
    pass


class Replay:
    def __init__(self, lines, trace=False, decide=None, quiet=False):
        self.lines, self.trace = iter(lines), trace
        self.decide, self.quiet, self.asking = decide, quiet, False
        self.history = []
        self.seedv = 511
        self.rows = {loc: [(int(n) // 1000000, int(n) // 1000 % 1000, int(n) % 1000)
                           for n in row.split(",")[:-1]] for loc, row in cavemap.rows().items()}
        self.place, self.fixed = [0] * 201, [0] * 201
        self.prop = [0] * 50 + [-1] * 50
        for first, values in ((1, "3,3,8,10,11,0,14,13,94,96"), (11, "19,17,101,103,0,106,0,0,3,3"),
                              (23, "109,25,23,111,35,0,97"), (31, "119,117,117,0,130,0,126,140,0,96"),
                              (50, "18,27,28,29,30"), (56, "92,95,97,100,101,0,119,127,130")):
            for i, v in enumerate(values.split(",")):
                self.place[first + i] = int(v)
        for first, values in ((3, "9,0,0,0,15,0,-1"), (11, "-1,27,-1,0,0,0,-1"),
                              (23, "-1,-1,67,-1,110,0,-1,-1"), (31, "121,122,122,0,-1,-1,-1,-1,0,-1"),
                              (62, "121,0,-1")):
            for i, v in enumerate(values.split(",")):
                self.fixed[first + i] = int(v)
        self.loc, self.newloc, self.oldloc, self.oldloc2 = 2, 1, 2, 2
        self.moves = self.turn_no = 0
        self.unseen, self.lost, self.holding = 15, 0, 0
        self.lamp, self.warned = 330, False
        self.clock1, self.clock2, self.closing, self.closed, self.panic = 30, 50, False, False, False
        self.wasdark = False
        self.knifeloc = 0
        self.activity, self.killed, self.deaths = 0, 0, 0
        self.dloc = [0, 19, 27, 33, 44, 64, 114]
        self.odloc = [0] * 7
        self.dseen = [False] * 7
        self.fee = 0
        self.bonus = 0
        self.ended = False
        self.lampturns = 0
        self.line = ""

    # The generator and chance.
    def rnd(self):
        self.seedv = (self.seedv * 1103515245 + 12345) & 0xFFFFFFFF
        return (self.seedv >> 16) & 0x7FFF

    def pct(self, n):
        return self.rnd() % 100 < n

    def say(self, text):
        self.history.append((self.turn_no, text))
        if self.quiet:
            return
        print(f"  [{self.turn_no:3} {self.line!r} @{self.loc}] {text}")

    # Where things are.
    def toting(self, o):
        return self.place[o] == -1

    def at(self, o):
        return self.place[o] == self.loc or self.fixed[o] == self.loc

    def here(self, o):
        return self.toting(o) or self.at(o)

    def lit(self, loc):
        return COND[loc] & 1

    def dark(self):
        return not self.lit(self.loc) and not (self.prop[2] == 1 and self.here(2))

    def forced(self, loc):
        return COND[loc] in (2, 3)

    def carry(self, o):
        if self.place[o] == -1:
            return
        self.place[o] = -1
        self.holding += 1

    def drop(self, o, where):
        if self.place[o] == -1:
            self.holding -= 1
        self.place[o] = where

    def juggle_troll_away(self):
        self.place[33] = self.fixed[33] = 0
        self.place[34], self.fixed[34] = 117, 122

    def liquid_in_bottle(self):
        return {0: 21, 2: 22}.get(self.prop[20])

    # A turn.
    def play(self):
        while True:
            if self.closing and 0 < self.newloc < 9:
                self.say("message 130")
                self.newloc = self.loc
                if not self.panic:
                    self.panic, self.clock2 = True, 15
            self.dwarves()
            if self.newloc != self.loc:
                self.moves += 1
                self.loc = self.newloc
                if self.loc == 0:
                    self.death()
                    continue
                if self.forced(self.loc):
                    self.travel(1)
                    continue
                if self.wasdark and self.dark() and self.pct(35):
                    self.say("FELL INTO A PIT")
                    self.death()
                    continue
                self.describe()
            break
        if self.closed and self.toting(15) and self.prop[15] < 0:
            pass
        if self.closed:
            for o in range(1, 100):
                if self.toting(o) and self.prop[o] < 0:
                    self.prop[o] = -1 - self.prop[o]
        self.wasdark = self.dark()
        if self.knifeloc > 0 and self.knifeloc != self.loc:
            self.knifeloc = 0
        if self.clocks():
            return
        self.command()

    def describe(self):
        if self.loc == 33 and not self.closing and self.pct(25):
            pass
        if self.dark():
            return
        self.list_objects()

    def list_objects(self):
        for o in range(1, 100):
            if not self.at(o) or (o == 7 and self.toting(50)):
                continue
            if self.prop[o] < 0:
                if self.closed:
                    continue
                self.prop[o] = 1 if o in (62, 64) else 0
                self.unseen -= 1
                if self.trace:
                    self.say(f"sees treasure {o}, {self.unseen} unseen")
        if self.unseen == self.lost and self.unseen != 0 and self.lamp > 35:
            self.lamp = 35

    def dwarves(self):
        n = self.newloc
        if n == 0 or self.forced(n) or COND[n] & 8:
            return
        if self.activity == 0:
            if n > 14:
                self.activity = 1
            return
        if self.activity == 1:
            if n < 15 or self.pct(95):
                return
            self.activity = 2
            for _ in range(2):
                if self.pct(50):
                    self.dloc[1 + self.rnd() % 5] = 0
            for i in range(1, 6):
                if self.dloc[i] == n:
                    self.dloc[i] = 18
                self.odloc[i] = self.dloc[i]
            self.say("DWARF APPEARS (message 3), axe dropped")
            self.place[28] = n
            return
        total = attack = stick = 0
        for i in range(1, 7):
            if self.dloc[i] == 0:
                continue
            cand = None
            for _ in range(19):
                c = self.rnd() % 107 + 15
                if c == self.odloc[i] or c == self.dloc[i] or (i == 6 and COND[c] & 8):
                    continue
                cand = c
                break
            if cand is None:
                cand = self.odloc[i]
            self.odloc[i], self.dloc[i] = self.dloc[i], cand
            if not (self.dseen[i] and n > 14):
                self.dseen[i] = n in (self.dloc[i], self.odloc[i])
            if not self.dseen[i]:
                continue
            self.dloc[i] = n
            if i == 6:
                self.pirate()
                continue
            total += 1
            if self.odloc[i] == self.dloc[i]:
                attack += 1
                if self.knifeloc >= 0:
                    self.knifeloc = n
                if self.rnd() % 1000 < 95 * (self.activity - 2):
                    stick += 1
        if total == 0:
            return
        self.say(f"{total} dwarf(s) here")
        if attack == 0:
            return
        if self.activity == 2:
            self.activity = 3
        self.say(f"{attack} knife(s) thrown, {stick} hit")
        if stick:
            self.oldloc2 = self.loc
            self.say("KILLED BY A KNIFE")
            self.death()

    def pirate(self):
        n = self.newloc
        if n == 114 or self.prop[55] >= 0:
            return
        carrying = False
        treasure_here = False
        for j in range(50, 65):
            if j == 60 and n in (self.place[60], self.place[59]):
                continue
            if self.toting(j):
                carrying = True
                break
            if self.place[j] == n or self.fixed[j] == n:
                treasure_here = True
        if carrying:
            self.say("PIRATE STEALS (128)")
            if self.place[36] == 0:
                self.place[55] = 114
            self.place[36] = 140
            for j in range(50, 65):
                if j == 60 and n in (self.place[60], self.place[59]):
                    continue
                if self.place[j] == n and self.fixed[j] == 0:
                    self.place[j] = 114
                if self.toting(j):
                    self.drop(j, 114)
            self.dloc[6] = self.odloc[6] = 114
            self.dseen[6] = False
            return
        if (not treasure_here and self.unseen == self.lost + 1 and self.place[55] == 0
                and self.here(2) and self.prop[2] == 1):
            self.say("PIRATE LEAVES THE CHEST (186)")
            self.place[55] = 114
            self.place[36] = 140
            self.dloc[6] = self.odloc[6] = 114
            self.dseen[6] = False
            return
        if self.odloc[6] != self.dloc[6] and self.pct(20):
            pass

    def clocks(self):
        if self.fee > 0:
            self.fee = -self.fee
        elif self.fee < 0:
            self.fee = 0
        if self.unseen == 0 and self.loc > 14 and self.loc != 33:
            self.clock1 -= 1
            if self.clock1 == 0:
                self.prop[3] = self.prop[12] = 0
                self.dseen = [False] * 7
                self.juggle_troll_away()
                if self.prop[35] != 3:
                    self.place[35] = self.fixed[35] = 0
                self.prop[64] = self.fixed[64] = 0
                self.prop[28] = self.fixed[28] = 0
                self.say("CAVE CLOSING (129)")
                self.clock1, self.closing = -1, True
                return False
        if self.clock1 < 0:
            self.clock2 -= 1
            if self.clock2 == 0:
                self.prop[20] = -2
                for o in (20, 24, 15, 2, 5, 17, 23):
                    self.place[o] = 115
                for o in (3, 11, 8, 4, 6, 10):
                    self.place[o] = 116
                self.prop[11] = self.prop[8] = -2
                self.fixed[23] = 116
                self.holding = 0
                for o in range(1, 100):
                    if self.toting(o):
                        self.place[o] = 0
                self.loc = self.oldloc = self.newloc = 115
                self.say("CAVE CLOSED (132)")
                self.closed = True
                return True
        if self.prop[2] == 1:
            self.lamp -= 1
            self.lampturns += 1
            if self.lamp == 0:
                self.say("LAMP OUT")
        return False

    def death(self):
        self.deaths += 1
        raise Ended("the player died")

    def read(self):
        line = self.decide(self) if self.decide else next(self.lines, None)
        if line is None:
            raise Ended("commands ran out")
        self.line = line.strip().lower()
        return self.line

    def command(self):
        self.turn_no += 1
        if self.turn_no > 700:
            raise Ended("too many turns")
        words = self.read().split()
        if any(w not in WORDS for w in words):
            self.say(f"UNKNOWN WORD in {words}")
            self.rnd()
            return
        first = WORDS[words[0]]
        second = WORDS[words[1]] if len(words) > 1 else None
        if first[0] == 0:
            self.motion(first[1])
            return
        verb = first[1] if first[0] == 2 else (second[1] if second else 0)
        obj = first[1] if first[0] == 1 else (second[1] if second else 0)
        self.action(verb, obj, words[0])

    def motion(self, m):
        self.oldloc2, self.oldloc = self.oldloc, self.loc
        self.travel(m)

    def travel(self, motion):
        draw = self.rnd() % 100
        counted = False
        for dest, m, c in self.rows[self.loc]:
            if not counted and m not in (1, motion):
                continue
            counted = True
            ok = (c == 0 or c == 100 or (c < 100 and draw < c)
                  or (100 < c < 200 and self.toting(c - 100))
                  or (200 <= c < 300 and self.here(c - 200))
                  or (c >= 300 and self.prop[c % 100] != c // 100 - 3))
            if not ok:
                continue
            if dest > 500:
                self.say(f"message {dest - 500}")
                self.newloc = self.loc
                return
            if dest == 301:
                held = [o for o in range(1, 100) if self.toting(o)]
                if held and held != [59]:
                    self.say("message 117")
                    self.newloc = self.loc
                    return
                self.newloc = 199 - self.loc
                return
            if dest == 302:
                self.drop(59, self.loc)
                continue
            if dest == 303:
                if self.prop[33] == 1:
                    self.say("troll steps out (state 1)")
                    self.prop[33] = 0
                    self.place[34] = self.fixed[34] = 0
                    self.place[33], self.fixed[33] = 117, 122
                    self.newloc = self.loc
                    return
                self.newloc = 122 if self.loc == 117 else 117
                if self.prop[33] == 0:
                    self.prop[33] = 1
                if self.toting(35):
                    self.say("BRIDGE COLLAPSES")
                    self.death()
                return
            self.newloc = dest
            return
        self.say(f"REFUSED motion {motion}")
        self.newloc = self.loc

    def dwarf_here(self):
        return self.activity >= 2 and any(self.dloc[i] == self.loc for i in range(1, 6))

    def action(self, verb, obj, word):
        p = self.place
        if obj == 5 and (self.toting(6) or (verb != 2 and self.here(6))):
            obj = 6
        if obj == 24 and self.at(25) and self.prop[25] == 0:
            obj = 25
        if obj and obj != 17 and not self.here(obj) and not (
                obj in (21, 22) and (self.liquid_in_bottle() == obj and self.here(20))):
            self.say(f"NOT HERE: object {obj}")
            return
        if obj == 17 and not self.dwarf_here():
            self.say("NO DWARF HERE")
            return
        if verb == 1:
            if obj == 0:
                here = [o for o in range(1, 100) if p[o] == self.loc]
                if len(here) != 1 or self.dwarf_here():
                    self.say("take what?")
                    return
                obj = here[0]
            if self.toting(obj):
                self.say("already carrying")
                return
            if self.fixed[obj]:
                self.say(f"CAN'T TAKE {obj}")
                return
            if self.holding >= 7:
                self.say(f"HANDS FULL taking {obj}")
                return
            if obj == 8 and self.prop[8] == 0:
                if self.toting(5) or not self.toting(4):
                    self.say("BIRD REFUSES")
                    return
                self.prop[8] = 1
            if obj in (4, 8) and self.prop[8] == 1:
                self.carry(4 if obj == 8 else 8)
            if obj == 20 and self.liquid_in_bottle():
                p[self.liquid_in_bottle()] = -1
            self.carry(obj)
        elif verb == 2:
            if not self.toting(obj):
                self.say(f"NOT CARRYING {obj}")
                return
            if obj == 8 and self.here(11):
                p[11] = 0
                self.prop[11] = -1
            elif obj == 35 and self.at(33):
                self.say("bear scares the troll (163)")
                self.juggle_troll_away()
                self.prop[33] = 2
            elif obj == 58 and self.loc != 96:
                self.prop[58] = 0 if p[10] == self.loc else 2
                if self.prop[58] == 2:
                    self.fixed[58] = -1
                    self.say("VASE BREAKS")
            if obj == 4 and self.prop[8] == 1:
                self.drop(8, self.loc)
            if obj == 8:
                self.prop[8] = 0
            self.drop(obj, self.loc)
        elif verb == 4:
            if obj == 3:
                if not self.toting(1):
                    self.say("no keys")
                    return
                self.prop[3] = 1
            elif obj == 14:
                if not self.toting(57) or self.toting(14):
                    self.say("CLAM WON'T OPEN")
                    return
                p[14] = 0
                p[15] = self.loc
                p[61] = 105
            elif obj == 64:
                if self.prop[35] == 0:
                    self.say("BEAR TOO WILD")
                    return
                self.prop[64] = self.fixed[64] = 0
                if self.prop[35] != 3:
                    self.prop[35] = 2
                self.fixed[35] = 0
        elif verb in (5,):
            pass
        elif verb == 7:
            self.prop[2] = 1
        elif verb == 8:
            self.prop[2] = 0
        elif verb == 9:
            if self.toting(5) and self.here(12) and not self.closing:
                self.prop[12] = 1 - self.prop[12]
            else:
                self.say("WAVE DID NOTHING")
        elif verb == 13:
            liquid = self.liquid_in_bottle()
            if not liquid or not self.toting(20):
                self.say("NOTHING TO POUR")
                return
            self.prop[20] = 1
            p[liquid] = 0
            if self.here(24) and liquid == 21:
                self.prop[24] = (self.prop[24] + 2) % 6
                self.prop[25] = self.prop[24] // 2
            elif self.here(9):
                self.prop[9] = 1 if liquid == 22 else 0
        elif verb == 22:
            here = COND[self.loc] & 4
            if self.prop[20] != 1:
                self.say("bottle already full")
            elif not here:
                self.say("NO LIQUID HERE")
            else:
                self.prop[20] = 2 if COND[self.loc] & 2 else 0
                p[self.liquid_in_bottle()] = -1
        elif verb == 17:
            if not self.toting(obj):
                self.say(f"NOT CARRYING {obj}")
                return
            if 50 <= obj < 100 and self.at(33):
                self.drop(obj, 0)
                self.juggle_troll_away()
            elif obj == 28:
                if self.dwarf_here():
                    if self.pct(33):
                        for i in range(1, 6):
                            if self.dloc[i] == self.loc:
                                self.dloc[i], self.dseen[i] = 0, False
                                break
                        self.killed += 1
                        self.say("killed a dwarf")
                    else:
                        self.say("axe missed")
                    self.drop(28, self.loc)
                else:
                    self.say("NO DWARF TO THROW AT")
                    self.drop(28, self.loc)
            else:
                self.action(2, obj, word)
        elif verb == 21:
            if obj == 35 and self.here(19):
                self.drop(19, 0)
                self.prop[35] = 1
                self.prop[28], self.fixed[28] = 0, 0
            else:
                self.say("FEED FAILED")
        elif verb == 12:
            if obj == 31 and self.prop[31] == 0:
                self.asking = True
                answer = self.read()
                self.asking = False
                if answer != "yes":
                    self.say("no to the dragon")
                    return
                self.prop[31] = 2
                self.fixed[31] = -1
                self.fixed[62] = 0
                self.prop[62] = 0
                for o in range(1, 100):
                    if p[o] in (119, 121):
                        p[o] = 120
                p[31] = p[62] = 120
                self.newloc = 120
            else:
                self.say("KILL FAILED")
        elif verb == 25:
            n = FEE[word]
            if n != abs(self.fee) + 1:
                self.say("FEE FIE OUT OF ORDER")
                self.fee = 0
                return
            self.fee = n
            if n == 4:
                self.fee = 0
                if p[56] == 92 or (self.toting(56) and self.loc == 92):
                    self.say("nothing happens")
                    return
                if p[56] == 0 and p[33] == 0 and self.prop[33] == 0:
                    self.prop[33] = 1
                if self.toting(56):
                    self.holding -= 1
                p[56] = 92
        elif verb == 23:
            if not self.closed:
                self.say("BLAST: not closed")
                return
            self.bonus = 135 if self.here(6) else 134 if self.loc == 115 else 133
            self.say(f"BLAST bonus message {self.bonus}")
            self.ended = True
            raise Ended("blast")
        elif verb == 24:
            self.say(f"score now {self.score()}")
        else:
            self.say(f"verb {verb} not modelled")

    def score(self):
        s = 0
        for o in range(50, 80):
            if self.prop[o] >= 0:
                s += 2
            if self.place[o] == 3 and self.prop[o] == 0:
                s += (14 if o == 55 else 12 if o < 55 else 16) - 2
        s += 30 - 10 * self.deaths
        s += 25 if self.activity else 0
        s += 25 if self.closing else 0
        if self.closed:
            s += {0: 10, 135: 25, 134: 30, 133: 45}[self.bonus]
        s += 4 + 2 + (1 if self.place[16] == 108 else 0)
        return s


def main():
    lines = pathlib.Path(sys.argv[1]).read_text().splitlines()
    game = Replay(lines[1:], trace="--trace" in sys.argv)
    try:
        while True:
            game.play()
    except Ended as why:
        print(f"ended: {why}; turn {game.turn_no}, lamp used {game.lampturns}, "
              f"lamp left {game.lamp}, unseen {game.unseen}, score {game.score()}")
        missing = [o for o in range(50, 65) if not (game.place[o] == 3 and game.prop[o] == 0)]
        print("treasures not home:", missing, "killed dwarves:", game.killed)


if __name__ == "__main__":
    main()
