"""The cave's passages: one list of (destination, motions, condition) per location.

Destination: a location 1..300, a special route 301..303, or 500 + a message.
Condition: 0 always, 1..99 per cent, 100+o carrying o, 200+o o here,
300+o / 400+o / 500+o / 700+o state of o is not 0 / 1 / 2 / 4.
A conditional entry is always followed by its fallback for the same motion, so
a refused way never falls through to another motion's destination.
"""

M = dict(
    ANY=1, ROAD=2, ENTER=3, UPSTREAM=4, DOWNSTREAM=5, FOREST=6, FORWARD=7,
    VALLEY=9, STAIRS=10, OUT=11, BUILDING=12, GULLY=13, STREAM=14, ROCK=15,
    BED=16, CRAWL=17, COBBLE=18, IN=19, SURFACE=20, DARK=22, PASSAGE=23,
    LOW=24, CANYON=25, AWKWARD=26, GIANT=27, VIEW=28, U=29, D=30, PIT=31,
    OUTDOORS=32, CRACK=33, STEPS=34, DOME=35, LEFT=36, RIGHT=37, HALL=38,
    JUMP=39, BARREN=40, OVER=41, ACROSS=42, E=43, W=44, N=45, S=46, NE=47,
    SE=48, SW=49, NW=50, DEBRIS=51, HOLE=52, WALL=53, BROKEN=54, Y2=55,
    CLIMB=56, FLOOR=58, ROOM=59, SLIT=60, SLAB=61, XYZZY=62, DEPRESSION=63,
    ENTRANCE=64, PLUGH=65, SECRET=66, CROSS=69, BEDQUILT=70, PLOVER=71,
    ORIENTAL=72, CAVERN=73, SHELL=74, RESERVOIR=75, OFFICE=76, FORK=77)

# Objects named in conditions.
GRATE, FISSURE, SNAKE, DOOR, PLANT, PLANT2, DRAGON, CHASM, TROLL = 3, 12, 11, 9, 24, 25, 31, 32, 33
GOLD = 50

# Messages printed by refusing passages.
MSG_GRATE_LOCKED = 93
MSG_SNAKE = 17
MSG_NO_BRIDGE = 18
MSG_STEPS_GONE = 19
MSG_DRAGON = 20
MSG_NOTHING_TO_CLIMB = 21
MSG_SLIT = 56
MSG_TOO_FAR_DOWN = 62
MSG_CHUTE = 87
MSG_SEALED = 70
MSG_DOOR_RUSTED = 111
MSG_TROLL_BLOCKS = 160
MSG_BRIDGE_GONE = 161
MSG_WATER = 88
MSG_NARROW = 89


def msg(n):
    return 500 + n


def go(dest, motions, cond=0):
    """One entry per motion word, all to the same place."""
    return [(dest, M[m], cond) for m in motions.split()]


def guarded(dest, motions, cond, refusal):
    """dest when cond holds, else the refusal, for each motion in turn."""
    out = []
    for m in motions.split():
        out += [(dest, M[m], cond), (refusal, M[m], 0)]
    return out


def troll_bridge(motions):
    out = []
    for m in motions.split():
        out += [(msg(MSG_TROLL_BLOCKS), M[m], 200 + TROLL),
                (msg(MSG_BRIDGE_GONE), M[m], 300 + CHASM),
                (303, M[m], 0)]
    return out


# Entries copied exactly where the rules fix a whole row.
FIXED = {
    1: "2002000,2044000,2029000,3003000,3012000,3019000,3043000,4005000,4013000,"
       "4014000,4046000,4030000,5006000,5045000,8063000,",
    3: "1003000,1011000,1032000,1044000,11062000,33065000,79005000,79014000,",
    9: "8011303,8029303,593011000,10017000,10018000,10019000,10044000,14031000,11051000,",
    141: "5001000,", 142: "42001000,", 143: "52001000,", 144: "55001000,", 145: "80001000,",
}

R = {}

# The surface.
R[2] = go(1, "ROAD E D") + go(5, "FOREST N") + go(6, "W S")
R[4] = (go(1, "N U UPSTREAM ROAD") + go(7, "S D DOWNSTREAM STREAM") +
        go(6, "FOREST E W") + go(8, "DEPRESSION"))
R[5] = ([(141, M["FOREST"], 50)] + go(6, "FOREST N") + go(1, "S E") + go(2, "W") +
        go(4, "D VALLEY"))
R[6] = go(5, "FOREST N") + go(4, "S VALLEY D") + go(1, "E") + go(2, "W U")
R[7] = (go(4, "N U UPSTREAM") + go(8, "S DEPRESSION") + go(6, "FOREST") +
        go(msg(MSG_SLIT), "SLIT D IN STREAM DOWNSTREAM"))
R[8] = (guarded(9, "D IN ENTER ENTRANCE", 300 + GRATE, msg(MSG_GRATE_LOCKED)) +
        go(7, "N U OUT") + go(1, "E") + go(6, "W FOREST"))
R[79] = go(3, "ANY")

# Below the grate.
R[10] = go(9, "E OUT ENTRANCE SURFACE") + go(11, "W CRAWL IN")
R[11] = go(10, "E CRAWL OUT") + go(13, "N") + go(12, "W U") + go(3, "XYZZY") + go(9, "ENTRANCE")
R[12] = go(11, "E D") + go(14, "W U CANYON") + go(9, "ENTRANCE") + go(21, "CRACK")
R[13] = go(11, "S OUT") + go(14, "W") + go(9, "ENTRANCE")
R[14] = go(12, "E") + go(13, "N") + go(15, "D STEPS PIT") + go(9, "ENTRANCE")
R[21] = go(11, "ANY")

# The vapour hall and the serpent's level.
# The steps fade while the gold is carried: the refusal comes first.
R[15] = ([(msg(MSG_STEPS_GONE), M["U"], 100 + GOLD), (14, M["U"], 0),
          (msg(MSG_STEPS_GONE), M["STEPS"], 100 + GOLD), (14, M["STEPS"], 0)] +
         go(18, "S LOW") + go(17, "W") + go(19, "N D HALL") + go(16, "E HOLE"))
R[16] = go(18, "ANY")
R[17] = (go(15, "E") +
         guarded(27, "W CROSS OVER ACROSS", 300 + FISSURE, msg(MSG_NO_BRIDGE)) +
         go(msg(MSG_NO_BRIDGE), "JUMP"))
R[27] = (guarded(17, "E CROSS OVER ACROSS", 300 + FISSURE, msg(MSG_NO_BRIDGE)) +
         go(102, "W") + go(20, "D HOLE"))
R[20] = go(19, "ANY")
R[18] = go(15, "N OUT U")
R[19] = (go(15, "E U") +
         guarded(28, "N", 300 + SNAKE, msg(MSG_SNAKE)) +
         guarded(29, "S", 300 + SNAKE, msg(MSG_SNAKE)) +
         guarded(30, "W", 300 + SNAKE, msg(MSG_SNAKE)))
R[28] = go(19, "S") + go(33, "N")
R[29] = go(19, "N OUT") + go(22, "D")
R[22] = go(38, "ANY")
R[30] = go(19, "E OUT")

# The junction and the twin pits.
R[33] = (go(28, "S") + go(3, "PLUGH") + go(100, "PLOVER") + go(99, "W") + go(34, "E") +
         go(96, "N") + go(106, "D") + go(39, "NW") + go(35, "NE") + go(36, "U"))
R[34] = go(33, "W") + go(23, "E") + go(31, "D")
R[31] = go(25, "ANY")
R[35] = go(33, "SW OUT")
R[23] = go(34, "W") + go(25, "D SW PIT") + go(24, "SE") + go(37, "N")
R[24] = go(23, "U OUT") + go(25, "W CRAWL")
R[25] = (go(23, "U OUT") + go(24, "E CRAWL") + go(38, "W") +
         [(26, M["CLIMB"], 300 + PLANT), (msg(MSG_NOTHING_TO_CLIMB), M["CLIMB"], 0)])
R[26] = [(67, M["ANY"], 500 + PLANT), (25, M["ANY"], 0)]
R[38] = go(25, "E OUT") + go(msg(MSG_WATER), "D IN")
R[67] = ([(msg(MSG_TOO_FAR_DOWN), M["D"], 500 + PLANT2), (25, M["D"], 0),
          (msg(MSG_TOO_FAR_DOWN), M["CLIMB"], 500 + PLANT2), (25, M["CLIMB"], 0)] +
         go(92, "N") + go(68, "E"))
R[68] = go(67, "W") + go(69, "E") + go(93, "N")
R[69] = go(68, "W") + go(70, "U")
R[70] = go(69, "D") + go(71, "E")
R[71] = go(70, "W") + go(72, "N")
R[72] = go(71, "S") + go(92, "W")
R[92] = go(67, "S") + go(94, "N") + go(72, "E") + go(93, "NE") + go(59, "D JUMP")
R[59] = go(33, "ANY")
R[93] = go(92, "SW") + go(68, "S")
R[94] = go(92, "S") + guarded(95, "N IN", 300 + DOOR, msg(MSG_DOOR_RUSTED))
R[95] = guarded(94, "S OUT", 300 + DOOR, msg(MSG_DOOR_RUSTED)) + go(msg(MSG_WATER), "D IN")

# East of the junction: the long stair down to the vapour hall.
R[36] = go(33, "D") + go(37, "E") + go(41, "N")
R[37] = go(36, "W") + go(23, "S") + go(40, "D")
R[40] = go(15, "ANY")
R[41] = go(36, "S") + go(60, "N")

# The soft room and beyond.
R[96] = go(33, "S") + go(97, "N") + go(98, "E")
R[97] = go(96, "S") + go(98, "SE")
R[98] = go(96, "W") + go(97, "NW") + go(99, "S")
R[99] = go(33, "E") + go(98, "N") + go(301, "W")
R[100] = go(33, "PLOVER") + go(301, "E") + go(101, "S")
R[101] = go(100, "N")

# Down from the junction: the shelf, the shell room and the chasm.
R[106] = go(33, "U") + go(103, "S") + go(108, "E")
R[103] = go(106, "N") + go(105, "D") + go(104, "W")
R[104] = go(103, "E") + go(107, "W")
R[105] = go(103, "U OUT")
R[107] = go(104, "E") + go(109, "N")
R[108] = go(106, "W") + go(117, "E")
R[117] = go(108, "W") + go(118, "S") + troll_bridge("NE OVER ACROSS CROSS")
R[122] = go(123, "N") + go(127, "E") + troll_bridge("SW OVER ACROSS CROSS")
R[118] = go(117, "N") + go(119, "S")
R[119] = go(118, "N") + guarded(120, "E", 300 + DRAGON, msg(MSG_DRAGON))
R[120] = go(119, "W") + go(121, "E")
R[121] = guarded(120, "W", 300 + DRAGON, msg(MSG_DRAGON)) + go(80, "E") + go(131, "S")

# The far side of the chasm.
R[123] = go(122, "S") + go(130, "N") + go(124, "E")
R[124] = go(123, "W") + go(125, "E") + go(126, "N")
R[125] = go(124, "W") + go(128, "S")
R[126] = go(124, "S")
R[127] = go(122, "W OUT")
R[128] = go(125, "N") + go(129, "E")
R[129] = go(128, "W")
R[130] = go(123, "S OUT")

# West of the fissure.
R[102] = go(27, "E") + go(109, "W") + go(110, "N")
R[109] = go(102, "E") + go(107, "S") + go(111, "W")
R[110] = go(102, "S OUT")
R[111] = go(109, "E") + go(112, "W")
R[112] = go(111, "E") + go(113, "D")
R[113] = go(112, "U") + go(32, "D") + go(msg(MSG_WATER), "IN")
R[32] = go(111, "ANY")

# The maze of look-alike passages and the pirate's den.
R[39] = go(33, "SE") + go(42, "D")
R[42] = go(39, "U") + go(43, "N") + go(44, "S") + go(45, "W") + go(42, "E")
R[43] = go(42, "S") + go(46, "E") + go(47, "W") + go(44, "N")
R[44] = go(42, "N") + go(43, "S") + go(48, "E") + go(49, "W") + go(114, "D")
R[45] = go(42, "E") + go(50, "N") + go(51, "S") + go(45, "W")
R[46] = go(43, "W")
R[47] = go(43, "E")
R[48] = go(44, "W")
R[49] = go(44, "E") + go(52, "S") + go(50, "W")
R[50] = go(45, "S") + go(49, "E") + go(53, "N") + go(142, "U")
R[51] = go(45, "N") + go(52, "E") + go(55, "W")
R[52] = go(51, "W") + go(49, "N") + go(54, "S") + go(53, "E")
R[53] = go(50, "S") + go(52, "W") + go(55, "N") + go(143, "U")
R[54] = go(52, "N")
R[55] = go(51, "E") + go(53, "S") + go(56, "W") + go(57, "N")
R[56] = go(55, "E")
R[57] = go(55, "S") + go(58, "N") + go(144, "U")
R[58] = go(57, "S")
R[114] = go(44, "U OUT")

# The maze of passages each unlike the others.
R[80] = go(121, "W") + go(81, "N") + go(83, "E") + go(84, "S")
R[81] = go(80, "S")
R[82] = go(83, "W")
R[83] = go(80, "W") + go(82, "E") + go(85, "N") + go(86, "S") + go(87, "SE")
R[84] = go(80, "N") + go(88, "E") + go(89, "S")
R[85] = go(83, "S")
R[86] = go(83, "N")
R[87] = go(83, "NW") + go(140, "E") + go(90, "D") + go(145, "U")
R[88] = go(84, "W") + go(87, "N")
R[89] = go(84, "ANY")
R[90] = go(88, "ANY")
R[140] = go(87, "W OUT")

# The lower galleries south of the dragon.
R[131] = go(121, "N") + go(132, "S") + go(133, "E")
R[132] = go(131, "N") + go(134, "S")
R[133] = go(131, "W") + go(135, "E")
R[134] = go(132, "N") + go(136, "E")
R[135] = go(133, "W") + go(136, "S") + go(137, "E")
R[136] = go(134, "W") + go(135, "N")
R[137] = go(135, "W") + go(138, "E")
R[138] = go(137, "W") + go(139, "N")
R[139] = go(138, "S")

# North of the stair: the eastern galleries.
R[60] = go(41, "S") + go(61, "N") + go(62, "E")
R[61] = go(60, "S") + go(63, "N")
R[62] = go(60, "W") + go(64, "E")
R[63] = go(61, "S") + go(64, "SE") + go(65, "N")
R[64] = go(62, "W") + go(63, "NW") + go(66, "E")
R[65] = go(63, "S") + go(73, "N")
R[66] = go(64, "W") + go(74, "E")
R[73] = go(65, "S") + go(74, "E") + go(75, "N")
R[74] = go(66, "W") + go(73, "NW") + go(76, "E")
R[75] = go(73, "S") + go(77, "N")
R[76] = go(74, "W") + go(78, "E")
R[77] = go(75, "S") + go(91, "N")
R[78] = go(76, "W")
R[91] = go(77, "S")

# The repository, reached only when the cave closes.
R[115] = go(116, "SW S W") + go(msg(MSG_SEALED), "NE N E U OUT")
R[116] = go(115, "NE N E") + go(msg(MSG_SEALED), "SW S W U OUT")


def packed(loc):
    if loc in FIXED:
        return FIXED[loc]
    return "".join(f"{d * 1000000 + m * 1000 + c}," for d, m, c in R.get(loc, []))


def rows():
    return {loc: packed(loc) for loc in range(1, 146)}
