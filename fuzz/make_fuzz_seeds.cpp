// Writes the seed corpus of the fuzz targets from the game's own files in the runtime
// lib tree (CP932): for every data file a text that fits the fuzz targets' small
// tables, its cache as the game writes it, and the loader's text-and-cache pairs; the
// shipped preference files, the command menu file, news.txt and the help files.
// Usage: make_fuzz_seeds RUNTIME_LIB CORPUS_ROOT
// Rerun after a change of a data file's format, and commit the corpus.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "core/files.h"
#include "core/memory.h"
#include "data/cache_files.h"
#include "data/data_file_list.h"
#include "data/data_state.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t TEXT_SEED_LIMIT = 3500;   // bytes of a data file text seed
constexpr std::size_t PREF_SEED_LIMIT = 12000;

std::string read_file(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_seed(const fs::path &folder, const std::string &name, const std::string &bytes)
{
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
}

// The lines of a shipped data file up to the first record the small tables cannot
// hold, and at most TEXT_SEED_LIMIT bytes, cut at a line.
std::string fitting_text(const std::string &text, int count)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        if (line.size() > 2 && line[0] == 'N' && line[1] == ':' && std::atoi(line.c_str() + 2) >= count) break;
        if (out.size() + line.size() > TEXT_SEED_LIMIT) break;
        out += line;
        at = end;
    }
    return out;
}

// The text parsed as the loader would, and its cache bytes; empty when it does not parse.
std::string cache_of(const data_file_entry &file, const std::string &text)
{
    data_file_header head;
    init_data_file_header(&head, file.count_records(), file.record_size);
    file.install_hooks(&head);
    head.info = allocate_zeroed_memory(head.info_size ? head.info_size : 1);
    head.name_capacity = head.text_capacity = FUZZ_BLOCK_SIZE;
    head.names = static_cast<char *>(allocate_zeroed_memory(FUZZ_BLOCK_SIZE));
    head.texts = static_cast<char *>(allocate_zeroed_memory(FUZZ_BLOCK_SIZE));
    std::string bytes;
    std::FILE *stream = fmemopen(const_cast<char *>(text.data()), text.size(), "rb");
    char buffer[DATA_LINE_BUFFER_SIZE];
    int error = stream ? parse_data_file(stream, buffer, &head, head.parse_line) : 1;
    if (stream) std::fclose(stream);
    if (error == 0 && head.check_records) error = head.check_records(&head);
    if (error == 0) {
        const std::string path = scratch_path("data/jp/seed.raw");
        remove_scratch_file("data/jp/seed.raw");
        int fd = create_file_descriptor(path.c_str(), FILE_MODE_SHARED);
        if (fd >= 0 && write_raw_data_file(fd, &head) == 0) {
            close_file_descriptor(fd);
            bytes = read_file(path);
        } else if (fd >= 0) {
            close_file_descriptor(fd);
        }
    } else {
        std::cerr << file.name << ": the seed text does not parse (error " << error << " at line "
                  << data_file_line_number << "); no cache seed\n";
    }
    free_data_file(&head);
    return bytes;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_fuzz_seeds RUNTIME_LIB CORPUS_ROOT\n";
        return 2;
    }
    const fs::path lib = argv[1], corpus = argv[2];
    start_fuzzing();

    for (int row = 0; row < DATA_FILE_COUNT; row++) {
        set_up_small_tables();
        const data_file_entry &file = data_file_list[row];
        std::string text = fitting_text(read_file(lib / "edit" / "jp" / (std::string(file.name) + ".txt")),
                                        file.count_records());
        // Where the shipped file names races, monsters or charts the small tables do not
        // have, a text of the same lines that fits them.
        if (std::strcmp(file.name, "cost_adj") == 0) text = "V:0.4.1\nA:100:110\nA:115:90\n";
        if (std::strcmp(file.name, "p_hist") == 0)
            text = "V:0.4.1\nN:1:2:50:50\nD:a farmer's \nN:1:2:100:55\nD:a miller's \nN:2:0:100:50\nD:child.\n";
        if (std::strcmp(file.name, "shop_own") == 0)
            text = "V:0.4.1\nN:0:0:Owner\nJ:Other name\nI:1:5000:175:108:5:12\nN:1:1:Second\nI:0:100:1:1:1:1\n";
        if (std::strcmp(file.name, "quest") == 0)
            text = "V:0.4.1\nN:0:Guild\nN:1:Warden\nW:30:4:0:12\nN:2:Lord\nW:40:5:0:1\n";
        const std::string picked(1, static_cast<char>(row));
        write_seed(corpus / "data_parsers", file.name, picked + text);
        const std::string cache = cache_of(file, text);
        if (cache.empty()) continue;
        write_seed(corpus / "cache_reader", file.name, picked + cache);
        // Text and cache, the cache newer; the text alone; the cache alone.
        write_seed(corpus / "data_loader", std::string(file.name) + "-both", picked + '\3' + text + '\0' + cache);
        write_seed(corpus / "data_loader", std::string(file.name) + "-text", picked + '\1' + text);
        write_seed(corpus / "data_loader", std::string(file.name) + "-cache", picked + '\2' + '\0' + cache);
    }

    const fs::path pref = lib / "pref";
    for (const char *name : {"pref.prf", "font.prf"})
        write_seed(corpus / "pref_files", name, read_file(pref / name).substr(0, PREF_SEED_LIMIT));
    // Includes between the files of the set, a condition and a trigger with its macro.
    write_seed(corpus / "pref_files", "includes",
               std::string("?:[EQU $SYS win]\nY:ring_bell\n?:1\n%:b.prf\n%:a.prf\n") + '\0' +
                   "T:&x#:CSA:Ctrl-:Shift-:Alt-\nT:Up:48\nA:8\nP:\\[Up]\nC:0:q\n%:c.prf\n" + '\0' +
                   "R:1:0x81:0x40\nK:2:1:'x'\nM:1:r\nW:1:0:1\nE:130:3\n" + '\0' + '\0' + "%:b.prf\n");
    write_seed(corpus / "menu_file", "menu.prf", read_file(pref / "menu.prf").substr(0, PREF_SEED_LIMIT));
    write_seed(corpus / "menu_file", "includes",
               std::string("C:0:a:1:a\n%:b.prf\nC:0:sub:0:1\n") + '\0' + "C:1:x:1:\\e\nS:0:0:1:0:label\n%:a.prf\n");

    write_seed(corpus / "key_text", "triggers",
               std::string("T:&x#:CSA:Ctrl-:Shift-:Alt-\nT:Up:48\nT:Home:47:4F\n") + '\0' +
                   "\\[Ctrl-Shift-Up]\\e^a\\x4\\\\\\[Bogus]x" + '\0' + "\x1f" "CSx48\r\x1b\x81\x40\x7f");
    write_seed(corpus / "key_text", "plain", std::string("") + '\0' + "\\s\\b\\n\\r\\t\\a\\^^" + '\0' + "abc\x1f" "x");

    write_seed(corpus / "term_text", "mixed", std::string("\x50") + read_file(lib / "file" / "jp" / "news.txt").substr(0, 400));
    write_seed(corpus / "term_text", "edge", std::string("\x03") + "a\x81\x40\x81\x9f\xa0\x7f\x01\xfd");

    write_seed(corpus / "news_file", "news.txt", read_file(lib / "file" / "jp" / "news.txt"));
    const fs::path help = lib / "help" / "jp";
    write_seed(corpus / "help_files", "help",
               read_file(help / "help.hlp") + '\0' + read_file(help / "j_gen.txt").substr(0, 4000) + '\0' +
                   "***** <tag>\nline\n" + '\0' + "a2 3/line\r&x\r#5\r1?");
    return 0;
}
