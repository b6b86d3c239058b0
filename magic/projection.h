// The projection engine: every bolt, beam, ball, breath and burst travels from a source
// grid towards a target, chooses the grids it affects, shows itself on the map and then
// acts on terrain, floor objects, monsters and the player. Owns the damage types, the
// projection flags, the front ends of each shape and the effect pictures.
#pragma once

#include <cstdint>

#include "magic/magic_state.h"
#include "world/projection_path.h"   // the path flags (through walls, stop at a monster, ...)

// damage_type numbers. Any other number does nothing in any pass.
constexpr int DAMAGE_ARROW = 2;
constexpr int DAMAGE_MAGIC_MISSILE = 3;
constexpr int DAMAGE_MANA = 4;
constexpr int DAMAGE_HOLY_ORB = 5;
constexpr int DAMAGE_WEAK_LIGHT = 6;
constexpr int DAMAGE_WEAK_DARK = 7;
constexpr int DAMAGE_WATER = 8;
constexpr int DAMAGE_PLASMA = 9;
constexpr int DAMAGE_METEOR = 10;
constexpr int DAMAGE_ICE = 11;
constexpr int DAMAGE_GRAVITY = 12;
constexpr int DAMAGE_INERTIA = 13;
constexpr int DAMAGE_FORCE = 14;
constexpr int DAMAGE_TIME = 15;
constexpr int DAMAGE_ACID = 16;
constexpr int DAMAGE_LIGHTNING = 17;
constexpr int DAMAGE_FIRE = 18;
constexpr int DAMAGE_COLD = 19;
constexpr int DAMAGE_POISON = 20;
constexpr int DAMAGE_LIGHT = 22;
constexpr int DAMAGE_DARK = 23;
constexpr int DAMAGE_CONFUSION = 25;
constexpr int DAMAGE_SOUND = 26;
constexpr int DAMAGE_SHARDS = 27;
constexpr int DAMAGE_NEXUS = 28;
constexpr int DAMAGE_NETHER = 29;
constexpr int DAMAGE_CHAOS = 30;
constexpr int DAMAGE_DISENCHANT = 31;
constexpr int DAMAGE_STONE_TO_MUD = 33;
constexpr int DAMAGE_DESTROY_DOORS = 34;
constexpr int DAMAGE_DISARM = 35;
constexpr int DAMAGE_MAKE_DOOR = 37;
constexpr int DAMAGE_MAKE_TRAP = 38;
constexpr int DAMAGE_SEND_UNDEAD_AWAY = 41;
constexpr int DAMAGE_SEND_EVIL_AWAY = 42;
constexpr int DAMAGE_SEND_AWAY = 43;
constexpr int DAMAGE_SCARE_UNDEAD = 44;
constexpr int DAMAGE_SCARE_EVIL = 45;
constexpr int DAMAGE_SCARE = 46;
constexpr int DAMAGE_SMITE_UNDEAD = 47;
constexpr int DAMAGE_SMITE_EVIL = 48;
constexpr int DAMAGE_SMITE = 49;
constexpr int DAMAGE_ALERT_THEFT = 50;
constexpr int DAMAGE_CLONE = 51;
constexpr int DAMAGE_POLYMORPH = 52;
constexpr int DAMAGE_HEAL = 53;
constexpr int DAMAGE_HASTE = 54;
constexpr int DAMAGE_SLOW = 55;
constexpr int DAMAGE_CONFUSE = 56;
constexpr int DAMAGE_SLEEP = 57;
constexpr int DAMAGE_DRAIN_LIFE = 58;
constexpr int DAMAGE_SPORES = 59;
constexpr int DAMAGE_IDENTIFY = 60;
constexpr int DAMAGE_TYPE_COUNT = 61;   // numbers 0 .. 60

// projection_flags, with the path's own (projection_path.h): PROJECT_AREA_WALLS,
// PROJECT_THROUGH_WALLS, PROJECT_STOP_AT_MONSTER, PROJECT_PASS_TARGET and the path tests.
constexpr std::uint32_t PROJECT_BEAM = 0x1;          // every grid of the path
constexpr std::uint32_t PROJECT_ARC = 0x2;           // a sector around the source (with PROJECT_BALL)
constexpr std::uint32_t PROJECT_BALL = 0x40;         // a disc around the end of the path
constexpr std::uint32_t PROJECT_GRIDS = 0x800;       // the terrain pass
constexpr std::uint32_t PROJECT_OBJECTS = 0x1000;    // the floor-object pass
constexpr std::uint32_t PROJECT_MONSTERS = 0x2000;   // the monster pass
constexpr std::uint32_t PROJECT_PLAYER = 0x4000;     // the player pass
constexpr std::uint32_t PROJECT_NO_ANIMATION = 0x40000;
constexpr std::uint32_t PROJECT_KEEP_PICTURES = 0x80000;   // the area is not redrawn afterwards
constexpr std::uint32_t PROJECT_JUMP = 0x400000;     // starts on its target grid

// The farthest a projection reaches, and the most grids one affects.
constexpr int PROJECTION_MAX_RANGE = 20;
constexpr int PROJECTION_MAX_GRIDS = 255;

// The picture bases of text mode; the colour of the damage type is added to them.
constexpr int EFFECT_PICTURE_BALL = 48;
constexpr int EFFECT_PICTURE_VERTICAL = 64;
constexpr int EFFECT_PICTURE_HORIZONTAL = 80;
constexpr int EFFECT_PICTURE_SLASH = 96;       // the row change is minus the column change
constexpr int EFFECT_PICTURE_BACKSLASH = 112;  // the row change equals the column change

// Every projection names its source who: -1 the player, a monster index for a monster.
// Coordinates are (y, x). Each entry returns whether the player noticed anything.

// The engine. radius is cut to 20; a ball's area, an arc's degrees and a breath's source
// diameter (which sets how slowly its damage falls off) as the flags ask.
bool run_projection(int who, int radius, int source_y, int source_x, int target_y, int target_x,
                    int damage, int type, std::uint32_t flags, int arc_degrees, int source_diameter);
// A bolt stops at the first monster; a beam goes through them. A range outside 1..20
// becomes 20. The player's touch monsters only; anyone else's the player too.
bool run_bolt_projection(int who, int range, int source_y, int source_x, int target_y,
                         int target_x, int damage, int type, std::uint32_t flags);
bool run_beam_projection(int who, int range, int source_y, int source_x, int target_y,
                         int target_x, int damage, int type, std::uint32_t flags);
// A ball of radius at most 9 that acts on grids, objects and monsters (and the player
// when a monster throws it). The player's stops at the first monster unless it is aimed
// at the target itself.
bool run_ball_projection(int who, int radius, int source_y, int source_x, int target_y,
                         int target_x, int damage, int type, std::uint32_t flags,
                         int source_diameter);
// A breath-like sector of the degrees; 0 degrees or less is a beam at monsters, 360 or
// more a ball that stops at the first monster.
bool run_arc_projection(int who, int range, int source_y, int source_x, int target_y,
                        int target_x, int damage, int type, std::uint32_t flags, int degrees);
// A ball centred on (y, x) itself: shattering potions and the player's monster traps.
bool explode_at_grid(int who, int radius, int y, int x, int damage, int type);

// The grid a direction aims at from (y, x): the target for 5 while it is valid, else 20
// steps along the direction (which may lie outside the level). A direction outside 0..9
// aims at (y, x) itself.
void get_aim_grid(int direction, int y, int x, int *target_y, int *target_x);

// A one-grid projection of the player's, of the type, on every monster within 20 grids
// of (y, x) that stands there or that (y, x) can see; true when any was noticed.
bool project_on_monsters_seen_from(int y, int x, int damage, int type);
// The same on every monster in the player's line of fire.
bool project_on_monsters_in_view(int type, int damage);

// The terrain and floor-object passes on one grid (projection_grids.cpp).
bool project_on_grid(int who, int y, int x, int distance, int damage, int type);
bool project_on_objects(int who, int y, int x, int damage, int type);

// The colour (0..15) of the damage type's pictures; white for an unknown type.
int get_damage_type_colour(int type);
// The picture of a step from (y1, x1) to (y2, x2), or of a ball when the grids are one:
// its attribute in the high byte and its character in the low byte.
std::uint16_t get_effect_picture(int y1, int x1, int y2, int x2, int type);

// Empties the shared list of marked grids, unmarking each.
void clear_temp_grid_list();

// --- tables (magic/projection_tables.cpp) ---

// What the engine and the effect on the player need of each damage type.
struct damage_type_entry {
    byte colour;               // the pictures' colour
    const char *blind_hint;    // what a blind player is told hit them; null: nothing
};
extern const damage_type_entry damage_type_table[DAMAGE_TYPE_COUNT];
