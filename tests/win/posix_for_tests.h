// The few POSIX calls that the tests use, for their Windows build (given to every test
// source with -include): a fresh temporary folder, and setting the environment. The
// temporary folder the tests point TMPDIR at is TMP on Windows, so both are set, and
// unsetting TMPDIR puts TMP back as it was.
#pragma once

#ifdef _WIN32

#include <direct.h>
#include <io.h>
#include <stdlib.h>
#include <string.h>

inline char *mkdtemp(char *pattern)
{
    // _mktemp_s takes the last six X's; a name already there gets the next letter.
    for (int attempt = 0; attempt < 26; attempt++) {
        char *name = _strdup(pattern);
        if (!name) return nullptr;
        const bool named = _mktemp_s(name, strlen(name) + 1) == 0;
        const bool made = named && _mkdir(name) == 0;
        if (made) strcpy(pattern, name);
        free(name);
        if (made) return pattern;
    }
    return nullptr;
}

// TMP as the program found it: taken before the first change, so that unsetting TMPDIR
// gives the system's temporary folder back rather than none (tmpfile needs one).
inline const char *tmp_at_start()
{
    static bool taken = false;
    static char *saved = nullptr;
    if (!taken) {
        taken = true;
        const char *tmp = getenv("TMP");
        saved = tmp ? _strdup(tmp) : nullptr;
    }
    return saved;
}

inline int setenv(const char *name, const char *value, int overwrite)
{
    tmp_at_start();
    if (!overwrite && getenv(name)) return 0;
    if (strcmp(name, "TMPDIR") == 0) _putenv_s("TMP", value);
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char *name)
{
    const char *tmp = tmp_at_start();
    if (strcmp(name, "TMPDIR") == 0) _putenv_s("TMP", tmp ? tmp : "");
    return _putenv_s(name, "") == 0 ? 0 : -1;
}

#endif
