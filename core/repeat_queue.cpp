// The repeat queue behind ^V: the dispatcher starts it with each new command, the
// prompts append the player's answers, and ^V replays command and answers in order.
#include "core/repeat_queue.h"

#include "core/core_state.h"
#include "core/key_reader.h"

repeat_queue_record repeat_queue;

void record_repeat_value(int value)
{
    if (repeat_queue.count >= REPEAT_QUEUE_SIZE) return;
    repeat_queue.values[repeat_queue.count++] = value;
    // The value is the player's answer to the prompt now asking: the next prompt of the
    // same command must not be handed it back.
    repeat_queue.position = repeat_queue.count;
}

bool replay_repeat_value(int *value)
{
    if (repeat_queue.position >= repeat_queue.count) return false;
    *value = repeat_queue.values[repeat_queue.position++];
    return true;
}

void truncate_repeat_queue()
{
    if (repeat_queue.position > 0) repeat_queue.position--;
    repeat_queue.count = repeat_queue.position;
}

void track_command_for_repeat(std::int16_t *command_key)
{
    int command = *command_key;
    if (command == KEY_ESCAPE || command == ' ' || command == 10 || command == 13) return;

    if (command == REPEAT_COMMAND_KEY) {
        repeat_queue.position = 0;
        int recorded;
        // Taking the command through the queue leaves the position on its first answer.
        if (replay_repeat_value(&recorded)) *command_key = static_cast<std::int16_t>(recorded);
        return;
    }

    // Nothing is left to replay: the prompts of a new command ask and record.
    repeat_queue.count = 0;
    record_repeat_value(command);
}
