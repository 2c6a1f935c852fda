/*
 * Names the object, verb and motion numbers the rules refer to, together with the limits of the
 * tables they index. The enums are unscoped, so their values convert to int and serve directly as
 * indexes, as in prop[kTroll]. kObjectSlots, kLocations, kVerbs and kDwarfSlots size arrays in
 * GameState that encode_save() writes out, so changing one of them changes the save layout.
 */
#pragma once

namespace kaverna {

// Object numbers the rules name.
enum Object : int {
  kNoObject = 0,
  kKeys = 1,
  kLamp = 2,
  kGrate = 3,
  kCage = 4,
  kRod = 5,
  kRod2 = 6,
  kSteps = 7,
  kBird = 8,
  kDoor = 9,
  kPillow = 10,
  kSnake = 11,
  kFissure = 12,
  kTablet = 13,
  kClam = 14,
  kOyster = 15,
  kMagazine = 16,
  kDwarf = 17,
  kKnife = 18,
  kFood = 19,
  kBottle = 20,
  kWater = 21,
  kOil = 22,
  kMirror = 23,
  kPlant = 24,
  kPlant2 = 25,
  kAxe = 28,
  kPirate = 30,
  kDragon = 31,
  kChasm = 32,
  kTroll = 33,
  kTroll2 = 34,
  kBear = 35,
  kMessage = 36,
  kVendingMachine = 38,
  kBatteries = 39,
  kGold = 50,
  kCoins = 54,
  kChest = 55,
  kEggs = 56,
  kTrident = 57,
  kVase = 58,
  kEmerald = 59,
  kPyramid = 60,
  kPearl = 61,
  kRug = 62,
  kSpices = 63,
  kChain = 64,
};

constexpr int kFirstTreasure = 50;
constexpr int kLastTreasure = 79;
constexpr int kObjectSlots = 100;  // objects 0 to 99
constexpr int kLocations = 145;    // locations 1 to 145
constexpr int kMessages = 201;     // messages 1 to 201
constexpr int kDwarfSlots = 7;     // 1 to 5 dwarves, 6 the pirate
constexpr int kPirateSlot = 6;
constexpr int kMaxCarried = 7;

// Verb numbers the rules name.
enum Verb : int {
  kTake = 1,
  kDrop = 2,
  kSay = 3,
  kOpen = 4,
  kNothing = 5,
  kLock = 6,
  kLight = 7,
  kOff = 8,
  kWave = 9,
  kCalm = 10,
  kWalk = 11,
  kKill = 12,
  kPour = 13,
  kEat = 14,
  kDrink = 15,
  kRub = 16,
  kThrow = 17,
  kQuit = 18,
  kFind = 19,
  kInventory = 20,
  kFeed = 21,
  kFill = 22,
  kBlast = 23,
  kScore = 24,
  kFoo = 25,
  kBrief = 26,
  kRead = 27,
  kBreak = 28,
  kWake = 29,
  kSave = 30,
  kHours = 31,
  kLog = 32,
};
// Must stay the highest verb number: verb_messages has kVerbs + 1 slots, and decode_save() refuses
// a verb above it.
constexpr int kVerbs = 32;

// Motion values the rules name.
enum Motion : int {
  // In a travel entry this matches whatever motion was typed.
  kAnyMotion = 1,
  kForward = 7,
  kBack = 8,
  kOut = 11,
  kCrawl = 17,
  kIn = 19,
  kNull = 21,
  kUp = 29,
  kDown = 30,
  kLeft = 36,
  kRight = 37,
  // refuse_motion() tests kEast to kNorthWest as one range, so 44 to 49 get the same message.
  kEast = 43,
  kNorthWest = 50,
  kLook = 57,
  kXyzzy = 62,
  kDepression = 63,
  kEntrance = 64,
  kPlugh = 65,
  kCave = 67,
};

}  // namespace kaverna
