#!/usr/bin/env python3
"""A rough replay of a command list over the cave's data: movement, carrying,
the puzzles, the lamp and the score, without dwarves, pirate or chance.
For checking a walkthrough's plan before the real game replays it."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import cavemap  # noqa: E402

WORDS = {  # the words the walkthrough uses, as (class, value)
    **{w: (0, v) for w, v in dict(
        east=43, west=44, north=45, south=46, ne=47, se=48, sw=49, nw=50, up=29,
        down=30, depression=63, plugh=65, xyzzy=62, plover=71, climb=56, e=43,
        w=44, n=45, s=46, u=29, d=30, cross=69, over=41).items()},
    **{w: (1, v) for w, v in dict(
        keys=1, lamp=2, grate=3, cage=4, rod=5, bird=8, door=9, pillow=10,
        clam=14, magazine=16, food=19, bottle=20, water=21, oil=22, plant=24,
        axe=28, dragon=31, troll=33, bear=35, gold=50, diamonds=51, silver=52,
        jewelry=53, coins=54, chest=55, eggs=56, trident=57, vase=58, emerald=59,
        pyramid=60, pearl=61, rug=62, spices=63, chain=64).items()},
    **{w: (2, v) for w, v in dict(
        take=1, drop=2, open=4, unlock=4, nothing=5, on=7, off=8, wave=9, kill=12,
        pour=13, throw=17, feed=21, fill=22, blast=23, score=24, fee=25, fie=25,
        foe=25, foo=25).items()},
}
FEE = dict(fee=1, fie=2, foe=3, foo=4)


class Game:
    def __init__(self):
        self.rows = {}
        for loc, row in cavemap.rows().items():
            self.rows[loc] = [(int(n) // 1000000, int(n) // 1000 % 1000, int(n) % 1000)
                              for n in row.split(",")[:-1]]
        self.place = [0] * 100
        self.fixed = [0] * 100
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
        self.lit = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 79, 100, 115, 116, 141, 142, 143, 144, 145}
        self.liquid = {1: 21, 3: 21, 4: 21, 7: 21, 38: 21, 95: 21, 113: 21, 24: 22}
        self.forced = {16, 20, 21, 22, 26, 31, 32, 40, 59, 79, 89, 90, 141, 142, 143, 144, 145}
        self.loc, self.lamp, self.turns, self.lampturns = 1, 330, 0, 0
        self.unseen, self.fee, self.deaths = 15, 0, 0
        self.bottle = 0  # 0 water, 1 empty, 2 oil
        self.log = []
        self.see()

    def carried(self):
        return [o for o in range(1, 100) if self.place[o] == -1]

    def here(self, o):
        return self.place[o] == -1 or self.place[o] == self.loc or self.fixed[o] == self.loc

    def dark(self):
        return self.loc not in self.lit and not (self.prop[2] == 1 and self.here(2))

    def see(self):
        if self.dark():
            return
        for o in range(1, 100):
            if (self.place[o] == self.loc or self.fixed[o] == self.loc) and self.prop[o] < 0:
                self.prop[o] = 1 if o in (62, 64) else 0
                self.unseen -= 1

    def cond(self, c):
        if c == 0 or c == 100:
            return True
        if c < 100:
            return False  # chance entries: assume the plain way
        if c < 200:
            return self.place[c - 100] == -1
        if c < 300:
            return self.here(c - 200)
        return self.prop[c % 100] != c // 100 - 3

    def travel(self, motion):
        counted = False
        for dest, m, c in self.rows[self.loc]:
            if not counted and m not in (1, motion):
                continue
            counted = True
            if not self.cond(c):
                continue
            if dest > 500:
                self.log.append(f"message {dest - 500}")
                return
            if dest == 301:
                held = self.carried()
                if held and held != [59]:
                    self.log.append("message 117")
                    return
                dest = 199 - self.loc
            elif dest == 302:
                self.place[59] = self.loc
                continue
            elif dest == 303:
                if self.prop[33] == 1:
                    self.prop[33] = 0
                    self.place[33], self.fixed[33] = 117, 122
                    self.place[34] = self.fixed[34] = 0
                    self.log.append("troll returns")
                    return
                dest = 122 if self.loc == 117 else 117
                if self.prop[33] == 0:
                    self.prop[33] = 1
                if self.place[35] == -1:
                    raise SystemExit("the bridge collapses under the bear")
            self.move(dest)
            return
        self.log.append("no way")

    def move(self, dest):
        if self.dark() and dest not in self.lit and not (self.prop[2] == 1 and self.place[2] == -1):
            self.log.append(f"RISK: dark to dark at {dest}")
        self.loc = dest
        if dest == 114 and self.place[55] == 0:
            self.place[55] = 114  # stands in for the pirate's visit
        if dest in self.forced:
            self.travel(1)
        else:
            self.see()

    def act(self, verb, obj, word):
        p = self.place
        if obj == 5 and (p[6] == -1 or (verb != 2 and self.here(6))):
            obj = 6
        if verb == 1:
            if self.fixed[obj] and not (obj == 35 and self.prop[35] == 2):
                raise SystemExit(f"can't take {obj}")
            if not self.here(obj):
                raise SystemExit(f"no {obj} here at {self.loc}")
            if len([o for o in self.carried() if o not in (21, 22)]) >= 7:
                raise SystemExit(f"hands full taking {obj} at turn {self.turns}")
            if obj == 8:
                if p[5] == -1 or p[4] != -1:
                    raise SystemExit("bird refuses")
                self.prop[8] = 1
            p[obj] = -1
        elif verb == 2:
            if p[obj] != -1:
                raise SystemExit(f"not carrying {obj}")
            p[obj] = self.loc
            if obj == 8 and self.here(11):
                p[11] = 0
                self.prop[11] = -1
            if obj == 8:
                self.prop[8] = 0
            if obj == 58 and self.loc != 96:
                self.prop[58] = 0 if p[10] == self.loc else 2
            if obj == 35 and self.here(33):
                p[33] = self.fixed[33] = 0
                p[34], self.fixed[34] = 117, 122
                self.prop[33] = 2
        elif verb == 4:
            if obj == 3:
                self.prop[3] = 1
            elif obj == 14:
                assert p[57] == -1 and p[14] == self.loc
                p[14] = 0
                p[15] = self.loc
                p[61] = 105
            elif obj == 64:
                assert self.prop[35] == 1
                self.prop[64] = 0
                self.fixed[64] = 0
                self.prop[35] = 2
                self.fixed[35] = 0
        elif verb == 7:
            self.prop[2] = 1
            self.see()
        elif verb == 8:
            self.prop[2] = 0
        elif verb == 9:
            assert obj == 5 and p[5] == -1 and self.here(12)
            self.prop[12] = 1 - self.prop[12]
        elif verb == 13:
            liquid = 21 if self.bottle == 0 else 22 if self.bottle == 2 else None
            assert liquid and p[20] == -1
            self.bottle = 1
            if self.here(24):
                assert liquid == 21
                self.prop[24] = (self.prop[24] + 2) % 6
                self.prop[25] = self.prop[24] // 2
            elif self.here(9):
                self.prop[9] = 1 if liquid == 22 else 0
        elif verb == 22:
            assert p[20] == -1
            if self.bottle == 1:
                self.bottle = 2 if self.liquid.get(self.loc) == 22 else 0
                assert self.loc in self.liquid
        elif verb == 17:
            assert p[obj] == -1
            if 50 <= obj < 100 and self.here(33):
                p[obj] = 0
                p[33] = self.fixed[33] = 0
                p[34], self.fixed[34] = 117, 122
            else:
                self.act(2, obj, word)
        elif verb == 21:
            assert obj == 35 and self.here(19)
            p[19] = 0
            self.prop[35] = 1
        elif verb == 12:
            assert obj == 31 and self.here(31)
            self.pending_dragon = True
        elif verb == 5:
            pass
        elif verb == 23:
            assert self.closed and self.loc == 116 and self.place[6] == 115
            self.log.append("blast: bonus 45")
        elif verb == 25:
            n = FEE[word]
            if n != abs(self.fee) + 1:
                raise SystemExit("fee fie out of order")
            self.fee = n
            if n == 4:
                self.fee = 0
                if p[56] == 0:
                    p[56] = 92
        else:
            raise SystemExit(f"verb {verb} not simulated")

    clock1, clock2, closing, closed, closed_now = 30, 50, False, False, False

    def clocks(self):
        if self.unseen == 0 and self.loc > 14 and self.loc != 33:
            self.clock1 -= 1
            if self.clock1 == 0:
                self.closing, self.clock1 = True, -1
                self.log.append("closing")
                self.place[33] = self.fixed[33] = 0
                return
        if self.clock1 < 0:
            self.clock2 -= 1
            if self.clock2 == 0:
                self.closed = self.closed_now = True
                for o in (20, 24, 15, 2, 5, 17, 23):
                    self.place[o] = 115
                for o in (3, 11, 8, 4, 6, 10):
                    self.place[o] = 116
                for o in self.carried():
                    self.place[o] = 0
                self.loc = 115
                self.log.append(f"closed at turn {self.turns}")

    def command(self, line):
        if self.fee < 0:
            self.fee = 0
        elif self.fee > 0:
            self.fee = -self.fee
        if self.prop[2] == 1:
            self.lamp -= 1
            self.lampturns += 1
        self.turns += 1
        self.clocks()
        if self.closed_now:
            self.closed_now = False
            return
        words = line.split()
        if getattr(self, "pending_dragon", False):
            self.pending_dragon = False
            assert words[0] == "yes"
            self.prop[31] = 2
            self.fixed[31] = -1
            self.fixed[62] = 0
            for o in range(1, 100):
                if self.place[o] in (119, 121):
                    self.place[o] = 120
            self.place[31] = self.place[62] = 120
            self.prop[62] = 0  # see the report: the rug must reach state 0
            self.loc = 120
            return
        first = WORDS[words[0]]
        second = WORDS[words[1]] if len(words) > 1 else None
        if first[0] == 0:
            self.travel(first[1])
        elif first[0] == 2:
            self.act(first[1], second[1] if second else 2 if first[1] in (7, 8) else 0, words[0])


def main():
    g = Game()
    lines = pathlib.Path(sys.argv[1]).read_text().split("\n")
    for line in lines[1:]:
        if not line:
            continue
        g.command(line)
        for note in g.log:
            print(f"turn {g.turns} ({line}): {note}")
        g.log.clear()
    atthree = [o for o in range(50, 65) if g.place[o] == 3 and g.prop[o] == 0]
    print(f"at {g.loc}, turns {g.turns}, lamp used {g.lampturns}, unseen {g.unseen}")
    print("treasures home:", atthree, "missing:", [o for o in range(50, 65) if o not in atthree])
    print("magazine at", g.place[16], "carried", g.carried())


if __name__ == "__main__":
    main()
