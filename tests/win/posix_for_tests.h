// The few POSIX calls that the tests use, for their Windows build (given to every test
// source with -include): a fresh temporary folder, and setting the environment. The
// temporary folder the tests point TMPDIR at is TMP on Windows, so both are set.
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

inline int setenv(const char *name, const char *value, int overwrite)
{
    if (!overwrite && getenv(name)) return 0;
    if (strcmp(name, "TMPDIR") == 0) _putenv_s("TMP", value);
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char *name)
{
    if (strcmp(name, "TMPDIR") == 0) _putenv_s("TMP", "");
    return _putenv_s(name, "") == 0 ? 0 : -1;
}

#endif
