// Fuzzes the score file: the input is "scores.raw", paged through as the hall of fame
// shows it and searched for a new record's place.
#include <cstdint>
#include <cstdio>

#include "fuzz_game_world.h"
#include "frontend/headless/headless_term.h"
#include "records/records_state.h"
#include "records/scores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_world::start_game_once();
    char path[PATH_NAME_SIZE];
    if (make_score_file_path(path, sizeof path) != 0) return 0;
    std::FILE *file = std::fopen(path, "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    open_score_file(false);
    score_entry record;
    player->level = 1;
    make_score_record(&record, "@20240101", "fuzz");
    find_score_slot(&record);
    // A key for every page there can be, so that paging never waits.
    for (int i = 0; i < 25; i++) enqueue_key(' ');
    draw_score_pages(0, SCORE_RECORD_LIMIT, 3, &record);
    empty_key_ring();
    close_score_file();
    return 0;
}
