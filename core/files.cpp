// The game's file routines over the platform's own calls: POSIX on Linux, the C
// runtime's _open family on Windows. This is the only unit of the core that includes
// platform headers; everything else reaches files through core/files.h.
#include "core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/clock.h"
#include "core/string_routines.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

// Descriptor calls move at most this much at a time.
constexpr std::size_t DESCRIPTOR_CHUNK = 16384;

#ifdef _WIN32
typedef struct _stat file_status;
int status_of_path(const char *path, file_status *status) { return _stat(path, status); }
int status_of_descriptor(int descriptor, file_status *status) { return _fstat(descriptor, status); }
int open_system_file(const char *path, int flags) { return _open(path, flags); }
void close_system_file(int descriptor) { _close(descriptor); }
constexpr int SYSTEM_READ_ONLY = _O_RDONLY, SYSTEM_WRITE_ONLY = _O_WRONLY, SYSTEM_READ_WRITE = _O_RDWR;
constexpr int SYSTEM_TRUNCATE = _O_TRUNC, SYSTEM_APPEND = _O_APPEND;
constexpr int SYSTEM_BINARY = _O_BINARY;   // no line-end translation
#else
typedef struct stat file_status;
int status_of_path(const char *path, file_status *status) { return stat(path, status); }
int status_of_descriptor(int descriptor, file_status *status) { return fstat(descriptor, status); }
int open_system_file(const char *path, int flags) { return open(path, flags); }
void close_system_file(int descriptor) { close(descriptor); }
constexpr int SYSTEM_READ_ONLY = O_RDONLY, SYSTEM_WRITE_ONLY = O_WRONLY, SYSTEM_READ_WRITE = O_RDWR;
constexpr int SYSTEM_TRUNCATE = O_TRUNC, SYSTEM_APPEND = O_APPEND;
constexpr int SYSTEM_BINARY = 0;
#endif

// The system's temporary folder, without a trailing separator where one can be told.
const char *temp_folder()
{
#ifdef _WIN32
    const char *names[] = {"TMP", "TEMP"};
    for (const char *name : names) {
        const char *folder = std::getenv(name);
        if (folder && *folder)
            return folder;
    }
    return ".";
#else
    const char *folder = std::getenv("TMPDIR");
    return (folder && *folder) ? folder : "/tmp";
#endif
}

// Creates a new file in the folder, with a fresh name that nobody else can have taken
// or planted (a link in a shared folder, say), and leaves its name in the buffer: a
// descriptor, or -1.
int create_unique_file(const char *folder, char *buffer, std::size_t size, bool text)
{
    if (!buffer || size == 0)
        return -1;
    buffer[0] = '\0';
    char name[PATH_NAME_SIZE];
#ifdef _WIN32
    // Names from the clock, the process and a counter, each taken only if the
    // exclusive creation succeeds.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; attempt++) {
        char file[64];
        counter++;
        std::snprintf(file, sizeof file, "tw%05x%04x%04x.tmp",
                      static_cast<unsigned>(read_clock_seconds()) & 0xFFFFFu,
                      static_cast<unsigned>(_getpid()) & 0xFFFFu,
                      (counter * 40503u + static_cast<unsigned>(std::clock())) & 0xFFFFu);
        if (join_path(name, sizeof name, folder, file) != 0 || std::strlen(name) >= size)
            return -1;
        int flags = _O_CREAT | _O_EXCL | _O_RDWR | (text ? _O_TEXT : _O_BINARY);
        int descriptor = _open(name, flags, _S_IREAD | _S_IWRITE);
        if (descriptor >= 0) {
            std::memcpy(buffer, name, std::strlen(name) + 1);
            return descriptor;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
#else
    (void)text;
    if (join_path(name, sizeof name, folder, "tarnwelkin-XXXXXX") != 0 || std::strlen(name) >= size)
        return -1;
    int descriptor = mkstemp(name);
    if (descriptor < 0)
        return -1;
    std::memcpy(buffer, name, std::strlen(name) + 1);
    return descriptor;
#endif
}

int create_temp_file(char *buffer, std::size_t size, bool text)
{
    return create_unique_file(temp_folder(), buffer, size, text);
}

// A stream over a descriptor of create_unique_file; on failure the file is removed
// and the name emptied.
std::FILE *open_stream_on_new_file(int descriptor, char *buffer, const char *mode)
{
    if (descriptor < 0)
        return nullptr;
#ifdef _WIN32
    std::FILE *stream = _fdopen(descriptor, mode);
#else
    std::FILE *stream = fdopen(descriptor, mode);
#endif
    if (!stream)
        close_system_file(descriptor);
    if (!stream) {
        std::remove(buffer);
        buffer[0] = '\0';
    }
    return stream;
}

// A Shift-JIS second byte: the byte after a first byte that makes a character with it.
bool is_sjis_trail_byte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Moves n bytes between memory and the descriptor in chunks the platform calls take:
// read into `into`, or written out of `from` (one of them is set). 0; 1 as soon as a
// chunk moves short; -1 for no descriptor, or bytes to move and no buffer.
int transfer_in_chunks(int descriptor, char *into, const char *from, std::size_t n)
{
    if (descriptor < 0 || (n > 0 && !into && !from))
        return -1;
    for (std::size_t done = 0; done < n;) {
        const std::size_t chunk = n - done < DESCRIPTOR_CHUNK ? n - done : DESCRIPTOR_CHUNK;
#ifdef _WIN32
        const long moved = into ? _read(descriptor, into + done, static_cast<unsigned>(chunk))
                                : _write(descriptor, from + done, static_cast<unsigned>(chunk));
#else
        const long moved = static_cast<long>(into ? read(descriptor, into + done, chunk)
                                                  : write(descriptor, from + done, chunk));
#endif
        if (moved != static_cast<long>(chunk))
            return 1;
        done += chunk;
    }
    return 0;
}

}  // namespace

int resolve_path_name(char *buffer, std::size_t size, const char *path)
{
    if (!buffer || size == 0)
        return -1;
    buffer[0] = '\0';
    if (!path)
        return -1;
    std::size_t length = std::strlen(path);
    if (length >= size || length >= PATH_NAME_SIZE)
        return -1;
    std::memcpy(buffer, path, length + 1);
    return 0;
}

int join_path(char *buffer, std::size_t size, const char *folder, const char *file)
{
    if (!buffer || size == 0)
        return -1;
    buffer[0] = '\0';
    if (!file)
        return -1;
    if (!folder || !*folder || file[0] == '~' || file[0] == PATH_SEPARATOR) {
        std::size_t length = std::strlen(file);
        if (length >= size)
            return -1;
        std::memcpy(buffer, file, length + 1);
        return 0;
    }
    std::size_t folder_length = std::strlen(folder), file_length = std::strlen(file);
    if (folder_length + 1 + file_length >= size)
        return -1;
    std::memcpy(buffer, folder, folder_length);
    buffer[folder_length] = PATH_SEPARATOR;
    std::memcpy(buffer + folder_length + 1, file, file_length + 1);
    return 0;
}

bool is_plain_file_name(const char *file)
{
    if (!file || !*file || file[0] == '~')
        return false;
    // Windows drops trailing dots and blanks, so "..", ". ." and "... " all climb.
    bool dots_and_blanks_only = true;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(file); *p;) {
        // A whole pair is one character, even when its second byte is '\'; a first
        // byte without a proper second byte is a byte of its own.
        if (is_sjis_lead_byte(*p) && is_sjis_trail_byte(p[1])) {
            dots_and_blanks_only = false;
            p += 2;
            continue;
        }
        if (*p == '/' || *p == '\\' || *p == ':')
            return false;
        if (*p != '.' && *p != ' ')
            dots_and_blanks_only = false;
        p++;
    }
    return !dots_and_blanks_only;
}

int join_checked_path(char *buffer, std::size_t size, const char *folder, const char *file)
{
    if (!buffer || size == 0)
        return -1;
    buffer[0] = '\0';
    if (!is_plain_file_name(file))
        return -1;
    return join_path(buffer, size, folder, file);
}

int make_temp_name(char *buffer, std::size_t size)
{
    int descriptor = create_temp_file(buffer, size, false);
    if (descriptor < 0)
        return -1;
    close_system_file(descriptor);
    return 0;
}

std::FILE *open_text_file(const char *path, const char *mode)
{
    char name[PATH_NAME_SIZE];
    if (!mode || resolve_path_name(name, sizeof name, path) != 0)
        return nullptr;
    return std::fopen(name, mode);
}

int close_text_file(std::FILE *stream)
{
    if (!stream)
        return -1;
    return std::fclose(stream) == 0 ? 0 : 1;
}

std::FILE *create_temp_text_file(char *buffer, std::size_t size)
{
    return open_stream_on_new_file(create_temp_file(buffer, size, true), buffer, "w");
}

std::FILE *create_file_beside(const char *path, char *buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return nullptr;
    buffer[0] = '\0';
    char folder[PATH_NAME_SIZE];
    if (!path || resolve_path_name(folder, sizeof folder, path) != 0)
        return nullptr;
    // The last separator, never the second byte of a Shift-JIS pair.
    char *cut = nullptr;
    for (char *p = folder; *p; p += sjis_char_length(p)) {
        if (*p == PATH_SEPARATOR || *p == '/')
            cut = p;
    }
    if (cut)
        *cut = '\0';
    else
        std::strcpy(folder, ".");
    if (!*folder)
        std::strcpy(folder, "/");
    return open_stream_on_new_file(create_unique_file(folder, buffer, size, false), buffer, "wb");
}

int read_text_line(std::FILE *stream, char *buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return TEXT_LINE_END;
    buffer[0] = '\0';
    if (!stream)
        return TEXT_LINE_END;

    // Gathering n bytes means the line did not fit, so a line holds at most n - 1.
    const std::size_t n = (size < TEXT_LINE_SIZE ? size : TEXT_LINE_SIZE) - 1;
    std::size_t i = 0;
    for (;;) {
        int c = std::getc(stream);
        if (c == EOF) {
            if (i == 0)
                return TEXT_LINE_END;
            buffer[i] = '\0';
            return TEXT_LINE_READ;
        }
        if (c == '\n') {
            buffer[i] = '\0';
            return TEXT_LINE_READ;
        }
        if (c == '\t') {
            std::size_t stop = (i / 8 + 1) * 8;
            if (stop >= n) {
                // Left for the next read, which starts a fresh line of columns.
                if (i > 0)
                    std::ungetc(c, stream);
                break;
            }
            while (i < stop)
                buffer[i++] = ' ';
            continue;
        }
        if (is_sjis_lead_byte(static_cast<unsigned char>(c))) {
            if (n - i <= 1) {
                std::ungetc(c, stream);
                break;
            }
            // A first byte without its second byte (before a newline, a control byte or
            // the end of the file) is dropped: the byte after it keeps its own meaning,
            // so a newline still ends this line and the next line is read whole.
            int second = std::getc(stream);
            if (second == EOF || !is_sjis_trail_byte(static_cast<unsigned char>(second))) {
                if (second != EOF)
                    std::ungetc(second, stream);
                continue;
            }
            buffer[i++] = static_cast<char>(c);
            buffer[i++] = static_cast<char>(second);
            if (i >= n)
                break;
            continue;
        }
        if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xDF)) {
            if (i >= n)
                break;
            buffer[i++] = static_cast<char>(c);
            if (i >= n)
                break;
        }
        // Carriage returns and other control bytes are dropped.
    }
    buffer[i] = '\0';
    return TEXT_LINE_TOO_LONG;
}

int probe_file(const char *path)
{
    char name[PATH_NAME_SIZE];
    if (resolve_path_name(name, sizeof name, path) != 0)
        return -1;
    file_status status;
    if (status_of_path(name, &status) == 0)
        return 1;
    return errno == ENOENT ? 0 : -1;
}

int delete_file(const char *path)
{
    char name[PATH_NAME_SIZE];
    if (resolve_path_name(name, sizeof name, path) != 0)
        return -1;
    return std::remove(name) == 0 ? 0 : -1;
}

bool does_path_exist(const char *path)
{
    char name[PATH_NAME_SIZE];
    file_status status;
    return resolve_path_name(name, sizeof name, path) == 0 && status_of_path(name, &status) == 0;
}

bool is_existing_folder(const char *path)
{
    char name[PATH_NAME_SIZE];
    file_status status;
    if (resolve_path_name(name, sizeof name, path) != 0 || status_of_path(name, &status) != 0)
        return false;
#ifdef _WIN32
    return (status.st_mode & _S_IFDIR) != 0;
#else
    return S_ISDIR(status.st_mode);
#endif
}

int rename_file(const char *old_path, const char *new_path)
{
    char old_name[PATH_NAME_SIZE], new_name[PATH_NAME_SIZE];
    if (resolve_path_name(old_name, sizeof old_name, old_path) != 0 ||
        resolve_path_name(new_name, sizeof new_name, new_path) != 0)
        return -1;
    return std::rename(old_name, new_name) == 0 ? 0 : -1;
}

int replace_file(const char *source, const char *target)
{
    char source_name[PATH_NAME_SIZE], target_name[PATH_NAME_SIZE];
    if (resolve_path_name(source_name, sizeof source_name, source) != 0 ||
        resolve_path_name(target_name, sizeof target_name, target) != 0)
        return -1;
    // A file put in its own place stays as it is (and must not be removed below).
    if (std::strcmp(source_name, target_name) == 0) {
        file_status status;
        return status_of_path(source_name, &status) == 0 ? 0 : -1;
    }
    if (std::rename(source_name, target_name) == 0)
        return 0;
#ifdef _WIN32
    // The C runtime's rename will not overwrite. Remove the old target only while
    // the source is surely there, so that a failure never leaves neither.
    if (_access(source_name, 0) != 0 || _access(target_name, 0) != 0)
        return -1;
    if (std::remove(target_name) != 0)
        return -1;
    return std::rename(source_name, target_name) == 0 ? 0 : -1;
#else
    return -1;
#endif
}

int create_file_descriptor(const char *path, int mode)
{
    char name[PATH_NAME_SIZE];
    if (resolve_path_name(name, sizeof name, path) != 0)
        return -1;
#ifdef _WIN32
    int permission = _S_IREAD | ((mode & 0200) ? _S_IWRITE : 0);
    return _open(name, _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, permission);
#else
    return open(name, O_CREAT | O_EXCL | O_WRONLY, static_cast<mode_t>(mode & 0777));
#endif
}

int open_file_descriptor(const char *path, int flags)
{
    char name[PATH_NAME_SIZE];
    if (resolve_path_name(name, sizeof name, path) != 0)
        return -1;
    int system_flags = SYSTEM_BINARY;
    switch (flags & 3) {
    case FILE_OPEN_WRITE: system_flags |= SYSTEM_WRITE_ONLY; break;
    case FILE_OPEN_READ_WRITE: system_flags |= SYSTEM_READ_WRITE; break;
    default: system_flags |= SYSTEM_READ_ONLY; break;
    }
    if (flags & FILE_OPEN_TRUNCATE)
        system_flags |= SYSTEM_TRUNCATE;
    if (flags & FILE_OPEN_APPEND)
        system_flags |= SYSTEM_APPEND;
    return open_system_file(name, system_flags);
}

int lock_file_descriptor(int descriptor, int kind)
{
    (void)kind;
    return descriptor < 0 ? -1 : 0;
}

int seek_file_descriptor(int descriptor, std::int32_t offset)
{
    if (descriptor < 0)
        return -1;
#ifdef _WIN32
    long position = _lseek(descriptor, offset, SEEK_SET);
#else
    off_t position = lseek(descriptor, offset, SEEK_SET);
#endif
    // A failed seek gives -1, which must not pass for an offset of -1.
    return (position >= 0 && position == offset) ? 0 : 1;
}

int read_file_descriptor(int descriptor, void *buffer, std::size_t n)
{
    return transfer_in_chunks(descriptor, static_cast<char *>(buffer), nullptr, n);
}

int write_file_descriptor(int descriptor, const void *buffer, std::size_t n)
{
    return transfer_in_chunks(descriptor, nullptr, static_cast<const char *>(buffer), n);
}

int close_file_descriptor(int descriptor)
{
    if (descriptor < 0)
        return -1;
    close_system_file(descriptor);
    return 0;
}

int check_raw_file_date(int descriptor, const char *text_path)
{
    if (descriptor < 0)
        return -1;
    char name[PATH_NAME_SIZE];
    file_status text_status;
    // Without a text file there is nothing to rebuild the cache from.
    if (resolve_path_name(name, sizeof name, text_path) != 0 || status_of_path(name, &text_status) != 0)
        return 0;
    file_status cache_status;
    if (status_of_descriptor(descriptor, &cache_status) != 0)
        return -1;
    return cache_status.st_mtime >= text_status.st_mtime ? 0 : -1;
}
