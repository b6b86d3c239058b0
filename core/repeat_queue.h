// The repeat queue behind ^V: the last command and the answers its prompts gave
// (item, quantity, direction), replayed when the player asks for the command again.
// Owns repeat_queue (declared in core/core_state.h).
#pragma once

#include <cstdint>

constexpr int REPEAT_QUEUE_SIZE = 20;
constexpr int REPEAT_COMMAND_KEY = 22;   // ^V

struct repeat_queue_record {
    int values[REPEAT_QUEUE_SIZE];   // values[0] is the command itself
    int count;                       // values recorded
    int position;                    // next value to replay
};

// Appends a value and moves the read position past it; ignored once the queue holds
// REPEAT_QUEUE_SIZE values.
void record_repeat_value(int value);

// false when every recorded value has been replayed; else the next one in *value.
bool replay_repeat_value(int *value);

// A replayed answer was refused: steps back over it (not below 0) and ends the queue
// there, so the prompt asks the player and records the new answer.
void truncate_repeat_queue();

// Called by the dispatcher for each command read, with the character's command key
// (player->command_key). ESC, space, 10 and 13 leave the queue alone; ^V rewinds it and
// turns the command into the one recorded (when there is one); any other command starts
// a new queue with itself.
void track_command_for_repeat(std::int16_t *command_key);
