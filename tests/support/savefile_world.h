// The world the savefile, score and death-screen tests run in: the whole game started
// over the test data set (the level-generation fixture) with save, bone and help folders
// of its own, a fixed clock, a reviewed game state to save (a character with a pack,
// equipment, a home, messages, lore, quests, a generated level with its objects and
// monsters) and the wipe that leaves the world as a fresh program would find it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/format.h"
#include "core/interned_strings.h"
#include "core/string_routines.h"
#include "core/message_log.h"
#include "monsters/monster_list.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "objects/inventory.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/objects_state.h"
#include "objects/squelch.h"
#include "objects/stores.h"
#include "records/records_state.h"
#include "records/savefile_reader.h"
#include "records/savefile_writer.h"
#include "support/level_generation_fixture.h"

namespace savefile_test {

namespace fs = std::filesystem;

constexpr std::int64_t FIXED_CLOCK = 1700000000;   // 2023-11-14
// Installed as clock_hook by SetUp, so time read through the hook stands still and bytes that hold
// a time stamp do not vary from run to run.
inline std::int64_t fixed_clock() { return FIXED_CLOCK; }

// The first kind of the class, or 0.
inline int find_kind_of_tval(int tval)
{
    // The search starts at 1 because 0 is the answer for "not found", and describe_state takes
    // kind 0 as an empty slot. When several kinds share the tval, the lowest index wins, so the
    // result depends on the order of the data set.
    for (int k = 1; k < game_limits->object_count; k++) {
        if (object_info[k].tval == tval) return k;
    }
    return 0;
}

// The tval must have a kind in the data set, or kind 0 is handed to init_object_from_kind. The
// number is narrowed to a byte, so keep it between 0 and 255: 256 would become 0.
inline object_instance make_object(int tval, int number)
{
    object_instance o{};
    init_object_from_kind(&o, find_kind_of_tval(tval));
    // Set after the kind's initialisation, so that it replaces any count that call leaves.
    o.number = static_cast<byte>(number);
    return o;
}

// Fixture for the round trip of a game: make_game_state builds a state, a test saves it,
// load_fresh wipes the world and reads the file, and describe_state turns the result into text to
// compare. The state lives in the game's globals, so each test depends on the wipe in SetUp.
class SavefileWorld : public generation_test::LevelGeneration {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's one of the same name, and GoogleTest calls only
        // the one it finds here, so the base must be called by name.
        LevelGeneration::SetUpTestSuite();
        for (const char *folder : {"save", "bone", "help/jp", "info"}) fs::create_directories(root / folder);
    }

    void SetUp() override
    {
        LevelGeneration::SetUp();
        service_hooks.clock_hook = fixed_clock;
        save_step_hook = nullptr;
        start_fiddle = 0;
        start_wizard = 0;
        // The folders are made once for the suite and shared by its tests, so a save or bone file
        // left by one test would be found by the next. The help and info folders keep their
        // contents.
        for (const char *folder : {"save", "bone"}) {
            for (const auto &entry : fs::directory_iterator(root / folder)) fs::remove(entry.path());
        }
        // Comes after the base's SetUp, so whatever that put into the wiped globals is gone before
        // the test body runs.
        wipe_world();
        use_savefile("Mirel");
    }

    void TearDown() override
    {
        service_hooks.clock_hook = nullptr;
        save_step_hook = nullptr;
        wipe_world();
        // wipe_world leaves the path alone, since load_fresh needs it after wiping, so it is
        // cleared separately here.
        savefile_path[0] = '\0';
        LevelGeneration::TearDown();
    }

    static fs::path save_path(const char *name) { return root / "save" / name; }
    static void use_savefile(const char *name)
    {
        // Only the path is set; no file is created. sizeof gives the full capacity because
        // savefile_path is an array, not a pointer.
        copy_string_bounded(savefile_path, save_path(name).string().c_str(), sizeof savefile_path);
    }

    // What a program just started finds: nothing of a game.
    static void wipe_world()
    {
        clear_object_list();
        clear_monster_list();
        clear_level_map();
        level_exists = false;
        character_loaded = false;
        std::memset(inventory, 0, sizeof inventory);
        for (int s = 0; s < STORE_COUNT; s++) {
            store_record *store = get_store(s);
            // Objects stay in the stock array, but readers stop at stock_count, so a count of 0
            // empties the store.
            store->stock_count = 0;
            store->owner = 0;
            store->insult_count = store->good_bargains = store->bad_bargains = 0;
            store->closed_until = 0;
        }
        // Released and allocated again, which leaves an empty log ready for use rather than none.
        release_message_log();
        allocate_message_log();
        for (int r = 0; r < game_limits->monster_count; r++) monster_memory_table[r] = monster_memory{};
        // object_info also holds what the data set says of each kind, such as its tval, so only
        // the fields that play changes are cleared. Zeroing whole entries would break
        // find_kind_of_tval.
        for (int k = 0; k < game_limits->object_count; k++) {
            object_info[k].aware = object_info[k].tried = object_info[k].squelch = 0;
            object_info[k].runtime_flags = 0;
        }
        for (int a = 0; a < game_limits->artifact_count; a++) artifact_info[a].created = 0;
        autoinscription_table = autoinscription_table_record{};
        // Assigned through the pointer, so player itself stays valid. This also sets pack_weight
        // back to 0, from which make_game_state adds up.
        std::memset(squelch_level, 0, sizeof squelch_level);
        *player = player_record{};
        player_settings.full_name[0] = '\0';
        savefile_header = savefile_header_record{};
        ghost_bone_number = 0;
        ghost_name[0] = '\0';
        game_turn = 0;
        player_noise = 0;
        theft_alarm = 0;
        player_trap_count = 0;
        greater_vault_name[0] = '\0';
        message_line_state = message_line_state_record{};
    }

    // The reviewed state: a level-7 warrior of the first race on a generated level 4 with
    // its objects and monsters, a packed bag, a sword and armour worn, things at home and
    // in the general store, a few messages and lore.
    static void make_game_state()
    {
        copy_string_bounded(player_settings.full_name, "Mirel", sizeof player_settings.full_name);
        copy_string_bounded(player_settings.base_name, "Mirel", sizeof player_settings.base_name);
        // The level is generated before the character's fields are filled in, so changing the
        // numbers below does not alter the level.
        generate_at(4, 20240613);
        player_record &p = *player;
        p.sex_index = 1;
        p.race_index = 0;
        p.class_index = 0;
        p.hit_die = 19;
        p.exp_percent = 120;
        p.age = 22;
        p.height = 70;
        p.weight = 180;
        for (int s = 0; s < STAT_COUNT; s++) p.stat_maximum[s] = p.stat_current[s] = static_cast<std::int16_t>(10 + s);
        // Every maximum is at least 10, so this stat's current value differs from its maximum, and
        // a load that mixed up the two would show.
        p.stat_current[STAT_STR] = 9;
        p.gold = 1234;
        p.max_experience = p.experience = 456;
        p.level = p.max_level = 7;
        p.max_hp = 70;
        p.hp = 61;
        p.max_mana = p.mana = 0;
        p.deepest_level = 4;
        p.recall_level = 4;
        p.food = 4500;
        p.energy = 37;
        p.timed_effects[TIMED_HASTE] = 12;
        p.timed_effects[TIMED_RESIST_FIRE] = 7;
        p.noise = 80;
        // Gives 10, 20, 30 and so on. Level 7 reads index 6, which is 70 and agrees with max_hp
        // above; keep them in step.
        for (int i = 0; i < PLAYER_MAX_LEVEL; i++) p.level_hp[i] = static_cast<std::int16_t>(10 * (i + 1));
        for (int i = 0; i < PLAYER_SPELL_COUNT; i++) p.spell_learn_order[i] = SPELL_ORDER_FREE;
        copy_string_bounded(p.history, "北の村の鍛冶屋の三男として生まれた。", sizeof p.history);
        copy_string_bounded(p.death_cause, "(元気に生きている)", sizeof p.death_cause);
        game_turn = 98765;
        flavour_seed = 0x123;
        town_seed = 0x456;
        random_artifact_seed = 0x789;
        savefile_header.lives = 1;

        inventory[0] = make_object(TVAL_POTION, 3);
        inventory[1] = make_object(TVAL_FOOD, 5);
        inventory[1].inscription = static_cast<std::int16_t>(intern_string("@e1"));
        inventory[2] = make_object(TVAL_FLASK, 2);
        inventory[INVENTORY_WEAPON] = make_object(TVAL_SWORD, 1);
        inventory[INVENTORY_WEAPON].to_h = 3;
        inventory[INVENTORY_WEAPON].to_d = 4;
        inventory[INVENTORY_WEAPON].ident = IDENT_KNOWN;
        inventory[INVENTORY_BODY] = make_object(TVAL_SOFT_ARMOR, 1);
        // Both counts are written by hand and must match the slots filled above: three in the
        // pack, two worn.
        p.pack_count = 3;
        p.equipment_count = 2;
        // Empty slots are all zero and add nothing. The sum is added to the present value, so the
        // world must have been wiped first.
        for (const object_instance &o : inventory) p.pack_weight += o.number * o.weight;

        store_record *home = get_store(HOME_STORE);
        home->stock[0] = make_object(TVAL_SWORD, 1);
        home->stock[1] = make_object(TVAL_POTION, 4);
        home->stock_count = 2;
        store_record *general = get_store(STORE_GENERAL);
        general->stock[0] = make_object(TVAL_FOOD, 9);
        general->stock_count = 1;
        general->owner = 1;
        general->good_bargains = 3;

        log_message("ようこそ、ダンジョンへ。", MESSAGE_PLAIN);
        log_message("扉を開けた。", MESSAGE_OPENDOOR);
        // The same message twice running, so that a repeat goes through the save and load as well.
        log_message("扉を開けた。", MESSAGE_OPENDOOR);
        log_message("洞窟オークを倒した。", MESSAGE_KILL);
        monster_memory_table[1].sightings = 4;
        monster_memory_table[1].kills_all_lives = 2;
        object_info[inventory[0].kind].aware = 1;
        squelch_level[3] = 2;
        // Uses the kind of the food in slot 1, so it must follow the filling of the pack.
        store_autoinscription_entry(inventory[1].kind, "@e1");
        player_settings.option_bytes[OPT_show_weights] = 1;
        theft_alarm = 5;
        // A separate value from p.noise, which is 80; describe_state prints this one.
        player_noise = 300;
        level_feeling_known = true;
    }

    // The savefile's bytes.
    static std::string savefile_bytes() { return data_test::read_bytes(savefile_path); }

    // A fresh world loaded from the savefile; the load's answer.
    static bool load_fresh()
    {
        // Without the wipe, a field the load failed to restore would still hold its value from
        // before the save and pass unnoticed.
        wipe_world();
        return restore_saved_game();
    }

    // What the load brought back, in words (the golden state's description).
    static std::string describe_state()
    {
        std::ostringstream out;
        const player_record &p = *player;
        // The int casts matter for byte-sized fields, which a stream would write as characters:
        // sex 1 would come out as a control character, not a digit.
        out << "name " << player_settings.full_name << ", race " << int(p.race_index) << ", class "
            << int(p.class_index) << ", sex " << int(p.sex_index) << ", level " << p.level << ", exp " << p.experience
            << ", gold " << p.gold << ", hp " << p.hp << "/" << p.max_hp << "\n";
        out << "depth " << p.dungeon_level << " at " << p.grid_y << "," << p.grid_x << " on " << int(p.level_height)
            << "x" << int(p.level_width) << ", turn " << game_turn << ", lives " << savefile_header.lives
            << ", saves " << savefile_header.save_count << "\n";
        out << "stats";
        for (int s = 0; s < STAT_COUNT; s++) out << " " << p.stat_current[s] << "/" << p.stat_maximum[s];
        out << "\nhaste " << p.timed_effects[TIMED_HASTE] << ", fire " << p.timed_effects[TIMED_RESIST_FIRE]
            << ", food " << p.food << ", noise " << player_noise << ", theft alarm " << int(theft_alarm) << "\n";
        // Covers the pack and the worn equipment alike. The three potions give "slot 0: kind K
        // x3", where K depends on the data set.
        for (int slot = 0; slot < INVENTORY_SLOTS; slot++) {
            const object_instance &o = inventory[slot];
            if (!o.kind) continue;
            out << "slot " << slot << ": kind " << o.kind << " x" << int(o.number) << " (" << o.to_h << "," << o.to_d
                << ")";
            // The text is printed rather than the interned number, which need not be the same
            // after a load.
            if (o.inscription) out << " {" << fetch_interned_string(o.inscription) << "}";
            out << "\n";
        }
        for (int s = 0; s < STORE_COUNT; s++) {
            const store_record *store = get_store(s);
            if (!store->stock_count) continue;
            out << "store " << s << " owner " << int(store->owner) << ":";
            for (int i = 0; i < store->stock_count; i++) out << " " << store->stock[i].kind << "x" << int(store->stock[i].number);
            out << "\n";
        }
        // Age 0 is the newest message, so counting down lists the oldest first.
        for (int age = count_messages() - 1; age >= 0; age--) out << "message " << fetch_message_text(age) << "\n";
        out << "objects " << object_live_count << ", monsters " << monster_live_count << "\n";
        // Slot 0 is skipped and the high mark is exclusive. Slots are not filtered, so their
        // numbering is part of the compared text.
        for (int i = 1; i < monster_high_mark; i++) {
            const monster_instance &m = monster_list[i];
            out << "monster " << i << ": race " << m.race << " at " << int(m.y) << "," << int(m.x) << " hp " << m.hp
                << "\n";
        }
        return out.str();
    }
};

}  // namespace savefile_test
