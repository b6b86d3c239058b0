// The high-score file. So far only its path and its creation at start-up.
#include "records/scores.h"

#include "core/files.h"
#include "data/data_state.h"
#include "records/shared_file_access.h"

int make_score_file_path(char *buffer, std::size_t size)
{
    if (size == 0) return -1;
    if (!apex_folder) {
        buffer[0] = '\0';
        return -1;
    }
    return join_path(buffer, size, apex_folder, "scores.raw");
}

int ensure_score_file_exists(const char *path)
{
    begin_shared_file_access();
    int descriptor = open_file_descriptor(path, FILE_OPEN_READ);
    end_shared_file_access();
    if (descriptor < 0) {
        begin_shared_file_access();
        descriptor = create_file_descriptor(path, FILE_MODE_SHARED);
        end_shared_file_access();
    }
    if (descriptor < 0) return -1;
    close_file_descriptor(descriptor);
    return 0;
}
