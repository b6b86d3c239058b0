// Owns game_hooks (core/game_hooks.h): every slot null until the game fills them.
#include "core/game_hooks.h"

#include "core/core_state.h"

game_hooks_record game_hooks;

bool core_option_is_on(core_option option)
{
    return game_hooks.option_is_on && game_hooks.option_is_on(option);
}
