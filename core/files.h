// The one way the game reaches files: path joining with the platform separator,
// text streams with a Shift-JIS-aware line reader, safely created temporary files,
// raw descriptors for the cache, savefile and score files, and the cache date test.
// Only core/files.cpp touches the platform's file calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The separator between a folder and a file in every path the game builds.
#ifdef _WIN32
constexpr char PATH_SEPARATOR = '\\';
#else
constexpr char PATH_SEPARATOR = '/';
#endif

// The longest path name (with its terminator) the file routines accept.
constexpr std::size_t PATH_NAME_SIZE = 1024;

// The longest line (with its terminator) read_text_line gathers, whatever the buffer.
constexpr std::size_t TEXT_LINE_SIZE = 1024;

// Results of read_text_line.
constexpr int TEXT_LINE_READ = 0;       // one whole line is in the buffer
constexpr int TEXT_LINE_END = 1;        // end of the file
constexpr int TEXT_LINE_TOO_LONG = 2;   // the line does not fit: see read_text_line

// Flags of open_file_descriptor: one access mode, plus any of the others.
constexpr int FILE_OPEN_READ = 0;
constexpr int FILE_OPEN_WRITE = 1;
constexpr int FILE_OPEN_READ_WRITE = 2;
constexpr int FILE_OPEN_TRUNCATE = 4;   // empty the file on opening
constexpr int FILE_OPEN_APPEND = 8;     // every write goes to the end

// Permission modes of create_file_descriptor, in the usual owner/group/other bits.
constexpr int FILE_MODE_PRIVATE = 0600;   // savefiles and temporary files
constexpr int FILE_MODE_SHARED = 0644;    // caches, scores, bones

// Kinds of lock_file_descriptor (no locking is done in this game).
constexpr int FILE_LOCK_NONE = 0;
constexpr int FILE_LOCK_READ = 1;
constexpr int FILE_LOCK_WRITE = 2;

// Copies the path into the buffer: 0, or -1 (buffer emptied) when it does not fit,
// so that a cut name never opens some other file. No home-folder expansion is done.
int resolve_path_name(char *buffer, std::size_t size, const char *path);

// folder, separator, file. The file alone when the folder is empty or the file
// begins with '~' or the separator. -1 (buffer emptied) when the result does not fit.
// For the game's own names only: names typed by the player or read from preference
// and sound files go through join_checked_path.
int join_path(char *buffer, std::size_t size, const char *folder, const char *file);

// True for a plain file name that stays in the folder it is joined to: not empty,
// no '/' or '\' (Shift-JIS second bytes excepted), no ':' (drive letters, streams),
// no leading '~', and not made of dots and blanks only ("..", and ". ." which Windows
// trims to it).
bool is_plain_file_name(const char *file);

// join_path for an outside name: -1 (buffer emptied) when the name is not plain.
int join_checked_path(char *buffer, std::size_t size, const char *folder, const char *file);

// A fresh temporary file name in the system's temporary folder: 0, or -1 when none
// can be made. The file is created (empty, private) so that nobody else can take
// the name; the caller opens it by name and deletes it when done.
int make_temp_name(char *buffer, std::size_t size);

// fopen after resolving the name ("r", "w", "a", ...); null on failure.
std::FILE *open_text_file(const char *path, const char *mode);

// 0; 1 when closing failed (data may be lost); -1 for null.
int close_text_file(std::FILE *stream);

// A new temporary file, created exclusively and opened with "w"; its name is left
// in the buffer. Null on failure.
std::FILE *create_temp_text_file(char *buffer, std::size_t size);

// A new file with a fresh name in the folder of path, created exclusively (private) and
// opened "wb"; its name is left in the buffer. A file rewritten through it and then
// replace_file is never left half written. Null on failure.
std::FILE *create_file_beside(const char *path, char *buffer, std::size_t size);

// Reads one line of at most min(size, TEXT_LINE_SIZE) - 2 bytes, without its newline.
// Tabs become blanks up to the next multiple of 8; carriage returns and other control
// bytes are dropped; a Shift-JIS pair is never split, and a first byte that has no
// second byte after it (a newline, a control byte, the end of the file) is dropped.
// TEXT_LINE_READ: the line is in the buffer (also a last line without a newline).
// TEXT_LINE_END: end of the file; buffer emptied.
// TEXT_LINE_TOO_LONG: the line did not fit. The buffer holds the part gathered (whole
// characters only) and the rest stays in the stream to be read as the next line; a
// caller that copies text writes that part without a newline and goes on, one that
// parses reports an error. A reader in pieces needs a buffer of at least 3 bytes.
int read_text_line(std::FILE *stream, char *buffer, std::size_t size);

// Whether a file is at path: 1 when it is, 0 when nothing is there (no such file),
// -1 when that cannot be told (no permission to look, a bad path).
int probe_file(const char *path);

// 0, or -1 when the file could not be removed.
int delete_file(const char *path);

// Whether something exists at the path: any file, or a folder.
bool does_path_exist(const char *path);

// Whether the path names an existing folder.
bool is_existing_folder(const char *path);

// 0, or -1 when the file could not be renamed. An existing new path makes it fail on
// Windows; use replace_file to put one file in the place of another.
int rename_file(const char *old_path, const char *new_path);

// Moves source to target, replacing any file there (atomically on POSIX; on Windows
// the old target is removed first). 0, or -1 with the source still in place when the
// move failed (the old target may already be gone on Windows).
int replace_file(const char *source, const char *target);

// A new file opened for writing without newline translation; -1 when the file
// already exists or cannot be made. mode: FILE_MODE_PRIVATE or FILE_MODE_SHARED.
int create_file_descriptor(const char *path, int mode);

// An existing file opened with the FILE_OPEN_ flags, without newline translation; -1.
int open_file_descriptor(const char *path, int flags);

// No locking is done: 0, or -1 for a negative descriptor.
int lock_file_descriptor(int descriptor, int kind);

// Seeks from the start: 0; 1 when the resulting position is not the offset;
// -1 for a negative descriptor.
int seek_file_descriptor(int descriptor, std::int32_t offset);

// Reads (writes) n bytes in chunks of 16384: 0; 1 when a chunk came (went) short;
// -1 for a negative descriptor.
int read_file_descriptor(int descriptor, void *buffer, std::size_t n);
int write_file_descriptor(int descriptor, const void *buffer, std::size_t n);

// 0; -1 for a negative descriptor.
int close_file_descriptor(int descriptor);

// Whether a cache file may be used: 0 when the text data file at text_path (the full
// path, already joined to its folder) is missing or not newer than the cache open at
// the descriptor; -1 when the text is newer or the cache cannot be examined.
int check_raw_file_date(int descriptor, const char *text_path);
