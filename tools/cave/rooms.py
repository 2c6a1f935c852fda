"""Location descriptions: number -> (long, short). Wrapped at 78 columns."""

ALIKE = "You are in a tangle of narrow, winding passages that all look the same."
DEAD_END = "The passage ends here in blank rock."

ROOMS = {
    1: ("You are standing where a rutted cart track gives out beside a squat hut of "
        "grey fieldstone. The hut's door stands open to the east. A cold stream runs "
        "out from under the hut's wall and away down a gully to the south. The track "
        "climbs west over the moor, and a stand of birches lies to the north.",
        "You're at the end of the track, beside the hut."),
    2: ("You are on a bare hilltop of heather and lichened rock, with the wind in "
        "your ears. The cart track winds back down to the east. Birches crowd the "
        "slope to the north, and a darker wood fills the hollows to the west and "
        "south.",
        "You're on the bare hilltop."),
    3: ("You are inside a one-room hut built over a spring. Clear water wells up "
        "through a ring of stones in the floor and runs off through a drain hole in "
        "the east wall. Someone has cut the words XYZZY and PLUGH into the lintel, "
        "for no reason you can see. The way out is west.",
        "You're inside the hut."),
    4: ("You are in a narrow valley beside a chattering stream. Upstream to the north "
        "the track and the hut are in sight; downstream the water runs south over a "
        "bed of bare rock. Woods line both sides of the valley.",
        "You're in the stream valley."),
    5: ("You are among slender birches. The light is green and the ground is soft "
        "with old leaves. The trees thin out to the south and east, toward the track, "
        "the hill rises to the west, and northward the wood grows darker.",
        "You're in the birch wood."),
    6: ("You are in a dark wood of crooked old trees hung with moss. It is hard to "
        "keep your bearings here. A lighter birch wood lies to the north, the valley "
        "is below you to the south, the track is somewhere east and the hill rises "
        "to the west.",
        "You're in the dark wood."),
    7: ("Here the stream sinks with a gurgle into a slit in its rocky bed, barely "
        "two inches wide. The dry channel goes on south toward a hollow in the "
        "ground, and the valley lies back upstream to the north.",
        "You're at the slit in the streambed."),
    8: ("You are in a grassy hollow ringed with boulders. In the middle of the "
        "hollow a steel grate is set into a frame of cut stone over a dark opening "
        "in the rock. A dry channel leads north, the wood lies west and the track "
        "is off to the east.",
        "You're in the hollow above the grate."),
    9: ("You are in a small chamber beneath a steel grate that lets in a little "
        "grey daylight. A low crawl floored with pebbles leads west, a heap of "
        "debris chokes a passage beyond it, and a pit opens in one corner.",
        "You're below the grate."),
    10: ("You are crawling on hands and knees over smooth river pebbles. Faint "
         "light filters in from the east, and the crawl goes on west into "
         "darkness.",
         "You're in the pebble crawl."),
    11: ("You are in a chamber half filled with rubble that floods have washed in "
         "from somewhere above. The pebble crawl leads east, a sloping passage "
         "climbs to the west and a low opening leads north. Chalked across the "
         "largest boulder is a single strange word: XYZZY.",
         "You're in the rubble chamber."),
    12: ("You are in a cramped canyon whose floor tilts so steeply that you must "
         "brace against the walls. It slopes down to the east and up to the west. "
         "A thin crack runs along the floor.",
         "You're in the tilted canyon."),
    13: ("You are in a high, narrow chamber whose walls are streaked white. Ledges "
         "climb away into the dark overhead. The way back is south, and a tight "
         "gap opens to the west.",
         "You're in the roost."),
    14: ("You are at the brink of a small pit in the floor. Cool, damp air breathes "
         "up out of it, smelling of mist. Passages lead east and north.",
         "You're at the brink of the small pit."),
    15: ("You are in a vast hall filled with drifting vapour. The mist curls slowly "
         "through the beam of your lamp and the far walls are lost in it. Openings "
         "lead west and south, a broad way descends to the north, and a hole gapes "
         "low in the east wall. Above you, the pit you came down is a dark blot in "
         "the ceiling.",
         "You're in the vapour hall."),
    16: ("You squeeze into the hole, lose your footing and slide helplessly down a "
         "slick chute of mud, landing in a heap in a low chamber.",
         "You slide down the mud chute."),
    17: ("You are on the east brink of a fissure that splits the cave from north to "
         "south. It is far too wide to jump, and its bottom is lost in mist. The "
         "vapour hall lies back to the east.",
         "You're on the east brink of the fissure."),
    18: ("You are in a low chamber where you must stoop. Veins of yellow quartz "
         "run through the walls. The only way out is north.",
         "You're in the low quartz chamber."),
    19: ("You are in a great domed hall whose walls are carved into the shapes of "
         "coiled serpents, worn almost smooth with age. The vapour hall is up to "
         "the east, and passages lead off north, south and west.",
         "You're in the serpent hall."),
    20: ("You lower yourself into the hole and drop, further than you expected, "
         "onto a smooth floor.",
         "You drop through the hole."),
    21: ("You wedge yourself into the crack and slither down it, to be spat out "
         "among the rubble below.",
         "You slither down the crack."),
    22: ("You let yourself down into the shaft and slide along a long wet gully, "
         "coming to rest beside a pool.",
         "You slide down the wet gully."),
    23: ("You are on a ledge between two pits. The one to the southwest is deep and "
         "damp; the one to the southeast gives off a heavy reek of oil. A passage "
         "leads back west, and another climbs away north.",
         "You're on the ledge between the two pits."),
    24: ("You are at the bottom of the eastern pit. Black oil seeps from cracks in "
         "the rock and gathers in the hollows of the floor. A low crawl leads west, "
         "and the ledge is above you.",
         "You're in the oily pit."),
    25: ("You are at the bottom of the western pit, on a floor of soft, rich mud. A "
         "low crawl leads east, a narrow gap leads west, and the ledge is above you. "
         "High overhead, far out of reach, a dark hole pierces the roof of the pit.",
         "You're in the muddy pit."),
    26: ("You swarm up the plant, hand over hand, as high as it will take you.",
         "You climb the plant."),
    27: ("You are on the west brink of the fissure. A passage leads away to the "
         "west, and a small hole opens in the floor beside you.",
         "You're on the west brink of the fissure."),
    28: ("You are in a narrow room where a seam of dull grey ore runs along one "
         "wall, picked at long ago by some patient tool. Passages lead north and "
         "south.",
         "You're in the seam room."),
    29: ("You are in a small grotto whose walls glitter faintly with flakes of "
         "mica. The way out is north, and a narrow shaft drops away in the floor.",
         "You're in the glittering grotto."),
    30: ("You are in a square cellar cut from the living rock, with niches in its "
         "walls as if for storing things. The only way out is east.",
         "You're in the square cellar."),
    31: ("You wriggle into the slot and the floor gives way beneath you. You tumble "
         "through darkness and land in soft mud at the bottom of a pit.",
         "You tumble down the slot."),
    32: ("You lower yourself into the sinkhole. The water takes you, whirls you "
         "along a black channel and throws you out, gasping, onto a stone floor.",
         "The water carries you away."),
    33: ("You are at a junction beneath a low dome where many passages meet. Ways "
         "lead north, south, east and west, up and down, and there are openings to "
         "the northwest and northeast.",
         "You're at the junction."),
    34: ("You are in a passage of white chalky rock that smudges your clothes. It "
         "runs from the junction in the west toward a larger space to the east. A "
         "dark slot in the floor looks big enough to swallow a person.",
         "You're in the chalk passage."),
    35: ("You are on a ledge at a window in the rock, looking out over a huge black "
         "shaft. The way back is southwest.",
         "You're at the window over the shaft."),
    36: ("You are at the head of a stairway of natural ledges that leads down to "
         "the junction. Passages lead east and north.",
         "You're at the head of the stairway."),
    37: ("You are on a steep slope of loose scree. A passage runs west and another "
         "south; below you the scree pours away into blackness.",
         "You're on the scree slope."),
    38: ("You are in a grotto where water drips steadily from the roof into a clear "
         "pool. A gap leads back east.",
         "You're in the dripping grotto."),
    39: ("You are at the top of a twisting stairway that winds down into a maze of "
         "passages. The junction is to the southeast.",
         "You're at the top of the twisting stairway."),
    40: ("You step onto the scree and it slides away under you, carrying you down "
         "in a rattling avalanche of stones. You come to rest, bruised but whole, "
         "in the vapour hall.",
         "You ride the scree down."),
    41: ("You are in a cold passage where a steady draught blows from the north. "
         "The stairway is to the south.",
         "You're in the cold passage."),
    42: (ALIKE, ALIKE), 43: (ALIKE, ALIKE), 44: (ALIKE, ALIKE), 45: (ALIKE, ALIKE),
    46: (DEAD_END, DEAD_END), 47: (DEAD_END, DEAD_END), 48: (DEAD_END, DEAD_END),
    49: (ALIKE, ALIKE), 50: (ALIKE, ALIKE), 51: (ALIKE, ALIKE), 52: (ALIKE, ALIKE),
    53: (ALIKE, ALIKE), 54: (DEAD_END, DEAD_END), 55: (ALIKE, ALIKE),
    56: (DEAD_END, DEAD_END), 57: (ALIKE, ALIKE), 58: (DEAD_END, DEAD_END),
    59: ("You sit at the lip of the chute and push off. After a long, fast, "
         "spiralling ride in the dark you shoot out onto the floor of the junction.",
         "You ride the chute down."),
    60: ("You are in a gallery whose floor is a sheet of rippled flowstone. The "
         "cold passage leads south, and ways go on north and east.",
         "You're in the flowstone gallery."),
    61: ("You are in a passage lined with pale curtains of stone that ring softly "
         "when you tap them. It runs north and south.",
         "You're among the stone curtains."),
    62: ("You are in a crooked passage with a sandy floor. It runs west and east.",
         "You're in the sandy passage."),
    63: ("You are in a chamber whose roof bristles with thin straws of stone. "
         "Passages lead south, southeast and north.",
         "You're under the stone straws."),
    64: ("You are in a wide, low room with a floor of dried mud cracked into "
         "plates. Exits lead west, northwest and east.",
         "You're in the cracked mud room."),
    65: ("You are in a tall, narrow rift. It runs north and south.",
         "You're in the tall rift."),
    66: ("You are in a passage where the walls are stained rusty red. It runs west "
         "and east.",
         "You're in the red passage."),
    67: ("You are on a narrow ledge beside a hole that drops into a deep pit. "
         "Passages lead north and east.",
         "You're on the ledge above the pit."),
    68: ("You are in a crooked passage that twists like a corkscrew. Ways lead "
         "west, east and north.",
         "You're in the corkscrew passage."),
    69: ("You are at a low bend where you must crawl. The passage goes west, and a "
         "chimney rises overhead.",
         "You're at the low bend."),
    70: ("You are in a narrow chimney, wedged between its walls. You can go down, "
         "or along a ledge to the east.",
         "You're in the chimney."),
    71: ("You are in a gallery where every sound you make comes back to you a "
         "dozen times. Passages lead west and north.",
         "You're in the echoing gallery."),
    72: ("You are at the end of the echoing gallery. A passage leads south, and a "
         "broad opening leads west.",
         "You're at the end of the echoing gallery."),
    73: ("You are in a chamber where a slow drip has built a stumpy column in the "
         "middle of the floor. Passages lead south, east and north.",
         "You're by the stumpy column."),
    74: ("You are at a crossing of three passages, west, northwest and east.",
         "You're at the three-way crossing."),
    75: ("You are in a passage whose floor is pitted with small round pools, all "
         "dry. It runs south and north.",
         "You're in the passage of dry pools."),
    76: ("You are in a passage roofed with flat slabs that look ready to fall. It "
         "runs west and east.",
         "You're under the loose slabs."),
    77: ("You are in a winding passage that climbs gently north, and runs back "
         "south.",
         "You're in the winding passage."),
    78: ("You are at a blank wall where the slab passage ends. The only way is "
         "back west.",
         "You're at the end of the slab passage."),
    79: ("You stoop to follow the water, but it slips away through a drain hole no "
         "wider than your hand. You straighten up again inside the hut.",
         "The water drains away."),
    80: ("You are in a maze of passages, each unlike the others. This one has a "
         "low ceiling of black rock. A way leads west, and others go north, east "
         "and south.",
         "You're in the black-roofed passage of the maze."),
    81: ("You are in a dead-end passage of the maze with a floor of white sand.",
         "You're in the white-sand dead end."),
    82: ("You are in a dead-end passage of the maze whose walls glisten with "
         "moisture.",
         "You're in the glistening dead end."),
    83: ("You are in a wide passage of the maze with a ribbed roof. Ways lead "
         "west, east, north, south and southeast.",
         "You're in the ribbed passage of the maze."),
    84: ("You are in a narrow passage of the maze that smells of wet stone. Ways "
         "lead north, east and south.",
         "You're in the wet-smelling passage of the maze."),
    85: ("You are in a dead-end passage of the maze, strewn with broken stone.",
         "You're in the broken-stone dead end."),
    86: ("You are in a dead-end passage of the maze where the rock is banded "
         "yellow and brown.",
         "You're in the banded dead end."),
    87: ("You are in a lofty passage of the maze. Ways lead northwest and east, a "
         "hole drops away in the floor, and a slope rises steeply upward.",
         "You're in the lofty passage of the maze."),
    88: ("You are in a twisting passage of the maze with a floor of gravel. Ways "
         "lead west and north.",
         "You're in the gravel passage of the maze."),
    89: ("The passage turns into a slippery chute, and you slide back the way you "
         "came.",
         "You slide back down."),
    90: ("You drop through the hole and slide along a gravel chute.",
         "You slide down the gravel chute."),
    91: ("You are at the top of the winding passage, where it ends in a small "
         "round chamber. The only way is south.",
         "You're in the small round chamber."),
    92: ("You are in an enormous hall whose roof is lost in darkness far above. "
         "Your footsteps boom back at you from every side. Passages leave south, "
         "north, east and northeast, and in the middle of the floor a smooth-sided "
         "chute plunges downward.",
         "You're in the great hall."),
    93: ("You are in a little side cave where the bones of small animals lie "
         "heaped against the wall. Passages lead southwest and south.",
         "You're in the cave of bones."),
    94: ("You are at the north end of a passage, before a massive iron door set "
         "into the rock. The passage runs back south.",
         "You're at the iron door."),
    95: ("You are in a cave filled with the roar of a waterfall that pours from a "
         "crack high in the wall into a churning pool. Spray drifts everywhere. "
         "The iron door is to the south.",
         "You're in the waterfall cave."),
    96: ("You are in a small chamber whose floor, walls and ceiling are thickly "
         "padded with springy moss. Every sound is swallowed. Ways lead south and "
         "north, and a low gap opens to the east.",
         "You're in the mossy chamber."),
    97: ("You are in a chamber whose walls are covered with ancient paintings of "
         "beasts and hunters in red and black. Passages leave south and southeast.",
         "You're in the painted chamber."),
    98: ("You are in a sloping passage that runs down from the west to the south, "
         "with a branch to the northwest.",
         "You're in the sloping passage."),
    99: ("You are in a small alcove. To the west the passage narrows to a squeeze "
         "you could pass only with next to nothing in your hands. Above the "
         "squeeze someone has scratched the word PLOVER. The junction is east, "
         "and a passage leads north.",
         "You're in the alcove by the squeeze."),
    100: ("You are in a small chamber lit by a pale glow from the rock itself. A "
          "tight squeeze leads out to the east, and a dark opening leads south.",
          "You're in the glowing chamber."),
    101: ("You are in a chamber where the rock is so black it seems to drink the "
          "light. The only exit is north.",
          "You're in the black chamber."),
    102: ("You are in a passage that runs west from the fissure. A side way leads "
          "north toward a breath of colder air.",
          "You're in the passage west of the fissure."),
    103: ("You are in a room whose walls are crusted with the fossil shells of "
          "creatures from some ancient sea. Openings lead north and west, and the "
          "floor slopes steeply down into a hollow.",
          "You're in the shell room."),
    104: ("You are in a passage with a ribbed floor like sand left by the tide. It "
          "runs east and west.",
          "You're in the ribbed passage."),
    105: ("You are in a round hollow at the foot of a steep slope. The only way out "
          "is back up.",
          "You're in the hollow below the shell room."),
    106: ("You are on a broad shelf below the junction, which is up a short climb. "
          "A passage leads east, and a narrow opening leads south.",
          "You're on the shelf below the junction."),
    107: ("You are at a bend where the passage turns from east to north.",
          "You're at the bend."),
    108: ("You are in a snug niche where a flat rock makes a natural seat, as if "
          "someone once sat here to read by lamplight. The passage runs west and "
          "east.",
          "You're in the niche with the rock seat."),
    109: ("You are in a tall canyon whose north wall rises sheer for a hundred "
          "feet. High on the wall, out of reach, a great sheet of polished stone "
          "throws your light back like a mirror. Passages lead east, south and "
          "west.",
          "You're in the mirror canyon."),
    110: ("You are at a window in the rock that looks out over an enormous shaft. "
          "The way back is south.",
          "You're at the far window."),
    111: ("You are in a chamber where one great stalactite hangs from the roof "
          "almost to the floor. Passages lead east and west.",
          "You're by the great stalactite."),
    112: ("You are at the top of a steep passage that leads down toward the sound "
          "of water. Another passage leads east.",
          "You're at the top of the steep passage."),
    113: ("You are at the edge of an underground lake whose black water stretches "
          "away beyond your light. A passage climbs back up, and a sinkhole opens "
          "at the water's edge.",
          "You're at the lake's edge."),
    114: ("You are in a dead-end chamber deep in the maze. The floor is scuffed by "
          "many boot prints, and there is a faint smell of tar. The way out is up.",
          "You're in the scuffed dead end."),
    115: ("You are at the northeast end of a long, lofty chamber lit by lamps set "
          "into the walls. Racks along the walls hold bottles, potted plants, giant "
          "oysters, miners' lamps and crystal-tipped rods, all set out in rows as if "
          "in a storeroom. Dozens of dwarves lie asleep on the floor, snoring. A vast "
          "mirror runs along one whole side of the chamber, which stretches away "
          "southwest.",
          "You're at the northeast end of the long chamber."),
    116: ("You are at the southwest end of the long chamber. Here the shelves hold a "
          "stack of steel grates, cages of little brown birds, a tank of grey "
          "serpents, a heap of velvet pillows and a bundle of iron rods with "
          "red-banded ends. The great mirror runs along the wall beside you, and the "
          "chamber stretches away northeast.",
          "You're at the southwest end of the long chamber."),
    117: ("You are on the southwest side of a chasm whose depths are lost in "
          "blackness. Passages lead west and south.",
          "You're on the southwest side of the chasm."),
    118: ("You are in a passage whose walls are blackened as if by fire, and the "
          "air smells of smoke. It runs north and south.",
          "You're in the scorched passage."),
    119: ("You are at the west end of a long, high canyon. The walls are scorched "
          "black and the floor is littered with charred bones. The canyon goes on "
          "east, and a passage leads north.",
          "You're at the west end of the scorched canyon."),
    120: ("You are in the middle of the scorched canyon, which runs east and west.",
          "You're in the scorched canyon."),
    121: ("You are at the east end of the scorched canyon. A narrow way leads east "
          "and a passage leads south.",
          "You're at the east end of the scorched canyon."),
    122: ("You are on the northeast side of the chasm. Passages lead north and "
          "east.",
          "You're on the northeast side of the chasm."),
    123: ("You are in a bare corridor of smooth grey rock. Ways lead south, north "
          "and east.",
          "You're in the bare corridor."),
    124: ("You are in a warm passage; the rock here is almost hot to the touch. "
          "Ways lead west, east and north.",
          "You're in the warm passage."),
    125: ("You are where the warm passage turns south. The way back is west.",
          "You're at the turn of the warm passage."),
    126: ("You are on a high balcony overlooking a vast cavern, and the heat makes "
          "the air shimmer. The way back is south.",
          "You're on the balcony over the cavern."),
    127: ("You are in a small, dry chamber that smells sweet and strange. The only "
          "way out is west.",
          "You're in the sweet-smelling chamber."),
    128: ("You are in a passage floored with black glassy rock. It runs north and "
          "east.",
          "You're on the glassy floor."),
    129: ("You are at a dead end where the glassy rock has set in frozen ripples.",
          "You're at the rippled dead end."),
    130: ("You are in a cave that reeks of animal. Gnawed bones are scattered over "
          "the floor. The only way out is south.",
          "You're in the bear's den."),
    131: ("You are in a gallery that runs south from the scorched canyon. Another "
          "way leads east.",
          "You're in the lower gallery."),
    132: ("You are in a passage where the roof dips low. It runs north and south.",
          "You're under the low roof."),
    133: ("You are in a passage hung with pale roots that have found their way "
          "down from the world above. It runs west and east.",
          "You're among the hanging roots."),
    134: ("You are in a chamber with a floor of fine grey dust that shows no "
          "footprints but yours. Ways lead north and east.",
          "You're in the dusty chamber."),
    135: ("You are at a meeting of passages, west, south and east.",
          "You're at the meeting of passages."),
    136: ("You are in a short passage between the dusty chamber to the west and a "
          "crossing to the north.",
          "You're in the short passage."),
    137: ("You are in a passage where a thin stream of air whistles through a "
          "crack. It runs west and east.",
          "You're by the whistling crack."),
    138: ("You are in a chamber with a sloping floor. Passages lead west and north.",
          "You're in the sloping chamber."),
    139: ("You are in a cramped dead end with a very low roof.",
          "You're in the cramped dead end."),
    140: ("You are at a dead end of the maze.",
          "You're at a dead end of the maze."),
    141: ("You wander among the trees for a while and come out, a little sheepish, "
          "where you started.",
          "You wander among the trees."),
    142: ("You scramble up a chimney that twists back on itself and drops you into "
          "the maze again.",
          "You scramble up the twisting chimney."),
    143: ("You scramble up a chimney that twists back on itself and drops you into "
          "the maze again.",
          "You scramble up the twisting chimney."),
    144: ("You scramble up a chimney that twists back on itself and drops you into "
          "the maze again.",
          "You scramble up the twisting chimney."),
    145: ("You scramble up the slope, lose your footing at the top and slide down "
          "the far side into another part of the maze.",
          "You scramble up the slope."),
}
