// Test-only hooks: the quit and core exits throw quit_called instead of ending the
// test program, so a test can check that (and with what text) the game would end.
#pragma once

#include <stdexcept>
#include <string>

struct quit_called : std::runtime_error {
    explicit quit_called(const std::string &text) : std::runtime_error(text) {}
};

// Installs the throwing quit and core hooks and a warning hook that records the
// last warning; test_main does this before every test.
void install_test_service_hooks();

// The warnings shown since the last call, each ending in '\n'; clears the record.
std::string take_test_warnings();
