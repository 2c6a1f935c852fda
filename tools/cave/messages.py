"""Messages by number. A message with several paragraphs keeps them apart with
blank lines; each paragraph is wrapped at 78 columns."""

MESSAGES = {
    1: "Somewhere below these moors lies KAVERNA, a cave said to hold great "
       "treasures, and to eat those who go looking for them. Your task is to find "
       "the treasures and bring them back to the hut at the end of the track.\n\n"
       "I will be your eyes and hands. Tell me what to do with commands of one or "
       "two words: a direction (NORTH, SOUTH, EAST, WEST, NE, NW, SE, SW, UP, DOWN, "
       "IN, OUT), or a verb and a thing (TAKE LAMP, OPEN GRATE, READ TABLET). I "
       "look at only the first two words you type. Some places can be reached by "
       "naming them, and some words have powers of their own.\n\n"
       "Useful words: LOOK describes your surroundings again, INVENTORY lists what "
       "you carry, SCORE shows how you are doing, SAVE puts the game aside for "
       "another day, and QUIT gives up. HELP lists the words I know.\n\n"
       "Your lamp will not last for ever, so don't waste it. Good luck!",
    3: "A stocky little dwarf steps out of a side passage, spots you, and flings a "
       "small axe at your head. It misses and clatters to the floor. The dwarf "
       "swears and scuttles off.",
    4: "A scowling little dwarf is in here with you!",
    5: "The dwarf hurls a wicked little knife at you!",
    6: "Every one of them misses!",
    7: "One of the knives finds its mark!",
    8: "From somewhere deep in the rock a hollow voice breathes: 'Plugh...'",
    9: "You can't go that way from here.",
    10: "I can't tell which way you're facing. Try a compass direction, or name "
        "something you can see.",
    11: "In and out don't mean much here. Try a compass direction, or name the place "
        "you want to go.",
    12: "That word doesn't lead anywhere from here.",
    13: "I don't follow you.",
    14: "I'd be glad to, if you'd tell me how.",
    15: "There is no more to see than I have told you, but here it is again in full.",
    16: "It is pitch dark here. Stumble about and you may well fall into a pit.",
    17: "The serpent rears up, hissing, and you think better of trying to pass it.",
    18: "The fissure is far too wide to cross.",
    19: "You can find no way up. The steps seem to have faded into the mist.",
    20: "The dragon lies right across the canyon. You would have to go through it.",
    21: "There is nothing here big enough to climb.",
    22: "Do you really want to give up now?",
    23: "You stumble in the dark, pitch headlong into a pit and land very hard "
        "indeed.",
    24: "You're holding it already!",
    25: "That isn't something you can pick up.",
    26: "The bird was tame enough until you came near with that rod. Now it flutters "
        "out of reach every time you try.",
    27: "You could catch the bird, but you have nothing to keep it in.",
    28: "There's nothing here that locks.",
    29: "You aren't holding that.",
    30: "The little bird flies at the serpent in a furious storm of wings and beak. "
        "The startled serpent uncoils and slithers away into a crack in the wall.",
    31: "You have no keys.",
    32: "It hasn't got a lock.",
    33: "I can't see how to lock or unlock that.",
    34: "It's locked already.",
    35: "The grate is locked now.",
    36: "The grate is unlocked now.",
    37: "It's unlocked already.",
    38: "You haven't got a lamp.",
    39: "Your lamp is lit.",
    40: "Your lamp is out.",
    41: "The bear won't let you anywhere near the chain.",
    42: "Nothing happens.",
    43: "Go where?",
    44: "There's nothing here to fight.",
    45: "The little bird is dead. Its body fades away to nothing.",
    46: "Fighting the serpent would be useless, and very likely fatal.",
    47: "You kill a little dwarf.",
    48: "The dwarf ducks, and your axe flies wide.",
    49: "With nothing but your bare hands?",
    50: "That's a fine old word, but it has no power in this cave.",
    51: "I understand commands of one or two words. Move about with directions "
        "such as NORTH, SOUTH, UP, DOWN, IN and OUT, or by naming places and things "
        "you can see. Handle things with a verb and a noun: TAKE BIRD, LIGHT LAMP, "
        "OPEN GRATE, WAVE ROD. Type HELP HELP for a list of the words I know.",
    52: "It misses you!",
    53: "It strikes home!",
    54: "OK.",
    55: "The keys don't have a lock of their own.",
    56: "The slit is far too narrow for you to follow the water.",
    57: "I can't tell you where the cave is, but water as cold as this doesn't run "
        "on the surface for long. Following the stream might be a good start.",
    58: "You'll have to be more specific than that.",
    59: "I can only tell you about what is around you. Where distant things are, I "
        "can't say.",
    60: "I don't know that word.",
    61: "What?",
    62: "It's much too far to jump down.",
    64: "The trees are birch and twisted oak. There is nothing special about them.",
    65: "Welcome to KAVERNA! Would you like instructions?",
    66: "You have nothing to dig with, and this rock would defeat a pick.",
    67: "You would need something explosive for that.",
    68: "I'm every bit as lost as you are.",
    69: "The mist is water vapour, cool and harmless. Where it gathers there is "
        "often a deep shaft, with water at the bottom.",
    70: "Every way out of here has been sealed.",
    71: "You've suddenly lost your appetite.",
    72: "That was very welcome. You feel much better.",
    73: "There's nothing here to drink.",
    74: "You drink your fill of the icy water.",
    75: "Rubbing the lamp only gets your hands grimy.",
    76: "Rubbing it does nothing at all.",
    77: "You pour it out, and it soaks away into the ground.",
    78: "You can't pour that.",
    79: "Language! There may be dwarves listening.",
    80: "Which way?",
    81: "Oh dear, you seem to have got yourself killed. I may be able to patch you "
        "up, though I have never tried it before. Shall I have a go?",
    82: "Very well. Hold still, and don't blame me if something ends up on "
        "backwards...\n\n--- POOF! ---\n\nYou are back in the hut, somewhat "
        "shaken.",
    83: "You've gone and got yourself killed again! Shall I try putting you back "
        "together once more?",
    84: "Here goes, then. It gets harder every time...\n\n--- POOF! ---\n\nYou are "
        "back in the hut, and your knees are on the wrong way round. No, wait, "
        "they're fine.",
    85: "Killed yet again! Do you really want me to try one more time?",
    86: "I've done my best, but I'm out of spare parts. That's the end of you, I'm "
        "afraid.",
    88: "The water is far too cold and deep to wade into.",
    91: "I'm afraid I can't remember how you got here.",
    92: "Your hands are full. You'll have to put something down first.",
    93: "The grate is locked; you can't get through it.",
    94: "It's right here with you.",
    98: "You aren't carrying anything.",
    99: "You are carrying:",
    100: "The bird isn't hungry. It only wants to be out of that cage.",
    101: "The serpent strikes, and your little bird is gone.",
    102: "There's nothing here it would eat.",
    103: "Dwarves don't eat your sort of food, and now you've made him furious!",
    104: "You have nothing to carry it in.",
    105: "Your bottle is already full.",
    106: "There's nothing here to fill the bottle with.",
    107: "You fill your bottle with water.",
    108: "You fill your bottle with oil.",
    109: "You can't fill that.",
    110: "Don't be silly!",
    111: "The iron door is rusted solid and won't move an inch.",
    112: "The plant shakes the oil off its leaves in disgust. It seems to want "
         "water.",
    113: "The hinges drink up the water and seize solid with rust.",
    114: "The oil soaks into the hinges. With some effort, the door can now be "
         "pushed open.",
    115: "The plant's roots go deep into the mud; it won't come free.",
    116: "The dwarves' knives vanish into smoke as soon as they hit the floor.",
    117: "You can't squeeze through the gap with all that you're carrying. Take an "
         "inventory and leave something behind.",
    120: "You'd better put the clam down before you try to open it.",
    121: "You'd better put the oyster down before you try to open it.",
    122: "You have nothing strong enough to prise open the clam.",
    123: "You have nothing strong enough to prise open the oyster.",
    124: "You force the prongs of the trident between the shells, and the clam "
         "gapes open. A lustrous pearl rolls out and away down the slope! It seems "
         "this is an oyster after all, and it has shut itself tight again.",
    125: "The oyster gapes open for a moment, showing nothing inside but oyster, "
         "and clamps shut again.",
    127: "You hear soft footsteps in the darkness behind you.",
    128: "A wiry, bearded pirate leaps out of the shadows! 'Ha! I'll be relieving "
         "ye of these baubles,' he cackles, 'and they'll keep company with me "
         "chest, deep down in the maze!' He snatches up your treasure and is gone.",
    129: "A deep voice booms through the cave: 'The cave will soon be closing. All "
         "visitors must leave at once by the main office.'",
    130: "A voice rings out of the rock: 'This way out is closed. Please leave by "
         "the main office.'",
    131: "You are dead, I'm afraid. Since the cave is closing anyway, we'll leave it "
         "at that.",
    132: "The deep voice booms: 'The cave is now closed.' As the words echo away "
         "there is a dazzling flash of light and a puff of smoke. When you can see "
         "again, you find that you are somewhere else entirely.",
    133: "You touch off the rod, and a thunderous blast shakes the chamber! When "
         "the dust settles, the northeast end of the room has caved in on the "
         "sleeping dwarves, and daylight is pouring through a great hole in the "
         "rock. You climb out into the sunshine, where a crowd of cheering "
         "villagers lifts you onto their shoulders.",
    134: "You touch off the rod, and a thunderous blast tears open the far wall. "
         "Through the gap pours a torrent of molten rock, which swallows the room, "
         "the dwarves and you.",
    135: "You touch off the rod while it is right beside you, and are at once "
         "spread evenly over the walls.",
    137: "Leave the poor bird alone; it has troubles enough.",
    138: "Whatever you're looking for is probably around here somewhere.",
    139: "I don't know the word 'stop'. Type QUIT if you want to give up.",
    140: "You can't get back there from here.",
    141: "A very large, tame bear is padding along behind you.",
    142: "KAVERNA keeps your score as you play. You earn points for finding "
         "treasures and more for bringing them safely back to the hut, for staying "
         "alive, and for getting deep into the cave. Each death costs you dearly. "
         "The cave closes once every treasure has been found, and there are a few "
         "points to be had at the very end for those still inside.",
    144: "There's nothing here to fill the vase with.",
    145: "The icy liquid cracks the delicate vase, and it slips from your fingers.",
    146: "It won't break.",
    147: "I don't know how.",
    148: "The mirror is far too high up to reach.",
    149: "You killed a little dwarf! His body vanishes in a puff of foul black "
         "smoke.",
    150: "The shell is much too hard to hurt.",
    151: "That's not how it goes. You had better start again from the beginning.",
    152: "The axe glances harmlessly off the dragon's scales.",
    154: "The little bird flies bravely at the dragon, and is burnt to a crisp in a "
         "single puff of flame.",
    155: "I can't make that any briefer.",
    157: "The troll laughs at your puny blows; his hide is as tough as the rock he "
         "lives under.",
    158: "The troll catches the axe, turns it over, sniffs, and tosses it back to "
         "you. 'Nice work,' he grumbles, 'but not worth a crossing.'",
    159: "The troll snatches your treasure out of the air and scurries off under "
         "the bridge.",
    160: "The troll won't let you cross until you have paid his toll.",
    161: "There is no longer any way across the chasm.",
    162: "Just as you and the bear reach the middle, the bridge gives a terrible "
         "creak. The ropes snap, and you and the bear drop together into the black "
         "depths of the chasm.",
    163: "The bear lumbers toward the troll, who gives a squeal of terror and bolts "
         "off out of sight. The bear soon loses interest and ambles back.",
    164: "The axe misses the bear and lands just beside it, where you can't get at "
         "it.",
    165: "Fight a bear with your bare hands? I think not.",
    166: "The bear only wants to be your friend. You haven't the heart.",
    167: "It's dead already. Leave it be.",
    168: "The bear gobbles up your food, licks its chops and settles down, looking "
         "much friendlier.",
    169: "The bear is still chained to the wall.",
    170: "The chain is still locked.",
    171: "The chain is unlocked now.",
    172: "The chain is locked now.",
    173: "There's nothing here to lock the chain to.",
    174: "You have nothing it wants to eat.",
    182: "The troll isn't interested in food. Treasure is what he's after.",
    183: "Your lamp is growing dim. Finish up soon, unless you can find fresh "
         "batteries. There is a vending machine somewhere in the maze that sells "
         "them for coins.",
    184: "Your lamp has run out of power.",
    185: "There's not much use wandering about out here, and you can't go "
         "underground without a light. Let's call it a day.",
    186: "You hear soft footsteps behind you, and your lamp catches a bearded "
         "pirate staggering along under a heavy chest. 'Blast and bother, I've been "
         "seen!' he growls. 'Best stow me chest down in the maze where it "
         "belongs!' And he is gone into the gloom.",
    187: "Your lamp is growing dim. You'd better go back for those batteries.",
    188: "Your lamp was growing dim, so I've put in the fresh batteries.",
    189: "Your lamp is growing dim, and there are no spare batteries left. Better "
         "finish up soon.",
    190: "The magazine is written in a spiky runic script you can't read.",
    191: "The message reads: 'This is not where the pirate hides his chest.'",
    192: "Something is scratched on the oyster. It looks like a clue, and clues cost "
         "points. Read it anyway?",
    193: "It reads: 'Look for the rod with the red band, and stand well clear of it "
         "when it goes off.'",
    195: "There's nothing written on it.",
    196: "The inscription reads: 'To the glowing room and back again: PLOVER.'",
    197: "You strike the mirror, and it bursts into a thousand flying splinters.",
    198: "You have smashed the vase to pieces on the floor.",
    199: "You shake the nearest dwarf. He wakes, sees you, bellows, and snatches up "
         "his axe...",
}
