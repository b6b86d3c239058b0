// The play soak's sessions: each a child process that starts the program, plays (new
// character or savefile) with the key script generator and ends as the program ends;
// the watchdog over it; and the checking run that loads the savefile and saves it again.
#include "support/play_soak.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>

#if defined(__unix__)
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/string_routines.h"
#include "player/player_state.h"
#include "records/records_state.h"
#include "records/savefile_reader.h"
#include "records/save_commands.h"
#include "support/play_session.h"
#include "support/test_hooks.h"
#include "world/world_state.h"

namespace play_soak {

namespace fs = std::filesystem;

namespace {

// The pause between two looks at the child, and the unit that turns quiet polls into time: with a
// watchdog of 10 seconds the child is killed at the 201st quiet poll in a row, as 201 * 50 first
// exceeds 10000.
constexpr int POLL_MILLISECONDS = 50;

// The clock of a session: the seed and the session apart, so that each new character
// rolls its own, and the same seed replays the same game.
std::int64_t session_clock(std::uint32_t seed, int session)
{
    // Seeds are 1000 apart and sessions 1 apart: seed 7, session 3 reads 1700007003. Only the
    // seed's last five decimal digits count, so seeds 7 and 100007 share their clocks.
    return 1700000000 + static_cast<std::int64_t>(seed % 100000) * 1000 + session;
}

std::string read_file(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The savefile's bytes with the running XOR of the writer undone (the version stays).
std::string decode_savefile(const std::string &file)
{
    // Too short to hold the four version bytes, so there is nothing to undo.
    if (file.size() < 4) return file;
    std::string plain = file.substr(0, 4);
    // The fourth version byte starts the chain: it is the key for the first byte after the
    // version.
    unsigned char previous = static_cast<unsigned char>(file[3]);
    for (std::size_t i = 4; i < file.size(); i++) {
        plain += static_cast<char>(static_cast<unsigned char>(file[i]) ^ previous);
        // The key is the previous byte as stored, not as decoded: after a key of 0x10, stored 0x15
        // 0x17 decode to 0x05 (0x15 ^ 0x10) and 0x02 (0x17 ^ 0x15).
        previous = static_cast<unsigned char>(file[i]);
    }
    return plain;
}

// What ended a session, as its child's exit code.
enum session_outcome {
    // The only code run_in_child takes for success; with the others the parent quotes the child's
    // note.
    outcome_played = 0,        // play_game returned
    outcome_no_start = 10,     // the start-up ended the program
    // The checking run gives this code too, when loading or saving quits.
    outcome_quit = 11,         // the quit routine ended the game
    outcome_stuck = 12,        // the generator gave up at a prompt
    outcome_no_load = 13,      // the checking run could not load the savefile
};

// Written by the child as it plays, read by the parent: shared memory.
struct session_report {
    // The watchdog's sign of life. The parent polls it while the child writes it, so it is
    // volatile: each poll must read the memory again.
    volatile long keys;
    volatile int game_turn, depth;
    int deepest, level, dead, new_character;
    // Filled in only after play has ended, so a session killed or ended by a signal adds nothing
    // to the soak's counts.
    generator_counts counts;
    char recent_keys[160];
    // Texts are plain arrays within the struct: a std::string could keep its characters on the
    // child's own heap, where the parent can't read them.
    char note[8192];
    char savefile[1024];
    char death_cause[80];
};

void copy_text(char *buffer, std::size_t size, const std::string &text)
{
    copy_string_bounded(buffer, text.c_str(), size);
}

#if defined(__unix__)

// Called at each key and once more after play. Turn and depth are the latest values, while deepest
// and level only rise from the zeroes run_soak put there.
void note_position(session_report *report)
{
    report->game_turn = game_turn;
    report->depth = player->dungeon_level;
    if (player->deepest_level > report->deepest) report->deepest = player->deepest_level;
    if (player->max_level > report->level) report->level = player->max_level;
}

// One session in the child: the program's start, play and end.
int play_session_in_child(const soak_plan &plan, int session, const fs::path &lib, const std::string &savefile,
                          session_report *report)
{
    install_test_service_hooks();
    play_session::game_program program(lib, session_clock(plan.seed, session));
    std::string problem;
    if (!program.start(&problem)) {
        copy_text(report->note, sizeof report->note, "the start-up ended the program: " + problem);
        return outcome_no_start;
    }
    // Each session gets its own key sequence, repeatable from the seed: seed 3, session 2 seeds
    // the generator with 23759. The unsigned arithmetic simply wraps for large seeds.
    play_script_generator generator(plan.seed * 7919u + static_cast<std::uint32_t>(session), plan.play);
    // Optional. It runs in the child after start-up and before the first key, so what it changes
    // in memory ends with this session.
    if (plan.prepare_session) plan.prepare_session();
    const play_session::key_source keys = [&] {
        const std::string event = generator.next_event();
        // Noted when a key is asked for, before the game acts on it: if that key brings the
        // program down, the report still holds the turn, the depth and the keys that led there.
        note_position(report);
        // Set when a key is asked for while no character exists, and not cleared again in the
        // session, so a character born here still counts as new at the end.
        if (!character_exists) report->new_character = 1;
        copy_text(report->recent_keys, sizeof report->recent_keys, generator.recent_keys());
        report->keys++;
        return event;
    };
    int outcome = outcome_played;
    try {
        program.play(savefile, keys);
    } catch (const key_script_exhausted &) {
        copy_text(report->note, sizeof report->note, generator.stuck_reason());
        outcome = outcome_stuck;
    } catch (const quit_called &quit) {
        copy_text(report->note, sizeof report->note, std::string("the game quit: ") + quit.what());
        outcome = outcome_quit;
    }
    // The last key's effects come after the last note made in the key source, so the position is
    // taken once more.
    note_position(report);
    report->dead = player->dead;
    copy_text(report->death_cause, sizeof report->death_cause, player->death_cause);
    report->counts = generator.counts();
    // Must be read while program lives: its destructor empties savefile_path.
    copy_text(report->savefile, sizeof report->savefile, play_session::current_savefile_path());
    return outcome;
}

// The checking run in the child: a fresh program loads the savefile and saves it again
// with the game's save command, the save count as it was.
int resave_in_child(const fs::path &lib, std::int64_t clock, const std::string &savefile, session_report *report)
{
    install_test_service_hooks();
    play_session::game_program program(lib, clock);
    std::string problem;
    if (!program.start(&problem)) {
        copy_text(report->note, sizeof report->note, "the start-up ended the program: " + problem);
        return outcome_no_start;
    }
    // No play call here sets the path, so it is set by hand. The save goes to the same file, which
    // run_soak then reads back.
    copy_string_bounded(savefile_path, savefile.c_str(), sizeof savefile_path);
    try {
        // Both are required: a restore that reports success but leaves no character loaded also
        // counts as a failed load.
        if (!restore_saved_game() || !character_loaded) {
            copy_text(report->note, sizeof report->note, "the savefile " + savefile + " did not load");
            return outcome_no_load;
        }
        // The files are compared byte for byte, so the one this round adds to the count is taken
        // off first: a count of 5 becomes 4 and is saved as 5 again.
        savefile_header.save_count--;
        save_game_with_notice();
    } catch (const quit_called &quit) {
        copy_text(report->note, sizeof report->note, std::string("loading and saving quit: ") + quit.what());
        return outcome_quit;
    }
    return outcome_played;
}

// Runs the routine in a child under the watchdog; "" or what went wrong.
template <typename Routine>
std::string run_in_child(session_report *report, int watchdog_seconds, Routine routine)
{
    // Output still buffered at the fork would be copied into the child and written a second time
    // by its exit.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    // The child ends here and never returns into the caller's code. The routine has returned by
    // then, so its game_program is already destroyed.
    if (child == 0) std::exit(routine());

    // Differs from the report's starting 0, so the first poll begins a fresh count.
    long keys_seen = -1;
    int quiet_polls = 0;
    int status = 0;
    for (;;) {
        // WNOHANG makes this return 0 while the child still runs, and the loop goes on to the key
        // count.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0) return "waitpid failed";
        // Only a new key resets the quiet time. Start-up must therefore fit within the watchdog's
        // seconds, and so must the whole checking run, which leaves this count at 0.
        if (report->keys != keys_seen) {
            keys_seen = report->keys;
            quiet_polls = 0;
        } else if (++quiet_polls * POLL_MILLISECONDS > watchdog_seconds * 1000) {
            kill(child, SIGKILL);
            // Collects the killed child, so that no zombie stays behind and nothing writes to the
            // report any more when the caller reads it.
            waitpid(child, &status, 0);
            return "no key asked for in " + std::to_string(watchdog_seconds) + " s: a turn never returned";
        }
        usleep(POLL_MILLISECONDS * 1000);
    }
    if (WIFSIGNALED(status)) return "the program died of signal " + std::to_string(WTERMSIG(status));
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == outcome_played) return "";
    std::string why = report->note[0] ? report->note : "(no note)";
    return "the program ended with code " + std::to_string(code) + ": " + why;
}

#endif  // __unix__

}  // namespace

// Returns "" for equal files. Decoding keeps the length, so the index is also the offset in the
// file; it is done for the two values shown, since in the stored bytes one changed value alters
// those after it.
std::string describe_savefile_difference(const std::string &first, const std::string &second)
{
    const std::string a = decode_savefile(first), b = decode_savefile(second);
    for (std::size_t i = 0; i < a.size() && i < b.size(); i++) {
        if (a[i] != b[i]) {
            return "plain byte " + std::to_string(i) + " of " + std::to_string(a.size()) + ": " +
                   std::to_string(static_cast<unsigned char>(a[i])) + " then " +
                   std::to_string(static_cast<unsigned char>(b[i]));
        }
    }
    // The common part is equal here, so only the lengths can still differ.
    return a.size() == b.size() ? "" : "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// Counts are sums over the sessions, the two levels are maxima. After a run without failure the
// checks equal sessions minus deaths: 8 sessions with 3 deaths give 5. The failure text is not
// included.
std::string soak_result::summary() const
{
    std::ostringstream out;
    out << sessions << " sessions, " << characters << " characters, " << deaths << " deaths, " << checkpoints
        << " save-load-save checks, deepest level " << deepest_level << ", character level " << highest_character_level
        << ", " << counts.keys << " keys, " << counts.commands << " commands (" << counts.walks << " steps, "
        << counts.fights << " blows, " << counts.runs << " runs, " << counts.shots << " shots, " << counts.throws
        << " throws, " << counts.pickups << " pick-ups, " << counts.wields << " wields, " << counts.uses << " uses, "
        << counts.casts << " spells, " << counts.store_visits << " store visits with " << counts.purchases
        << " purchases and " << counts.sales << " sales, " << counts.stairs << " stairs, " << counts.rests
        << " rests, " << counts.saves << " saves, " << counts.jumps << " level jumps)";
    return out.str();
}

namespace {

// Treats the struct as a row of longs beginning at keys. A new long member is added up without a
// change here, but keys must stay first and each member must be a long.
void add_counts(generator_counts &total, const generator_counts &more)
{
    long *to = &total.keys;
    const long *from = &more.keys;
    for (std::size_t i = 0; i < sizeof(generator_counts) / sizeof(long); i++) to[i] += from[i];
}

}  // namespace

soak_result run_soak(const soak_plan &plan, const fs::path &lib)
{
    soak_result result;
#if !defined(__unix__)
    (void)plan;
    (void)lib;
    result.failure = "the play soak runs each session in a process of its own, which needs POSIX";
#else
    play_session::write_user_pref_file(lib, plan.user_prefs);
    // Mapped as shared before any fork, so parent and children see the same memory at the same
    // address.
    void *shared = mmap(nullptr, sizeof(session_report), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        result.failure = "no shared memory for the session reports";
        return result;
    }
    session_report *report = static_cast<session_report *>(shared);
    std::string savefile;   // empty: a new character
    for (int session = 0; session < plan.sessions && result.failure.empty(); session++) {
        // Clears what the previous child left, or its note, maxima and new_character would be
        // counted again for this session.
        new (report) session_report{};
        const std::string where = "seed " + std::to_string(plan.seed) + ", class " +
                                  std::to_string(plan.play.class_index) + ", session " + std::to_string(session);
        const std::string failure = run_in_child(report, plan.watchdog_seconds, [&] {
            return play_session_in_child(plan, session, lib, savefile, report);
        });
        // Totals are taken before the failure is looked at, so the failing session is part of the
        // summary.
        result.sessions++;
        result.characters += report->new_character;
        add_counts(result.counts, report->counts);
        if (report->deepest > result.deepest_level) result.deepest_level = report->deepest;
        if (report->level > result.highest_character_level) result.highest_character_level = report->level;
        result.game_turns = report->game_turn;
        if (!failure.empty()) {
            result.failure = where + ", game turn " + std::to_string(report->game_turn) + ", depth " +
                             std::to_string(report->depth) + ": " + failure + "; the last keys: " +
                             report->recent_keys;
            break;
        }
        // A new character's path is known only from the child's report. It carries over even after
        // a death, so just the first session starts with an empty path.
        savefile = report->savefile;
        if (report->dead) {
            result.deaths++;
            continue;
        }

        // The checkpoint: the file the game saved, loaded by a fresh program and saved again.
        const std::string saved = read_file(savefile);
        new (report) session_report{};
        const std::string check_failure = run_in_child(report, plan.watchdog_seconds, [&] {
            // The session's own clock again: savefiles are dated by it, and another time could
            // show up as a difference.
            return resave_in_child(lib, session_clock(plan.seed, session), savefile, report);
        });
        if (!check_failure.empty()) {
            result.failure = where + ": the save-load-save check: " + check_failure;
            break;
        }
        const std::string difference = describe_savefile_difference(saved, read_file(savefile));
        if (!difference.empty()) {
            // The check has replaced the original, so its bytes are written beside it and both
            // versions remain for comparison.
            fs::path first = savefile + ".first";
            std::ofstream(first, std::ios::binary).write(saved.data(), static_cast<std::streamsize>(saved.size()));
            result.failure = where + ": the savefile " + first.string() + " loaded and saved again as " + savefile +
                             " differs at " + difference;
            break;
        }
        result.checkpoints++;
    }
    // Failures inside the loop break instead of returning, so the mapping is released on those
    // paths too.
    munmap(shared, sizeof(session_report));
#endif
    return result;
}

}  // namespace play_soak
